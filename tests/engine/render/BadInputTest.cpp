// Missing and broken pictures, fonts, bitmap fonts and particle files: a log line naming the
// file, an empty result, nothing drawn, no crash.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TrueTypeFont.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/support/RenderFixture.h"

using namespace sprout;
using namespace sprout::testing;

namespace {

class BadInputTest : public RenderTest {
  protected:
    // Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of the
    // statement, so the file is complete before a test loads it.
    void writeFile(const std::string& name, const std::string& bytes) {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // Looks at every fourth pixel each way, so a mark under four pixels wide can fall between the
    // samples. Tests that rely on it should draw something larger.
    bool blank(const Image& img) {
        for (int y = 0; y < img.getHeight(); y += 4)
            for (int x = 0; x < img.getWidth(); x += 4)
                if (!near(img.getPixel(x, y), kBlack)) return false;
        return true;
    }
};

TEST_F(BadInputTest, BrokenPicturesGiveEmptySpritesThatDrawNothing) {
    writeSolid("good.png", 8, 8, kRed);
    std::ifstream in(path("good.png"), std::ios::binary);
    std::string good((std::istreambuf_iterator<char>(in)), {});
    // Half of a real PNG still begins with the right signature, so the damage only shows further
    // in.
    writeFile("truncated.png", good.substr(0, good.size() / 2));
    writeFile("notapicture.png", "this is text, not a picture");
    writeFile("zero.png", "");
    for (const char* name : {"missing.png", "truncated.png", "notapicture.png", "zero.png"}) {
        SCOPED_TRACE(name);
        // Cleared in each round, so that logged(name) cannot be satisfied by a line from an
        // earlier file. The children go too, so the frame shows this sprite alone.
        logLines.clear();
        scene->removeAllChildren();
        auto* s = Sprite::create(name);
        ASSERT_NE(s, nullptr);
        // Either no texture or an empty one will do; callers have to allow for both.
        EXPECT_TRUE(s->getTexture() == nullptr || s->getTexture()->isEmpty());
        EXPECT_EQ(s->getContentSize(), Size());
        // The sprite keeps the name it was asked for even though nothing was loaded.
        EXPECT_EQ(s->getTextureFile(), name);
        EXPECT_TRUE(logged(name));
        s->setPosition(100, 100);
        // Makes a stray picture easy to catch: one of 2 by 2 pixels would cover 20 by 20, far more
        // than the gap between the samples of blank().
        s->setScale(10);
        scene->addChild(s);
        EXPECT_TRUE(blank(frame()));
    }
}

TEST_F(BadInputTest, BrokenBitmapFontsGiveEmptyLabels) {
    // The page picture itself is sound, so the first two fonts fail for what their text lacks: a
    // common line in one, a page line in the other.
    writeSolid("page.png", 16, 16, kWhite);
    writeFile("nocommon.fnt",
              "info face=x\npage id=0 file=\"page.png\"\nchar id=65 x=0 y=0 width=4 height=4\n");
    writeFile("nopage.fnt", "common lineHeight=10 base=8\nchar id=65 x=0 y=0 width=4 height=4\n");
    writeFile("badpage.fnt",
              "common lineHeight=10\npage id=0 file=\"absent.png\"\nchar id=65 width=4 height=4\n");
    // The length is given because the bytes contain nulls; without it the string would end after
    // six of the eight.
    writeFile("binary.fnt", std::string("BMF\x03\x01\x02\x00\x00", 8));
    for (const char* name :
         {"missing.fnt", "nocommon.fnt", "nopage.fnt", "badpage.fnt", "binary.fnt"}) {
        SCOPED_TRACE(name);
        logLines.clear();
        auto* label = BitmapLabel::create("AAA", name);
        EXPECT_FALSE(label->hasFont());
        EXPECT_EQ(label->getContentSize(), Size());
        EXPECT_TRUE(logged(name));
        scene->addChild(label);
    }
    // The labels of all the rounds are still in the scene, so one frame checks them together.
    EXPECT_TRUE(blank(frame()));
}

TEST_F(BadInputTest, BrokenParticleFilesEmitNothing) {
    // Four ways to be wrong: no XML at all, XML cut off in the middle, a list where a dictionary
    // belongs, and a word where a number belongs.
    writeFile("notxml.plist", "{ this is not xml");
    writeFile("truncated.plist", "<plist><dict><key>maxParticles</key><integer>5");
    writeFile("array.plist", "<plist><array><string>x</string></array></plist>");
    writeFile("badnumber.plist",
              "<plist><dict><key>maxParticles</key><integer>lots</integer></dict></plist>");
    for (const char* name :
         {"missing.plist", "notxml.plist", "truncated.plist", "array.plist", "badnumber.plist"}) {
        SCOPED_TRACE(name);
        logLines.clear();
        auto* ps = ParticleSystem::create(name);
        ASSERT_NE(ps, nullptr);
        EXPECT_TRUE(logged(name));
        scene->addChild(ps);
        // Several frames, so that a system that did emit would have had time to show a particle.
        frames(5);
        EXPECT_EQ(ps->getParticleCount(), 0u);
    }
}

// Numbers beyond what the settings hold (found by fuzzing: a 200-digit emitter type overflowed
// the conversion to int) take their defaults, with a log line.
TEST_F(BadInputTest, HugeParticleNumbersTakeTheirDefaults) {
    // These values are finite as doubles but too large for their targets: 200 sevens and 1e300
    // exceed any int, and -1e39 lies beyond the range of a float, about 3.4e38.
    writeFile("huge.plist", "<plist><dict><key>maxParticles</key><integer>" +
                                std::string(200, '7') +
                                "</integer><key>emitterType</key><real>1e300</real>"
                                "<key>positionType</key><real>-1e39</real>"
                                "<key>particleLifespan</key><real>1e300</real></dict></plist>");
    auto* ps = ParticleSystem::create("huge.plist");
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(logged("out of range"));
    EXPECT_EQ(ps->getConfig().maxParticles, 0);
    EXPECT_EQ(ps->getConfig().mode, ParticleSystem::Mode::Gravity);
    scene->addChild(ps);
    // Running a few frames shows that the defaults can be updated and drawn without crashing.
    frames(3);
}

TEST_F(BadInputTest, ParticleFileWithMissingTextureStillRuns) {
    writeFile("notexture.plist",
              "<plist><dict><key>maxParticles</key><integer>20</integer>"
              "<key>particleLifespan</key><real>1</real>"
              "<key>textureFileName</key><string>nowhere.png</string></dict></plist>");
    auto* ps = ParticleSystem::create("notexture.plist");
    EXPECT_TRUE(logged("nowhere.png"));
    scene->addChild(ps);
    frames(10);
    // Counts particles, not pixels: a missing texture is logged but must not stop the emitter.
    EXPECT_GT(ps->getParticleCount(), 0u);
}

TEST_F(BadInputTest, UnusableFontFallsBackToTheDefault) {
    writeFile("broken.ttf", "not a font at all");
    for (const char* name : {"missing.ttf", "broken.ttf"}) {
        SCOPED_TRACE(name);
        logLines.clear();
        auto* label = Label::createWithTTF("Hi", name, 20);
        EXPECT_TRUE(logged(name));
        // A width above zero shows that the text was measured with a usable font, although the
        // named one could not be loaded.
        EXPECT_GT(label->getContentSize().width, 0.f);
    }
    logLines.clear();
    // An impossible size is not replaced by a usable one: the label stays empty and the log says
    // why.
    auto* tooBig = Label::createWithTTF("Hi", "", 100000);
    EXPECT_EQ(tooBig->getContentSize(), Size());
    EXPECT_TRUE(logged("out of range"));
}

TEST_F(BadInputTest, WithoutAnyFontLabelsAreEmptyAndPurgingReleasesFonts) {
    // The default file is shared by all labels, so it is kept here and put back below. The checks
    // in between are EXPECTs, which lets the restore run even if one fails.
    const std::string usual = TrueTypeFont::getDefaultFile();
    TrueTypeFont::setDefaultFile("no-such-default.ttf");
    logLines.clear();
    auto* label = Label::createWithTTF("Hi", "absent.ttf", 20);
    EXPECT_EQ(label->getContentSize(), Size());
    EXPECT_EQ(label->getLineHeight(), 0.f);
    EXPECT_TRUE(logged("no-such-default.ttf"));
    EXPECT_TRUE(logged("not drawn"));
    scene->addChild(label);
    EXPECT_TRUE(blank(frame()));
    label->removeFromParent();

    // A font no label holds is dropped by the director's purge; one in use stays.
    TrueTypeFont::setDefaultFile(usual);
    TrueTypeFont::purgeUnused();
    // Counted after a purge, so fonts left unused by earlier work cannot blur the sums below.
    const size_t before = TrueTypeFont::getCachedCount();
    // The RefPtr keeps this label alive, while the next one is dropped when the pool drains. Sizes
    // 31 and 33 need separate cache entries, which makes before + 2.
    RefPtr<Label> kept = Label::createWithTTF("kept", "", 31);
    Label::createWithTTF("gone", "", 33);
    AutoreleasePool::getInstance().drain();
    EXPECT_GE(TrueTypeFont::getCachedCount(), before + 2);
    Director::getInstance()->purgeCachedData();
    // The font of size 33 lost its label and goes, while the one of size 31 is still held: before
    // + 1.
    EXPECT_EQ(TrueTypeFont::getCachedCount(), before + 1);
    EXPECT_GT(kept->getContentSize().width, 0.f);
}

// A failed load must not be remembered under its name, or the second sprite would be empty as well
// instead of 6 by 4.
TEST_F(BadInputTest, FailedLoadsAreRetriedOnceTheFileAppears) {
    auto* first = Sprite::create("later.png");
    EXPECT_EQ(first->getContentSize(), Size());
    writeSolid("later.png", 6, 4, kGreen);
    auto* second = Sprite::create("later.png");
    EXPECT_EQ(second->getContentSize(), Size(6, 4));
}

}  // namespace
