// The in-game settings menu: where each option opens to (with and without the camera), the 0.2 s
// lock after each switch, folding from code, and the options' effects on the persisted switches,
// the audio, the host and the scene's dialog layer.
#include "game/common/SettingsButton.h"

#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ToggleButton.h"
#include "game/common/DialogHelper.h"
#include "game/common/MultiRes.h"
#include "game/common/Sfx.h"
#include "support/Headless.h"
#include "support/SceneTest.h"

using engine::ImageButton;
using engine::SettingsStore;

// Builds a screen with the settings menu on it, taps its buttons and reads the results from the
// menu's nodes, the settings store, the recorded audio and the recorded host messages. The build
// step stores the scene key first, then adds the dialog layer, then the menu, which depends on
// both. Time moves only when a test runs it, so the cases step to chosen moments before and after
// the lock and the fold's hide. Opening through the helper also clears the recordings, so the
// checks that follow see only later taps.
class SettingsButtonTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        standIn("MainMenuScene");
    }

    // An activity screen as the activities build it: dialog layer first, then the menu.
    void build(const std::string& sceneKey = "SpaScene", bool withDialogs = true,
               SettingsButton::CameraAction camera = {}) {
        // Stored before the menu is built, because the key decides whether the menu has a camera
        // button.
        SettingsStore::shared().setString("Scene", sceneKey);
        auto layer = std::make_shared<engine::Layer>();
        screen = layer.get();
        scene->addChild(layer);
        if (withDialogs) {
            // Added before the menu so that the menu can pick it up as its dialogHelper; when it
            // is left out, that pointer is null.
            helper = DialogHelper::addTo(screen, 30, DialogHelper::BackKey::MainMenuDialog);
        }
        // The default action is empty, which leaves the menu's cameraAction empty too.
        menu = SettingsButton::addTo(screen, 15, std::move(camera));
    }

    // The options in menu order: music, sound, home, rate, the camera if there is one, and like
    // last. The cast is unchecked, so it holds only while each item of optionsMenu is an
    // ImageButton.
    std::vector<ImageButton*> options() const {
        std::vector<ImageButton*> out;
        for (engine::MenuItem* item : menu->optionsMenu->items()) {
            out.push_back(static_cast<ImageButton*>(item));
        }
        return out;
    }
    // Matches the picture shown at the moment, so the music and sound options are not found under
    // their usual pictures while switched off. Returns null when nothing matches.
    ImageButton* option(const std::string& picture) const {
        for (ImageButton* button : options()) {
            if (button->normalImage() == picture) {
                return button;
            }
        }
        return nullptr;
    }
    // Opens the options and waits until they have settled.
    void openMenu() {
        tap(menu->settingsToggle);
        // Half a second outlasts both the 0.2 s lock and the movement, so the next tap counts and
        // the options are at rest. The clearing below drops the sound of the opening tap.
        run(0.5);
        audio->clearEntries();
        host->clear();
    }

    engine::Layer* screen = nullptr;
    DialogHelper* helper = nullptr;
    SettingsButton* menu = nullptr;
};

