/*
 * Washes the paste off by counting touch moves in the opacity of the wet layers. A touch that
 * begins on the shower head sets showering; while that holds, each move takes the head along and
 * fades both layers a step, and a scheduled callback turns the left layer's opacity into the
 * meter's percentage. The move that finds the layer faded far enough calls doneWashing, which sets
 * washDone for good, refuses further touches and sends the shower away. dropShower ends the
 * showering in both cases, when the finger lifts and when the washing is done.
 */
#include "game/ceremony/MehndiWashScene.h"

#include "engine/actions/Action.h"
#include "engine/core/Format.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/ProgressBar.h"
#include "game/ceremony/MehndiHands.h"
#include "game/common/ActivityFrame.h"
#include "game/common/BrideChoices.h"
#include "game/common/DialogHelper.h"
#include "game/common/Navigator.h"
#include "game/common/Screen.h"
#include "game/common/SettingsKeys.h"
#include "game/common/Sfx.h"

#include <algorithm>
#include <cmath>

namespace {
// Washing ends on the move that finds the wet paste at this opacity or lower: 205 moves from 255.
constexpr int kWashedOpacity = 50;
} // namespace

std::shared_ptr<engine::Scene> MehndiWashScene::scene() {
    return sceneOf<MehndiWashScene>();
}

bool MehndiWashScene::init() {
    if (!ActivityScene::init()) {
        return false;
    }
    Screen::banner(this);
    Flow::setShowDressup(false);
    initScreen();
    Sfx::loadSounds("shower.mp3", nullptr);
    return true;
}

void MehndiWashScene::initScreen() {
    Screen::background(this, "MehndiScene/bg.png", ScaleRule::Stretch540);
    washText =
        Screen::sprite(this, "MehndiScene/wash text.png", {.scale = ScaleRule::Min, .at = design(270, 710)});
    washText->setOpacity(0);
    washText->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeIn::create(1), engine::DelayTime::create(0.1), engine::FadeOut::create(1))));
    addHands();
    Screen::sprite(
        this, "CarScene/bar.png",
        {.scale = ScaleRule::Average540, .at = design(320, -100), .anchor = engine::Vec2{0.5f, 0}});
    addWashMeter();
    // Starts beyond the right edge of the 640-wide design and slides in to x 520, the place
    // dropShower returns it to.
    showerHead = Screen::sprite(this, "SpaScene/shower.png",
                                {.scale = ScaleRule::Max, .at = design(750, 705), .z = 1});
    showerHead->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.7), engine::MoveTo::create(0.4, Screen::point(design(520, 705)))));
    showerSpray =
        Screen::place(this, engine::ParticleSystem::create("MakeupScene/shower.plist"), {.visible = false});
    // Hidden and paused until a touch takes the shower head; onTouchBegan undoes both and
    // dropShower restores both.
    showerSpray->pause();
    nextButton = Screen::nextButton(this, [this] { nextButtonClicked(); });
    dialogHelper = DialogHelper::addTo(this, 10, DialogHelper::BackKey::MainMenuDialog);
    // Touches are asked for last, when the sprites the handlers use without a check exist.
    listenToTouches();
}

void MehndiWashScene::addWashMeter() {
    // On the bar: the chosen design and a bar that fills as the paste washes off.
    Screen::sprite(this, engine::format("MehndiScene/Mehndi/Thumbnails/%i.png", BrideChoices::mehndiDesign()),
                   {.scale = ScaleRule::Average, .at = design(122, 76)})
        ->setScale(avg(0.8f));
    washMeter = ActivityFrame::progress(this, {.scale = ScaleRule::Average, .at = design(404, 76)}).bar;
    // The bar's parent is its back picture, so scaling that one resizes frame and fill together.
    washMeter->getParent()->setScale(avg(0.78f));
    schedule([this](float) { washMeter->setPercentage(100 * washed()); }, 0, "washMeter");
}

