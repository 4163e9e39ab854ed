// The title screen: what it asks of the host on first start and on the way back from gameplay,
// its music and sound switches as the player hears and the store keeps them, its layout rules on
// a window that is not the design frame, and its timed animations.
#include "game/shell/MainMenuScene.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/bridge/RecordingHost.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ImageButton.h"
#include "game/common/DialogHelper.h"
#include "game/common/Navigator.h"
#include "game/common/Sfx.h"
#include "game/shell/SplashScene.h"
#include "support/Headless.h"
#include "support/SceneTest.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

using engine::Director;
using engine::ImageButton;
using engine::Node;
using engine::RecordingAudioEngine;
using engine::RecordingHost;
using engine::SettingsStore;
using engine::TransitionKind;
using engine::Value;

namespace {

// Every node under `root` (itself included) for which `match` holds, in tree order.
void collect(Node* root, const std::function<bool(Node*)>& match, std::vector<Node*>& out) {
    if (match(root)) {
        out.push_back(root);
    }
    for (const auto& child : root->getChildren()) {
        collect(child.get(), match, out);
    }
}

std::vector<Node*> withPicture(Node* root, const std::string& path) {
    std::vector<Node*> found;
    collect(
        root, [&](Node* n) { return n->picturePath() == path; }, found);
    return found;
}

size_t particlesFrom(Node* root, const std::string& description) {
    std::vector<Node*> found;
    collect(
        root,
        [&](Node* n) {
            auto* fx = dynamic_cast<engine::ParticleSystem*>(n);
            return fx != nullptr && fx->descriptionPath() == description;
        },
        found);
    return found.size();
}

class MainMenuSceneTest : public SceneTest {
protected:
    // A file, so a second store can read what a later run would.
    std::string storePath() override {
        storeFile = test::temporaryFolder("main-menu") + "/settings.db";
        return storeFile;
    }

    SettingsStore& settings() { return SettingsStore::shared(); }

    // Enters the menu the way the game does: from the splash under a fade of 0.5, or back from
    // an activity through the main-menu dialog under a fade of 1.0.
    MainMenuScene* enter(float fade) {
        Director::get().replaceScene(MainMenuScene::scene(), TransitionKind::Fade, fade);
        return menu();
    }
    static MainMenuScene* menu() {
        Node* scene = Director::get().getRunningScene();
        if (Director::get().isInTransition()) {
            scene = Director::get().transition()->incoming.get();
        }
        return test::layerOf<MainMenuScene>(scene);
    }
    static ImageButton* button(const std::string& picture) {
        auto found = withPicture(menu(), picture);
        return found.empty() ? nullptr : dynamic_cast<ImageButton*>(found.front());
    }
    // What a later run would read: a second store on the same file.
    bool persistedBool(const std::string& key) const { return SettingsStore(storeFile).getBool(key, false); }

