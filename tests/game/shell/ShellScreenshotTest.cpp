// The shell's screens drawn headless with the built pictures and saved under screenshots/ for a
// person to look at: the splash, the loading scene with its fireworks, a dialog over it, and the
// settings menu fanned out. Each also checks the one thing the picture must show.
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTarget.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ToggleButton.h"
#include "game/common/DialogHelper.h"
#include "game/common/SettingsButton.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/SplashScene.h"
#include "support/SceneTest.h"

#include <cstdio>
#include <filesystem>

using engine::Director;
using engine::RenderTarget;

class ShellScreenshotTest : public ScenePictureTest {
protected:
    // The stage as the window shows it, saved as screenshots/<name>.png; the pixels, top row first.
    static std::vector<uint8_t> capture(const std::string& name) { return test::captureStage(name); }
    static test::Rgba at(const std::vector<uint8_t>& pixels, float x, float y) {
        return test::pixelAt(pixels, 640, int(x), 959 - int(y));
    }
    static int brightness(const test::Rgba& p) { return p.r + p.g + p.b; }
};

TEST_F(ShellScreenshotTest, SplashAndLoadingScene) {
    Director::get().runWithScene(SplashScene::scene());
    run(1);
    const auto splash = capture("shell-splash");
    // The logo stands out from the backdrop around it.
    EXPECT_FALSE(test::near(at(splash, 307, 500), at(splash, 20, 20), 30)) << at(splash, 307, 500);

    Director::get().runWithScene(LoadingScene::scene(Route::None));
    const auto before = capture("shell-loading-start");
    run(1.6);
    const auto loading = capture("shell-loading-fireworks");
    // The third firework, just burst, colours the backdrop around its centre.
    int coloured = 0;
    for (int dx = -60; dx <= 60; dx += 10) {
        for (int dy = -60; dy <= 60; dy += 10) {
            coloured += !test::near(at(loading, 230 + dx, 300 + dy), at(before, 230 + dx, 300 + dy), 40);
        }
    }
    EXPECT_GT(coloured, 5);
}

TEST_F(ShellScreenshotTest, DialogsAndSettingsMenu) {
    engine::SettingsStore::shared().setString("Scene", "MakeupScene");
    auto loading = LoadingScene::scene(Route::None);
    Director::get().runWithScene(loading);
    engine::Node* screen = loading->getChildren().at(0).get();
    auto dialogs = DialogHelper::create();
    DialogHelper* helper = dialogs.get();
    screen->addChild(dialogs, 30, DialogHelper::kTag);
    auto settings = SettingsButton::create();
    SettingsButton* menu = settings.get();
    screen->addChild(settings, 15);
    menu->addSettingsButton();
    run(0.1);
    const auto closed = capture("shell-settings-closed");

    menu->settingsToggle->activate();
    run(0.5);
    const auto open = capture("shell-settings-open");
    // The like button has come out 260 below the settings button, where there was only backdrop.
    EXPECT_FALSE(test::near(at(open, 40, 793 - 260), at(closed, 40, 793 - 260), 30));

    helper->showMainMenuDialog();
    run(0.5);
    const auto dialog = capture("shell-dialog-mainmenu");
    // The sheet dims the screen outside the dialog picture.
    EXPECT_LT(brightness(at(dialog, 20, 100)), brightness(at(open, 20, 100)) - 30);
    helper->noClicked();
    helper->showRateDialog();
    run(0.5);
    capture("shell-dialog-rate");
    helper->rateUSClicked();
    helper->exitOnBack = true;
    helper->showExitDialog();
    run(0.5);
    capture("shell-dialog-exit");
}
