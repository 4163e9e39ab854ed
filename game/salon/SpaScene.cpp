/*
 * Runs a facial with tools dragged from a bottom bar to a face. init reads and checks the data
 * files, then builds the figure, the bars and the items. A touch on a tool goes through
 * setupApplierPrefs, which sets the mode that onTouchMoved follows to paint or wash the SpaItems;
 * the end of the touch sends the tool home, with touch off until it arrives. The fruit bowl is
 * tapped, not held, and opens a table whose cells lead to addFruit. Three flags set at pick-up
 * decide when the next button shows.
 */
#include "game/salon/SpaScene.h"

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/common/ActivityFrame.h"
#include "game/common/CommunicationHelper.h"
#include "game/common/Screen.h"
#include "game/common/SettingsKeys.h"
#include "game/common/Sfx.h"
#include "game/common/ThumbnailCells.h"
#include "game/common/TimedSteps.h"
#include "game/items/ItemDataFiles.h"
#include "game/items/SpaItem.h"

#include <cmath>
#include <set>

namespace {
constexpr float kLiftHeight = 70;  // design points: a first move above it lifts the tool
constexpr float kHomeSpeed = 1500; // bar points a second
// The tint of a tool that is pressed but not yet lifted; white restores its own colours.
const engine::Color3B kGrey{166, 166, 166};
const engine::Color3B kWhite{255, 255, 255};

std::string fruitPicture(int fruit) {
    return engine::format("SpaScene/Fruits/Images/%i.png", fruit);
}

constexpr const char* kSpaName = "The spa";
} // namespace

std::shared_ptr<engine::Scene> SpaScene::scene() {
    return ActivityScene::sceneOf<SpaScene>();
}

bool SpaScene::init() {
    // The data files first: without them the spa is not built, and nothing of it is set.
    if (!ActivityScene::init() || !readDataFiles()) {
        return false;
    }
    Screen::banner(this)->setScale(X(1), avg(1));
    Flow::setScene(SceneId::Spa);
    // The figure comes before the screen, because addCharacterItems hangs the face items on
    // figure.face.
    initCharacter();
    initScreen();
    loadAllSounds();
    return true;
}

// Appends to barTools without clearing it, so a second call on the same scene would double the
// tools and be refused for repeated tags.
bool SpaScene::readDataFiles() {
    engine::ValueArray groups;
    if (!ItemDataFiles::readRequired("SpaBarItems.plist", groups, 1, kSpaName) ||
        !ItemDataFiles::readRequired("SpaData.plist", faceRecords, 0, kSpaName)) {
        return false;
    }
    for (const engine::Value& group : groups) { // every group's tools go onto the one bar
        for (const engine::Value& tool : group.asArray()) {
            barTools.push_back(tool);
        }
    }
    // The file can hold groups and still give no tool, when each group is empty, so the joined
    // list is checked too.
    if (barTools.empty()) {
        ItemDataFiles::refuse("SpaBarItems.plist: its groups hold no tools", kSpaName);
        return false;
    }
    const std::string why = unusableTools(barTools);
    if (!why.empty()) {
        ItemDataFiles::refuse("SpaBarItems.plist: " + why, kSpaName);
        return false;
    }
    return true;
}

// Gives the first fault found as text. Tags are gathered in a first pass and pointers checked in a
// second, so a pointer may stand in the file before the tool it points at.
std::string SpaScene::unusableTools(const engine::ValueArray& tools) {
    // A tool is picked up by its tag, so tags outside the touchable ones, or two tools with one
    // tag, leave tools that never answer; without the shower the spa can never be finished.
    std::set<int> tags;
    for (const engine::Value& tool : tools) {
        const int tag = tool["Tag"].asInt();
        if (tag < 1 || tag > kLastTouchableTag) {
            return engine::format("a tool has the tag %d; tools take 1 to %d", tag, kLastTouchableTag);
        }
        if (!tags.insert(tag).second) {
            return engine::format("two tools have the tag %d", tag);
        }
    }
    for (const int tag : tags) {
        // A pointer's target is its tag less 100: 102 points at tool 2, the shower, and needs that
        // tag in the set.
        if (tag >= kFirstPointerTag && !tags.count(tag - (kFirstPointerTag - 1))) {
            return engine::format("the pointer tagged %d points at tool %d, which is not there", tag,
                                  tag - (kFirstPointerTag - 1));
        }
    }
    if (!tags.count(kShowerTag)) {
        return engine::format("no tool has the shower's tag %d, so the spa could never be finished",
                              kShowerTag);
    }
    return {};
}

