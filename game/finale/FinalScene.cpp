/*
 * Runs the finale: a background and a groom to cycle through, petals, fireworks and a photo.
 * initLayer() puts the pictures into the studio's scene and the bar into this layer, and
 * enableScreen() then reveals the groom and starts the music and timed effects. A photo goes from
 * capture to save and ends in a preview or a failure message. photoInProgress_ stays set along
 * that whole path, and both ways out put the bar back and clear it.
 */
#include "game/finale/FinalScene.h"

#include "engine/actions/Action.h"
#include "engine/core/Format.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "game/common/CommunicationHelper.h"
#include "game/common/DialogHelper.h"
#include "game/common/Fireworks.h"
#include "game/common/MultiRes.h"
#include "game/common/Screen.h"
#include "game/common/SettingsKeys.h"
#include "game/common/Sfx.h"
#include "game/common/StoredCounter.h"
#include "game/common/TimedSteps.h"
#include "game/finale/Photo.h"

#include <vector>

using engine::ImageButton;

namespace {

// The fireworks burst's last effect comes this long after the press.
constexpr double kBurstTime = 1.15;

} // namespace

std::shared_ptr<FinalScene> FinalScene::create() {
    auto layer = std::make_shared<FinalScene>();
    // A failed init() gives the caller null instead of a half-built layer.
    return layer->init() ? layer : nullptr;
}

void FinalScene::initLayer(Studio owner) {
    // Stored first, because the sprites below are added to studio.scene.
    studio = owner;
    backgroundSprite = Screen::sprite(studio.scene, "FinalScene/bgs/1.png",
                                      {.scale = ScaleRule::Stretch, .at = design(320, 480), .z = -3});
    backgroundIndex = 1;
    groomSprite = Screen::sprite(studio.scene, "FinalScene/grooms/1.png",
                                 {.scale = ScaleRule::Average, .at = design(415, 460), .visible = false});
    // Both indices must match the pictures loaded here, since the next press counts on from them.
    groomIndex = 1;
    addMenu();
}

void FinalScene::addMenu() {
    finalBar =
        Screen::sprite(this, "FinalScene/bar.png",
                       {.scale = ScaleRule::Stretch, .at = design(320, 0), .anchor = engine::Vec2{0.5f, 0}});
    // The pressed picture has an extra s: "camera" uses camera.png and cameras.png. The handler is
    // called without the button, which none of them needs.
    auto button = [](const char* name, auto handler) {
        return Screen::button(engine::format("FinalScene/%s.png", name),
                              engine::format("FinalScene/%ss.png", name),
                              [handler](ImageButton*) { handler(); }, {.scale = ScaleRule::Min});
    };
    auto fireworks = button("fireworks", [this] { fireworksClicked(); });
    // Kept so that fireworksClicked() can disable the button while a burst runs.
    fireworksButton = fireworks.get();
    buttonMenu = Screen::menu(this,
                              {button("bgbtn", [this] { changeBgClicked(); }),
                               button("groombtn", [this] { changeGroomClicked(); }),
                               button("flowers", [this] { flowersClicked(); }), fireworks,
                               button("camera", [this] { cameraButtonClicked(); }),
                               button("rate", [this] { rateUsButtonClicked(); }),
                               button("fblike", [this] { fbLikeButtonClicked(); })},
                              {.at = design(320, 50)});
    buttonMenu->alignItemsHorizontallyWithPadding(MultiRes::getMultiResAvg(5));
}

void FinalScene::enableScreen() {
    groomSprite->setVisible(true);
    TimedSteps::after(this, 0.7, [this] { showAd(); });
    Sfx::playbgmusic("mfx/music.mp3");
    // The opening effects go through the click handlers, so they play the petals' sound and lock
    // the fireworks button just as a press would. They come 0.15 seconds ahead of showAd().
    TimedSteps::after(this, 0.55, [this] {
        flowersClicked();
        fireworksClicked();
    });
    CommunicationHelper::hideBannerAd();
    CommunicationHelper::showAdMobInterstitial(1);
}

void FinalScene::showAd() {
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    const int opened = settings.getInt(Keys::FinalAdCount, 0);
    settings.setInt(Keys::FinalAdCount, StoredCounter::next(opened));
    // Decided on the count before this visit: 0 and 2 show the interstitial, 1 and 3 the rate
    // dialog. The new count is stored either way, so the turns alternate even when there is no
    // dialog helper.
    if (opened % 2 != 0) {
        if (studio.dialogHelper) {
            studio.dialogHelper->showRateDialog();
        }
    } else {
        CommunicationHelper::showAdMobInterstitial(1);
    }
}

void FinalScene::changeBgClicked() {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    // Pictures are numbered from 1, so the last one is followed by 1, not 0.
    backgroundIndex = backgroundIndex == kBackgroundCount ? 1 : backgroundIndex + 1;
    backgroundSprite->setPicture(engine::format("FinalScene/bgs/%i.png", backgroundIndex));
}

void FinalScene::changeGroomClicked() {
    Sfx::playsoundeffect("mfx/itemapply.mp3", false);
    groomIndex = groomIndex == kGroomCount ? 1 : groomIndex + 1;
    groomSprite->setPicture(engine::format("FinalScene/grooms/%i.png", groomIndex));
}

void FinalScene::flowersClicked() {
    Sfx::playsoundeffect("mfx/magic.mp3", false);
    Screen::burst(this, "FinalScene/petals.plist", {.at = design(320, 1000)});
}

