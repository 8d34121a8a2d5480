#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/scene/Scheduler.h"

namespace sprout {

class ActionManager;
class EventDispatcher;
class Node;
class Scene;

// Runs the frame: scheduler, then actions, then drawing, then the autorelease pool.
// The window size is set by the host in points (no design resolution: window = surface).
class Director {
  public:
    static Director* getInstance();

    void setWindowSize(const Size& size);
    const Size& getWinSize() const { return winSize_; }
    Size getVisibleSize() const { return winSize_; }
    Vec2 getVisibleOrigin() const { return {}; }

    // The device's safe area (a display cut-out shifts its x origin); the whole window unless
    // the host says otherwise.
    void setSafeAreaRect(const Rect& rect) {
        safeArea_ = rect;
        safeAreaSet_ = true;
    }
    Rect getSafeAreaRect() const { return safeAreaSet_ ? safeArea_ : Rect({0, 0}, winSize_); }

    Scene* getRunningScene() const { return runningScene_; }
    // Makes `scene` the running scene (the previous one, if any, exits and is released).
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene) { runWithScene(scene); }

    // One frame of `dt` seconds. Does nothing while animation is stopped.
    void mainLoop(float dt);
    // One frame of the animation interval.
    void mainLoop() { mainLoop(static_cast<float>(animationInterval_)); }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // Frees unused cached data (textures, fonts...). Caches register themselves here.
    void purgeCachedData();
    void addPurgeHook(std::function<void()> hook) { purgeHooks_.push_back(std::move(hook)); }

    // Called after the scheduler and actions each frame, with the running scene. The renderer
    // installs itself here.
    void setDrawHook(std::function<void(Scene*)> hook) { drawHook_ = std::move(hook); }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    // Runs every node's actions; updated each frame right after the scheduler.
    ActionManager* getActionManager() const { return actionManager_.get(); }
    // Delivers touches and keys to listeners; hosts feed input into it.
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    unsigned long long getTotalFrames() const { return totalFrames_; }
    double getTotalTime() const { return totalTime_; }

    // Called by Node: forget everything held for a node that is cleaned up, paused or freed.
    void onNodeCleanup(Node* node);
    void onNodePaused(Node* node, bool paused);
    void onNodeDestroyed(Node* node);

    // Ends the running scene and clears every schedule (tests and shutdown).
    void reset();

  private:
    Director();
    ~Director();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::vector<std::function<void()>> purgeHooks_;
    std::function<void(Scene*)> drawHook_;
    Scene* runningScene_ = nullptr;
    Size winSize_{1024, 768};
    Rect safeArea_;
    bool safeAreaSet_ = false;
    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool displayStats_ = false;
    unsigned long long totalFrames_ = 0;
    double totalTime_ = 0;
};

}  // namespace sprout
