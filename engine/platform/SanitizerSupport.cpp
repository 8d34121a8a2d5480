/*
 * Opens each listed library with RTLD_NODELETE, which keeps it mapped even after a dlclose().
 */
#include "engine/platform/SanitizerSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

namespace sprout {

void pinGraphicsDriversForLeakChecks() {
#if defined(__SANITIZE_ADDRESS__)
    static bool done = false;
    if (done) return;
    done = true;
    const char* libraries[] = {
        "libEGL_mesa.so.0",
        "libGLX_mesa.so.0",
        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
    };
    // Results are ignored, so a library that cannot be loaded is passed over.
    for (const char* lib : libraries)
        dlopen(lib, RTLD_NOW | RTLD_NODELETE);
#endif
}

}  // namespace sprout
