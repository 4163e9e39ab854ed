// Frame animation: which sub-rectangle a sprite shows over time, loops, and restoring the
// original frame only when asked.
#include "engine/actions/Animate.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/Headless.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The fixture starts a scene on the shared Director and makes a 40 x 10 strip texture; the tests
// run an Animate over that strip on a sprite and then read the sprite's texture, rectangle and
// size. Time moves only through advance(), so the frame seen depends on the seconds passed in and
// not on the speed of the machine.
class AnimateTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        test::HeadlessTest::SetUp();
        strip_ = test::solidTexture(40, 10, {255, 255, 255, 255});
        scene_ = Scene::create();
        Director::get().runWithScene(scene_);
        Director::get().advance(0);
    }
    // Frames i = 0..3 of a 4-frame strip: rectangles (10 i, 0, 10, 10).
    Animation strip(unsigned loops, bool restore) {
        Animation a;
        for (int i = 0; i < 4; ++i) {
            // The frames share one texture and differ only in x, so the sprite's rectangle alone
            // tells which frame is showing.
            a.frames.push_back({strip_, Rect(float(10 * i), 0, 10, 10)});
        }
        a.delayPerFrame = 0.25f;
        a.loops = loops;
        a.restoreOriginalFrame = restore;
        return a;
    }
    std::shared_ptr<Texture> strip_;
    std::shared_ptr<Scene> scene_;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAcrossLoops) {
    // Starts as a 5 x 5 picture, so the strip's texture and 10 x 10 size can only have come from
    // the animation.
    auto sprite = Sprite::createWithTexture(test::solidTexture(5, 5, {1, 2, 3, 255}));
    scene_->addChild(sprite);
    sprite->runAction(Animate::create(strip(2, false)));
    Director::get().advance(0); // an action starts at the next frame
    // Times (s since start) and the frame origin x expected then: 4 frames of 0.25 s, twice.
    const std::pair<float, float> expected[] = {{0.1f, 0}, {0.3f, 10}, {0.6f, 20}, {0.9f, 30},
                                                {1.1f, 0}, {1.6f, 20}, {1.9f, 30}};
    float now = 0;
    for (auto [time, x] : expected) {
        // The table holds times since the start but advance() takes a step: going from 0.1 to 0.3
        // passes 0.2.
        Director::get().advance(time - now);
        now = time;
        EXPECT_EQ(sprite->getTextureRect(), Rect(x, 0, 10, 10)) << "at " << time;
        EXPECT_EQ(sprite->getTexture(), strip_);
    }
    // From 1.9 s to 2.4 s, one step across the end at 4 x 0.25 x 2 = 2 s.
    Director::get().advance(0.5f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getTextureRect(), Rect(30, 0, 10, 10)); // ends on the last frame
    EXPECT_EQ(sprite->getContentSize(), (Size{10, 10}));
}

TEST_F(AnimateTest, RestoresTheOriginalFrameOnlyWhenAsked) {
    auto original = test::solidTexture(5, 7, {1, 2, 3, 255});
    for (bool restore : {false, true}) {
        auto sprite = Sprite::createWithTexture(original);
        scene_->addChild(sprite);
        sprite->runAction(Animate::create(strip(1, restore)));
        Director::get().advance(0);
        // Twice the 1 s run in a single step, so the end state must be right even when the middle
        // frames were never shown.
        Director::get().advance(2);
        EXPECT_EQ(sprite->getTexture(), restore ? original : strip_) << restore;
        EXPECT_EQ(sprite->getContentSize(), restore ? (Size{5, 7}) : (Size{10, 10})) << restore;
    }
}

TEST_F(AnimateTest, DurationIsFramesTimesDelayTimesLoops) {
    EXPECT_DOUBLE_EQ(Animate::create(strip(3, false))->getDuration(), 3.0);
    auto animate = Animate::create(strip(1, false));
    EXPECT_EQ(animate->frameIndexAt(0), 0u);
    // 0.49 / 0.25 is 1.96, cut down to 1 and not rounded to 2.
    EXPECT_EQ(animate->frameIndexAt(0.49f), 1u);
    // At the very end 1 / 0.25 gives 4, one past the last frame, so the index is held at 3.
    EXPECT_EQ(animate->frameIndexAt(1), 3u);
}

} // namespace
