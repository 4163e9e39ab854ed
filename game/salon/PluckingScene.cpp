/*
 * Lets the player drag tweezers and a popper over the bride's face until the brow hairs and
 * pimples are gone. A touch on a tool picks it up, moves carry it and place an unseen rectangle at
 * its working end, and whatever hair or pimple that rectangle meets is removed; lifting the finger
 * puts the tool back. The hairs and pimples lists hold just what is still to be done, so an item
 * leaves its list before its animation ends. When both are empty, a short timer shows the next
 * button.
 */
#include "game/salon/PluckingScene.h"

#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageButton.h"
#include "game/common/ActivityFrame.h"
#include "game/common/Screen.h"
#include "game/common/SettingsKeys.h"
#include "game/common/Sfx.h"
#include "game/common/TimedSteps.h"

#include <algorithm>

namespace {

// Hairs 1 to 4 of the left brow (body pixels); the right brow shows them flipped, shifted right.
constexpr engine::Vec2 kLeftBrowHairs[] = {{223, 590}, {205, 600}, {187, 604}, {167, 604}};
// Growing shifts turn the row into its mirror image: the left hairs at x 223, 205, 187 and 167 get
// partners at 294, 311, 328 and 343, so both brows run outward from the middle.
constexpr float kRightBrowShift[] = {71, 106, 141, 176};
constexpr engine::Vec2 kPimpleSpots[] = {{320, 504}, {312, 485}, {324, 444}, {277, 403},
                                         {184, 462}, {204, 503}, {161, 500}};
// Where each tool works, from the finger, in body pixels; the tool itself is drawn a little off.
constexpr engine::Vec2 kTweezersTip{-125, 60};
// With the finger at (400, 374) on the body, the popper works at (320, 504), the first pimple
// spot.
constexpr engine::Vec2 kPopperTip{-80, 130};
constexpr float kPopperHeldRotation = 50;

// Compares by address, so exactly the given sprite leaves the list even when another lies on the
// same spot.
void removeFrom(std::vector<std::shared_ptr<engine::Sprite>>& list, const engine::Sprite* sprite) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& s) { return s.get() == sprite; }),
               list.end());
}
} // namespace

std::shared_ptr<engine::Scene> PluckingScene::scene() {
    return sceneOf<PluckingScene>();
}

bool PluckingScene::init() {
    if (!ActivityScene::init()) {
        return false;
    }
    Screen::banner(this);
    Flow::setScene(SceneId::Plucking);
    initCharacter();
    initScreen();
    toolHeld = false;
    loadAllSounds();
    return true;
}

void PluckingScene::loadAllSounds() {
    // The list the game has always preloaded here (the haldi sounds among them); the sounds played
    // here load on first use.
    Sfx::loadSounds("mfx/turmeric.mp3", "mfx/itempick.mp3", "mfx/yogurt.mp3", "mfx/honey.mp3",
                    "mfx/spoonmixing.mp3", "mfx/completion.mp3", nullptr);
}

void PluckingScene::initCharacter() {
    figure = BrideFigure::build(this, FigureStyle::plucking());
}

void PluckingScene::initScreen() {
    Screen::background(this, "PluckingScene/bg.png", ScaleRule::Stretch540);
    initItems();
    addEyebrows();
    addPimples();
    nextButton = ActivityFrame::nextButton(
        this, [this] { nextButtonClicked(); }, false);
    finishSetUp({.interstitial = false});
}

