#pragma once

#include "game/services/MoreGamesView.h"

// The more-games button of the button bar: the same button without the teaser and the
// slide-in. The bar places it and moves it when it folds and fans out; the button's centre is
// the view's origin.
class MoreGamesBtnView : public MoreGamesView {
  public:
    static constexpr const char* kLayoutFile = "moregames/moregames_btn.csb";

    static MoreGamesBtnView* create();

  protected:
    MoreGamesBtnView() = default;
    sprout::Node* loadLayout() override;
    bool onHomeScreen() const override { return false; }
};