void FinalScene::fireworksClicked() {
    // One burst at a time: the button comes back with the burst's last firework.
    fireworksButton->setEnabled(false);
    Fireworks::showBurst(this);
    TimedSteps::after(this, kBurstTime, [this] { fireworksButton->setEnabled(true); });
}

void FinalScene::cameraButtonClicked() {
    // Ignores further presses until the preview is closed or the save has failed; a second capture
    // would otherwise stack another sheet and preview under the same tags.
    if (photoInProgress_ || !studio.scene) {
        return;
    }
    photoInProgress_ = true;
    Sfx::playsoundeffect("mfx/camera.mp3", false);
    // These controls are hidden before the capture to keep them out of the picture. The settings
    // button returns right after it, while the bar, menu and banner wait for the result of the
    // save.
    Screen::setShown(studio.settingsButton, false);
    Screen::setShown(finalBar, false);
    Screen::setShown(buttonMenu, false);
    Screen::setShown(studio.banner, false);
    const std::shared_ptr<engine::RenderTarget> shot = Photo::capture(this, 20);
    Screen::setShown(studio.settingsButton, true);
    Photo::save(*shot, this, [this](bool written) {
        // A picture that was written but cannot be loaded back is handled like a failed save, so
        // the controls return in both cases.
        std::shared_ptr<engine::Texture> picture = written ? Photo::load() : nullptr;
        if (picture) {
            showPreview(std::move(picture));
        } else {
            photoNotSaved();
        }
    });
}

void FinalScene::showPreview(std::shared_ptr<engine::Texture> picture) {
    Photo::flash(this, 2);
    Screen::sprite(studio.scene, "Dialogs/sheet.png",
                   {.scale = ScaleRule::Stretch, .at = design(320, 480), .z = 22, .tag = kSheetTag});
    // Taken before the pointer is moved into the sprite below, which leaves `picture` empty. It
    // owns nothing; crossButtonClicked() uses it and sets it back to null.
    previewTexture_ = picture.get();
    engine::Sprite* preview =
        Screen::place(studio.scene, engine::Sprite::createWithTexture(std::move(picture)),
                      {.at = design(320, 450), .z = 22, .tag = kPreviewTag});
    preview->setRotation(4);
    preview->setScale(0.85f);
    // Hidden a second time, because cameraButtonClicked() showed it again after the capture.
    Screen::setShown(studio.settingsButton, false);
    Screen::setShown(buttonMenu, false);

    auto close = Screen::button("btns/crossbtn.png", "btns/crossbtns.png",
                                [this](ImageButton*) { crossButtonClicked(); },
                                {.scale = ScaleRule::Average, .at = design(600, 920)});
    close->setRotation(5);
    auto moreGames =
        Screen::button("mainm/moregames.png", "mainm/moregamess.png",
                       [this](ImageButton*) { moreAppsButtonClicked(); }, {.at = design(100, 100)});
    moreGames->setScale(MultiRes::getMultiResAvg(1.3f));
    auto sparkle = engine::ParticleSystem::create("MakeupScene/necklace.plist");
    sparkle->setDuration(-1);
    Screen::place(moreGames.get(), std::move(sparkle), {.at = pixels(45, 46)});
    // Pulses between 1.3 and 1.4 times the average scale, one second a cycle, starting from the
    // 1.3 set above.
    moreGames->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5, MultiRes::getMultiResAvg(1.4f)),
                                 engine::ScaleTo::create(0.5, MultiRes::getMultiResAvg(1.3f)))));
    // The menu hangs on the preview, so the buttons tilt and scale with it and go when it is
    // removed by its tag.
    Screen::menu(preview, {close, moreGames}, {});

    Screen::setShown(studio.banner, true);
    Photo::tellHost(this);
}

void FinalScene::photoNotSaved() {
    Photo::say(Photo::kNotSavedMessage);
    showBarAgain();
    // showBarAgain() leaves the banner out, so it is restored here; on the other path
    // showPreview() has already done so.
    Screen::setShown(studio.banner, true);
    photoInProgress_ = false;
}

void FinalScene::showBarAgain() {
    Screen::setShown(studio.settingsButton, true);
    Screen::setShown(buttonMenu, true);
    Screen::setShown(finalBar, true);
}

void FinalScene::crossButtonClicked() {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    // The picture never went through the cache; this only makes sure no copy of it stays there.
    if (previewTexture_) {
        // Done while the preview sprite is still in the scene, because previewTexture_ does not
        // keep the texture alive itself.
        engine::TextureCache::shared().remove(previewTexture_);
        previewTexture_ = nullptr;
    }
    studio.scene->removeChildByTag(kSheetTag);
    studio.scene->removeChildByTag(kPreviewTag);
    showBarAgain();
    photoInProgress_ = false;
}

void FinalScene::rateUsButtonClicked() {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    // Records the press, not a rating: the flag is set before the rating call and whatever comes
    // of it.
    engine::SettingsStore::shared().setBool(Keys::RateUs, true);
    CommunicationHelper::rateApp();
    CommunicationHelper::logEvent("Rate Button Clicked");
}

void FinalScene::fbLikeButtonClicked() {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    CommunicationHelper::logEvent("FBLike Button Clicked");
    CommunicationHelper::fbLike();
}

void FinalScene::moreAppsButtonClicked() {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    CommunicationHelper::logEvent("MoreApps Clicked");
    CommunicationHelper::showMoreApps();
}
