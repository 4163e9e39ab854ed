// The start of a run: the application start runs the splash, which clears the run's flags and
// hands over to the main menu exactly once, 3 s later; background and foreground stop and restart
// the stage without touching the audio.
#include "game/shell/SplashScene.h"

#include "engine/render/Sprite.h"
#include "game/shell/AppDelegate.h"
#include "support/SceneTest.h"

using engine::SettingsStore;

class SplashSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        standIn("MainMenuScene");
    }
};

TEST_F(SplashSceneTest, AFreshStartClearsTheRunFlagsAndHandsOverOnceAfterThreeSeconds) {
    // What an earlier run left behind.
    SettingsStore::shared().setBool("Was In GamePlay", true);
    SettingsStore::shared().setBool("In App Review", true);

    AppDelegate app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(engine::Director::get().getRunningScene()->className(), "SplashScene");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].transition, engine::TransitionKind::None);
    changes.clear();
    // The default is true, so only a stored false passes.
    EXPECT_FALSE(SettingsStore::shared().getBool("Was In GamePlay", true));
    EXPECT_FALSE(SettingsStore::shared().getBool("In App Review", true));
    EXPECT_TRUE(SettingsStore::shared().has("Was In GamePlay"));

    // 2.95 s and then 3.05 s bracket the 3 s wait.
    run(2.95);
    EXPECT_TRUE(changes.empty());
    run(0.1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].scene, "MainMenuScene");
    EXPECT_EQ(changes[0].transition, engine::TransitionKind::Fade);
    EXPECT_FLOAT_EQ(changes[0].duration, 0.5f);
    // The tolerance is one and a half frames, 0.025 s.
    EXPECT_NEAR(changes[0].time, 3.0, 1.5 / 60);
    // Long enough for the fade to end and for a repeating timer to betray itself with a second
    // change.
    run(10);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(engine::Director::get().getRunningScene()->className(), "MainMenuScene");
}

TEST_F(SplashSceneTest, PicturesArePlacedOnTheDesignFrame) {
    // Set before the scene is built, since it is examined without ever running. The scales are 720
    // / 640 = 1.125 and 1280 / 960 = 1.333, so the logo's average is about 1.229.
    engine::Director::get().setWinSize({720, 1280});
    auto splash = SplashScene::scene();
    const auto& layer = splash->getChildren().at(0);
    // Asserted first because the children are then taken by index, the background before the logo.
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    const auto& background = layer->getChildren()[0];
    const auto& logo = layer->getChildren()[1];
    EXPECT_EQ(background->picturePath(), "Splash/bg.png");
    EXPECT_EQ(logo->picturePath(), "Splash/logo.png");
    EXPECT_FLOAT_EQ(background->getPositionX(), 360);
    EXPECT_FLOAT_EQ(background->getPositionY(), 640);
    EXPECT_FLOAT_EQ(background->getScaleX(), 720.0f / 640);
    EXPECT_FLOAT_EQ(background->getScaleY(), 1280.0f / 960);
    EXPECT_FLOAT_EQ(logo->getPositionX(), 307 * 720.0f / 640);
    EXPECT_FLOAT_EQ(logo->getPositionY(), 500 * 1280.0f / 960);
    EXPECT_FLOAT_EQ(logo->getScaleX(), logo->getScaleY());
    EXPECT_NEAR(logo->getScaleX(), (720.0f / 640 + 1280.0f / 960) / 2, 1e-5);
}

TEST_F(SplashSceneTest, WithoutAMainMenuTheSplashStays) {
    absent("MainMenuScene");
    engine::Director::get().runWithScene(SplashScene::scene());
    changes.clear();
    // Well past the 3 s at which the hand-over would come.
    run(5);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(engine::Director::get().getRunningScene()->className(), "SplashScene");
}

TEST_F(SplashSceneTest, TheBackgroundStopsTheStageAndLeavesTheAudioAlone) {
    AppDelegate app;
    app.applicationDidFinishLaunching();
    changes.clear();
    audio->playMusic("mfx/music.mp3", true);
    // Forgets the start of the music, so any later entry would come from the splash or the pause
    // and resume.
    audio->clearEntries();
    run(1);

    app.applicationDidEnterBackground();
    const double stopped = engine::Director::get().getTime();
    // Longer than the whole wait, so a stage still running would have handed over.
    run(10);
    EXPECT_EQ(engine::Director::get().getTime(), stopped);
    EXPECT_TRUE(changes.empty());

    app.applicationWillEnterForeground();
    EXPECT_TRUE(audio->entries().empty());
    EXPECT_TRUE(audio->isMusicPlaying());
    // The splash still waits 3 s of stage time, not of wall time.
    run(1.9);
    EXPECT_TRUE(changes.empty());
    // 1 s before the pause plus 1.9 s after it makes 2.9 s; this step carries the total to 3.1 s.
    run(0.2);
    EXPECT_EQ(changes.size(), 1u);
}
