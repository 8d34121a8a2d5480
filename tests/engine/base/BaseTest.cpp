/*
 * Checks small building blocks of the engine that need no scene: rectangles, affine transforms,
 * reference counting and log formatting. The tests share nothing, except that the log test
 * replaces the process-wide sink and puts it back.
 */
#include <gtest/gtest.h>

#include "engine/base/AffineTransform.h"
#include "engine/base/Log.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

using namespace sprout;

TEST(RectTest, ContainsAndIntersects) {
    Rect r(0, 0, 10, 10);
    struct PointCase {
        Vec2 p;
        bool inside;
    };
    // Edges count as inside, so (0, 0) and (10, 10) both belong to the rectangle, while 0.1 beyond
    // an edge does not.
    for (auto [p, inside] :
         {PointCase{{0, 0}, true}, PointCase{{10, 10}, true}, PointCase{{5, 5}, true},
          PointCase{{-0.1f, 5}, false}, PointCase{{5, 10.1f}, false}})
        EXPECT_EQ(r.containsPoint(p), inside) << p.x << "," << p.y;
    struct RectCase {
        Rect o;
        bool hit;
    };
    // Touching is enough: a rectangle starting at x = 10 hits, one starting at 11 does not. One
    // lying wholly inside hits as well.
    for (auto [o, hit] : {RectCase{{5, 5, 10, 10}, true}, RectCase{{10, 0, 5, 5}, true},
                          RectCase{{11, 0, 5, 5}, false}, RectCase{{-5, -5, 4, 4}, false},
                          RectCase{{2, 2, 1, 1}, true}})
        EXPECT_EQ(r.intersectsRect(o), hit);
}

TEST(AffineTransformTest, ConcatAndInverse) {
    AffineTransform t{0, -2, 2, 0, 100, 50};  // rotate 90° clockwise, scale 2, translate
    AffineTransform u{1, 0, 0, 1, 10, 0};
    // u is applied first, then t: (0, 0) moves to (10, 0), which t turns into (100, -2 * 10 + 50)
    // = (100, 30). The other order would give (110, 50).
    Vec2 p = t.concat(u).apply({0, 0});
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 30, 1e-4);
    Vec2 q = t.inverse().apply(t.apply({3, 4}));
    EXPECT_NEAR(q.x, 3, 1e-4);
    EXPECT_NEAR(q.y, 4, 1e-4);
}

TEST(RefTest, RefPtrKeepsObjectsAlive) {
    struct Probe : Ref {
        bool* dead;
        explicit Probe(bool* d) : dead(d) {}
        ~Probe() override { *dead = true; }
    };
    bool dead = false;
    auto* p = new Probe(&dead);
    {
        RefPtr<Probe> a(p);
        // The object now lives through a alone; b then takes a share, so resetting a must not
        // destroy it. The end of the block drops the last reference.
        p->release();  // the creator's reference
        EXPECT_FALSE(dead);
        RefPtr<Probe> b = a;
        a.reset();
        EXPECT_FALSE(dead);
    }
    EXPECT_TRUE(dead);
}

TEST(LogTest, FormatsLikePrintf) {
    std::string seen;
    setLogSink([&](std::string_view l) { seen = l; });
    log("http fail: %s (%d)", "timeout", 28);
    setLogSink(nullptr);
    EXPECT_EQ(seen, "http fail: timeout (28)");
    // Width 5 counts the point and is padded with zeros, so 3.1 becomes 003.1.
    EXPECT_EQ(stringFormat("%05.1f", 3.14159), "003.1");
}
