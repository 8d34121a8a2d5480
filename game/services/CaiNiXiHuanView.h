#pragma once

#include <vector>

#include "game/framework/OrvoBaseView.h"
#include "game/services/AppManager.h"

// The show screen's "you may also like" pop-up: a panel of apps of the popular list over a
// grey backdrop, with close and more games. While it is open the current screen's view and all
// its children are paused; closing resumes whatever view is the current screen's then (the one
// paused may be gone). It slides in from the left and out to the right, takes touches once it
// stands, and keeps the banner hidden while it is open. Each slot fills on its own as soon as
// its icon is there; a slot whose icon was given up stays hidden; offline a spinner turns and
// close still works.
class CaiNiXiHuanView : public OrvoBaseView {
  public:
    static constexpr const char* kLayoutFile = "apps/app_zhanshi_heng.csb";
    static constexpr int kWaitTag = 1202;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kWaitSeconds = 0.1f;
    static constexpr int kSpinnerOpacity = 155;
    static constexpr const char* kRemovedName = "removed_cai_view";

    static CaiNiXiHuanView* create();

    void onRun() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

    // Pause (resume) the node and, recursively, all its children.
    static void game_pause(sprout::Node* node);
    static void game_resume(sprout::Node* node);

    // A random index of the popular list not shown yet in this pop-up; -1 when none is left.
    int getSuiJiShu();
    // Waits for the popular list, then gives each slot its app.
    void getHttp();
    // Fills every slot whose icon has arrived; true when no slot waits any more.
    bool addIcon();
    void addIcon(sprout::Node* slot, const APP_TYPE& app);
    // Slides out, resumes the current screen's view and goes. A second call does nothing.
    void close();
    bool isReady() const { return ready_; }

    // The slot nodes, in layout order, and the record each one shows (serial 0: none).
    std::vector<sprout::Node*> getSlots() const;
    const APP_TYPE* getSlotApp(sprout::Node* slot) const;

  protected:
    CaiNiXiHuanView() = default;

  private:
    struct Slot {
        sprout::Node* node = nullptr;
        int serial = 0;  // the record picked (0: none)
        bool done = false;
        APP_TYPE app;  // the record shown, once filled
    };
    sprout::Node* panel() const;
    void hideSpinnerWhenDone();

    std::vector<Slot> slots_;
    sprout::Node* spinner_ = nullptr;
    std::vector<int> pool_;
    std::vector<int> shown_;
    bool ready_ = false;
    bool started_ = false;
};
