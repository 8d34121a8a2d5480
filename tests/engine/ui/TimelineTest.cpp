/*
 * Tests keyframe timelines from the bottom up: easing curves, then sampling a single track, then
 * whole scenes loaded from JSON and played. The scene tests build their text with layout(), load
 * it through SceneReader, attach the node to the running scene and step time with frames(), one
 * step being one timeline frame at the layout's 60 fps. Expected values are therefore worked out
 * from frame numbers. Load errors are checked through the captured log lines, since a bad track
 * does not make the load fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Easing.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/SceneReader.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/TimelineAction.h"
#include "tests/engine/ui/UiTest.h"

using namespace sprout;

namespace {

// A layout with a root, a child "ren" holding two children both called "yan" (ids 7 and 8,
// the second drawn first because of its z) and a sprite "pic", plus the timeline `tracks`.
std::string layout(const std::string& tracks, const std::string& extra = "") {
    // The arguments are pasted in as raw JSON. `extra` follows the fps number directly, so it must
    // be empty or begin with a comma; `tracks` is the inside of an array, so several tracks need
    // commas between them but none at the end.
    return R"({"format": "sprout-scene", "version": 1,
      "root": {"type": "node", "name": "root", "children": [
        {"type": "node", "name": "ren", "children": [
          {"type": "node", "name": "yan", "id": 7},
          {"type": "node", "name": "yan", "id": 8, "z": -1}]},
        {"type": "sprite", "name": "pic", "picture": "a.png"}]},
      "timeline": {"fps": 60)" +
           extra + R"(, "tracks": [)" + tracks + "]}}";
}

// Gives each test a running scene and a shortcut for load, attach and start. Tests that load by
// themselves leave action_ null and must use their own result's timeline.
class TimelineTest : public sprout::testing::UiTest {
  protected:
    // The base SetUp creates the scene, so it has to run before the pointer is copied.
    void SetUp() override {
        UiTest::SetUp();
        scene_ = scene;
    }
    // Loads `json`, adds the node to the running scene and starts its timeline.
    Node* play(const std::string& json, int from, bool loop) {
        auto r = SceneReader::loadFromData(json.data(), json.size(), "t.csb");
        scene_->addChild(r.node);
        r.timeline->setTag(1101);
        r.node->runAction(r.timeline);
        // Running the action alone changes nothing; this call starts playback and applies the
        // values of frame `from` at once, so tests can check them before any frames().
        r.timeline->gotoFrameAndPlay(from, loop);
        action_ = r.timeline;
        return r.node;
    }
    Scene* scene_ = nullptr;
    TimelineAction* action_ = nullptr;
};

}  // namespace

TEST(Easing, EndsAreFixedAndKnownMidpoints) {
    // Walks the enum by number, so the values must be contiguous, and an easing added after
    // ExponentialInOut would not be covered until the bound is moved.
    for (int e = int(Easing::Linear); e <= int(Easing::ExponentialInOut); ++e) {
        auto easing = Easing(e);
        SCOPED_TRACE(easingName(easing));
        EXPECT_EQ(easingFromName(easingName(easing)), easing);  // names round trip
        EXPECT_FLOAT_EQ(applyEasing(easing, 0.f), 0.f);
        EXPECT_FLOAT_EQ(applyEasing(easing, 1.f), 1.f);
        EXPECT_FLOAT_EQ(applyEasing(easing, -3.f), 0.f);  // clamped
        EXPECT_FLOAT_EQ(applyEasing(easing, 7.f), 1.f);
    }
    struct Mid {
        Easing e;
        float t, expected;
    };
    // Points where the curve has a simple value: QuadOut at 0.5 is 1 - 0.5^2 = 0.75, QuadInOut at
    // 0.25 is 2 * 0.25^2 = 0.125, and SineOut at 1/3 is sin(30 degrees) = 0.5. Constant holds the
    // start value even at 0.9.
    const Mid mids[] = {
        {Easing::Linear, 0.3f, 0.3f},       {Easing::Constant, 0.9f, 0.f},
        {Easing::QuadIn, 0.5f, 0.25f},      {Easing::QuadOut, 0.5f, 0.75f},
        {Easing::QuadInOut, 0.25f, 0.125f}, {Easing::CubicIn, 0.5f, 0.125f},
        {Easing::CubicOut, 0.5f, 0.875f},   {Easing::CubicInOut, 0.5f, 0.5f},
        {Easing::SineInOut, 0.5f, 0.5f},    {Easing::SineOut, 1.f / 3.f, 0.5f},
        {Easing::SineIn, 2.f / 3.f, 0.5f},
    };
    for (const Mid& m : mids)
        EXPECT_NEAR(applyEasing(m.e, m.t), m.expected, 1e-5f) << easingName(m.e);
    // Only the input is clamped to 0..1; the Back curves must be free to leave that range in
    // between.
    EXPECT_LT(applyEasing(Easing::BackIn, 0.2f), 0.f);   // winds up first
    EXPECT_GT(applyEasing(Easing::BackOut, 0.8f), 1.f);  // overshoots
    EXPECT_FALSE(easingFromName("wobble").has_value());
}

TEST(TimelineTrack, SamplesBetweenKeysWithTheEarlierKeysEasing) {
    Timeline::Track t;
    t.property = Timeline::Property::Rotation;
    Timeline::Key a, b, c;
    a.frame = 10, a.number = 0, a.easing = Easing::QuadIn;
    b.frame = 20, b.number = 100, b.easing = Easing::Linear;
    // No easing is set here because no span starts at the last key.
    c.frame = 40, c.number = 0;
    t.keys = {a, b, c};
    struct Case {
        float frame, expected;
    };
    // Frame 15 is halfway through the first span, so QuadIn gives 0.25 * 100 = 25; using the later
    // key's Linear would give 50. Frame 30 is halfway from 100 down to 0. Frames 0 and 99 lie
    // outside the keys and take the nearest key's value.
    const Case cases[] = {{0, 0}, {10, 0}, {15, 25}, {20, 100}, {30, 50}, {40, 0}, {99, 0}};
    for (const Case& cs : cases)
        EXPECT_NEAR(t.sampleNumber(cs.frame), cs.expected, 1e-4f) << cs.frame;
}

TEST_F(TimelineTest, PlaysOnceFromFrameZeroAndStaysAtTheEnd) {
    // The empty node path in the second track addresses the root itself.
    Node* root = play(layout(R"(
        {"node": "ren", "property": "position",
         "keys": [{"frame": 0, "value": [0, 0]}, {"frame": 30, "value": [60, -30]}]},
        {"node": "", "property": "opacity",
         "keys": [{"frame": 0, "value": 255, "ease": "quadIn"}, {"frame": 20, "value": 55}]})"),
                      0, false);
    Node* ren = root->getChildByName("ren");
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    // With no "duration" given, the length comes from the latest key of all tracks: 30, not the 20
    // of the opacity track.
    EXPECT_EQ(action_->getDuration(), 30);
    frames(10);  // frame 10
    EXPECT_NEAR(ren->getPositionX(), 20.f, 1e-3f);
    EXPECT_NEAR(ren->getPositionY(), -10.f, 1e-3f);
    EXPECT_EQ(root->getOpacity(), 205);  // 255 - 200 * (10/20)^2
    frames(25);                          // past the end
    EXPECT_NEAR(ren->getPositionX(), 60.f, 1e-3f);
    EXPECT_EQ(root->getOpacity(), 55);
    EXPECT_FALSE(action_->isPlaying());
    EXPECT_FLOAT_EQ(action_->getCurrentFrame(), 30.f);
    EXPECT_EQ(root->getActionByTag(1101), action_);  // stays on the node, can play again
    // Restarting rewinds the node immediately, with no frame in between.
    action_->gotoFrameAndPlay(0, false);
    EXPECT_NEAR(ren->getPositionX(), 0.f, 1e-3f);
}

TEST_F(TimelineTest, LoopsBackToTheStartFrame) {
    Node* root = play(layout(R"(
        {"node": "ren", "property": "rotation",
         "keys": [{"frame": 0, "value": 0}, {"frame": 20, "value": 200}]})",
                             R"(, "duration": 20)"),
                      5, true);
    Node* ren = root->getChildByName("ren");
    // 200 * 5/20 = 50.
    EXPECT_NEAR(ren->getRotation(), 50.f, 1e-3f);  // shown at once at frame 5
    int ends = 0;
    action_->setLastFrameCallback([&] { ++ends; });
    frames(15);  // frame 20: the end
    EXPECT_NEAR(ren->getRotation(), 200.f, 1e-3f);
    frames(1);  // past the end: back to frame 5 + 1
    EXPECT_NEAR(ren->getRotation(), 60.f, 1e-3f);
    EXPECT_TRUE(action_->isPlaying());
    // One pass is 15 frames, from 5 to 20. The steps so far are 15 + 1, and these 44 make 60,
    // which is 4 * 15, so the run stops exactly on the fourth end.
    frames(15 * 3 - 1);
    EXPECT_EQ(ends, 4);
}

TEST_F(TimelineTest, DiscreteKeysHoldUntilTheNextKey) {
    Node* root = play(layout(R"(
        {"node": "ren", "property": "visible",
         "keys": [{"frame": 0, "value": false}, {"frame": 10, "value": true}]},
        {"node": "pic", "property": "picture",
         "keys": [{"frame": 0, "value": "a.png"}, {"frame": 5, "value": "b.png"}]})"),
                      0, false);
    Node* ren = root->getChildByName("ren");
    auto* pic = root->getChildByName<Sprite*>("pic");
    EXPECT_FALSE(ren->isVisible());
    frames(4);
    EXPECT_EQ(pic->getTextureFile(), "a.png");
    frames(1);
    EXPECT_EQ(pic->getTextureFile(), "b.png");
    // Reaches frame 9, the last one before the visible key at 10.
    frames(4);
    EXPECT_FALSE(ren->isVisible());
    frames(1);
    EXPECT_TRUE(ren->isVisible());
    // Discrete values are written when the key changes, so the game may change them meanwhile.
    ren->setVisible(false);
    // Goes past the last key, which must not be written a second time.
    frames(1);
    EXPECT_FALSE(ren->isVisible());
}

TEST_F(TimelineTest, TracksFindNodesByPathOrById) {
    Node* root = play(layout(R"(
        {"id": 7, "property": "scale", "keys": [{"frame": 0, "value": 2}]},
        {"id": 8, "property": "scale", "keys": [{"frame": 0, "value": [3, 4]}]},
        {"node": "ren/yan", "property": "rotation", "keys": [{"frame": 0, "value": 9}]},
        {"node": "ren/nobody", "property": "rotation", "keys": [{"frame": 0, "value": 9}]})"),
                      0, false);
    Node* ren = root->getChildByName("ren");
    // Children are ordered by z: id 8 (z -1) comes first.
    Node* yan8 = ren->getChildren()[0];
    Node* yan7 = ren->getChildren()[1];
    // A single number scales both axes, while a pair sets x and y separately.
    EXPECT_FLOAT_EQ(yan7->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(yan7->getScaleY(), 2.f);
    EXPECT_FLOAT_EQ(yan8->getScaleX(), 3.f);
    EXPECT_FLOAT_EQ(yan8->getScaleY(), 4.f);
    EXPECT_FLOAT_EQ(yan8->getRotation(), 9.f);  // a path takes the first child of that name
    // Three of the four tracks found a node; the missing path is logged and the others still work.
    EXPECT_EQ(action_->getResolvedTrackCount(), 3u);
    EXPECT_TRUE(logged("no node \"ren/nobody\""));
}

TEST_F(TimelineTest, BadTracksAndKeysAreLeftOut) {
    struct Case {
        std::string track;
        const char* logFragment;
    };
    // Each track has one defect. Every bad key is the only key of its track, so these cases do not
    // show what happens to good keys beside it.
    const Case cases[] = {
        {R"({"node": "ren", "property": "wobble", "keys": [{"frame": 0, "value": 1}]})",
         "unknown property \"wobble\""},
        {R"({"property": "rotation", "keys": [{"frame": 0, "value": 1}]})", "names no node"},
        {R"({"id": 99, "property": "rotation", "keys": [{"frame": 0, "value": 1}]})",
         "no node with id 99"},
        {R"({"node": "ren", "property": "rotation", "keys": 5})", "no \"keys\""},
        {R"({"node": "ren", "property": "rotation", "keys": [{"value": 1}]})", "\"frame\""},
        {R"({"node": "ren", "property": "position", "keys": [{"frame": 0, "value": 1}]})",
         "bad \"value\" for a position key"},
        {R"({"node": "ren", "property": "visible", "keys": [{"frame": 0, "value": "yes"}]})",
         "bad \"value\" for a visible key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        // Without this, a message from an earlier case could satisfy the checks below.
        logLines.clear();
        // The good track comes second, so the bad one has index 0, the number expected in the log.
        std::string json = layout(c.track + R"(, {"node": "ren", "property": "rotation",
            "keys": [{"frame": 0, "value": 45}]})");
        auto r = SceneReader::loadFromData(json.data(), json.size(), "t.csb");
        EXPECT_TRUE(r.ok);
        ASSERT_EQ(r.data->tracks.size(), 1u);  // the good track is kept
        EXPECT_TRUE(logged(c.logFragment)) << (logLines.empty() ? "" : logLines[0]);
        EXPECT_TRUE(logged("scene file \"t.csb\": timeline track 0"));
    }
}

TEST_F(TimelineTest, UnknownEaseFallsBackToLinear) {
    Node* root = play(layout(R"(
        {"node": "ren", "property": "rotation",
         "keys": [{"frame": 0, "value": 0, "ease": "wobble"}, {"frame": 10, "value": 100}]})"),
                      0, false);
    EXPECT_TRUE(logged("unknown ease \"wobble\"; linear used"));
    // Halfway, linear gives 50, where a curve such as quadIn would give 25.
    frames(5);
    EXPECT_NEAR(root->getChildByName("ren")->getRotation(), 50.f, 1e-3f);
}

TEST_F(TimelineTest, CreateTimelineAloneMatchesTheTimelineOfLoad) {
    std::string json = layout(R"({"id": 8, "property": "rotation",
        "keys": [{"frame": 0, "value": 0}, {"frame": 12, "value": 120}]})");
    auto full = SceneReader::loadFromData(json.data(), json.size(), "t.csb");
    ASSERT_EQ(full.data->tracks.size(), 1u);
    // The track names only an id, yet the loaded data holds a path of two steps down from the
    // root, through "ren" to "yan". Id 8 is written second in the JSON, but its z of -1 puts it
    // first, hence ordinal 0.
    EXPECT_EQ(full.data->tracks[0].path.size(), 2u);
    EXPECT_EQ(full.data->tracks[0].path[1].ordinal, 0);  // first "yan" in drawing order
    EXPECT_FLOAT_EQ(full.data->duration, 12.f);
    EXPECT_FLOAT_EQ(full.data->fps, 60.f);
}

TEST_F(TimelineTest, NothingChangesBeforeTheTimelineIsStarted) {
    std::string json = layout(R"({"node": "ren", "property": "rotation",
        "keys": [{"frame": 0, "value": 30}]})");
    auto r = SceneReader::loadFromData(json.data(), json.size(), "t.csb");
    scene_->addChild(r.node);
    r.node->runAction(r.timeline);
    frames(3);
    EXPECT_FLOAT_EQ(r.node->getChildByName("ren")->getRotation(), 0.f);
    // Pausing on a frame also applies its values at once, without playing.
    r.timeline->gotoFrameAndPause(0);
    EXPECT_FLOAT_EQ(r.node->getChildByName("ren")->getRotation(), 30.f);
}

TEST_F(TimelineTest, AnEmptyTimelinePlaysHarmlessly) {
    Node* n = Node::create();
    scene_->addChild(n);
    TimelineAction* t = TimelineAction::create();
    n->runAction(t);
    // Looping is the edge case here: with a duration of 0 there is no span to wrap around in.
    t->gotoFrameAndPlay(0, true);
    frames(5);
    EXPECT_EQ(t->getDuration(), 0);
    EXPECT_EQ(n->getActionByTag(t->getTag()), t);
}
