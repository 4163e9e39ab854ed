// Each blend pair the game uses, pinned by what it leaves in a canvas read back from the device.
#include "engine/render/BlendPair.h"

#include "engine/render/DotBrush.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "support/Headless.h"

#include <gtest/gtest.h>

using namespace engine;
using test::pixelAt;
using test::Rgba;

namespace {

// Side of every canvas and of the test picture; being equal, a picture drawn from the corner
// covers the canvas pixel for pixel.
constexpr int kSize = 64;
constexpr Color4F kWhite{1, 1, 1, 1};
// Alpha must be 0 here as well as colour, since a pair that reads destination alpha would
// otherwise show the picture where no dot lies.
constexpr Color4F kClear{0, 0, 0, 0};

// The tests draw into a small canvas, read its bytes back and compare single pixels with values
// worked out from the blend equation: source x first factor + canvas x second factor. Canvas
// pixels hold colour already multiplied by alpha, so half-transparent blue reads darker than the
// colour it was made from.
class BlendPairTest : public test::HeadlessTest {
protected:
    // Pixel at (x, y) in the canvas's own y-up points.
    Rgba at(const std::vector<uint8_t>& pixels, int x, int y) {
        // The bytes read back start at the top row, while the tests count y upwards: y = 12 is row
        // 64 - 1 - 12 = 51.
        return pixelAt(pixels, kSize, x, kSize - 1 - y);
    }

    // A picture: left half opaque orange, right half half-transparent blue (straight alpha),
    // top-right quarter fully transparent.
    std::shared_ptr<Sprite> picture(BlendPair pair) {
        std::vector<Color4B> pixels;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (x < kSize / 2) {
                    pixels.push_back({240, 120, 20, 255});
                } else if (y < kSize / 2) {
                    // Rows are stored from the top, so y below 32 here is the upper half, which
                    // the tests address as y 32 to 63.
                    pixels.push_back({0, 0, 0, 0});
                } else {
                    pixels.push_back({0, 0, 200, 128});
                }
            }
        }
        auto sprite = Sprite::createWithTexture(test::textureFrom(kSize, kSize, pixels));
        // Anchor and position both at the lower left corner make the sprite's coordinates the same
        // as the canvas's.
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(0, 0);
        sprite->setBlendFunc(pair);
        return sprite;
    }
};

// With DST_ALPHA and ZERO the result is the picture x the alpha already in the canvas, and the old
// colour is dropped. The dots therefore have to be drawn first: they leave alpha 1 where the
// picture may show, and alpha 0 elsewhere blanks it.
TEST_F(BlendPairTest, DestinationAlphaShowsThePictureOnlyUnderTheDots) {
    auto canvas = RenderTarget::create(kSize, kSize);
    auto brush = DotBrush::create(BlendPair::normal());
    brush->addDot({12, 12}, 6, kWhite); // over orange
    brush->addDot({48, 12}, 6, kWhite); // over half-transparent blue
    brush->addDot({48, 52}, 6, kWhite); // over the transparent corner
    auto sprite = picture({gl::DST_ALPHA, gl::ZERO});

    canvas->beginWithClear(kClear);
    canvas->drawNode(*brush);
    canvas->drawNode(*sprite);
    canvas->end();
    const auto px = canvas->readPixels();

    EXPECT_EQ(at(px, 12, 12), (Rgba{240, 120, 20, 255})); // the picture, not the dot's white
    // Blue 200 x 128 / 255 is about 100; near() allows for rounding on the device.
    EXPECT_TRUE(test::near(at(px, 48, 12), {0, 0, 100, 128})) << at(px, 48, 12); // premultiplied picture
    EXPECT_EQ(at(px, 48, 52), (Rgba{0, 0, 0, 0})); // transparent picture stays transparent
    EXPECT_EQ(at(px, 30, 40), (Rgba{0, 0, 0, 0})); // no dot: nothing shows
    EXPECT_EQ(at(px, 12, 30), (Rgba{0, 0, 0, 0})); // just outside the first dot
}

