/*
 * Builds thumbnail tables, their picture cells and the soft fades at their ends. addTable() loads
 * a table and hands it to fadeEdges(), which places two sibling sprites and schedules a per-frame
 * check of the scroll offset to show or hide them. Cells are recycled through the table's queue,
 * and a fixed tag links the picture cell() adds to the one pop() animates.
 */
#include "game/common/ThumbnailCells.h"

#include "engine/actions/Action.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "game/common/MultiRes.h"
#include "game/common/Screen.h"

#include <algorithm>

namespace {
// The picture of a cell, so a pop finds it again.
constexpr int kPictureTag = 1;
// Scrolled less than this (window points) counts as at the end.
constexpr float kAtEnd = 0.5f;

// Lays one fade of `picture` (solid at its right or bottom end) over `box` of the table's parent;
// `flipped` turns it to be solid at the left or top instead.
engine::Sprite* addFade(engine::Node& parent, int z, const char* picture, engine::Rect box, bool flipped,
                        bool vertical) {
    auto fade = engine::Sprite::create(picture);
    const engine::Size size = fade->getContentSize();
    fade->setAnchorPoint({0, 0});
    fade->setPosition(box.origin);
    // An empty picture would make the divisions below divide by zero.
    if (size.width > 0 && size.height > 0) {
        fade->setScaleX(box.size.width / size.width);
        fade->setScaleY(box.size.height / size.height);
    }
    if (vertical) {
        fade->setFlippedY(flipped);
    } else {
        fade->setFlippedX(flipped);
    }
    engine::Sprite* placed = fade.get();
    parent.addChild(std::move(fade), z, ThumbnailCells::kFadeTag);
    return placed;
}
} // namespace

engine::TableView* ThumbnailCells::addTable(engine::Node* parent, engine::TableViewDataSource* dataSource,
                                            engine::TableViewDelegate* delegate, engine::Size viewSize,
                                            engine::Vec2 origin, int z, bool vertical) {
    auto table = engine::TableView::create(dataSource, viewSize);
    table->setDirection(vertical ? engine::TableView::Direction::Vertical
                                 : engine::TableView::Direction::Horizontal);
    table->setDelegate(delegate);
    table->setPosition(origin);
    engine::TableView* placed = table.get();
    parent->addChild(std::move(table), z);
    // The order matters: fadeEdges() gives up on a table without a parent, and it asks the data
    // source for cells and reads the scroll offsets, so the table is added and loaded first.
    placed->reloadData();
    fadeEdges(*placed);
    return placed;
}

float ThumbnailCells::cellWidth(float designWidth) {
    return std::max(MultiRes::getMultiResX(designWidth), MultiRes::getMultiResAvg(designWidth));
}

float ThumbnailCells::fadeLength(float viewLength) {
    // The quarter keeps two fades from covering more than half of a short view: one 80 points long
    // gets fades of at most 20.
    return std::min(MultiRes::getMultiResAvg(32), viewLength / 4);
}

void ThumbnailCells::fadeEdges(engine::TableView& table) {
    engine::Node* parent = table.getParent();
    if (!parent) {
        return;
    }
    const bool vertical = table.getDirection() == engine::TableView::Direction::Vertical;
    engine::Size view = table.getViewSize();
    // Across the strip a fade covers the cells, not the whole view: a view taller than its cells
    // would put a cream bar over what lies above them.
    engine::TableViewDataSource* source = table.getDataSource();
    // Cell 0 stands for all the cells, and it is asked for its size only when it exists. With no
    // cells the fades keep the view's full breadth.
    if (source && source->numberOfCellsInTableView(table) > 0) {
        const engine::Size cell = source->tableCellSizeForIndex(table, 0);
        if (vertical) {
            view.width = std::min(view.width, cell.width);
        } else {
            view.height = std::min(view.height, cell.height);
        }
    }
    const engine::Vec2 at = table.getPosition();
    const int z = table.getLocalZOrder() + 1;
    engine::Sprite* first = nullptr; // over cell 0's end: the left, or the top
    engine::Sprite* last = nullptr;
    if (vertical) {
        const float length = fadeLength(view.height);
        // y grows upwards, so the top fade starts one fade length below the view's upper edge. The
        // picture is solid at its bottom end and is flipped to be solid at the top.
        first = addFade(*parent, z, "fade down.png", {at.x, at.y + view.height - length, view.width, length},
                        true, true);
        last = addFade(*parent, z, "fade down.png", {at.x, at.y, view.width, length}, false, true);
    } else {
        const float length = fadeLength(view.width);
        first = addFade(*parent, z, "fade across.png", {at.x, at.y, length, view.height}, true, false);
        last = addFade(*parent, z, "fade across.png", {at.x + view.width - length, at.y, length, view.height},
                       false, false);
    }
    // Holds the table by reference and the fades as plain pointers, so both fades must stay in the
    // parent for as long as this is scheduled on the table.
    const auto follow = [&table, first, last, vertical](float) {
        const engine::Vec2 lo = table.minContentOffset(), hi = table.maxContentOffset();
        const engine::Vec2 now = table.getContentOffset();
        // How far the content has scrolled from its start, of how far it can.
        const float scrolled = vertical ? now.y - lo.y : hi.x - now.x;
        const float range = vertical ? hi.y - lo.y : hi.x - lo.x;
        first->setVisible(table.isVisible() && scrolled > kAtEnd);
        last->setVisible(table.isVisible() && scrolled < range - kAtEnd);
    };
    // Run once now, so the fades are right before the first scheduled call.
    follow(0);
    table.schedule(follow, 0, "fadeEdges");
}

std::shared_ptr<engine::TableViewCell> ThumbnailCells::cell(engine::TableView& table,
                                                            const std::string& picture, float shiftX) {
    std::shared_ptr<engine::TableViewCell> cell = table.dequeueCell();
    if (cell) {
        // A recycled cell still holds its former picture, which would otherwise stay under the new
        // one and share its tag.
        cell->removeAllChildren();
    } else {
        cell = engine::TableViewCell::create();
    }
    auto sprite = engine::Sprite::create(picture);
    Screen::applyScale(sprite.get(), ScaleRule::Average);
    // Measured after scaling, so the centre follows the size on screen: a picture 100 points wide
    // is placed at x 50 plus the shift.
    const engine::Rect box = sprite->getBoundingBox();
    sprite->setPosition(box.size.width / 2 + shiftX, box.size.height / 2);
    cell->addChild(std::move(sprite), 0, kPictureTag);
    return cell;
}

engine::Node* ThumbnailCells::picture(engine::TableViewCell& cell) {
    return cell.getChildByTag(kPictureTag);
}

void ThumbnailCells::pop(engine::TableViewCell& cell) {
    engine::Node* picture = ThumbnailCells::picture(cell);
    if (!picture) {
        return;
    }
    picture->runAction(engine::Sequence::create(engine::ScaleTo::create(0.05, MultiRes::getMultiResAvg(0.8f)),
                                                engine::DelayTime::create(0.05),
                                                engine::ScaleTo::create(0.05, MultiRes::getMultiResAvg(1))));
}
