// A scrolling list of cells in a window of a fixed view size: vertical with cell 0 at the top, or
// horizontal with cell 0 at the left. Only the cells that overlap the view exist as children of
// its container; a cell that scrolls out goes to a free list, from which the data source takes it
// back through dequeueCell(). Drawing is clipped to the view.
//
// Touches: a touch that goes down inside the shown view is claimed and swallowed. Dragging it more
// than kTapSlop points scrolls the content (kept within its ends, no overshoot) and makes it no
// tap; a touch that ends within the slop on the cell it went down on tells the delegate.
// setTouchEnabled(false) switches touch off altogether: no scrolling and no taps, and touches fall
// through to what lies behind, which is how a table is frozen while its choices are not allowed.
//
// Placement: the node's lower-left corner is the view's lower-left corner (anchor (0, 0), content
// size = view size).
#pragma once

#include "engine/core/Node.h"

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
class TouchListener;

class TableView : public Node {
public:
    enum class Direction { Vertical, Horizontal };
    static constexpr float kTapSlop = 8; // points a tap may wander

    TableView();
    ~TableView() override;

    // Holds no cells until reloadData(); changing the direction afterwards reloads.
    static std::shared_ptr<TableView> create(TableViewDataSource* dataSource, Size viewSize);

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    TableViewDelegate* getDelegate() const { return delegate_; }
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    void setViewSize(Size size);
    Size getViewSize() const { return viewSize_; }

    // Asks the data source afresh for the count, the sizes and the visible cells; every cell shown
    // before goes to the free list, and the content goes back to its start (cell 0 in view).
    void reloadData();
    // A free cell for the data source to reuse, or null when there is none.
    std::shared_ptr<TableViewCell> dequeueCell();
    // The cell shown at `idx`, null when that cell is not in view.
    TableViewCell* cellAtIndex(size_t idx) const;
    size_t numberOfCells() const { return count_; }
    size_t freeCellCount() const { return free_.size(); }

    // Offset of the content from its start position's origin, in the view's points; set values are
    // kept between minContentOffset() and maxContentOffset().
    void setContentOffset(Vec2 offset);
    Vec2 getContentOffset() const;
    Vec2 minContentOffset() const;
    Vec2 maxContentOffset() const;
    // The node that holds the visible cells (moved to scroll).
    Node* getContainer() const { return container_; }

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }

    void onEnter() override;
    void visit(Renderer& renderer, const AffineTransform& parentWorld) override;
    const char* kind() const override { return "table"; }

private:
    float extent() const; // total length of the cells along the direction
    float viewLength() const;
    // Index of the cell at `along` points from the content's start, or count_ when none.
    size_t indexAtDistance(float along) const;
    // Index of the cell under a world point, or count_.
    size_t indexAtWorld(Vec2 world) const;
    Vec2 cellOrigin(size_t idx, Size cellSize) const;
    void updateCells();
    void recycle(TableViewCell* cell);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    Direction direction_ = Direction::Vertical;
    Size viewSize_;
    Node* container_ = nullptr;
    size_t count_ = 0;
    std::vector<float> starts_; // starts_[i]: distance of cell i from the content's start; [count_] = total
    std::vector<Size> sizes_;
    std::map<size_t, TableViewCell*> used_;
    std::vector<std::shared_ptr<TableViewCell>> free_;

    std::shared_ptr<TouchListener> listener_;
    bool touchEnabled_ = true;
    bool dragging_ = false;
    size_t touchedIdx_ = 0;
};

} // namespace engine
