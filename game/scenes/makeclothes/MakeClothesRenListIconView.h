#pragma once

#include "game/framework/OrvoListIconView.h"

// The kinds of decoration, as an icon's style.
enum MAKECLOTHES_DECORATION : int {
    MAKECLOTHES_KOUZI = 0,   // button
    MAKECLOTHES_TIETU = 1,   // sticker
    MAKECLOTHES_BAOSHI = 2,  // gem
};

// One decoration of the fitting's strip: choosing it stores its number as the last chosen
// button, sticker or gem and places a new one on the dress.
class MakeClothesRenListIconView : public OrvoListIconView {
  public:
    static MakeClothesRenListIconView* create();

    void onClick() override;
    using OrvoListIconView::onClick;

  protected:
    MakeClothesRenListIconView() = default;
};
