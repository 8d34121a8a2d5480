#pragma once

#include "game/framework/OrvoUIView.h"

// The rating prompt over a grey backdrop: confirm (the platform's rating action, never asked
// again), cancel and close. Modal: it claims every touch while open. Its pictures are English
// unless the language is Chinese.
class PingFenView : public OrvoUIView {
  public:
    static constexpr const char* kLayoutFile = "pingfen_res/PingFen_node.csb";

    static PingFenView* create();

    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

  protected:
    PingFenView() = default;
};
