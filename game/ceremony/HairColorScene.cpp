/*
 * Leads the player through dyeing the bride's hair as a chain of steps, each started by the end of
 * the one before. A colour picked in the side table opens the mixing props; the developer and then
 * the tube are dragged up and poured, the applier stirs the bowl, and the same applier then paints
 * the hair before the next button appears. Touch is switched off while a pour or move plays and on
 * again when the next tool is ready. The held flags say which tool the finger drags, and
 * applierLoaded tells stirring from painting.
 */
#include "game/ceremony/HairColorScene.h"

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Format.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/common/ActivityFrame.h"
#include "game/common/MultiRes.h"
#include "game/common/Screen.h"
#include "game/common/SettingsKeys.h"
#include "game/common/Sfx.h"
#include "game/common/ThumbnailCells.h"
#include "game/common/TimedSteps.h"

#include <cmath>

namespace {

// A tool is poured once it is lifted this high (design points): the developer from Y(450) on,
// the tube only above it.
constexpr float kPourHeight = 450;
// A mix or a painting is finished on the first overlapping move that finds it above this.
constexpr int kFullOpacity = 244;
// Each move with a tool held adds 0.75 to strokeStep, which drops to 0 on reaching 2. From 0 it
// runs 0.75, 1.5, 2.25 and back to 0, a cycle of three moves.
constexpr float kStrokeStep = 0.75f;
constexpr float kStrokeCycle = 2;

// Swings the node between two scales, 0.3 s each way, without end. It stops when the node's
// actions are stopped, as onTouchBegan does on picking a tool up. The factors are design values,
// scaled here for the window.
engine::Action* pulse(engine::Node* node, float low, float high) {
    return node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.3, MultiRes::getMultiResAvg(low)),
                                 engine::ScaleTo::create(0.3, MultiRes::getMultiResAvg(high)))));
}

engine::ActionPtr call(std::function<void()> step) {
    return engine::CallFunc::create(std::move(step));
}

} // namespace

std::shared_ptr<engine::Scene> HairColorScene::scene() {
    return sceneOf<HairColorScene>();
}

// The order matters: addHairColors places its table against the sidebar that initScreen makes.
bool HairColorScene::init() {
    if (!ActivityScene::init()) {
        return false;
    }
    Screen::banner(this)->setScaleY(avg(1));
    Flow::setScene(SceneId::HairColor);
    // The stored choice starts at colour 1 on each visit; colorChosen overwrites it with the
    // player's pick.
    engine::SettingsStore::shared().setInt(Keys::SelectedColor, 1);
    initCharacter();
    initScreen();
    addHairColors();
    strokeStep = 0.01f;
    Sfx::loadSounds("mfx/maskapplying.mp3", "mfx/shower.mp3", "mfx/itempick.mp3",
                    "Voice overs/Spa/bubbles.mp3", "Voice overs/Spa/mask.mp3", "mfx/itemapply.mp3",
                    "mfx/spoonmixing.mp3", "mfx/scrub applying.mp3", "mfx/pouring.mp3", "mfx/swipe left.mp3",
                    "mfx/honey.mp3", "mfx/completion.mp3", nullptr);
    return true;
}

void HairColorScene::initCharacter() {
    FigureStyle style;
    style.hair = false;
    style.dress = false;
    style.closedEyes = true;
    const int color = BrideFigure::storedHairColor();
    // The order of these two entries is the order in which they are read back from
    // figure.afterBrows below: hair first, paste second.
    style.afterBrows = {
        {engine::format("ShowerScene/Hair/%i/start.png", color), {150, 84}, 7},
        {BrideFigure::dyePaste(color), {167.5f, 40}, 7, 0}, // takes the chosen colour's paste
    };
    figure = BrideFigure::build(this, style);
    characterIndex = figure.characterIndex;
    hair = figure.afterBrows[0];
    colorOverlay = figure.afterBrows[1];
}

