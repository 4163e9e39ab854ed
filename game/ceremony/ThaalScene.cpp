/*
 * Shows the plate the player picks from a table and opens the way to the next scene. A touched
 * cell reaches applyThaal, which changes the large plate's picture and reveals the rays and the
 * next button, both built hidden in initScreen. Picking again repeats this with another plate, and
 * the pick lives on only as the picture shown.
 */
#include "game/ceremony/ThaalScene.h"

#include "engine/actions/Action.h"
#include "engine/core/Format.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/common/CommunicationHelper.h"
#include "game/common/DialogHelper.h"
#include "game/common/MultiRes.h"
#include "game/common/Navigator.h"
#include "game/common/Screen.h"
#include "game/common/SettingsKeys.h"
#include "game/common/Sfx.h"
#include "game/common/ThumbnailCells.h"

std::shared_ptr<engine::Scene> ThaalScene::scene() {
    return engine::Scene::withLayer<ThaalScene>();
}

bool ThaalScene::init() {
    if (!Layer::init()) {
        return false;
    }
    Screen::banner(this);
    Flow::setShowDressup(false);
    initScreen();
    return true;
}

void ThaalScene::initScreen() {
    Screen::background(this, "ThaalScene/bg.png", ScaleRule::Stretch540);
    Screen::sprite(this, "ThaalScene/title.png", {.scale = ScaleRule::Average, .at = design(320, 740)});
    Screen::sprite(this, "ThaalScene/table.png",
                   {.scale = ScaleRule::Average, .at = design(270, 0), .anchor = engine::Vec2{0.5f, 0}});
    bar = Screen::sprite(
        this, "CarScene/bar.png",
        {.scale = ScaleRule::Average540, .at = design(320, -100), .anchor = engine::Vec2{0.5f, 0}});
    thaal = Screen::sprite(this, "ThaalScene/Thaals/Images/0.png",
                           {.scale = ScaleRule::Min, .at = design(320, 370)});
    // Being a child at z -1, the rays follow the plate but are drawn behind it.
    rays = Screen::sprite(thaal, "ThaalScene/rays.png", {.at = pixels(320, 240), .z = -1, .visible = false});
    // The turning starts while the rays are still hidden and never stops, so showing them is
    // enough. At 270 degrees a second, a full turn takes 4/3 seconds.
    rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 270)));
    nextButton = Screen::nextButton(this, [this] { nextButtonClicked(); });
    DialogHelper::addTo(this, 10, DialogHelper::BackKey::MainMenuDialog);
    // The table hangs on a point of the bar, so the bar must be placed first.
    thaalTable = ThumbnailCells::addTable(this, this, this,
                                          {MultiRes::getMultiResAvg(500), MultiRes::getMultiResAvg(200)},
                                          bar->convertToWorldSpace({50, 135}));
}

void ThaalScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // Waits for the entering transition to end, so the interstitial is not requested while the
    // scene is still coming in.
    CommunicationHelper::showAdMobInterstitial(1);
}

void ThaalScene::applyThaal(int chosen) {
    Sfx::playsoundeffect("mfx/shimmer.mp3", false);
    rays->setVisible(true);
    nextButton->setVisible(true);
    Screen::burst(thaal, "MakeupScene/dressblink.plist", {.at = pixels(260, 170)}, 2);
    // The same sprite gets a new picture, so the rays stay attached to it.
    thaal->setPicture(engine::format("ThaalScene/Thaals/Images/%i.png", chosen));
}

void ThaalScene::nextButtonClicked() {
    Navigator::goToLoading(Route::Mehndi);
}

size_t ThaalScene::numberOfCellsInTableView(engine::TableView&) {
    // A further thaal needs this count raised together with a thumbnail and a large picture under
    // the next number.
    return kThaalCount;
}

engine::Size ThaalScene::cellSizeForTable(engine::TableView&) {
    return {ThumbnailCells::cellWidth(180), MultiRes::getMultiResY(120)};
}

std::shared_ptr<engine::TableViewCell> ThaalScene::tableCellAtIndex(engine::TableView& table, size_t idx) {
    return ThumbnailCells::cell(table, engine::format("ThaalScene/Thaals/Thumbnails/%zu.png", idx + 1),
                                MultiRes::getMultiResX(4));
}

void ThaalScene::tableCellTouched(engine::TableView&, engine::TableViewCell& cell) {
    ThumbnailCells::pop(cell);
    // The cell's index counts from 0 and the pictures from 1, so the last cell, 4, shows picture
    // 5.
    applyThaal(static_cast<int>(cell.getIdx()) + 1);
}
