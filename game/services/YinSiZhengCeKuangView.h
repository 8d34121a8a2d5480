#pragma once

#include "game/framework/SUIView.h"

// The privacy-policy dialog, full screen over everything (added to the running scene). While
// the policy text has not arrived it shows a spinner and asks the server again every 0.5 s;
// then it shows the text in a vertical scroll view under the close bar. The left safe-area
// inset is blacked out and the close bar moved right by it. Touches are forwarded to the
// scroll view by hand; the close button removes the dialog.
class YinSiZhengCeKuangView : public SUIView {
  public:
    static constexpr float kPollSeconds = 0.5f;
    static constexpr int kPollActionTag = 5201;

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

    sprout::Node* neiRongNode_ = nullptr;
    sprout::Node* closeNode_ = nullptr;
};
