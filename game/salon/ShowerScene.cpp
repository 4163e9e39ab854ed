/*
 * Runs the hair wash as a chain of steps: wet the hair, pour and lather shampoo, rinse, do the
 * same with conditioner, then dry. Touch handlers pick up a tool and pass each move to the work of
 * that tool, which changes picture opacities or the bubble count and, at a limit, calls the
 * matching done method. That method closes its step and slides the next tool in by timed actions.
 * The flags hairWet, conditionerPhase and showerStepOpen tell what the shower head does at a given
 * moment, and toolHeld lets moves through.
 */
#include "game/salon/ShowerScene.h"

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/AlphaMask.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/ProgressBar.h"
#include "game/common/ActivityFrame.h"
#include "game/common/Screen.h"
#include "game/common/SettingsKeys.h"
#include "game/common/Sfx.h"
#include "game/common/TimedSteps.h"

#include <algorithm>

namespace {

// Working places and parking places of the tools (design points).
const engine::Vec2 kShowerAtWork{520, 705}, kShowerParked{750, 705};
// The parking places have to lie past the window's right edge, because stepHintPicture takes a
// visible tool left of that edge for the one in use.
const engine::Vec2 kBottleAtWork{440, 165}, kBottleParked{1040, 165};
const engine::Vec2 kDryerAtWork{440, 150}, kDryerParked{1050, 150}, kDryerLetGo{400, 150};
// Points of the pictures (their own pixels).
const engine::Vec2 kWaterSource{60, 190}, kRinseCorner{0, 140};
const engine::Vec2 kHandStart{500, 450}; // on the start hair
// Opacities of the wet hair, out of 255: wetting ends above 244, drying ends below 11, and at 120
// the start hair gives way to the dry hair.
constexpr int kWettest = 244, kDriest = 11, kHalfDry = 120;
} // namespace

std::shared_ptr<engine::Scene> ShowerScene::scene() {
    return sceneOf<ShowerScene>();
}

// The character must be built before the screen, since initScreen places the hand by the start
// hair and hangs the bubble holder on the face.
bool ShowerScene::init() {
    if (!ActivityScene::init()) {
        return false;
    }
    Screen::banner(this)->setScale(X(1), avg(1));
    Flow::setScene(SceneId::Shower);
    initCharacter();
    initScreen();
    strokeStep = 0.01f;
    loadAllSounds();
    return true;
}

void ShowerScene::loadAllSounds() {
    Sfx::loadSounds("mfx/maskapplying.mp3", "mfx/shower.mp3", "mfx/itempick.mp3",
                    "Voice overs/Spa/bubbles.mp3", "Voice overs/Spa/mask.mp3", "mfx/itemapply.mp3",
                    "mfx/scrub applying.mp3", "mfx/dryer.mp3", "mfx/shampoo.mp3", "mfx/completion.mp3",
                    nullptr);
}

// The indices follow the order of the pictures in the shower figure style, so a change in that
// order has to be made here too.
void ShowerScene::initCharacter() {
    figure = BrideFigure::build(this, FigureStyle::shower(BrideFigure::storedHairColor()));
    startHair = figure.afterBrows[0];
    wetHair = figure.afterBrows[1];
    dryHair = figure.afterBrows[2];
    finalHair = figure.afterBrows[3];
    colorLayer = figure.afterBrows[4];
    // The mask is made from the picture, not from what is drawn, so lather can still test against
    // it once doneWashing has set the layer's opacity to 0.
    hairArea = engine::AlphaMask::of(colorLayer->picturePath());
    shampooFoam = figure.afterBrows[5];
    conditionerFoam = figure.afterBrows[6];
}

