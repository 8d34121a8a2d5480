#pragma once

#include "game/framework/OrvoListView.h"
#include "game/scenes/dressup/DressUpView.h"

// The strip of items of one category at the right edge ("5_list.csb"): the clear icon first,
// then the category's items. Icons may be pulled out of the strip; a tap or a pull-out released
// anywhere picks the item.
class DressUpListView : public OrvoListView {
  public:
    static DressUpListView* create();

    void onRun() override;
    // Replaces the icons with those of `list` and slides the strip in.
    void onAddList(DRESSUP_LIST list);

    // Icons after the clear icon, and their list pictures, per list.
    static int getItemCount(DRESSUP_LIST list);
    static std::string getIconFile(DRESSUP_LIST list, int number);

  protected:
    DressUpListView() = default;
};
