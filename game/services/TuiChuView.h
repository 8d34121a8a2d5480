#pragma once

#include <array>
#include <vector>

#include "game/framework/SUIView.h"
#include "game/services/AppManager.h"

// The exit dialog the back key opens on the running scene: up to three apps of the exit list,
// the close button, the quit button (the platform ends the app) and more apps. It takes
// touches once its slide-in has ended, with or without a catalogue; each slot fills on its own
// as soon as its icon is there, and a slot whose icon was given up stays hidden.
class TuiChuView : public SUIView {
  public:
    static constexpr int kSlots = 3;
    static constexpr int kWaitTag = 1201;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kWaitSeconds = 0.1f;

    static TuiChuView* create();

    void onRun() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

    // A random index of the exit list not shown yet in this dialog; -1 when none is left.
    int getSuiJiShu();
    // Waits for the exit list, then gives each slot its app.
    void getHttp();
    // Fills every slot whose icon has arrived; true when no slot waits any more.
    bool addIcon();
    void addIcon(sprout::Node* slot, const APP_TYPE& app);
    void close();
    bool isReady() const { return ready_; }

  protected:
    TuiChuView();

  private:
    struct Slot {
        sprout::Node* node = nullptr;
        sprout::Node* spinner = nullptr;
        int serial = 0;  // the record shown (0: none)
        bool done = false;
        APP_TYPE app;
    };
    std::array<Slot, kSlots> slots_;
    std::vector<int> pool_;
    std::vector<int> shown_;
    bool ready_ = false;
    bool started_ = false;
};
