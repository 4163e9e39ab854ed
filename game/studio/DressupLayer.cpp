/*
 * Runs the dress-up panel as two linked columns: a touch in the category table picks the current
 * item and reloads the sub-item table, and a touch there puts the chosen variant on that item. One
 * set of table callbacks serves both columns and tells them apart by address. initScreen has to
 * run first, as the other steps use its tables and background unchecked; displaySubItems then
 * loads the first category with touches off, and enableDressupItems opens the panel.
 */
#include "game/studio/DressupLayer.h"

#include "engine/core/Director.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/common/MultiRes.h"
#include "game/common/Screen.h"
#include "game/common/Sfx.h"
#include "game/common/ThumbnailCells.h"
#include "game/items/MakeupItem.h"

namespace {

// A table filled top-down with its lower-left corner at `origin` in `parent`; loaded by the caller
// once it knows which table it is.
engine::TableView* addColumn(engine::Node* parent, DressupLayer* layer, engine::Size viewSize,
                             engine::Vec2 origin) {
    auto table = engine::TableView::create(layer, viewSize);
    table->setDirection(engine::TableView::Direction::Vertical);
    table->setDelegate(layer);
    table->setPosition(origin);
    // Taken before the move, which leaves `table` empty; from then on the parent keeps the table
    // alive.
    engine::TableView* placed = table.get();
    parent->addChild(std::move(table), 10);
    return placed;
}

// Files are numbered from 1 and cells from 0: index 0 gives "1.png", or "1s.png" when selected.
std::string categoryPicture(size_t index, bool selected) {
    return engine::format("DressupScene/items btns/%zu%s.png", index + 1, selected ? "s" : "");
}

} // namespace

// Gives null when init fails, so the result needs a check before use.
std::shared_ptr<DressupLayer> DressupLayer::create() {
    auto layer = std::make_shared<DressupLayer>();
    return layer->init() ? layer : nullptr;
}

bool DressupLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    winSize = engine::Director::get().getWinSize();
    return true;
}

void DressupLayer::initScreen() {
    // Hung on the makeup scene, not on this layer, so makeupScene must be set before this call.
    // Hiding the layer does not hide the backdrop, which is why enabling and disabling the panel
    // switch it by hand.
    background = Screen::sprite(makeupScene, "FinalScene/bgs/1.png",
                                {.scale = ScaleRule::Stretch,
                                 .at = pixels(winSize.width / 2, winSize.height / 2),
                                 .z = -1,
                                 .visible = false});
    barHolder = Screen::place(this, engine::Node::create(), {.z = 12});

    engine::Sprite* subItemsBar = Screen::sprite(
        barHolder, "DressupScene/dressupsidebar2.png",
        {.scale = ScaleRule::Average, .at = design(530, 420), .anchor = engine::Vec2{1, 0.5f}});
    // A world point is used here as a position inside barHolder; the two agree only while the
    // holder and its parents stand unscaled at the world's origin.
    subItemsTable = addColumn(barHolder, this, {MultiRes::getMultiResAvg(110), MultiRes::getMultiResAvg(440)},
                              subItemsBar->convertToWorldSpace({8, 55}));
    subItemsTable->reloadData();
    barHolder->setPosition(MultiRes::getMultiResX(0), MultiRes::getMultiResY(0));
    lastCellIndex = -1;

    // Added after the sub-item bar, so it is drawn over it.
    engine::Sprite* categoryBar = Screen::sprite(
        barHolder, "DressupScene/dressupsidebar.png",
        {.scale = ScaleRule::Average, .at = design(640, 420), .anchor = engine::Vec2{1, 0.5f}});
    categoryTable = addColumn(barHolder, this, {MultiRes::getMultiResAvg(100), MultiRes::getMultiResAvg(500)},
                              categoryBar->convertToWorldSpace({18, 85}));
    // The member must be assigned before this load: the callbacks compare against it, and would
    // otherwise answer for this table as if it were the sub-item one.
    categoryTable->reloadData();
    lastCellIndex = -1;
}

// An item matches by its own code or by that code plus 100: asked for 105, both an item coded 5
// and one coded 105 qualify. The scan runs to the end, so the last match in `items` wins, and null
// comes back when there is none.
MakeupItem* DressupLayer::lastItemWithCode(int code) const {
    MakeupItem* found = nullptr;
    for (const auto& item : items) {
        if (item->getItemCode() == code || item->getItemCode() + 100 == code) {
            found = item.get();
        }
    }
    return found;
}

// Loads the first category's item but leaves both columns deaf to touches until enableDressupItems
// is called.
void DressupLayer::displaySubItems() {
    currentItem = lastItemWithCode(categoryCodes[0]);
    lastCellIndex = -1;
    subItemsTable->reloadData();
    categoryTable->setTouchEnabled(false);
    subItemsTable->setTouchEnabled(false);
}