    std::string storeFile;
};

// Even when the last run ended inside an activity (the flag still stored as true), a start goes
// through the splash, which clears it: the menu then asks for nothing.
TEST_F(MainMenuSceneTest, FirstStartAsksForNoAdAndNoRatingAndLeavesTheCountersAlone) {
    settings().setBool("Was In GamePlay", true);
    settings().setInt("MM Ad", 4);
    settings().setInt("MM Dialog", 1);
    Director::get().replaceScene(SplashScene::scene());
    run(3.1);
    MainMenuScene* layer = menu();
    ASSERT_NE(layer, nullptr);
    run(3);

    EXPECT_TRUE(host->messages("showAdMobInterstitial").empty());
    EXPECT_TRUE(host->messages("showBannerAd").empty());
    EXPECT_FALSE(layer->dialogHelper->dialogOpen);
    EXPECT_TRUE(withPicture(layer, "Dialogs/ratedialog.png").empty());
    EXPECT_EQ(settings().getInt("MM Ad"), 4);
    EXPECT_EQ(settings().getInt("MM Dialog"), 1);
    EXPECT_FALSE(settings().getBool("Was In GamePlay"));

    const auto events = host->messages("logEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].params["Event Name"].asString(), "MainMenu");
    EXPECT_EQ(audio->musicPath(), "mfx/music.mp3");
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_TRUE(audio->isMusicLooping());
}

TEST_F(MainMenuSceneTest, ReturnFromGameplayRatesAtHalfASecondAndAsksForTheAdOnceTheFadeHasFinished) {
    settings().setBool("Was In GamePlay", true);
    settings().setInt("MM Ad", 2);
    MainMenuScene* layer = enter(1.0f);

    run(0.45);
    EXPECT_FALSE(layer->dialogHelper->dialogOpen);
    run(0.1);
    // The fade is still playing and the flag is still set: the rate dialog shows now.
    ASSERT_TRUE(Director::get().isInTransition());
    EXPECT_TRUE(layer->dialogHelper->dialogOpen);
    EXPECT_EQ(layer->dialogHelper->openDialogTag, DialogHelper::kRateDialog);
    EXPECT_EQ(withPicture(layer, "Dialogs/ratedialog.png").size(), 1u);
    EXPECT_EQ(settings().getInt("MM Dialog"), 1);
    EXPECT_TRUE(settings().getBool("Was In GamePlay"));
    EXPECT_TRUE(host->messages("showAdMobInterstitial").empty());

    run(0.4); // 0.95 s
    EXPECT_TRUE(host->messages("showAdMobInterstitial").empty());
    run(0.1);
    ASSERT_FALSE(Director::get().isInTransition());
    const auto ads = host->messages("showAdMobInterstitial");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].params["Ad Num"].type(), Value::Type::Int);
    EXPECT_EQ(ads[0].params["Ad Num"].asInt(), 1);
    // The banner comes back first, then the interstitial.
    const auto& all = host->messages();
    const auto banner =
        std::find_if(all.begin(), all.end(), [](auto& m) { return m.method == "showBannerAd"; });
    const auto ad =
        std::find_if(all.begin(), all.end(), [](auto& m) { return m.method == "showAdMobInterstitial"; });
    EXPECT_LT(banner - all.begin(), ad - all.begin());
    EXPECT_EQ(settings().getInt("MM Ad"), 3);
    EXPECT_FALSE(settings().getBool("Was In GamePlay"));

    // The dialog sits above the menu: the tune is lowered and the play button under it is covered.
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.2f);
    tap(button("MainMenuScene/play.png"));
    EXPECT_FALSE(Director::get().isInTransition());
    EXPECT_TRUE(host->messages("logEvent").size() == 1u); // "MainMenu" only

    run(12); // the timers run on, but the check and the dialog come once per entry
    EXPECT_EQ(host->messages("showAdMobInterstitial").size(), 1u);
    EXPECT_EQ(withPicture(layer, "Dialogs/ratedialog.png").size(), 1u);
    EXPECT_EQ(settings().getInt("MM Dialog"), 1);
}

// Left alone, the menu fires petals and fireworks for ever; spent effects leave the tree, so the
// node count stays flat (it grew by about 40 nodes a minute before).
TEST_F(MainMenuSceneTest, LeftAloneTheMenuKeepsAFlatNodeCount) {
    MainMenuScene* layer = enter(0.5f);
    auto nodes = [layer] {
        std::vector<Node*> all;
        collect(
            layer, [](Node*) { return true; }, all);
        return all.size();
    };
    run(60);
    const size_t afterAMinute = nodes();
    EXPECT_GT(particlesFrom(layer, "FinalScene/petals.plist"), 0u) << "petals still come";
    run(300);
    EXPECT_LE(nodes(), afterAMinute + 6) << "after a minute: " << afterAMinute;
    EXPECT_LE(particlesFrom(layer, "FinalScene/fireworks.plist"), 3u);
}

// A store written by hand (or an endless player) at the largest int: the count goes on from 0
// instead of overflowing (undefined behaviour before, reported by the sanitizer).
TEST_F(MainMenuSceneTest, MmAdAtTheLargestIntGoesOnFromZero) {
    settings().setBool("Was In GamePlay", true);
    settings().setInt("MM Ad", std::numeric_limits<int>::max());
    enter(1.0f);
    run(1.2);
    EXPECT_EQ(host->messages("showAdMobInterstitial").size(), 1u);
    EXPECT_EQ(settings().getInt("MM Ad"), 0);
}

TEST_F(MainMenuSceneTest, MmDialogAlternatesWhileTheDialogShowsOnEveryReturn) {
    const int expectedDialog[] = {1, 0, 1, 0};
    for (int visit = 0; visit < 4; ++visit) {
        settings().setBool("Was In GamePlay", true); // as every activity's set-up writes it
        MainMenuScene* layer = enter(1.0f);
        run(1.2);
        EXPECT_EQ(withPicture(layer, "Dialogs/ratedialog.png").size(), 1u) << "visit " << visit;
        EXPECT_EQ(settings().getInt("MM Dialog"), expectedDialog[visit]) << "visit " << visit;
        EXPECT_EQ(settings().getInt("MM Ad"), visit + 1) << "visit " << visit;
    }
    EXPECT_EQ(host->messages("showAdMobInterstitial").size(), 4u);
}

