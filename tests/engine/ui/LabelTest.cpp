// Text labels: fonts found by family name (shipped with the data, else through fontconfig),
// sizes that follow the text, and the text drawn in the label's colour.
#include "engine/ui/Label.h"

#include "engine/core/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/storage/FileService.h"
#include "engine/ui/FontCache.h"
#include "support/Headless.h"
#include "support/PictureFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

namespace {

using LabelTest = test::HeadlessTest;

TEST_F(LabelTest, AFamilyThatIsNotInstalledFindsAMetricCompatibleFont) {
    const std::string arial = FontCache::shared().resolve("Arial");
    // An unresolved family would come back as an empty string, so the test stops here before that
    // string is used as a path.
    ASSERT_FALSE(arial.empty());
    EXPECT_TRUE(std::filesystem::exists(arial)) << arial;
    // Whatever file stands in for Arial lays text out exactly as Liberation Sans does.
    auto a = Label::create("Velmora Bride 123", "Arial", 24);
    auto b = Label::create("Velmora Bride 123", "Liberation Sans", 24);
    // A label without a font measures 0 x 0, and two of those would compare equal below. The width
    // check rules that out.
    EXPECT_GT(a->getContentSize().width, 100);
    EXPECT_EQ(a->getContentSize(), b->getContentSize());
}

TEST_F(LabelTest, TheSizeFollowsTheTextAndTheFont) {
    auto label = Label::create("Hi", "Quicksand:bold", 20);
    EXPECT_EQ(label->kind(), std::string("label"));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The size is copied here, while the label holds one line at size 20. Each later step changes
    // the same label and is measured against this copy.
    const Size two = label->getContentSize();
    label->setString("Hi there");
    EXPECT_EQ(label->text(), "Hi there");
    EXPECT_GT(label->getContentSize().width, two.width);
    EXPECT_EQ(label->getContentSize().height, two.height);
    label->setString("Hi\nthere");
    // Two lines should come near twice the one-line height; 1.8 leaves room for rounding and line
    // spacing.
    EXPECT_GT(label->getContentSize().height, two.height * 1.8f) << "two lines";
    label->setFont("Quicksand:bold", 40);
    // The text still has two lines, so doubling the font size gives about 2 x 2 = 4 times the
    // first height. 3.5 leaves some slack.
    EXPECT_GT(label->getContentSize().height, two.height * 3.5f);
    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0);
}

// The fonts the game's data ships (the web page has no fontconfig) come before fontconfig's; a
// name that would leave the fonts folder, or a list that is not one, ships nothing.
TEST_F(LabelTest, AFamilyTheDataShipsIsItsOwnFileBeforeFontconfigs) {
    test::TempDir data{"fonts"};
    const std::filesystem::path fonts = data.path() / "fonts";
    std::filesystem::create_directories(fonts);
    // Resolved before the asset root moves to the temporary folder, so the font comes from the
    // normal setup and can be copied into the test's own data.
    const std::string quicksand = FontCache::shared().resolve("Quicksand:bold");
    ASSERT_FALSE(quicksand.empty());
    std::filesystem::copy_file(quicksand, fonts / "shipped.ttf");
    // A real font at the place "../outside.ttf" points to: the name has to be turned down for
    // leaving the folder, not because the file is missing.
    std::filesystem::copy_file(quicksand, data.path() / "outside.ttf");
    const std::string root = FileService::shared().assetRoot();
    // The temporary stream closes at the end of its statement, so the whole list is on disk before
    // the cache is cleared. Without the clear, an answer found under the previous list could be
    // given again.
    const auto withList = [&](const std::string& json) {
        std::ofstream(fonts / "families.json") << json;
        FontCache::shared().clear();
    };

    FileService::shared().setAssetRoot(data.path().string());
    withList(R"({"Arial": "shipped.ttf", "Escape": "../outside.ttf", "Number": 3})");
    EXPECT_EQ(FontCache::shared().resolve("Arial"), (fonts / "shipped.ttf").string());
    for (const char* family : {"Escape", "Number", "Liberation Sans"}) {
        const std::string found = FontCache::shared().resolve(family);
        // An empty result passes as well as a system font; only a path inside the temporary folder
        // is wrong.
        EXPECT_EQ(found.find(data.path().string()), std::string::npos) << family << ": " << found;
    }
    {
        // Capturing starts before the broken list is written, so the warning is caught whenever
        // the list is read, and exactly one is expected.
        engine::LogCapture log;
        withList("[not json");
        EXPECT_NE(FontCache::shared().resolve("Arial"), (fonts / "shipped.ttf").string());
        EXPECT_EQ(log.count(engine::LogLevel::Warning, "families.json is not a JSON object"), 1);
    }
    // The root and the cache are shared with other tests. The only ASSERT comes before the root is
    // changed, so a failed check cannot return early and skip this.
    FileService::shared().setAssetRoot(root);
    FontCache::shared().clear();
}

TEST_F(LabelTest, AMissingFontFileGivesAnEmptyLabel) {
    auto label = Label::create("text", "fonts/none.ttf", 20);
    EXPECT_EQ(label->getContentSize(), (Size{0, 0}));
    auto canvas = RenderTarget::create(16, 16);
    canvas->beginWithClear({0, 0, 0, 0});
    canvas->drawNode(*label); // draws nothing, and does not fail
    canvas->end();
}

TEST_F(LabelTest, TextIsDrawnInTheLabelsColourAroundItsPosition) {
    auto label = Label::create("MMMM", "Liberation Sans:bold", 30);
    label->setColor({255, 0, 0});
    label->setPosition(64, 32);
    auto canvas = RenderTarget::create(128, 64);
    // Clearing to full transparency means that a pixel with non-zero alpha was touched by the
    // text.
    canvas->beginWithClear({0, 0, 0, 0});
    canvas->drawNode(*label);
    canvas->end();
    const auto px = canvas->readPixels();
    const Size s = label->getContentSize();
    int inked = 0, strayColour = 0, outside = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            const auto p = test::pixelAt(px, 128, x, y);
            if (p.a == 0) {
                continue;
            }
            ++inked;
            // Colour is stored multiplied by alpha, so pure red at half coverage reads about (128,
            // 0, 0, 128): red equals alpha even on soft glyph edges. The 2 allows for rounding.
            if (p.g > 2 || p.b > 2 || std::abs(p.r - p.a) > 2) {
                ++strayColour;
            }
            // Rows are read from the top while positions count upwards, so the centre of row 0 is
            // at y = 63.5.
            const float fx = float(x) + 0.5f, fy = 64 - (float(y) + 0.5f);
            // The label is anchored at its middle, so half its size reaches each way from (64,
            // 32), plus one pixel for soft edges.
            if (std::abs(fx - 64) > s.width / 2 + 1 || std::abs(fy - 32) > s.height / 2 + 1) {
                ++outside;
            }
        }
    }
    EXPECT_GT(inked, 200);
    EXPECT_EQ(strayColour, 0) << "white text tinted red is pure red";
    EXPECT_EQ(outside, 0) << "the text lies in its content rectangle around the position";
}

} // namespace
