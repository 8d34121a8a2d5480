// Test entry point: headless SDL drivers, then GoogleTest.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/ProgramIdentity.h"

int main(int argc, char** argv) {
    // The engine reads this program's settings (NURSERY_*) and keeps its data in "nursery".
    sprout::ProgramIdentity::set("nursery", "NURSERY_");
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Mesa's software rasteriser draws on the calling thread: no driver threads racing the
    // leak checker's scan at exit, and the same work on every machine.
    setenv("LP_NUM_THREADS", "0", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