void HairColorScene::initScreen() {
    Screen::background(this, "HairColorScene/bg.png", ScaleRule::Stretch540);
    // The bar comes before the hint, whose position is worked out from it by barPoint.
    bottomBar = ActivityFrame::bottomBar(this, 10);
    addColorHint();
    // The sidebar and the colour table both hang from this holder, so colorChosen can slide them
    // away with one move.
    sidebarHolder = Screen::place(this, engine::Node::create(), {.z = 10});
    const engine::Size window = engine::Director::get().getWinSize();
    sidebar = Screen::sprite(sidebarHolder, "MakeupScene/sidebar.png",
                             {.scale = ScaleRule::Average,
                              .at = pixels(window.width, window.height * 0.5f),
                              .z = 3,
                              .anchor = engine::Vec2{1, 0.5f}});
    // Touch on the layer stays off until the developer bottle has arrived; the colour table has
    // its own touch switch.
    finishSetUp({.settingsZ = 20, .touchEnabled = false});
}

void HairColorScene::addColorHint() {
    // The bar says the first step while the colours wait for a choice; the tools come after.
    colorHint = Screen::sprite(this, "HairColorScene/help.png", {.z = 10, .visible = false});
    colorHint->setPosition(barPoint(300, 66));
    colorHint->setScale(avg(0.85f));
    // The hint follows the table's touch switch, so it goes when tableCellTouched turns that off
    // and no other step has to hide it. The null test covers the time before addHairColors has
    // made the table.
    schedule([this](float) { colorHint->setVisible(colorTable && colorTable->isTouchEnabled()); }, 0,
             "colorHint");
}

// The table is a child of the holder, not of the sidebar, so the sidebar's point (25, 60) goes
// through world space into the holder's coordinates.
void HairColorScene::addHairColors() {
    colorTable = ThumbnailCells::addTable(
        sidebarHolder, this, this, {avg(130), avg(514)},
        sidebarHolder->convertToNodeSpace(sidebar->convertToWorldSpace({25, 60})), 10, true);
}

engine::Vec2 HairColorScene::barPoint(float x, float y) const {
    return ActivityFrame::onBar(bottomBar, {x, y});
}

// Turns a point of the bowl's picture into this layer's coordinates, because the tools are the
// layer's children. The result holds for the bowl's position and scale at the moment of the call:
// (300, 290) is one place while the bowl is large and another once it has shrunk onto the bar.
// Needs the bowl, so call it after showMixingDialog has made it.
engine::Vec2 HairColorScene::bowlPoint(float x, float y) const {
    return convertToNodeSpace(bowl->convertToWorldSpace({x, y}));
}

size_t HairColorScene::numberOfCellsInTableView(engine::TableView&) {
    return kColorCount;
}

engine::Size HairColorScene::cellSizeForTable(engine::TableView&) {
    return {X(100), Y(100)};
}

std::shared_ptr<engine::TableViewCell> HairColorScene::tableCellAtIndex(engine::TableView& table,
                                                                        size_t idx) {
    return ThumbnailCells::cell(table,
                                engine::format("HairColorScene/Hair Colors/Thumbnails/%zu.png", idx + 1));
}

void HairColorScene::tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) {
    Sfx::playsoundeffect("mfx/itemapply.mp3", false);
    table.setTouchEnabled(false); // one choice only
    ThumbnailCells::pop(cell);
    // Cells count from 0 and colours from 1, as in the thumbnail names: the first cell is colour
    // 1.
    colorChosen(static_cast<int>(cell.getIdx()) + 1);
}

// Records the choice in the field, the store and the flow before the sidebar moves, as later steps
// build their picture names from selectedColor.
void HairColorScene::colorChosen(int color) {
    selectedColor = color;
    engine::SettingsStore::shared().setInt(Keys::SelectedColor, selectedColor);
    Flow::setHairColorChosen(true);
    // the brush reveals the paste the shower will wash out, in the colour mixed in the bowl
    colorOverlay->setPicture(BrideFigure::dyePaste(selectedColor));
    // The mixing props appear 0.75 s after this starts: half a second of sliding and a quarter of
    // waiting.
    sidebarHolder->runAction(engine::Sequence::create(
        call([] { Sfx::playsoundeffect("mfx/swipe right.mp3", false); }),
        engine::EaseElasticIn::create(engine::MoveTo::create(0.5, Screen::point(design(230, 0))), 1.5f),
        engine::DelayTime::create(0.25), call([this] { showMixingDialog(); })));
}

