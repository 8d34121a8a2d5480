// Action update cost: 10,000 nodes each running forever a sequence of move-to, scale-to and
// rotate-to, against a plain loop doing the same interpolations on the same nodes, and the heap
// allocations per frame once the loops are running (a counting operator new).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {
// Builds two sets of nodes in one scene and gives both the same targets, one set driven by
// repeating action sequences and the other by PlainLoop. Both are advanced by the same fixed step
// and must receive equal numbers of frames, because main() finally compares their nodes pairwise.
// The replaced allocation operators count only while gCounting is set, which main() does just
// around a batch of the manager's updates. Timing comes afterwards, with counting off.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void* counted(std::size_t n) {
    if (gCounting.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the next line would take for a failure, so an empty request
    // asks for one byte.
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t n) {
    return counted(n);
}
void* operator new[](std::size_t n) {
    return counted(n);
}
// Cannot go through counted(): that throws on failure, while this form must report it by returning
// null.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (gCounting.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return operator new(n, t);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The sized forms ignore the size, since every replaced new takes its memory from malloc and free
// needs only the pointer.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace sprout;

namespace {

constexpr int kNodes = 10000;
constexpr float kDt = 1.f / 60.f;
constexpr float kMove = 0.5f, kScale = 0.3f, kRotate = 0.4f;

struct Targets {
    Vec2 position;
    float scale;
    float rotation;
};

// Spreads the nodes over a grid 100 wide with varied scales and angles. For i = 1234 the position
// is (340, 84), the scale 0.5 + 2 * 0.1 = 0.7 and the rotation 154 - 180 = -26.
Targets targetsFor(int i) {
    return {Vec2(float(i % 100) * 10.f, float(i / 100) * 7.f), 0.5f + float(i % 7) * 0.1f,
            float(i % 360) - 180.f};
}

// The same work without the action machinery: per node, a clock, the current step, the start
// values read when a step starts, and the interpolation written to the node.
struct PlainLoop {
    struct State {
        // Time spent in the current step, not since the start; what is left over when a step ends
        // carries into the next.
        double elapsed = 0;
        int step = 0;
        Vec2 startPos;
        float startScale = 1, startRot = 0, turn = 0;
    };
    // The three vectors are parallel: index i is the same node in each, and update() takes its
    // count from nodes.
    std::vector<State> states;
    std::vector<Targets> targets;
    std::vector<Node*> nodes;

    // Must run once per node before the first update() and again at each change of step, since it
    // captures the values the interpolation starts from.
    void start(int i) {
        State& s = states[i];
        Node* n = nodes[i];
        switch (s.step) {
            case 0:
                s.startPos = n->getPosition();
                break;
            case 1:
                s.startScale = n->getScale();
                break;
            default: {
                s.startRot = n->getRotation();
                // Picks the shorter way round. fmod leaves d strictly between -360 and 360, so one
                // correction brings it into (-180, 180]. From 170 to -170, d is -340 and becomes a
                // turn of 20.
                float d = std::fmod(targets[i].rotation - s.startRot, 360.f);
                if (d > 180.f)
                    d -= 360.f;
                else if (d <= -180.f)
                    d += 360.f;
                s.turn = d;
            }
        }
    }
    void update(float dt) {
        static constexpr float kDur[3] = {kMove, kScale, kRotate};
        for (size_t i = 0; i < nodes.size(); ++i) {
            State& s = states[i];
            Node* n = nodes[i];
            s.elapsed += dt;
            while (true) {
                const float d = kDur[s.step];
                // The tolerance ends a step whose summed time is within 1e-5 s of its duration, so
                // rounding does not cost it another frame. A finished step writes the exact target
                // instead of an interpolated value.
                const bool done = s.elapsed + 1e-5 >= d;
                const float t = done ? 1.f : float(s.elapsed / d);
                const Targets& g = targets[i];
                switch (s.step) {
                    case 0:
                        n->setPosition(done ? g.position
                                            : s.startPos + (g.position - s.startPos) * t);
                        break;
                    case 1:
                        n->setScale(done ? g.scale : s.startScale + (g.scale - s.startScale) * t);
                        break;
                    default:
                        n->setRotation(done ? g.rotation : s.startRot + s.turn * t);
                        break;
                }
                if (!done) break;
                // Leftover time goes to the next step within the same frame. It can be slightly
                // negative because of the tolerance, and the loop then stops until the next frame.
                s.elapsed -= d;
                s.step = (s.step + 1) % 3;
                start(static_cast<int>(i));
                if (s.elapsed <= 0) break;
            }
        }
    }
};

// Reads the clock only around the whole batch and returns the mean per frame, so `frames` must be
// above zero.
template <typename F>
double msPerFrame(F&& frame, int frames) {
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f)
        frame();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count() / frames;
}