// The real way back: play (the flag is set), the hub's back key, the main-menu dialog's yes.
TEST_F(MainMenuSceneTest, BackFromTheHubThroughTheMainMenuDialogCountsAsAReturnFromGameplay) {
    enter(0.5f);
    run(1);
    tap(button("MainMenuScene/play.png"));
    run(1);
    ASSERT_EQ(Director::get().getRunningScene()->className(), "SelectionScene");
    Director::get().dispatcher().keyReleased(engine::KeyCode::Back);
    run(0.5);
    auto yes = withPicture(Director::get().getRunningScene(), "Dialogs/yes.png");
    ASSERT_EQ(yes.size(), 1u);
    tap(yes.front());
    ASSERT_TRUE(Director::get().isInTransition());
    EXPECT_EQ(Director::get().transition()->duration, 1.0f);
    MainMenuScene* layer = menu();
    ASSERT_NE(layer, nullptr);
    run(0.6);
    EXPECT_EQ(layer->dialogHelper->openDialogTag, DialogHelper::kRateDialog);
    EXPECT_TRUE(host->messages("showAdMobInterstitial").empty());
    run(0.5);
    EXPECT_EQ(host->messages("showAdMobInterstitial").size(), 1u);
    EXPECT_EQ(settings().getInt("MM Ad"), 1);
}

TEST_F(MainMenuSceneTest, MusicToggleStopsTheTuneAndRestartsItFromTheTopAndKeepsTheChoice) {
    settings().setBool("MfxOff", true);
    enter(0.5f);
    run(1);
    // Started while music is off: loaded but paused.
    EXPECT_EQ(audio->musicPath(), "mfx/music.mp3");
    EXPECT_TRUE(audio->isMusicPaused());
    ImageButton* toggle = button("MainMenuScene/mfx-off.png");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->selectedImage(), "MainMenuScene/mfxs.png");
    ASSERT_EQ(button("MainMenuScene/mfx.png"), nullptr);

    audio->clearEntries();
    tap(toggle);
    EXPECT_EQ(toggle->normalImage(), "MainMenuScene/mfx.png");
    EXPECT_EQ(toggle->selectedImage(), "MainMenuScene/mfx.png");
    EXPECT_FALSE(persistedBool("MfxOff"));
    // Switched on here, the menu tune starts again from its beginning rather than resuming.
    ASSERT_EQ(audio->entries("music").size(), 1u);
    EXPECT_EQ(audio->entries("music")[0].path, "mfx/music.mp3");
    EXPECT_TRUE(audio->entries("music-resume").empty());
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_EQ(effects("mfx/btn.mp3"), 1u);

    tap(toggle);
    EXPECT_EQ(toggle->normalImage(), "MainMenuScene/mfx-off.png");
    EXPECT_EQ(toggle->selectedImage(), "MainMenuScene/mfx-off.png");
    EXPECT_TRUE(persistedBool("MfxOff"));
    EXPECT_EQ(audio->entries("music-stop").size(), 1u);
    EXPECT_EQ(audio->musicPath(), "");
    EXPECT_EQ(effects("mfx/btn.mp3"), 2u);

    // The button sound obeys the sound switch like every other effect.
    settings().setBool("SfxOff", true);
    tap(toggle);
    EXPECT_EQ(effects("mfx/btn.mp3"), 2u);
    EXPECT_TRUE(audio->isMusicPlaying());
}