void PluckingScene::initItems() {
    engine::Sprite* bar = ActivityFrame::bottomBar(this, 3);
    tweezers = Screen::sprite(this, "PluckingScene/tweezer_bar.png",
                              {.scale = ScaleRule::Average, .z = 3, .tag = kTweezersTag});
    tweezers->setPosition(ActivityFrame::onBar(bar, {200, 60}));
    pluckClick = ActivityFrame::frames({"PluckingScene/tweezer_close.png", "PluckingScene/tweezer_open.png"},
                                       {201, 59}, 0.1f);
    popper = Screen::sprite(this, "PluckingScene/pimplepopper_bar.png",
                            {.scale = ScaleRule::Average, .z = 3, .tag = kPopperTag});
    popper->setPosition(ActivityFrame::onBar(bar, {450, 60}));
    // One rectangle serves both tools as their hit area. It is a child of the body, so its box can
    // be compared directly with those of hairs and pimples, and opacity 0 keeps it out of sight.
    removerRect = Screen::sprite(figure.body, "PluckingScene/removerrect.png", {.at = pixels(33, 17)});
    removerRect->setColor({255, 0, 0});
    removerRect->setOpacity(0);
}

void PluckingScene::addEyebrows() {
    const int n = figure.characterIndex; // "Caharacter", read and checked once for the figure
    for (int side = 0; side < 2; ++side) {
        for (int k = 1; k <= 4; ++k) {
            engine::Vec2 at = kLeftBrowHairs[k - 1];
            if (side == 1) {
                at.x += kRightBrowShift[k - 1];
            }
            // Both brows use the same four pictures of the character's own folder; the right side
            // only flips them.
            auto hair = engine::Sprite::create(engine::format("PluckingScene/Eyebrows/%i/%i.png", n, k));
            hair->setFlippedX(side == 1);
            hair->setPosition(at);
            figure.body->addChild(hair, 7);
            hairs.push_back(std::move(hair));
        }
    }
}

void PluckingScene::addPimples() {
    pimpleSpots.assign(std::begin(kPimpleSpots), std::end(kPimpleSpots));
    for (int i = 0; i < kPimpleCount; ++i) {
        // Spots are drawn with repeats allowed, so two pimples can share one. Each is still its
        // own list entry and needs its own pop.
        const engine::Vec2 spot = pimpleSpots[engine::Random::next() % pimpleSpots.size()];
        auto pimple = engine::Sprite::create("PluckingScene/pimple.png");
        pimple->setOpacity(130);
        pimple->setPosition(spot);
        figure.body->addChild(pimple);
        pimples.push_back(std::move(pimple));
    }
}

bool PluckingScene::onTouchBegan(const engine::Touch& touch) {
    // With a tool in hand, a further touch changes nothing; picking up again would save the held
    // place as the tool's home.
    if (toolHeld) {
        return true;
    }
    const engine::Vec2 p = convertToNodeSpace(touch.getLocation());
    if (tweezers->getBoundingBox().containsPoint(p)) {
        // The place on the bar is remembered before the first move, because onTouchMoved
        // overwrites it.
        homePosition = tweezers->getPosition();
        toolHeld = true;
        tweezers->setPicture("PluckingScene/tweezer_open.png");
        heldTool = tweezers;
    } else if (popper->getBoundingBox().containsPoint(p)) {
        homePosition = popper->getPosition();
        toolHeld = true;
        popper->setPicture("PluckingScene/pimplepopper.png");
        popper->setRotation(kPopperHeldRotation);
        heldTool = popper;
    }
    return true;
}