void ShowerScene::initScreen() {
    Screen::background(this, "HairColorScene/bg.png", ScaleRule::Stretch540);
    const ProgressFrame progress =
        ActivityFrame::progress(this, {.scale = ScaleRule::Average, .at = design(320, 780), .z = 11});
    progressBack = progress.back;
    progressBar = progress.bar;
    showerHead =
        Screen::sprite(this, "SpaScene/shower.png",
                       {.scale = ScaleRule::Max, .at = design(kShowerParked.x, kShowerParked.y), .z = 11});
    showerHead->runAction(engine::Sequence::create(engine::DelayTime::create(0.7),
                                                   engine::MoveTo::create(0.4, designPoint(kShowerAtWork))));
    bottomBar = ActivityFrame::bottomBar(this, 10);
    for (auto [bottle, picture, shadow] : {std::tuple{&shampooBottle, "ShowerScene/shampoo bottle.png",
                                                      "ShowerScene/shampoo bottle shadow.png"},
                                           std::tuple{&conditionerBottle, "ShowerScene/conditoner bottle.png",
                                                      "ShowerScene/conditioner shadow.png"}}) {
        *bottle = Screen::sprite(
            this, picture,
            {.scale = ScaleRule::Average, .at = design(kBottleParked.x, kBottleParked.y), .z = 11});
        // Tag 1 is how onTouchBegan and putBottleBack find the shadow, to hide it while the bottle
        // is lifted and show it again on the bar.
        Screen::sprite(*bottle, shadow, {.z = 1, .anchor = engine::Vec2{0, 0}, .tag = 1});
    }
    hand = Screen::sprite(this, "ShowerScene/hand.png",
                          {.scale = ScaleRule::Average, .z = 11, .visible = false});
    hand->setPosition(pictureToScene(startHair, kHandStart));
    // Bubbles live in the face's space and have a holder of their own, so its child count is the
    // measure of both lathering and rinsing.
    bubbleHolder = Screen::place(figure.face, engine::Node::create(), {.z = 8});
    dryer = Screen::sprite(this, "ShowerScene/dryer.png",
                           {.scale = ScaleRule::Max, .at = design(kDryerParked.x, kDryerParked.y), .z = 11});
    nextButton = ActivityFrame::nextButton(
        this, [this] { nextButtonClicked(); }, true);
    addStepHint();
    finishSetUp();
}

// Turns a point in a picture's own pixels into this scene's space by way of world space, which
// takes in the scales and places of the nodes between.
engine::Vec2 ShowerScene::pictureToScene(const engine::Node* picture, engine::Vec2 point) const {
    return convertToNodeSpace(picture->convertToWorldSpace(point));
}

engine::Vec2 ShowerScene::faceToScene(engine::Vec2 facePoint) const {
    return pictureToScene(figure.face, facePoint);
}

// The water is a child of the scene, not of the shower head, so this has to follow each drag of
// the head. The particles must exist by then; onTouchBegan creates them before its call.
void ShowerScene::placeWater() {
    showerParticles->setPosition(pictureToScene(showerHead, kWaterSource));
}

// Tools are tried in a fixed order. The touch is claimed even when it hits nothing, and
// onTouchMoved then ignores it because toolHeld is false.
bool ShowerScene::onTouchBegan(const engine::Touch& touch) {
    if (toolHeld) {
        return true;
    }
    const engine::Vec2 p = convertToNodeSpace(touch.getLocation());
    if (showerStepOpen && showerHead->getBoundingBox().containsPoint(p)) {
        toolHeld = showerHeld = true;
        showerHead->setPicture("SpaScene/shower2.png");
        showerSoundId = Sfx::playsoundeffect("mfx/shower.mp3", true);
        if (showerParticles) { // the last pick-up's water, paused and hidden since
            showerParticles->removeFromParent();
        }
        showerParticles =
            Screen::place(this, engine::ParticleSystem::create("MakeupScene/shower.plist"), {.z = 10});
        placeWater();
    } else if (shampooBottle->getBoundingBox().containsPoint(p)) {
        toolHeld = shampooHeld = true;
        shampooBottle->runAction(engine::RotateTo::create(0.15, -15));
        shampooBottle->getChildByTag(1)->setVisible(false);
    } else if (conditionerBottle->getBoundingBox().containsPoint(p)) {
        toolHeld = conditionerHeld = true;
        conditionerBottle->runAction(engine::RotateTo::create(0.15, 15));
        conditionerBottle->getChildByTag(1)->setVisible(false);
    } else if (hand->isVisible()) {
        // While the hand is shown, a touch that missed the tools tested above starts lathering
        // wherever it lands, and the hand jumps to the finger on the first move. The lathering
        // flag outlasts a release and is cleared when enough bubbles are on.
        toolHeld = true;
        (conditionerPhase ? latheringConditioner : latheringShampoo) = true;
        hand->pause();
        toolSoundId = Sfx::playsoundeffect("mfx/scrub applying.mp3", true);
    } else if (dryer->getBoundingBox().containsPoint(p)) {
        toolHeld = dryerHeld = true;
        toolSoundId = Sfx::playsoundeffect("mfx/dryer.mp3", true);
    }
    if (toolHeld) {
        Sfx::playsoundeffect("mfx/itempick.mp3", false);
        figure.shutEyes();
    }
    return true;
}

