// Render textures, the tile effect, particles, streaks and text, drawn offscreen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/actions/TiledFadeOutTR.h"
#include "engine/render/Texture.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/RenderFixture.h"

using namespace sprout;
using namespace sprout::testing;

namespace {

// Draws nodes offscreen and checks render textures, the tile fade, particles, motion streaks and
// labels by the colours at chosen points, or by node state where pixels would not tell. A test
// typically writes small pictures to disk, builds nodes on them, adds these to the scene, advances
// with frames() and takes the window's picture with frame(). Window points are read through at(),
// whose y grows upwards, while Image::getPixel counts rows from the top, so expected rows are
// converted. Tests that depend on time reckon 60 frames to the second.
class NodesTest : public RenderTest {};

TEST_F(NodesTest, RenderTextureHoldsWhatWasVisitedWithoutClearing) {
    writeSolid("red.png", 10, 10, kRed);
    writeSolid("green.png", 10, 10, kGreen);
    auto* rt = RenderTexture::create(64, 32);
    auto* red = Sprite::create("red.png");
    red->setPosition(10, 10);
    rt->begin();
    rt->visitNode(red);
    rt->end();
    auto* green = Sprite::create("green.png");
    green->setPosition(40, 20);
    rt->begin();  // no clear: the red square stays
    rt->visitNode(green);
    rt->end();
    Image img = rt->readPixels();
    ASSERT_EQ(img.getWidth(), 64);
    ASSERT_EQ(img.getHeight(), 32);
    // Rows from the top: world y = 10 is row 32 - 1 - 10.
    EXPECT_TRUE(near(img.getPixel(10, 21), kRed));
    // World y = 20 is row 32 - 1 - 20 = 11.
    EXPECT_TRUE(near(img.getPixel(40, 11), kGreen));
    // Nothing was drawn here, so the texel is still transparent although the texture was never
    // explicitly cleared.
    EXPECT_TRUE(near(img.getPixel(60, 2), Color4B(0, 0, 0, 0)));
}

TEST_F(NodesTest, RenderTextureKeepsStraightColourOfHalfTransparentDrawing) {
    writeSolid("red.png", 10, 10, kRed);
    auto* rt = RenderTexture::create(20, 20);
    auto* s = Sprite::create("red.png");
    s->setPosition(10, 10);
    s->setOpacity(128);
    rt->begin();
    rt->visitNode(s);
    rt->end();
    // The red must read 255 beside alpha 128. Drawing half-transparent red premultiplies it to
    // about 128, so reading back has to undo that; the tolerance of 3 allows for the rounding.
    EXPECT_TRUE(near(rt->readPixels().getPixel(10, 10), Color4B(255, 0, 0, 128), 3));
}

TEST_F(NodesTest, RenderTextureShowsAsAScaledNodeAndCopiesToANewTexture) {
    writeSolid("blue.png", 20, 20, kBlue);
    auto* rt = RenderTexture::create(40, 40);
    auto* s = Sprite::create("blue.png");
    s->setPosition(10, 10);  // lower-left quarter of the picture
    rt->begin();
    rt->visitNode(s);
    rt->end();
    rt->setPosition(100, 100);
    // Scaling is about the centre at 100: 40 points become 80, which reach 40 to either side.
    rt->setScale(2.f);
    scene->addChild(rt);
    Image img = frame();
    // The picture spans 60..140; its lower-left quarter is 60..100.
    EXPECT_TRUE(near(at(img, 70, 70), kBlue));
    // The rest of the picture is transparent, so the black window shows through.
    EXPECT_TRUE(near(at(img, 130, 130), kBlack));
    Texture* copy = rt->newTextureFromImage();
    auto* copySprite = Sprite::createWithTexture(copy);
    EXPECT_EQ(copySprite->getContentSize(), Size(40, 40));
    // The render texture leaves the scene before the copy is drawn, so the blue seen next can only
    // come from the copied texture.
    scene->removeAllChildren();
    // Centred at 20, the 40-point sprite covers 0..40, and the blue quarter is again at the lower
    // left.
    copySprite->setPosition(20, 20);
    scene->addChild(copySprite);
    Image img2 = frame();
    EXPECT_TRUE(near(at(img2, 5, 5), kBlue));
    EXPECT_TRUE(near(at(img2, 35, 35), kBlack));
}

TEST_F(NodesTest, PrintSaveToFileWritesAtTheNextFrame) {
    writeSolid("red.png", 10, 10, kRed);
    auto* rt = RenderTexture::create(30, 20);
    // The render texture is not in the scene, so the test holds its own reference while a frame
    // passes and gives it back at the end.
    rt->retain();
    auto* s = Sprite::create("red.png");
    s->setPosition(5, 5);
    s->setOpacity(128);
    rt->begin();
    rt->visitNode(s);
    rt->end();
    std::string out = path("capture.png");
    // A relative path is refused at once, before anything is queued.
    EXPECT_FALSE(rt->printSaveToFile("relative.png", RenderTexture::ImageFormat::PNG, true));
    ASSERT_TRUE(rt->printSaveToFile(out, RenderTexture::ImageFormat::PNG, true));
    // Success here only means that the request was accepted; the file must not exist until a frame
    // has run.
    EXPECT_FALSE(std::filesystem::exists(out));
    frames(1);
    ASSERT_TRUE(std::filesystem::exists(out));
    Image back;
    ASSERT_TRUE(back.initWithFile(out));
    EXPECT_EQ(back.getWidth(), 30);
    EXPECT_EQ(back.getHeight(), 20);
    // The sprite's centre at y = 5 is row 20 - 1 - 5 = 14; colour and alpha reach the file
    // unmultiplied.
    EXPECT_TRUE(near(back.getPixel(5, 14), Color4B(255, 0, 0, 128), 3));
    // The part never drawn stays fully transparent in the file.
    EXPECT_EQ(back.getPixel(25, 2).a, 0);
    rt->release();
}

TEST_F(NodesTest, PrintSaveToFileReportsWhetherTheWriteSucceeded) {
    auto* rt = RenderTexture::create(8, 8);
    rt->retain();
    std::vector<bool> heard;
    auto done = [&heard](bool written) { heard.push_back(written); };
    const std::string good = path("reported.png");
    const std::string blocked = path("blocked.png");
    // Writing must fail here although the path is absolute and the request is accepted, so the
    // failure can only be reported through the callback.
    std::filesystem::create_directories(blocked);  // a folder in the file's place
    // Refused at once: no callback.
    EXPECT_FALSE(rt->printSaveToFile("relative.png", RenderTexture::ImageFormat::PNG, true, done));
    ASSERT_TRUE(rt->printSaveToFile(good, RenderTexture::ImageFormat::PNG, true, done));
    ASSERT_TRUE(rt->printSaveToFile(blocked, RenderTexture::ImageFormat::PNG, true, done));
    EXPECT_TRUE(heard.empty());  // nothing is written before the next frame
    frames(1);
    // One result for each accepted request, in the order they were made; the relative path has
    // left no entry.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(std::filesystem::is_regular_file(good));
    rt->release();
}

TEST_F(NodesTest, TileFadeOutSweepsFromBottomLeftToTopRight) {
    writeSolid("white.png", kSize, kSize, kWhite);
    auto* grid = NodeGrid::create();
    auto* s = Sprite::create("white.png");
    s->setPosition(kSize / 2.f, kSize / 2.f);
    grid->addChild(s);
    scene->addChild(grid);
    grid->runAction(TiledFadeOutTR::create(1.f, 8, 8));
    const float tile = kSize / 8.f;
    // A shrinking tile loses its corners first and its centre last, so comparing the two tells a
    // whole tile, a shrinking one and one that is gone.
    auto tileCentre = [&](int c, int r) { return Vec2((c + 0.5f) * tile, (r + 0.5f) * tile); };
    // One point inside the tile, so that the sample does not fall on the edge shared with its
    // neighbour.
    auto tileCorner = [&](int c, int r) { return Vec2(c * tile + 1, r * tile + 1); };

    Image start = frame();
    EXPECT_TRUE(near(at(start, tileCorner(0, 0).x, tileCorner(0, 0).y), kWhite));
    EXPECT_TRUE(near(at(start, tileCorner(7, 7).x, tileCorner(7, 7).y), kWhite));

    frames(30);  // half way
    Image middle = frame();
    // Column plus row runs from 0 at the lower left to 14 at the upper right; tile (3, 4) has 7,
    // the middle of the sweep, at half the duration.
    Vec2 bl = tileCentre(0, 0), tr = tileCentre(7, 7), mid = tileCentre(3, 4);
    EXPECT_TRUE(near(at(middle, bl.x, bl.y), kBlack));  // gone
    EXPECT_TRUE(near(at(middle, tr.x, tr.y), kWhite));  // whole
    EXPECT_TRUE(near(at(middle, tileCorner(7, 7).x, tileCorner(7, 7).y), kWhite));
    // A tile on the diagonal is shrinking: its centre shows, its corner no longer does.
    EXPECT_TRUE(near(at(middle, mid.x, mid.y), kWhite));
    EXPECT_TRUE(near(at(middle, tileCorner(3, 4).x, tileCorner(3, 4).y), kBlack));

    frames(30);  // the end
    Image end = frame();
    EXPECT_TRUE(near(at(end, tr.x, tr.y), kBlack));
    EXPECT_TRUE(near(at(end, bl.x, bl.y), kBlack));
    // The finished action must have left the node, not merely have reached its last state.
    EXPECT_EQ(grid->getNumberOfRunningActions(), 0u);
}

TEST_F(NodesTest, TileScaleIsMonotonicAlongTheDiagonal) {
    for (float t : {0.f, 0.25f, 0.5f, 0.75f, 1.f}) {
        for (int c = 0; c < 8; ++c)
            for (int r = 0; r < 8; ++r) {
                // The scale must lie in 0..1 and must not fall from a tile to its right or upper
                // neighbour at any of the times tried, which keeps the sweep moving from lower
                // left to upper right.
                float s = NodeGrid::tileScale(c, r, 8, 8, t);
                EXPECT_GE(s, 0.f);
                EXPECT_LE(s, 1.f);
                // Tiles in the last column have no right neighbour to compare with; the last row
                // is treated likewise below.
                if (c < 7) {
                    EXPECT_LE(s, NodeGrid::tileScale(c + 1, r, 8, 8, t));
                }
                if (r < 7) {
                    EXPECT_LE(s, NodeGrid::tileScale(c, r + 1, 8, 8, t));
                }
            }
    }
    // The exact ends matter: the far corner is still whole at the start, and even this last tile
    // is fully gone at the end.
    EXPECT_EQ(NodeGrid::tileScale(7, 7, 8, 8, 0.f), 1.f);
    EXPECT_EQ(NodeGrid::tileScale(0, 0, 8, 8, 1.f), 0.f);
    EXPECT_EQ(NodeGrid::tileScale(7, 7, 8, 8, 1.f), 0.f);
}

TEST_F(NodesTest, ParticlesStayWithinTheirReach) {
    writeSolid("dot.png", 8, 8, kWhite);
    ParticleSystem::Config c;
    c.maxParticles = 200;
    c.life = 0.5f;
    c.speed = 60.f;
    c.speedVar = 20.f;
    c.angle = 90.f;
    c.angleVar = 30.f;
    c.startSize = 4.f;
    c.endSize = 4.f;
    c.startColor = {1, 1, 1, 1};
    c.endColor = {1, 1, 1, 1};
    c.textureFile = "dot.png";
    auto* ps = ParticleSystem::createWithConfig(c);
    ps->setPosition(100, 50);
    scene->addChild(ps);
    // 40 frames are about 0.67 s, longer than the 0.5 s life, so the first particles have already
    // died and been replaced.
    frames(40);
    // Also keeps the loop below from passing merely because there are no particles.
    ASSERT_GT(ps->getParticleCount(), 50u);
    // Farthest reach: (speed + var) × life = 40 points, upwards within ±30°.
    for (const auto& p : ps->getParticles()) {
        Vec2 q = ps->getParticlePositionInNodeSpace(p);
        EXPECT_LE(q.length(), 40.5f);
        // Directions lie between 60° and 120°, so a particle cannot end up below the emitter; the
        // small margin is for rounding.
        EXPECT_GE(q.y, -0.01f);
    }
    Image img = frame();
    bool anyLit = false;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Color4B px = at(img, static_cast<float>(x), static_cast<float>(y));
            // Dark pixels are skipped as background.
            if (px.r < 40) continue;
            anyLit = true;
            Vec2 d(x - 100.f, y - 50.f);
            // A particle's centre may be 40 points away, and the corner of its 4-point square
            // reaches about 2.8 further; the rest of the 44 is slack for pixel positions.
            EXPECT_LE(d.length(), 44.f) << x << "," << y;
        }
    EXPECT_TRUE(anyLit);
}

