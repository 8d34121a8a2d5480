#pragma once

#include <sys/types.h>

#include "engine/base/Size.h"

namespace sprout {

class TableView;
class TableViewCell;

// Supplies a TableView's cells.
class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    // Size of cell `idx`; by default the same for every cell (cellSizeForTable).
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) {
        return cellSizeForTable(table);
    }
    virtual Size cellSizeForTable(TableView* table) { return Size(); }
    // The cell to show for `idx` (the table adds it to its container and places it). Return
    // table->cellAtIndex(idx) when it is already shown, table->dequeueCell() or a new cell
    // otherwise. Null leaves the place empty.
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace sprout
