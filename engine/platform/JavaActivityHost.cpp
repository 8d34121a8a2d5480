/*
 * Turns an activity's calls into director frames and HeadlessHost input, using a single host for
 * the whole process. The state only moves forward, from Loaded to Running to Destroyed, so the
 * engine can be created once per process. Frames, touches and the back key are dropped unless the
 * engine is running and not paused. post() is the way in from other threads: it reads the state
 * and hands the function to the main thread's queue.
 */
#include "engine/platform/JavaActivityHost.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Vec2.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"

namespace sprout {

namespace {

enum class State { Loaded, Running, Destroyed };

// Atomic because post() reads it from any thread; the host and the paused flag belong to the
// drawing thread alone.
std::atomic<State> gState{State::Loaded};
std::unique_ptr<HeadlessHost> gHost;
bool gPaused = false;

// In seconds. After a stall of 3 s the next frame advances the game by 0.25 s, not by the whole
// gap.
constexpr float kLongestFrame = 0.25f;

}  // namespace

bool JavaActivityHost::create(const Options& options) {
    if (gState.load() != State::Loaded) {
        log("activity host: create refused (the engine was already %s)",
            gState.load() == State::Running ? "created" : "destroyed");
        return false;
    }
    const Size size = options.windowSize;
    // Written as a negated "all in range" so that a NaN size is refused too: every comparison with
    // NaN is false.
    if (!(size.width >= 1 && size.height >= 1 && size.width <= 16384 && size.height <= 16384)) {
        log("activity host: window size %gx%g is not usable", size.width, size.height);
        return false;
    }
    float safeLeft = options.safeLeft;
    if (!std::isfinite(safeLeft) || safeLeft < 0 || safeLeft >= size.width) safeLeft = 0;
    FileUtils& files = FileUtils::getInstance();
    // The folders are set before boot(), so the application already finds its files there while it
    // launches.
    if (!options.assetDir.empty()) files.setAssetRoot(options.assetDir);
    if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);
    gHost = std::make_unique<HeadlessHost>(HeadlessHost::Options{size, safeLeft});
    // Set before boot(), so isRunning() is true during the launch. It stays so after a failed
    // launch, and destroy() then still tears the host down.
    gState = State::Running;
    if (!gHost->boot()) {
        log("activity host: the application did not launch");
        return false;
    }
    return true;
}

bool JavaActivityHost::isRunning() {
    return gState.load() == State::Running && gHost;
}

void JavaActivityHost::frame(float seconds) {
    if (!isRunning() || gPaused) return;
    // Infinity also counts as 0 here, not as the longest frame.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    Director::getInstance()->mainLoop(std::min(seconds, kLongestFrame));
}

void JavaActivityHost::touch(TouchPhase phase, int id, float x, float yFromTop) {
    if (!isRunning() || gPaused) return;
    if (!std::isfinite(x) || !std::isfinite(yFromTop)) return;
    // Flips y to the engine's upward axis: in a window 768 high, a touch 100 below the top edge
    // lands at y 668.
    const Vec2 point(x, Director::getInstance()->getWinSize().height - yFromTop);
    switch (phase) {
        case TouchPhase::Down:
            gHost->touchDown(id, point);
            break;
        case TouchPhase::Move:
            gHost->touchMove(id, point);
            break;
        case TouchPhase::Up:
            gHost->touchUp(id, point);
            break;
        case TouchPhase::Cancel:
            gHost->touchCancel(id, point);
            break;
    }
}

void JavaActivityHost::back() {
    if (isRunning() && !gPaused) gHost->pressBack();
}

void JavaActivityHost::pause() {
    if (!isRunning() || gPaused) return;
    gPaused = true;
    gHost->enterBackground();
}

void JavaActivityHost::resume() {
    if (!isRunning() || !gPaused) return;
    gPaused = false;
    gHost->enterForeground();
}

void JavaActivityHost::destroy() {
    // The exchange lets the teardown run at most once and makes post() refuse new work before the
    // host goes. Called before create(), it also ends in Destroyed, so a later create() is
    // refused.
    if (gState.exchange(State::Destroyed) != State::Running) return;
    gHost.reset();
    Director::getInstance()->reset();
    log("activity host: destroyed");
}

bool JavaActivityHost::post(std::function<void()> fn) {
    if (gState.load() == State::Destroyed) {
        log("activity host: a callback after the engine was destroyed is ignored");
        return false;
    }
    MainThreadQueue::getInstance().post(std::move(fn));
    return true;
}

}  // namespace sprout
