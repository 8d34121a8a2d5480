// Loading, scaling and placing layouts at the window sizes the game meets: the tablet sizes
// 1024 x 768 and 2048 x 1536 and the wide phone 2340 x 1080.
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoScreenManager.h"
#include "tests/support/EngineTest.h"

namespace {

// Loads small layout files through the reader manager at several window sizes and compares the
// scale, position and anchor of the resulting node with worked-out numbers. The window size has to
// be set before a layout is loaded, because the loader computes scale and placement from it then
// and there. A table drives the plain loader and the portrait loader through the same checks, and
// further tests cover centring, files that cannot be read, and layouts with a timeline. This
// helper builds the path of a fixture below the source directory.
std::string fixture(const std::string& name) {
    return std::string(NURSERY_SOURCE_DIR) + "/tests/fixtures/shell/" + name;
}

class ReaderLayoutTest : public sprout::testing::EngineTest {
  protected:
    // Destroys the screen manager between tests, before the engine is torn down, so that nothing
    // it holds is carried into the next test with another window size.
    void TearDown() override {
        OrvoScreenManager::destroyInstance();
        EngineTest::TearDown();
    }
    void window(float w, float h) { sprout::Director::getInstance()->setWindowSize({w, h}); }
};

// The layout file has its root at (30, 40), scale 0.5 and anchor (0, 0).
struct LayoutCase {
    // Shown in the failure trace, so that a failing row can be told from the others.
    const char* label;
    float winW, winH;
    // The area the layout was drawn for. The scale factors are window size divided by this, for
    // each axis.
    float designW, designH;  // 0: the portrait loader
    // Plain ints and not the enum types, so that rows can also hold numbers outside the enums,
    // such as scale 9 or align 42.
    int align, scale;
    // What the loaded node must show: scale, position in window units, and the anchor it is left
    // with.
    float scaleX, scaleY;
    float x, y;
    float anchorX, anchorY;
};

const LayoutCase kCases[] = {
    // same aspect as the design
    {"1024 centre small", 1024, 768, 1024, 768, ALIGN_CENTER, SCALE_SMALL, 1, 1, 512, 384, .5f,
     .5f},
    {"1024 right-top big", 1024, 768, 1024, 768, ALIGN_RIGHT_TOP, SCALE_BIG, 1, 1, 0, 0, 0, 0},
    {"1024 pop-up centre-bottom", 1024, 768, 1024, 680, ALIGN_CENTER_BOTTOM, SCALE_SMALL, 1, 1, 512,
     0, .5f, 0},
    {"2048 centre small", 2048, 1536, 1024, 768, ALIGN_CENTER, SCALE_SMALL, 2, 2, 1024, 768, .5f,
     .5f},
    {"2048 centre big", 2048, 1536, 1024, 768, ALIGN_CENTER, SCALE_BIG, 2, 2, 1024, 768, .5f, .5f},
    {"2048 left-top small", 2048, 1536, 1024, 768, ALIGN_LEFT_TOP, SCALE_SMALL, 2, 2, 0, 0, 0, 0},
    {"2048 pop-up right-top big", 2048, 1536, 1024, 680, ALIGN_RIGHT_TOP, SCALE_BIG, 2.2588236f,
     2.2588236f, -265.03528f, 0, 0, 0},
    // the wide phone: fit is 1.40625, cover 2.28515625
    {"2340 right-bottom small", 2340, 1080, 1024, 768, ALIGN_RIGHT_BOTTOM, SCALE_SMALL, 1.40625f,
     1.40625f, 900, 0, 0, 0},
    {"2340 right-top small", 2340, 1080, 1024, 768, ALIGN_RIGHT_TOP, SCALE_SMALL, 1.40625f,
     1.40625f, 900, 0, 0, 0},
    {"2340 centre-top small", 2340, 1080, 1024, 768, ALIGN_CENTER_TOP, SCALE_SMALL, 1.40625f,
     1.40625f, 450, 0, 0, 0},
    {"2340 left-centre small", 2340, 1080, 1024, 768, ALIGN_LEFT_CENTER, SCALE_SMALL, 1.40625f,
     1.40625f, 0, 0, 0, 0},
    {"2340 left-bottom small", 2340, 1080, 1024, 768, ALIGN_LEFT_BOTTOM, SCALE_SMALL, 1.40625f,
     1.40625f, 0, 0, 0, 0},
    {"2340 left-top big", 2340, 1080, 1024, 768, ALIGN_LEFT_TOP, SCALE_BIG, 2.28515625f,
     2.28515625f, 0, -675, 0, 0},
    {"2340 right-centre big", 2340, 1080, 1024, 768, ALIGN_RIGHT_CENTER, SCALE_BIG, 2.28515625f,
     2.28515625f, 0, -337.5f, 0, 0},
    {"2340 centre big", 2340, 1080, 1024, 768, ALIGN_CENTER, SCALE_BIG, 2.28515625f, 2.28515625f,
     1170, 540, .5f, .5f},
    {"2340 right-top full", 2340, 1080, 1024, 768, ALIGN_RIGHT_TOP, SCALE_FULL, 2.28515625f,
     1.40625f, 0, 0, 0, 0},
    {"2340 right-bottom full-y", 2340, 1080, 1024, 768, ALIGN_RIGHT_BOTTOM, SCALE_FULL_Y, 1.40625f,
     1.40625f, 900, 0, 0, 0},
    {"2340 centre-bottom full-x", 2340, 1080, 1024, 768, ALIGN_CENTER_BOTTOM, SCALE_FULL_X,
     2.28515625f, 2.28515625f, 1170, 0, .5f, 0},
    {"2340 title strip centre-top full-x", 2340, 1080, 1024, 680, ALIGN_CENTER_TOP, SCALE_FULL_X,
     2.28515625f, 2.28515625f, 0, -473.90625f, 0, 0},
    // rules outside the tables and "none" keep the file's scale; placement goes to (0, 0)
    {"2340 right-bottom, file scale", 2340, 1080, 1024, 768, ALIGN_RIGHT_BOTTOM, SCALE_NONE, .5f,
     .5f, 1828, 0, 0, 0},
    {"2340 unknown scale", 2340, 1080, 1024, 768, ALIGN_RIGHT_BOTTOM, 9, .5f, .5f, 1828, 0, 0, 0},
    {"2340 scale 0", 2340, 1080, 1024, 768, ALIGN_RIGHT_BOTTOM, 0, .5f, .5f, 1828, 0, 0, 0},
    {"2340 unknown align", 2340, 1080, 1024, 768, 42, SCALE_SMALL, 1.40625f, 1.40625f, 0, 0, 0, 0},
    {"2340 align none", 2340, 1080, 1024, 768, ALIGN_NONE, SCALE_BIG, 2.28515625f, 2.28515625f, 0,
     0, 0, 0},
    // portrait pieces (680 x 1024): centre and centre-bottom keep the stored anchor
    {"2340 portrait centre small", 2340, 1080, 0, 0, ALIGN_CENTER, SCALE_SMALL, 1.0546875f,
     1.0546875f, 811.40625f, 0, 0, 0},
    {"2340 portrait centre-bottom small", 2340, 1080, 0, 0, ALIGN_CENTER_BOTTOM, SCALE_SMALL,
     1.0546875f, 1.0546875f, 811.40625f, 0, 0, 0},
    {"2340 portrait right-top big", 2340, 1080, 0, 0, ALIGN_RIGHT_TOP, SCALE_BIG, 3.4411764f,
     3.4411764f, 0, -2443.7646f, 0, 0},
    {"1024 portrait centre small", 1024, 768, 0, 0, ALIGN_CENTER, SCALE_SMALL, .75f, .75f, 257, 0,
     0, 0},
    {"1024 portrait full", 1024, 768, 0, 0, ALIGN_LEFT_BOTTOM, SCALE_FULL, 1.5058824f, .75f, 0, 0,
     0, 0},
};

TEST_F(ReaderLayoutTest, ScalesAndPlacesByTheTables) {
    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(c.label);
        window(c.winW, c.winH);
        auto align = static_cast<ALIGNTYPE>(c.align);
        auto scale = static_cast<SCALETYPE>(c.scale);
        // A design width of 0 selects the portrait loader, which takes no design size because its
        // area is fixed at 680 x 1024.
        sprout::Node* node =
            c.designW > 0
                ? OrvoReaderManager::getNodeFromStudio(fixture("layout.csb"), align, scale,
                                                       c.designW, c.designH)
                : OrvoReaderManager::getNodeFromStudio680_1024(fixture("layout.csb"), align, scale);
        ASSERT_NE(node, nullptr);
        // A file that cannot be read still yields a node, scaled and placed as usual, so the
        // numbers below could pass without any content. The named child proves that the layout was
        // really loaded.
        ASSERT_NE(node->getChildByName("box"), nullptr);
        EXPECT_NEAR(node->getScaleX(), c.scaleX, 1e-4);
        EXPECT_NEAR(node->getScaleY(), c.scaleY, 1e-4);
        // Positions get a wider tolerance than scales, since they are a scale multiplied by up to
        // 1024 and carry its rounding along.
        EXPECT_NEAR(node->getPositionX(), c.x, 1e-2);
        EXPECT_NEAR(node->getPositionY(), c.y, 1e-2);
        EXPECT_FLOAT_EQ(node->getAnchorPoint().x, c.anchorX);
        EXPECT_FLOAT_EQ(node->getAnchorPoint().y, c.anchorY);
    }
}

