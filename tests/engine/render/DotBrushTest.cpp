// The dot brush: dots kept, drawn as round discs where the node's transform puts them.
#include "engine/render/DotBrush.h"

#include "engine/render/RenderTarget.h"
#include "support/Headless.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;
using test::pixelAt;
using test::Rgba;

namespace {

using DotBrushTest = test::HeadlessTest;

constexpr Rgba kWhite{255, 255, 255, 255}, kNone{0, 0, 0, 0};

TEST_F(DotBrushTest, KeepsEveryDotUntilCleared) {
    auto brush = DotBrush::create();
    for (int i = 0; i < 300; ++i) {
        brush->addDot({float(i), 1}, 3, {1, 1, 1, 1});
    }
    ASSERT_EQ(brush->dots().size(), 300u);
    EXPECT_EQ(brush->dots()[299].centre, (Vec2{299, 1}));
    brush->clear();
    EXPECT_TRUE(brush->dots().empty());
}

TEST_F(DotBrushTest, ADotIsARoundDiscOfItsRadius) {
    auto canvas = RenderTarget::create(100, 100);
    auto brush = DotBrush::create();
    brush->addDot({50, 50}, 40, {1, 1, 1, 1});
    canvas->drawNode(*brush);
    const auto px = canvas->readPixels();
    // Pixel centres just inside and just outside the rim, all the way round.
    for (int degrees = 0; degrees < 360; degrees += 15) {
        const float a = float(degrees) * 3.14159265f / 180;
        const int xi = int(std::floor(50 + 38.5f * std::cos(a))),
                  yi = int(std::floor(50 + 38.5f * std::sin(a)));
        const int xo = int(std::floor(50 + 41.5f * std::cos(a))),
                  yo = int(std::floor(50 + 41.5f * std::sin(a)));
        EXPECT_EQ(pixelAt(px, 100, xi, 99 - yi), kWhite) << degrees;
        EXPECT_EQ(pixelAt(px, 100, xo, 99 - yo), kNone) << degrees;
    }
}

TEST_F(DotBrushTest, TheNodesRotationTurnsThePattern) {
    auto canvas = RenderTarget::create(64, 64);
    auto brush = DotBrush::create();
    brush->setPosition(32, 32);
    brush->setRotation(90); // clockwise
    brush->addDot({20, 0}, 4, {1, 1, 1, 1});
    canvas->drawNode(*brush);
    const auto px = canvas->readPixels();
    EXPECT_EQ(pixelAt(px, 64, 32, 63 - 12), kWhite); // (32, 12): turned down
    EXPECT_EQ(pixelAt(px, 64, 52, 63 - 32), kNone);  // where it would be unturned

    // Dots added after a draw show at the next draw, under the same rotation.
    brush->addDot({0, 20}, 4, {1, 1, 1, 1});
    canvas->drawNode(*brush);
    EXPECT_EQ(pixelAt(canvas->readPixels(), 64, 52, 63 - 32), kWhite); // (0, 20) turned to (20, 0)
}

TEST_F(DotBrushTest, OpacityAndColourArePremultiplied) {
    auto canvas = RenderTarget::create(16, 16);
    auto brush = DotBrush::create();
    brush->addDot({8, 8}, 6, {1, 0.5f, 0, 1});
    brush->setOpacity(128);
    canvas->drawNode(*brush);
    EXPECT_TRUE(test::near(pixelAt(canvas->readPixels(), 16, 8, 8), {128, 64, 0, 128}));
}

} // namespace
