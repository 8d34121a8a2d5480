/*
 * Owns the scheduler, actions and event dispatcher, and drives them together with the running
 * scene. mainLoop() advances one frame, runWithScene() hands over between scenes, and the onNode
 * methods keep the three services in step with a node's life. The director holds one reference to
 * the running scene, taken and released in runWithScene().
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/SanitizerSupport.h"
#include "engine/scene/Scene.h"

namespace sprout {

Director* Director::getInstance() {
    // Never freed: nodes released during process exit still reach it.
    static Director* instance = new Director();
    return instance;
}

// Runs while getInstance() is still initialising its static, so the constructors called here must
// not call getInstance() themselves.
Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {
    pinGraphicsDriversForLeakChecks();
}

// Defined here because destroying the unique_ptr members needs the complete types, which the
// header only declares.
Director::~Director() = default;

void Director::setWindowSize(const Size& size) {
    winSize_ = size;
    if (runningScene_) runningScene_->setContentSize(size);
}

void Director::runWithScene(Scene* scene) {
    if (scene == runningScene_) return;
    Scene* old = runningScene_;
    runningScene_ = scene;
    if (scene) {
        // Retained before the old scene is released, in case the old one holds the last other
        // reference.
        scene->retain();
        scene->setContentSize(winSize_);
    }
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
        old->release();
    }
    // The new scene enters only after the old one has exited and been cleaned up.
    if (scene && !scene->isRunning()) scene->onEnter();
}

void Director::mainLoop(float dt) {
    if (!animating_) return;
    ++totalFrames_;
    totalTime_ += dt;
    scheduler_->update(dt);
    actionManager_->update(dt);
    if (drawHook_ && runningScene_) drawHook_(runningScene_);
    // Drained last, so objects autoreleased during updates or drawing live until the frame ends.
    AutoreleasePool::getInstance().drain();
}

void Director::purgeCachedData() {
    // A hook must not add another hook: growing the vector would invalidate this loop.
    for (auto& hook : purgeHooks_)
        hook();
}

void Director::onNodeCleanup(Node* node) {
    scheduler_->unscheduleAllForTarget(node);
    actionManager_->removeAllActionsFromTarget(node);
    eventDispatcher_->removeEventListenersForTarget(node);
}

void Director::onNodePaused(Node* node, bool paused) {
    if (paused) {
        scheduler_->pauseTarget(node);
        actionManager_->pauseTarget(node);
        eventDispatcher_->pauseEventListenersForTarget(node);
    } else {
        scheduler_->resumeTarget(node);
        actionManager_->resumeTarget(node);
        eventDispatcher_->resumeEventListenersForTarget(node);
    }
}

// Repeats the removals of onNodeCleanup() so that a node freed without cleanup leaves no entries
// behind.
void Director::onNodeDestroyed(Node* node) {
    scheduler_->unscheduleAllForTarget(node);
    actionManager_->removeAllActionsFromTarget(node);
    eventDispatcher_->removeEventListenersForTarget(node);
}

// The scene goes first, while the services still hold its entries, and the pool is drained after
// everything has let go. Purge and draw hooks, window size and animation interval are kept; a
// cache that registers once in its constructor relies on that.
void Director::reset() {
    runWithScene(nullptr);
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    eventDispatcher_->clearTouches();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    AutoreleasePool::getInstance().drain();
    totalFrames_ = 0;
    totalTime_ = 0;
    animating_ = true;
    safeAreaSet_ = false;
}

}  // namespace sprout