// Creates the props of the whole mixing stage at once. The tube and applier are set far to the
// right and stay there until showColorTube and showApplier bring them in; the progress frame stays
// hidden until stirring begins.
void HairColorScene::showMixingDialog() {
    Sfx::playsoundeffect("mfx/diapop.mp3", false);
    mixBackground = Screen::sprite(this, "HaldiMakingScene/mixbg.png",
                                   {.scale = ScaleRule::Min, .at = design(320, 500), .z = 11});
    mixBackground->setScale(0);
    mixBackground->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(0.3, avg(1))));
    const ProgressFrame progress = ActivityFrame::progress(
        this, {.scale = ScaleRule::Average, .at = design(320, 720), .z = 11, .visible = false});
    progressBack = progress.back;
    progressBar = progress.bar;
    // Made before the applier, whose starting place is computed from the bowl.
    bowl = Screen::sprite(this, "HairColorScene/bowl.png",
                          {.scale = ScaleRule::Min, .at = design(290, 500), .z = 11});
    developerBottle =
        Screen::sprite(this, "HairColorScene/color developer.png", {.scale = ScaleRule::Average, .z = 11});
    developerBottle->setPosition(barPoint(750, 120));
    // Touch comes on when the bottle has arrived, so it can't be grabbed during its slide. The
    // pulse below can run at the same time because it changes scale and the slide changes
    // position.
    developerBottle->runAction(engine::Sequence::create(
        call([] { Sfx::playsoundeffect("mfx/swipe left.mp3", false); }),
        engine::MoveTo::create(0.5, barPoint(320, 120)), call([this] { enableTouch(); })));
    pulse(developerBottle, 0.9f, 1);
    colorTube = Screen::sprite(this, "HairColorScene/color tube.png", {.scale = ScaleRule::Average, .z = 11});
    colorTube->setPosition(barPoint(800, 95));
    applier = Screen::sprite(this, "HairColorScene/applier.png", {.scale = ScaleRule::Average, .z = 12});
    applier->setPosition(bowlPoint(750, 290));
}

// Called in the middle of a drag, so it takes the bottle from the finger: with developerHeld
// cleared, lifting the finger no longer sends the bottle back to the bar. The tilt, pour, return
// and exit take 0.5 + 4.1 + 0.5 + 0.15 + 0.75 = 6 s, after which the tube comes in.
void HairColorScene::pourColorDeveloper() {
    disableTouch();
    developerHeld = toolHeld = false;
    developerBottle->setPosition(bowlPoint(100, 280));
    developerBottle->runAction(engine::Sequence::create(
        engine::RotateTo::create(0.5, 105), call([] { Sfx::playsoundeffect("mfx/pouring.mp3", false); }),
        engine::DelayTime::create(4.1), engine::RotateTo::create(0.5, 0), engine::DelayTime::create(0.15),
        call([] { Sfx::playsoundeffect("mfx/swipe right.mp3", false); }),
        engine::MoveBy::create(0.75, {X(-400), Y(0)}), call([this] { showColorTube(); })));
    // A child of the bottle, so it turns with it: 250 degrees of its own plus the bottle's 105
    // make 355, almost upright on the screen.
    auto* stream = Screen::sprite(developerBottle, "HairColorScene/developer pour.png",
                                  {.at = pixels(20, 182), .anchor = engine::Vec2{0, 1}});
    stream->setRotation(250);
    stream->setScale(0);
    // Timed to the tilt: 0.7 + 0.45 + 3 + 0.45 = 4.6 s, the moment at which the bottle starts to
    // turn back (0.5 + 4.1).
    stream->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.7), engine::ScaleTo::create(0.45, 1), engine::DelayTime::create(3),
        engine::ScaleTo::create(0.45, 0), engine::RemoveSelf::create()));
    // Anchored at its bottom edge, so it rises from the bowl's floor. It grows from 1 s to 4 s,
    // within the time the stream is flowing.
    auto* paste = Screen::sprite(bowl, "HairColorScene/developer paste.png",
                                 {.at = pixels(247, 94), .anchor = engine::Vec2{0.5f, 0}});
    paste->setScale(0);
    paste->runAction(engine::Sequence::create(engine::DelayTime::create(1), engine::ScaleTo::create(3, 1)));
}

