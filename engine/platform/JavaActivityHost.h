#pragma once

#include <functional>
#include <string>

#include "engine/base/Size.h"

namespace sprout {

// The engine's entry points for a Java activity (the phone): the activity creates the engine
// with its window size and data folder, runs one frame per display refresh with the time that
// passed, forwards touches and the back key, pauses and resumes with its own life cycle, and
// destroys the engine at the end. The JNI functions of the library call these (see
// docs/java-side.md); they are plain C++ so they can be driven without a virtual machine too.
//
// Every function runs on the thread that runs the frames (the drawing thread). Only post() may
// be called from any thread.
class JavaActivityHost {
  public:
    struct Options {
        Size windowSize{1024, 768};
        float safeLeft = 0.f;  // left inset of the safe area, in points
        std::string dataDir;   // writable folder for the store and files; "" keeps the default
        std::string assetDir;  // root of the asset tree; "" keeps the default
    };

    // Launches the current application (or the one the application-init hook makes). False when
    // there is none, the options are unusable, the engine was already created or destroyed, or
    // the launch failed.
    static bool create(const Options& options);
    static bool isRunning();

    // One frame after `seconds` of real time (clamped to 0 .. 0.25 s; not a number counts as 0).
    // Nothing while paused or before create.
    static void frame(float seconds);

    // Touch `id` at window points (x right, y down from the top edge, as a view reports them).
    enum class TouchPhase { Down = 0, Move = 1, Up = 2, Cancel = 3 };
    static void touch(TouchPhase phase, int id, float x, float yFromTop);
    static void back();

    static void pause();
    static void resume();

    // Ends the application and the scene; every later call (and post()) is ignored.
    static void destroy();

    // Hands `fn` to the drawing thread, to run at the start of the next frame, from any thread.
    // Before create it waits for the first frame; after destroy it is dropped (false, logged).
    static bool post(std::function<void()> fn);
};

}  // namespace sprout
