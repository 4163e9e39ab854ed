/*
 * Runs the skin care as a chain of taps, timers and rubbing. Tapping the gel starts a countdown
 * whose end enables the serum menu; tapping a serum disables that menu, grows a drop on the face
 * and lets touches rub it. The drop's opacity is the measure of progress: moves lower it together
 * with the dullness and freckles, and once it is below 6 doneApplyingSerum resets the drop and
 * enables the menu for another round. The sprites are held as plain pointers into the node tree,
 * so the figure has to be built before anything is placed on its face.
 */
#include "game/salon/MassageScene.h"

#include "engine/actions/Action.h"
#include "engine/core/Format.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ProgressBar.h"
#include "game/common/ActivityFrame.h"
#include "game/common/Screen.h"
#include "game/common/SettingsKeys.h"
#include "game/common/Sfx.h"
#include "game/common/TimedSteps.h"

#include <charconv>
#include <vector>

namespace {
// The tick is scheduled and unscheduled under this one key; with two different keys it would run
// on after the countdown.
constexpr const char* kCountdownKey = "startCount";
constexpr engine::Color3B kUsedTint{150, 150, 150};
constexpr int kUsedOpacity = 150;
} // namespace

std::shared_ptr<engine::Scene> MassageScene::scene() {
    return sceneOf<MassageScene>();
}

bool MassageScene::init() {
    if (!ActivityScene::init()) {
        return false;
    }
    Screen::banner(this);
    Flow::setScene(SceneId::Massage);
    // The figure comes before the screen, because initItems hangs the drop on its face and
    // converts face points through it.
    initCharacter();
    initScreen();
    serumApplied = false;
    completedOnce = false;
    loadAllSounds();
    // -1 means that no rubbing loop is playing.
    scrubSoundId = -1;
    rubStep = 0.01f;
    return true;
}

void MassageScene::loadAllSounds() {
    // The list the game has always preloaded here; the sounds played here load on first use.
    Sfx::loadSounds("mfx/turmeric.mp3", "mfx/itempick.mp3", "mfx/yogurt.mp3", "mfx/honey.mp3",
                    "mfx/spoonmixing.mp3", "mfx/completion.mp3", nullptr);
}

void MassageScene::initCharacter() {
    // The style decides which layers follow the blink, so its order must stay dullness, eye bags,
    // freckles to match these indexes.
    figure = BrideFigure::build(this, FigureStyle::massage());
    dullness = figure.afterBlink[0];
    eyeBags = figure.afterBlink[1];
    freckles = figure.afterBlink[2];
}

void MassageScene::initScreen() {
    Screen::background(this, "PluckingScene/bg.png", ScaleRule::Stretch540);
    initItems();
    nextButton = ActivityFrame::nextButton(
        this, [this] { nextButtonClicked(); }, false);
    finishSetUp();
}

// Goes from the face's points to world points and then to the scene's. The dropper and the helping
// hand are children of the scene, yet their places are given on the face, so they follow wherever
// the figure stands when this is called.
engine::Vec2 MassageScene::facePointInScene(engine::Vec2 facePoint) const {
    return convertToNodeSpace(figure.face->convertToWorldSpace(facePoint));
}

void MassageScene::initItems() {
    engine::Sprite* bar = ActivityFrame::bottomBar(this, 3);

    auto gel =
        Screen::button("MassageScene/eyegel.png", "MassageScene/eyegel.png",
                       [this](engine::ImageButton*) { eyegelClicked(); }, {.scale = ScaleRule::Average});
    eyeGelButton = gel.get();
    Screen::menu(this, {gel}, {.z = 3, .tag = 1})->setPosition(ActivityFrame::onBar(bar, {135, 80}));
    eyeGelButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.25, X(1)), engine::ScaleTo::create(0.25, X(1.05f)))));

    std::vector<std::shared_ptr<engine::MenuItem>> serums;
    for (int i = 1; i <= kSerumCount; ++i) {
        const std::string picture = engine::format("MassageScene/Serums/%i.png", i);
        auto serum = Screen::button(picture, picture, [this](engine::ImageButton* b) { serumClicked(b); },
                                    {.scale = ScaleRule::Average, .tag = i});
        // The bottles stand at x 310, 395, 480 and 565 on the bar.
        serum->setPosition(ActivityFrame::onBar(bar, {310.0f + 85.0f * float(i - 1), 110}));
        serumScale = serum->getScale();
        serums.push_back(std::move(serum));
    }
    serumMenu = Screen::menu(this, std::move(serums), {.z = 3});
    serumMenu->setEnabled(false);

    dropper = Screen::sprite(this, "MassageScene/Serums/Droppers/1.png",
                             {.scale = ScaleRule::Average, .z = 3, .visible = false});
    dropper->setPosition(facePointInScene({70, 360}));
    // Anchored at its top centre, so that growing from scale 0 it spreads downward from a fixed
    // point.
    serumOnFace = Screen::sprite(figure.face, "MassageScene/Serums/OnFace/1.png",
                                 {.at = pixels(150, 300), .z = 3, .anchor = engine::Vec2{0.5f, 1}});
    serumOnFace->setScale(0);
    helpHand = Screen::sprite(this, "MassageScene/help hand.png",
                              {.scale = ScaleRule::Average, .z = 4, .visible = false});
    helpHand->setPosition(facePointInScene({260, 20}));
    const ProgressFrame progress = ActivityFrame::progress(
        this, {.scale = ScaleRule::Max, .at = design(320, 800), .z = 11, .visible = false});
    progressBack = progress.back;
    progressBar = progress.bar;
}