void SpaScene::loadAllSounds() {
    Sfx::loadSounds("mfx/maskapplying.mp3", "mfx/shower.mp3", "mfx/itempick.mp3",
                    "Voice overs/Spa/bubbles.mp3", "Voice overs/Spa/mask.mp3", "mfx/itemapply.mp3", nullptr);
}

void SpaScene::initCharacter() {
    FigureStyle style = FigureStyle::spa();
    // over the face items (the oily skin at 4, the mask at 5): the nose ring crosses the bare lip,
    // so under the clay it would be half hidden, its hoop left lying on the lip
    style.afterHair.push_back({"HaldiMakingScene/jewelry.png", {158, 225.5f}, 6});
    figure = BrideFigure::build(this, style);
    // The slot is the first picture the figure holds in afterBlink, so the spa style must supply
    // at least one. Its tag and currentFruit both start at 1 and change together in addFruit.
    fruitSlot = figure.afterBlink.front();
    fruitSlot->setTag(1);
    currentFruit = 1;
}

// The order matters: addBars makes the holder that addBarItems fills and the side bar that the
// fruit table is placed on.
void SpaScene::initScreen() {
    Screen::background(this, "ThaalScene/bg.png", ScaleRule::Stretch540);
    Screen::place(this, engine::ParticleSystem::create("MakeupScene/dressblink2.plist"),
                  {.scale = ScaleRule::Average, .at = design(320, 480)});
    finishSetUp({.dialogZ = 30, .settingsZ = 10, .interstitial = false});
    addBars();
    addBarItems();
    addCharacterItems();
    addSubItemsTableView();
    nextButton = ActivityFrame::nextButton(
        this, [this] { nextButtonClicked(); }, true);
}

void SpaScene::onEnterTransitionDidFinish() {
    ActivityScene::onEnterTransitionDidFinish();
    // On the first entry touch comes on after 1.2 seconds. On a later entry it comes on at once,
    // after the three tool sounds are played through once and the fruit table is filled anew.
    if (!enteredOnce) {
        enteredOnce = true;
        TimedSteps::after(this, 1.2, [this] { enableTouch(); });
        return;
    }
    for (const char* sound : {"mfx/maskapplying.mp3", "mfx/shower.mp3", "mfx/itempick.mp3"}) {
        Sfx::playsoundeffect(sound, false);
    }
    enableTouch();
    fruitTable->reloadData();
}

void SpaScene::addBars() {
    ActivityFrame::bottomBar(this, 10);
    // a second, invisible copy of the bar that holds the tools (its children keep their opacity)
    barHolder =
        Screen::sprite(this, "MakeupScene/bottombar.png",
                       {.scale = ScaleRule::Min, .at = design(0, 0), .z = 10, .anchor = engine::Vec2{0, 0}});
    barHolder->setOpacity(0);
    sidebarHolder = Screen::place(this, engine::Node::create(), {.z = 10});
    const engine::Size window = engine::Director::get().getWinSize();
    sidebar = Screen::sprite(sidebarHolder, "MakeupScene/sidebar.png",
                             {.scale = ScaleRule::Average, .z = 3, .anchor = engine::Vec2{1, 0.5f}});
    // The anchor (1, 0.5) puts the middle of the bar's right edge on the middle of the window's
    // right edge, whatever the window's size.
    sidebar->setPosition(window.width, window.height * 0.5f);
    sideBar.attach(sidebarHolder, "mfx/bar.mp3");
    hideSubItemsBar();
}

