#pragma once

#include "desktop/Flags.h"
#include "desktop/JavaDesktopHost.h"

namespace sprout {
class Application;
}

namespace desktop {

// The desktop host's settings from the environment, with the flags' language answer.
desktop::JavaDesktopHost::Settings javaSettings(const Flags& flags);

// Runs `app` without a window: fixed 1/60 s frames until --quit-after, --frames or the last
// --screenshot-at (120 frames when none says), or until the game calls onExit. Exit code.
int runHeadless(const Flags& flags, sprout::Application& app,
                desktop::JavaDesktopHost::Settings javaSettings);

// Runs `app` in a window until it is closed, --quit-after passes or the game calls onExit. The
// Java side draws its banner and overlays in the window and takes the touches that land on
// them. Exit code.
int runWindow(const Flags& flags, sprout::Application& app,
              desktop::JavaDesktopHost::Settings javaSettings);

}  // namespace desktop
