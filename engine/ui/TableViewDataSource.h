// What a table view asks of the code that owns its content: how many cells, how big each is and
// the cell for an index. The data source is borrowed by the table and must outlive it (or be
// replaced first); the usual owner is the layer the table is a child of.
#pragma once

#include "engine/core/Geometry.h"

#include <cstddef>
#include <memory>

namespace engine {

class TableView;
class TableViewCell;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual size_t numberOfCellsInTableView(TableView& table) = 0;
    // The size of every cell unless tableCellSizeForIndex says otherwise.
    virtual Size cellSizeForTable(TableView& table) = 0;
    virtual Size tableCellSizeForIndex(TableView& table, size_t idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
    // The cell to show at `idx`: one from table.dequeueCell() when there is a free one, else new.
    // Null leaves the place empty.
    virtual std::shared_ptr<TableViewCell> tableCellAtIndex(TableView& table, size_t idx) = 0;
};

} // namespace engine