void ShowerScene::onTouchMoved(const engine::Touch& touch) {
    if (!toolHeld) {
        return;
    }
    // The step grows by 0.75 a move and returns to 0 once it reaches 2, so moves work with 0.75,
    // 1.5, 2.25 and then 0.75 again. Progress thus depends on the number of move events, not on
    // the distance stroked.
    strokeStep += 0.75f;
    const engine::Vec2 p = convertToNodeSpace(touch.getLocation());
    if (showerHeld) {
        showerHead->setPosition(p);
        placeWater();
        wetOrRinse();
    } else if (shampooHeld || conditionerHeld) {
        engine::Sprite* bottle = shampooHeld ? shampooBottle : conditionerBottle;
        bottle->setPosition(p);
        // Pouring starts when the bottle is lifted above a height on the face, 300 for shampoo and
        // 350 for conditioner, in the face picture's own points.
        if (p.y > faceToScene({0, shampooHeld ? 300.0f : 350.0f}).y) {
            shampooHeld ? pourShampoo() : pourConditioner();
        }
    } else if (latheringShampoo || latheringConditioner) {
        hand->setPosition(p);
        lather(p);
        ++moveCount;
    } else if (dryerHeld) {
        dryer->setPosition(p);
        dry();
    }
    if (strokeStep >= 2) {
        strokeStep = 0;
    }
}

// Serves both uses of the shower head: until hairWet is set it wets the hair, afterwards it rinses
// off the foam and bubbles of the current phase.
void ShowerScene::wetOrRinse() {
    if (!hairWet) {
        const int o = wetHair->getOpacity();
        if (o > kWettest) {
            doneWashing();
            return;
        }
        // The cut to int makes wetting slow: from 100, the steps 0.75, 1.5 and 2.25 give 100, 101
        // and 103, so three moves add 3. The bar divides by 2.45, so 122.5 shows as 50 %.
        const float v = strokeStep + float(o);
        wetHair->setOpacity(int(v));
        progressBar->setPercentage(v / 2.45f);
        // The hair colour fades twice as fast as the wet hair appears, because here the cut to int
        // rounds in the step's favour: from 200 the same three steps give 199, 197 and 194. It
        // stops short of 0, and doneWashing clears the rest.
        const float k = float(colorLayer->getOpacity());
        if (k - strokeStep > 0) {
            colorLayer->setOpacity(int(k - strokeStep));
        }
        return;
    }
    const engine::Vec2 corner =
        bubbleHolder->convertToNodeSpace(showerHead->convertToWorldSpace(kRinseCorner));
    const float side = avg(50);
    const engine::Rect square(corner.x, corner.y, side, side);
    for (const auto& bubble : bubbleHolder->getChildren()) {
        // Tag 0 marks a bubble still in place and tag 1 one that is bursting, so a bubble under
        // the water isn't given the burst twice. Removal comes at the end of the 0.2 s action, so
        // the list doesn't change during this loop.
        if (bubble->getTag() == 0 && bubble->getBoundingBox().intersectsRect(square)) {
            bubble->setTag(1);
            bubble->runAction(
                engine::Sequence::create(engine::ScaleTo::create(0.2, 0), engine::RemoveSelf::create()));
        }
    }
    engine::Sprite* foam = conditionerPhase ? conditionerFoam : shampooFoam;
    // Foam goes four times as fast as the step: 3, 6 and 9 make 18 in three moves, so full foam
    // lasts about 43 moves. The clamp holds it at 0 while bubbles remain.
    foam->setOpacity(std::clamp(int(float(foam->getOpacity()) - 4 * strokeStep), 0, 255));
    // full when one bubble is left of the lather's kBubblesToLather
    const size_t n = bubbleHolder->getChildrenCount();
    // Bursting bubbles still count until they are removed, so the bar and the end of the rinse lag
    // slightly behind what the water has hit.
    progressBar->setPercentage(float(kBubblesToLather - int(n)) * 100 / float(kBubblesToLather - 1));
    if (n <= 1) {
        conditionerPhase ? doneWashingConditioner() : doneWashingShampoo();
    }
}

