#pragma once

#include <sys/types.h>

#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/ScrollView.h"

namespace sprout {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

// A scroll view showing a column (vertical) or a row (horizontal) of cells from a data source.
// Only the cells in view are in the container; cells leaving the view are recycled (given back
// through dequeueCell()). A tap is reported to the delegate (tableCellTouched) when a press
// began and ended on a cell without the finger scrolling.
//
// Vertical tables fill top-down by default: cell 0 at the top of the content, and the first
// reload shows the top. The content is as wide as the view (vertical) or as high (horizontal).
class TableView : public ScrollView {
  public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    // A vertical table; reloadData() fills it.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize,
                             Node* container = nullptr);
    ~TableView() override;

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getTableDelegate() const { return tableDelegate_; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the data source again for the number and sizes of cells, recycles every shown cell
    // and fills the view. The offset is kept (clamped); the first reload shows the start.
    void reloadData();
    // Re-asks the data source for cell `idx` if it is in view.
    void updateCellAtIndex(ssize_t idx);
    // The cell shown for `idx`, or null.
    TableViewCell* cellAtIndex(ssize_t idx) const;
    // A recycled cell to reuse (autoreleased), or null.
    TableViewCell* dequeueCell();
    ssize_t getNumberOfCells() const { return static_cast<ssize_t>(positions_.size()) - 1; }
    // Lower-left corner of cell `idx` in the container.
    Vec2 offsetFromIndex(ssize_t idx) const;
    // The cell index at a container point, or -1.
    ssize_t indexFromOffset(const Vec2& containerPoint) const;

    // The cell under the press in progress (null when none or once the finger scrolled).
    TableViewCell* getTouchedCell() const { return touchedCell_; }
    // Forgets the pressed cell: the press ends without a tap.
    void clearTouchedCell();

    bool touchBeganAt(const Vec2& world) override;
    void touchMovedTo(const Vec2& world) override;
    void touchEndedAt(const Vec2& world) override;

    const char* getTypeName() const override { return "tableview"; }

  protected:
    TableView() = default;
    void onScrolled() override;

  private:
    bool vertical() const { return getDirection() != Direction::Horizontal; }
    void updateCells();
    void recycle(TableViewCell* cell);
    void placeCell(TableViewCell* cell, ssize_t idx);
    // Cell indices overlapping the visible part, or false when none.
    bool visibleRange(ssize_t* first, ssize_t* last) const;
    Size cellSize(ssize_t idx);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
    std::vector<float> positions_{0.f};  // start of each cell along the axis, then the total
    std::map<ssize_t, TableViewCell*> shown_;
    std::vector<RefPtr<TableViewCell>> recycled_;
    TableViewCell* touchedCell_ = nullptr;
    bool placedAtStart_ = false;
    bool updating_ = false;
};

}  // namespace sprout
