#pragma once

#include "engine/platform/Application.h"

// The application the engine drives: asks for the drawing surface, launches the game, and
// stops and restarts the frame loop when the app goes to the background and comes back.
class GameApplication : public sprout::Application {
  public:
    // Made by the application-init hook when the library loads: registers the screen table's
    // rows and the persisted groups, and installs the Java side's native callbacks.
    GameApplication();
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The application-init hook: logs one line and creates the process's GameApplication (an
// earlier one, if any, is deleted).
void GameApplicationInitHook();
// Installs GameApplicationInitHook as the engine's application-init hook.
void installGameApplicationInitHook();
// Tests and the harness only: forgets every process-wide object of the game (layers, managers,
// stored-state caches), so that the next launch starts like a new process on the same data.
void resetGameProcessState();
