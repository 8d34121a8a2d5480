#pragma once

#include <vector>

#include "game/framework/OrvoDropView.h"

// The patching task, a pop-up over the clothes repair: drag the piece of cloth onto the tear,
// then drag the threaded needle over the stitch points one after the other. Reports to the
// scene (its parent) once every point is stitched.
class RepairClothesPoBuView : public OrvoDropView {
  public:
    static constexpr const char* kGirlFile = "3_pobu_nv.csb";
    static constexpr const char* kBoyFile = "3_pobu_nan.csb";
    static constexpr const char* kNeedlePicture = "3/dh1.png";
    static constexpr float kClothX = -0.3f;
    static constexpr float kClothY = 0.3f;
    static constexpr float kNeedleX = -0.8f;
    static constexpr float kNeedleY = 0.8f;
    // Opacity of a stitch point still to do, and of the one to do next.
    static constexpr int kOpenOpacity = 1;
    static constexpr int kNextOpacity = 100;

    static RepairClothesPoBuView* create();

    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchMoved(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

    // Bring in the cloth, the needle.
    void addBu();
    void addZhen();
    // Every point stitched: the pop-up closes and then reports to the scene.
    void onFinished();

  protected:
    RepairClothesPoBuView() = default;

  private:
    sprout::Node* part(const char* group, const char* name);
    std::vector<sprout::Node*> stitchPoints();
    // The first stitch point not yet done, or null when all are.
    sprout::Node* firstOpenPoint();
};
