#pragma once

#include <string>
#include <vector>

#include "game/framework/SUIView.h"

// The privacy-policy dialog, full screen over everything (added to the running scene). While
// the policy text has not arrived it shows a spinner and looks for it every 0.5 s, asking the
// server again when no request is in flight (after failures, 1 s later, then twice as long
// each time up to 30 s); then it shows the text in a vertical scroll view under the close bar.
// A long text is laid out in parts of about 1 kB, one part a frame below the text widget
// "info", so no frame lays out more than one part; beyond kMaxShownBytes it is cut with "…". The
// left safe-area inset is blacked out and the close bar moved right by it. Touches are forwarded to
// the scroll view by hand; the close button removes the dialog.
class YinSiZhengCeKuangView : public SUIView {
  public:
    static constexpr float kPollSeconds = 0.5f;
    static constexpr int kPollActionTag = 5201;
    // Text laid out in one frame, and the most that is shown.
    static constexpr size_t kPartBytes = 1024;
    static constexpr size_t kMaxShownBytes = 64 * 1024;
    // The text cut into the parts laid out one a frame (the shown text, capped, in order).
    static std::vector<std::string> splitIntoParts(const std::string& text);

    static YinSiZhengCeKuangView* create();

    // Hides the banner while open, except before any screen and on the logo screen.
    void onEnter() override;
    void onExit() override;
    void onRun() override;
    // The safe-area filler and the shift of the close bar.
    void addBuJu();
    // The text when it is there, else one more wait for it.
    void addNeiRong();

    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchMoved(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

    // The content layout (holding the text widget "info"), once shown.
    sprout::Node* getUINode() override { return neiRongNode_; }
    void setUINode(sprout::Node* node) override { neiRongNode_ = node; }
    sprout::Node* getCloseNode() const { return closeNode_; }

  protected:
    YinSiZhengCeKuangView() = default;

  private:
    // Whether the banner is this dialog's business on the current screen.
    static bool ownsBanner();
    // Lays out the next part below the text shown so far and grows the scroll view.
    void addNextPart();

    sprout::Node* neiRongNode_ = nullptr;
    sprout::Node* closeNode_ = nullptr;
    // Failures counted by the manager when the dialog opened, and poll time since the last
    // answer while none is in flight.
    int failuresAtOpen_ = 0;
    float sinceAnswer_ = 0.f;
    std::vector<std::string> parts_;
    size_t nextPart_ = 0;
    float textBottom_ = 0.f;  // bottom of the laid-out text, in the content node's space
};