// Adds at most one bubble for a move. Just after a bubble, moveCount goes from 0 to 1 in
// onTouchMoved, so the next three moves are turned down and the fourth can add one. The count also
// grows off the hair, so coming back onto it can give a bubble at once.
void ShowerScene::lather(engine::Vec2 p) {
    const engine::Vec2 world = convertToWorldSpace(p);
    const engine::Vec2 onFace = figure.face->convertToNodeSpace(world);
    // on the hair itself: the colour layer's box also holds the face
    if (moveCount <= 3 || !hairArea->covers(colorLayer->convertToNodeSpace(world)) ||
        p.y <= bottomBar->getBoundingBox().size.height + Y(40)) {
        return;
    }
    moveCount = 0;
    auto bubble = engine::Sprite::create(latheringShampoo ? "ShowerScene/shampoo bubble.png"
                                                          : "ShowerScene/conditioner bubble.png");
    // The position is in face space because the holder sits on the face.
    bubble->setPosition(onFace);
    bubble->setTag(0);
    bubble->setScale(0.2f);
    bubble->runAction(engine::ScaleTo::create(0.15, 1));
    bubbleHolder->addChild(std::move(bubble));
    const size_t n = bubbleHolder->getChildrenCount();
    if (n >= size_t(kBubblesToLather)) {
        progressBar->setPercentage(0);
        latheringShampoo ? doneApplyingShampoo() : doneApplyingConditioner();
        return; // the next step starts from an empty bar
    }
    progressBar->setPercentage(float(n) / 1.1f);
}

// Lowers the wet hair's opacity, by 6 in three moves because of the cut to int, so 255 falls below
// 11 after about 123 moves. The next move after that finishes the step.
void ShowerScene::dry() {
    const int w = wetHair->getOpacity();
    if (w < kDriest) {
        doneDrying();
        return;
    }
    const float d = float(w) - strokeStep;
    wetHair->setOpacity(int(d));
    // The wetting formula turned round: an opacity of 245 shows as 0 % and 122.5 as 50 %.
    progressBar->setPercentage(d / -2.45f + 100);
    // halfDry lets the two fades start once; without it each later move would start them again.
    if (!halfDry && d <= kHalfDry) {
        halfDry = true;
        startHair->runAction(engine::FadeOut::create(1));
        dryHair->runAction(engine::FadeIn::create(0.5));
    }
}

// A step that finishes during a stroke has already cleared its own tool flag, so the release that
// follows puts nothing back and only opens the eyes and clears toolHeld.
void ShowerScene::onTouchEnded(const engine::Touch&) {
    figure.reopenEyes();
    toolHeld = false;
    if (showerHeld) {
        showerHeld = false;
        dropShower();
    } else if (shampooHeld) {
        shampooHeld = false;
        putBottleBack(shampooBottle);
    } else if (conditionerHeld) {
        conditionerHeld = false;
        putBottleBack(conditionerBottle);
    } else if (latheringShampoo || latheringConditioner) {
        stopToolSound(); // the hand stays where it is, still
    } else if (dryerHeld) {
        dryerHeld = false;
        dryer->setPosition(designPoint(kDryerLetGo));
        stopToolSound();
    }
}

void ShowerScene::putBottleBack(engine::Sprite* bottle) {
    bottle->runAction(engine::MoveTo::create(0.15, designPoint(kBottleAtWork)));
    bottle->runAction(engine::RotateTo::create(0.15, 0));
    bottle->getChildByTag(1)->setVisible(true);
}

void ShowerScene::stopToolSound() {
    Sfx::stopSound(toolSoundId);
    toolSoundId = 0;
}

// Called on release and also in mid-stroke when a step is complete. It clears showerHeld itself
// for the second case: the finger may still be down, and further moves would otherwise drag the
// head and run wetOrRinse again.
void ShowerScene::dropShower() {
    Sfx::stopSound(showerSoundId);
    showerSoundId = 0;
    if (showerParticles) {
        showerParticles->pause();
        showerParticles->setVisible(false);
    }
    showerHeld = false;
    showerHead->setPosition(designPoint(kShowerAtWork));
    showerHead->setPicture("SpaScene/shower.png");
}

