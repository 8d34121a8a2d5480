#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/ui/Timeline.h"

namespace sprout {

class Node;

// Plays a layout's Timeline on the node tree it was loaded with. Run it on the loaded root
// (node->runAction(t)), then start it: t->gotoFrameAndPlay(0, loop). Until started it changes
// nothing. It never finishes by itself: played once it stays at its last frame (and can be
// started again); it leaves the node when stopped or when the node is cleaned up.
//
// Tracks find their nodes when the action starts on its target; a node that cannot be found is
// skipped with a log line.
class TimelineAction : public Action {
  public:
    // An action over `timeline` (shared, never changed); an empty timeline plays nothing.
    static TimelineAction* create(std::shared_ptr<const Timeline> timeline);
    static TimelineAction* create();

    // Jumps to `startFrame` and plays to the last frame, then stops there or, when `loop` is
    // set, continues from `startFrame` again.
    void gotoFrameAndPlay(int startFrame, bool loop);
    // The same over the range [startFrame, endFrame].
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    // Jumps to `frame`, shows it and stays there.
    void gotoFrameAndPause(int frame);
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }

    float getCurrentFrame() const { return static_cast<float>(frame_); }
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    // Length of the animation in frames (its last frame).
    int getDuration() const;
    float getFrameRate() const { return timeline_->fps; }
    // Speed factor (1 = the file's frame rate).
    void setTimeSpeed(float speed) { speed_ = speed > 0.f ? speed : 0.f; }
    float getTimeSpeed() const { return speed_; }

    // Called each time playback reaches the end frame (every round when looping).
    void setLastFrameCallback(std::function<void()> callback) {
        onLastFrame_ = std::move(callback);
    }

    const Timeline& getTimeline() const { return *timeline_; }
    // Number of tracks whose node was found when the action started.
    size_t getResolvedTrackCount() const;

    TimelineAction* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

  private:
    explicit TimelineAction(std::shared_ptr<const Timeline> timeline);
    void showFrame();

    std::shared_ptr<const Timeline> timeline_;
    std::vector<RefPtr<Node>> nodes_;  // per track, null when not found
    std::vector<int> lastKeys_;        // per track, for discrete properties
    std::function<void()> onLastFrame_;
    double frame_ = 0;
    int start_ = 0;
    int end_ = 0;
    float speed_ = 1.f;
    bool playing_ = false;
    bool loop_ = false;
    bool endReported_ = false;  // the end of the current round was reported
};

}  // namespace sprout
