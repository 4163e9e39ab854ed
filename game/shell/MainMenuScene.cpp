#include "game/shell/MainMenuScene.h"

#include "engine/actions/Action.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "game/host/CommunicationHelper.h"
#include "game/host/DialogHelper.h"
#include "game/shell/Banner.h"
#include "game/shell/Fireworks.h"
#include "game/shell/MultiRes.h"
#include "game/shell/SceneRegistry.h"
#include "game/shell/SelectionScene.h"
#include "game/shell/Sfx.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::ImageButton;
using engine::RepeatForever;
using engine::Sequence;
using engine::Sprite;
using engine::Vec2;

namespace {
engine::SettingsStore& settings() {
    return engine::SettingsStore::shared();
}
float X(float v) {
    return MultiRes::getMultiResX(v);
}
float Y(float v) {
    return MultiRes::getMultiResY(v);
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
    addBanner();
    CommunicationHelper::logEvent("MainMenu");
    Sfx::playbgmusic("mfx/music.mp3");
    return true;
}

void MainMenuScene::addBanner() {
    Banner::addTo(this);
}

void MainMenuScene::initScreen() {
    auto background = Sprite::create("MainMenuScene/bg.png");
    MultiRes::doMultiResStretch(background.get());
    background->setPosition(X(320), Y(480));
    addChild(background, 0);

    auto girl = Sprite::create("MainMenuScene/girl.png");
    MultiRes::doMultiResAverage(girl.get());
    girl->setAnchorPoint({0, 0});
    girl->setPosition(X(-50), Y(0));
    bride = add(girl, 0);

    // Positions inside the bride are her own pixels: the overlay sits on her eyes.
    auto blink = Sprite::create("MainMenuScene/blinking.png");
    blink->setPosition(309, 442);
    Sprite* blinkOverlay = bride->add(blink, 0);

    auto logo = Sprite::create("MainMenuScene/logo.png");
    MultiRes::doMultiResMin(logo.get());
    logo->setPosition(X(320), Y(610));
    Sprite* logoSprite = add(logo, 0);

    auto play = ImageButton::create("MainMenuScene/play.png", "MainMenuScene/plays.png",
                                    [this](ImageButton* b) { playButtonClicked(b); });
    MultiRes::doMultiResAverage(play.get());
    play->setPosition(X(520), Y(120));

    const bool musicOff = settings().getBool("MfxOff", false);
    auto music =
        ImageButton::create(musicOff ? "MainMenuScene/mfx-off.png" : "MainMenuScene/mfx.png",
                            "MainMenuScene/mfxs.png", [this](ImageButton* b) { musicButtonClicked(b); });
    MultiRes::doMultiResAverage(music.get());
    music->setPosition(X(550), Y(650));

    const bool soundsOff = settings().getBool("SfxOff", false);
    auto sound =
        ImageButton::create(soundsOff ? "MainMenuScene/sfx-off.png" : "MainMenuScene/sfx.png",
                            "MainMenuScene/sfxs.png", [this](ImageButton* b) { soundButtonClicked(b); });
    MultiRes::doMultiResAverage(sound.get());
    sound->setPosition(X(550), Y(550));

    auto rate = ImageButton::create("MainMenuScene/rate.png", "MainMenuScene/rates.png",
                                    [this](ImageButton* b) { rateUsButtonClicked(b); });
    MultiRes::doMultiResAverage(rate.get());
    rate->setPosition(X(550), Y(450));

    auto privacy = ImageButton::create("MainMenuScene/pp.png", "MainMenuScene/pps.png",
                                       [this](ImageButton* b) { privacyPolicyClicked(b); });
    MultiRes::doMultiResAverage(privacy.get());
    privacy->setAnchorPoint({0, 0});
    privacy->setPosition(0, 0);

    ImageButton* playButton = play.get();
    auto menu = engine::Menu::create({play, music, sound, rate, privacy});
    menu->setPosition(0, 0);
    addChild(menu, 1);

    auto sparkle = engine::ParticleSystem::create("MainMenuScene/logo.plist");
    sparkle->setPosition(342, 150);
    logoSprite->addChild(sparkle, 5);

    const Vec2 shinePlaces[] = {{X(120), Y(480)}, {X(480), Y(145)}};
    for (const Vec2& place : shinePlaces) {
        auto shine = engine::ParticleSystem::create("MainMenuScene/bgshine.plist");
        MultiRes::doMultiResMax(shine.get());
        shine->setPosition(place);
        addChild(shine, 5);
    }

    auto dialogs = DialogHelper::create();
    dialogs->exitOnBack = true;
    dialogHelper = add(dialogs, 10);
    dialogHelper->enableKeyBack();

    blinkOverlay->setVisible(false);
    blinkOverlay->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(3), engine::Show::create(), DelayTime::create(0.15), engine::Hide::create())));

    // z -1 puts the rays behind the button's own pictures; (90, 89) is the button's centre.
    auto rays = Sprite::create("MainMenuScene/rays.png");
    rays->setPosition(90, 89);
    playButton->add(rays, -1)->runAction(RepeatForever::create(engine::RotateBy::create(1, 270)));

    playButton->runAction(RepeatForever::create(
        Sequence::create(engine::ScaleTo::create(0.3, X(1.05f)), engine::ScaleTo::create(0.3, X(1)))));

    runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([this] { showRateUsDialog(); })));
    runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.25), CallFunc::create([this] { showPetals(); }), DelayTime::create(7))));
    runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.75), CallFunc::create([this] { showFireworks(); }), DelayTime::create(5))));
}

void MainMenuScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (settings().getBool("Was In GamePlay", false)) {
        CommunicationHelper::showBannerAd();
        const int adCount = settings().getInt("MM Ad", 0);
        CommunicationHelper::showAdMobInterstitial(1);
        settings().setInt("MM Ad", adCount + 1);
    }
    settings().setBool("Was In GamePlay", false);
}

void MainMenuScene::onExit() {
    removeAllChildren();
    bride = nullptr;
    dialogHelper = nullptr;
    Layer::onExit();
}

// Runs 0.5 s after set-up: coming back through the main-menu dialog's 1.0 fade, the flag is still
// set then, as the entry check clears it only when the fade has finished.
void MainMenuScene::showRateUsDialog() {
    if (!settings().getBool("Was In GamePlay", false) || dialogHelper == nullptr) {
        return;
    }
    const int shown = settings().getInt("MM Dialog", 0);
    dialogHelper->showRateDialog();
    settings().setInt("MM Dialog", shown == 0 ? 1 : 0);
}

void MainMenuScene::showPetals() {
    // Born above the top edge of the design frame, so they drift in from off screen.
    auto petals = engine::ParticleSystem::create("FinalScene/petals.plist");
    MultiRes::doMultiResAverage(petals.get());
    petals->setPosition(X(320), Y(1000));
    addChild(petals, 0);
}

void MainMenuScene::showFireworks() {
    Fireworks::showBurst(this);
}

void MainMenuScene::playButtonClicked(ImageButton*) {
    CommunicationHelper::logEvent("Play Button Clicked");
    settings().setBool("Was In GamePlay", true);
    engine::Director::get().replaceScene(SelectionScene::scene(), engine::TransitionKind::FlipX, 0.5f);
}

void MainMenuScene::musicButtonClicked(ImageButton* button) {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    if (settings().getBool("MfxOff", false)) {
        button->setNormalImage("MainMenuScene/mfx.png");
        button->setSelectedImage("MainMenuScene/mfx.png");
        settings().setBool("MfxOff", false);
        // From the title screen music comes back as the menu tune from its start, not a resume.
        Sfx::playbgmusic("mfx/music.mp3");
    } else {
        button->setNormalImage("MainMenuScene/mfx-off.png");
        button->setSelectedImage("MainMenuScene/mfx-off.png");
        settings().setBool("MfxOff", true);
        Sfx::stopBgMusic();
    }
    settings().flush();
}

void MainMenuScene::soundButtonClicked(ImageButton* button) {
    if (settings().getBool("SfxOff", false)) {
        button->setNormalImage("MainMenuScene/sfx.png");
        button->setSelectedImage("MainMenuScene/sfx.png");
        settings().setBool("SfxOff", false);
        // Played after the switch so the player hears that sounds are back.
        Sfx::playsoundeffect("mfx/btn.mp3", false);
    } else {
        button->setNormalImage("MainMenuScene/sfx-off.png");
        button->setSelectedImage("MainMenuScene/sfx-off.png");
        settings().setBool("SfxOff", true);
    }
    settings().flush();
}

void MainMenuScene::rateUsButtonClicked(ImageButton*) {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    CommunicationHelper::rateApp();
}

void MainMenuScene::privacyPolicyClicked(ImageButton*) {
    engine::MessageBridge::shared().send("openPrivacyPolicy", engine::Value(engine::ValueMap{}));
}

VELMORA_REGISTER_SCENE(MainMenuScene)