void MassageScene::eyegelClicked() {
    // Disabled at once, so a second tap cannot start another countdown.
    eyeGelButton->setEnabled(false);
    eyeGelButton->stopAllActions();
    // used up: dimmed, so it no longer looks like something to tap
    eyeGelButton->setColor(kUsedTint);
    eyeGelButton->setOpacity(kUsedOpacity);
    Sfx::playsoundeffect("mfx/shampoo.mp3", false);
    gelOnEyes = Screen::sprite(figure.face, "MassageScene/geloneye.png", {.at = pixels(158, 160), .z = 1});
    engine::Sprite* timeBar = Screen::sprite(this, "MassageScene/time bar.png",
                                             {.scale = ScaleRule::Average, .at = design(320, 800), .z = 4});
    countdownLabel =
        Screen::place(timeBar, engine::Label::create(std::to_string(kCountdownSeconds), "Arial", 50),
                      {.at = pixels(168, 47), .anchor = engine::Vec2{0.5f, 0.5f}});
    countdownLabel->setColor({0x5B, 0x2A, 0x4A}); // plum on the bar's white window
    // Ticks at 1 to 10 seconds take the label from 10 to 0. The bar's sequence ends them at 10.5,
    // half a second before an eleventh would show -1.
    schedule([this](float dt) { startCount(dt); }, 1, kCountdownKey);
    timeBar->runAction(engine::Sequence::create(engine::DelayTime::create(kSerumsAwakeAt),
                                                engine::CallFunc::create([this] {
                                                    // The tick has to stop before the bar is removed,
                                                    // since it writes to the label placed on that bar.
                                                    unschedule(kCountdownKey);
                                                    enableSerums();
                                                }),
                                                engine::RemoveSelf::create()));
    gelOnEyes->runAction(engine::FadeOut::create(10));
    eyeBags->runAction(engine::FadeOut::create(10));
}

// The label's text is the only counter: it is parsed, lowered by one and written back, so it has
// to stay a plain number.
void MassageScene::startCount(float) {
    const std::string& shown = countdownLabel->getString();
    int seconds = 0;
    std::from_chars(shown.data(), shown.data() + shown.size(), seconds);
    countdownLabel->setString(engine::format("%i", seconds - 1));
    Sfx::playsoundeffect("mfx/tick.mp3", false);
}

void MassageScene::enableSerums() {
    serumMenu->setEnabled(true);
    int i = 0;
    for (const auto& child : serumMenu->getChildren()) {
        const float scale = child->getScale();
        // The waits are 0.15, 0.4, 0.65 and 0.9 seconds. The closing delay of 5 - wait brings
        // every bottle's cycle to 6 seconds, so the bounces keep running along the row in the same
        // order through all repeats.
        const double wait = 0.15 + 0.25 * i++;
        child->runAction(engine::Repeat::create(
            engine::Sequence::create(engine::DelayTime::create(wait),
                                     engine::ScaleTo::create(0, scale - 0.2f),
                                     engine::EaseElasticOut::create(engine::ScaleTo::create(1, scale), 0.3f),
                                     engine::DelayTime::create(5 - wait)),
            100));
    }
}