void SpaScene::addBarItems() {
    // One empty node per tool remembers where the tool belongs, since the tool's own position
    // changes while it is dragged. Only the markers' positions within this node are read, in the
    // bar's points, so where the node itself stands does not matter.
    homeMarkers = Screen::place(this, engine::Node::create(), {.at = design(-500, -500)});
    for (const engine::Value& tool : barTools) {
        const int tag = tool["Tag"].asInt();
        const engine::Vec2 position = tool["Position"].asPoint();
        auto sprite = engine::Sprite::create(tool["Image"].asString());
        sprite->setPosition(position);
        barHolder->addChild(sprite, tool["ZOrder"].asInt(), tag);
        // "Page Number" is in the file too; the spa has a single bar, so it is not used
        if (tool["HasShadow"].asBool()) {
            auto shadow = engine::Sprite::create(tool["Shadow Name"].asString());
            shadow->setPosition(tool["Shadow Position"].asPoint());
            // Shadow tags run from 201 to 399 and tool tags from 1 to 199, so the two never meet.
            // The shower, tag 2, has its shadow at 202, which is also above kLastTouchableTag and
            // so cannot be picked up.
            barHolder->addChild(shadow, 0, tag + kShadowTagOffset);
        }
        auto marker = engine::Node::create();
        marker->setPosition(position);
        homeMarkers->addChild(marker, 0, tag);
    }
}

void SpaScene::addCharacterItems() {
    for (const engine::Value& record : faceRecords) {
        const bool maskable = record["Maskable"].asBool();
        const bool removable = record["Removable"].asBool();
        const std::string picture = record["Image"].asString();
        // An item to be painted or washed starts without a picture and is handed its name below;
        // only a plain item loads its picture here, and only that one is reported by name when it
        // fails.
        std::shared_ptr<SpaItem> item =
            maskable || removable ? SpaItem::create() : SpaItem::createSpaItem(picture);
        if (!item) {
            engine::Log::warningOnce("spa item " + picture, "SpaData.plist: the picture \"" + picture +
                                                                "\" of a plain face item cannot be "
                                                                "loaded; the item is left out");
            continue;
        }
        const engine::Vec2 position = record["Position"].asPoint();
        const int z = record["ZOrder"].asInt();
        const int tag = record["Tag"].asInt();
        item->setPosition(position);
        figure.face->addChild(item, z, tag);
        item->setName(record["Name"].asString());
        item->setItemCode(record["Item Code"].asInt());
        item->setImgName(picture);
        item->setPageNum(record["Page Number"].asInt());
        item->setMaskable(maskable);
        item->setRemovable(removable);
        item->setMaskSize(record["Mask Size"].asInt());
        item->setMaskPositionOffset(record["Mask Image Position Offset"].asPoint());
        // A record marked both maskable and removable is made maskable only.
        if (maskable) {
            item->makeMaskableItem(figure.face, position, z, tag);
        } else if (removable) {
            item->makeRemovableItem(figure.face, position, z, tag);
        }
        // This list keeps a share of each item for the life of the scene, which is what lets
        // washList hold bare pointers.
        spaItems.push_back(std::move(item));
    }
}

void SpaScene::addSubItemsTableView() {
    auto table = engine::TableView::create(this, {avg(130), avg(514)});
    table->setDirection(engine::TableView::Direction::Vertical);
    table->setDelegate(this);
    fruitTable = Screen::place(sidebarHolder, std::move(table), {.z = 10});
    // placed while the holder still stands at (0, 0), so its coordinates are the scene's
    fruitTable->setPosition(convertToNodeSpace(sidebar->convertToWorldSpace({25, 80})));
    fruitTable->reloadData();
    sideBar.standOut();
}

void SpaScene::showSubItemsBar() {
    sideBar.show();
}

void SpaScene::hideSubItemsBar() {
    sideBar.hide();
}

void SpaScene::updateIsSideBarMovingCheck() {
    sideBar.slideEnded();
}

size_t SpaScene::numberOfCellsInTableView(engine::TableView&) {
    return kFruitCount;
}

engine::Size SpaScene::cellSizeForTable(engine::TableView&) {
    return {X(100), Y(100)};
}