void DressupLayer::enableDressupItems() {
    // The studio may have changed an item since the last visit (the hair follows the makeup hair),
    // so the last touched cell says nothing about what is on now.
    lastCellIndex = -1;
    categoryTable->setTouchEnabled(true);
    subItemsTable->setTouchEnabled(true);
    background->setVisible(true);
}

void DressupLayer::disableDressupItems() {
    categoryTable->setTouchEnabled(false);
    subItemsTable->setTouchEnabled(false);
    background->setVisible(false);
}

size_t DressupLayer::numberOfCellsInTableView(engine::TableView& table) {
    if (&table == categoryTable) {
        return kCategoryCount;
    }
    // A negative count is raised to 0 before the cast, since -1 as a size_t would ask for an
    // enormous number of cells. With no current item the column is simply empty.
    return currentItem ? static_cast<size_t>(std::max(0, currentItem->getSubItemsCount())) : 0;
}

engine::Size DressupLayer::cellSizeForTable(engine::TableView& table) {
    if (&table == categoryTable) {
        return {MultiRes::getMultiResX(100), MultiRes::getMultiResY(90)};
    }
    return {MultiRes::getMultiResX(120), MultiRes::getMultiResY(120)};
}

std::shared_ptr<engine::TableViewCell> DressupLayer::tableCellAtIndex(engine::TableView& table, size_t idx) {
    if (&table == categoryTable) {
        // The first button starts selected; after that the selection is whatever was touched last,
        // so a rebuilt cell shows it the same way.
        if (highlightedIndex < 0 && idx == 0) {
            highlightedIndex = 0;
        }
        return ThumbnailCells::cell(table, categoryPicture(idx, static_cast<int>(idx) == highlightedIndex));
    }
    const std::string prefix = currentItem ? currentItem->getThumbnailPrefix() : std::string();
    // Sub-item pictures count from 1 as well, so cell 0 shows the prefix followed by "1.png".
    return ThumbnailCells::cell(table, engine::format("%s%zu.png", prefix.c_str(), idx + 1));
}

void DressupLayer::selectCategory(size_t index) {
    // The old button is reset before the new one is set. When the same category is touched again
    // both steps hit one cell, and this order leaves it selected. A cell the table does not hold
    // just now is skipped; tableCellAtIndex gives it the right picture when it is built again.
    if (highlightedIndex >= 0) {
        if (engine::TableViewCell* old = categoryTable->cellAtIndex(static_cast<size_t>(highlightedIndex))) {
            if (auto* button = dynamic_cast<engine::Sprite*>(ThumbnailCells::picture(*old))) {
                button->setPicture(categoryPicture(static_cast<size_t>(highlightedIndex), false));
            }
        }
    }
    if (engine::TableViewCell* touched = categoryTable->cellAtIndex(index)) {
        if (auto* button = dynamic_cast<engine::Sprite*>(ThumbnailCells::picture(*touched))) {
            button->setPicture(categoryPicture(index, true));
        }
    }
    highlightedIndex = static_cast<int>(index);
    // May be null when no item has the category's code; the reload below then empties the column.
    currentItem = lastItemWithCode(categoryCodes[index]);
    // The index belonged to the previous category's item. If it were kept, touching the same row
    // in the new category would be taken for a repeat and ignored.
    lastCellIndex = -1;
    subItemsTable->reloadData();
}

// The sound and the pop come before the repeat check, so touching the same sub-item again still
// responds, though nothing is applied a second time.
void DressupLayer::tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) {
    if (!isVisible() || !ThumbnailCells::picture(cell)) {
        return;
    }
    Sfx::playsoundeffect("mfx/itemapply.mp3", false);
    ThumbnailCells::pop(cell);
    const size_t index = cell.getIdx();
    if (&table == categoryTable) {
        // Guards the lookup in categoryCodes, which selectCategory makes without a check of its
        // own.
        if (index < kCategoryCount) {
            selectCategory(index);
        }
        return;
    }
    if (static_cast<int>(index) == lastCellIndex || !currentItem) {
        return;
    }
    lastCellIndex = static_cast<int>(index);
    // Items number their variants from 1, so a touch on cell 4 applies sub-item 5.
    const int subItem = static_cast<int>(index) + 1;
    currentItem->applySubItem(subItem, true);
    // An item that is maskable or removable changes alone; otherwise the same variant number goes
    // to each item that shares its category code.
    if (!currentItem->getMaskable() && !currentItem->getRemovable()) {
        // Plain items of one category change together.
        for (MakeupItem* same : ItemDataFiles::itemsOfCategory(items, currentItem->getCategoryCode())) {
            same->applySubItem(subItem, false);
        }
    }
}
