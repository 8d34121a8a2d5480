// The scale factors of the screen manager at the window sizes the game meets.
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "game/framework/OrvoScreenManager.h"
#include "tests/support/EngineTest.h"

namespace {

class ScreenScaleTest : public sprout::testing::EngineTest {
  protected:
    // The director is shared, so a window size left behind would reach later tests. Both resets
    // run before the base class takes the engine down.
    void TearDown() override {
        sprout::Director::getInstance()->setWindowSize({1024, 768});
        OrvoScreenManager::destroyInstance();
        EngineTest::TearDown();
    }
    OrvoScreenManager* screen() { return OrvoScreenManager::getInstance(); }
};

// A window and the factors expected for it. fullX and fullY are window size divided by design size
// on each axis; big is the larger of the two and small the smaller. The fields with 680 repeat
// this for a design 680 wide and 1024 high.
struct ScaleCase {
    float ww, wh;
    float big, small, fullX, fullY;  // design 1024 x 768
    float big680, small680, fullX680, fullY680;
};

TEST_F(ScreenScaleTest, ScalesFollowTheWindow) {
    // For 2340 x 1080, the width gives 2340 / 1024, about 2.285, and the height 1080 / 768 =
    // 1.40625, so big follows the width and small the height. In the portrait window the height
    // gives the larger factor for the 1024 x 768 design.
    const std::vector<ScaleCase> cases = {
        {1024, 768, 1.f, 1.f, 1.f, 1.f, 1024.f / 680, 0.75f, 1024.f / 680, 0.75f},
        {2048, 1536, 2.f, 2.f, 2.f, 2.f, 2048.f / 680, 1.5f, 2048.f / 680, 1.5f},
        {2340, 1080, 2340.f / 1024, 1.40625f, 2340.f / 1024, 1.40625f, 2340.f / 680, 1080.f / 1024,
         2340.f / 680, 1080.f / 1024},
        // Portrait window: the other axis decides.
        {768, 1024, 1024.f / 768, 0.75f, 0.75f, 1024.f / 768, 768.f / 680, 1.f, 768.f / 680, 1.f},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.ww) + " x " + std::to_string(c.wh));
        sprout::Director::getInstance()->setWindowSize({c.ww, c.wh});
        EXPECT_FLOAT_EQ(screen()->getScreenBigScale(1024, 768), c.big);
        EXPECT_FLOAT_EQ(screen()->getScreenSmallScale(1024, 768), c.small);
        EXPECT_FLOAT_EQ(screen()->getScreenFullScaleX(1024), c.fullX);
        EXPECT_FLOAT_EQ(screen()->getScreenFullScaleY(768), c.fullY);
        EXPECT_FLOAT_EQ(screen()->getScreenBigScale680_1024(), c.big680);
        EXPECT_FLOAT_EQ(screen()->getScreenSmallScale680_1024(), c.small680);
        EXPECT_FLOAT_EQ(screen()->getScreenFullScaleX680_1024(), c.fullX680);
        EXPECT_FLOAT_EQ(screen()->getScreenFullScaleY680_1024(), c.fullY680);
    }
}

TEST_F(ScreenScaleTest, ContentFittedToAWideWindowSitsAtTheRightEdge) {
    // The smaller factor is 1080 / 768 = 1.40625. A 1024-wide layout then takes 1440 points, and
    // 2340 - 1440 leaves 900.
    sprout::Director::getInstance()->setWindowSize({2340, 1080});
    // The on-screen width of a 1024-wide layout at the fit scale leaves 900 points to its left.
    EXPECT_FLOAT_EQ(2340.f - screen()->getScreenSmallScale(1024, 768) * 1024.f, 900.f);
    EXPECT_FLOAT_EQ(screen()->getScreenFullScaleX(1024), 2.28515625f);
}

TEST_F(ScreenScaleTest, NodeScaleMultipliesEveryAncestor) {
    sprout::Node* root = sprout::Node::create();
    sprout::Node* mid = sprout::Node::create();
    sprout::Node* leaf = sprout::Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    // The axes get different factors so that mixing them up would show: the leaf comes to 2 * 1.5
    // * 0.25 = 0.75 across and 0.5 * 1.5 * 4 = 3 down. The node's own scale is part of the
    // product, and for the root it is all of it.
    root->setScale(2.f, 0.5f);
    mid->setScale(1.5f);
    leaf->setScale(0.25f, 4.f);
    EXPECT_FLOAT_EQ(screen()->getScreenNodeScaleX(leaf), 2.f * 1.5f * 0.25f);
    EXPECT_FLOAT_EQ(screen()->getScreenNodeScaleY(leaf), 0.5f * 1.5f * 4.f);
    EXPECT_FLOAT_EQ(screen()->getScreenNodeScaleX(root), 2.f);
}

// The walk begins at the parent, so a hidden node still counts as visible while its ancestors are
// shown, and a node without a parent does so in any case. Callers that care about the node itself
// must ask it separately.
TEST_F(ScreenScaleTest, NodeVisibilityLooksAtTheAncestorsOnly) {
    sprout::Node* root = sprout::Node::create();
    sprout::Node* parent = sprout::Node::create();
    sprout::Node* child = sprout::Node::create();
    root->addChild(parent);
    parent->addChild(child);
    EXPECT_TRUE(screen()->getScreenNodeVisible(child));
    parent->setVisible(false);
    EXPECT_FALSE(screen()->getScreenNodeVisible(child)) << "hidden parent";
    EXPECT_TRUE(screen()->getScreenNodeVisible(parent)) << "the node itself does not count";
    parent->setVisible(true);
    root->setVisible(false);
    EXPECT_FALSE(screen()->getScreenNodeVisible(child)) << "hidden grandparent";
    EXPECT_TRUE(screen()->getScreenNodeVisible(root)) << "no parent";
}

TEST_F(ScreenScaleTest, TheCurrentScreenStartsAtNone) {
    EXPECT_EQ(screen()->getCurrentScene(), SCENE_NONE);
    screen()->setCurrentScene(SCENE_TROPHY);
    // Compared with the plain number, so inserting a screen ahead of this one in the enum is
    // noticed.
    EXPECT_EQ(screen()->getCurrentScene(), 11);
}

}  // namespace
