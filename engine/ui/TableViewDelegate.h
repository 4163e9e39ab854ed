// Told by a table view when the player taps one of its cells (a touch that went down and came
// up on the same cell without dragging). Borrowed by the table like its data source.
#pragma once

namespace engine {

class TableView;
class TableViewCell;

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual void tableCellTouched(TableView& table, TableViewCell& cell) = 0;
};

} // namespace engine
