#pragma once

#include "game/framework/OrvoBaseView.h"

namespace sprout {
class EventListenerTouchOneByOne;
}

// The photo frame the save button opens: the camera sound, the screen as it was a moment ago
// inside a frame, and three buttons acting on release: "photo" (into the gallery), "email"
// (send it) and "close". The frame stays open after saving or sending. While it is open it
// takes every touch and the effect layer (with its touch trail) is hidden.
class PrintScreenView : public OrvoBaseView {
  public:
    // Ahead of the pop-ups (-4) and the effect layer's drag guard (-3).
    static constexpr int kTouchPriority = -5;
    static constexpr const char* kLayoutFile = "printscreen/printscreen.csb";
    static constexpr const char* kBackdropFile = "printscreen/printscreen_alpha_bg.png";
    static constexpr const char* kShutterSound = "printscreen/xiangji.mp3";

    static PrintScreenView* create();

    void onEnter() override;
    void onExit() override;
    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

  protected:
    PrintScreenView() = default;

  private:
    sprout::Node* piece(const char* name);

    sprout::EventListenerTouchOneByOne* touchListener_ = nullptr;
};