// Cells count from 0 and pictures from 1, so cell 0 shows "1.png"; tableCellTouched adds the same
// 1 to get the fruit's number.
std::shared_ptr<engine::TableViewCell> SpaScene::tableCellAtIndex(engine::TableView& table, size_t idx) {
    return ThumbnailCells::cell(table, engine::format("SpaScene/Fruits/Thumbnails/%zu.png", idx + 1));
}

void SpaScene::tableCellTouched(engine::TableView&, engine::TableViewCell& cell) {
    Sfx::playsoundeffect("mfx/itemapply.mp3", false);
    ThumbnailCells::pop(cell);
    const int fruit = int(cell.getIdx()) + 1;
    // Touching the fruit already shown only pops its cell; the slices do not fall and return.
    if (currentFruit != fruit) {
        addFruit(fruit);
    }
}

// Fruit 1 is the state with open eyes, and the shower goes back to it before washing; the others
// shut the eyes. The old picture leaves on a throwaway sprite, while the one slot stays in place,
// changes its picture unseen and springs back in, so the pointer in fruitSlot stays good.
void SpaScene::addFruit(int fruit) {
    if (fruit == 1) {
        figure.reopenEyes();
    } else {
        figure.shutEyes();
        TimedSteps::after(this, 0.6, [] { Sfx::playsoundeffect("mfx/fruits.mp3", false); });
    }
    // Must be made while currentFruit still names the old fruit. The copy drops to y -1100 in 0.75
    // seconds and then removes itself.
    auto outgoing = engine::Sprite::create(fruitPicture(currentFruit));
    outgoing->setPosition(fruitSlot->getPosition());
    outgoing->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.75, {fruitSlot->getPositionX(), -1100}), engine::RemoveSelf::create()));
    figure.face->addChild(std::move(outgoing), 7);
    fruitSlot->setVisible(false);
    fruitSlot->setPicture(fruitPicture(fruit));
    fruitSlot->setTag(fruit);
    // The slot stays hidden for 0.5 seconds, while the old slices are still falling, then grows
    // from 0.7 to full size with an elastic swing.
    fruitSlot->setScale(0.7f);
    fruitSlot->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5), engine::Show::create(),
                                 engine::EaseElasticOut::create(engine::ScaleTo::create(0.5, 1), 0.5f)));
    currentFruit = fruit;
}

bool SpaScene::onTouchBegan(const engine::Touch& touch) {
    // While a tool is held, another touch picks up nothing, so heldTool and the shadow to restore
    // cannot be replaced in mid-drag.
    if (toolHeld || heldTool) {
        return true;
    }
    const engine::Vec2 onBar = barHolder->convertToNodeSpace(touch.getLocation());
    for (const auto& child : barHolder->getChildren()) {
        auto* tool = dynamic_cast<engine::Sprite*>(child.get());
        if (tool && tool->getTag() <= kLastTouchableTag && tool->getBoundingBox().containsPoint(onBar)) {
            setupApplierPrefs(tool);
            break; // one tool a touch, even where two overlap
        }
    }
    // Only a tool that can be dragged is greyed; the bowl and the pointers leave heldTool null.
    if (heldTool) {
        heldTool->setColor(kGrey);
        heldTool->setOpacity(220);
    }
    return true;
}

