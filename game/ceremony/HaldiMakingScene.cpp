/*
 * Runs the scene in which the player makes haldi: yogurt, turmeric and honey are dragged into a
 * bowl in turn, and the mix is then stirred until it is finished. currentStep decides which
 * ingredient a touch can take and how a move is read. A drag that brings an item to the bowl's
 * collider starts a timed drop, which turns touch off, advances the step and turns touch on again
 * when the next tool is ready. After the honey a spoon slides in, and each counted stirring move
 * feeds both the progress bar and the stages of the mixture. Reaching the last stage starts a
 * chain of timers that ends in the Spa scene.
 */
#include "game/ceremony/HaldiMakingScene.h"

#include "engine/actions/Action.h"
#include "engine/core/Format.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ProgressBar.h"
#include "game/common/ActivityFrame.h"
#include "game/common/MultiRes.h"
#include "game/common/Navigator.h"
#include "game/common/Screen.h"
#include "game/common/SettingsKeys.h"
#include "game/common/Sfx.h"
#include "game/common/TimedSteps.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Children of the yogurt bowl, the turmeric spoon and the mixing bowl, by tag.
constexpr int kYogurtTag = 1, kShadowTag = 2, kStreamTag = 3;
constexpr int kSpoonTurmericTag = 1;
// Tags need to differ only among the children of one parent, so the numbers start again at 1 here.
// The pouring honey and the mixture share tag 4, so a lookup by tag cannot tell them apart; the
// code reaches both through their members.
constexpr int kYogurtLayerTag = 1, kTurmericLayerTag = 2, kHoneyLayerTag = 3, kPourAndMixtureTag = 4;
// Counts among the item's own siblings: it lifts a held ingredient above the rest of the
// ingredient layer, whose ticks stand at -1.
constexpr int kHeldZ = 4;
// A stirring move counts only this near the bowl (design points above or below its position).
constexpr float kStirBand = 200;
// 300 counted moves add 99.9 to the bar. The bar and the mixture's stages advance separately: with
// stirCount starting at 0, the mix ends on counted move kMovesPerStage * (kMixtureStages - 1) + 1,
// so a change to either constant needs a matching change here.
constexpr float kPercentPerStir = 0.333f;

// Wraps a plain function as an action, so that it can take its turn between the delays and moves
// of a Sequence.
engine::ActionPtr call(std::function<void()> step) {
    return engine::CallFunc::create(std::move(step));
}

// Swells the node by 5% and back every half second, without end. A pulsing ingredient is paused
// while it is held, and startDrop removes the pulse for good.
void pulse(engine::Node* node) {
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.25, MultiRes::getMultiResX(1)),
                                 engine::ScaleTo::create(0.25, MultiRes::getMultiResX(1.05f)))));
}

// A node's box in the world (the parents here are neither scaled nor turned).
engine::Rect worldBox(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    // The bounding box is in the parent's space, so its corner has to be converted before it can
    // be compared with a touch or with a box from another parent.
    const engine::Vec2 origin = node->getParent()->convertToWorldSpace(box.origin);
    return {origin.x, origin.y, box.size.width, box.size.height};
}

// Starts from half size on every call, so the same picture can pop in again after it has been
// hidden and given another image.
void popIn(engine::Sprite* help) {
    help->setVisible(true);
    help->setScale(MultiRes::getMultiResAvg(0.5f));
    help->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(0.2, MultiRes::getMultiResAvg(1))));
}

} // namespace

std::shared_ptr<engine::Scene> HaldiMakingScene::scene() {
    return sceneOf<HaldiMakingScene>();
}

// Resets the step, the stage and the held state after the screen is built. Touch is still off at
// this point, so no input can arrive before they are set.
bool HaldiMakingScene::init() {
    if (!ActivityScene::init()) {
        return false;
    }
    Screen::banner(this);
    Flow::setScene(SceneId::HaldiMaking);
    initCharacter();
    initScreen();
    toolHeld = false;
    currentStep = kYogurtStep;
    mixtureStage = 1;
    spoonSoundId = 0;
    Sfx::loadSounds("mfx/turmeric.mp3", "mfx/itempick.mp3", "mfx/yogurt.mp3", "mfx/honey.mp3",
                    "mfx/spoonmixing.mp3", "mfx/completion.mp3", nullptr);
    return true;
}

