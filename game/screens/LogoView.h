#pragma once

#include "game/framework/OrvoBaseView.h"

// The first screen of every run: the maker's logo for half a second, then the home screen.
class LogoView : public OrvoBaseView {
  public:
    static constexpr const char* kPicture = "logo.png";

    static LogoView* create();
    void onRun() override;

  protected:
    LogoView() = default;
};
