#pragma once

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/screens/LoadingView.h"
#include "tests/support/GameTest.h"

namespace shelltest {

using gametest::CountingView;

// The whole game booted headless (tests/support/GameTest.h), with what the shell's tests add.
class ShellTest : public gametest::GameTest {
  protected:
    // The curtains in the effect layer.
    static int curtainCount() { return count<LoadingView>(effects()); }
};

}  // namespace shelltest