// Checked on a 720 × 1280 window so a mix-up of the axes shows.
TEST_F(SettingsButtonTest, OptionsOpenToTheirPlacesWithAndWithoutTheCamera) {
    struct Case {
        const char* sceneKey;
        bool camera;
    };
    // Only the MakeupScene and FinalScene keys bring the camera; an empty key counts as a scene
    // without one.
    for (const Case c : {Case{"SpaScene", false}, Case{"MakeupScene", true}, Case{"FinalScene", true},
                         Case{"", false}, Case{"HairColorScene", false}}) {
        SCOPED_TRACE(c.sceneKey);
        engine::Director::get().reset();
        // Set before the menu is built, since its place is worked out from the window: the factors
        // here are 720 / 640 = 1.125 and 1280 / 960, about 1.333.
        engine::Director::get().setWinSize({720, 1280});
        scene = engine::Scene::create();
        engine::Director::get().runWithScene(scene);
        build(c.sceneKey);

        EXPECT_EQ(menu->cameraButton != nullptr, c.camera);
        std::vector<std::string> pictures{"btns/mfx.png", "btns/sfx.png", "btns/home.png", "btns/rate.png"};
        if (c.camera) {
            pictures.push_back("btns/camera.png");
        }
        // Like comes after the camera when there is one, so the position check further down can
        // take it as the last button.
        pictures.push_back("btns/fblike.png");
        std::vector<std::string> shown;
        for (ImageButton* button : options()) {
            shown.push_back(button->normalImage());
            // Folded options all sit at the origin of their menu, which shares its position with
            // the toggle's menu, so they lie beneath the toggle.
            EXPECT_EQ(button->getPosition(), engine::Vec2(0, 0));
        }
        EXPECT_EQ(shown, pictures);
        EXPECT_FALSE(menu->optionsMenu->isVisible());
        EXPECT_EQ(menu->optionsMenu->getPosition(), engine::Vec2(40 * 1.125f, 793 * 1280.0f / 960));
        EXPECT_EQ(menu->toggleMenu->getPosition(), menu->optionsMenu->getPosition());
        EXPECT_GT(menu->toggleMenu->getLocalZOrder(), menu->optionsMenu->getLocalZOrder());

        tap(menu->settingsToggle);
        run(0.5);
        EXPECT_TRUE(menu->optionsMenu->isVisible());
        const auto buttons = options();
        // The column steps down by 65 design units: home 65, rate 130, then the camera at 195 if
        // present, which pushes like from 195 to 260.
        const float like = c.camera ? 260.0f : 195.0f;
        // Offsets are scaled by axis: 85 × 1.125 = 95.625 to the right here, and 65 × 1.333, about
        // 86.7, downwards for home.
        EXPECT_NEAR(buttons[0]->getPositionX(), MultiRes::getMultiResX(85), 1e-3);
        EXPECT_NEAR(buttons[1]->getPositionX(), MultiRes::getMultiResX(170), 1e-3);
        EXPECT_NEAR(buttons[2]->getPositionY(), MultiRes::getMultiResY(-65), 1e-3);
        EXPECT_NEAR(buttons[3]->getPositionY(), MultiRes::getMultiResY(-130), 1e-3);
        if (c.camera) {
            EXPECT_NEAR(menu->cameraButton->getPositionY(), MultiRes::getMultiResY(-195), 1e-3);
        }
        EXPECT_NEAR(buttons.back()->getPositionY(), MultiRes::getMultiResY(-like), 1e-3);
        // Music and sound move only along x and the others only along y, so the other coordinate
        // must stay at 0.
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_NEAR(i < 2 ? buttons[i]->getPositionY() : buttons[i]->getPositionX(), 0, 1e-3) << i;
        }

        tap(menu->settingsToggle);
        run(0.5);
        EXPECT_FALSE(menu->optionsMenu->isVisible());
        for (ImageButton* button : options()) {
            EXPECT_NEAR(button->getPosition().distance({0, 0}), 0, 1e-3);
        }
    }
}

TEST_F(SettingsButtonTest, PressesDuringTheFirstFifthOfASecondAfterASwitchAreIgnored) {
    build();
    tap(menu->settingsToggle);
    EXPECT_TRUE(menu->isOpen());
    EXPECT_EQ(effects(), std::vector<std::string>{"mfx/btn.mp3"});
    // Both menus are locked, so neither the toggle nor an option can be pressed while the options
    // start to move.
    EXPECT_FALSE(menu->toggleMenu->isEnabled());
    EXPECT_FALSE(menu->optionsMenu->isEnabled());

    run(0.15);
    // At 0.15 s the lock still holds: the press makes no sound, and the toggle's index stays at 1,
    // in step with the open menu.
    tap(menu->settingsToggle);
    EXPECT_TRUE(menu->isOpen());
    EXPECT_EQ(effects().size(), 1u);
    EXPECT_EQ(menu->settingsToggle->getSelectedIndex(), 1u);

    // 0.15 + 0.1 = 0.25 s after the switch, just past the lock, so the next press folds the menu.
    run(0.1);
    EXPECT_TRUE(menu->toggleMenu->isEnabled());
    EXPECT_TRUE(menu->optionsMenu->isEnabled());
    tap(menu->settingsToggle);
    EXPECT_FALSE(menu->isOpen());
    EXPECT_EQ(menu->settingsToggle->getSelectedIndex(), 0u);
    EXPECT_EQ(effects().size(), 2u);
}