TEST_F(MainMenuSceneTest, SoundToggleConfirmsOnlyWhenSwitchingOnAndLeavesRunningEffectsAlone) {
    enter(0.5f);
    run(1);
    ImageButton* toggle = button("MainMenuScene/sfx.png");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->selectedImage(), "MainMenuScene/sfxs.png");
    const unsigned running = Sfx::playsoundeffect("mfx/shower.mp3", true);
    ASSERT_NE(running, 0u);
    audio->clearEntries();

    tap(toggle);
    EXPECT_EQ(toggle->normalImage(), "MainMenuScene/sfx-off.png");
    EXPECT_EQ(toggle->selectedImage(), "MainMenuScene/sfx-off.png");
    EXPECT_TRUE(persistedBool("SfxOff"));
    EXPECT_TRUE(audio->entries("effect").empty()); // switching off is silent
    EXPECT_TRUE(audio->isEffectPlaying(running));  // and touches nothing already playing

    // While off, a one-shot is nothing and a loop exists silently until it is stopped.
    EXPECT_EQ(Sfx::playsoundeffect("mfx/btn.mp3", false), 0u);
    const unsigned loop = Sfx::playsoundeffect("mfx/shower.mp3", true);
    ASSERT_NE(loop, 0u);
    EXPECT_TRUE(audio->isEffectLooping(loop));
    EXPECT_TRUE(audio->isEffectPaused(loop));
    Sfx::stopSound(loop);
    EXPECT_FALSE(audio->isEffectActive(loop));

    audio->clearEntries();
    tap(toggle);
    EXPECT_EQ(toggle->normalImage(), "MainMenuScene/sfx.png");
    EXPECT_EQ(toggle->selectedImage(), "MainMenuScene/sfx.png");
    EXPECT_FALSE(persistedBool("SfxOff"));
    const auto played = audio->entries("effect");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].path, "mfx/btn.mp3");
    EXPECT_TRUE(audio->entries("effects-resume-all").empty());
}

TEST_F(MainMenuSceneTest, SwitchesOffAtStartShowTheirOffPictures) {
    settings().setBool("SfxOff", true);
    settings().setBool("MfxOff", true);
    enter(0.5f);
    EXPECT_NE(button("MainMenuScene/sfx-off.png"), nullptr);
    EXPECT_NE(button("MainMenuScene/mfx-off.png"), nullptr);
    EXPECT_EQ(button("MainMenuScene/sfx.png"), nullptr);
    EXPECT_EQ(button("MainMenuScene/mfx.png"), nullptr);
}

TEST_F(MainMenuSceneTest, PlayFlipsSilentlyToTheHubAndSetsTheGameplayFlag) {
    enter(0.5f);
    run(1);
    const std::shared_ptr<Node> leaving = menu()->shared();
    audio->clearEntries();
    host->clear();
    tap(button("MainMenuScene/play.png"));
    EXPECT_TRUE(audio->entries("effect").empty());
    EXPECT_TRUE(settings().getBool("Was In GamePlay"));
    ASSERT_EQ(host->messages("logEvent").size(), 1u);
    EXPECT_EQ(host->messages("logEvent")[0].params["Event Name"].asString(), "Play Button Clicked");
    ASSERT_TRUE(Director::get().isInTransition());
    EXPECT_EQ(Director::get().transition()->kind, TransitionKind::FlipX);
    EXPECT_EQ(Director::get().transition()->duration, 0.5f);
    EXPECT_EQ(Director::get().transition()->incoming->className(), "SelectionScene");

    // Once gone the menu keeps nothing, and its back key is the hub's now.
    run(0.6);
    EXPECT_EQ(leaving->getChildrenCount(), 0u);
    Director::get().dispatcher().keyReleased(engine::KeyCode::Back);
    auto* hubDialogs =
        dynamic_cast<DialogHelper*>(test::runningLayer<Node>()->getChildByTag(DialogHelper::kTag));
    ASSERT_NE(hubDialogs, nullptr);
    EXPECT_EQ(hubDialogs->openDialogTag, DialogHelper::kMainMenuDialog);
}

TEST_F(MainMenuSceneTest, RateAndPrivacyPolicyReachTheHost) {
    enter(0.5f);
    run(1);
    audio->clearEntries();
    host->clear();
    tap(button("MainMenuScene/rate.png"));
    EXPECT_EQ(effects("mfx/btn.mp3"), 1u);
    ASSERT_EQ(host->messages().size(), 1u);
    EXPECT_EQ(host->messages()[0].method, "rateApp");

    host->clear();
    tap(button("MainMenuScene/pp.png"));
    EXPECT_EQ(effects("mfx/btn.mp3"), 1u); // no sound for the privacy policy
    ASSERT_EQ(host->messages().size(), 1u);
    EXPECT_EQ(host->messages()[0].method, "openPrivacyPolicy");
    EXPECT_TRUE(host->messages()[0].params.isMap());
    EXPECT_EQ(host->messages()[0].params.size(), 0u);
}

TEST_F(MainMenuSceneTest, ScriptedRunsCanStartHere) {
    const std::optional<SceneId> id = sceneNamed("MainMenuScene");
    ASSERT_TRUE(id && Navigator::isRegistered(*id));
    EXPECT_EQ(Navigator::build(*id)->className(), "MainMenuScene");
}