void HaldiMakingScene::initCharacter() {
    FigureStyle style;
    style.faceZ = 0;
    style.afterHair = {{"HaldiMakingScene/jewelry.png", {158, 225.5f}, 4}};
    figure = BrideFigure::build(this, style);
    characterIndex = figure.characterIndex;
}

void HaldiMakingScene::initScreen() {
    Screen::background(this, "HaldiMakingScene/bg.png", ScaleRule::Stretch540);
    const ProgressFrame progress = ActivityFrame::progress(
        this, {.scale = ScaleRule::Average, .at = design(320, 660), .z = 10, .visible = false});
    progressBack = progress.back;
    progressBar = progress.bar;
    // The order matters: initMixtureBowl places the bowl from a point of the recipe panel, and the
    // button below is placed with barPoint, which needs the bottom bar made by initIngredients.
    initRecipe();
    initIngredients();
    initMixtureBowl();
    auto recipeButton = Screen::button("HaldiMakingScene/bowl.png", "HaldiMakingScene/bowl.png",
                                       [this](engine::ImageButton* pressed) { showRecipe(pressed); },
                                       {.scale = ScaleRule::Average});
    recipeButton->setPosition(barPoint(328, 95));
    pulse(recipeButton.get());
    Screen::menu(this, {recipeButton}, {.z = 4});
    // Touch on the scene stays off until okClicked has brought the ingredients up; until then the
    // player works through the menu buttons alone.
    finishSetUp({.touchEnabled = false});
}

void HaldiMakingScene::initRecipe() {
    recipeBackground =
        Screen::sprite(this, "HaldiMakingScene/mixbg.png",
                       {.scale = ScaleRule::Average, .at = design(320, 545), .z = 3, .visible = false});
    recipeCard = Screen::sprite(recipeBackground, "HaldiMakingScene/recipe.png", {.at = pixels(310, 309)});
    auto ok = Screen::button("HaldiMakingScene/ok.png", "HaldiMakingScene/oks.png",
                             [this](engine::ImageButton*) { okClicked(); }, {});
    okMenu = Screen::menu(recipeBackground, {ok}, {.at = pixels(310, 0)});
    helpPicture =
        Screen::sprite(this, "HaldiMakingScene/help1.png",
                       {.scale = ScaleRule::Average, .at = design(320, 740), .z = 3, .visible = false});
}

void HaldiMakingScene::initIngredients() {
    bottomBar = ActivityFrame::bottomBar(this, 3);
    // The ingredients start 300 points below their places and rise when the recipe is closed.
    ingredientLayer = Screen::place(this, engine::Layer::create(), {.at = design(0, -300), .z = 5});
    // Bar points are scene positions, used here unchanged as positions in the layer. They match
    // the bar only once the layer stands at (0, 0), where okClicked moves it; until then
    // everything sits 300 design points too low.
    const auto onBar = [this](float x, float y) { return pixels(barPoint(x, y).x, barPoint(x, y).y); };
    yogurtBowl = Screen::sprite(ingredientLayer, "HaldiMakingScene/Yogurt/bowl.png",
                                {.scale = ScaleRule::Average, .at = onBar(107, 77)});
    Screen::sprite(yogurtBowl, "HaldiMakingScene/Yogurt/yogurt.png",
                   {.at = pixels(91, 78), .z = 1, .tag = kYogurtTag});
    Screen::sprite(yogurtBowl, "HaldiMakingScene/Yogurt/shadow.png",
                   {.at = pixels(91, -6), .z = -1, .tag = kShadowTag});
    // The stream is turned 62 degrees to offset the tilt of its parent: dropYogurt turns the bowl
    // by -60, which leaves the stream about 2 degrees from upright. Changing one angle means
    // changing the other.
    Screen::sprite(yogurtBowl, "HaldiMakingScene/Yogurt/yougurt pouring.png",
                   {.at = pixels(-56, 43), .z = 1, .tag = kStreamTag, .visible = false})
        ->setRotation(62);
    turmericBowl = Screen::sprite(ingredientLayer, "HaldiMakingScene/Turmeric/turmeric bowl.png",
                                  {.scale = ScaleRule::Average, .at = onBar(328, 80)});
    // The resting place is a point of the turmeric bowl, taken through world space into the layer.
    // The layer's lowered start enters both conversions and cancels out. The spoon is the bowl's
    // sibling, not its child, so it can be dragged alone.
    const engine::Vec2 spoonRest =
        ingredientLayer->convertToNodeSpace(turmericBowl->convertToWorldSpace({130, 124}));
    turmericSpoon = Screen::sprite(ingredientLayer, "HaldiMakingScene/Turmeric/spoon.png",
                                   {.scale = ScaleRule::Average, .at = pixels(spoonRest.x, spoonRest.y)});
    // As a child of the spoon the powder travels with it, and dropTurmeric hides it to show the
    // spoon emptied.
    Screen::sprite(turmericSpoon, "HaldiMakingScene/Turmeric/spoon turmeric.png",
                   {.at = pixels(25, 16), .z = 1, .tag = kSpoonTurmericTag});
    honeyJar = Screen::sprite(ingredientLayer, "HaldiMakingScene/Honey/honey jar.png",
                              {.scale = ScaleRule::Average, .at = onBar(535, 108)});
    const engine::Vec2 dipperRest =
        ingredientLayer->convertToNodeSpace(honeyJar->convertToWorldSpace({70, 172}));
    honeyDipper = Screen::sprite(ingredientLayer, "HaldiMakingScene/Honey/honey comb.png",
                                 {.scale = ScaleRule::Average, .at = pixels(dipperRest.x, dipperRest.y)});
    addRecipeTicks();
}

