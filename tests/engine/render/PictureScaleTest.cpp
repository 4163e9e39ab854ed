// The 2x picture set: at scale 2 the cache loads a picture's twin under "@2x/" and gives it the
// 1x size in points, so sprites keep their content size and frame rectangles; without a usable
// twin, and at scale 1, it is the 1x file. The colours tell the two files apart when drawn.
#include "engine/render/PictureWarmer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "support/PictureFiles.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

namespace {

const Color4B kRed{220, 30, 30, 255};
const Color4B kBlue{30, 30, 220, 255};
const Color4B kClear{0, 0, 0, 0};

class PictureScaleTest : public test::AssetFolderTest {
protected:
    void TearDown() override {
        PictureWarmer::shared().finish();
        TextureCache::shared().setScaleRule(nullptr);
        test::AssetFolderTest::TearDown(); // empties the cache too
    }
    void setScale(int scale) {
        TextureCache::shared().setScaleRule([scale] { return scale; });
    }
    void solid(const std::string& path, int w, int h, Color4B colour) {
        test::writePicture(root_, path, w, h, colour);
    }
    // The colour at the centre of the sprite drawn at its content size into a canvas of that size.
    static Color4B drawnCentre(Sprite& sprite) {
        const Size size = sprite.getContentSize();
        auto canvas = RenderTarget::create(int(size.width), int(size.height));
        sprite.setAnchorPoint({0, 0});
        sprite.setPosition({0, 0});
        canvas->drawNode(sprite);
        const std::vector<uint8_t> pixels = canvas->readPixels();
        const size_t at = (size_t(size.height) / 2 * size_t(size.width) + size_t(size.width) / 2) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }
};

void expectColour(Color4B got, Color4B want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 2) << what;
    EXPECT_NEAR(got.g, want.g, 2) << what;
    EXPECT_NEAR(got.b, want.b, 2) << what;
}

TEST_F(PictureScaleTest, AtScaleTwoTheTwinIsLoadedAtTheOneXSizeAndAtScaleOneTheOneXFile) {
    solid("btn.png", 10, 6, kRed);
    solid("@2x/btn.png", 20, 12, kBlue);
    for (const auto& [scale, colour] : {std::pair{2, kBlue}, std::pair{1, kRed}, std::pair{2, kBlue}}) {
        setScale(scale);
        auto sprite = Sprite::create("btn.png");
        ASSERT_TRUE(sprite->hasPicture()) << "scale " << scale;
        const auto& texture = sprite->getTexture();
        EXPECT_EQ(texture->scale(), scale);
        EXPECT_EQ(texture->pixelWidth(), 10 * scale);
        EXPECT_EQ(texture->pixelHeight(), 6 * scale);
        EXPECT_EQ(texture->size(), (Size{10, 6}));
        EXPECT_EQ(sprite->getContentSize(), (Size{10, 6})) << "scale " << scale;
        EXPECT_EQ(texture->path(), "btn.png");
        expectColour(drawnCentre(*sprite), colour, "scale " + std::to_string(scale));
    }
}

TEST_F(PictureScaleTest, WithoutAUsableTwinScaleTwoLoadsTheOneXFile) {
    solid("lone.png", 8, 8, kRed); // no twin at all
    solid("odd.png", 8, 8, kRed);  // a twin that cannot be exactly twice anything
    solid("@2x/odd.png", 17, 16, kBlue);
    setScale(2);
    for (const char* path : {"lone.png", "odd.png"}) {
        auto sprite = Sprite::create(path);
        ASSERT_TRUE(sprite->hasPicture()) << path;
        EXPECT_EQ(sprite->getTexture()->scale(), 1) << path;
        EXPECT_EQ(sprite->getContentSize(), (Size{8, 8})) << path;
        expectColour(drawnCentre(*sprite), kRed, path);
    }
}

TEST_F(PictureScaleTest, FrameRectanglesAndVisibleBoundsAreInPoints) {
    // Left half clear, right half blue: the 2x twin of a 10 x 4 picture.
    solid("sheet.png", 10, 4, kRed);
    test::writePicture(root_, "@2x/sheet.png", 20, 8, [](int x, int) { return x < 10 ? kClear : kBlue; });
    setScale(2);
    auto texture = TextureCache::shared().get("sheet.png");
    ASSERT_NE(texture, nullptr);
    const Rect& visible = texture->visibleBounds();
    EXPECT_FLOAT_EQ(visible.minX(), 5);
    EXPECT_FLOAT_EQ(visible.size.width, 5);
    EXPECT_FLOAT_EQ(visible.size.height, 4);
    // The right half, named in points as a sheet made for the 1x picture names it.
    auto sprite = Sprite::createWithTexture(texture, Rect(5, 0, 5, 4));
    EXPECT_EQ(sprite->getContentSize(), (Size{5, 4}));
    expectColour(drawnCentre(*sprite), kBlue, "the right half");
}

TEST_F(PictureScaleTest, TheWarmerDecodesTheTwinAtScaleTwo) {
    solid("warm.png", 6, 4, kRed);
    solid("@2x/warm.png", 12, 8, kBlue);
    std::ofstream(root_ + "/list.txt") << "warm.png\n";
    setScale(2);
    PictureWarmer::shared().start("list.txt");
    PictureWarmer::shared().finish();
    ASSERT_TRUE(TextureCache::shared().contains("warm.png"));
    auto texture = TextureCache::shared().get("warm.png");
    EXPECT_EQ(texture->scale(), 2);
    EXPECT_EQ(texture->size(), (Size{6, 4}));
}

} // namespace
