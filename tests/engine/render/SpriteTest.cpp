// Sprites: sub-rectangles and flips as seen on the device, picture swaps, missing pictures and the
// picture cache's drop semantics.
#include "engine/render/Sprite.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileService.h"
#include "support/Headless.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace engine;
using test::pixelAt;
using test::Rgba;

namespace {

// Draws sprites into small canvases, reads the pixels back and compares them with colours laid out
// so that a wrong corner, flip or turn shows. Tests that need picture files first render a solid
// canvas and save it under the fixture's asset root, then load it by bare name through a sprite or
// the shared TextureCache. The later tests follow how long a texture lives while the cache,
// sprites and the Director's scenes share it. The cache and the Director are shared objects, so
// what a step leaves in them carries over to the next.
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

// 8 x 8 picture in quarters as stored: top-left red, top-right green, bottom-left blue,
// bottom-right white.
std::shared_ptr<Texture> quarters() {
    // Pixels go in row by row, so (x, y) lands at index y * 8 + x. For example (5, 2) is in the
    // upper half and past column 3, so it is green, while (2, 5) is blue.
    std::vector<Color4B> pixels;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            pixels.push_back(y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite));
        }
    }
    return test::textureFrom(8, 8, pixels);
}

// pixelAt answers in Rgba, so expected colours are converted before the two are compared.
Rgba rgba(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

class SpriteTest : public test::AssetFolderTest {
protected:
    // Writes a solid picture as a PNG under the asset root.
    void writePicture(const std::string& name, int w, int h, Color4B colour) {
        auto canvas = RenderTarget::create(w, h);
        auto fill = Sprite::createWithTexture(test::solidTexture(w, h, colour));
        // A new sprite is anchored at its middle. Left so, it would sit half outside the canvas
        // and the saved file would be solid in one quarter only.
        fill->setAnchorPoint({0, 0});
        canvas->drawNode(*fill);
        bool ok = false;
        canvas->saveToPath(root_ + "/" + name, RenderTarget::ImageFormat::PNG,
                           [&](bool s, const std::string&) { ok = s; });
        // The save reports through its callback, so a step of no length runs before ok is checked.
        // The callback holds ok by reference, which is why the check has to happen before this
        // method returns.
        Director::get().advance(0);
        ASSERT_TRUE(ok) << name;
    }
    // What `sprite` shows when drawn alone into a canvas of its content size.
    std::vector<uint8_t> shown(Sprite& sprite, int w, int h) {
        // This overwrites the sprite's anchor and position but leaves scale and flips alone, so a
        // test that checks placement has to do so before calling it. The corner anchor puts the
        // picture's edge on the canvas's edge, making canvas pixels and picture pixels line up at
        // scale 1.
        auto canvas = RenderTarget::create(w, h);
        sprite.setAnchorPoint({0, 0});
        sprite.setPosition(0, 0);
        canvas->drawNode(sprite);
        return canvas->readPixels();
    }
};

TEST_F(SpriteTest, SubRectanglesAreInStoredPixelsFromTheTopLeft) {
    struct Case {
        Rect rect;
        Color4B expected;
    };
    // The second and third cases tell the axes apart: with rows counted from the bottom, the
    // rectangle at (0, 4) would give red instead of blue.
    const Case cases[] = {{Rect(0, 0, 4, 4), kRed},
                          {Rect(4, 0, 4, 4), kGreen},
                          {Rect(0, 4, 4, 4), kBlue},
                          {Rect(4, 4, 4, 4), kWhite}};
    auto texture = quarters();
    for (const Case& c : cases) {
        auto sprite = Sprite::createWithTexture(texture, c.rect);
        EXPECT_EQ(sprite->getContentSize(), (Size{4, 4}));
        const auto px = shown(*sprite, 4, 4);
        // All 16 pixels are checked, with i = 6 giving column 2 of row 1. A rectangle off by one
        // pixel would pull in a neighbouring quarter's colour.
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(pixelAt(px, 4, i % 4, i / 4), rgba(c.expected))
                << c.rect.origin.x << "," << c.rect.origin.y;
        }
    }
}

TEST_F(SpriteTest, FlipsMirrorThePicture) {
    struct Case {
        bool x, y;
        Color4B topLeft;
    };
    // Each case names the quarter that ends up at the top left. Flipping x brings over the
    // top-right green, flipping y lifts the bottom-left blue, and both together fetch white from
    // the opposite corner.
    const Case cases[] = {
        {false, false, kRed}, {true, false, kGreen}, {false, true, kBlue}, {true, true, kWhite}};
    for (const Case& c : cases) {
        auto sprite = Sprite::createWithTexture(quarters());
        sprite->setFlippedX(c.x);
        sprite->setFlippedY(c.y);
        const auto px = shown(*sprite, 8, 8);
        EXPECT_EQ(pixelAt(px, 8, 1, 1), rgba(c.topLeft)) << c.x << c.y;
    }
}