TEST_F(NodesTest, ParticleSystemFromPlistStopsAfterItsDuration) {
    writeSolid("spark.png", 4, 4, kWhite);
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before it is read.
    std::ofstream(path("burst.plist")) << R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>50</integer>
  <key>duration</key><real>0.25</real>
  <key>particleLifespan</key><real>0.5</real>
  <key>emitterType</key><integer>1</integer>
  <key>maxRadius</key><real>30</real><key>minRadius</key><real>0</real>
  <key>rotatePerSecond</key><real>90</real>
  <key>startParticleSize</key><real>6</real>
  <key>finishParticleSize</key><real>-1</real>
  <key>textureFileName</key><string>spark.png</string>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>1</integer>
  <key>someEditorOnlyKey</key><string>x</string>
</dict></plist>)";
    auto* ps = ParticleSystem::create("burst.plist");
    // An unknown key is reported and passed over; the keys around it still take effect.
    EXPECT_TRUE(logged("'someEditorOnlyKey' is not supported"));
    EXPECT_EQ(ps->getConfig().mode, ParticleSystem::Mode::Radius);
    // The pair 770 and 1 in the file must be read as additive blending.
    EXPECT_EQ(ps->getConfig().blend, BlendMode::Additive);
    ASSERT_NE(ps->getTexture(), nullptr);
    ps->setPosition(100, 100);
    scene->addChild(ps);
    // 10 frames are about 0.17 s, still within the 0.25 s of emission.
    frames(10);
    EXPECT_TRUE(ps->isActive());
    EXPECT_GT(ps->getParticleCount(), 0u);
    // In this mode particles keep between the two radii around the emitter, so none may be farther
    // out than maxRadius, 30, plus a little slack.
    for (const auto& p : ps->getParticles())
        EXPECT_LE(ps->getParticlePositionInNodeSpace(p).length(), 30.5f);
    // 20 frames in all, about 0.33 s: emission has ended.
    frames(10);
    EXPECT_FALSE(ps->isActive());
    // The last particles are born by 0.25 s and live 0.5 s, so none is left after 60 frames, one
    // second.
    frames(40);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_EQ(ps->getParent(), scene);  // stays until removed
}

