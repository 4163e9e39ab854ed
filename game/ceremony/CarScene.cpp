/*
 * Builds the car screen and keeps its bar, table and car picture in step through a few shared
 * fields. addMenuItems and showItem set categoryPrefix, itemCount, currentCategory and
 * selectedItem together from one row of kCategories. The table methods read the prefix and count
 * to name and number the thumbnails, and applyItem uses the prefix and selectedItem to name a
 * picture and find its layer. nextButtonClicked raises driving, after which category buttons,
 * thumbnails and further presses are ignored until a timed step runs nextAction.
 */
#include "game/ceremony/CarScene.h"

#include "engine/actions/Action.h"
#include "engine/core/Format.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/common/CommunicationHelper.h"
#include "game/common/DialogHelper.h"
#include "game/common/Navigator.h"
#include "game/common/Screen.h"
#include "game/common/Sfx.h"
#include "game/common/ThumbnailCells.h"
#include "game/common/TimedSteps.h"

#include <array>

namespace {

// One category's row. The prefix ends in a slash, because button, thumbnail and image names are
// appended to it directly.
struct Category {
    int tag;
    const char* prefix;
    int itemCount;
    CarScene::CarLayer layer;
};

// Balloons must stay last: categoryOf falls back to index 2 for a tag it doesn't find.
constexpr std::array<Category, 3> kCategories{{
    {CarScene::kColours, "CarScene/Colors/", 8, CarScene::ColourLayer},
    {CarScene::kDecorations, "CarScene/Decorations/", 10, CarScene::DecorationLayer},
    {CarScene::kBalloons, "CarScene/Balloons/", 6, CarScene::BalloonLayer},
}};

// Any tag but colours or decorations means balloons.
const Category& categoryOf(int tag) {
    for (const Category& category : kCategories) {
        if (category.tag == tag) {
            return category;
        }
    }
    return kCategories[2];
}

} // namespace

std::shared_ptr<engine::Scene> CarScene::scene() {
    return sceneOf<CarScene>();
}

// Returns null when init fails, so a caller never gets a half-built layer.
std::shared_ptr<CarScene> CarScene::create() {
    auto layer = std::make_shared<CarScene>();
    return layer->init() ? layer : nullptr;
}

bool CarScene::init() {
    if (!ActivityScene::init()) {
        return false;
    }
    banner = Screen::banner(this);
    initScreen();
    return true;
}

void CarScene::initScreen() {
    auto background =
        Screen::button("CarScene/bg.png", "CarScene/bg.png", [this](engine::ImageButton*) { bgClicked(); },
                       {.scale = ScaleRule::Stretch540, .at = design(320, 480)});
    Screen::menu(this, {background}, {});
    bar = Screen::sprite(
        this, "CarScene/bar.png",
        {.scale = ScaleRule::Average540, .at = design(320, 0), .anchor = engine::Vec2{0.5f, 0}});
    // Kept at opacity 0: it is there as a reference from which the table's position is measured
    // below.
    barTop =
        Screen::sprite(bar, "CarScene/barup.png", {.at = pixels(270, 237), .anchor = engine::Vec2{0.5f, 1}});
    barTop->setOpacity(0);
    car = Screen::sprite(this, "CarScene/car.png", {.scale = ScaleRule::Average, .at = design(320, 400)});
    // The bar grows with the window's width, the car by the average rule: the car is stood on the
    // drive above the bar's rim (its tyres touch the ground at y 16 of its 340, centre 170).
    const float rim = convertToNodeSpace(bar->convertToWorldSpace({270, 237})).y;
    // The sum is 32 + 170 - 16 = 186 design points from the rim up to the car's centre.
    car->setPositionY(rim + avg(kTyreClearance + 170 - 16));
    carLights =
        Screen::sprite(car, "CarScene/carlights.png", {.at = pixels(367.5f, 143), .z = 1, .visible = false});
    // The three layers are children of the car, so they follow its position and scale. They start
    // with picture 0, while the table's items count from 1.
    colourLayer = Screen::sprite(car, "CarScene/Colors/Images/0.png", {.at = pixels(260, 170)});
    balloonLayer = Screen::sprite(car, "CarScene/Balloons/Images/0.png",
                                  {.at = pixels(120, 223), .anchor = engine::Vec2{0.5f, 0}});
    decorationLayer = Screen::sprite(car, "CarScene/Decorations/Images/0.png", {.at = pixels(265, 185)});
    nextButton = Screen::nextButton(this, [this] { nextButtonClicked(); }, {.pulsing = false});
    // This comes before the table is added, since it sets the item count and prefix from which the
    // table's data source methods answer.
    addMenuItems();
    itemTable = ThumbnailCells::addTable(this, this, this, {avg(500), avg(150)},
                                         barTop->convertToWorldSpace({75, 15}));
    finishSetUp({.dialogZ = 31, .settingsZ = 30, .interstitial = false, .gamePlay = false});
}