TEST_F(ReaderLayoutTest, CentredLayoutSitsOnTheWindowCentre) {
    window(2048, 1536);
    sprout::Node* node = OrvoReaderManager::getNodeFromStudio(fixture("layout.csb"), ALIGN_CENTER,
                                                              SCALE_SMALL, 1024, 768);
    // The middle of the design area lands on the middle of the window.
    sprout::Node* parent = sprout::Node::create();
    // The parent stays at its default position and scale and adds nothing, so the world point
    // comes from the layout's own scale, position and anchor.
    parent->addChild(node);
    // At scale 2 with the anchor in the middle, the design point (512, 384) coincides with the
    // anchor and must land at (1024, 768).
    sprout::Vec2 mid = node->convertToWorldSpace({512, 384});
    EXPECT_NEAR(mid.x, 1024, 1e-3);
    EXPECT_NEAR(mid.y, 768, 1e-3);
}

TEST_F(ReaderLayoutTest, MissingOrBrokenFileGivesAnInertEmptyNode) {
    window(2340, 1080);
    for (const char* name : {"no-such-layout.csb", "broken.csb"}) {
        SCOPED_TRACE(name);
        // Emptied for every file, so that the log check below can't be satisfied by a line from
        // the round before.
        logLines.clear();
        sprout::Node* node = OrvoReaderManager::getNodeFromStudio(fixture(name), ALIGN_RIGHT_BOTTOM,
                                                                  SCALE_SMALL, 1024, 768);
        // Callers get a node even on failure and can place it or add it without a null check. It
        // has no children, so a lookup by name in it finds nothing.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getChildrenCount(), 0u);
        // 2340 - 1024 * 1.40625 = 900, the same as for a readable file: placement uses the design
        // size passed in, not the content that was loaded.
        EXPECT_NEAR(node->getPositionX(), 900, 1e-3);
        EXPECT_TRUE(logged(name));
        // The animated loader must cope in the same way, although there is no timeline for it to
        // play.
        sprout::Node* animated = OrvoReaderManager::getActionNodeFromStudio(
            fixture(name), ALIGN_CENTER, SCALE_SMALL, true);
        ASSERT_NE(animated, nullptr);
        EXPECT_EQ(animated->getChildrenCount(), 0u);
    }
}