void ShowerScene::doneWashing() {
    if (hairWet) {
        return;
    }
    hairWet = true;
    // Closes the step at once, so the head can't be picked up while it waits and slides away.
    showerStepOpen = false;
    progressBar->setPercentage(0);
    dropShower();
    // The stroke steps stop near their ends, so both layers are set to their exact final opacity
    // here.
    colorLayer->setOpacity(0);
    wetHair->setOpacity(255);
    showerHead->runAction(engine::Sequence::create(engine::DelayTime::create(0.5),
                                                   engine::MoveTo::create(0.3, designPoint(kShowerParked)),
                                                   engine::CallFunc::create([this] { showShampoo(); })));
}

void ShowerScene::showShampoo() {
    shampooBottle->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.7), engine::MoveTo::create(0.4, designPoint(kBottleAtWork))));
}

// Plays the pour without the player: touch is off from here until the callback shows the hand,
// about 2.55 s later. The foam starts to fade in at 0.35 s, just after the bottle has tilted and
// the sound has begun at 0.3 s.
void ShowerScene::pour(engine::Sprite* bottle, engine::Vec2 facePoint, float tilt, engine::Sprite* foam) {
    disableTouch();
    bottle->setPosition(faceToScene(facePoint));
    bottle->runAction(engine::Sequence::create(
        engine::RotateTo::create(0.2, tilt), engine::DelayTime::create(0.1),
        engine::CallFunc::create([] { Sfx::playsoundeffect("mfx/shampoo.mp3", false); }),
        engine::DelayTime::create(0.65), engine::RotateTo::create(0.2, 0), engine::DelayTime::create(0.1),
        engine::MoveBy::create(0.8, {800, 0}), engine::DelayTime::create(0.5),
        engine::CallFunc::create([this] {
            showHand();
            enableTouch();
        }),
        engine::Hide::create()));
    foam->runAction(engine::Sequence::create(engine::DelayTime::create(0.35), engine::FadeIn::create(1)));
}

void ShowerScene::showHand() {
    // its bob starts where it is shown, up first, and not before: a node's pause does not last
    // through the scene's entry
    hand->stopAllActions();
    // Lifts the pause that a touch put on the hand during the shampoo lathering; with it still in
    // force the bob wouldn't play for the conditioner.
    hand->resume();
    hand->setVisible(true);
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(1.5, {X(0), Y(150)}), engine::MoveBy::create(1.5, {X(0), -Y(150)}))));
}

void ShowerScene::pourShampoo() {
    // Clearing the flag first means that further moves don't drag the bottle out of the pour, and
    // a release doesn't send it back to the bar.
    shampooHeld = false;
    pour(shampooBottle, {300, 400}, -60, shampooFoam);
}

void ShowerScene::pourConditioner() {
    conditionerHeld = false;
    pour(conditionerBottle, {210, 450}, 30, conditionerFoam);
}

void ShowerScene::doneApplyingShampoo() {
    toolHeld = latheringShampoo = false;
    progressBar->setPercentage(0);
    stopToolSound();
    hand->setVisible(false);
    // Opens the shower step again. As hairWet is now set, the head rinses this time instead of
    // wetting.
    showerStepOpen = true;
    showerHead->runAction(engine::Sequence::create(engine::DelayTime::create(0.7),
                                                   engine::MoveTo::create(0.4, designPoint(kShowerAtWork))));
}

// Shared end of both rinses. dropShower puts the head back at its working place first, so the
// slide to the parking place starts from there and not from the finger.
void ShowerScene::rinsed(engine::Sprite* foam) {
    showerStepOpen = false;
    progressBar->setPercentage(0);
    dropShower();
    showerHead->runAction(engine::Sequence::create(engine::DelayTime::create(0.35),
                                                   engine::MoveTo::create(0.3, designPoint(kShowerParked))));
    for (const auto& bubble : bubbleHolder->getChildren()) {
        if (bubble->getTag() == 0) { // the one left over
            bubble->setTag(1);
            bubble->runAction(
                engine::Sequence::create(engine::ScaleTo::create(0.2, 0), engine::RemoveSelf::create()));
            break;
        }
    }
    // what the rinse left of the foam goes with the last bubble, so none lies on the finished hair
    foam->runAction(engine::FadeOut::create(0.2));
}

void ShowerScene::doneWashingShampoo() {
    // From here the hand lathers conditioner, and the next rinse works on the conditioner foam.
    conditionerPhase = true;
    rinsed(shampooFoam);
    // Puts the hand back at its start while it is hidden, because its bob moves relative to
    // wherever lathering left it.
    hand->setPosition(pictureToScene(startHair, kHandStart));
    conditionerBottle->runAction(engine::Sequence::create(
        engine::DelayTime::create(2), engine::MoveTo::create(0.8, designPoint(kBottleAtWork))));
}

