// Sprites drawn offscreen, checked at chosen pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/RenderFixture.h"

using namespace sprout;
using namespace sprout::testing;

namespace {

// Writes small pictures, places them in a scene, renders a frame offscreen and judges it by single
// pixels, by comparing whole frames, or by the renderer's count of draw calls and quads. The
// numbers in the tests rest on a 200 × 200 window with its origin at the bottom left, a black
// clear, and sprites positioned by their centre. A scene has to be complete before frame() is
// called, and the statistics are read after it because they describe the last frame drawn. Tests
// that run a table of cases empty the scene before each one, so that no earlier picture can supply
// the expected colour.
class DrawTest : public RenderTest {};

TEST_F(DrawTest, SpriteCoversItsRectangleOnly) {
    writeSolid("red.png", 20, 10, kRed);
    auto* s = Sprite::create("red.png");
    // Centred here, the 20 × 10 picture spans x 40 to 60 and y 55 to 65. The red probes lie just
    // inside opposite corners and the black ones two units past each side.
    s->setPosition(50, 60);
    scene->addChild(s);
    EXPECT_EQ(s->getContentSize(), Size(20, 10));
    Image img = frame();
    EXPECT_TRUE(near(at(img, 50, 60), kRed));
    EXPECT_TRUE(near(at(img, 41, 56), kRed));
    EXPECT_TRUE(near(at(img, 58, 64), kRed));
    EXPECT_TRUE(near(at(img, 38, 60), kBlack));
    EXPECT_TRUE(near(at(img, 62, 60), kBlack));
    EXPECT_TRUE(near(at(img, 50, 67), kBlack));
    EXPECT_TRUE(near(at(img, 50, 53), kBlack));
}

TEST_F(DrawTest, PictureIsUprightAndMirroredByNegativeScale) {
    // The size is that of one quadrant, so the picture is 20 × 20.
    writeQuadrants("q.png", 10);
    struct Case {
        const char* what;
        float sx, sy, rotation;
        // The colours expected on screen, not in the file: turning 90 degrees clockwise brings the
        // file's blue bottom left to the top left.
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {"plain", 1, 1, 0, kRed, kGreen, kBlue, kWhite},
        {"mirrored x", -1, 1, 0, kGreen, kRed, kWhite, kBlue},
        {"mirrored y", 1, -1, 0, kBlue, kWhite, kRed, kGreen},
        {"rotated 90 clockwise", 1, 1, 90, kBlue, kRed, kWhite, kGreen},
        {"rotated 180", 1, 1, 180, kWhite, kBlue, kGreen, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        auto* s = Sprite::create("q.png");
        s->setPosition(100, 100);
        // At twice its size the picture spans 80 to 120 both ways, so the probes at 90 and 110 hit
        // the middle of each quadrant, well away from the filtered seams. The sign of the scale
        // does the mirroring.
        s->setScale(c.sx * 2, c.sy * 2);
        s->setRotation(c.rotation);
        scene->addChild(s);
        Image img = frame();
        EXPECT_TRUE(near(at(img, 90, 110), c.topLeft));
        EXPECT_TRUE(near(at(img, 110, 110), c.topRight));
        EXPECT_TRUE(near(at(img, 90, 90), c.bottomLeft));
        EXPECT_TRUE(near(at(img, 110, 90), c.bottomRight));
    }
}

// Rotation under a rotated, non-uniformly scaled parent: the drawn picture must agree with the
// node's own transform at every quadrant.
TEST_F(DrawTest, NestedTransformsMatchNodeTransforms) {
    writeQuadrants("q.png", 10);
    auto* parent = Layer::create();
    parent->setPosition(100, 90);
    parent->setRotation(30);
    // Unequal scales above a rotated child give a sheared picture, which no single rotation and
    // scale could describe. Only a renderer that multiplies the full matrices in the right order
    // puts all four colours where the node says they are.
    parent->setScale(2.5f, 1.2f);
    auto* child = Sprite::create("q.png");
    child->setRotation(-55);
    child->setPosition(4, 6);
    child->setScale(1.5f);
    parent->addChild(child);
    scene->addChild(parent);
    Image img = frame();
    struct {
        // Centres of the four quadrants in the child's own 20 × 20 space, where y grows upwards:
        // red, the top left, is at (5, 15).
        Vec2 local;
        Color4B colour;
    } probes[] = {{{5, 15}, kRed}, {{15, 15}, kGreen}, {{5, 5}, kBlue}, {{15, 5}, kWhite}};
    for (auto& p : probes) {
        Vec2 w = child->convertToWorldSpace(p.local);
        EXPECT_TRUE(near(at(img, w.x, w.y), p.colour)) << "at " << w.x << "," << w.y;
    }
}

TEST_F(DrawTest, OpacityTintAndCascade) {
    writeSolid("white.png", 10, 10, kWhite);
    struct Case {
        const char* what;
        uint8_t parentOpacity;
        bool cascadeOpacity;
        Color3B parentColor;
        bool cascadeColor;
        uint8_t childOpacity;
        Color3B childColor;
        // What white or tinted pixels leave over the black clear. Opacities multiply as fractions
        // of 255, so 128 under a cascading 128 gives 128 × 128 / 255, about 64. Colours multiply
        // by channel: (0, 255, 0) over a child's (255, 255, 0) leaves green.
        Color4B expected;
    } cases[] = {
        {"plain", 255, false, Color3B::white(), false, 255, Color3B::white(), kWhite},
        {"own opacity",
         255,
         false,
         Color3B::white(),
         false,
         128,
         Color3B::white(),
         {128, 128, 128, 255}},
        {"own tint", 255, false, Color3B::white(), false, 255, {255, 0, 0}, kRed},
        {"parent opacity, no cascade", 64, false, Color3B::white(), false, 255, Color3B::white(),
         kWhite},
        {"parent opacity cascades",
         128,
         true,
         Color3B::white(),
         false,
         255,
         Color3B::white(),
         {128, 128, 128, 255}},
        {"cascade times own",
         128,
         true,
         Color3B::white(),
         false,
         128,
         Color3B::white(),
         {64, 64, 64, 255}},
        {"parent colour cascades", 255, false, {0, 255, 0}, true, 255, {255, 255, 0}, kGreen},
        {"parent colour, no cascade",
         255,
         false,
         {0, 255, 0},
         false,
         255,
         Color3B::white(),
         kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        auto* parent = Sprite::create("white.png");
        parent->setPosition(50, 50);
        parent->setOpacity(c.parentOpacity);
        parent->setCascadeOpacityEnabled(c.cascadeOpacity);
        parent->setColor(c.parentColor);
        parent->setCascadeColorEnabled(c.cascadeColor);
        auto* child = Sprite::create("white.png");
        child->setPosition(105, 105);  // parent space: far from the parent's own picture
        child->setOpacity(c.childOpacity);
        child->setColor(c.childColor);
        parent->addChild(child);
        scene->addChild(parent);
        Image img = frame();
        // The child's centre. The parent's lower left corner is at (45, 45), so this comes to
        // (150, 150), which the parent's picture does not touch; the colour read is the child's
        // alone.
        Vec2 w = child->convertToWorldSpace({5, 5});
        // The tolerance of 5 leaves room for rounding in the opacity products and in blending.
        EXPECT_TRUE(near(at(img, w.x, w.y), c.expected, 5));
    }
}

TEST_F(DrawTest, PicturesAtOpacityOneLeaveTheFrameWithinOneLevel) {
    writeQuadrants("q.png", 20);
    writeSolid("white.png", 30, 30, kWhite);
    auto* back = Sprite::create("q.png");
    back->setPosition(100, 100);
    // The 40 × 40 picture grows to 200 × 200 and fills the window, so the faint pictures are
    // blended over four different colours.
    back->setScale(5.f);
    scene->addChild(back);
    // The reference frame, taken before any faint picture is added.
    const Image without = frame();
    // Bright pictures side by side, normal and additive, at their own opacity 1 and at 1
    // through a parent's.
    float y = 40;
    for (BlendMode blend : {BlendMode::Normal, BlendMode::Additive}) {
        auto* own = Sprite::create("white.png");
        own->setPosition(30, y);
        // One part in 255: normal blending moves a channel by at most (255 - d) / 255 and additive
        // blending adds about 1, so neither may change a pixel by more than one level.
        own->setOpacity(1);
        own->setBlendMode(blend);
        scene->addChild(own);
        auto* parent = Sprite::create("q.png");
        parent->setPosition(90, y);
        parent->setOpacity(1);
        // The child keeps its full opacity and gets the 1 only through this cascade. Without it
        // the child would be drawn as solid white.
        parent->setCascadeOpacityEnabled(true);
        auto* child = Sprite::create("white.png");
        child->setPosition(80, 20);  // beside the parent's own picture
        child->setBlendMode(blend);
        parent->addChild(child);
        scene->addChild(parent);
        // The second row clears the first, and within a row the pictures span x 15 to 45, 70 to
        // 110 and 135 to 165. As none overlap, each pixel takes one faint layer at most and the
        // differences cannot add up.
        y += 80;
    }
    EXPECT_LE(largestDifference(frame(), without), 1);
}

TEST_F(DrawTest, HiddenSubtreesAreSkipped) {
    writeSolid("red.png", 10, 10, kRed);
    auto* parent = Layer::create();
    auto* child = Sprite::create("red.png");
    child->setPosition(30, 30);
    auto* grandChild = Sprite::create("red.png");
    grandChild->setPosition(40, 40);  // child space
    child->addChild(grandChild);
    parent->addChild(child);
    scene->addChild(parent);
    // Comes to (65, 65), outside the child's own square of 25 to 35, so this probe sees the
    // grandchild only.
    Vec2 g = grandChild->convertToWorldSpace({5, 5});
    Image shown = frame();
    EXPECT_TRUE(near(at(shown, 30, 30), kRed));
    EXPECT_TRUE(near(at(shown, g.x, g.y), kRed));
    // Only the child is hidden; the grandchild's own flag stays as it was, so its absence from the
    // next frame shows that the whole subtree is skipped.
    child->setVisible(false);
    Image hidden = frame();
    EXPECT_TRUE(near(at(hidden, 30, 30), kBlack));
    EXPECT_TRUE(near(at(hidden, g.x, g.y), kBlack));
}

TEST_F(DrawTest, NegativeZDrawsBeneathTheParent) {
    writeSolid("red.png", 20, 20, kRed);
    writeSolid("green.png", 20, 20, kGreen);
    writeSolid("blue.png", 20, 20, kBlue);
    auto* parent = Sprite::create("red.png");
    parent->setPosition(100, 100);
    auto* below = Sprite::create("green.png");
    // The centre of the 20 × 20 parent: green lies exactly behind red and would show if it were
    // drawn after it.
    below->setPosition(10, 10);
    auto* above = Sprite::create("blue.png");
    // Blue spans x 94 to 114 in the window, which leaves the strip from 90 to 94 to red and green.
    // The probe at 92 falls there, the one at 106 where blue and red overlap.
    above->setPosition(14, 10);
    // Added before the lower child, so that the order of drawing has to come from z and not from
    // the order of adding.
    parent->addChild(above, 1);
    parent->addChild(below, -1);
    scene->addChild(parent);
    Image img = frame();
    // Left edge: green is under red; the right strip past the parent shows blue on top.
    EXPECT_TRUE(near(at(img, 92, 100), kRed));    // parent over the green child
    EXPECT_TRUE(near(at(img, 106, 100), kBlue));  // blue child over the parent
}

TEST_F(DrawTest, ConsecutiveDrawsOfOneTextureAreBatched) {
    // Pictures of more than one colour (one colour is drawn without its texture).
    writeQuadrants("a.png", 2);
    writeQuadrants("b.png", 3);
    for (int i = 0; i < 10; ++i) {
        auto* s = Sprite::create("a.png");
        s->setPosition(10.f + i * 10, 10);
        scene->addChild(s);
    }
    frame();
    EXPECT_EQ(renderer()->getLastFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer()->getLastFrameStats().quads, 10u);
    for (int i = 0; i < 4; ++i) {
        // Starts with b.png and alternates, so each of the four breaks the batch before it: one
        // call for the ten earlier sprites and four more make 5.
        auto* s = Sprite::create(i % 2 ? "a.png" : "b.png");
        s->setPosition(10.f + i * 10, 50);
        scene->addChild(s);
    }
    frame();
    EXPECT_EQ(renderer()->getLastFrameStats().drawCalls, 5u);
}

// What lies beneath an opaque picture that covers the whole window is not sent (nor is the
// clear); anything less than that is drawn as usual.
TEST_F(DrawTest, AnOpaquePictureCoveringTheWindowHidesWhatLiesBeneath) {
    // Pictures of one colour but for a corner texel one level off (a picture of one colour
    // only is drawn as a colour, in one batch with its neighbours).
    auto writeNearlySolid = [this](const std::string& name, int w, int h, Color4B c) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4)
            px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
        // Changes the blue of the first texel by one, downwards when it is already 255 so that the
        // byte does not wrap.
        px[2] = c.b < 255 ? c.b + 1 : c.b - 1;
        ASSERT_TRUE(Image(w, h, std::move(px)).savePNG(path(name), true));
    };
    writeNearlySolid("red.png", 20, 20, kRed);
    writeNearlySolid("blue.png", 20, 20, kBlue);
    writeNearlySolid("green.png", 10, 10, kGreen);
    writeNearlySolid("clear-green.png", 10, 10, Color4B(0, 255, 0, 128));
    struct Case {
        const char* what;
        const char* picture;
        // Scale 20 makes the 10 × 10 picture exactly 200 wide, and 19 leaves a border of 5. Turned
        // by 45 degrees, a square reaches the window's corners only if its half diagonal is at
        // least 100 + 100: scale 30 gives about 212, scale 21 only about 148.
        float scale, rotation;
        uint8_t opacity;
        // Three sprites with three textures make 3 calls; 2 means that the red one beneath the
        // cover was dropped.
        unsigned drawCalls;
        Color4B under;   // where the red square lies beneath
        Color4B corner;  // the window's bottom-left pixel
    } cases[] = {
        {"opaque, the whole window", "green.png", 20, 0, 255, 2, kGreen, kGreen},
        {"opaque, turned, the whole window", "green.png", 30, 45, 255, 2, kGreen, kGreen},
        {"opaque, turned, the corners left out", "green.png", 21, 45, 255, 3, kGreen, kBlack},
        {"opaque, most of the window", "green.png", 19, 0, 255, 3, kGreen, kBlack},
        {"translucent opacity", "green.png", 20, 0, 128, 3, Color4B(127, 128, 0, 255),
         Color4B(0, 128, 0, 255)},
        {"translucent picture", "clear-green.png", 20, 0, 255, 3, Color4B(127, 128, 0, 255),
         Color4B(0, 128, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        auto* under = Sprite::create("red.png");
        under->setPosition(100, 100);
        scene->addChild(under);
        auto* cover = Sprite::create(c.picture);
        cover->setPosition(100, 100);
        cover->setScale(c.scale);
        cover->setRotation(c.rotation);
        cover->setOpacity(c.opacity);
        scene->addChild(cover);
        auto* above = Sprite::create("blue.png");
        // Spans 10 to 30, so it stays clear of the corner pixel, which shows the cover or the
        // clear colour.
        above->setPosition(20, 20);
        scene->addChild(above);
        Image img = frame();
        EXPECT_EQ(renderer()->getLastFrameStats().drawCalls, c.drawCalls);
        EXPECT_TRUE(near(at(img, 100, 100), c.under, 5));
        EXPECT_TRUE(near(at(img, 20, 20), kBlue));
        EXPECT_TRUE(near(at(img, 0, 0), c.corner, 5));
    }
}

// A picture of one colour (a dim layer) is drawn as that colour, without a texture to sample,
// also tinted, faded and turned: the frame is the one sampling gives, to the byte.
TEST_F(DrawTest, APictureOfOneColourDrawsAsSamplingItWould) {
    writeQuadrants("q.png", 10);
    // Translucent and different in each channel, so that a swapped channel or a rounding
    // difference in tint, fade or blend would show.
    const Color4B dim(29, 19, 39, 150);
    writeSolid("one.png", 16, 16, dim);
    // The same colour sampled from a picture that is not all of one colour: its last column,
    // which its left half never reaches, differs.
    std::vector<uint8_t> px(16 * 16 * 4);
    for (int i = 0; i < 16 * 16; ++i) {
        Color4B c = i % 16 == 15 ? kWhite : dim;
        px[i * 4] = c.r, px[i * 4 + 1] = c.g, px[i * 4 + 2] = c.b, px[i * 4 + 3] = c.a;
    }
    ASSERT_TRUE(Image(16, 16, std::move(px)).savePNG(path("almost.png"), true));
    auto draw = [&](Sprite* s) {
        scene->removeAllChildren();
        auto* back = Sprite::create("q.png");
        back->setPosition(100, 100);
        back->setScale(10);
        scene->addChild(back);
        // This centre puts the picture across the point (100, 100) where the background's four
        // colours meet, so the blend is compared over all of them.
        s->setPosition(90, 110);
        s->setRotation(30);
        s->setOpacity(180);
        s->setColor(Color3B(200, 120, 255));
        scene->addChild(s);
        return frame();
    };
    Sprite* sampled = Sprite::create("almost.png");
    sampled->setTextureRect(Rect(0, 0, 8, 16));
    // The 8 × 16 half becomes 96 × 96, the same square as the 16 × 16 picture at scale 6. Both
    // frames must cover identical pixels for the byte comparison to hold.
    sampled->setScale(12, 6);
    Image expected = draw(sampled);
    Sprite* plain = Sprite::create("one.png");
    plain->setScale(6);
    Image got = draw(plain);
    EXPECT_TRUE(near(at(got, 90, 110), at(expected, 90, 110), 0));
    EXPECT_TRUE(got.getPixels() == expected.getPixels());
}

TEST_F(DrawTest, PicturesOutsideTheWindowAreNotSent) {
    writeSolid("red.png", 20, 20, kRed);
    // Each 20 × 20 picture misses the window by one unit: at x = -11 it ends at -1, and at 211 it
    // begins at 201.
    for (Vec2 p : {Vec2(-11, 100), Vec2(211, 100), Vec2(100, -11), Vec2(100, 211)}) {
        auto* s = Sprite::create("red.png");
        s->setPosition(p);
        scene->addChild(s);
    }
    frame();
    EXPECT_EQ(renderer()->getLastFrameStats().drawCalls, 0u);
    // Quads are counted although nothing was sent, so this figure tells how many pictures were
    // submitted, not how many were drawn.
    EXPECT_EQ(renderer()->getLastFrameStats().quads, 4u);
    // The first sprite added, the one at (-11, 100). It now spans -19 to 1, so a single column of
    // it is in view, at pixel 0.
    scene->getChildren().front()->setPositionX(-9);
    Image img = frame();
    EXPECT_EQ(renderer()->getLastFrameStats().drawCalls, 1u);
    EXPECT_TRUE(near(at(img, 0, 100), kRed));
}

TEST_F(DrawTest, ClipRectLimitsDrawing) {
    writeSolid("white.png", 100, 100, kWhite);
    struct ClipNode : Node {
        static ClipNode* make() {
            auto* n = new ClipNode();
            n->autorelease();
            return n;
        }
        void visit(Renderer& r, const AffineTransform& m, uint8_t o, const Color3B& c) override {
            // The rectangle is pushed together with the matrix the node is visited with. It must
            // be popped after the children, or the siblings visited later would be clipped too.
            r.pushClipRect(m, Rect(40, 40, 20, 20));
            Node::visit(r, m, o, c);
            r.popClipRect();
        }
    };
    auto* clip = ClipNode::make();
    auto* s = Sprite::create("white.png");
    // The picture spans 0 to 100 but the clip passes only 40 to 60, so the black probes at 35 and
    // 65 lie on the picture and outside the clip.
    s->setPosition(50, 50);
    clip->addChild(s);
    scene->addChild(clip);
    auto* outside = Sprite::create("white.png");
    outside->setPosition(150, 150);
    outside->setScale(0.2f);
    // Added after the clipping node and so drawn after its pop; its place at 140 to 160 would be
    // black if the clip were still in force.
    scene->addChild(outside);
    Image img = frame();
    EXPECT_TRUE(near(at(img, 50, 50), kWhite));
    EXPECT_TRUE(near(at(img, 35, 50), kBlack));
    EXPECT_TRUE(near(at(img, 50, 65), kBlack));
    EXPECT_TRUE(near(at(img, 150, 150), kWhite));  // clip popped
}

TEST_F(DrawTest, OverlayDrawsAboveTheScene) {
    writeSolid("red.png", 200, 200, kRed);
    auto* s = Sprite::create("red.png");
    s->setPosition(100, 100);
    scene->addChild(s);
    renderer()->setOverlayHook([](Renderer& r) {
        // A band over the bottom 20 rows, drawn with the identity matrix and therefore in window
        // coordinates. The red sprite fills the window, so blue at y = 10 proves the overlay came
        // last.
        r.drawSolidRect(AffineTransform::identity(), Rect(0, 0, 200, 20), Color4B(0, 0, 255, 255));
    });
    Image img = frame();
    // Takes the hook off so that no further frame of this renderer draws the band.
    renderer()->setOverlayHook(nullptr);
    EXPECT_TRUE(near(at(img, 100, 10), kBlue));
    EXPECT_TRUE(near(at(img, 100, 30), kRed));
}

TEST_F(DrawTest, SemiTransparentPictureBlendsWithStraightAlphaInFiles) {
    // Full red beside alpha 128 is straight alpha. Multiplied by alpha once it gives 128 + 127 =
    // 255 red over white; multiplied twice it would give only about 64 + 127 = 191.
    writeSolid("half.png", 10, 10, Color4B(255, 0, 0, 128));
    writeSolid("white.png", 40, 40, kWhite);
    auto* back = Sprite::create("white.png");
    back->setPosition(50, 50);
    scene->addChild(back);
    auto* s = Sprite::create("half.png");
    s->setPosition(50, 50);
    scene->addChild(s);
    Image img = frame();
    // Red at half strength over white.
    EXPECT_TRUE(near(at(img, 50, 50), Color4B(255, 127, 127, 255), 5));
}

TEST_F(DrawTest, DirectorFramesDrawThroughTheHook) {
    writeSolid("red.png", 10, 10, kRed);
    auto* s = Sprite::create("red.png");
    s->setPosition(20, 20);
    scene->addChild(s);
    frames(1);
    // Reads no pixels: a quad counted in the last frame is enough to show that the sprite reached
    // the renderer. A lower bound leaves room for other quads in the frame.
    EXPECT_GE(renderer()->getLastFrameStats().quads, 1u);
}

}  // namespace