TEST_F(ReaderLayoutTest, AnimatedLayoutPlaysItsTimelineFromTheStart) {
    window(1024, 768);
    struct Case {
        bool loop;
        int frames;
        int lowest, highest;  // the lamp's opacity after that many frames
    };
    // The lamp fades from 0 to 240 over one second (60 frames).
    const Case cases[] = {{false, 30, 100, 140}, {false, 90, 240, 240}, {true, 90, 100, 140}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.loop ? "looping, " : "once, ") << c.frames);
        // Drops the previous case's scene, so each case starts its count of frames with a fresh
        // scene.
        sprout::Director::getInstance()->reset();
        sprout::Scene* scene = sprout::Scene::create();
        sprout::Director::getInstance()->runWithScene(scene);
        sprout::Node* node = OrvoReaderManager::getActionNodeFromStudio(
            fixture("timeline.csb"), ALIGN_CENTER, SCALE_SMALL, c.loop);
        ASSERT_NE(node, nullptr);
        // The timeline is already attached when the loader returns, before the node is in any
        // scene. The tag is how other code can find it.
        EXPECT_NE(node->getActionByTag(OrvoReaderManager::kTimelineTag), nullptr);
        // Only now is the node part of the running scene, so the frames counted next are the ones
        // that move the timeline.
        scene->addChild(node);
        frames(c.frames);
        sprout::Node* lamp = node->getChildByName("lamp");
        ASSERT_NE(lamp, nullptr);
        EXPECT_GE(lamp->getOpacity(), c.lowest);
        EXPECT_LE(lamp->getOpacity(), c.highest);
    }
}

}  // namespace
