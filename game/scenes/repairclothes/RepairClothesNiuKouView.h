#pragma once

#include "game/framework/OrvoDropView.h"

// The sewing task, a pop-up over the clothes repair: drag the threaded needle over the thread
// marks of the new button, in any order and over as many drags as needed. Reports to the scene
// (its parent) once every mark is sewn.
class RepairClothesNiuKouView : public OrvoDropView {
  public:
    static constexpr const char* kGirlFile = "3_niukou_nv.csb";
    static constexpr const char* kBoyFile = "3_niukou_nan.csb";
    static constexpr const char* kNeedlePicture = "3/dh1.png";
    static constexpr float kNeedleX = -0.8f;
    static constexpr float kNeedleY = 0.8f;

    static RepairClothesNiuKouView* create();

    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchMoved(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

    void addZhen();
    // Every mark sewn: the pop-up closes and then reports to the scene.
    void onFinished();

  protected:
    RepairClothesNiuKouView() = default;

  private:
    sprout::Node* part(const char* group, const char* name);
};