void HaldiMakingScene::addRecipeTicks() {
    // Each ingredient's place on the bar shows it ticked from the moment it goes into the bowl,
    // so the emptied bar keeps the recipe's progress. Behind the ingredients, rising with them.
    const struct {
        const char* picture;
        float x, y;
        int step;
    } places[] = {{"HaldiMakingScene/done yogurt.png", 107, 68, kYogurtStep},
                  {"HaldiMakingScene/done turmeric.png", 328, 68, kTurmericStep},
                  {"HaldiMakingScene/done honey.png", 535, 68, kHoneyStep}};
    for (const auto& place : places) {
        const engine::Vec2 at = barPoint(place.x, place.y);
        engine::Sprite* tick = Screen::sprite(
            ingredientLayer, place.picture,
            {.scale = ScaleRule::Average, .at = pixels(at.x, at.y), .z = -1, .visible = false});
        // Each picture is kept with the step that earns it, so showRecipeTicks can work out the
        // whole bar from currentStep alone.
        recipeTicks.push_back({tick, place.step});
    }
}

void HaldiMakingScene::showRecipeTicks() {
    for (const RecipeTick& tick : recipeTicks) {
        // A tick shows once its step has been passed: when the yogurt is dropped, currentStep
        // moves on from kYogurtStep and the first tick appears. This relies on the step constants
        // rising in the order of the recipe, with stirring last.
        tick.picture->setVisible(currentStep > tick.step);
    }
}