// Decides what a touched tool does. The bowl toggles the side bar and a pointer makes its tool
// hop, and both return without anything being held. The rest become heldTool, and the brush and
// the shower also switch on their mode and look up the items they work on.
void SpaScene::setupApplierPrefs(engine::Sprite* tool) {
    const int tag = tool->getTag();
    const auto homeOf = [this](int t, engine::Vec2 fallback) {
        const engine::Node* marker = homeMarkers->getChildByTag(t);
        return marker ? marker->getPosition() : fallback;
    };
    homePosition = homeOf(tag, tool->getPosition());
    if (tag == kFruitBowlTag) {
        // The bowl counts as used once it is touched, even if no fruit is chosen. The check for
        // the next button comes at the end of the same touch.
        fruitBowlPicked = true;
        if (sideBar.shown()) {
            hideSubItemsBar();
        } else {
            showSubItemsBar();
            fruitTable->reloadData();
        }
        return;
    }
    // Touching any tool but the bowl puts the fruit bar away.
    hideSubItemsBar();
    if (tag >= kFirstPointerTag) {
        const int target = tag - (kFirstPointerTag - 1);
        if (engine::Node* pointed = barHolder->getChildByTag(target)) {
            pointed->runAction(engine::JumpBy::create(0.3, {0, 0}, 10, 1));
        }
        homePosition = homeOf(target, homePosition);
        return;
    }
    // A lifted tool casts no shadow on the bar. The tag is kept for enableShadow, with 0 meaning
    // that there is none to bring back.
    if (engine::Node* shadow = barHolder->getChildByTag(tag + kShadowTagOffset)) {
        shadow->setVisible(false);
        hiddenShadowTag = tag + kShadowTagOffset;
    } else {
        hiddenShadowTag = 0;
    }
    heldTool = tool;
    toolHeld = true;
    // A held tool stands at z 3 and goes to z 1 on release, whatever ZOrder the data file gave it.
    barHolder->reorderChild(tool, 3);
    if (tag == kShowerTag) {
        if (currentFruit >= 2) {
            addFruit(1); // the slices come off first
        }
        showerPicked = true;
        showerMode = true;
        // Gathers the items the water acts on, those with item code 102. putBackBarItem empties
        // the list, so a second wash does not hold them twice.
        for (const auto& item : spaItems) {
            if (item->getItemCode() == kWashedItemCode) {
                washList.push_back(item.get());
            }
        }
    }
    if (tag == kMaskApplierTag) {
        maskPicked = true;
        maskMode = true;
        maskItem = nullptr;
        // With fruit 1 the slot may carry tag 1 as well. It is not a SpaItem, so the cast gives
        // null and the search goes on to the mask. If none is found, maskItem stays null and the
        // brush moves without painting.
        for (const auto& child : figure.face->getChildren()) {
            if (child->getTag() == kMaskTag) {
                if (auto* item = dynamic_cast<SpaItem*>(child.get())) {
                    maskItem = item;
                    maskItem->beginStroke();
                    break;
                }
            }
        }
    }
}

// Called as the tool is lifted, so a mere tap makes neither water nor sound. The loop's id is kept
// because onTouchFinished needs it to stop the sound.
void SpaScene::addParticlesAndSound() {
    const int tag = heldTool->getTag();
    if (tag == kShowerTag) {
        loopingSoundId = Sfx::playsoundeffect("mfx/shower.mp3", true);
        showerParticles =
            Screen::place(barHolder, engine::ParticleSystem::create("MakeupScene/shower.plist"), {});
        // The water starts 40 points left of the finger and 70 above it, in bar points: a finger
        // at (300, 200) gives (260, 270).
        showerParticleOffset = {-40, 70};
    } else if (tag == kMaskApplierTag) {
        loopingSoundId = Sfx::playsoundeffect("mfx/maskapplying.mp3", true);
        Sfx::playsoundeffect("Voice overs/Spa/mask.mp3", false);
    }
}

void SpaScene::onTouchMoved(const engine::Touch& touch) {
    if (!toolHeld || !heldTool) {
        return;
    }
    const engine::Vec2 p = convertToNodeSpace(touch.getLocation());
    const int tag = heldTool->getTag();
    // toolLifted lets this run at most once a touch; a second run would start another looping
    // sound and lose the id of the first.
    if (!toolLifted && p.y > Y(kLiftHeight)) {
        heldTool->setColor(kWhite);
        heldTool->setOpacity(255);
        Sfx::playsoundeffect("mfx/itempick.mp3", false);
        addParticlesAndSound();
        figure.shutEyes();
        if (tag == kShowerTag || tag == kShowerLookTag) {
            heldTool->setPicture("SpaScene/shower2.png");
        }
    }
    toolLifted = true; // decided on the first move, whatever its height
    const engine::Vec2 onBar = barHolder->convertToNodeSpace(touch.getLocation());
    if (showerParticles) {
        // The particles are children of the bar holder, so their source is set in its points, not
        // the scene's.
        showerParticles->setSourcePosition(onBar + showerParticleOffset);
    }
    // Only the brush and the shower follow the finger; a plain tool is held but stays on the bar.
    if (maskMode) {
        heldTool->setPosition(onBar);
        if (maskItem) {
            maskItem->applyMask(touch.getLocation());
        }
    } else if (showerMode) {
        heldTool->setPosition(onBar);
        // The washing point lies 70 design points left of the finger and 25 above it. It is turned
        // into world coordinates, the same kind applyMask is given.
        const engine::Vec2 wash = convertToWorldSpace({p.x - X(70), p.y + Y(25)});
        for (SpaItem* item : washList) {
            item->eraseMask(wash);
        }
    }
}

