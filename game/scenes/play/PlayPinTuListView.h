#pragma once

#include "game/framework/OrvoListView.h"

class PlayPinTuView;

// The puzzle's pieces: a strip of the pieces not yet on the board. A piece dragged out lands on
// the board's slot of the same number when the held piece is over it, and otherwise flies back.
class PlayPinTuListView : public OrvoListView {
  public:
    static constexpr const char* kLayoutFile = "1_pintu_list.csb";

    static PlayPinTuListView* create();

    void onRun() override;
    // A list whose puzzle is closing starts no pull-out.
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onDropListMoved(sprout::Touch* touch) override;
    void onDropListEnded(sprout::Touch* touch) override;
    // (Re)builds the strip from the pieces whose slots are still empty.
    void addList();

  protected:
    PlayPinTuListView() = default;

  private:
    PlayPinTuView* getPinTuView();
};
