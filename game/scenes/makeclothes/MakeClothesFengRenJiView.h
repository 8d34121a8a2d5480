#pragma once

#include <string>

#include "engine/base/Vec2.h"
#include "game/framework/OrvoBaseView.h"

// The sewing machine ("4_fengrenji.csb"), added by the clothes-making scene in step 7. It waits
// for the needle ("fengrenji" / "zhen") and the thread ("fengrenji" / "xian"), both at opacity 1
// until the tools put them in. In step 9 the player sews the seam ("bu" / "lujing", one child
// per point in sewing order) by stroking the cloth ("bu" / "bu") briskly in the direction each
// point's tag asks for; each stitch moves the cloth by the seam so the new point sits under the
// needle, and bobs the needle and the thread. Releasing after the last point enters step 10 and
// the machine removes itself.
//
// One finger sews at a time: a second finger on the cloth is not claimed while the first is
// down, so two fingers cannot fake a stroke between them.
class MakeClothesFengRenJiView : public OrvoBaseView {
  public:
    static constexpr const char* kLayoutFile = "4_fengrenji.csb";
    // A stroke counts when the touch moved more than this since the last handled touch.
    static constexpr float kStrokeDistance = 20.f;
    // Resting and lowest heights of the needle and the thread (in "fengrenji").
    static constexpr float kNeedleRestY = 566.51f;
    static constexpr float kNeedleDownY = 546.f;
    static constexpr float kThreadRestY = 611.8f;
    static constexpr float kThreadDownY = 591.f;
    static constexpr float kStitchHalfSeconds = 0.05f;
    // The cloth slides up into the machine from this far below.
    static constexpr float kClothStartY = -768.f;
    static constexpr float kClothSlideSeconds = 0.5f;
    static constexpr const char* kStitchSound = "fengrenji.mp3";

    // Seam point tags: the stroke that sews the point.
    enum STROKE : int {
        STROKE_UP = 1,
        STROKE_RIGHT = 2,
        STROKE_LEFT = 3,
        STROKE_UP_RIGHT = 4,
        STROKE_UP_LEFT = 5,
    };
    // Whether a touch movement `d` (x to the right, y upwards) sews a point tagged `tag`.
    static bool isStroke(int tag, const sprout::Vec2& d);

    static MakeClothesFengRenJiView* create();

    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchMoved(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

    // One stitch for seam point `index` (just hidden); nothing more for the first point.
    void addFengRenJiAction(sprout::Node* point, int index);

    // For scripts and the tour: every point left sewn at once, the cloth moved as the stitches
    // would have moved it (no sound, no bobbing).
    void sewAll();

    // "fengrenji" / "zhen" or "fengrenji" / "xian" (the places of the needle and the thread).
    sprout::Node* getPlace(const std::string& name);
    bool getIsBusy() const { return busy_; }
    const sprout::Vec2& getLastTouch() const { return lastTouch_; }

  protected:
    MakeClothesFengRenJiView() = default;

  private:
    sprout::Node* getCloth();
    sprout::Node* getSeam();

    sprout::Vec2 lastTouch_;
    bool busy_ = false;
};
