/*
 * Builds the title screen in init, then leaves the work to timers, button callbacks and the
 * stage's entry and exit calls. The flag behind Flow::wasInGamePlay ties these together: the play
 * button sets it, the rate dialog reads it half a second after set-up, and the end of the entry
 * transition acts on it and then clears it. The music and sound buttons read their state from Sfx
 * rather than keep one of their own.
 */
#include "game/shell/MainMenuScene.h"

#include "engine/actions/Action.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "game/common/CommunicationHelper.h"
#include "game/common/DialogHelper.h"
#include "game/common/Fireworks.h"
#include "game/common/MultiRes.h"
#include "game/common/Navigator.h"
#include "game/common/Screen.h"
#include "game/common/SettingsKeys.h"
#include "game/common/Sfx.h"
#include "game/common/StoredCounter.h"
#include "game/common/TimedSteps.h"

using engine::DelayTime;
using engine::ImageButton;
using engine::RepeatForever;
using engine::Sequence;

namespace {
engine::SettingsStore& settings() {
    return engine::SettingsStore::shared();
}
} // namespace

std::shared_ptr<engine::Scene> MainMenuScene::scene() {
    return engine::Scene::withLayer<MainMenuScene>();
}

bool MainMenuScene::init() {
    if (!Layer::init()) {
        return false;
    }
    initScreen();
    Screen::banner(this);
    CommunicationHelper::logEvent("MainMenu");
    Sfx::playbgmusic("mfx/music.mp3");
    return true;
}

// Called once from init: it adds every node and starts the timers, so a second call would lay a
// second screen and a second set of timers over the first.
void MainMenuScene::initScreen() {
    Screen::background(this, "MainMenuScene/bg.png");
    // Anchored by her lower-left corner, she starts 50 design points left of the frame.
    bride = Screen::sprite(this, "MainMenuScene/girl.png",
                           {.scale = ScaleRule::Average, .at = design(-50, 0), .anchor = engine::Vec2{0, 0}});
    // Positions inside the bride are her own pixels: the overlay sits on her eyes.
    engine::Sprite* blinkOverlay =
        Screen::sprite(bride, "MainMenuScene/blinking.png", {.at = pixels(309, 442)});
    // Above the bride's veil, below the banner strip.
    engine::Sprite* logo =
        Screen::sprite(this, "MainMenuScene/logo.png", {.scale = ScaleRule::Min, .at = design(320, 700)});

    // The first pictures follow the current switches; after that the click handlers swap the same
    // pictures as they flip the switches.
    const char* music = Sfx::isMusicOff() ? "MainMenuScene/mfx-off.png" : "MainMenuScene/mfx.png";
    const char* sound = Sfx::isSoundOff() ? "MainMenuScene/sfx-off.png" : "MainMenuScene/sfx.png";
    auto play = Screen::button("MainMenuScene/play.png", "MainMenuScene/plays.png",
                               [this](ImageButton* b) { playButtonClicked(b); },
                               {.scale = ScaleRule::Average, .at = design(520, 120)});
    auto musicButton =
        Screen::button(music, "MainMenuScene/mfxs.png", [this](ImageButton* b) { musicButtonClicked(b); },
                       {.scale = ScaleRule::Average, .at = design(550, 650)});
    auto soundButton =
        Screen::button(sound, "MainMenuScene/sfxs.png", [this](ImageButton* b) { soundButtonClicked(b); },
                       {.scale = ScaleRule::Average, .at = design(550, 550)});
    auto rate = Screen::button("MainMenuScene/rate.png", "MainMenuScene/rates.png",
                               [this](ImageButton* b) { rateUsButtonClicked(b); },
                               {.scale = ScaleRule::Average, .at = design(550, 450)});
    auto privacy = Screen::button(
        "MainMenuScene/pp.png", "MainMenuScene/pps.png", [this](ImageButton* b) { privacyPolicyClicked(b); },
        {.scale = ScaleRule::Average, .at = pixels(0, 0), .anchor = engine::Vec2{0, 0}});
    // The local `play` holds the button to the end of this function, so the plain pointer is good
    // for the rays and the pulse below.
    ImageButton* playButton = play.get();
    Screen::menu(this, {play, musicButton, soundButton, rate, privacy}, {.z = 1});

    Screen::place(logo, engine::ParticleSystem::create("MainMenuScene/logo.plist"),
                  {.at = pixels(342, 150), .z = 5});
    // The right shine glows round the play button from its outer side, off the bride's sleeve.
    for (const At place : {design(120, 480), design(570, 160)}) {
        Screen::place(this, engine::ParticleSystem::create("MainMenuScene/bgshine.plist"),
                      {.scale = ScaleRule::Max, .at = place, .z = 5});
    }

    // Added before the timers below are started, since the rate dialog's step gives up when this
    // pointer is null.
    dialogHelper = DialogHelper::addTo(this, 10, DialogHelper::BackKey::ExitDialog);

    // The sequence opens with its 3 s wait, so without this the closed eyes would show from the
    // start until the first Hide. Each round then lasts 3.15 s, with the overlay visible for the
    // last 0.15 s of it.
    blinkOverlay->setVisible(false);
    blinkOverlay->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(3), engine::Show::create(), DelayTime::create(0.15), engine::Hide::create())));

    // z -1 puts the rays behind the button's own pictures; (90, 89) is the button's centre.
    Screen::sprite(playButton, "MainMenuScene/rays.png", {.at = pixels(90, 89), .z = -1})
        ->runAction(RepeatForever::create(engine::RotateBy::create(1, 270)));
    // One beat takes 0.6 s, half up and half down. The rays are a child of the button, so they
    // swell with it while they turn.
    playButton->runAction(
        RepeatForever::create(Sequence::create(engine::ScaleTo::create(0.3, MultiRes::getMultiResX(1.05f)),
                                               engine::ScaleTo::create(0.3, MultiRes::getMultiResX(1)))));

    TimedSteps::after(this, 0.5, [this] { showRateUsDialog(); });
    TimedSteps::repeat(
        this, 0.25, [this] { showPetals(); }, 7);
    TimedSteps::repeat(
        this, 0.75, [this] { showFireworks(); }, 5);
}