// Brings in the second tool as the bottle was brought in, with touch returning at the end of the
// slide.
void HairColorScene::showColorTube() {
    pulse(colorTube, 0.9f, 1);
    colorTube->runAction(engine::Sequence::create(
        call([] { Sfx::playsoundeffect("mfx/swipe left.mp3", false); }),
        engine::MoveTo::create(0.5, barPoint(320, 95)), call([this] { enableTouch(); })));
}

// Takes the tube from the finger as pourColorDeveloper does the bottle. The tube's sprite is
// hidden for 1.3 s while a picture of the open tube stands in for it over the bowl; the tube has
// already been moved there, so it reappears about where that picture was and then leaves to the
// right.
void HairColorScene::pourHairColor() {
    disableTouch();
    tubeHeld = toolHeld = false;
    colorTube->setPosition(bowlPoint(345, 300));
    colorTube->setVisible(false);
    colorTube->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.3), engine::Show::create(), engine::DelayTime::create(0.15),
        engine::MoveBy::create(0.75, {X(400), Y(0)}), engine::DelayTime::create(0.15),
        call([this] { enableTouch(); }), call([this] { showApplier(); })));
    auto* open = Screen::sprite(bowl, "HairColorScene/tube open.png", {.at = pixels(335, 310)});
    open->runAction(engine::Sequence::create(engine::DelayTime::create(1.3), engine::RemoveSelf::create()));
    // Full size after 0.15 + 1 = 1.15 s, just before the open tube goes at 1.3 s.
    colorBlob = Screen::sprite(bowl, engine::format("HairColorScene/Color Tube/%i.png", selectedColor),
                               {.at = pixels(240, 202), .anchor = engine::Vec2{0.3f, 0.95f}});
    colorBlob->setScale(0);
    colorBlob->runAction(engine::Sequence::create(engine::DelayTime::create(0.15),
                                                  call([] { Sfx::playsoundeffect("mfx/honey.mp3", false); }),
                                                  engine::ScaleTo::create(1, 1)));
    // Lies at the same spot as the developer paste and is added after it, so it covers the paste
    // as stirring raises its opacity from 0.
    mixedColor =
        Screen::sprite(bowl, engine::format("HairColorScene/Hair Colors/Images/%i.png", selectedColor),
                       {.at = pixels(247, 94), .anchor = engine::Vec2{0.5f, 0}});
    mixedColor->setOpacity(0);
}

// The applier comes to rest at the bowl point to which onTouchFinished returns it after an
// unfinished stroke.
void HairColorScene::showApplier() {
    applier->runAction(engine::Sequence::create(engine::MoveTo::create(0.75, bowlPoint(300, 290)),
                                                call([this] { enableTouch(); })));
    progressBack->setVisible(true);
}

// Ends the stirring from inside a touch move. Since applierHeld is cleared, onTouchFinished will
// no longer stop the looping sound, so it is stopped here. Setting applierLoaded turns the next
// strokes from the bowl to the hair.
void HairColorScene::doneMixing() {
    disableTouch();
    toolHeld = applierHeld = false;
    applierLoaded = true;
    Sfx::stopSound(mixingSoundId);
    mixingSoundId = 0;
    // Stirring stops a little short of full opacity; this closes the gap.
    mixedColor->setOpacity(255);
    // the brush comes out of the bowl with the mixed colour on its bristles
    auto* dye =
        Screen::sprite(applier, engine::format("HairColorScene/Hair Colors/Images/%i.png", selectedColor),
                       {.at = pixels(40, 110)});
    dye->setScale(0.15f, 0.32f);
    dye->setRotation(-45);
    colorBlob->removeFromParent(); // all mixed in
    // onTouchMoved tests this pointer before fading the blob, so it must not outlive the sprite.
    colorBlob = nullptr;
    Sfx::playsoundeffect("mfx/completion.mp3", false);
    // The tag lets placeBowlOnBottomBar find and remove the sparkle two seconds later.
    Screen::place(bowl, engine::ParticleSystem::create("MakeupScene/necklace.plist"),
                  {.at = pixels(225, 160), .z = 11, .tag = kSparkleTag});
    mixBackground->runAction(
        engine::Sequence::create(engine::DelayTime::create(2), engine::RemoveSelf::create()));
    mixBackground = nullptr;
    // The same two seconds after which the mixing background is removed, so the bowl sets off as
    // its backdrop goes.
    TimedSteps::after(this, 2, [this] { placeBowlOnBottomBar(); });
}

