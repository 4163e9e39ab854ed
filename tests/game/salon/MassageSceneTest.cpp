// The massage scene: the eye gel once (dimmed once used), the countdown from 10 to 0 with a tick a
// second, the serums waking at 10.5 and resting again when one is tapped, a drop rubbed in with
// its progress arithmetic and its end on the move that finds it below 6, and only the first serum
// completing the activity.
#include "game/salon/MassageScene.h"

#include "SalonSceneTest.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ProgressBar.h"

#include <algorithm>
#include <string>
#include <vector>

using engine::Vec2;

namespace {

class MassageSceneTest : public SalonSceneTest {
protected:
    Vec2 onFace(Vec2 facePoint) const { return layer->figure.face->convertToWorldSpace(facePoint); }
    engine::ImageButton* serum(int n) const {
        return dynamic_cast<engine::ImageButton*>(layer->serumMenu->getChildByTag(n));
    }
    // Up to the serums: the gel tapped and its countdown over.
    void gelAndWait() {
        tap(layer->eyeGelButton);
        run(10.6);
    }
    // Puts serum `n` on and lets it land; the finger then goes down on the drop.
    void chooseSerum(int n) {
        tap(serum(n));
        run(2.1);
    }
    size_t sparkles() const {
        size_t count = 0;
        for (const auto& child : layer->figure.face->getChildren()) {
            auto* effect = dynamic_cast<engine::ParticleSystem*>(child.get());
            count += effect && effect->descriptionPath() == "MakeupScene/dressblink.plist";
        }
        return count;
    }