void ShowerScene::doneApplyingConditioner() {
    toolHeld = latheringConditioner = false;
    stopToolSound();
    hand->setVisible(false);
    progressBar->setPercentage(0);
    showerStepOpen = true;
    showerHead->runAction(engine::Sequence::create(engine::DelayTime::create(0.7),
                                                   engine::MoveTo::create(0.4, designPoint(kShowerAtWork))));
}

// The dryer waits 2 s, well beyond the 0.65 s the shower head takes to leave and the 0.2 s the
// last bubble and foam need.
void ShowerScene::doneWashingConditioner() {
    rinsed(conditionerFoam);
    dryer->runAction(engine::Sequence::create(engine::DelayTime::create(2),
                                              engine::MoveTo::create(0.8, designPoint(kDryerAtWork))));
}

void ShowerScene::doneDrying() {
    disableTouch();
    // Touch has just been turned off, so the flags are cleared here and not left to the release of
    // the finger.
    toolHeld = dryerHeld = false;
    // Hides the bar with its fill, and also ends the drying hint, which stepHintPicture shows only
    // while this is visible.
    progressBack->setVisible(false);
    stopToolSound();
    dryer->runAction(engine::Sequence::create(engine::MoveTo::create(1.5, {X(1000), dryer->getPositionY()}),
                                              engine::CallFunc::create([this] { showFinalHair(); })));
}

// Cross-fades to the finished hair in 1 s. The sound and sparkle wait for that fade to end, and
// the next button follows 2 s after them.
void ShowerScene::showFinalHair() {
    dryHair->runAction(engine::FadeOut::create(1));
    wetHair->runAction(engine::FadeOut::create(1)); // what the dryer left of it

    finalHair->runAction(engine::FadeIn::create(1));
    TimedSteps::after(this, 1, [this] {
        Sfx::playsoundeffect("mfx/completion.mp3", false);
        Screen::place(this, engine::ParticleSystem::create("MakeupScene/dressblink2.plist"),
                      {.scale = ScaleRule::Average, .at = design(320, 480), .z = 15});
    });
    TimedSteps::after(this, 3, [this] { showNextButton(); });
}

void ShowerScene::showNextButton() {
    nextButton->setVisible(true);
}

void ShowerScene::nextButtonClicked() {
    goOnBy(Route::StudioMakeup);
}

void ShowerScene::addStepHint() {
    stepHint = Screen::sprite(this, "ShowerScene/Help/wet.png", {.z = 11, .visible = false});
    stepHint->setPosition(ActivityFrame::onBar(bottomBar, {200, 66}));
    stepHint->setScale(avg(0.8f));
    // Asks for the hint on every frame, since tools move by actions and no single event marks a
    // change of step. The picture is set only when it differs from the one shown, so a steady hint
    // costs no reload.
    schedule(
        [this](float) {
            const std::string picture = stepHintPicture();
            stepHint->setVisible(!picture.empty());
            if (!picture.empty() && picture != stepHint->picturePath()) {
                stepHint->setPicture(picture);
            }
        },
        0, "stepHint");
}

// The order settles overlaps: the hand comes first, then the shower head, the bottles and the
// dryer. After wetting, for example, the result is empty while the head leaves, and turns to the
// shampoo hint once that bottle slides in past the right edge.
std::string ShowerScene::stepHintPicture() const {
    // Read off the tools: the one at work says the step, and between steps the bar says nothing.
    const float right = engine::Director::get().getWinSize().width;
    const auto inView = [right](const engine::Node* tool) {
        return tool->isVisible() && tool->getPositionX() < right;
    };
    if (hand->isVisible()) {
        return "ShowerScene/Help/lather.png";
    }
    if (showerStepOpen && inView(showerHead)) {
        return hairWet ? "ShowerScene/Help/rinse.png" : "ShowerScene/Help/wet.png";
    }
    if (inView(shampooBottle)) {
        return "ShowerScene/Help/shampoo.png";
    }
    if (inView(conditionerBottle)) {
        return "ShowerScene/Help/conditioner.png";
    }
    if (inView(dryer) && progressBack->isVisible()) {
        return "ShowerScene/Help/dry.png";
    }
    return "";
}
