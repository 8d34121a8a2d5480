#pragma once

#include "game/framework/OrvoBaseView.h"

class PlayPinTuListView;

// The puzzle pop-up: a board of nine slots over a faint picture and, beside it, the list of
// pieces. The girl's board ("pintu1") at step 22, the boy's ("pintu2") at step 24; a piece fits
// only its own slot, and the puzzle closes when every slot is filled.
class PlayPinTuView : public OrvoBaseView {
  public:
    static constexpr const char* kLayoutFile = "1_pintu.csb";
    // The pieces are handed to the list this long after the puzzle opens.
    static constexpr float kListDelay = 0.5f;

    static PlayPinTuView* create();

    void onRun() override;
    void onEnter() override;
    // The board of the current step.
    sprout::Node* getPinTu();
    PlayPinTuListView* getListView() const { return list_; }

  protected:
    PlayPinTuView() = default;

  private:
    PlayPinTuListView* list_ = nullptr;  // a child
};
