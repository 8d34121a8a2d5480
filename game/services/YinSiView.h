#pragma once

#include "game/framework/OrvoBaseView.h"

// The consent pop-up of the first start. It pops in over 0.5 s and, once ready, offers agree
// (stored, then the splash and the logo screen), disagree (the app ends) and the link to the
// policy dialog. It claims every touch, so nothing beneath it reacts.
class YinSiView : public OrvoBaseView {
  public:
    static constexpr const char* kLayoutFile = "yinsizhengce_res/yinsi_view_heng.csb";
    static constexpr const char* kAgreeKey = "yinsi_agree";

    static YinSiView* create();

    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;

    // False until the pop-in has finished; touches do nothing until then.
    virtual bool getIsReady() { return isReady_; }
    virtual void setIsReady(bool ready) { isReady_ = ready; }

  protected:
    YinSiView() = default;

  private:
    void onAgree(sprout::Node* panel);

    bool isReady_ = false;
};