TEST_F(SpriteTest, RotationAndScaleFollowTheNodeTransform) {
    // 8 x 4 picture, left half red, right half blue, turned 90° clockwise about its centre.
    std::vector<Color4B> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            pixels.push_back(x < 4 ? kRed : kBlue);
        }
    }
    auto sprite = Sprite::createWithTexture(test::textureFrom(8, 4, pixels));
    // Doubled, the 8 x 4 picture is 16 x 8, and the quarter turn makes it 8 wide and 16 high.
    // Centred on (8, 8), it covers columns 4 to 11 over the canvas's full height.
    sprite->setPosition(8, 8);
    sprite->setRotation(90);
    sprite->setScale(2);
    auto canvas = RenderTarget::create(16, 16);
    canvas->drawNode(*sprite);
    const auto px = canvas->readPixels();
    EXPECT_EQ(pixelAt(px, 16, 8, 2), rgba(kRed));   // the left end now points up
    EXPECT_EQ(pixelAt(px, 16, 8, 13), rgba(kBlue)); // the right end down
    // Column 1 lies outside the turned picture and stays clear. Without the turn the picture would
    // be 16 wide and would cover this pixel.
    EXPECT_EQ(pixelAt(px, 16, 1, 8), (Rgba{0, 0, 0, 0}));
}

TEST_F(SpriteTest, SwappingThePictureKeepsPlacementAndTakesTheNewSize) {
    writePicture("a.png", 10, 20, kRed);
    writePicture("b.png", 30, 6, kBlue);
    auto sprite = Sprite::create("a.png");
    ASSERT_TRUE(sprite->hasPicture());
    EXPECT_EQ(sprite->getContentSize(), (Size{10, 20}));
    EXPECT_EQ(sprite->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    // Position, anchor and scale are all moved off their defaults, so a swap that reset one of
    // them would be noticed below.
    sprite->setPosition(100, 200);
    sprite->setAnchorPoint({0.25f, 1});
    sprite->setScale(2, 3);
    ASSERT_TRUE(sprite->setPicture("b.png"));
    EXPECT_EQ(sprite->getPosition(), (Vec2{100, 200}));
    EXPECT_EQ(sprite->getAnchorPoint(), (Vec2{0.25f, 1}));
    EXPECT_EQ(sprite->getScaleX(), 2);
    EXPECT_EQ(sprite->getScaleY(), 3);
    EXPECT_EQ(sprite->getContentSize(), (Size{30, 6}));
    EXPECT_EQ(sprite->picturePath(), "b.png");
    // Drawing comes last because shown() replaces the anchor and position compared above. The
    // scale of 2 by 3 still applies, so the picture reaches past the canvas and the sampled pixel
    // stays inside it.
    EXPECT_EQ(pixelAt(shown(*sprite, 30, 6), 30, 15, 3), rgba(kBlue));
}

TEST_F(SpriteTest, AMissingPictureGivesAnEmptySpriteAndOneWarning) {
    testing::internal::CaptureStderr();
    auto sprite = Sprite::create("nowhere/missing.png");
    auto again = Sprite::create("nowhere/missing.png");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sprite->hasPicture());
    EXPECT_EQ(sprite->getContentSize(), (Size{0, 0}));
    // The path is kept although nothing was loaded, so the sprite can still tell which picture it
    // was asked for.
    EXPECT_EQ(sprite->picturePath(), "nowhere/missing.png");
    // One line, naming the path, for both attempts.
    EXPECT_NE(log.find("nowhere/missing.png"), std::string::npos) << log;
    // Newlines in the captured text are counted, so a second warning, or any other line on stderr
    // during the two calls, fails the test.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    auto canvas = RenderTarget::create(4, 4);
    canvas->drawNode(*sprite); // draws nothing, and does not fail
    EXPECT_EQ(pixelAt(canvas->readPixels(), 4, 2, 2), (Rgba{0, 0, 0, 0}));
}