// Reopening as soon as the lock ends, while the fold still waits to hide the options: the menu
// opens and stays open, with every option at its place.
TEST_F(SettingsButtonTest, ReopeningRightAfterTheLockOpensFully) {
    build();
    openMenu();
    tap(menu->settingsToggle); // fold
    // Past the 0.2 s lock but before the hide at 0.3 s, the short span in which a fold can be
    // overtaken by a new opening.
    run(0.22);
    tap(menu->settingsToggle); // open again before the fold's hide at 0.3
    EXPECT_TRUE(menu->isOpen());
    // Runs well past the moment at which the earlier fold would have hidden the options; a hide
    // still pending would leave them invisible here.
    run(0.6);
    EXPECT_TRUE(menu->optionsMenu->isVisible());
    const auto buttons = options();
    EXPECT_NEAR(buttons[1]->getPositionX(), MultiRes::getMultiResX(170), 1e-3);
    EXPECT_NEAR(buttons.back()->getPositionY(), MultiRes::getMultiResY(-195), 1e-3);
}

TEST_F(SettingsButtonTest, CloseMenuFoldsOnlyAnOpenMenu) {
    build();
    // On a folded menu the call does nothing at all: no sound is played and no lock begins.
    menu->closeMenu();
    EXPECT_FALSE(menu->isOpen());
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(menu->toggleMenu->isEnabled());

    openMenu();
    menu->closeMenu();
    EXPECT_FALSE(menu->isOpen());
    // Folding from code must also turn the toggle back to index 0, the same state a tap leaves, or
    // it would show an open menu.
    EXPECT_EQ(menu->settingsToggle->getSelectedIndex(), 0u);
    EXPECT_EQ(effects(), std::vector<std::string>{"mfx/btn.mp3"});
    run(0.5);
    EXPECT_FALSE(menu->optionsMenu->isVisible());
}

// The music option pauses and resumes the gameplay track in place; the switch is on disk at once.
TEST_F(SettingsButtonTest, MusicOptionPausesAndResumesTheSameTrackAndPersists) {
    const std::string file = test::temporaryFolder("settings-music") + "/settings.db";
    // Points the shared store at this file before the menu is built, so that the switch the tap
    // flips is written there.
    SettingsStore::openShared(file);
    // A track must be playing before the tap, or there would be nothing to pause and resume.
    Sfx::playbgmusic("mfx/gp.mp3");
    build();
    openMenu();
    ImageButton* music = options()[0];

    tap(music);
    EXPECT_EQ(effects(), std::vector<std::string>{"mfx/btn.mp3"});
    EXPECT_TRUE(audio->isMusicPaused());
    EXPECT_EQ(audio->musicPath(), "mfx/gp.mp3");
    EXPECT_EQ(music->normalImage(), "btns/mfx-off.png");
    EXPECT_EQ(music->selectedImage(), "btns/mfx-off.png");
    // A second store opened on the same file reads what was written, so a value held only in the
    // shared store's memory would fail here.
    EXPECT_TRUE(SettingsStore(file).getBool("MfxOff"));

    tap(music);
    EXPECT_EQ(effects().size(), 2u);
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_EQ(audio->entries("music").size(), 0u); // resumed, not restarted
    EXPECT_EQ(music->normalImage(), "btns/mfx.png");
    EXPECT_EQ(music->selectedImage(), "btns/mfx.png");
    // The fallback is true, so this passes only if false was really written, not if the key is
    // absent.
    EXPECT_FALSE(SettingsStore(file).getBool("MfxOff", true));
}

TEST_F(SettingsButtonTest, SwitchesShownAsStoredWhenTheMenuIsBuilt) {
    // Stored before the build because the menu takes its pictures from the switches at that time.
    SettingsStore::shared().setBool("MfxOff", true);
    SettingsStore::shared().setBool("SfxOff", true);
    build();
    EXPECT_EQ(options()[0]->normalImage(), "btns/mfx-off.png");
    EXPECT_EQ(options()[1]->normalImage(), "btns/sfx-off.png");
    EXPECT_EQ(options()[1]->selectedImage(), "btns/sfx-off.png");
}

