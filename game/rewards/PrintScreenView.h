#pragma once

#include <functional>

#include "game/framework/OrvoBaseView.h"

// The photo frame the save button opens: the camera sound, the screen as it was a moment ago
// inside a frame, and three buttons acting on release: "photo" (into the gallery), "email"
// (send it) and "close". The frame stays open after saving or sending. While it is open it
// takes every touch and the effect layer (with its touch trail) is hidden.
class PrintScreenView : public OrvoBaseView {
  public:
    static constexpr const char* kLayoutFile = "printscreen/printscreen.csb";
    static constexpr const char* kBackdropFile = "printscreen/printscreen_alpha_bg.png";
    static constexpr const char* kShutterSound = "printscreen/xiangji.mp3";

    static PrintScreenView* create();

    // What "close" does with the frame; the button bar hands it back to the pop-up layer, which
    // shows the banner again if it hid it. Without one the frame just goes.
    void setOnClose(std::function<void(PrintScreenView*)> close);

    void onEnter() override;
    void onExit() override;
    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

  protected:
    PrintScreenView();

  private:
    sprout::Node* piece(const char* name);

    std::function<void(PrintScreenView*)> onClose_;
};