TEST_F(SpriteTest, TheCacheLoadsOncePerPathAndDropsOneOrAll) {
    writePicture("one.png", 4, 4, kRed);
    writePicture("two.png", 4, 4, kGreen);
    auto& cache = TextureCache::shared();
    auto one = cache.get("one.png");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(cache.get("one.png"), one);
    auto two = cache.get("two.png");
    // The count is exact, so the shared cache must hold nothing else when this test begins.
    EXPECT_EQ(cache.size(), 2u);

    cache.remove("one.png");
    EXPECT_FALSE(cache.contains("one.png"));
    EXPECT_TRUE(cache.contains("two.png"));
    // The old texture is still held by `one`, so its address cannot be reused, and a different
    // pointer proves a second load.
    EXPECT_NE(cache.get("one.png"), one); // loaded afresh from the file

    cache.removeAll();
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(SpriteTest, APictureStillShownSurvivesEmptyingTheCache) {
    writePicture("shown.png", 6, 6, kGreen);
    auto sprite = Sprite::create("shown.png");
    // A weak pointer watches the texture without owning it. After the cache is emptied, the
    // sprite's own reference is what keeps it from expiring.
    std::weak_ptr<Texture> picture = sprite->getTexture();
    TextureCache::shared().removeAll();
    ASSERT_FALSE(picture.expired());
    EXPECT_EQ(pixelAt(shown(*sprite, 6, 6), 6, 3, 3), rgba(kGreen));

    // Once the sprite lets go, nothing keeps it.
    sprite->setTexture(nullptr);
    EXPECT_TRUE(picture.expired());
    EXPECT_EQ(sprite->getContentSize(), (Size{0, 0}));
}

TEST_F(SpriteTest, ASceneChangeReleasesThePicturesNoNodeShowsAnyMore) {
    writePicture("kept.png", 4, 4, kRed);
    writePicture("left.png", 4, 4, kGreen);
    writePicture("next.png", 4, 4, kBlue);
    // This sprite lives for the whole test and belongs to no scene, so kept.png must outlast both
    // scene changes.
    auto held = Sprite::create("kept.png"); // shown by something outside the scenes
    auto& cache = TextureCache::shared();
    // The scene is handed straight to the Director and no local variable keeps it, which lets its
    // sprite and picture go once the Director drops it.
    const auto sceneShowing = [](const char* picture) {
        auto scene = Scene::create();
        scene->addChild(Sprite::create(picture));
        return scene;
    };
    // Without a transition the change is over at once; with one, once it has played.
    for (TransitionKind kind : {TransitionKind::None, TransitionKind::Fade}) {
        // In the second round this loads left.png again, as the first round ended with it gone
        // from the cache.
        Director::get().replaceScene(sceneShowing("left.png"));
        ASSERT_TRUE(cache.contains("left.png"));
        Director::get().replaceScene(sceneShowing("next.png"), kind, 0.5f);
        if (kind != TransitionKind::None) {
            // A tenth of a second into a half-second fade, the outgoing scene is still being drawn
            // and needs its picture. The full second that follows is more than the time left.
            Director::get().advance(0.1f);
            EXPECT_TRUE(cache.contains("left.png")) << "still on screen during the fade";
            Director::get().advance(1);
        }
        EXPECT_FALSE(cache.contains("left.png")) << transitionName(kind);
        EXPECT_TRUE(cache.contains("kept.png")) << transitionName(kind);
        EXPECT_TRUE(cache.contains("next.png")) << transitionName(kind);
    }
}

TEST_F(SpriteTest, ReplacingAFileAndDroppingItShowsTheNewPicture) {
    // The finale's photo preview: the same path written again must not show the cached copy.
    writePicture("photo.png", 4, 4, kRed);
    auto first = Sprite::create("photo.png");
    writePicture("photo.png", 4, 4, kBlue);
    EXPECT_EQ(pixelAt(shown(*Sprite::create("photo.png"), 4, 4), 4, 2, 2), rgba(kRed)); // still cached
    // The entry is found by its texture instead of its path. `first` goes on holding the red
    // texture, so the blue read next comes from a new load and not from a changed texture.
    TextureCache::shared().remove(first->getTexture().get());
    EXPECT_EQ(pixelAt(shown(*Sprite::create("photo.png"), 4, 4), 4, 2, 2), rgba(kBlue));
}

TEST_F(SpriteTest, JpegPicturesLoad) {
    auto canvas = RenderTarget::create(16, 16);
    canvas->clear({0, 0, 1, 1});
    bool ok = false;
    canvas->saveToPath(root_ + "/blue.jpg", RenderTarget::ImageFormat::JPEG,
                       [&](bool s, const std::string&) { ok = s; });
    Director::get().advance(0);
    ASSERT_TRUE(ok);
    auto sprite = Sprite::create("blue.jpg");
    ASSERT_TRUE(sprite->hasPicture());
    // JPEG is lossy, so the colour may be off by up to 8 per channel. It stores no alpha either,
    // and the loaded picture is expected to be opaque.
    EXPECT_TRUE(test::near(pixelAt(shown(*sprite, 16, 16), 16, 8, 8), rgba(kBlue), 8));
}

} // namespace
