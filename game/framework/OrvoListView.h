#pragma once

#include <sys/types.h>

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "game/framework/OrvoDropView.h"

namespace sprout {
class EventListenerTouchOneByOne;
class ScrollView;
class TableViewCell;
}  // namespace sprout

class OrvoListIconView;

// How the icons of a list are laid out.
enum LIST_DIRECTION : int32_t {
    // A column filled from the top down, scrolled vertically.
    LIST_VERTICAL = 1,
};

// A scrolling strip of icons (OrvoListIconView) on the engine's table view. The player scrolls
// it, taps an icon, or pulls one sideways out of the strip (more than 60 × the UI node's scale);
// a tap and a pull-out released anywhere both choose the item (the icon's onClick()).
//
// Layout: the UI node has a child "quyu" (the scroll area, its content size is the table's view
// size) and a child "bg" (the strip's background, its width is the slide distance).
//
// Set-up, in this order: setIsDroped(true); addIconView(&icons, LIST_VERTICAL), with each icon
// filled and retained once by the caller; onListVisible(true); onRunEndSlideStart().
//
// The list listens by itself at fixed priority -1: after the pop-ups and the effect layer's
// drag guard, before every view that listens by scene-graph order.
class OrvoListView : public OrvoDropView,
                     public sprout::TableViewDataSource,
                     public sprout::TableViewDelegate {
  public:
    static constexpr int kTouchPriority = OrvoTouchPriority::kItemList;
    // Cells are at least this high (a vertical strip) or wide.
    static constexpr float kMinCellSize = 100.f;
    // Sideways travel that starts a pull-out, times the UI node's scale.
    static constexpr float kPullDistance = 60.f;

    static OrvoListView* create();
    ~OrvoListView() override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchMoved(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

    // The pull-out: the touched icon becomes a dragged copy, and is chosen when it is released.
    virtual void onDropListBegan(sprout::Touch* touch);
    virtual void onDropListMoved(sprout::Touch* touch);
    virtual void onDropListEnded(sprout::Touch* touch);
    void scrollViewDidScroll(sprout::ScrollView* view) override;
    void scrollViewDidZoom(sprout::ScrollView* view) override;
    sprout::Size tableCellSizeForIndex(sprout::TableView* table, ssize_t idx) override;
    sprout::TableViewCell* tableCellAtIndex(sprout::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(sprout::TableView* table) override;
    void tableCellTouched(sprout::TableView* table, sprout::TableViewCell* cell) override;
    virtual bool getIsDroped();
    virtual void setIsDroped(bool droppable);

    // (Re)builds the strip from `icons`, taking over the reference the caller holds on each;
    // the references of the previous icons are released. The cells fill at
    // onRunEndSlideStart().
    void addIconView(std::vector<OrvoListIconView*>* icons, LIST_DIRECTION direction);
    // Slides the strip in from the right (show) or out to the right and hides it.
    void onListVisible(bool show);
    // Fills the cells and scrolls from the last icons back to the first in 0.5 s.
    void onRunEndSlideStart();

    const std::vector<OrvoListIconView*>& getIcons() const { return icons_; }
    sprout::TableView* getTableView() const { return tableView_.get(); }
    const sprout::Vec2& getHomePosition() const { return homePosition_; }
    const sprout::Vec2& getTouchStart() const { return touchStart_; }
    bool getIsPulling() const { return isPulling_; }
    OrvoListIconView* getTouchedIcon() const { return touchedIcon_; }
    LIST_DIRECTION getDirection() const { return direction_; }

  protected:
    OrvoListView();

  private:
    sprout::Node* getQuYu();
    OrvoListIconView* iconAt(ssize_t idx) const;
    // The achievement level still holds the item back (never, while the ladder has no levels).
    static bool isHeldBack(OrvoListIconView* icon);
    void releaseIcons();

    std::vector<OrvoListIconView*> icons_;  // one reference each
    sprout::Vec2 homePosition_;
    sprout::Vec2 touchStart_;
    bool isPulling_ = false;
    OrvoListIconView* touchedIcon_ = nullptr;
    bool isPlaced_ = false;
    sprout::RefPtr<sprout::TableView> tableView_;  // a child of "quyu"
    LIST_DIRECTION direction_{};
    bool isDroped_ = false;
};