void PluckingScene::onTouchMoved(const engine::Touch& touch) {
    if (!toolHeld) {
        return;
    }
    const engine::Vec2 p = convertToNodeSpace(touch.getLocation());
    // The tool is positioned in the scene's points, while its working end below is worked out in
    // the body's. The two offsets are separate, so changing one does not move the other.
    heldTool->setPosition(p + designPoint({-40, 45}));
    const engine::Vec2 onBody = figure.body->convertToNodeSpace(touch.getLocation());
    if (heldTool == tweezers) {
        // With the finger at (350, 540) on the body, this puts the rectangle at (225, 600), close
        // to the first left hair at (223, 590).
        removerRect->setPosition(onBody + kTweezersTip);
        const engine::Rect tip = removerRect->getBoundingBox();
        for (size_t i = 0; i < hairs.size(); ++i) {
            if (hairs[i]->getBoundingBox().intersectsRect(tip)) {
                pluckHair(i);
                break; // one hair a move
            }
        }
    } else {
        removerRect->setPosition(onBody + kPopperTip);
        const engine::Rect tip = removerRect->getBoundingBox();
        for (const auto& pimple : pimples) {
            // A small box instead of the whole picture: for a pimple at (320, 504) it covers x 320
            // to 330 and y 499 to 509.
            const engine::Rect head(pimple->getPositionX(), pimple->getPositionY() - 5, 10, 10);
            if (head.intersectsRect(tip)) {
                Sfx::playsoundeffect("mfx/pimplepop.mp3", false);
                // This takes the pimple out of the list being walked, so the loop has to end right
                // after it.
                popPimple(pimple.get());
                break; // one pimple a move
            }
        }
    }
}

void PluckingScene::pluckHair(size_t index) {
    // This copy keeps the hair at hand after its list entry is erased. Erasing first also means
    // that the tip cannot catch the hair again while it falls.
    std::shared_ptr<engine::Sprite> hair = hairs[index];
    hairs.erase(hairs.begin() + static_cast<std::ptrdiff_t>(index));
    // Three actions run side by side: the hair spins 100 degrees a second, drops 200 points in 1.3
    // seconds and fades between 0.7 and 1.4 seconds.
    hair->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1, 10)));
    hair->runAction(engine::MoveBy::create(1.3, {0, -200}));
    hair->runAction(engine::Sequence::create(engine::DelayTime::create(0.7), engine::FadeOut::create(0.7)));
    Sfx::playsoundeffect("mfx/tweezers.mp3", false);
    // The click is one shared action, so a run still going from the previous hair is stopped
    // before it starts over.
    tweezers->stopAction(pluckClick.get());
    tweezers->runAction(pluckClick);
    checkDone();
}

// Plays the popping frames at the pimple's own size, then fades and removes the sprite. The list
// entry goes at once, while the sprite stays on the body until the sequence ends.
void PluckingScene::popPimple(engine::Sprite* pimple) {
    const engine::Rect box = pimple->getBoundingBox();
    pimple->runAction(engine::Sequence::create(
        ActivityFrame::frames({"PluckingScene/PimplePop/pimple1.png", "PluckingScene/PimplePop/pimple2.png"},
                              box.size, 0.3f),
        engine::FadeOut::create(0.5), engine::RemoveSelf::create()));
    removeFrom(pimples, pimple);
    if (pimples.empty()) {
        Sfx::playsoundeffect("Voice overs/Spa/pimples.mp3", false);
        checkDone();
    }
}

// Called after each hair and after the last pimple, so whichever list empties last gets here with
// both empty. Nothing is left to remove then, and the timer starts only once.
void PluckingScene::checkDone() {
    if (pimples.empty() && hairs.empty()) {
        TimedSteps::after(this, 1, [this] { showNextButton(); });
    }
}

void PluckingScene::onTouchEnded(const engine::Touch&) {
    if (!toolHeld) {
        return;
    }
    // Only the flag marks the tool as put down; heldTool keeps its value, which the lines below
    // still need.
    toolHeld = false;
    heldTool->setPosition(homePosition);
    if (heldTool == tweezers) {
        // a click still running would end on the open picture while the tweezers rest
        tweezers->stopAction(pluckClick.get());
        tweezers->setPicture("PluckingScene/tweezer_bar.png");
    } else {
        popper->setPicture("PluckingScene/pimplepopper_bar.png");
        // Undoes the tilt given at pick-up, so the popper lies on the bar as before.
        popper->setRotation(0);
    }
}

void PluckingScene::showNextButton() {
    nextButton->setVisible(true);
}

void PluckingScene::nextButtonClicked() {
    goOnBy(Route::Massage);
}
