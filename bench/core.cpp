// Scene-graph core figures: transform update of a 10,000-node tree against a plain loop doing
// the same matrix work, and heap bytes per plain node.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {
// A running total of bytes requested. Deletes do not lower it, so the difference of two readings
// is what was asked for in between, including blocks already freed.
std::atomic<size_t> gBytes{0};
}  // namespace

// Adds the requested size, not the allocator's own overhead. The standard new[] forwards to this
// operator, so arrays are included.
void* operator new(size_t n) {
    gBytes += n;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

using namespace sprout;

namespace {

constexpr int kGroups = 100;
constexpr int kPerGroup = 99;  // 1 root + 100 groups + 100 × 99 leaves = 10,001 nodes

// One node as flat data. parent is an index into the same array, with -1 for the root.
struct Plain {
    float x, y, ax, ay, w, h, sx, sy, rot;
    int parent;
};

// Sorts its own copy. For an even count it takes the upper of the two middle values, so 60 runs
// give the 31st smallest; v must not be empty.
double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Passes the run number to f, which lets the work use fresh inputs in each run.
template <typename F>
double timeRuns(F&& f, int runs) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        auto a = std::chrono::steady_clock::now();
        f(i);
        auto b = std::chrono::steady_clock::now();
        t.push_back(std::chrono::duration<double, std::micro>(b - a).count());
    }
    return medianOf(t);
}

}  // namespace

int main() {
    // Creates the director ahead of the first reading, so that its allocations are not charged to
    // the nodes.
    Director::getInstance();
    size_t before = gBytes.load();
    Node* root = Node::create();
    // This reference keeps the root, and through it the tree, alive when the pool is drained; it
    // is given back at the end of main.
    root->retain();
    std::vector<Node*> all;
    all.push_back(root);
    for (int g = 0; g < kGroups; ++g) {
        Node* group = Node::create();
        root->addChild(group);
        all.push_back(group);
        for (int i = 0; i < kPerGroup; ++i) {
            Node* leaf = Node::create();
            group->addChild(leaf);
            all.push_back(leaf);
        }
    }
    // Read before the pool is drained and before any sizes or transforms are set, so the figure
    // covers building the tree.
    size_t treeBytes = gBytes.load() - before;
    AutoreleasePool::getInstance().drain();
    const double bytesPerNode = double(treeBytes) / double(all.size());

    for (size_t i = 0; i < all.size(); ++i) {
        Node* n = all[i];
        // Varies the matrices from node to node. Node 10 gets size 23 × 10 and scale 1.1 × 0.9;
        // the mirror below must use the same formulas.
        n->setContentSize({float(20 + i % 7), float(10 + i % 5)});
        n->setAnchorPoint({0.5f, 0.5f});
        n->setScale(1.f + (i % 3) * 0.1f, 1.f - (i % 4) * 0.05f);
    }

    // Plain mirror of the same tree.
    std::vector<Plain> plain(all.size());
    std::vector<AffineTransform> local(all.size()), world(all.size());
    plain[0] = {0, 0, 0.5f, 0.5f, 20, 10, 1, 1, 0, -1};
    {
        // Fills the array in the order of `all`: root, then a group followed by its 99 leaves, so
        // group g sits at 1 + 100 * g. A parent therefore precedes its children, which the single
        // forward pass below depends on.
        size_t k = 1;
        for (int g = 0; g < kGroups; ++g) {
            size_t gi = k++;
            plain[gi] = {0, 0, 0.5f, 0.5f, 20, 10, 1, 1, 0, 0};
            for (int i = 0; i < kPerGroup; ++i)
                plain[k++] = {0, 0, 0.5f, 0.5f, 20, 10, 1, 1, 0, int(gi)};
        }
        for (size_t i = 0; i < plain.size(); ++i) {
            plain[i].w = float(20 + i % 7);
            plain[i].h = float(10 + i % 5);
            plain[i].sx = 1.f + (i % 3) * 0.1f;
            plain[i].sy = 1.f - (i % 4) * 0.05f;
        }
    }

    const int runs = 60;
    double nodeUs = timeRuns(
        [&](int r) {
            // The run number shifts each position and rotation, so no run can reuse the matrices
            // of the one before.
            for (size_t i = 0; i < all.size(); ++i) {
                all[i]->setPosition(float(i % 100) + r, float(i / 100));
                all[i]->setRotation(float((i + r) % 360));
            }
            root->updateWorldTransforms(AffineTransform::identity(), true);
        },
        runs);
    double plainUs = timeRuns(
        [&](int r) {
            for (size_t i = 0; i < plain.size(); ++i) {
                plain[i].x = float(i % 100) + r;
                plain[i].y = float(i / 100);
                plain[i].rot = float((i + r) % 360);
            }
            for (size_t i = 0; i < plain.size(); ++i) {
                const Plain& p = plain[i];
                float rad = p.rot * 3.14159265358979f / 180.f;
                float cs = std::cos(rad), sn = std::sin(rad);
                // Positive angles turn clockwise with y pointing up: at 90 degrees and sx = 1.2
                // the x axis becomes (0, -1.2).
                float a = cs * p.sx, b = -sn * p.sx, c = sn * p.sy, d = cs * p.sy;
                float ax = p.ax * p.w, ay = p.ay * p.h;
                // Shifts the origin so that the anchor point lands on x, y. Unrotated and
                // unscaled, a 20 × 10 node anchored at its middle and placed at (100, 50) gets the
                // translation (90, 45).
                local[i] = {a, b, c, d, p.x - (a * ax + c * ay), p.y - (b * ax + d * ay)};
                // Reads the parent's world matrix, which this same pass has already computed.
                world[i] = p.parent < 0 ? local[i] : world[size_t(p.parent)].concat(local[i]);
            }
        },
        runs);
    // The volatile write uses results of both loops, so the compiler cannot discard the work as
    // unused.
    volatile float sink = world.back().tx + all.back()->getCachedWorldTransform().tx;
    (void)sink;

    std::printf("nodes: %zu\n", all.size());
    std::printf("transform_update_us: %.1f\n", nodeUs);
    std::printf("transform_plain_loop_us: %.1f\n", plainUs);
    std::printf("transform_update_ratio: %.2f\n", nodeUs / plainUs);
    std::printf("bytes_per_node: %.0f\n", bytesPerNode);
    root->release();
    return 0;
}
