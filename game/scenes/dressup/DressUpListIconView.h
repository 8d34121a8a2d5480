#pragma once

#include "game/framework/OrvoListIconView.h"

// One item of the dress-up lists: its number is the item (0 the clear icon), its style the
// list (DRESSUP_LIST). Picking it dresses the baby whose turn it is.
class DressUpListIconView : public OrvoListIconView {
  public:
    static DressUpListIconView* create();

    // Turns the scene's turn flag, stores the item in the game state and dresses the baby:
    // an item flies to its slot, the clear icon changes the slot at once (hair, dress and
    // shoes back to the first item, the hand-held item and the toy taken away).
    void onClick() override;
    using OrvoListIconView::onClick;

  protected:
    DressUpListIconView() = default;
};