void HaldiMakingScene::initMixtureBowl() {
    // The bowl takes its place from the panel but is a child of the scene, so it stays in view
    // when doneMakingHaldi hides the panel.
    const engine::Vec2 bowlAt = recipeBackground->convertToWorldSpace({310, 200});
    mixtureBowl = Screen::sprite(
        this, "HaldiMakingScene/bowl.png",
        {.scale = ScaleRule::Average, .at = pixels(bowlAt.x, bowlAt.y), .z = 4, .visible = false});
    const engine::Vec2 colliderAt = mixingBowlPoint(148, 160);
    // An unseen target over the bowl. It is made transparent, not scaled down, because
    // onTouchMoved needs its full box to tell when an item has arrived.
    bowlCollider = Screen::sprite(this, "HaldiMakingScene/bowl collider.png",
                                  {.at = pixels(colliderAt.x, colliderAt.y), .z = 4});
    bowlCollider->setOpacity(0);
    // The layers start unseen in the way that suits their entrance: yogurt and honey at scale 0,
    // to grow with ScaleTo, and turmeric at opacity 0, to come in with FadeIn. A new layer must
    // start to match its own action.
    yogurtLayer = Screen::sprite(mixtureBowl, "HaldiMakingScene/Yogurt/yogurt in bowl.png",
                                 {.at = pixels(148, 152), .tag = kYogurtLayerTag});
    yogurtLayer->setScale(0);
    turmericLayer = Screen::sprite(mixtureBowl, "HaldiMakingScene/Turmeric/turmeric in bowl.png",
                                   {.at = pixels(129, 154), .z = 1, .tag = kTurmericLayerTag});
    turmericLayer->setOpacity(0);
    honeyLayer = Screen::sprite(mixtureBowl, "HaldiMakingScene/Honey/honey in bowl.png",
                                {.at = pixels(185, 156), .z = 2, .tag = kHoneyLayerTag});
    honeyLayer->setScale(0);
    honeyPour = Screen::sprite(mixtureBowl, "HaldiMakingScene/Honey/Pouring/1.png",
                               {.at = pixels(217, 288), .z = 2, .tag = kPourAndMixtureTag, .visible = false});
    mixture = Screen::sprite(mixtureBowl, "HaldiMakingScene/Mixture/1.png",
                             {.at = pixels(148, 151), .z = 3, .tag = kPourAndMixtureTag});
    // The spoon waits far to the right of the bowl, at 717 where the bowl's layers sit around 148,
    // so that showSpoon can slide it in.
    const engine::Vec2 spoonAt = mixingBowlPoint(717, 190);
    stirringSpoon = Screen::sprite(
        this, "HaldiMakingScene/spoon.png",
        {.scale = ScaleRule::Average, .at = pixels(spoonAt.x, spoonAt.y), .z = 5, .visible = false});
    // Two opposite corners in bowl points, 193 wide and 23 high before scaling, turned into scene
    // positions because the spoon is a child of the scene. The low corner must stay below and left
    // of the high one, or the clamps in onTouchMoved get their limits reversed.
    const engine::Vec2 low = mixingBowlPoint(77, 162);
    const engine::Vec2 high = mixingBowlPoint(270, 185);
    stirArea = {low.x, low.y, high.x - low.x, high.y - low.y};
}

engine::Vec2 HaldiMakingScene::barPoint(float x, float y) const {
    return ActivityFrame::onBar(bottomBar, {x, y});
}

// Gives a point of the mixing bowl in the scene's own space, for children of the scene. Items in
// the ingredient layer need overBowl instead. The answer follows the bowl's position and scale at
// the time of the call.
engine::Vec2 HaldiMakingScene::mixingBowlPoint(float x, float y) const {
    return convertToNodeSpace(mixtureBowl->convertToWorldSpace({x, y}));
}

void HaldiMakingScene::showRecipe(engine::ImageButton* button) {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    button->setVisible(false);
    // The sheet goes at z 2, just under the panel at z 3. It does not exist until the recipe is
    // opened, which is why doneMakingHaldi tests the pointer.
    sheet = Screen::sprite(this, "Dialogs/sheet.png",
                           {.scale = ScaleRule::Stretch, .at = design(320, 480), .z = 2});
    recipeBackground->setVisible(true);
    recipeBackground->setScale(0.5f);
    Screen::applyScale(recipeBackground, ScaleRule::Min);
    recipeBackground->runAction(
        engine::EaseBounceOut::create(engine::ScaleTo::create(0.2, MultiRes::getMultiResMin(1))));
}

void HaldiMakingScene::okClicked() {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    recipeCard->setVisible(false);
    okMenu->setVisible(false);
    mixtureBowl->setVisible(true);
    // Ends the 300-point offset, so from here on layer positions and scene positions agree.
    ingredientLayer->runAction(engine::EaseOut::create(engine::MoveTo::create(0.3, {0, 0}), 1));
    // The half second outlasts the 0.3 second rise, so touch is turned on when the yogurt bowl
    // already stands in its place on the bar.
    yogurtBowl->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), call([this] {
                                                       pulse(yogurtBowl);
                                                       popIn(helpPicture);
                                                       enableTouch();
                                                   })));
}

