/*
 * Moves a frame counter over a shared Timeline and writes each track's value to its node.
 * startWithTarget() looks up the nodes, step() advances the counter, and showFrame() applies all
 * tracks. nodes_ and lastKeys_ run parallel to the timeline's tracks and are empty unless the
 * action is attached, so a jump made earlier only sets the state, which startWithTarget() then
 * shows if playback is on.
 */
#include "engine/ui/TimelineAction.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace sprout {

namespace {
// Frames within this distance of the end count as the end (accumulated frame-time rounding).
constexpr double kFrameEpsilon = 1e-4;
}  // namespace

// A null timeline is replaced by an empty one, so the other methods can use timeline_ without a
// check.
TimelineAction::TimelineAction(std::shared_ptr<const Timeline> timeline)
    : timeline_(timeline ? std::move(timeline) : std::make_shared<const Timeline>()) {
    end_ = getDuration();
}

TimelineAction* TimelineAction::create(std::shared_ptr<const Timeline> timeline) {
    auto* action = new TimelineAction(std::move(timeline));
    action->autorelease();
    return action;
}

TimelineAction* TimelineAction::create() {
    return create(nullptr);
}

// Rounds up so that a fractional end is still reached: 12.5 frames count as 13.
int TimelineAction::getDuration() const {
    return static_cast<int>(std::ceil(std::max(0.f, timeline_->duration)));
}

void TimelineAction::gotoFrameAndPlay(int startFrame, bool loop) {
    gotoFrameAndPlay(startFrame, getDuration(), loop);
}

void TimelineAction::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    int last = getDuration();
    start_ = std::clamp(startFrame, 0, last);
    // Clamping against start_ keeps the range from running backwards. With a duration of 60, a
    // request for 40 to 10 becomes 40 to 40.
    end_ = std::clamp(endFrame, start_, last);
    loop_ = loop;
    frame_ = start_;
    playing_ = true;
    endReported_ = false;
    std::fill(lastKeys_.begin(), lastKeys_.end(), -1);
    showFrame();
}

// Leaves the range and the loop flag alone, so resume() goes on from here within the range set
// before.
void TimelineAction::gotoFrameAndPause(int frame) {
    frame_ = std::clamp(frame, 0, getDuration());
    playing_ = false;
    std::fill(lastKeys_.begin(), lastKeys_.end(), -1);
    showFrame();
}

size_t TimelineAction::getResolvedTrackCount() const {
    return static_cast<size_t>(
        std::count_if(nodes_.begin(), nodes_.end(), [](const RefPtr<Node>& n) { return bool(n); }));
}

// The copy shares the timeline and takes over tag, speed and callback, but not the range, the
// frame or the playing state: it waits at frame 0 until started.
TimelineAction* TimelineAction::clone() const {
    TimelineAction* copy = create(timeline_);
    copy->setTag(getTag());
    copy->speed_ = speed_;
    copy->onLastFrame_ = onLastFrame_;
    return copy;
}

void TimelineAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    nodes_.clear();
    nodes_.reserve(timeline_->tracks.size());
    for (const Timeline::Track& track : timeline_->tracks) {
        Node* node = Timeline::resolve(target, track.path);
        if (!node)
            log("timeline: no node %s for its %s track", track.label.c_str(),
                Timeline::propertyName(track.property));
        // Null is stored too, because showFrame() pairs nodes and tracks by index.
        nodes_.emplace_back(node);
    }
    lastKeys_.assign(nodes_.size(), -1);
    if (playing_) showFrame();
}

void TimelineAction::stop() {
    nodes_.clear();
    lastKeys_.clear();
    Action::stop();
}

void TimelineAction::showFrame() {
    float f = static_cast<float>(frame_);
    const auto& tracks = timeline_->tracks;
    for (size_t i = 0; i < nodes_.size() && i < tracks.size(); ++i)
        tracks[i].apply(nodes_[i].get(), f, &lastKeys_[i]);
}

void TimelineAction::step(float dt) {
    if (!playing_ || !target_) return;
    // At 60 fps and speed 1, a dt of 0.5 adds 30 frames. A negative dt counts as 0.
    frame_ += static_cast<double>(std::max(0.f, dt)) * timeline_->fps * speed_;
    bool report = false;
    if (frame_ + kFrameEpsilon >= end_) {
        if (!loop_ || end_ <= start_ || frame_ <= end_ + kFrameEpsilon) {
            // The end frame itself is shown this step.
            frame_ = end_;
            if (!loop_) playing_ = false;
            // endReported_ limits the callback to once per round. If a looping step lands on the
            // end, it reports there and the wrap that follows stays silent; if a step jumps over
            // the end, the wrap reports. In a range of 0 to 60, frame 61 wraps to 1.
            report = !endReported_;
            endReported_ = true;
        } else {
            // Past the end: a new round begins; discrete keys are written afresh.
            int span = end_ - start_;
            frame_ = start_ + std::fmod(frame_ - start_, double(span));
            std::fill(lastKeys_.begin(), lastKeys_.end(), -1);
            report = !endReported_;
            endReported_ = false;
        }
    }
    showFrame();
    // The callback comes after showFrame(), so a jump it makes is not drawn over by the old frame.
    if (report && onLastFrame_) {
        RefPtr<TimelineAction> keep(this);  // the callback may stop this action
        // Calling a copy lets the callback replace onLastFrame_ while it is running.
        auto callback = onLastFrame_;
        callback();
    }
}

}  // namespace sprout
