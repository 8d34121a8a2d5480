// Where a picture is one colour it is filled as that colour instead of sampled: the pieces tile
// the picture, a flat piece holds only its colour (and so does the ring filtering reads around
// it), and a picture drawn in pieces looks as drawn whole.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/FlatAreas.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/support/RenderFixture.h"

using namespace sprout;
using namespace sprout::testing;

namespace {

constexpr int kW = 160, kH = 128;

// Straight-alpha texels of kW × kH (plus `extraColumns` copies of the last column): a cream
// field, a band of fine detail, a fully transparent block, a half-transparent block of one
// colour, and one stray texel in the field (its cell and its neighbours' rings are not flat).
std::vector<uint8_t> fieldPicture(int extraColumns = 0) {
    const int w = kW + extraColumns;
    std::vector<uint8_t> px(static_cast<size_t>(w) * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = std::min(x, kW - 1);
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            uint8_t c[4] = {250, 240, 215, 255};
            if (y >= 40 && y < 60) c[0] = static_cast<uint8_t>(sx * 7 + y * 3), c[1] = 90;
            if (sx >= 100 && y >= 70 && y < 110) c[0] = c[1] = c[2] = c[3] = 0;
            if (sx < 48 && y >= 80) c[0] = 60, c[1] = 120, c[2] = 200, c[3] = 128;
            if (sx == 70 && y == 20) c[2] = 0;
            std::memcpy(p, c, 4);
        }
    return px;
}

std::vector<uint8_t> premultiplied(std::vector<uint8_t> px) {
    Image::premultiply(px);
    return px;
}

TEST(FlatAreasTest, PiecesTileThePictureAndFlatOnesHoldOneColourWithTheirRing) {
    const std::vector<uint8_t> px = premultiplied(fieldPicture());
    const FlatAreas flat = FlatAreas::ofPixels(px, kW, kH);
    ASSERT_FALSE(flat.isEmpty());
    auto texel = [&](int x, int y) {
        x = std::clamp(x, 0, kW - 1), y = std::clamp(y, 0, kH - 1);
        uint32_t v;
        std::memcpy(&v, &px[(static_cast<size_t>(y) * kW + x) * 4], 4);
        return v;
    };
    std::vector<int> covered(static_cast<size_t>(kW) * kH, 0);
    int flatPieces = 0;
    for (const FlatAreas::Piece& piece : flat.getPieces()) {
        const Rect& r = piece.texels;
        for (int y = static_cast<int>(r.getMinY()); y < static_cast<int>(r.getMaxY()); ++y)
            for (int x = static_cast<int>(r.getMinX()); x < static_cast<int>(r.getMaxX()); ++x)
                ++covered[static_cast<size_t>(y) * kW + x];
        if (!piece.flat) continue;
        ++flatPieces;
        uint32_t want;
        std::memcpy(&want, piece.texel, 4);
        for (int y = static_cast<int>(r.getMinY()) - 1; y <= static_cast<int>(r.getMaxY()); ++y)
            for (int x = static_cast<int>(r.getMinX()) - 1; x <= static_cast<int>(r.getMaxX()); ++x)
                ASSERT_EQ(texel(x, y), want) << "texel " << x << "," << y;
    }
    EXPECT_GE(flatPieces, 3);  // the field (in parts), the half-transparent block
    // Every texel once, except those of the transparent block's flat cells, left out.
    int leftOut = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int n = covered[static_cast<size_t>(y) * kW + x];
            ASSERT_LE(n, 1) << "texel " << x << "," << y << " in two pieces";
            if (n == 0) {
                ++leftOut;
                EXPECT_EQ(texel(x, y), 0u) << "texel " << x << "," << y << " shows but is left out";
            }
        }
    EXPECT_GT(leftOut, 0);
    // The stray texel's cell is sampled.
    bool strayFlat = false;
    for (const FlatAreas::Piece& piece : flat.getPieces())
        strayFlat |= piece.flat && piece.texels.containsPoint(Vec2(70.5f, 20.5f));
    EXPECT_FALSE(strayFlat);
}

TEST(FlatAreasTest, PicturesWithLittleFlatOrTooSmallKeepNone) {
    // Detail everywhere but a corner: less than a quarter is flat.
    std::vector<uint8_t> busy(static_cast<size_t>(kW) * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = &busy[(static_cast<size_t>(y) * kW + x) * 4];
            const bool corner = x < 40 && y < 40;
            p[0] = corner ? 10 : static_cast<uint8_t>(x * 13 + y * 7), p[1] = 20, p[2] = 30;
            p[3] = 255;
        }
    EXPECT_TRUE(FlatAreas::ofPixels(busy, kW, kH).isEmpty());
    // One colour, but under four cells a side.
    std::vector<uint8_t> small(static_cast<size_t>(40) * 40 * 4, 200);
    EXPECT_TRUE(FlatAreas::ofPixels(small, 40, 40).isEmpty());
    // Pixels missing.
    EXPECT_TRUE(FlatAreas::ofPixels(std::vector<uint8_t>(16), kW, kH).isEmpty());
}