// Picks up at most one tool. An ingredient can be taken only in its own step, which keeps the
// recipe in order.
bool HaldiMakingScene::onTouchBegan(const engine::Touch& touch) {
    // While a tool is held, a further touch picks nothing up, so heldHome keeps the place of the
    // tool already in hand.
    if (toolHeld) {
        return true;
    }
    const engine::Vec2 at = touch.getLocation();
    engine::Sprite* picked = nullptr;
    if (currentStep == kYogurtStep && worldBox(yogurtBowl).containsPoint(at)) {
        picked = yogurtBowl;
        yogurtBowl->getChildByTag(kShadowTag)->setVisible(false);
    } else if (currentStep == kTurmericStep && worldBox(turmericSpoon).containsPoint(at)) {
        picked = turmericSpoon;
    } else if (currentStep == kHoneyStep &&
               (worldBox(honeyDipper).containsPoint(at) || worldBox(honeyJar).containsPoint(at))) {
        picked = honeyDipper; // the jar hands over its dipper
    } else if (worldBox(stirringSpoon).containsPoint(at)) {
        picked = stirringSpoon;
        // The loop's id is kept so that onTouchFinished can stop it; 0 stands for no loop.
        spoonSoundId = Sfx::playsoundeffect("mfx/spoonmixing.mp3", true);
    }
    if (picked) {
        // Taken before the first move changes the position. It is where a missed drag returns to,
        // and where the spoon and the dipper go back to before they sink.
        heldHome = picked->getPosition();
        toolHeld = true;
        heldItem = picked;
        picked->setLocalZOrder(kHeldZ);
        Sfx::playsoundeffect("mfx/itempick.mp3", false);
        // Pausing holds the pulse still while the item is dragged, and the scale is then set
        // because the pulse may have stopped part way through a swell.
        picked->pause();
        picked->setScale(avg(1));
    }
    return true;
}

// Has two modes. In the stirring step a move drives the spoon and the mixture; in the earlier
// steps it drags the held item and tests whether it has reached the bowl.
void HaldiMakingScene::onTouchMoved(const engine::Touch& touch) {
    if (!toolHeld) {
        return;
    }
    const engine::Vec2 p = touch.getLocation();
    if (currentStep == kStirringStep) {
        const float bowlY = mixtureBowl->getPositionY();
        const float band = avg(kStirBand);
        // A move outside the band neither shifts the spoon nor counts. Inside it every move
        // counts, even when the finger is beyond the stir area and the clamp holds the spoon at
        // the edge.
        if (p.y <= bowlY - band || p.y >= bowlY + band) {
            return;
        }
        stirringSpoon->setPosition(std::clamp(p.x, stirArea.minX(), stirArea.maxX()),
                                   std::clamp(p.y, stirArea.minY(), stirArea.maxY()));
        // The count is tested before it is raised: after kMovesPerStage moves the next one changes
        // the picture, resets the count and is itself the first move of the new stage.
        if (stirCount == kMovesPerStage) {
            changeMixtureTexture();
            stirCount = 0;
        }
        ++stirCount;
        progressBar->setPercentage(progressBar->getPercentage() + kPercentPerStir);
        return;
    }
    if (!heldItem) {
        return;
    }
    // The item has to be moved before the test below, so that the boxes compared are those of this
    // move.
    heldItem->setPosition(heldItem->getParent()->convertToNodeSpace(p));
    const engine::Rect drop = worldBox(bowlCollider);
    // The tests ask which item touches the target, not which one is held. A used item left over
    // the collider would start its drop again, so each drop must end with its item out of the way:
    // the yogurt bowl goes 400 to the right, the spoon and the dipper sink by 400.
    if (worldBox(yogurtBowl).intersectsRect(drop)) {
        dropYogurt();
    } else if (worldBox(turmericSpoon).intersectsRect(drop)) {
        dropTurmeric();
    } else if (worldBox(honeyDipper).intersectsRect(drop)) {
        dropHoney();
    }
}

// Common start of the three drops. Clearing heldItem keeps the end of the current touch from
// sending the item home in mid-pour. The resume undoes the pause made at pick-up, so that later
// moves of the item can run; the pulse is stopped first so that it does not come back. Adding one
// to currentStep relies on the ingredient steps being consecutive.
void HaldiMakingScene::startDrop(engine::Node* item) {
    disableTouch();
    toolHeld = false;
    item->stopAllActions();
    item->resume();
    heldItem = nullptr;
    ++currentStep;
    showRecipeTicks();
}

// Gives a point of the mixing bowl in the ingredient layer's space, which is where the dropped
// items have their positions.
engine::Vec2 HaldiMakingScene::overBowl(float x, float y) const {
    return ingredientLayer->convertToNodeSpace(mixtureBowl->convertToWorldSpace({x, y}));
}

// Drops the item by 400 after a short wait, 0.85 seconds in all, then runs the given step. An
// empty function is allowed and adds nothing to the sequence.
void HaldiMakingScene::sinkAway(engine::Node* item, std::function<void()> then) {
    std::vector<engine::ActionPtr> steps{engine::DelayTime::create(0.15),
                                         engine::MoveBy::create(0.7, {X(0), Y(-400)})};
    if (then) {
        steps.push_back(call(std::move(then)));
    }
    item->runAction(engine::Sequence::create(std::move(steps)));
}

