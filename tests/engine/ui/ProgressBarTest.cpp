// The progress bar: clamped percentages, and the left part of its picture shown uncut-and-unsqueezed.
#include "engine/ui/ProgressBar.h"

#include "engine/render/RenderTarget.h"
#include "support/Headless.h"
#include "support/PictureFiles.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

using ProgressBarTest = test::HeadlessTest;

TEST_F(ProgressBarTest, PercentagesAreClampedToZeroToHundred) {
    auto bar = ProgressBar::create("nothing.png"); // missing: an empty bar still keeps its value
    // Not-a-number needs its own case: every comparison with it is false, so a plain clamp would
    // hand it back unchanged. Here it has to become 0.
    const std::pair<float, float> cases[] = {{-5, 0},    {0, 0},     {37.5f, 37.5f},
                                             {100, 100}, {150, 100}, {NAN, 0}};
    for (auto [given, kept] : cases) {
        bar->setPercentage(given);
        EXPECT_FLOAT_EQ(bar->getPercentage(), kept) << given;
    }
}

TEST_F(ProgressBarTest, ItShowsTheLeftPartOfItsPictureAsDrawn) {
    test::AssetRoot assets("progress");
    // Left half red, right half blue, 100 x 20.
    test::writePicture(assets.path(), "bar.png", 100, 20, [](int x, int) {
        return x < 50 ? Color4B{220, 30, 30, 255} : Color4B{30, 30, 220, 255};
    });
    auto bar = ProgressBar::create("bar.png");
    EXPECT_EQ(bar->kind(), std::string("progress"));
    EXPECT_EQ(bar->picturePath(), "bar.png");
    EXPECT_EQ(bar->getContentSize(), (Size{100, 20}));
    bar->setPosition(60, 20); // covers x 10..110

    auto canvas = RenderTarget::create(120, 40);
    // The canvas is cleared on each call, so a longer fill from an earlier call cannot show
    // through a shorter one.
    const auto draw = [&](float percent) {
        bar->setPercentage(percent);
        canvas->beginWithClear({0, 0, 0, 0});
        canvas->drawNode(*bar);
        canvas->end();
        return canvas->readPixels();
    };
    const auto red = test::Rgba{220, 30, 30, 255}, blue = test::Rgba{30, 30, 220, 255};

    auto px = draw(40);
    // Holds `px` by reference, so it reads the newest drawing after each assignment below.
    const auto at = [&px](int x) { return test::pixelAt(px, 120, x, 20); };
    EXPECT_TRUE(test::near(at(12), red)) << at(12);
    // At 40 % the cut is at x = 10 + 40 = 50, and x = 48 shows picture column 38, which is red.
    // Squeezing the whole picture into 40 pixels would show blue from x = 30 on.
    EXPECT_TRUE(test::near(at(48), red)) << "cut at 40 %, not squeezed: " << at(48);
    EXPECT_EQ(at(52).a, 0) << at(52);

    // The cut moves to x = 85, so 84 is filled and 86 is empty; blue begins at x = 60.
    px = draw(75);
    EXPECT_TRUE(test::near(at(62), blue)) << at(62);
    EXPECT_TRUE(test::near(at(84), blue)) << at(84);
    EXPECT_EQ(at(86).a, 0) << at(86);

    px = draw(0);
    EXPECT_EQ(at(12).a, 0);
    px = draw(100);
    EXPECT_TRUE(test::near(at(108), blue)) << at(108);
}

} // namespace
