#pragma once

#include <vector>

#include "engine/base/Vec2.h"
#include "game/framework/SUIView.h"
#include "game/services/AppManager.h"

namespace sprout {
class ScrollView;
}

// The more-games page: the new list's apps in the new row and the popular list's apps in rows
// of six beneath, in a vertical scroll view, with a close bar on top. It slides in from the
// left and takes touches once the slide has ended, with or without a catalogue. Every slot
// fills on its own as soon as its icon is there; a slot whose icon was given up stays hidden.
// A tap (a touch that moved no more than 20 points) on an app opens its store page; "close"
// squashes the close button and slides the page out to the left.
class AppView : public SUIView {
  public:
    // The repeating check that waits for the new and popular lists.
    static constexpr int kWaitTag = 1200;
    static constexpr float kWaitSeconds = 0.1f;
    // On the first page of a run the wait starts this late (and shows no spinner).
    static constexpr float kFirstWaitDelay = 0.5f;
    static constexpr float kSlideSeconds = 0.5f;
    // Slots of one popular row, and a row's height in the page's units.
    static constexpr int kRowSlots = 6;
    static constexpr float kRowHeight = 260.f;
    // A touch that moves further than this (points, on either axis) is a drag, never a tap.
    static constexpr float kTapDistance = 20.f;

    static AppView* create();
    // Creates a page and adds it to the running scene (on top of what stands there); null
    // when there is no running scene.
    static AppView* open();

    void onRun() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchMoved(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchCancelled(sprout::Touch* touch, sprout::Event* event) override;

    // Waits for the new and popular lists, then sizes the popular section and starts the new
    // row.
    void getHttp();
    // Gives the next slot of the new row its record (slot k shows record k of the new list).
    void addXin();
    // Starts the popular rows.
    void addGengDuo();
    // Adds popular row `row` (from 0) under "gundong" -> "gengduo".
    void addGengDuoCeng(int row);
    // Gives the slots of the newest popular row their records (row * 6 + slot).
    void addGengDuoIcon();
    // Fills every waiting slot whose icon has arrived and hides those whose icon was given up;
    // true when no slot waits any more.
    bool addIcon();
    void addIcon(sprout::Node* slot, const APP_TYPE& app);
    void close();

    bool isReady() const { return ready_; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    // Popular rows the page is sized for (0 until the lists are there) and rows built so far.
    int getRowCount() const { return rows_; }
    int getBuiltRowCount() const { return builtRows_; }
    sprout::ScrollView* getScrollView() const { return scroll_; }
    sprout::Node* getCloseButton() const { return closeButton_; }

  protected:
    AppView();

  private:
    struct Slot {
        sprout::Node* node = nullptr;
        AppManager::List list = AppManager::kNew;
        int serial = 0;  // the record shown or awaited (0: none)
        bool done = false;
        APP_TYPE app;  // the record, once shown
    };
    void waitForLists();
    void assign(sprout::Node* slot, AppManager::List list, int index, bool badge);
    void addBadge(sprout::Node* slot);
    void dropSpinner();
    void scheduleIconWait();
    const Slot* slotAt(const sprout::Vec2& point);
    // Whether a page or an exit dialog opened after this page stands above it.
    bool isCovered() const;

    sprout::ScrollView* scroll_ = nullptr;
    sprout::Node* page_ = nullptr;
    sprout::Node* bar_ = nullptr;
    sprout::Node* closeButton_ = nullptr;
    sprout::Node* spinner_ = nullptr;
    sprout::Node* firstSlot_ = nullptr;
    std::vector<sprout::Node*> xinSlots_;
    std::vector<Slot> slots_;
    int xinNext_ = 0;
    int rows_ = 0;
    int builtRows_ = 0;
    bool ready_ = false;
    bool started_ = false;
    bool scrollEnabled_ = false;
    sprout::Vec2 touchStart_;
};