// A particle file read well is remembered, with the log lines its reading gave; after the
// director's purge or a change of the file look-ups it is read again as it is then.
TEST_F(NodesTest, AParticleFileIsReadAgainAfterThePurge) {
    auto write = [&](int count) {
        std::ofstream(path("p.plist"))
            << "<plist><dict><key>maxParticles</key><integer>" << count
            << "</integer><key>oddKey</key><string>x</string></dict></plist>";
    };
    write(5);
    EXPECT_EQ(ParticleSystem::create("p.plist")->getConfig().maxParticles, 5);
    // The line from the first reading is dropped, so the one found next must have been given again
    // by the second create().
    logLines.clear();
    EXPECT_EQ(ParticleSystem::create("p.plist")->getConfig().maxParticles, 5);
    EXPECT_TRUE(logged("'oddKey' is not supported"));
    struct Row {
        const char* change;
        std::function<void()> apply;
        int maxParticles;
        const char* logLine;
    };
    // The rows run in order on the same file and each starts from what the one before left, so
    // they cannot be reordered freely. The first two show that either purge alone is enough to
    // have the new count read.
    const std::vector<Row> rows = {
        {"rewritten, then the purge",
         [&] {
             write(7);
             Director::getInstance()->purgeCachedData();
         },
         7, "'oddKey' is not supported"},
        {"rewritten, then the file look-ups forgotten",
         [&] {
             write(9);
             FileUtils::getInstance().purgeCachedEntries();
         },
         9, "'oddKey' is not supported"},
        {"removed, then the purge",
         [&] {
             // A missing file still gives a particle system, with maxParticles 0 and a log line,
             // not the settings remembered from before.
             std::filesystem::remove(path("p.plist"));
             Director::getInstance()->purgeCachedData();
         },
         0, "particle file 'p.plist' not found"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        row.apply();
        // Cleared after the change and before create(), so the line checked comes from the reading
        // alone.
        logLines.clear();
        EXPECT_EQ(ParticleSystem::create("p.plist")->getConfig().maxParticles, row.maxParticles);
        EXPECT_TRUE(logged(row.logLine));
    }
}

TEST_F(NodesTest, FreeParticlesStayBehindAMovingEmitter) {
    ParticleSystem::Config c;
    c.maxParticles = 10;
    c.life = 10.f;
    c.emissionRate = 60.f;
    // At 60 particles a second this duration yields about one particle, and the long life keeps it
    // present for the whole test.
    c.duration = 1.f / 60.f;
    auto* ps = ParticleSystem::createWithConfig(c);
    ps->setPosition(50, 50);
    scene->addChild(ps);
    frames(1);
    ASSERT_GE(ps->getParticleCount(), 1u);
    ps->setPosition(80, 50);
    // The particle stays where it was born, at x = 50, so seen from the emitter now at 80 it lies
    // at 50 - 80 = -30.
    EXPECT_NEAR(ps->getParticlePositionInNodeSpace(ps->getParticles()[0]).x, -30.f, 0.01f);
    ps->setPositionType(ParticleSystem::PositionType::Relative);
    // The type is applied when the position is asked for, so the change also affects the particle
    // already born, which now moves along with the emitter.
    EXPECT_NEAR(ps->getParticlePositionInNodeSpace(ps->getParticles()[0]).x, 0.f, 0.01f);
}

TEST_F(NodesTest, MotionStreakFollowsAndFades) {
    auto* streak = MotionStreak::create(0.5f, 1.f, 10.f, Color3B::white(), "");
    streak->setPosition(20, 100);
    scene->addChild(streak);
    for (int i = 0; i < 10; ++i) {
        // Ten positions, from x = 20 to 164, 16 points apart: far enough for every frame to add a
        // point.
        streak->setPosition(20.f + i * 16, 100);
        frames(1);
    }
    // Only about 0.17 s have passed, less than the 0.5 s fade, so no point has been dropped yet.
    EXPECT_EQ(streak->getPointCount(), 10u);
    Image img = frame();
    EXPECT_GT(at(img, 150, 100).r, 150);  // near the head: bright
    // 20 points above the path, beyond the streak's 10-point width.
    EXPECT_TRUE(near(at(img, 100, 120), kBlack));
    frames(1);  // no movement: no new point
    EXPECT_EQ(streak->getPointCount(), 10u);
    // 40 frames are about 0.67 s. One point may remain, at the node's own position.
    frames(40);  // all older than the fade time
    EXPECT_LE(streak->getPointCount(), 1u);
}

TEST_F(NodesTest, LabelWrapsToItsWidthAndReportsItsHeight) {
    auto* one = Label::createWithTTF("Hello", "", 20);
    EXPECT_GT(one->getContentSize().width, 20.f);
    EXPECT_GT(one->getContentSize().height, 15.f);
    EXPECT_LT(one->getContentSize().height, 40.f);
    const std::string text = "the quick brown fox jumps over the lazy dog again and again";
    // With a wrap width given, the content width is that width exactly, not the length of the
    // longest line.
    auto* wrapped = Label::createWithTTF(text, "", 20, 120.f);
    EXPECT_EQ(wrapped->getContentSize().width, 120.f);
    // At least three lines, with a tenth allowed for a spacing that differs from the height of a
    // single line.
    EXPECT_GE(wrapped->getContentSize().height, 3 * one->getContentSize().height * 0.9f);
    wrapped->setWrapWidth(400.f);
    // Asked for without drawing a frame first, so the new wrap width must already be reflected
    // here.
    float wide = wrapped->getRenderedSize().height;
    EXPECT_LT(wide, 3 * one->getContentSize().height * 0.9f);
    // Drawn within its box.
    wrapped->setWrapWidth(120.f);
    // With the anchor at the lower left, the box starts at the position itself, which the bounds
    // below rely on.
    wrapped->setAnchorPoint({0, 0});
    wrapped->setPosition(10, 10);
    wrapped->setTextColor(Color4B(255, 255, 0, 255));
    scene->addChild(wrapped);
    Image img = frame();
    bool anyInk = false;
    const Size box = wrapped->getContentSize();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Color4B px = at(img, static_cast<float>(x), static_cast<float>(y));
            if (px.r < 60) continue;
            anyInk = true;
            // Blended edges over black are darker but keep the proportions of yellow, so blue must
            // stay low there too.
            EXPECT_LE(px.b, px.r / 2) << "text is yellow";
            // The box begins at 10; one point is allowed on each side for smoothed edges.
            EXPECT_TRUE(x >= 9 && x <= 11 + box.width && y >= 9 && y <= 11 + box.height)
                << x << "," << y;
        }
    // Without this the loop would also pass for a label that drew nothing.
    EXPECT_TRUE(anyInk);
}