void CarScene::addMenuItems() {
    const Category& colours = categoryOf(kColours);
    categoryPrefix = colours.prefix;
    itemCount = colours.itemCount;
    currentCategory = colours.tag;
    selectedItem = colours.layer;

    // Colours start selected: their button shows its selected picture as its normal one.
    auto choose = [this](engine::ImageButton* button) { showItem(button); };
    auto colourButton =
        Screen::button("CarScene/Colors/btn2.png", "CarScene/Colors/btn2.png", choose, {.tag = kColours});
    auto decorationButton = Screen::button("CarScene/Decorations/btn1.png", "CarScene/Decorations/btn2.png",
                                           choose, {.tag = kDecorations});
    auto balloonButton = Screen::button("CarScene/Balloons/btn1.png", "CarScene/Balloons/btn2.png", choose,
                                        {.tag = kBalloons});
    // The order of the buttons must follow their tags 1, 2, 3: showItem finds the old button at
    // index currentCategory - 1.
    categoryMenu =
        Screen::menu(bar, {colourButton, decorationButton, balloonButton}, {.at = pixels(270, 56)});
    categoryMenu->alignItemsHorizontallyWithPadding(50);

    // This is the default for the scene on its own. An embedding screen must call addNextButton
    // after create(), or this line would overwrite its action.
    nextAction = [](CarScene& scene) { scene.moveToNextScene(); };
}

// addNextButton must have been called by now for an embedded car to skip the ad messages.
void CarScene::onEnterTransitionDidFinish() {
    ActivityScene::onEnterTransitionDidFinish();
    if (embedded_) {
        return; // the studio's car stage: the studio asks for its ads when it shows the car
    }
    CommunicationHelper::showBannerAd();
    CommunicationHelper::showAdMobInterstitial(1);
}

// Works in two halves: the old button gets its plain picture while categoryPrefix still names the
// old category, then the fields move to the new one. From colours to balloons, item 0 gets
// "CarScene/Colors/btn1.png" before the prefix changes. Pressing the current category again ends
// with its selected picture back in place.
void CarScene::showItem(engine::ImageButton* button) {
    if (driving || !button) {
        return;
    }
    Sfx::playsoundeffect("mfx/itemapply.mp3", false);
    const std::vector<engine::MenuItem*> buttons = categoryMenu->items();
    // A category of 0 would wrap to a huge index here, which the size test below rejects.
    const size_t current = static_cast<size_t>(currentCategory - 1);
    if (auto* old =
            current < buttons.size() ? dynamic_cast<engine::ImageButton*>(buttons[current]) : nullptr) {
        old->setNormalImage(engine::format("%sbtn1.png", categoryPrefix.c_str()));
    }
    const Category& chosen = categoryOf(button->getTag());
    categoryPrefix = chosen.prefix;
    itemCount = chosen.itemCount;
    currentCategory = chosen.tag;
    selectedItem = chosen.layer;
    button->setNormalImage(engine::format("%sbtn2.png", categoryPrefix.c_str()));
    // Must follow the new count and prefix, or the table would be filled from the old category.
    itemTable->reloadData();
}

engine::Sprite* CarScene::layerOf(CarLayer layer) const {
    switch (layer) {
    case ColourLayer:
        return colourLayer;
    case BalloonLayer:
        return balloonLayer;
    case DecorationLayer:
        return decorationLayer;
    }
    return colourLayer;
}

// Replaces the picture on the current category's layer and leaves the other two alone, so one item
// of each category can show at once. Item 4 of decorations loads
// "CarScene/Decorations/Images/4.png".
void CarScene::applyItem(int item) {
    Sfx::playsoundeffect("mfx/shimmer.mp3", false);
    nextButton->setVisible(true);
    Screen::burst(car, "MakeupScene/dressblink.plist", {.at = pixels(260, 170)}, 2);
    layerOf(selectedItem)->setPicture(engine::format("%sImages/%i.png", categoryPrefix.c_str(), item));
}

// Runs once: nothing in this class clears driving again. The engine sounds at 0 s, lights and horn
// start at 2 s, and the next action runs at 6 s.
void CarScene::nextButtonClicked() {
    if (driving) {
        return;
    }
    driving = true;
    categoryMenu->setEnabled(false);
    nextButton->setVisible(false);
    Sfx::playsoundeffect("CarScene/start.mp3", false);
    TimedSteps::after(this, 2, [this] { blinkLights(); });
    TimedSteps::after(this, 2, [] { Sfx::playsoundeffect("CarScene/horn.mp3", false); });
    TimedSteps::after(this, kDriveTime, [this] {
        // addNextButton accepts an empty function, and calling one would throw.
        if (nextAction) {
            nextAction(*this);
        }
    });
}

void CarScene::blinkLights() {
    // Two blinks every 1.5 s for as long as the car is shown.
    carLights->runAction(engine::RepeatForever::create(engine::Blink::create(1.5, 2)));
}

void CarScene::moveToNextScene() {
    Navigator::goToLoading(Route::StudioFinale);
}

void CarScene::addNextButton(NextAction action) {
    nextAction = std::move(action);
    embedded_ = true;
    if (dialogHelper) {
        dialogHelper->diableKeyBack();
    }
}

size_t CarScene::numberOfCellsInTableView(engine::TableView&) {
    return static_cast<size_t>(itemCount);
}

engine::Size CarScene::cellSizeForTable(engine::TableView&) {
    return {ThumbnailCells::cellWidth(130), Y(120)};
}

// Cells count from 0 and pictures from 1, so cell 0 shows "Thumbnails/1.png". tableCellTouched
// adds the same 1, which keeps a thumbnail and its car picture matched.
std::shared_ptr<engine::TableViewCell> CarScene::tableCellAtIndex(engine::TableView& table, size_t idx) {
    return ThumbnailCells::cell(
        table, engine::format("%sThumbnails/%zu.png", categoryPrefix.c_str(), idx + 1), X(4));
}

void CarScene::tableCellTouched(engine::TableView&, engine::TableViewCell& cell) {
    if (driving) {
        return;
    }
    ThumbnailCells::pop(cell);
    applyItem(static_cast<int>(cell.getIdx()) + 1);
}
