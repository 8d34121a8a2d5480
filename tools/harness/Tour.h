#pragma once

#include <iosfwd>
#include <string>

#include "tools/harness/Harness.h"

namespace harness {

// The built-in tour: the game's script (gameHooks().tourScript), or one stop per screen of
// gameHooks().tourScreens (screen N, settle, screenshot), or, until the game sets either, a
// short look at the engine demo.
std::string builtInTourScript();

// Runs the built-in tour headless with rendering on: each `screenshot` of the script is written
// under `outDir`, then "contact-sheet.png" with all of them in order. Returns the script
// runner's exit code (0 when the tour and the sheet are written).
int runTour(const std::string& outDir, HarnessOptions options, std::ostream& out,
            std::ostream& err);

}  // namespace harness
