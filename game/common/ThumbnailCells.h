// The cells of the thumbnail tables many screens show along their bottom bar (thaals, mehndi
// designs, colours, car decorations): one picture a cell, and a small pop when one is touched.
// The screen stays the table's data source and delegate; these make its cells the one way.
#pragma once

#include "engine/core/Geometry.h"

#include <memory>
#include <string>

namespace engine {
class Node;
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
} // namespace engine

class ThumbnailCells {
public:
    ThumbnailCells() = delete;

    // A horizontal table of `viewSize` (window points) with its lower-left corner at `origin` in
    // `parent`, at `z`, loaded, its ends faded (fadeEdges); `vertical` makes it a column filled
    // from the top.
    static engine::TableView* addTable(engine::Node* parent, engine::TableViewDataSource* dataSource,
                                       engine::TableViewDelegate* delegate, engine::Size viewSize,
                                       engine::Vec2 origin, int z = 0, bool vertical = false);
    // Soft ends for a table already in its parent: a cream fade over each end of the view behind
    // which cells are hidden, shown while there are, so no cell reads as sliced off. The fades are
    // the table's siblings (tag kFadeTag), one z above it, and follow its scrolling every frame.
    static void fadeEdges(engine::TableView& table);
    // How long a fade is along the strip for a view `viewLength` long (window points).
    static float fadeLength(float viewLength);
    static constexpr int kFadeTag = 0xFADE;

    // The width of a row's cell `designWidth` design points wide: X(designWidth), or the average
    // rule's where that is wider (tall windows), as it is for the cells' pictures, so that
    // neighbouring pictures never overlap.
    static float cellWidth(float designWidth);

    // A free cell of `table` emptied, or a new one, showing `picture` (average rule) with its
    // centre at half its size from the cell's lower-left corner, moved `shiftX` window points right.
    static std::shared_ptr<engine::TableViewCell> cell(engine::TableView& table, const std::string& picture,
                                                       float shiftX = 0);
    // The picture cell() put in `cell`, or null when it holds none.
    static engine::Node* picture(engine::TableViewCell& cell);
    // The touched cell's picture pops: scale-to avg(0.8) in 0.05, a pause of 0.05, scale-to avg(1)
    // in 0.05.
    static void pop(engine::TableViewCell& cell);
};
