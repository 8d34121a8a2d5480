/*
 * Shows a long list with only the cells in view attached to the container. reloadData() turns the
 * cell sizes into running sums in positions_, on which the index and offset lookups rest. Each
 * offset change arrives through onScrolled() at updateCells(), which recycles cells that left the
 * visible range and asks the data source for those that entered it. shown_ holds plain pointers,
 * so entries must go before their cells are released, while recycled_ owns its cells. The touch
 * overrides add a pressed cell to the base class's drag.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace sprout {

namespace {
// Recycled cells kept for dequeueCell(); more are released.
constexpr size_t kMaxRecycled = 64;
}  // namespace

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize,
                             Node* container) {
    auto* table = new TableView();
    if (!table->initWithViewSize(viewSize, container)) {
        delete table;
        return nullptr;
    }
    // The base class starts with Both, which would let a finger drag the column sideways too.
    table->setDirection(Direction::Vertical);
    table->dataSource_ = dataSource;
    table->autorelease();
    return table;
}

TableView::~TableView() = default;

// Hides the base method, which is not virtual. Both pointers are set so that one object gets the
// cell calls and the scroll notifications; a call through a ScrollView pointer sets only the
// latter.
void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    if (!shown_.empty()) reloadData();
}

// Negative sizes become 0, so positions_ never decreases, as the binary searches over it require.
Size TableView::cellSize(ssize_t idx) {
    Size s = dataSource_ ? dataSource_->tableCellSizeForIndex(this, idx) : Size();
    return Size(std::max(0.f, s.width), std::max(0.f, s.height));
}

void TableView::reloadData() {
    while (!shown_.empty()) {
        TableViewCell* cell = shown_.begin()->second;
        // The entry is erased before recycle() runs the delegate's callback, so the callback
        // cannot find the departing cell through cellAtIndex().
        shown_.erase(shown_.begin());
        recycle(cell);
    }
    touchedCell_ = nullptr;
    ssize_t n = dataSource_ ? std::max<ssize_t>(0, dataSource_->numberOfCellsInTableView(this)) : 0;
    // One entry more than there are cells: sizes 40, 60 and 50 give 0, 40, 100, 150. An empty
    // table keeps the single 0, so back() is valid.
    positions_.assign(static_cast<size_t>(n) + 1, 0.f);
    for (ssize_t i = 0; i < n; ++i) {
        Size s = cellSize(i);
        positions_[size_t(i) + 1] = positions_[size_t(i)] + (vertical() ? s.height : s.width);
    }
    float total = positions_.back();
    const Size& view = getViewSize();
    ScrollView::setContentSize(vertical() ? Size(view.width, total) : Size(total, view.height));
    Vec2 offset = getContentOffset();
    if (!placedAtStart_) {
        placedAtStart_ = true;
        offset = vertical() && fillOrder_ == VerticalFillOrder::TopDown
                     ? Vec2(0, minContainerOffset().y)
                     : Vec2(0, 0);
    }
    setContentOffset(offset);
    // Needed as well as setContentOffset(), which reaches onScrolled() only when the offset
    // changes.
    updateCells();
}

// Keeps the stored size and position; a cell whose size changed needs reloadData(). The old cell
// is recycled first, so the data source can get it straight back from dequeueCell().
void TableView::updateCellAtIndex(ssize_t idx) {
    auto it = shown_.find(idx);
    if (it == shown_.end() || !dataSource_) return;
    TableViewCell* old = it->second;
    shown_.erase(it);
    recycle(old);
    if (TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx)) placeCell(cell, idx);
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
    auto it = shown_.find(idx);
    return it == shown_.end() ? nullptr : it->second;
}

TableViewCell* TableView::dequeueCell() {
    if (recycled_.empty()) return nullptr;
    TableViewCell* cell = recycled_.back().get();
    // Retained before pop_back(), which could otherwise release the last reference.
    cell->retain();
    cell->autorelease();
    recycled_.pop_back();
    return cell;
}

Vec2 TableView::offsetFromIndex(ssize_t idx) const {
    if (idx < 0 || idx >= getNumberOfCells()) return Vec2();
    float start = positions_[size_t(idx)];
    if (!vertical()) return Vec2(start, 0);
    if (fillOrder_ == VerticalFillOrder::BottomUp) return Vec2(0, start);
    // Top-down cells are measured from the top, while y grows upwards. With sizes 40, 60 and 50,
    // cell 0 lies at 150 - 40 = 110 and cell 2 at 0.
    return Vec2(0, positions_.back() - positions_[size_t(idx) + 1]);
}

ssize_t TableView::indexFromOffset(const Vec2& p) const {
    ssize_t n = getNumberOfCells();
    if (n <= 0) return -1;
    Size content = getContentSizeOfContainer();
    float along;
    if (vertical()) {
        if (p.x < 0 || p.x > content.width) return -1;
        along = fillOrder_ == VerticalFillOrder::TopDown ? positions_.back() - p.y : p.y;
    } else {
        if (p.y < 0 || p.y > content.height) return -1;
        along = p.x;
    }
    if (along < 0 || along >= positions_.back()) return -1;
    // The entry before the first start beyond the point is the cell. With starts 0, 40, 100, 150,
    // a value of 40 belongs to cell 1, and zero-sized cells are passed over.
    auto it = std::upper_bound(positions_.begin(), positions_.end(), along);
    ssize_t idx = static_cast<ssize_t>(it - positions_.begin()) - 1;
    return std::clamp<ssize_t>(idx, 0, n - 1);
}

bool TableView::visibleRange(ssize_t* first, ssize_t* last) const {
    ssize_t n = getNumberOfCells();
    Node* c = getContainer();
    if (n <= 0 || !c) return false;
    Vec2 o = getContentOffset();
    const Size& view = getViewSize();
    float total = positions_.back();
    float lo, hi;  // visible part along the axis, measured like positions_
    if (vertical()) {
        // A scale of 0 is replaced by 1 to avoid dividing by it.
        float s = c->getScaleY() != 0.f ? c->getScaleY() : 1.f;
        float y0 = -o.y / s, y1 = (view.height - o.y) / s;
        if (fillOrder_ == VerticalFillOrder::TopDown) {
            lo = total - y1;
            hi = total - y0;
        } else {
            lo = y0;
            hi = y1;
        }
    } else {
        float s = c->getScaleX() != 0.f ? c->getScaleX() : 1.f;
        lo = -o.x / s;
        hi = (view.width - o.x) / s;
    }
    if (hi <= 0.f || lo >= total) return false;
    lo = std::max(lo, 0.f);
    // For starts 0, 40, 100, 150 and a visible part from 0 to 100, this gives cells 0 and 1.
    // lower_bound leaves out cell 2, which only touches the edge.
    auto a = std::upper_bound(positions_.begin(), positions_.end(), lo);
    auto b = std::lower_bound(positions_.begin(), positions_.end(), hi);
    *first = std::clamp<ssize_t>(static_cast<ssize_t>(a - positions_.begin()) - 1, 0, n - 1);
    *last = std::clamp<ssize_t>(static_cast<ssize_t>(b - positions_.begin()) - 1, 0, n - 1);
    return *first <= *last;
}

void TableView::onScrolled() {
    updateCells();
}

void TableView::updateCells() {
    // The data source and delegate calls below can scroll or reload the table. The flag stops a
    // nested pass from changing shown_ during the loops, and the reference keeps the table alive
    // until the flag is reset.
    if (!dataSource_ || updating_) return;
    updating_ = true;
    RefPtr<TableView> keep(this);
    ssize_t first = 0, last = -1;
    bool any = visibleRange(&first, &last);
    // Leaving cells are recycled before new ones are requested, so the data source can reuse them
    // in the same pass.
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (!any || it->first < first || it->first > last) {
            TableViewCell* cell = it->second;
            it = shown_.erase(it);
            recycle(cell);
        } else {
            ++it;
        }
    }
    if (any) {
        // The count is read again each round because the data source may reload the table from
        // within the call.
        for (ssize_t i = first; i <= last && i < getNumberOfCells(); ++i) {
            if (shown_.count(i)) continue;
            if (TableViewCell* cell = dataSource_->tableCellAtIndex(this, i)) placeCell(cell, i);
        }
    }
    updating_ = false;
}

void TableView::placeCell(TableViewCell* cell, ssize_t idx) {
    // Holds the cell while it is taken out of the pool and its old parent, either of which may
    // have the last reference.
    RefPtr<TableViewCell> keep(cell);
    // A cell handed out again for another index leaves its old place.
    for (auto it = shown_.begin(); it != shown_.end(); ++it) {
        if (it->second == cell && it->first != idx) {
            shown_.erase(it);
            break;
        }
    }
    // A pooled cell now on show must leave the pool, or dequeueCell() could hand it out for a
    // second index.
    recycled_.erase(std::remove(recycled_.begin(), recycled_.end(), RefPtr<TableViewCell>(cell)),
                    recycled_.end());
    cell->setIdx(idx);
    cell->setPosition(offsetFromIndex(idx));
    Node* container = getContainer();
    if (cell->getParent() != container) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        container->addChild(cell);
    }
    shown_[idx] = cell;
}

// Callers erase the shown_ entry first. The delegate is told while the cell still has its index
// and parent; reset() comes afterwards. When the pool is full, the local reference is simply
// dropped.
void TableView::recycle(TableViewCell* cell) {
    RefPtr<TableViewCell> keep(cell);
    if (touchedCell_ == cell) {
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
        touchedCell_ = nullptr;
    }
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    if (cell->getParent() == getContainer()) cell->removeFromParentAndCleanup(true);
    cell->reset();
    if (recycled_.size() < kMaxRecycled) recycled_.emplace_back(cell);
}

// ---------------------------------------------------------------------------------------------
// touches

void TableView::clearTouchedCell() {
    if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellUnhighlight(this, touchedCell_);
    touchedCell_ = nullptr;
}

bool TableView::touchBeganAt(const Vec2& world) {
    if (!ScrollView::touchBeganAt(world)) return false;
    touchedCell_ = nullptr;
    if (Node* c = getContainer()) {
        // Converting into the container's space accounts for both its offset and its scale.
        ssize_t idx = indexFromOffset(c->convertToNodeSpace(world));
        touchedCell_ = idx >= 0 ? cellAtIndex(idx) : nullptr;
    }
    if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, touchedCell_);
    return true;
}

void TableView::touchMovedTo(const Vec2& world) {
    ScrollView::touchMovedTo(world);
    if (touchedCell_ && isTouchMoved()) clearTouchedCell();
}

void TableView::touchEndedAt(const Vec2& world) {
    RefPtr<TableView> keep(this);  // the delegate may remove the table
    TableViewCell* cell = touchedCell_;
    // Cleared before the delegate is called, so a reload from the callback does not unhighlight
    // the cell a second time.
    touchedCell_ = nullptr;
    // These states must be read before the base call below, which ends the drag. If the delegate
    // took the table out of the scene, onExit() has already cleared dragging_ and the base call
    // returns at once.
    if (cell && isDragging() && !isTouchMoved() && isInView(world)) {
        RefPtr<TableViewCell> keepCell(cell);
        if (tableDelegate_) {
            tableDelegate_->tableCellUnhighlight(this, cell);
            tableDelegate_->tableCellTouched(this, cell);
        }
    } else if (cell && tableDelegate_) {
        tableDelegate_->tableCellUnhighlight(this, cell);
    }
    ScrollView::touchEndedAt(world);
}

}  // namespace sprout