// A node that draws its children inside a clip rectangle of the window, as a tile of a
// dissolve does.
class Clipped : public Node {
  public:
    static Clipped* make(const Rect& clip) {
        auto* n = new Clipped();
        n->clip_ = clip;
        n->autorelease();
        return n;
    }
    void visit(Renderer& r, const AffineTransform& m, uint8_t o, const Color3B& c) override {
        r.pushClipRect(clip_);
        Node::visit(r, m, o, c);
        r.popClipRect();
    }

  private:
    Rect clip_;
};

class FlatDrawTest : public RenderTest {
  protected:
    // The picture upright at several scales, faded and tinted, one inside a clip, over a
    // striped background; `wholeFrame` false draws each through the picture's frame rectangle
    // of a texture one column wider (the copied last column is what clamping would read), which
    // is sampled the ordinary way.
    Image drawSprites(bool inPieces, unsigned& drawCalls) {
        showStripesAlone();
        Texture* texture = TextureCache::getInstance().addImage(inPieces ? "flat.png" : "wide.png");
        auto make = [&] {
            return inPieces ? Sprite::createWithTexture(texture)
                            : Sprite::createWithTexture(texture, Rect(0, 0, kW, kH));
        };
        const struct {
            float x, y, scaleX, scaleY;
            uint8_t opacity;
            Color3B tint;
        } placed[] = {{80, 70, 1.f, 1.f, 255, Color3B::white()},
                      {120, 130, 1.7f, 1.3f, 255, Color3B::white()},
                      {60, 150, 0.9f, 0.9f, 200, Color3B::white()},
                      {140, 60, 1.2f, 1.2f, 255, Color3B(200, 90, 255)}};
        for (const auto& p : placed) {
            Sprite* s = make();
            s->setPosition(p.x, p.y);
            s->setScaleX(p.scaleX);
            s->setScaleY(p.scaleY);
            s->setOpacity(p.opacity);
            s->setColor(p.tint);
            scene->addChild(s);
        }
        Clipped* clip = Clipped::make(Rect(30, 20, 90, 70));
        Sprite* clipped = make();
        clipped->setPosition(100, 100);
        clipped->setScale(1.4f);
        clip->addChild(clipped);
        scene->addChild(clip);
        Image img = frame();
        drawCalls = renderer()->getLastFrameStats().drawCalls;
        return img;
    }
    void SetUp() override {
        RenderTest::SetUp();
        writeStripes();
        ASSERT_TRUE(Image(kW, kH, fieldPicture()).savePNG(path("flat.png"), true));
        ASSERT_TRUE(Image(kW + 1, kH, fieldPicture(1)).savePNG(path("wide.png"), true));
    }
};

TEST_F(FlatDrawTest, APictureDrawnInPiecesLooksAsDrawnWhole) {
    unsigned pieceCalls = 0, wholeCalls = 0;
    Image pieces = drawSprites(true, pieceCalls);
    Image whole = drawSprites(false, wholeCalls);
    EXPECT_GT(pieceCalls, wholeCalls);  // flat pieces went as plain colour
    EXPECT_LE(largestDifference(pieces, whole), 1);
    showStripesAlone();
    EXPECT_GT(largestDifference(pieces, frame()), 100);  // the pictures are there
}

TEST_F(FlatDrawTest, AWindowCoveringPictureInPiecesHidesWhatLiesBeneath) {
    // An opaque picture of flat areas covering the window, over sprites it hides.
    std::vector<uint8_t> px = fieldPicture();
    for (size_t i = 3; i < px.size(); i += 4)
        px[i - 3] = px[i] ? px[i - 3] : 30, px[i] = 255;
    ASSERT_TRUE(Image(kW, kH, std::move(px)).savePNG(path("cover.png"), true));
    auto* hidden = Sprite::create("stripes.png");
    hidden->setPosition(100, 100);
    scene->addChild(hidden);
    auto* cover = Sprite::create("cover.png");
    cover->setPosition(kSize / 2.f, kSize / 2.f);
    cover->setScaleX(static_cast<float>(kSize) / kW * 1.1f);
    cover->setScaleY(static_cast<float>(kSize) / kH * 1.1f);
    scene->addChild(cover);
    Image drawn = frame();
    scene->removeChild(hidden);
    Image alone = frame();
    EXPECT_EQ(largestDifference(drawn, alone), 0);
}

}  // namespace
