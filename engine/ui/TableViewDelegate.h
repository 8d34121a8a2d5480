#pragma once

#include "engine/ui/ScrollViewDelegate.h"

namespace sprout {

class TableView;
class TableViewCell;

// Told about taps on a TableView's cells (and, as a ScrollViewDelegate, about scrolling).
class TableViewDelegate : public ScrollViewDelegate {
  public:
    // A press began and ended on `cell` without the finger scrolling.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) {}
    // A press landed on `cell` / the press left it (moved into a scroll, ended, cancelled).
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
    // `cell` scrolled out of view (or the table reloads) and leaves the container.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

}  // namespace sprout
