#pragma once

#include <cstdint>

#include "game/scenes/dressup/SaveFaceView.h"

class DressUpListView;
class DressUpToolView;

// The item lists of the dress-up scene.
enum DRESSUP_LIST : int32_t {
    DRESSUP_LIST_TOUFA = 1,    // hair
    DRESSUP_LIST_YIFU = 2,     // dress or outfit
    DRESSUP_LIST_XIEZI = 3,    // shoes
    DRESSUP_LIST_SHOUCHI = 4,  // hand-held item
    DRESSUP_LIST_WANJU = 5,    // toy (one for both babies)
};

// The dress-up scene: both babies in their bathrobes from the bath; a tap on a category of the
// tool panel slides its item list in, and every item picked flies onto a baby. Picks go to the
// girl and the boy in turn, starting with the girl. The scene has no steps; the player leaves
// through the button bar.
class DressUpView : public SaveFaceView {
  public:
    static constexpr const char* kToolFile = "5_ui.csb";
    static constexpr const char* kListFile = "5_list.csb";

    static DressUpView* create();

    void onRun() override;
    // Fills the item list with `list`'s items and slides it in.
    void onAddList(DRESSUP_LIST list);

    // Which baby the next pick goes to: it is inverted on every pick, and a pick made while it
    // is true (after the inversion) goes to the girl.
    bool getTurn() const { return turn_; }
    void setTurn(bool turn) { turn_ = turn; }
    DressUpListView* getListView() const { return listView_; }
    DressUpToolView* getToolView() const { return toolView_; }

  protected:
    DressUpView() = default;

  private:
    DressUpListView* listView_ = nullptr;  // a child
    DressUpToolView* toolView_ = nullptr;  // a child
    bool turn_ = false;
};