// Clears the middle of the screen for painting. The progress bar is emptied and moved up to serve
// a second time, and the bowl and applier shrink to 0.65 on their way to the bar.
void HairColorScene::placeBowlOnBottomBar() {
    progressBack->runAction(engine::MoveTo::create(0.15, Screen::point(design(320, 780))));
    progressBar->setPercentage(0);
    bowl->removeChildByTag(kSparkleTag);
    bowl->runAction(engine::Spawn::create(engine::ScaleTo::create(0.5, avg(0.65f)),
                                          engine::MoveTo::create(0.5, barPoint(440, 100))));
    // The applier heads for a point on the bar, not on the bowl, because the bowl is itself moving
    // and bowlPoint would give a place it is about to leave. resetApplier does the exact placing
    // afterwards.
    applier->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::ScaleTo::create(0.5, avg(0.65f)),
                                                       engine::MoveTo::create(0.5, barPoint(470, 200))),
                                 call([this] { resetApplier(); })));
}

// With the bowl now down on the bar, bowlPoint gives the applier's new resting place. The pulse
// stays around the smaller 0.65 size, and touch opens the painting stage.
void HairColorScene::resetApplier() {
    applier->runAction(engine::MoveTo::create(0.1, bowlPoint(300, 290)));
    pulse(applier, 0.55f, 0.65f);
    enableTouch();
}

// The painting's counterpart of doneMixing: it fills the overlay, takes the applier from the
// finger and stops the loop itself. Touch stays off from here, as no tool is needed any more.
void HairColorScene::doneApplying() {
    colorOverlay->setOpacity(255);
    disableTouch();
    applierHeld = false;
    progressBack->setVisible(false);
    Sfx::stopSound(applyingSoundId);
    applyingSoundId = 0;
    applier->setPosition(bowlPoint(300, 290));
    Sfx::playsoundeffect("mfx/completion.mp3", false);
    showNextButton();
}

// The button is made when painting is done, so the player can't go on before that.
void HairColorScene::showNextButton() {
    nextButton = Screen::nextButton(this, [this] { nextButtonClicked(); },
                                    {.visible = true,
                                     .z = 10,
                                     .swappedPictures = true,
                                     .pulseFirst = 0.9f,
                                     .pulseSecond = 1,
                                     .pulseByAverage = true});
}

void HairColorScene::nextButtonClicked() {
    goOnBy(Route::Shower);
}

// Picks at most one tool: a further touch while one is held changes nothing, and where tools
// overlap the order is bottle, tube, applier. The pointers are tested because the tools don't
// exist until a colour has been chosen.
bool HairColorScene::onTouchBegan(const engine::Touch& touch) {
    if (toolHeld) {
        return true;
    }
    const engine::Vec2 at = touch.getLocation();
    engine::Sprite* picked = nullptr;
    if (developerBottle && developerBottle->getBoundingBox().containsPoint(at)) {
        picked = developerBottle;
        developerHeld = true;
    } else if (colorTube && colorTube->getBoundingBox().containsPoint(at)) {
        picked = colorTube;
        tubeHeld = true;
    } else if (applier && applier->getBoundingBox().containsPoint(at)) {
        picked = applier;
        applierHeld = true;
        // The same brush paints or stirs. Painting enlarges it from its small size on the bar, and
        // each mode keeps its own sound id so that the right loop can be stopped later.
        if (applierLoaded) {
            applier->setScale(avg(0.85f));
            applyingSoundId = Sfx::playsoundeffect("mfx/scrub applying.mp3", true);
        } else {
            mixingSoundId = Sfx::playsoundeffect("mfx/spoonmixing.mp3", true);
        }
    }
    if (picked) {
        toolHeld = true;
        // Ends the pulse and any slide still running, which would otherwise pull the tool away
        // from the finger.
        picked->stopAllActions();
        Sfx::playsoundeffect("mfx/itempick.mp3", false);
        figure.shutEyes();
    }
    return true;
}