// On the first arrival after the splash the flag is false and no ad is asked for. Pressing play
// sets it, so the next arrival takes the branch once.
void MainMenuScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (Flow::wasInGamePlay()) {
        CommunicationHelper::showBannerAd();
        // The interstitial is asked for whatever the count holds; the count is only moved on here,
        // ready for the next return.
        const int adCount = settings().getInt(Keys::MMAd, 0);
        CommunicationHelper::showAdMobInterstitial(1);
        settings().setInt(Keys::MMAd, StoredCounter::next(adCount));
    }
    // Cleared last and on every entry, so one press of play accounts for at most one interstitial.
    Flow::setWasInGamePlay(false);
}

// Both pointers lead into the tree that is removed here, so they are nulled with it. The nodes are
// built in init, which means that a menu that has left the stage comes back empty; showing the
// menu again takes a new one from scene().
void MainMenuScene::onExit() {
    removeAllChildren();
    bride = nullptr;
    dialogHelper = nullptr;
    Layer::onExit();
}

// Runs 0.5 s after set-up: coming back through the main-menu dialog's 1.0 fade, the flag is still
// set then, as the entry check clears it only when the fade has finished.
void MainMenuScene::showRateUsDialog() {
    if (!Flow::wasInGamePlay() || dialogHelper == nullptr) {
        return;
    }
    // The stored value flips 0, 1, 0 from one offer to the next, and any other value goes back to
    // 0. It does not decide whether the dialog is shown.
    const int shown = settings().getInt(Keys::MMDialog, 0);
    dialogHelper->showRateDialog();
    settings().setInt(Keys::MMDialog, shown == 0 ? 1 : 0);
}

// Each call adds a new particle system; removing it when it has finished keeps the repeated calls
// from piling up dead nodes under the menu.
void MainMenuScene::showPetals() {
    // Born above the top edge of the design frame, so they drift in from off screen.
    Screen::place(this, engine::ParticleSystem::create("FinalScene/petals.plist"),
                  {.scale = ScaleRule::Average, .at = design(320, 1000)})
        ->setAutoRemoveOnFinish(true);
}

void MainMenuScene::showFireworks() {
    Fireworks::showBurst(this);
}

// The flag is set on leaving the menu, not on starting an activity, so going only as far as the
// hub and back already counts as a return from gameplay.
void MainMenuScene::playButtonClicked(ImageButton*) {
    CommunicationHelper::logEvent("Play Button Clicked");
    Flow::setWasInGamePlay(true);
    Navigator::goTo(SceneId::Selection, Transition::flipX(0.5f));
}

// The branch is chosen by the Sfx switch, not by the picture on the button, so pictures and switch
// have to be changed together in both branches. The normal and the selected picture are both
// replaced, or the old state would show while the button is held.
void MainMenuScene::musicButtonClicked(ImageButton* button) {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    if (Sfx::isMusicOff()) {
        button->setNormalImage("MainMenuScene/mfx.png");
        button->setSelectedImage("MainMenuScene/mfx.png");
        Sfx::setMusicOff(false);
        // From the title screen music comes back as the menu tune from its start, not a resume.
        Sfx::playbgmusic("mfx/music.mp3");
    } else {
        button->setNormalImage("MainMenuScene/mfx-off.png");
        button->setSelectedImage("MainMenuScene/mfx-off.png");
        Sfx::setMusicOff(true);
        Sfx::stopBgMusic();
    }
    settings().flush();
}

// Unlike the other buttons this one does not click on every press: only switching sounds on plays
// the click, and switching them off is silent.
void MainMenuScene::soundButtonClicked(ImageButton* button) {
    if (Sfx::isSoundOff()) {
        button->setNormalImage("MainMenuScene/sfx.png");
        button->setSelectedImage("MainMenuScene/sfx.png");
        Sfx::setSoundOff(false);
        // Played after the switch so the player hears that sounds are back.
        Sfx::playsoundeffect("mfx/btn.mp3", false);
    } else {
        button->setNormalImage("MainMenuScene/sfx-off.png");
        button->setSelectedImage("MainMenuScene/sfx-off.png");
        Sfx::setSoundOff(true);
    }
    settings().flush();
}

void MainMenuScene::rateUsButtonClicked(ImageButton*) {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    CommunicationHelper::rateApp();
}

// Nothing is opened here: the request goes over the message bridge by name, with an empty map
// because it has no arguments.
void MainMenuScene::privacyPolicyClicked(ImageButton*) {
    engine::MessageBridge::shared().send("openPrivacyPolicy", engine::Value(engine::ValueMap{}));
}