TEST_F(MainMenuSceneTest, BackKeyOffersTheExitDialogHere) {
    MainMenuScene* layer = enter(0.5f);
    run(1);
    EXPECT_TRUE(layer->dialogHelper->exitOnBack);
    EXPECT_EQ(layer->dialogHelper->getLocalZOrder(), 10);
    Director::get().dispatcher().keyReleased(engine::KeyCode::Back);
    EXPECT_EQ(layer->dialogHelper->openDialogTag, DialogHelper::kExitDialog);
}

// The menu neither asks for a review nor answers one: a stray reply changes nothing here.
TEST_F(MainMenuSceneTest, AStrayReviewReplyHasNoEffectOnTheMenu) {
    enter(0.5f);
    run(1);
    EXPECT_TRUE(host->messages("showReviewDialog").empty());
    EXPECT_FALSE(engine::MessageBridge::shared().hasHandler("reviewDialogStatus"));
    const Value replies[] = {Value(engine::ValueMap{{"Value", false}}), Value("not a dictionary")};
    for (const Value& reply : replies) {
        EXPECT_EQ(engine::MessageBridge::shared().deliver("reviewDialogStatus", reply), 0u);
    }
    run(0.5);
    EXPECT_TRUE(host->messages("showAdMobInterstitial").empty());
}

