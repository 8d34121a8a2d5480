// Pictures that cover what lies beneath are written without blending (a picture's opaque core
// apart from its ring), and pictures of one colour are drawn as that colour without sampling:
// each looks as drawn the ordinary way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "tests/support/RenderFixture.h"

using namespace sprout;
using namespace sprout::testing;

namespace {

class OpaqueDrawTest : public RenderTest {
  protected:
    // w × h texels of alpha `alpha`: a colour ramp from black at the top-left, or one colour
    // when `flat`; the top-left texel's alpha is `cornerAlpha` unless that is negative.
    void writePicture(const std::string& name, int w, int h, bool flat, uint8_t alpha,
                      int cornerAlpha = -1) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = flat ? 30 : static_cast<uint8_t>(x * 255 / w);
                p[1] = flat ? 20 : static_cast<uint8_t>(y * 255 / h);
                p[2] = flat ? 40 : static_cast<uint8_t>(x + y == 0 ? 0 : 128), p[3] = alpha;
            }
        if (cornerAlpha >= 0) px[3] = static_cast<uint8_t>(cornerAlpha);
        ASSERT_TRUE(Image(w, h, std::move(px)).savePNG(path(name), true));
    }
    // Sprites of `file` over a half-transparent striped background, turned, scaled, tinted.
    Image drawSprites(const std::string& file) {
        showStripesAlone();
        const struct {
            float x, y, rotation, scale;
            uint8_t opacity;
            Color3B tint;
        } placed[] = {{50, 50, 0, 1, 255, Color3B::white()},
                      {140, 50, 33, 1.7f, 255, Color3B::white()},
                      {50, 140, 0, 0.6f, 200, Color3B::white()},
                      {140, 140, -71, 2.3f, 255, Color3B(200, 90, 255)},
                      {100, 100, 12, 1.2f, 255, Color3B::white()}};
        for (const auto& p : placed) {
            auto* s = Sprite::create(file);
            s->setPosition(p.x, p.y);
            s->setRotation(p.rotation);
            s->setScale(p.scale);
            s->setOpacity(p.opacity);
            s->setColor(p.tint);
            scene->addChild(s);
        }
        return frame();
    }
    void SetUp() override {
        RenderTest::SetUp();
        writeStripes();
    }
};

TEST_F(OpaqueDrawTest, OpaqueAndOneColourPicturesLookAsDrawnTheOrdinaryWay) {
    // Each picture beside its twin, whose corner texel has one level of alpha more or less and
    // which is therefore drawn the ordinary way: they differ by at most one level of colour.
    const struct {
        const char* name;
        bool flat;
        uint8_t alpha;
        int fastCorner, twinCorner;
    } cases[] = {
        {"opaque ramp", false, 255, 255, 254},
        {"one half-transparent colour", true, 150, -1, 151},
        {"one opaque colour", true, 255, -1, 254},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string fastFile = "fast" + std::to_string(n) + ".png";
        const std::string twinFile = "twin" + std::to_string(n++) + ".png";
        writePicture(fastFile, 24, 16, c.flat, c.alpha, c.fastCorner);
        writePicture(twinFile, 24, 16, c.flat, c.alpha, c.twinCorner);
        Image fast = drawSprites(fastFile);
        Image twin = drawSprites(twinFile);
        EXPECT_LE(largestDifference(fast, twin), 1);
        EXPECT_FALSE(near(at(fast, 100, 100), at(fast, 5, 5), 20));  // a sprite is there
    }
}

TEST_F(OpaqueDrawTest, APicturesOpaqueCoreDrawnApartLooksAsDrawnWhole) {
    // 96 × 96 texels: a transparent outside, a translucent ring and an opaque core, the centre
    // texel black; its twin's centre has one level of alpha less, so it has no core.
    auto write = [this](const std::string& name, uint8_t centreAlpha) {
        constexpr int kN = 96;
        std::vector<uint8_t> px(static_cast<size_t>(kN) * kN * 4);
        for (int y = 0; y < kN; ++y)
            for (int x = 0; x < kN; ++x) {
                uint8_t* p = &px[(static_cast<size_t>(y) * kN + x) * 4];
                const int edge = std::min(std::min(x, y), std::min(kN - 1 - x, kN - 1 - y));
                p[0] = static_cast<uint8_t>(x * 255 / kN), p[1] = static_cast<uint8_t>(y * 2);
                p[2] = 200;
                p[3] = edge < 4 ? 0 : edge < 12 ? static_cast<uint8_t>(edge * 20) : 255;
            }
        uint8_t* centre = &px[(static_cast<size_t>(kN / 2) * kN + kN / 2) * 4];
        centre[0] = centre[1] = centre[2] = 0, centre[3] = centreAlpha;
        ASSERT_TRUE(Image(kN, kN, std::move(px)).savePNG(path(name), true));
    };
    write("core.png", 255);
    write("nocore.png", 254);
    Image apart = drawSprites("core.png");
    const unsigned apartCalls = renderer()->getLastFrameStats().drawCalls;
    Image whole = drawSprites("nocore.png");
    EXPECT_GT(apartCalls, renderer()->getLastFrameStats().drawCalls);  // cores were drawn apart
    EXPECT_LE(largestDifference(apart, whole), 1);
    EXPECT_FALSE(near(at(apart, 100, 100), at(apart, 5, 5), 20));  // a picture is there
}

TEST_F(OpaqueDrawTest, ARenderTextureIsOpaqueOnlyWhileAllOfItIs) {
    writePicture("opaque.png", 24, 16, false, 255);
    auto* back = Sprite::create("stripes.png");
    back->setPosition(kSize / 2.f, kSize / 2.f);
    scene->addChild(back);
    Image empty = frame();
    auto* rt = RenderTexture::create(100, 100);
    rt->setPosition(100, 100);  // covers 50..150 of the window
    scene->addChild(rt);
    auto* dot = Sprite::create("opaque.png");
    dot->retain();
    dot->setPosition(50, 50);

    rt->beginWithClear(Color4B(0, 0, 255, 255));
    rt->visitNode(dot);
    rt->end();
    Image img = frame();
    EXPECT_TRUE(near(at(img, 55, 55), kBlue, 0));
    EXPECT_FALSE(near(at(img, 100, 100), at(empty, 100, 100), 20));  // the picture drawn into it
    // A transparent hole cleared into its lower-left quarter shows what lies beneath.
    rt->begin();
    renderer()->pushClipRect(Rect(0, 0, 50, 50));
    renderer()->clearTarget(Color4B(0, 0, 0, 0));
    renderer()->popClipRect();
    rt->end();
    img = frame();
    EXPECT_TRUE(near(at(img, 60, 60), at(empty, 60, 60), 0));
    EXPECT_TRUE(near(at(img, 140, 140), kBlue, 0));
    // Cleared opaque as a whole again, it covers the background.
    rt->clear(Color4B(255, 0, 0, 255));
    img = frame();
    EXPECT_TRUE(near(at(img, 60, 60), kRed, 0));
    dot->release();
}

}  // namespace
