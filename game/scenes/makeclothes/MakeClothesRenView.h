#pragma once

#include <string>

#include "engine/base/Vec2.h"
#include "game/framework/OrvoBaseView.h"

class MakeClothesRenListView;

// The fitting ("4_ren.csb", scaled to the window height): the baby in the new dress pops up,
// and a strip of eighteen decorations (MakeClothesRenListView) slides in at the right. Each
// choice puts a new decoration at the centre of "ren" / "zhuangshi" and selects it (a frame to
// move, turn, resize or drag it off); a touch on a placed decoration selects it again.
class MakeClothesRenView : public OrvoBaseView {
  public:
    static constexpr const char* kLayoutFile = "4_ren.csb";
    // The figure grows from 0 to this scale.
    static constexpr float kFigureScale = 1.8f;
    static constexpr float kFigureSeconds = 1.f;
    // Where a decoration may be moved, in the coordinates of "zhuangshi"; beyond it the
    // decoration is removed.
    static constexpr float kAreaHalfWidth = 75.f;
    static constexpr float kAreaHalfHeight = 127.f;

    static MakeClothesRenView* create();

    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;

    // Place the button, sticker or gem last chosen (OrvoData).
    void addKouZi();
    void addTieTu();
    void addBaoShi();

    // "ren" / "zhuangshi", the layer of the placed decorations (null when the layout lacks it).
    sprout::Node* getDecorations();
    MakeClothesRenListView* getListView() const { return listView_; }

  protected:
    MakeClothesRenView() = default;

  private:
    // A sprite of "4/1/<kind><n>.png" at the centre of the layer, selected.
    void addDecoration(const std::string& kind, int number);

    MakeClothesRenListView* listView_ = nullptr;
};
