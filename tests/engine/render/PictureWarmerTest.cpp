// Pictures decoded ahead, on a worker or in slices on the main thread where no thread can be had:
// what the list names lands in the cache as the same picture a direct load gives, bad lines are
// passed over, opened pictures take their pixels, and the pictures survive the scene change into
// the loading scene but not the one after the next scene is built.
#include "engine/render/PictureWarmer.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileService.h"
#include "support/Headless.h"
#include "support/PictureFiles.h"

#include <SDL.h>
#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class PictureWarmerTest : public test::AssetFolderTest {
protected:
    void TearDown() override {
        PictureWarmer::shared().finish();
        test::AssetFolderTest::TearDown();
    }
    // A picture with a gradient and soft alpha, saved as a PNG under the asset root.
    void writePicture(const std::string& name, int w, int h) {
        test::writePicture(root_, name, w, h, [](int x, int y) {
            return Color4B{uint8_t(x * 7), uint8_t(y * 5), 90, uint8_t(30 + x + y)};
        });
    }
    void writeList(const std::string& name, const std::string& text) {
        std::ofstream(root_ + "/" + name) << text;
    }
    std::vector<uint8_t> shown(const std::shared_ptr<Texture>& texture) {
        auto canvas = RenderTarget::create(texture->width(), texture->height());
        auto sprite = Sprite::createWithTexture(texture);
        sprite->setAnchorPoint({0, 0});
        canvas->drawNode(*sprite);
        return canvas->readPixels();
    }
};

// Both ways of decoding; each test drives its own warmer through frames, as the game's does.
class PictureWarmerWays : public PictureWarmerTest,
                          public ::testing::WithParamInterface<PictureWarmer::Threads> {
protected:
    // Frames until the work is done, without finish(): what a scene sees while it plays.
    void playUntilDone(PictureWarmer& warmer) {
        for (int i = 0; i < 500 && warmer.progress() < 1; ++i) {
            SDL_Delay(1);
            Director::get().advance(1.0f / 60);
        }
        Director::get().advance(1.0f / 60);
        EXPECT_FLOAT_EQ(warmer.progress(), 1.0f);
    }
};

INSTANTIATE_TEST_SUITE_P(Threads, PictureWarmerWays,
                         ::testing::Values(PictureWarmer::Threads::Worker,
                                           PictureWarmer::Threads::MainThread),
                         [](const auto& info) {
                             return info.param == PictureWarmer::Threads::Worker ? "worker" : "mainThread";
                         });

TEST_P(PictureWarmerWays, TheListedPicturesAreInTheCacheAsADirectLoadGivesThem) {
    writePicture("a.png", 12, 9);
    writePicture("b.png", 5, 17);
    writeList("list.txt", "a.png\n\nmissing.png\n../outside.png\nb.png\n");
    auto& cache = TextureCache::shared();
    Director::get().runWithScene(Scene::create());
    PictureWarmer warmer(GetParam());
    warmer.start("list.txt");
    EXPECT_EQ(warmer.onMainThread(), GetParam() == PictureWarmer::Threads::MainThread);
    if (warmer.onMainThread()) {
        EXPECT_FALSE(cache.contains("a.png")) << "decoded between frames, not by start()";
    }
    playUntilDone(warmer);
    ASSERT_TRUE(cache.contains("a.png"));
    ASSERT_TRUE(cache.contains("b.png"));
    EXPECT_FALSE(cache.contains("missing.png"));
    EXPECT_EQ(cache.size(), 2u);

    const auto warmed = cache.get("a.png");
    EXPECT_EQ(warmed->path(), "a.png");
    EXPECT_EQ(warmed->size(), (Size{12, 9}));
    std::string error;
    const auto direct = Texture::loadFromFile(root_ + "/a.png", error);
    ASSERT_NE(direct, nullptr) << error;
    EXPECT_EQ(shown(warmed), shown(direct));
}