// With ZERO and ONE_MINUS_SRC_ALPHA the source colour adds nothing and the canvas is scaled by 1 -
// source alpha, so a fully opaque dot of whatever colour leaves 0 in all four channels.
TEST_F(BlendPairTest, EraseClearsUnderADotAndLeavesTheRest) {
    auto canvas = RenderTarget::create(kSize, kSize);
    auto full = Sprite::createWithTexture(test::solidTexture(kSize, kSize, {30, 160, 90, 255}));
    full->setAnchorPoint({0, 0});
    canvas->beginWithClear(kClear);
    canvas->drawNode(*full);
    canvas->end();

    auto eraser = DotBrush::create({gl::ZERO, gl::ONE_MINUS_SRC_ALPHA});
    eraser->addDot({32, 32}, 10, kWhite);
    // A plain begin() keeps what the canvas holds; beginWithClear() would wipe the picture before
    // the eraser reached it.
    canvas->begin();
    canvas->drawNode(*eraser);
    canvas->end();
    const auto once = canvas->readPixels();
    EXPECT_EQ(at(once, 32, 32), (Rgba{0, 0, 0, 0}));
    // 8 from the centre, inside the radius of 10; the next point, at 13, is outside.
    EXPECT_EQ(at(once, 32, 40), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(at(once, 32, 45), (Rgba{30, 160, 90, 255}));
    EXPECT_EQ(at(once, 5, 5), (Rgba{30, 160, 90, 255}));

    // Drawing the same dots again changes nothing.
    canvas->drawNode(*eraser);
    // Compares the whole canvas: erased pixels stay 0 x 0 and the others are not touched.
    EXPECT_EQ(canvas->readPixels(), once);
}

TEST_F(BlendPairTest, PartialEraseKeepsOneMinusSourceAlpha) {
    // An eraser stamp at opacity 100 keeps (1 - 100/255) of what lies under it.
    auto canvas = RenderTarget::create(kSize, kSize);
    // Opaque white puts 255 in each channel, so a single factor shows up alike in colour and
    // alpha.
    canvas->clear({1, 1, 1, 1});
    auto stamp = Sprite::createWithTexture(test::solidTexture(16, 16, {255, 255, 255, 255}));
    stamp->setBlendFunc(BlendPair::erase());
    stamp->setOpacity(100);
    stamp->setPosition(32, 32);
    canvas->drawNode(*stamp);
    const Rgba p = at(canvas->readPixels(), 32, 32);
    // 255 x (1 - 100/255) = 155.
    EXPECT_TRUE(test::near(p, {155, 155, 155, 155})) << p;
}

TEST_F(BlendPairTest, NormalPairIsPremultipliedOverWithTintAndOpacity) {
    auto canvas = RenderTarget::create(kSize, kSize);
    canvas->clear({0, 0, 1, 1});
    // A white texture leaves tint and opacity as the only things that set the source colour.
    auto sprite = Sprite::createWithTexture(test::solidTexture(16, 16, {255, 255, 255, 255}));
    sprite->setColor({255, 0, 0});
    sprite->setOpacity(128);
    sprite->setPosition(32, 32);
    canvas->drawNode(*sprite);
    // red × 128/255 over blue × (1 - 128/255)
    const Rgba p = at(canvas->readPixels(), 32, 32);
    // Red is 128 + 0, blue 0 + 255 x 127/255 = 127, and alpha 128 + 127 = 255, so an opaque canvas
    // stays opaque.
    EXPECT_TRUE(test::near(p, {128, 0, 127, 255})) << p;
}

TEST_F(BlendPairTest, AdditivePairAddsLight) {
    auto canvas = RenderTarget::create(kSize, kSize);
    canvas->clear({0.25f, 0, 0, 1});
    auto brush = DotBrush::create(BlendPair::additive());
    brush->addDot({20, 20}, 8, {0.5f, 0.5f, 0, 1});
    brush->addDot({24, 20}, 8, {0.25f, 0, 0, 1});
    canvas->drawNode(*brush);
    const auto px = canvas->readPixels();
    // The point lies 2 from both centres, so both dots add to the red of the clear colour, and the
    // sum reaches full red.
    EXPECT_TRUE(test::near(at(px, 22, 20), {255, 128, 0, 255}, 2)) << at(px, 22, 20); // 64 + 128 + 64
    // 6 from the first centre but 10 from the second, beyond its radius of 8: only one dot adds,
    // giving red 0.25 + 0.5 = 0.75, or 191.
    EXPECT_TRUE(test::near(at(px, 14, 20), {191, 128, 0, 255}, 2)) << at(px, 14, 20);
}

TEST_F(BlendPairTest, EveryPairOfTheGameIsSupportedOnTheOpenGLRenderer) {
    // The answers below hold for the renderer in use, so the driver is pinned first.
    EXPECT_EQ(test::headlessWindow()->driverName(), "opengl");
    const BlendPair pairs[] = {BlendPair::normal(), BlendPair::erase(), BlendPair::maskByDestination(),
                               BlendPair::additive(), BlendPair{gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA}};
    for (const BlendPair& pair : pairs) {
        EXPECT_TRUE(renderer().isSupported(pair)) << pair.describe();
    }
}

TEST_F(BlendPairTest, AnUnknownFactorIsRefusedAndNothingIsDrawn) {
    auto canvas = RenderTarget::create(kSize, kSize);
    canvas->clear({0, 1, 0, 1});
    const BlendPair saturate{0x0308, gl::ONE}; // GL_SRC_ALPHA_SATURATE: not a pair the engine offers
    EXPECT_FALSE(renderer().isSupported(saturate));
    // A factor without a name is written as its hex value, which the log check further down
    // searches for.
    EXPECT_EQ(saturate.describe(), "0x0308, GL_ONE");

    auto brush = DotBrush::create(saturate);
    // The dot covers the pixel read below, so a draw that went through would turn it from green to
    // red.
    brush->addDot({32, 32}, 20, {1, 0, 0, 1});
    testing::internal::CaptureStderr();
    canvas->drawNode(*brush);
    canvas->drawNode(*brush);
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(at(canvas->readPixels(), 32, 32), (Rgba{0, 255, 0, 255}));
    // Both attempts are counted, though only the first is logged.
    EXPECT_EQ(renderer().stats().refusedDraws, 2u);
    // One line, naming the pair, however often it is tried.
    EXPECT_NE(log.find("0x0308, GL_ONE"), std::string::npos) << log;
    // The search starts one character past the first hit, so npos means there is no second one.
    // Were the first missing, npos + 1 would wrap to 0 and this would still pass; the check above
    // is what proves the line was written.
    EXPECT_EQ(log.find("0x0308", log.find("0x0308") + 1), std::string::npos) << log;
}

} // namespace
