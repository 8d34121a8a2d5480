#pragma once

#include "game/services/YinSiZhengCeHengPingView.h"

// The portrait twin of the policy button: the same behaviour with its own layout, pinned to the
// bottom centre of a portrait screen.
class YinSiZhengCeShuPingView : public YinSiZhengCeHengPingView {
  public:
    static YinSiZhengCeShuPingView* create();

  protected:
    YinSiZhengCeShuPingView() = default;
    sprout::Node* loadLayout() override;
};