void MassageScene::serumClicked(engine::ImageButton* button) {
    const int n = button->getTag();
    // Off until doneApplyingSerum, so that no other bottle can change the drop while this one is
    // being rubbed in.
    serumMenu->setEnabled(false);
    dropper->setPicture(engine::format("MassageScene/Serums/Droppers/%i.png", n));
    dropper->setVisible(true);
    dropper->runAction(engine::Sequence::create(engine::DelayTime::create(1.4), engine::Hide::create()));
    serumOnFace->setPicture(engine::format("MassageScene/Serums/OnFace/%i.png", n));
    serumOnFace->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3),
        engine::CallFunc::create([] { Sfx::playsoundeffect("mfx/shampoo.mp3", false); }),
        engine::ScaleTo::create(0.65, 1)));
    // The drop has its full size after 0.95 seconds and the dropper hides at 1.4, so the hint
    // appears when both are finished.
    TimedSteps::after(this, 2, [this] { showHelp(); });
    for (const auto& serum : serumMenu->getChildren()) {
        serum->stopAllActions();
        serum->setScale(serumScale); // a bottle stopped mid-bounce would stay larger or smaller
    }
    // Stays set between serums; the drop, back at scale 0, then has no area to rub.
    serumApplied = true;
}

void MassageScene::showHelp() {
    progressBack->setVisible(true);
    helpHand->setVisible(true);
    helpHand->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(1, facePointInScene({260, 90})),
                                 engine::MoveTo::create(1, facePointInScene({260, 20})))));
}

// Touches are refused until a serum has been chosen. A touch on the drop starts the looping sound
// and ends the hint; one beside it is still accepted, so the finger can slide onto the drop and
// rub without the sound.
bool MassageScene::onTouchBegan(const engine::Touch& touch) {
    if (!serumApplied) {
        return false;
    }
    if (serumOnFace->getBoundingBox().containsPoint(figure.face->convertToNodeSpace(touch.getLocation()))) {
        scrubSoundId = int(Sfx::playsoundeffect("mfx/scrub applying.mp3", true));
        helpHand->stopAllActions();
        helpHand->setVisible(false);
    }
    return true;
}

void MassageScene::onTouchMoved(const engine::Touch& touch) {
    const engine::Vec2 p = figure.face->convertToNodeSpace(touch.getLocation());
    if (!serumOnFace->isVisible() || !serumOnFace->getBoundingBox().containsPoint(p)) {
        return;
    }
    const int o = serumOnFace->getOpacity();
    if (o < 6) {
        doneApplyingSerum();
        return;
    }
    // rubStep is only 0.01, but the cast to int drops the fraction, so each move costs a whole
    // step: 255 becomes 254.99 and is stored as 254. It takes 250 moves to reach 5, and the next
    // move on the drop finishes the serum.
    const float d = float(o) - rubStep;
    for (engine::Sprite* layer : {serumOnFace, dullness, freckles}) {
        layer->setOpacity(int(d));
    }
    // Gives 0 at 245, 50 at 122.5 and about 97.6 on the last step, from opacity 6.
    progressBar->setPercentage(d / -2.45f + 100);
}

void MassageScene::onTouchEnded(const engine::Touch&) {
    stopScrubSound();
}

// Forgetting the id lets a second call do nothing, as when the finger lifts after
// doneApplyingSerum has already stopped the loop.
void MassageScene::stopScrubSound() {
    if (scrubSoundId != -1) {
        Sfx::stopSound(unsigned(scrubSoundId));
        scrubSoundId = -1;
    }
}

void MassageScene::doneApplyingSerum() {
    serumMenu->setEnabled(true);
    progressBack->setVisible(false);
    progressBar->setPercentage(0);
    // The drop returns to its starting size and opacity for the next serum. Left at 5, the opacity
    // would end the next round on its first move.
    serumOnFace->setScale(0);
    serumOnFace->setOpacity(255);
    dullness->setVisible(false);
    freckles->setVisible(false);
    Screen::place(figure.face, engine::ParticleSystem::create("MakeupScene/dressblink.plist"),
                  {.at = pixels(158, 160), .z = 15});
    // Later serums get the sparkle too, but the completion sound and the next button come with the
    // first one only.
    if (!completedOnce) {
        completedOnce = true;
        Sfx::playsoundeffect("mfx/completion.mp3", false);
        stopScrubSound();
        showNextButton();
    }
}

void MassageScene::showNextButton() {
    nextButton->setVisible(true);
}

void MassageScene::nextButtonClicked() {
    goOnBy(Route::HaldiMaking);
}
