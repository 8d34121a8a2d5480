#pragma once

#include "game/framework/OrvoListView.h"

// The fitting's strip of decorations ("4_list.csb", bottom-right): six buttons, six stickers and
// six gems, in that order. It slides in from the right when the fitting begins.
class MakeClothesRenListView : public OrvoListView {
  public:
    static constexpr const char* kLayoutFile = "4_list.csb";
    static constexpr float kSlideFrom = 200.f;  // times the UI node's x scale
    static constexpr float kSlideSeconds = 1.f;

    static MakeClothesRenListView* create();

    void onRun() override;
    // Creates the eighteen icons and shows the strip.
    void onAddList();

  protected:
    MakeClothesRenListView() = default;
};
