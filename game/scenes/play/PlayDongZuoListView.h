#pragma once

#include "game/framework/OrvoListIconView.h"
#include "game/framework/OrvoListView.h"

// The imitation game's list of eight moves at the right. Picking a move (a tap, or a pull-out
// released anywhere) makes the girl do it; the confirm button "sure" compares her move with
// the boy's and closes the list.
class PlayDongZuoListView : public OrvoListView {
  public:
    static constexpr const char* kLayoutFile = "1_dongzuo_list.csb";
    static constexpr float kSlideIn = 200.f;

    static PlayDongZuoListView* create();

    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void addList();

  protected:
    PlayDongZuoListView() = default;
};

// One move of the list: chosen, the girl performs it.
class PlayDongZuoListIconView : public OrvoListIconView {
  public:
    static PlayDongZuoListIconView* create();
    void onClick() override;

  protected:
    PlayDongZuoListIconView() = default;
};