// Turning sounds off is silent and leaves running effects alone; a loop started then is silent
// but can still be stopped; turning them back on confirms with one button sound.
TEST_F(SettingsButtonTest, SoundOptionFlipsTheSwitchAndLeavesRunningEffectsAlone) {
    const std::string file = test::temporaryFolder("settings-sound") + "/settings.db";
    SettingsStore::openShared(file);
    build();
    // Started while sounds are on; the handle is kept to show later that flipping the switch does
    // not stop the loop.
    const unsigned running = Sfx::playsoundeffect("mfx/shower.mp3", true);
    openMenu();
    ImageButton* sound = options()[1];

    tap(sound);
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(audio->isEffectPlaying(running));
    EXPECT_EQ(sound->normalImage(), "btns/sfx-off.png");
    EXPECT_EQ(sound->selectedImage(), "btns/sfx-off.png");
    EXPECT_TRUE(SettingsStore(file).getBool("SfxOff"));

    // With sounds off a loop still gets a nonzero handle and is held paused, so its caller can
    // stop it as usual. The one-shot below gets 0, as there is nothing to stop later.
    const unsigned silent = Sfx::playsoundeffect("mfx/dryer.mp3", true);
    ASSERT_NE(silent, 0u);
    EXPECT_TRUE(audio->isEffectPaused(silent));
    EXPECT_EQ(Sfx::playsoundeffect("mfx/btn.mp3", false), 0u);
    Sfx::stopSound(silent);
    EXPECT_FALSE(audio->isEffectActive(silent));

    audio->clearEntries();
    tap(sound);
    EXPECT_EQ(effects(), std::vector<std::string>{"mfx/btn.mp3"});
    EXPECT_EQ(sound->normalImage(), "btns/sfx.png");
    EXPECT_FALSE(SettingsStore(file).getBool("SfxOff", true));
}

TEST_F(SettingsButtonTest, HomeRateAndLikeOptions) {
    build();
    openMenu();
    tap(option("btns/rate.png"));
    EXPECT_TRUE(SettingsStore::shared().getBool("Rate us"));
    // Rating sends the request before the event, while like below sends the event first; the lists
    // compare order as well.
    EXPECT_EQ(methods(), (std::vector<std::string>{"rateApp", "logEvent"}));
    EXPECT_EQ(events(), std::vector<std::string>{"Rate Button Clicked"});

    host->clear();
    tap(option("btns/fblike.png"));
    EXPECT_EQ(methods(), (std::vector<std::string>{"logEvent", "fbLike"}));
    EXPECT_EQ(events(), std::vector<std::string>{"FBLike Button Clicked"});

    host->clear();
    tap(option("btns/home.png"));
    EXPECT_EQ(events(), std::vector<std::string>{"HomeDialog Button Clicked"});
    EXPECT_EQ(menu->dialogHelper, helper);
    EXPECT_TRUE(helper->dialogOpen);
    EXPECT_EQ(helper->openDialogTag, DialogHelper::kMainMenuDialog);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.2f);
    // Only the host was cleared between taps, so the audio still holds one button sound for each
    // of the three options, followed by the dialog's opening sound.
    EXPECT_EQ(effects(),
              (std::vector<std::string>{"mfx/btn.mp3", "mfx/btn.mp3", "mfx/btn.mp3", "mfx/playclick.mp3"}));
}

TEST_F(SettingsButtonTest, HomeWithoutADialogLayerOnlyReports) {
    build("SpaScene", false);
    EXPECT_EQ(menu->dialogHelper, nullptr);
    openMenu();
    // With no dialog layer the press must get past the null dialogHelper and still send its event.
    tap(option("btns/home.png"));
    EXPECT_EQ(events(), std::vector<std::string>{"HomeDialog Button Clicked"});
}

// A scene that writes no "Scene" value after the studio: the camera shows, and does nothing.
TEST_F(SettingsButtonTest, TheCameraWithoutAStudioDoesNothing) {
    build("FinalScene");
    ASSERT_NE(menu->cameraButton, nullptr);
    EXPECT_FALSE(menu->cameraAction);
    openMenu();
    tap(menu->cameraButton);
    // Not even the button sound is played, unlike the other options, and the button stays enabled
    // after the tap.
    EXPECT_TRUE(audio->entries().empty());
    EXPECT_TRUE(host->messages().empty());
    EXPECT_TRUE(menu->cameraButton->isEnabled());
}

// The studio hands the menu what its camera does; the menu needs nothing else of the studio.
TEST_F(SettingsButtonTest, TheCameraRunsWhatTheStudioGaveIt) {
    int photos = 0;
    // The action captures the counter by reference, so the counter has to be alive whenever the
    // camera is tapped.
    build("MakeupScene", true, [&photos] { ++photos; });
    openMenu();
    tap(menu->cameraButton);
    EXPECT_EQ(photos, 1);
}
