#pragma once

#include "engine/platform/Application.h"

namespace desktop {

// The engine demo shown until the game is plugged in: sprites turning and fading, a particle
// system, text, a bitmap-free label, and the loading curtain's tile sweep every few seconds.
class DemoApplication : public sprout::Application {
  public:
    bool applicationDidFinishLaunching() override;
};

}  // namespace desktop
