#pragma once

// The whole game booted headless for the tests of the home and map screens and of the services.
#include "game/services/PingFenManager.h"
#include "game/services/YinSiZhengCeManager.h"
#include "tests/support/GameTest.h"

namespace gametest {

class GameFixture : public GameTest {};

}  // namespace gametest
