// Drawing only where a picture shows anything: the outline never cuts a visible texel, and a
// picture drawn through it looks exactly as drawn whole, for sprites and render textures.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/VisibleBounds.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "tests/support/RenderFixture.h"

using namespace sprout;
using namespace sprout::testing;

namespace {

// w × h texels of a colour ramp; `alpha(x, y)` gives the alpha of each.
template <class F>
std::vector<uint8_t> picture(int w, int h, F alpha) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / w), p[1] = static_cast<uint8_t>(y * 255 / h);
            p[2] = 128, p[3] = alpha(x, y);
        }
    return px;
}

uint8_t disc(int x, int y, int size) {
    float d = std::hypot((x + 0.5f) / size - 0.5f, (y + 0.5f) / size - 0.5f) * 2.f;
    return d < 1.f ? static_cast<uint8_t>(255 * (1.f - d * d) + 0.5f) : 0;
}

// Whether point p lies inside the convex polygon (either winding).
bool inside(const Vec2* poly, int n, Vec2 p) {
    int sign = 0;
    for (int i = 0; i < n; ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % n];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (std::fabs(cross) < 1e-3f) continue;
        int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

TEST(VisibleBoundsTest, TheOutlineHoldsEveryVisibleTexelAndWhatFilteringReads) {
    constexpr int kW = 80, kH = 60;
    struct Case {
        const char* name;
        uint8_t (*alpha)(int, int);
        Rect texRect;
        int want;  // -1: draw the whole rectangle, 0: nothing, 1: an outline
    };
    const Case cases[] = {
        {"opaque", [](int, int) -> uint8_t { return 255; }, Rect(0, 0, kW, kH), -1},
        {"empty", [](int, int) -> uint8_t { return 0; }, Rect(0, 0, kW, kH), 0},
        {"disc", [](int x, int y) { return disc(x, y, kH); }, Rect(0, 0, kW, kH), 1},
        {"disc, its top-left quarter", [](int x, int y) { return disc(x, y, kH); },
         Rect(0, 0, 30, 30), 1},
        {"disc, beside it", [](int x, int y) { return disc(x, y, kH); }, Rect(62, 0, 18, kH), 0},
        {"one texel", [](int x, int y) -> uint8_t { return x == 20 && y == 7 ? 1 : 0; },
         Rect(0, 0, kW, kH), 1},
        {"diagonal line", [](int x, int y) -> uint8_t { return x - y == 5 ? 255 : 0; },
         Rect(0, 0, kW, kH), 1},
        {"wider than the picture", [](int x, int y) { return disc(x, y, kH); },
         Rect(-2, 0, kW + 2, kH), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> px = picture(kW, kH, c.alpha);
        VisibleBounds b = VisibleBounds::ofPixels(px, kW, kH);
        Vec2 poly[VisibleBounds::kMaxCorners];
        int n = b.clip(c.texRect, poly);
        if (c.want <= 0) {
            EXPECT_EQ(n, c.want);
            continue;
        }
        ASSERT_GE(n, 3);
        // Linear filtering reads a texel for sample points up to half a texel beyond it: every
        // such point inside the rectangle must be inside the outline.
        int missed = 0;
        Vec2 example;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (c.alpha(x, y) == 0) continue;
                for (float dy : {-0.5f, 0.f, 1.f, 1.5f})
                    for (float dx : {-0.5f, 0.f, 1.f, 1.5f}) {
                        Vec2 p(x + dx, y + dy);
                        if (!c.texRect.containsPoint(p) || inside(poly, n, p)) continue;
                        if (missed++ == 0) example = p;
                    }
            }
        EXPECT_EQ(missed, 0) << "e.g. " << example.x << "," << example.y;
    }
}

class VisibleBoundsDrawTest : public RenderTest {
  protected:
    // Sprites of `file` drawn over a striped background at the given turns and scales.
    Image drawDiscs(const std::string& file, const Rect* texRect) {
        scene->removeAllChildren();
        auto* back = Sprite::create("stripes.png");
        back->setPosition(kSize / 2.f, kSize / 2.f);
        scene->addChild(back);
        const struct {
            float x, y, rotation, scale;
            uint8_t opacity;
        } placed[] = {{50, 50, 0, 1, 255},
                      {140, 50, 33, 1.7f, 200},
                      {50, 140, 45, 0.6f, 255},
                      {140, 140, -71, 2.3f, 120},
                      {100, 100, 12, 1.2f, 255},
                      // Large enough on screen for the outline to cost less than the rectangle.
                      {100, 100, -20, 4.f, 180}};
        for (const auto& p : placed) {
            auto* s = Sprite::create(file);
            if (texRect) s->setTextureRect(*texRect);
            s->setPosition(p.x, p.y);
            s->setRotation(p.rotation);
            s->setScale(p.scale);
            s->setOpacity(p.opacity);
            scene->addChild(s);
        }
        return frame();
    }
};

TEST_F(VisibleBoundsDrawTest, PicturesWithTransparentPartsLookTheSameAsDrawnWhole) {
    constexpr int kDisc = 48;
    // A disc, once with transparent corners and once with a faint texel in each corner (alpha
    // 1, at most one level of colour), which leaves nothing to cut: that one is drawn as the
    // whole rectangle.
    auto pictureOfDisc = [](bool faintCorners) {
        return picture(kDisc, kDisc, [faintCorners](int x, int y) -> uint8_t {
            bool corner = (x == 0 || x == kDisc - 1) && (y == 0 || y == kDisc - 1);
            return faintCorners && corner ? 1 : disc(x, y, kDisc);
        });
    };
    ASSERT_TRUE(Image(kDisc, kDisc, pictureOfDisc(false)).savePNG(path("cut.png"), true));
    ASSERT_TRUE(Image(kDisc, kDisc, pictureOfDisc(true)).savePNG(path("whole.png"), true));
    ASSERT_TRUE(
        Image(kSize, kSize,
              picture(kSize, kSize,
                      [](int x, int y) -> uint8_t { return (x / 7 + y / 5) % 2 ? 255 : 90; }))
            .savePNG(path("stripes.png"), true));
    const Rect topRight(kDisc / 2, 0, kDisc / 2, kDisc / 2);
    for (const Rect* texRect : {static_cast<const Rect*>(nullptr), &topRight}) {
        SCOPED_TRACE(texRect ? "a quarter of the disc" : "the whole disc");
        Image whole = drawDiscs("whole.png", texRect);
        const size_t wholeVertices = renderer()->getLastFrameStats().vertices;
        Image cut = drawDiscs("cut.png", texRect);
        // The outline was drawn instead of the rectangle.
        EXPECT_GT(renderer()->getLastFrameStats().vertices, wholeVertices);
        EXPECT_LE(largestDifference(whole, cut), 1);
        EXPECT_FALSE(near(at(cut, 100, 100), at(whole, 5, 5), 20));  // a disc is there
    }
}

TEST_F(VisibleBoundsDrawTest, RenderTexturesShowWhatWasDrawnIntoThemSinceTheLastClear) {
    writeSolid("white.png", kSize, kSize, kWhite);
    writeSolid("red.png", 8, 8, kRed);
    auto* back = Sprite::create("white.png");
    back->setPosition(kSize / 2.f, kSize / 2.f);
    scene->addChild(back);
    auto* rt = RenderTexture::create(100, 100);
    rt->setPosition(100, 100);  // covers 50..150 of the window
    scene->addChild(rt);
    auto* dot = Sprite::create("red.png");
    dot->retain();
    auto drawDot = [&](float x, float y, bool clearFirst) {
        dot->setPosition(x, y);
        if (clearFirst) {
            rt->beginWithClear(Color4B(0, 0, 0, 0));
        } else {
            rt->begin();
        }
        rt->visitNode(dot);
        rt->end();
    };

    Image img = frame();
    EXPECT_TRUE(near(at(img, 100, 100), kWhite));  // a new render texture shows nothing
    drawDot(10, 10, true);
    drawDot(90, 90, false);  // kept beside the first
    img = frame();
    EXPECT_TRUE(near(at(img, 60, 60), kRed));
    EXPECT_TRUE(near(at(img, 140, 140), kRed));
    EXPECT_TRUE(near(at(img, 100, 100), kWhite));
    drawDot(90, 10, true);  // the clear wipes both
    img = frame();
    EXPECT_TRUE(near(at(img, 60, 60), kWhite));
    EXPECT_TRUE(near(at(img, 140, 140), kWhite));
    EXPECT_TRUE(near(at(img, 140, 60), kRed));
    rt->clear(Color4B(0, 0, 255, 255));  // a coloured clear shows everywhere
    img = frame();
    EXPECT_TRUE(near(at(img, 55, 55), kBlue));
    EXPECT_TRUE(near(at(img, 145, 145), kBlue));
    EXPECT_TRUE(near(at(img, 45, 45), kWhite));
    rt->clear(Color4B(0, 0, 0, 0));
    img = frame();
    EXPECT_TRUE(near(at(img, 100, 100), kWhite));

    // One render texture drawn into another while the first is beneath it on the stack.
    auto* inner = RenderTexture::create(100, 100);
    inner->retain();
    inner->setPosition(50, 50);
    rt->clear(Color4B(0, 0, 0, 0));
    inner->beginWithClear(Color4B(0, 0, 0, 0));
    inner->visitNode(dot);  // still at (90, 10)
    rt->begin();
    rt->visitNode(inner);
    rt->end();
    inner->end();
    img = frame();
    EXPECT_TRUE(near(at(img, 140, 60), kRed));
    inner->release();
    dot->release();
}

}  // namespace