// Opacity 255 gives 0, 214 gives 41 / 205 = 0.2, and 50 gives 1. A layer not yet set counts as
// fully wet. The clamp keeps the result in range for opacities under 50.
float MehndiWashScene::washed() const {
    if (washDone) {
        return 1;
    }
    const float opacity = wetLayers[0] ? float(wetLayers[0]->getOpacity()) : 255;
    return std::clamp((255 - opacity) / (255 - kWashedOpacity), 0.0f, 1.0f);
}

void MehndiWashScene::addHands() {
    const int chosen = BrideChoices::mehndiDesign();
    const auto made = addMehndiHands(this, 80, engine::format("MehndiScene/Mehndi/Images/%i.png", chosen),
                                     engine::format("MehndiScene/Mehndi/Images/%i dry.png", chosen));
    for (size_t i = 0; i < wetLayers.size(); ++i) {
        // Turns the borrowed pointer into a shared one, so the layers stay alive for the handlers
        // and the meter.
        wetLayers[i] = std::static_pointer_cast<engine::Sprite>(made[i].wet->shared());
    }
}

bool MehndiWashScene::onTouchBegan(const engine::Touch& touch) {
    if (washDone) {
        return false;
    }
    if (showerHead->getBoundingBox().containsPoint(touch.getLocation())) {
        showering = true;
        showerHead->setPicture("SpaScene/shower2.png");
        showerSoundId = Sfx::playsoundeffect("mfx/shower.mp3", true);
        showerSpray->setVisible(true);
        showerSpray->resume();
    }
    // A touch that misses the shower head is accepted too, but showering stays false, so its moves
    // do nothing.
    return true;
}

void MehndiWashScene::onTouchMoved(const engine::Touch& touch) {
    if (!showering) {
        return;
    }
    showerHead->setPosition(touch.getLocation());
    // The spray comes from the head's own point (60, 190), converted through world space into the
    // spray's, and has to be set again after every move of the head.
    showerSpray->setSourcePosition(
        showerSpray->convertToNodeSpace(showerHead->convertToWorldSpace({60, 190})));
    // The left layer's value is written to both layers, so they cannot drift apart.
    const int opacity = wetLayers[0]->getOpacity();
    if (opacity <= kWashedOpacity) {
        doneWashing();
        return;
    }
    for (const auto& wet : wetLayers) {
        // Rounding down after taking 0.001 lowers a whole number by exactly one: 255 becomes 254.
        // After 205 moves the value is 50, and the next move ends the washing.
        wet->setOpacity(static_cast<int>(std::floor(opacity - 0.001)));
    }
}

void MehndiWashScene::onTouchEnded(const engine::Touch&) {
    dropShower();
}

// The check on showering makes a second call harmless: when the finger lifts after doneWashing,
// the head is not put back in the middle of its way out.
void MehndiWashScene::dropShower() {
    if (!showering) {
        return;
    }
    Sfx::stopSound(showerSoundId);
    showerSpray->pause();
    showerSpray->setVisible(false);
    showering = false;
    showerHead->setPosition(Screen::point(design(520, 705)));
    showerHead->setPicture("SpaScene/shower.png");
}

void MehndiWashScene::doneWashing() {
    if (washDone) {
        return;
    }
    washText->setVisible(false);
    washDone = true;
    // Has to come before the action below, because it puts the head at (520, 705), where the way
    // out begins.
    dropShower();
    // The next button appears half a second later, once the head has left and been hidden.
    showerHead->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2), engine::MoveTo::create(0.3, Screen::point(design(750, 705))),
        engine::Hide::create(), engine::CallFunc::create([this] { nextButton->setVisible(true); })));
    Sfx::playsoundeffect("mfx/completion.mp3", false);
    showering = false;
    for (const auto& wet : wetLayers) {
        // Clears the faint rest of the paste at once, leaving the dry design underneath.
        wet->setOpacity(0);
    }
}

void MehndiWashScene::nextButtonClicked() {
    Navigator::goToLoading(Route::Plucking);
}