void SpaScene::onTouchEnded(const engine::Touch&) {
    onTouchFinished(false);
}

void SpaScene::onTouchCancelled(const engine::Touch&) {
    onTouchFinished(true);
}

// Both ends of a touch come here. The tool is put back before heldTool is cleared, because
// putBackBarItem and the reordering still read it.
void SpaScene::onTouchFinished(bool cancelled) {
    figure.reopenEyes();
    toolLifted = false;
    if (loopingSoundId != 0) {
        Sfx::stopSound(loopingSoundId);
        loopingSoundId = 0;
    }
    if (heldTool) {
        heldTool->setColor(kWhite);
        heldTool->setOpacity(255);
        if (showerParticles) {
            showerParticles->removeFromParent();
            showerParticles = nullptr;
        }
    }
    if (toolHeld && heldTool) {
        maskMode = showerMode = false;
        if (heldTool->getTag() <= 99) {
            putBackBarItem();
            barHolder->reorderChild(heldTool, 1);
        }
        heldTool = nullptr;
        toolHeld = toolLifted = false;
    }
    // The flags outlast a cancelled touch: if the last tool needed is picked up and the touch is
    // cancelled, the button waits for the next touch that ends normally. nextShown keeps the
    // completion sound to one playing.
    if (!cancelled && maskPicked && fruitBowlPicked && showerPicked && !nextShown) {
        nextShown = true;
        showNextButton();
    }
}

// Sends the held tool to homePosition. Touch is off during the flight, so no tool can be taken
// until enableShadow turns it on again at the end.
void SpaScene::putBackBarItem() {
    disableTouch();
    washList.clear();
    const int tag = heldTool->getTag();
    if (tag == kShowerTag || tag == kShowerLookTag) {
        heldTool->setPicture("SpaScene/shower.png");
    } else if (tag == kVibratingTag) {
        CommunicationHelper::stopVibration();
        heldTool->setFlippedY(false);
        heldTool->setRotation(0);
    }
    // Ends a hop that a pointer may have started on this tool, which would otherwise pull against
    // the move home.
    heldTool->stopAllActions();
    const engine::Vec2 from = heldTool->getPosition();
    const float distance = std::hypot(homePosition.x - from.x, homePosition.y - from.y);
    // The time follows from the distance, so the speed is the same from anywhere: 600 points away
    // takes 600 / 1500 = 0.4 seconds.
    heldTool->runAction(engine::Sequence::create(engine::MoveTo::create(distance / kHomeSpeed, homePosition),
                                                 engine::CallFunc::create([this] { enableShadow(); })));
    heldTool->runAction(engine::RotateTo::create(0.3, 0));
}

// Runs when the tool has landed, so the shadow does not appear on the bar ahead of it.
void SpaScene::enableShadow() {
    enableTouch();
    if (hiddenShadowTag > 0) {
        if (engine::Node* shadow = barHolder->getChildByTag(hiddenShadowTag)) {
            shadow->setVisible(true);
        }
    }
    hiddenShadowTag = 0;
    heldTool = nullptr;
}

void SpaScene::showNextButton() {
    Sfx::playsoundeffect("mfx/completion.mp3", false);
    nextButton->setVisible(true);
}

void SpaScene::nextButtonClicked() {
    goOnBy(Route::HairColor);
}
