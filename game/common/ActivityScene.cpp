/*
 * Completes the set-up common to the activities, feeds touches to their handlers and asks for the
 * interstitial. finishSetUp only stores that last option; onEnterTransitionDidFinish reads it
 * later, so a scene that never calls finishSetUp asks for none. Touches come in through one
 * listener, pass the touch switch in beginTouch, and then reach the virtual handlers.
 */
#include "game/common/ActivityScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/input/TouchListener.h"
#include "game/common/CommunicationHelper.h"
#include "game/common/DialogHelper.h"
#include "game/common/MultiRes.h"
#include "game/common/Navigator.h"
#include "game/common/SettingsButton.h"
#include "game/common/SettingsKeys.h"
#include "game/common/Sfx.h"

void ActivityScene::finishSetUp(const ActivitySetUp& setUp) {
    dialogHelper = DialogHelper::addTo(this, setUp.dialogZ, DialogHelper::BackKey::MainMenuDialog);
    settingsButton = SettingsButton::addTo(this, setUp.settingsZ, setUp.camera);
    touchEnabled_ = setUp.touchEnabled;
    interstitial_ = setUp.interstitial;
    if (setUp.gamePlay) {
        Flow::setWasInGamePlay(true);
        engine::AudioEngine::shared().setEffectsVolume(1);
        listenToTouches();
    }
}

void ActivityScene::listenToTouches() {
    auto listener = engine::TouchListener::create();
    // Only the began goes through the switch. Moves and ends bypass it, so a touch claimed before
    // disableTouch() still gets its end and a scene can finish what the touch started.
    listener->onTouchBegan = [this](const engine::Touch& t) { return beginTouch(t); };
    listener->onTouchMoved = [this](const engine::Touch& t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](const engine::Touch& t) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](const engine::Touch& t) { onTouchCancelled(t); };
    addTouchListener(std::move(listener));
}

void ActivityScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (interstitial_) {
        CommunicationHelper::showAdMobInterstitial(1);
    }
}

bool ActivityScene::onTouchBegan(const engine::Touch&) {
    return true;
}
void ActivityScene::onTouchMoved(const engine::Touch&) {}
void ActivityScene::onTouchEnded(const engine::Touch&) {}
// Calls the virtual onTouchEnded, so a scene that overrides only that handler also ends its drag
// on a cancel.
void ActivityScene::onTouchCancelled(const engine::Touch& touch) {
    onTouchEnded(touch);
}

void ActivityScene::goOnBy(Route route) {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    Navigator::goToLoading(route);
}

float ActivityScene::X(float v) {
    return MultiRes::getMultiResX(v);
}
float ActivityScene::Y(float v) {
    return MultiRes::getMultiResY(v);
}
float ActivityScene::avg(float v) {
    return MultiRes::getMultiResAvg(v);
}
