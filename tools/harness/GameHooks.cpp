/*
 * Holds the one hooks object, built on the first call and shared by reference.
 */
#include "tools/harness/GameHooks.h"

namespace harness {

GameHooks& gameHooks() {
    static GameHooks hooks;
    return hooks;
}

}  // namespace harness