TEST_F(MainMenuSceneTest, LayoutFollowsEachElementsScaleRuleOnAWindowOfAnotherShape) {
    // fx = 1.2, fy = 1.6: every rule gives a different scale, so a wrong one shows.
    Director::get().setWinSize({768, 1536});
    const float fx = 1.2f, fy = 1.6f, avg = (fx + fy) / 2;
    enter(0.5f);
    MainMenuScene* layer = menu();
    struct Case {
        const char* picture;
        float x, y, scaleX, scaleY;
    };
    const Case cases[] = {
        {"MainMenuScene/bg.png", 320 * fx, 480 * fy, fx, fy},
        {"MainMenuScene/girl.png", -50 * fx, 0, avg, avg},
        {"MainMenuScene/blinking.png", 309, 442, 1, 1},
        {"MainMenuScene/logo.png", 320 * fx, 700 * fy, fx, fx},
        {"MainMenuScene/play.png", 520 * fx, 120 * fy, avg, avg},
        {"MainMenuScene/mfx.png", 550 * fx, 650 * fy, avg, avg},
        {"MainMenuScene/sfx.png", 550 * fx, 550 * fy, avg, avg},
        {"MainMenuScene/rate.png", 550 * fx, 450 * fy, avg, avg},
        {"MainMenuScene/pp.png", 0, 0, avg, avg},
        {"MainMenuScene/rays.png", 90, 89, 1, 1},
        {"banner.png", 320 * fx, 960 * fy, fx, fx},
    };
    for (const Case& c : cases) {
        auto found = withPicture(layer, c.picture);
        ASSERT_EQ(found.size(), 1u) << c.picture;
        const Node* n = found.front();
        EXPECT_NEAR(n->getPositionX(), c.x, 1e-3) << c.picture;
        EXPECT_NEAR(n->getPositionY(), c.y, 1e-3) << c.picture;
        EXPECT_NEAR(n->getScaleX(), c.scaleX, 1e-5) << c.picture;
        EXPECT_NEAR(n->getScaleY(), c.scaleY, 1e-5) << c.picture;
    }
    const Node* girl = withPicture(layer, "MainMenuScene/girl.png").front();
    EXPECT_EQ(girl->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(withPicture(layer, "MainMenuScene/blinking.png").front()->getParent(), girl);
    EXPECT_EQ(withPicture(layer, "MainMenuScene/pp.png").front()->getAnchorPoint(), engine::Vec2(0, 0));
    const Node* banner = withPicture(layer, "banner.png").front();
    EXPECT_EQ(banner->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_EQ(banner->getLocalZOrder(), 1000);
    const Node* rays = withPicture(layer, "MainMenuScene/rays.png").front();
    EXPECT_EQ(rays->getParent(), withPicture(layer, "MainMenuScene/play.png").front());
    EXPECT_EQ(rays->getLocalZOrder(), -1);

    // Particle effects: the logo sparkle inside the logo, the two shines by the max rule.
    const Node* logo = withPicture(layer, "MainMenuScene/logo.png").front();
    std::vector<Node*> effects;
    collect(
        layer, [](Node* n) { return dynamic_cast<engine::ParticleSystem*>(n) != nullptr; }, effects);
    ASSERT_EQ(effects.size(), 3u);
    for (const Node* fx3 : effects) {
        const auto* p = static_cast<const engine::ParticleSystem*>(fx3);
        EXPECT_EQ(p->getLocalZOrder(), 5);
        if (p->descriptionPath() == "MainMenuScene/logo.plist") {
            EXPECT_EQ(p->getParent(), logo);
            EXPECT_EQ(p->getPosition(), engine::Vec2(342, 150));
        } else {
            EXPECT_EQ(p->descriptionPath(), "MainMenuScene/bgshine.plist");
            EXPECT_NEAR(p->getScaleX(), fy, 1e-5);
        }
    }
    run(0.3); // the first petals, above the top of the design frame
    std::vector<Node*> petals;
    collect(
        layer,
        [](Node* n) {
            auto* p = dynamic_cast<engine::ParticleSystem*>(n);
            return p != nullptr && p->descriptionPath() == "FinalScene/petals.plist";
        },
        petals);
    ASSERT_EQ(petals.size(), 1u);
    EXPECT_NEAR(petals[0]->getPositionY(), 1000 * fy, 1e-3);
    EXPECT_NEAR(petals[0]->getScaleX(), avg, 1e-5);
}

TEST_F(MainMenuSceneTest, AnimationsKeepTheirTiming) {
    MainMenuScene* layer = enter(0.5f);
    Node* blink = withPicture(layer, "MainMenuScene/blinking.png").front();
    Node* rays = withPicture(layer, "MainMenuScene/rays.png").front();
    Node* play = withPicture(layer, "MainMenuScene/play.png").front();
    EXPECT_FALSE(blink->isVisible());

    run(0.2);
    EXPECT_EQ(particlesFrom(layer, "FinalScene/petals.plist"), 0u);
    run(0.1); // 0.3: the play button is at its widest, the first petals fall
    EXPECT_NEAR(play->getScale(), 1.05f, 1e-3);
    EXPECT_EQ(particlesFrom(layer, "FinalScene/petals.plist"), 1u);
    EXPECT_TRUE(audio->entries("effect").empty());
    run(0.3); // 0.6: the pulse is back at rest
    EXPECT_NEAR(play->getScale(), 1.0f, 1e-3);
    run(0.2); // 0.8: the first fireworks
    EXPECT_EQ(effects("mfx/fireworks.mp3"), 1u);
    run(0.2); // 1.0: the rays have turned 270 degrees
    EXPECT_NEAR(std::fmod(rays->getRotation(), 360.0f), 270.0f, 1.0f);

    run(2.05); // 3.05: eyes shut for 0.15 s every 3.15 s
    EXPECT_TRUE(blink->isVisible());
    run(0.15);
    EXPECT_FALSE(blink->isVisible());
    run(3.0); // 6.2
    EXPECT_TRUE(blink->isVisible());

    run(0.25); // 6.45
    EXPECT_EQ(effects("mfx/fireworks.mp3"), 1u);
    run(0.1); // 6.55: every 5.75 s
    EXPECT_EQ(effects("mfx/fireworks.mp3"), 2u);
    run(0.9); // 7.45
    EXPECT_EQ(particlesFrom(layer, "FinalScene/petals.plist"), 1u);
    run(0.1); // 7.55: every 7.25 s
    EXPECT_EQ(particlesFrom(layer, "FinalScene/petals.plist"), 2u);
}

// Drawn with the real art, saved for a person to look at, and checked where placement matters.
class MainMenuScenePictureTest : public ScenePictureTest {};

TEST_F(MainMenuScenePictureTest, TheTitleScreenIsDrawnAndSaved) {
    Director::get().runWithScene(MainMenuScene::scene());
    for (int i = 0; i < 90; ++i) {
        Director::get().advance(1.0f / 60);
    }
    const auto px = test::captureStage("main-menu");
    ASSERT_EQ(px.size(), 640u * 960u * 4u);
    // Nothing is left undrawn: the backdrop covers the whole frame, corners included.
    for (auto [x, y] : {std::pair{2, 2}, {637, 2}, {2, 957}, {637, 957}, {320, 480}}) {
        EXPECT_GT(test::pixelAt(px, 640, x, y).a, 250) << x << "," << y;
    }
}

} // namespace