// Closes a drop: the next ingredient begins to pulse and touch, off since startDrop, comes back
// on.
void HaldiMakingScene::readyFor(engine::Node* next) {
    pulse(next);
    enableTouch();
}

// The stream runs from 0.3 to 0.8 seconds while the yogurt in the bowl grows until 0.9. At 1.3 the
// bowl is set upright and slides off, and at 2.0 the turmeric spoon can be taken.
void HaldiMakingScene::dropYogurt() {
    startDrop(yogurtBowl);
    helpPicture->setVisible(false);
    yogurtBowl->setRotation(-60);
    yogurtBowl->setPosition(overBowl(215, 330));
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3), call([this] {
            yogurtBowl->getChildByTag(kYogurtTag)->setVisible(false);
            yogurtBowl->getChildByTag(kStreamTag)->setVisible(true);
            yogurtLayer->setVisible(true);
            yogurtLayer->runAction(engine::ScaleTo::create(0.6, 1));
            Sfx::playsoundeffect("mfx/yogurt.mp3", false);
        }),
        engine::DelayTime::create(0.5),
        call([this] { yogurtBowl->getChildByTag(kStreamTag)->setVisible(false); }),
        engine::DelayTime::create(0.5), call([this] {
            yogurtBowl->setRotation(0);
            yogurtBowl->runAction(engine::Sequence::create(engine::MoveBy::create(0.7, {X(400), Y(0)}),
                                                           call([this] { readyFor(turmericSpoon); })));
        })));
}

// The spoon empties at 0.2 seconds. At 0.7 it returns to its bowl so that both sink together, and
// at 1.55 the honey dipper can be taken.
void HaldiMakingScene::dropTurmeric() {
    startDrop(turmericSpoon);
    turmericSpoon->setPosition(overBowl(215, 280));
    runAction(engine::Sequence::create(engine::DelayTime::create(0.2), call([this] {
                                           turmericSpoon->getChildByTag(kSpoonTurmericTag)->setVisible(false);
                                           turmericLayer->setVisible(true);
                                           turmericLayer->runAction(engine::FadeIn::create(0.3));
                                           Sfx::playsoundeffect("mfx/turmeric.mp3", false);
                                       }),
                                       engine::DelayTime::create(0.5), call([this] {
                                           sinkAway(turmericBowl);
                                           // heldHome still holds the spoon's place, since touch
                                           // has been off since the drop began and nothing else
                                           // has been picked up.
                                           turmericSpoon->setPosition(heldHome);
                                           sinkAway(turmericSpoon, [this] { readyFor(honeyDipper); });
                                       })));
}

// The pour replaces the dipper at 0.2 seconds and changes picture at 0.8 and 1.4, while the honey
// in the bowl grows from 1.05 to 1.65. At 2.0 the dipper is back and sinks with the jar. showSpoon
// follows at about 3.35.
void HaldiMakingScene::dropHoney() {
    startDrop(honeyDipper);
    honeyDipper->setPosition(overBowl(215, 300));
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2), call([this] {
            honeyDipper->setVisible(false);
            honeyPour->setVisible(true);
            honeyPour->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.6), call([this] {
                    honeyPour->setPicture("HaldiMakingScene/Honey/Pouring/2.png");
                    Sfx::playsoundeffect("mfx/honey.mp3", false);
                }),
                engine::DelayTime::create(0.6),
                call([this] { honeyPour->setPicture("HaldiMakingScene/Honey/Pouring/3.png"); })));
            honeyLayer->setVisible(true);
            honeyLayer->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.85), engine::ScaleTo::create(0.6, 1)));
        }),
        engine::DelayTime::create(1.8), call([this] {
            honeyPour->setVisible(false);
            honeyDipper->setVisible(true);
            honeyDipper->setPosition(heldHome);
            stirringSpoon->setVisible(true);
            sinkAway(honeyJar);
            sinkAway(honeyDipper, [this] { TimedSteps::after(this, 0.5, [this] { showSpoon(); }); });
        })));
}