// Moves the held tool with the finger. Pours, mixing and painting all finish from here, without
// waiting for the finger to lift.
void HairColorScene::onTouchMoved(const engine::Touch& touch) {
    if (!toolHeld) {
        return;
    }
    // Counts moves of whichever tool is held, touching its target or not, so a stroke may meet the
    // target at any point of the cycle.
    strokeStep += kStrokeStep;
    const engine::Vec2 at = convertToNodeSpace(touch.getLocation());
    if (developerHeld) {
        developerBottle->setPosition(at);
        if (developerBottle->getPositionY() >= Y(kPourHeight)) {
            pourColorDeveloper();
        }
    } else if (tubeHeld) {
        colorTube->setPosition(at);
        if (colorTube->getPositionY() > Y(kPourHeight)) {
            pourHairColor();
        }
    } else if (applierHeld) {
        applier->setPosition(at);
        // One piece of code serves both stages: raising the mix's opacity in the bowl, then the
        // paste's on the hair.
        engine::Sprite* target = applierLoaded ? colorOverlay : mixedColor;
        const float side = avg(50);
        // The brush's working end is a square of avg(50) from the corner of its picture. It is
        // converted to the space of the target's parent, because the target's bounding box is
        // given in that space.
        const engine::Vec2 corner =
            target->getParent()->convertToNodeSpace(applier->convertToWorldSpace({0, 0}));
        if (engine::Rect(corner.x, corner.y, side, side).intersectsRect(target->getBoundingBox())) {
            // Reads the opacity before raising it, so finishing takes one more overlapping move
            // after the limit is passed: a move that lifts it from 244 to 246 only paints, and the
            // next one ends the stage.
            const int opacity = target->getOpacity();
            if (opacity > kFullOpacity) {
                applierLoaded ? doneApplying() : doneMixing();
            } else {
                // The fraction is cut off, so progress is uneven: from opacity 0 three moves give
                // 0, 1 and 3, and the next three 3, 4 and 6. With the brush on the target
                // throughout, that is about one step of opacity a move.
                target->setOpacity(static_cast<int>(strokeStep + opacity));
                // Dividing by 2.45 makes a sum of 245, just past the finishing limit, read as 100
                // percent.
                progressBar->setPercentage((strokeStep + opacity) / 2.45f);
                if (!applierLoaded && colorBlob) {
                    // the paste goes into the mix as the mix comes in: none of it stays out of the disc
                    colorBlob->setOpacity(255 - target->getOpacity());
                }
            }
        }
    }
    // Comes after the stroke, so the move that reaches the limit still adds its full 2.25.
    if (strokeStep >= kStrokeCycle) {
        strokeStep = 0;
    }
}

void HairColorScene::onTouchEnded(const engine::Touch&) {
    onTouchFinished(false);
}

void HairColorScene::onTouchCancelled(const engine::Touch&) {
    onTouchFinished(true);
}

// Puts an unfinished tool back where it can be picked up again. If a pour or a finished stage has
// already taken the tool, its flag is clear and no branch moves it. The opacity reached so far is
// kept, so stirring or painting goes on from there at the next touch.
void HairColorScene::onTouchFinished(bool cancelled) {
    figure.reopenEyes();
    toolHeld = false;
    if (developerHeld) {
        developerBottle->runAction(engine::MoveTo::create(0.15, barPoint(320, 120)));
        developerHeld = false;
    } else if (tubeHeld) {
        colorTube->setPosition(barPoint(320, 95));
        tubeHeld = false;
    } else if (applierHeld) {
        // Right for both stages, since bowlPoint follows the bowl from the middle of the screen to
        // the bar.
        applier->setPosition(bowlPoint(300, 290));
        if (mixingSoundId) {
            Sfx::stopSound(mixingSoundId);
            mixingSoundId = 0;
        }
        // This id is set while painting and not while stirring, so the return to the 0.65 size
        // leaves the full-sized stirring brush alone.
        if (applyingSoundId) {
            Sfx::stopSound(applyingSoundId);
            applyingSoundId = 0;
            if (!cancelled) {
                applier->setScale(avg(0.65f));
            }
        }
        applierHeld = false;
    }
}
