/*
 * Keeps cells alive only for the visible stretch of a scrolled list. reloadData() turns the data
 * source's sizes into running distances in starts_, which the offset limits, hit tests and choice
 * of cells all read. An offset change, from a drag or from code, goes through setContentOffset(),
 * which clamps it, moves the container and lets updateCells() recycle what left the view before
 * asking for what entered. Vertical distances run down from the top while node coordinates grow
 * upwards, hence the repeated subtraction from extent().
 */
#include "engine/ui/TableView.h"

#include "engine/input/TouchListener.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

#include <algorithm>

namespace engine {

TableView::TableView() : listener_(TouchListener::create()) {
    setAnchorPoint({0, 0});
    container_ = addChild(Node::create());
    // extent() reads the last entry, so starts_ needs this zero even before the first reload.
    starts_.push_back(0);

    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const Touch& touch) {
        if (!touchEnabled_ || !isShown()) {
            return false;
        }
        const Vec2 p = convertToNodeSpace(touch.getLocation());
        if (!Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(p)) {
            return false;
        }
        dragging_ = false;
        // Becomes count_ when no cell lies there; such a touch can still scroll but does not tap.
        touchedIdx_ = indexAtWorld(touch.getLocation());
        return true;
    };
    listener_->onTouchMoved = [this](const Touch& touch) {
        if (!touchEnabled_) {
            return;
        }
        const Vec2 now = convertToNodeSpace(touch.getLocation());
        // Once set, dragging_ lasts until the next touch or a cancel, so coming back to the start
        // makes no tap. Only the latest step is applied: a finger at 0, 5 and then 9 points
        // scrolls by 4, not 9.
        if (!dragging_ && now.distance(convertToNodeSpace(touch.getStartLocation())) > kTapSlop) {
            dragging_ = true;
        }
        if (dragging_) {
            Vec2 delta = now - convertToNodeSpace(touch.getPreviousLocation());
            (direction_ == Direction::Vertical ? delta.x : delta.y) = 0;
            setContentOffset(getContentOffset() + delta);
        }
    };
    listener_->onTouchEnded = [this](const Touch& touch) {
        // The index is checked against count_ again because a reload during the touch may have
        // left fewer cells.
        if (!touchEnabled_ || dragging_ || !delegate_ || touchedIdx_ >= count_) {
            return;
        }
        if (indexAtWorld(touch.getLocation()) != touchedIdx_) {
            return;
        }
        if (TableViewCell* cell = cellAtIndex(touchedIdx_)) {
            auto keep = shared_from_this(); // the delegate may remove the table
            auto cellKeep = cell->shared_from_this();
            delegate_->tableCellTouched(*this, *cell);
        }
    };
    listener_->onTouchCancelled = [this](const Touch&) { dragging_ = false; };
}

TableView::~TableView() = default;

std::shared_ptr<TableView> TableView::create(TableViewDataSource* dataSource, Size viewSize) {
    auto table = std::make_shared<TableView>();
    table->setDataSource(dataSource);
    table->setViewSize(viewSize);
    return table;
}

void TableView::setDirection(Direction direction) {
    if (direction_ != direction) {
        direction_ = direction;
        reloadData();
    }
}

void TableView::setViewSize(Size size) {
    viewSize_ = size;
    setContentSize(size);
    setContentOffset(getContentOffset());
}

void TableView::onEnter() {
    Node::onEnter();
    // The listener goes when the table is cleaned up; a table added again gets it back.
    if (!listener_->getNode()) {
        addTouchListener(listener_);
    }
}

float TableView::extent() const {
    return starts_.back();
}

float TableView::viewLength() const {
    return direction_ == Direction::Vertical ? viewSize_.height : viewSize_.width;
}

// Vertically, a view of 100 over cells of 300 gives -200, where cell 0 touches the top, and the
// upper limit 0 shows the last cell. Cells of 60 give 40 for both limits, so short content cannot
// move.
Vec2 TableView::minContentOffset() const {
    if (direction_ == Direction::Vertical) {
        return {0, viewSize_.height - extent()};
    }
    return {std::min(0.0f, viewSize_.width - extent()), 0};
}

Vec2 TableView::maxContentOffset() const {
    if (direction_ == Direction::Vertical) {
        // Content shorter than the view stays at the top.
        return {0, std::max(0.0f, viewSize_.height - extent())};
    }
    return {0, 0};
}

void TableView::setContentOffset(Vec2 offset) {
    // lo never exceeds hi, as std::clamp requires, and the axis across the scroll has both at 0,
    // which pins it.
    const Vec2 lo = minContentOffset(), hi = maxContentOffset();
    container_->setPosition(std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y));
    updateCells();
}

Vec2 TableView::getContentOffset() const {
    return container_->getPosition();
}

