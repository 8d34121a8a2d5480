/*
 * Keeps the process-wide application state: the current application, the requested surface
 * attributes and the init hook that the host runs at start.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"

namespace sprout {

namespace {
Application* gCurrent = nullptr;
SurfaceAttributes gAttrs;
Application::InitHook gHook = nullptr;
}  // namespace

Application::Application() {
    if (gCurrent) log("Application: a second application replaces the current one");
    gCurrent = this;
}

Application::~Application() {
    // An application that has been replaced must not clear its successor's entry.
    if (gCurrent == this) gCurrent = nullptr;
}

Application* Application::getInstance() {
    return gCurrent;
}

void Application::setSurfaceAttributes(const SurfaceAttributes& attrs) {
    gAttrs = attrs;
}

const SurfaceAttributes& Application::getSurfaceAttributes() {
    return gAttrs;
}

void Application::setInitHook(InitHook hook) {
    gHook = hook;
}

bool Application::runInitHook() {
    if (!gHook) {
        log("Application: no application-init hook installed");
        return false;
    }
    gHook();
    // True if an application exists now, even one made before the hook ran.
    return gCurrent != nullptr;
}

}  // namespace sprout
