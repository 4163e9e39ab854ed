// One cell of a table view: a plain node the data source fills with what the cell shows. The
// table sets its index, its position and its content size (the cell size); the data source adds
// and removes children. Cells that scroll out of view are kept for reuse (TableView::dequeueCell)
// with their children as they were, so a data source that reuses a cell empties it first.
#pragma once

#include "engine/core/Node.h"

#include <cstddef>
#include <memory>

namespace engine {

class TableViewCell : public Node {
public:
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);

    static std::shared_ptr<TableViewCell> create() { return std::make_shared<TableViewCell>(); }

    size_t getIdx() const { return idx_; }
    void setIdx(size_t idx) { idx_ = idx; }

private:
    size_t idx_ = kNoIndex;
};

} // namespace engine