// The best frame time of each loop over `rounds` rounds that alternate between the two, so a
// busy spell of a shared machine falls on both alike.
template <typename A, typename B>
std::pair<double, double> bestMsPerFrame(A&& a, B&& b, int frames, int rounds) {
    // Larger than any real frame time, so the first round replaces it.
    double bestA = 1e300, bestB = 1e300;
    for (int r = 0; r < rounds; ++r) {
        bestA = std::min(bestA, msPerFrame(a, frames));
        bestB = std::min(bestB, msPerFrame(b, frames));
    }
    return {bestA, bestB};
}

}  // namespace

int main() {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    ActionManager* manager = director->getActionManager();

    std::vector<Node*> actionNodes, plainNodes;
    for (int i = 0; i < kNodes; ++i) {
        Targets g = targetsFor(i);
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(RepeatForever::create(
            Sequence::create(MoveTo::create(kMove, g.position), ScaleTo::create(kScale, g.scale),
                             RotateTo::create(kRotate, g.rotation))));
        actionNodes.push_back(n);
        Node* p = Node::create();
        scene->addChild(p);
        plainNodes.push_back(p);
    }
    // Done before the measured frames, so that releases left pending by the set-up do not fall
    // into them.
    AutoreleasePool::getInstance().drain();

    PlainLoop plain;
    plain.nodes = plainNodes;
    plain.states.resize(kNodes);
    for (int i = 0; i < kNodes; ++i)
        plain.targets.push_back(targetsFor(i));
    // Needs nodes and states filled in, as start() reads the node's position into its state.
    for (int i = 0; i < kNodes; ++i)
        plain.start(i);

    // Warm up: several full loops of the sequence.
    for (int f = 0; f < 240; ++f) {
        // Updates the manager directly instead of running a director frame, so the figures cover
        // the actions alone.
        manager->update(kDt);
        plain.update(kDt);
    }

    const int frames = 120;
    gAllocations = 0;
    gCounting = true;
    for (int f = 0; f < frames; ++f)
        manager->update(kDt);
    gCounting = false;
    // Converted before dividing to keep fractions: 60 allocations over 120 frames give 0.5.
    const double allocsPerFrame = double(gAllocations.load()) / frames;
    for (int f = 0; f < frames; ++f)
        plain.update(kDt);  // keep both loops on the same frame

    // Adds 9 * 120 = 1080 frames to each side, after 240 of warm-up and 120 in the counting stage:
    // 1440 apiece.
    const auto [actionMs, plainMs] =
        bestMsPerFrame([&] { manager->update(kDt); }, [&] { plain.update(kDt); }, frames, 9);

    // Both ran the same number of frames in total: the nodes agree.
    float maxDiff = 0;
    for (int i = 0; i < kNodes; ++i) {
        // One maximum covers both distances in position and differences in degrees; scale is not
        // compared.
        maxDiff =
            std::max(maxDiff, actionNodes[i]->getPosition().distance(plainNodes[i]->getPosition()));
        maxDiff = std::max(maxDiff,
                           std::fabs(actionNodes[i]->getRotation() - plainNodes[i]->getRotation()));
    }
    std::printf("nodes: %d, running actions: %zu\n", kNodes, manager->getNumberOfRunningActions());
    std::printf("largest difference between the two loops' nodes: %g\n", maxDiff);
    std::printf("actions_update_ms_per_frame: %.4f\n", actionMs);
    std::printf("actions_plain_loop_ms_per_frame: %.4f\n", plainMs);
    std::printf("actions_update_ratio: %.2f\n", actionMs / plainMs);
    std::printf("actions_allocs_per_frame: %g\n", allocsPerFrame);
    director->reset();
    return 0;
}