TEST_F(NodesTest, BitmapLabelLaysOutGlyphsFromTheFont) {
    writeSolid("digits.png", 64, 16, kWhite);
    std::ofstream(path("digits.fnt"))
        << "info face=\"Digits\" size=16\n"
           "common lineHeight=16 base=13 scaleW=64 scaleH=16 pages=1\n"
           "page id=0 file=\"digits.png\"\n"
           "chars count=2\n"
           "char id=49 x=0 y=0 width=8 height=16 xoffset=0 yoffset=0 xadvance=10 page=0\n"
           "char id=50 x=8 y=0 width=8 height=16 xoffset=1 yoffset=0 xadvance=10 page=0\n"
           "kerning first=49 second=50 amount=-2\n";
    auto* label = BitmapLabel::create("12", "digits.fnt");
    ASSERT_TRUE(label->hasFont());
    // "1" advances 10, the kerning of the pair 1, 2 takes back 2 and "2" advances 10: 18 wide and
    // one line of 16 high.
    EXPECT_EQ(label->getContentSize(), Size(18, 16));
    label->setString("1\n21");
    // The wider line sets the width: "21" is 10 + 10 = 20, since the kerning holds only for 1
    // followed by 2. Two lines make 32.
    EXPECT_EQ(label->getContentSize(), Size(20, 32));
    label->setAnchorPoint({0, 0});
    label->setPosition(50, 50);
    scene->addChild(label);
    Image img = frame();
    // The label spans y from 50 to 82 with its upper line from 66. The shorter line starts at the
    // left edge, so "1" covers x from 50 to 58.
    EXPECT_TRUE(near(at(img, 53, 70), kWhite));  // "1" on the first (upper) line
    EXPECT_TRUE(near(at(img, 58, 70), kBlack));  // past its 8-pixel glyph
    // The lower line spans y from 50 to 66, and the "2" starts at x = 51 because of its xoffset of
    // 1.
    EXPECT_TRUE(near(at(img, 53, 58), kWhite));  // "2" below
}

}  // namespace