void TableView::reloadData() {
    // recycle() erases the entry, which ends the loop. Doing this first lets dequeueCell() hand
    // out the old cells when the new ones are asked for.
    while (!used_.empty()) {
        recycle(used_.begin()->second);
    }
    count_ = dataSource_ ? dataSource_->numberOfCellsInTableView(*this) : 0;
    sizes_.assign(count_, Size{});
    starts_.assign(count_ + 1, 0);
    for (size_t i = 0; i < count_; ++i) {
        Size s = dataSource_->tableCellSizeForIndex(*this, i);
        // Negative sizes become 0 so that starts_ never decreases, which the binary searches rely
        // on. Heights of 50, 30 and 20 give starts 0, 50, 80 and 100.
        s.width = std::max(0.0f, s.width);
        s.height = std::max(0.0f, s.height);
        sizes_[i] = s;
        starts_[i + 1] = starts_[i] + (direction_ == Direction::Vertical ? s.height : s.width);
    }
    container_->setContentSize(direction_ == Direction::Vertical ? Size{viewSize_.width, extent()}
                                                                 : Size{extent(), viewSize_.height});
    setContentOffset(direction_ == Direction::Vertical ? minContentOffset() : maxContentOffset());
}

std::shared_ptr<TableViewCell> TableView::dequeueCell() {
    if (free_.empty()) {
        return nullptr;
    }
    auto cell = std::move(free_.back());
    free_.pop_back();
    return cell;
}

TableViewCell* TableView::cellAtIndex(size_t idx) const {
    auto it = used_.find(idx);
    return it == used_.end() ? nullptr : it->second;
}

// A cell owns its start but not its end: with starts 0, 50, 80 and 100, distance 50 is cell 1 and
// distance 100 is past the list.
size_t TableView::indexAtDistance(float along) const {
    if (count_ == 0 || along < 0 || along >= extent()) {
        return count_;
    }
    // The last start at or before `along`.
    auto it = std::upper_bound(starts_.begin(), starts_.end() - 1, along);
    return size_t(it - starts_.begin()) - 1;
}

size_t TableView::indexAtWorld(Vec2 world) const {
    const Vec2 p = container_->convertToNodeSpace(world);
    const size_t idx = indexAtDistance(direction_ == Direction::Vertical ? extent() - p.y : p.x);
    if (idx >= count_) {
        return count_;
    }
    const float cross = direction_ == Direction::Vertical ? p.x : p.y;
    const float crossSize = direction_ == Direction::Vertical ? sizes_[idx].width : sizes_[idx].height;
    return cross >= 0 && cross <= crossSize ? idx : count_;
}

Vec2 TableView::cellOrigin(size_t idx, Size cellSize) const {
    if (direction_ == Direction::Vertical) {
        return {0, extent() - starts_[idx] - cellSize.height};
    }
    return {starts_[idx], 0};
}

void TableView::recycle(TableViewCell* cell) {
    // The cell's index is its key in used_, so the entry must go before the index is cleared.
    used_.erase(cell->getIdx());
    auto keep = std::static_pointer_cast<TableViewCell>(cell->shared_from_this());
    cell->removeFromParent(true);
    cell->setIdx(TableViewCell::kNoIndex);
    free_.push_back(std::move(keep));
}

void TableView::updateCells() {
    if (!container_) {
        return;
    }
    // The stretch of content inside the view, as distances from the content's start.
    const Vec2 offset = getContentOffset();
    // With 300 points of cells in a view of 100, vertical offset -200 gives the stretch 0 to 100
    // and offset 0 gives 200 to 300.
    const float start =
        direction_ == Direction::Vertical ? extent() + offset.y - viewSize_.height : -offset.x;
    const float end = start + viewLength();

    for (auto it = used_.begin(); it != used_.end();) {
        const size_t i = it->first;
        TableViewCell* cell = it->second;
        // Step on first: recycle() erases the entry the iterator stood on.
        ++it;
        if (i >= count_ || starts_[i] >= end || starts_[i + 1] <= start) {
            recycle(cell);
        }
    }
    if (count_ == 0 || !dataSource_) {
        return;
    }
    // Finds the first cell that ends after start: with starts 0, 50, 100 and 150, start 60 lands
    // on the end at 100, which belongs to cell 1. If there is none, the index is count_ and the
    // loop does not run.
    auto first = std::upper_bound(starts_.begin() + 1, starts_.end(), start);
    for (size_t i = size_t(first - starts_.begin()) - 1; i < count_ && starts_[i] < end; ++i) {
        if (used_.count(i) || starts_[i + 1] <= start) {
            continue;
        }
        auto cell = dataSource_->tableCellAtIndex(*this, i);
        if (!cell) {
            continue;
        }
        if (cell->getParent() == container_) {
            used_.erase(cell->getIdx()); // a data source that hands out a shown cell moves it
        }
        if (cell->getParent()) {
            cell->removeFromParent(false);
        }
        cell->setIdx(i);
        cell->setAnchorPoint({0, 0});
        cell->setContentSize(sizes_[i]);
        cell->setPosition(cellOrigin(i, sizes_[i]));
        used_[i] = cell.get();
        container_->addChild(std::move(cell));
    }
}

void TableView::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (!isVisible()) {
        return;
    }
    const AffineTransform world = parentWorld * nodeToParentTransform();
    renderer.pushClip(world.applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height)));
    // Passes parentWorld on, since world already includes this node's own transform and serves the
    // clip only.
    Node::visit(renderer, parentWorld);
    renderer.popClip();
}

} // namespace engine