    MassageScene* layer = nullptr;
};

TEST_F(MassageSceneTest, TheGelCountsDownTenSecondsWithATickEachAndWakesTheSerumsAtTenAndAHalf) {
    layer = open<MassageScene>();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->serumMenu->isEnabled());
    tap(layer->eyeGelButton);
    ASSERT_NE(layer->countdownLabel, nullptr);
    std::vector<std::string> shown{layer->countdownLabel->getString()};
    std::vector<size_t> ticks{effects("mfx/tick.mp3")};
    for (int second = 1; second <= 10; ++second) {
        run(1);
        shown.push_back(layer->countdownLabel->getString());
        ticks.push_back(effects("mfx/tick.mp3"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(ticks, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(layer->serumMenu->isEnabled()) << "at 10 s";
    run(0.45);
    EXPECT_FALSE(layer->serumMenu->isEnabled()) << "at 10.45 s";
    run(0.1);
    EXPECT_TRUE(layer->serumMenu->isEnabled()) << "at 10.55 s";
    run(2);
    EXPECT_EQ(effects("mfx/tick.mp3"), 10u) << "the countdown is over";
    EXPECT_EQ(layer->eyeBags->getOpacity(), 0);
    EXPECT_EQ(layer->gelOnEyes->getOpacity(), 0);

    tap(layer->eyeGelButton); // once only
    EXPECT_FALSE(layer->eyeGelButton->isEnabled());
    EXPECT_LT(layer->eyeGelButton->getOpacity(), 255) << "the used gel is shown dimmed";
    EXPECT_EQ(effects("mfx/shampoo.mp3"), 1u);
}

// A serum tapped while others bounce: every bottle goes back to its size at rest, whatever point of
// its bounce (shrunk, or stretched past its size) it had reached.
TEST_F(MassageSceneTest, ASerumTappedMidBounceLeavesEveryBottleAtItsRestingSize) {
    layer = open<MassageScene>();
    ASSERT_NE(layer, nullptr);
    const float rest = serum(1)->getScale();
    gelAndWait(); // the serums woke at 10.5
    run(0.5);     // bottle 1 overshoots in its bounce, bottle 2 has just shrunk to start its own
    ASSERT_NE(serum(1)->getScale(), rest);
    ASSERT_NE(serum(2)->getScale(), rest);
    tap(serum(4));
    for (int n = 1; n <= MassageScene::kSerumCount; ++n) {
        EXPECT_FLOAT_EQ(serum(n)->getScale(), rest) << "bottle " << n;
    }
    run(6);
    for (int n = 1; n <= MassageScene::kSerumCount; ++n) {
        EXPECT_FLOAT_EQ(serum(n)->getScale(), rest) << "bottle " << n << " bounces no more";
    }
}

TEST_F(MassageSceneTest, RubbingFadesTheDropOneStepAMoveAndEndsOnTheMoveThatFindsItBelowSix) {
    layer = open<MassageScene>();
    ASSERT_NE(layer, nullptr);
    gelAndWait();
    chooseSerum(3);
    EXPECT_EQ(layer->serumOnFace->picturePath(), "MassageScene/Serums/OnFace/3.png");
    EXPECT_FALSE(layer->serumMenu->isEnabled()) << "no second serum while one is on the face";
    EXPECT_TRUE(layer->helpHand->isVisible());
    down(onFace({150, 150}));
    EXPECT_EQ(effects("mfx/scrub applying.mp3"), 1u);
    EXPECT_FALSE(layer->helpHand->isVisible());
    for (int k = 1; k <= 250; ++k) {
        move(onFace({100.0f + float(k % 7) * 20, 150}));
        ASSERT_EQ(layer->serumOnFace->getOpacity(), 255 - k);
        if (k == 10) {
            EXPECT_FLOAT_EQ(layer->progressBar->getPercentage(), 0) << "the bar stays empty for ten moves";
        }
        if (k == 11) {
            EXPECT_GT(layer->progressBar->getPercentage(), 0);
        }
    }
    EXPECT_EQ(layer->dullness->getOpacity(), 5);
    EXPECT_EQ(layer->freckles->getOpacity(), 5);
    EXPECT_NEAR(layer->progressBar->getPercentage(), (5.99f / -2.45f) + 100, 1e-3);
    EXPECT_FALSE(layer->nextButton->isVisible());
    move(onFace({150, 150})); // finds 5: done, without changing the drop first
    EXPECT_TRUE(layer->nextButton->isVisible());
    EXPECT_EQ(effects("mfx/completion.mp3"), 1u);
    EXPECT_EQ(layer->serumOnFace->getScale(), 0);
    EXPECT_EQ(layer->serumOnFace->getOpacity(), 255);
    EXPECT_FALSE(layer->dullness->isVisible());
    EXPECT_FALSE(layer->freckles->isVisible());
    EXPECT_FALSE(layer->progressBack->isVisible());
    EXPECT_FLOAT_EQ(layer->progressBar->getPercentage(), 0);
    EXPECT_TRUE(layer->serumMenu->isEnabled());
    EXPECT_EQ(sparkles(), 1u);
    move(onFace({150, 150})); // a drop of scale 0 cannot be rubbed
    EXPECT_EQ(layer->serumOnFace->getOpacity(), 255);
    up(onFace({150, 150}));
    expectNextLeadsTo(layer->nextButton, 12, "HaldiMakingScene");
}

TEST_F(MassageSceneTest, OnlyTheFirstSerumCompletesLaterOnesOnlySparkle) {
    layer = open<MassageScene>();
    ASSERT_NE(layer, nullptr);
    gelAndWait();
    for (int n : {1, 4}) {
        chooseSerum(n);
        down(onFace({150, 150}));
        for (int k = 0; k < 251; ++k) {
            move(onFace({150, 150}));
        }
        up(onFace({150, 150}));
    }
    EXPECT_EQ(effects("mfx/completion.mp3"), 1u);
    EXPECT_EQ(sparkles(), 2u);
    // every rubbing loop started was stopped again
    std::vector<unsigned> started, stopped;
    for (const auto& entry : audio->entries("effect")) {
        if (entry.path == "mfx/scrub applying.mp3") {
            started.push_back(entry.id);
        }
    }
    for (const auto& entry : audio->entries("effect-stop")) {
        stopped.push_back(entry.id);
    }
    ASSERT_EQ(started.size(), 2u);
    for (unsigned id : started) {
        EXPECT_NE(std::find(stopped.begin(), stopped.end(), id), stopped.end()) << "loop " << id;
    }
}

TEST_F(MassageSceneTest, ATouchThatStartsOffTheDropRubsSilentlyAndTheHandKeepsShowing) {
    layer = open<MassageScene>();
    ASSERT_NE(layer, nullptr);
    gelAndWait();
    chooseSerum(2);
    down(onFace({500, 500})); // off the drop
    move(onFace({150, 150}));
    EXPECT_EQ(layer->serumOnFace->getOpacity(), 254);
    EXPECT_EQ(effects("mfx/scrub applying.mp3"), 0u);
    EXPECT_TRUE(layer->helpHand->isVisible());
    EXPECT_EQ(layer->helpHand->getNumberOfRunningActions(), 1u);
    up(onFace({150, 150}));
}

TEST_F(MassageSceneTest, TheInterstitialIsAskedForOnceTheEntryHasFinished) {
    engine::Director::get().replaceScene(MassageScene::scene(), engine::TransitionKind::Fade, 0.5f);
    run(0.4);
    EXPECT_TRUE(host->messages("showAdMobInterstitial").empty());
    run(0.2);
    EXPECT_EQ(host->messages("showAdMobInterstitial").size(), 1u);
}

} // namespace