TEST_P(PictureWarmerWays, OpenedPicturesTakeTheirPixelsAndOneDrawnFirstKeepsItsOwn) {
    writePicture("later.png", 12, 9);
    writePicture("drawn.png", 6, 6);
    writePicture("broken.png", 6, 6);
    auto& cache = TextureCache::shared();
    std::shared_ptr<Texture> later, drawn, broken;
    {
        TextureCache::DecodeLater opened;
        later = cache.get("later.png");
        drawn = cache.get("drawn.png");
        broken = cache.get("broken.png");
    }
    ASSERT_TRUE(later && drawn && broken);
    ASSERT_TRUE(later->awaitsDecoding());
    std::ofstream(root_ + "/broken.png", std::ios::trunc) << "no longer a picture";
    Director::get().runWithScene(Scene::create());
    PictureWarmer warmer(GetParam());
    warmer.start({later, drawn, broken, nullptr});
    const std::vector<uint8_t> drawnFirst = shown(drawn); // decodes it on the spot
    playUntilDone(warmer);
    EXPECT_FALSE(later->awaitsDecoding());
    std::string error;
    EXPECT_EQ(shown(later), shown(Texture::loadFromFile(root_ + "/later.png", error))) << error;
    EXPECT_EQ(shown(drawn), drawnFirst);
    EXPECT_TRUE(broken->awaitsDecoding()) << "what the warmer cannot read is left for the first draw";
    EXPECT_EQ(cache.get("later.png"), later) << "the same picture, not a second one";
}

TEST_F(PictureWarmerTest, SlicesStillAskedForDoNothingOnceTheirWarmerIsGone) {
    for (int i = 0; i < 6; ++i) {
        writePicture("p" + std::to_string(i) + ".png", 300, 300);
    }
    writeList("list.txt", "p0.png\np1.png\np2.png\np3.png\np4.png\np5.png\n");
    Director::get().runWithScene(Scene::create());
    {
        PictureWarmer warmer(PictureWarmer::Threads::MainThread);
        warmer.start("list.txt");
        Director::get().advance(1.0f / 60);
    } // finishes what is left
    EXPECT_EQ(TextureCache::shared().size(), 6u);
    Director::get().advance(1.0f / 60);
    Director::get().advance(1.0f / 60);
    EXPECT_EQ(TextureCache::shared().size(), 6u);
}

TEST_F(PictureWarmerTest, AMissingListOrOneOfPicturesAlreadyHeldDecodesNothing) {
    PictureWarmer::shared().start("no-such-list.txt");
    EXPECT_FLOAT_EQ(PictureWarmer::shared().progress(), 1.0f);
    PictureWarmer::shared().finish();
    EXPECT_EQ(TextureCache::shared().size(), 0u);

    writePicture("held.png", 4, 4);
    writeList("list.txt", "held.png\n");
    const auto held = TextureCache::shared().get("held.png");
    PictureWarmer::shared().start("list.txt");
    PictureWarmer::shared().finish();
    EXPECT_EQ(TextureCache::shared().get("held.png"), held);
}

TEST_F(PictureWarmerTest, PicturesDecodedAheadOutliveTheChangeIntoTheLoadingSceneOnly) {
    writePicture("next.png", 8, 8);
    writeList("list.txt", "next.png\n");
    Director::get().runWithScene(Scene::create());
    PictureWarmer::shared().start("list.txt");
    // Handed over between frames as the worker finishes them.
    for (int i = 0; i < 500 && PictureWarmer::shared().progress() < 1; ++i) {
        SDL_Delay(2);
        Director::get().advance(1.0f / 60);
    }
    Director::get().advance(1.0f / 60);
    ASSERT_TRUE(TextureCache::shared().contains("next.png"));
    Director::get().replaceScene(Scene::create()); // the loading scene entered
    EXPECT_TRUE(TextureCache::shared().contains("next.png"));

    PictureWarmer::shared().finish(); // the next scene is built now
    auto next = Scene::create();
    next->addChild(Sprite::create("next.png"));
    std::weak_ptr<Texture> picture = TextureCache::shared().get("next.png");
    Director::get().replaceScene(std::move(next));
    EXPECT_TRUE(TextureCache::shared().contains("next.png")) << "shown by the new scene";
    Director::get().replaceScene(Scene::create());
    EXPECT_FALSE(TextureCache::shared().contains("next.png"));
    EXPECT_TRUE(picture.expired());
}

} // namespace
