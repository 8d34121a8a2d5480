// The phone library's own part: when the library is loaded, the game's application-init hook is
// installed, so that JNI_OnLoad (in the engine) can create the application.
#include "engine/base/ProgramIdentity.h"
#include "game/app/GameApplication.h"

namespace {

const bool gHookInstalled = [] {
    sprout::ProgramIdentity::set("nursery", "NURSERY_");
    installGameApplicationInitHook();
    return true;
}();

}  // namespace
