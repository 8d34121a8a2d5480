#pragma once

#include "game/framework/OrvoToolView.h"

// The bathrobe chooser: slides in from the right once a bathrobe is on a baby. Tapping a robe
// stores the choice for that baby (the dress-up and show screens read it) and shows its picture;
// the confirm button shows from the first choice on and leads to the next step.
class BatheYuPaoView : public OrvoToolView {
  public:
    static constexpr const char* kLayoutFile = "2_yupao.csb";
    static constexpr float kChoiceScale = 0.8f;

    static BatheYuPaoView* create();

    void onRun() override;
    void onToolClick(sprout::Touch* touch) override;

    // The bathrobe node ("nv_zhan/yupao" or "nan_zhan/yupao") whose picture is chosen.
    void setNode(sprout::Node* node) { target_ = node; }
    sprout::Node* getNode() const { return target_; }

  protected:
    // Named after its class, so that scripts can find it.
    BatheYuPaoView() { setName("BatheYuPaoView"); }

  private:
    sprout::Node* target_ = nullptr;
};