// Slides the spoon to the bowl and opens the stirring step on arrival, 1.15 seconds later. Touch
// is still off from the honey drop, so the spoon cannot be caught on its way.
void HaldiMakingScene::showSpoon() {
    stirringSpoon->setVisible(true);
    stirringSpoon->runAction(
        engine::Sequence::create(engine::MoveTo::create(1.15, mixingBowlPoint(217, 190)), call([this] {
                                     enableTouch();
                                     stirringSpoon->setPicture("HaldiMakingScene/spoon2.png");
                                     progressBack->setVisible(true);
                                     currentStep = kStirringStep;
                                     showRecipeTicks();
                                     helpPicture->setPicture("HaldiMakingScene/help2.png");
                                     popIn(helpPicture);
                                 })));
}

// Moves the mixture on by one picture. The second test is not an else: the call that reaches the
// last stage also ends the stirring.
void HaldiMakingScene::changeMixtureTexture() {
    if (mixtureStage < kMixtureStages) {
        turmericLayer->setVisible(false);
        ++mixtureStage;
        mixture->setPicture(engine::format("HaldiMakingScene/Mixture/%i.png", mixtureStage));
        helpPicture->setVisible(false);
    }
    if (mixtureStage == kMixtureStages) {
        // Touch and toolHeld are cleared at once so that no further move comes back here. Another
        // call at the last stage would add a second sparkle and schedule doneMakingHaldi again.
        disableTouch();
        toolHeld = false;
        heldItem = nullptr;
        Sfx::playsoundeffect("mfx/completion.mp3", false);
        // kSparkleTag must differ from the tags of the bowl's other children, because
        // doneMakingHaldi removes the sparkle by tag and could otherwise take a layer away.
        Screen::place(mixtureBowl, engine::ParticleSystem::create("MakeupScene/necklace.plist"),
                      {.at = pixels(145, 127), .z = 11, .tag = kSparkleTag});
        TimedSteps::after(this, 1.5, [this] { doneMakingHaldi(); });
    }
}

void HaldiMakingScene::doneMakingHaldi() {
    progressBack->setVisible(false);
    stirringSpoon->setVisible(false);
    if (sheet) {
        sheet->setVisible(false);
    }
    recipeBackground->setVisible(false);
    // its sparks are left where they were thrown, so they would stay on the bride's face
    mixtureBowl->removeChildByTag(kSparkleTag);
    // The finished bowl goes to the bar point (328, 95), where the recipe button stood, and the
    // timed exit starts once it has arrived.
    mixtureBowl->runAction(engine::Sequence::create(engine::DelayTime::create(0.2),
                                                    engine::MoveTo::create(0.3, barPoint(328, 95)),
                                                    call([this] { showNextButton(); })));
}

void HaldiMakingScene::showNextButton() {
    // The haldi needs no button: the scene goes on by itself a moment after the bowl has settled.
    TimedSteps::after(this, 1, [this] { nextButtonClicked(); });
}

// Called by the timer in showNextButton, so the button sound plays here without a press.
void HaldiMakingScene::nextButtonClicked() {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    Navigator::goTo(SceneId::Spa, Transition::fade(0.5f));
}

void HaldiMakingScene::onTouchEnded(const engine::Touch&) {
    onTouchFinished(false);
}

void HaldiMakingScene::onTouchCancelled(const engine::Touch&) {
    onTouchFinished(true);
}

// Ends a touch. While stirring, the spoon stays where it is and the sound loop stops; in the
// earlier steps an item that missed the bowl goes back to heldHome.
void HaldiMakingScene::onTouchFinished(bool cancelled) {
    if (currentStep == kStirringStep) {
        if (spoonSoundId) {
            Sfx::stopSound(spoonSoundId);
            spoonSoundId = 0;
        }
        // After a cancel the spoon stays in hand, so the next touch goes on stirring wherever it
        // begins.
        if (!cancelled) {
            toolHeld = false;
        }
        return;
    }
    if (!heldItem) {
        return;
    }
    toolHeld = false;
    // Lets the pulse paused at pick-up run on, so the returned item invites another try.
    heldItem->resume();
    heldItem->setPosition(heldHome);
    // onTouchBegan hid the shadow when the bowl was lifted. In this step the yogurt bowl is the
    // ingredient being returned, so its shadow comes back with it.
    if (currentStep == kYogurtStep) {
        yogurtBowl->getChildByTag(kShadowTag)->setVisible(true);
    }
    heldItem = nullptr;
}
