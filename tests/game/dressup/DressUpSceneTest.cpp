// The dress-up scene: the tool panel, the item lists, the turn between the babies, the flights,
// the clear icons, the bathrobes from the bath and what every entry resets.
#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/scene/Director.h"
#include "tests/game/dressup/DressUpTest.h"

namespace dressuptest {
namespace {

using sprout::Vec2;

class DressUpScene : public DressUpTest {};

// A node's content rectangle in world coordinates.
sprout::Rect worldBox(const sprout::Node* node) {
    if (!node) return {};
    const sprout::Size size = node->getContentSize();
    const sprout::Vec2 a = node->convertToWorldSpace({0.f, 0.f});
    const sprout::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

TEST_F(DressUpScene, EntryShowsBothBabiesInTheirBathrobesWithHairAndShoes) {
    boot();
    advance(3.5);
    data()->setYuPao(2);
    data()->setYuPaoNan(3);
    data()->setDressLianYiQun(4);  // a dress from an earlier visit is taken off
    data()->setDressShouChi(5);    // the hand-held item is kept
    goTo(SCENE_DRESSUP);
    ASSERT_NE(dressUp(), nullptr);
    EXPECT_EQ(data()->getDressLianYiQun(), 0);
    EXPECT_EQ(data()->getDressLianYiQunNan(), 0);
    EXPECT_EQ(worn("nv", "toufa"), "5/1/toufa1.png");
    EXPECT_EQ(worn("nan", "toufa"), "5/1/toufa1.png");
    EXPECT_EQ(worn("nv", "xie"), "5/1/xie1.png");
    EXPECT_EQ(worn("nv", "shouchi"), "5/1/shouchi5.png");
    EXPECT_EQ(worn("nv", "yifu"), "");
    EXPECT_EQ(worn("nan", "shouchi"), "");
    EXPECT_EQ(toy(), "");
    EXPECT_EQ(harness::NodeReadings::picture(slot("nv", "yupao")), "2/1/yupao2.png");
    EXPECT_EQ(harness::NodeReadings::picture(slot("nan", "yupao")), "2/1/yupao3.png");
    EXPECT_TRUE(shown(slot("nv", "yupao")));
    EXPECT_TRUE(shown(slot("nan", "yupao")));
    // A robe is worn below the face (the baby's upper 40 %) and stays within its baby.
    for (const char* baby : {"nv", "nan"}) {
        SCOPED_TRACE(baby);
        const sprout::Rect robe = worldBox(slot(baby, "yupao"));
        const sprout::Rect body = worldBox(dressUp()->getBaby(baby));
        EXPECT_LT(robe.getMaxY(), body.getMinY() + body.size.height * 0.6f);
        EXPECT_GE(robe.getMinY(), body.getMinY());
        EXPECT_GE(robe.getMinX(), body.getMinX());
        EXPECT_LE(robe.getMaxX(), body.getMaxX());
    }
    // The list waits for a category; the next button leads on from the start.
    EXPECT_FALSE(dressUp()->getListView()->isVisible());
    EXPECT_TRUE(bar()->getNextItem()->isVisible());
}

TEST_F(DressUpScene, TheInterstitialComesOnTheFirstEntryOfARunOnly) {
    bootTo(SCENE_DRESSUP);
    EXPECT_EQ(javaCount("showInterstitial"), 1u);
    goTo(SCENE_MAP);
    goTo(SCENE_DRESSUP);
    EXPECT_EQ(javaCount("showInterstitial"), 1u);
    EXPECT_GE(javaCount("showBanner"), 2u);
    h->restart();
    advance(3.5);
    goTo(SCENE_DRESSUP);
    EXPECT_EQ(javaCount("showInterstitial"), 1u);  // counted afresh since the restart
}

TEST_F(DressUpScene, ACategoryTapFillsItsListAndMovesThePanelAside) {
    bootTo(SCENE_DRESSUP);
    DressUpToolView* tools = dressUp()->getToolView();
    tapNode(category("toufa"));
    EXPECT_EQ(h->soundCount("click_btn.mp3"), 2);  // the panel's tap sound and the category's
    EXPECT_TRUE(dressUp()->getListView()->isVisible());
    EXPECT_GT(category("toufa")->getNumberOfRunningActions(), 0u);  // it wobbles
    advance(0.6);
    EXPECT_FLOAT_EQ(tools->getPositionX(), -100.f * tools->getUINode()->getScaleX());
    const struct {
        const char* name;
        size_t icons;
        const char* second;
    } lists[] = {{"toufa", 11, "5/2/tppufa_ui1.png"},
                 {"yifu", 5, "5/2/yifu_ui1.png"},
                 {"xiezi", 11, "5/2/xie_ui1.png"},
                 {"shouchi", 11, "5/2/shouli_ui1.png"},
                 {"wanju", 11, "5/2/wawa_u1.png"}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        openList(list.name);
        const auto& icons = dressUp()->getListView()->getIcons();
        ASSERT_EQ(icons.size(), list.icons);
        EXPECT_EQ(icons[0]->getFileName(), "clear.png");
        EXPECT_EQ(icons[0]->getIconNum(), 0);
        EXPECT_EQ(icons[1]->getFileName(), list.second);
        EXPECT_EQ(icons.back()->getIconNum(), static_cast<int>(list.icons) - 1);
        // Only the tapped category wobbles.
        EXPECT_GT(category(list.name)->getNumberOfRunningActions(), 0u);
        EXPECT_FLOAT_EQ(tools->getPositionX(), -100.f * tools->getUINode()->getScaleX());
    }
    EXPECT_EQ(category("toufa")->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(category("toufa")->getRotation(), 0.f);
}

TEST_F(DressUpScene, PicksGoToTheGirlAndTheBoyInTurnAndAToyTurnsToo) {
    bootTo(SCENE_DRESSUP);
    openList("toufa");
    pickAndLand(3);  // girl
    pickAndLand(4);  // boy
    EXPECT_EQ(data()->getDressTouFa(), 3);
    EXPECT_EQ(data()->getDressTouFaNan(), 4);
    EXPECT_EQ(worn("nv", "toufa"), "5/1/toufa3.png");
    EXPECT_EQ(worn("nan", "toufa"), "5/1/toufa4.png");
    openList("wanju");
    pickAndLand(2);  // the toy: the girl's turn is used up
    EXPECT_EQ(data()->getDressWanJu(), 2);
    EXPECT_EQ(toy(), "5/1/wanju2.png");
    openList("shouchi");
    pickAndLand(1);  // so this goes to the boy
    EXPECT_EQ(data()->getDressShouChiNan(), 1);
    EXPECT_EQ(data()->getDressShouChi(), 0);
    EXPECT_EQ(worn("nan", "shouchi"), "5/1/shouchi1.png");
    openList("yifu");
    pickAndLand(2);  // and this to the girl: her bathrobe goes
    EXPECT_EQ(data()->getDressLianYiQun(), 2);
    EXPECT_EQ(worn("nv", "yifu"), "5/1/yifu2.png");
    EXPECT_FALSE(slot("nv", "yupao")->isVisible());
    EXPECT_TRUE(slot("nan", "yupao")->isVisible());
}

TEST_F(DressUpScene, APickedItemSpinsTwiceOnItsWayAndLandsWithASparkle) {
    bootTo(SCENE_DRESSUP);
    openList("xiezi");
    DressUpListIconView* shoes = icon(2);
    const Vec2 start = centre(shoes);
    pick(2);
    ASSERT_EQ(flights(), 1);
    auto* flying =
        static_cast<sprout::Sprite*>(effects()->getChildByName(SaveFaceView::kFlightName));
    EXPECT_EQ(harness::NodeReadings::picture(flying), "5/2/xie_ui2.png");
    // It set off from the icon (one frame ago).
    EXPECT_LT(flying->getPosition().distance(start), 30.f);
    // Stored at once; worn when the flight lands.
    EXPECT_EQ(data()->getDressXieZi(), 2);
    EXPECT_EQ(worn("nv", "xie"), "5/1/xie1.png");
    advance(0.15);
    EXPECT_NEAR(flying->getRotation(), 180.f, 25.f);
    advance(0.35);
    EXPECT_EQ(flights(), 1);
    EXPECT_EQ(h->soundCount("dress.mp3"), 0);
    advance(0.15);
    EXPECT_EQ(flights(), 0);
    EXPECT_EQ(worn("nv", "xie"), "5/1/xie2.png");
    EXPECT_EQ(slot("nv", "xie")->getChildrenCount(), 1u);
    EXPECT_EQ(h->soundCount("dress.mp3"), 1);
}

TEST_F(DressUpScene, TwoFlightsToOneSlotBothLandAndTheLastPickStays) {
    bootTo(SCENE_DRESSUP);
    openList("wanju");
    pick(2);
    advance(0.2);
    pick(4);
    EXPECT_EQ(flights(), 2);
    EXPECT_EQ(data()->getDressWanJu(), 4);
    advance(0.45);  // the first has landed: the slot is rebuilt from the game state
    EXPECT_EQ(flights(), 1);
    EXPECT_EQ(toy(), "5/1/wanju4.png");
    advance(0.3);
    EXPECT_EQ(flights(), 0);
    EXPECT_EQ(toy(), "5/1/wanju4.png");
    EXPECT_EQ(faces()->getToySlot()->getChildrenCount(), 1u);
    EXPECT_EQ(h->soundCount("dress.mp3"), 2);
}

struct ClearCase {
    const char* category;
    int after;              // the girl's index after the clear icon
    const char* wornAfter;  // what she wears then
};

TEST_F(DressUpScene, TheClearIconPutsTheFirstItemBackOrTakesItAway) {
    const ClearCase cases[] = {{"toufa", 1, "5/1/toufa1.png"},
                               {"yifu", 1, "5/1/yifu1.png"},
                               {"xiezi", 1, "5/1/xie1.png"},
                               {"shouchi", 0, ""},
                               {"wanju", 0, ""}};
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.category);
        boot();
        advance(3.5);
        data()->setDressTouFa(6);
        data()->setDressXieZi(7);
        data()->setDressShouChi(8);
        data()->setDressWanJu(9);
        goTo(SCENE_DRESSUP);
        openList(c.category);
        h->clearSounds();
        pick(0);  // the first pick: the girl's
        // At once, without a flight or a sparkle.
        EXPECT_EQ(flights(), 0);
        const std::string category = c.category;
        const int index = category == "toufa"     ? data()->getDressTouFa()
                          : category == "yifu"    ? data()->getDressLianYiQun()
                          : category == "xiezi"   ? data()->getDressXieZi()
                          : category == "shouchi" ? data()->getDressShouChi()
                                                  : data()->getDressWanJu();
        EXPECT_EQ(index, c.after);
        const std::string wearing = category == "toufa"     ? worn("nv", "toufa")
                                    : category == "yifu"    ? worn("nv", "yifu")
                                    : category == "xiezi"   ? worn("nv", "xie")
                                    : category == "shouchi" ? worn("nv", "shouchi")
                                                            : toy();
        EXPECT_EQ(wearing, c.wornAfter);
        // The clear icon of the dresses puts dress 1 on: the bathrobe goes.
        EXPECT_EQ(slot("nv", "yupao")->isVisible(), category != "yifu");
        advance(0.8);
        EXPECT_EQ(h->soundCount("dress.mp3"), 0);
        TearDown();
        SetUp();
    }
}

TEST_F(DressUpScene, APullOutReleasedAnywherePicksTheItemFromWhereItWasLetGo) {
    bootTo(SCENE_DRESSUP);
    openList("toufa");
    const Vec2 at = centre(icon(2));
    const Vec2 away(200, 120);  // far from the strip, over the floor
    h->press(at);
    h->move(at - Vec2(100, 0));
    h->move(away);
    EXPECT_EQ(data()->getDressTouFa(), 1);
    h->release(away);
    EXPECT_EQ(data()->getDressTouFa(), 2);
    ASSERT_EQ(flights(), 1);
    sprout::Node* flying = effects()->getChildByName(SaveFaceView::kFlightName);
    EXPECT_NEAR(flying->getPositionX(), away.x, 1.f);
    EXPECT_NEAR(flying->getPositionY(), away.y, 1.f);
    advance(0.7);
    EXPECT_EQ(worn("nv", "toufa"), "5/1/toufa2.png");
    // The icon is back in its strip.
    EXPECT_TRUE(icon(2)->isVisible());
    EXPECT_EQ(effects()->getChildByName("drop_view"), nullptr);
}

TEST_F(DressUpScene, ReEntryTakesTheDressesOffAndStartsWithTheGirl) {
    bootTo(SCENE_DRESSUP);
    openList("yifu");
    pickAndLand(3);  // girl
    pickAndLand(4);  // boy
    openList("toufa");
    pickAndLand(2);  // girl
    goTo(SCENE_MAP);
    goTo(SCENE_DRESSUP);
    EXPECT_EQ(data()->getDressLianYiQun(), 0);
    EXPECT_EQ(data()->getDressLianYiQunNan(), 0);
    EXPECT_EQ(worn("nv", "yifu"), "");
    EXPECT_TRUE(slot("nv", "yupao")->isVisible());
    EXPECT_EQ(worn("nv", "toufa"), "5/1/toufa2.png");  // hair is kept
    openList("toufa");
    pickAndLand(4);
    EXPECT_EQ(data()->getDressTouFa(), 4);  // the first pick of a visit is the girl's again
    EXPECT_EQ(data()->getDressTouFaNan(), 1);
}

TEST_F(DressUpScene, TheBabiesBlinkOutOfStep) {
    bootTo(SCENE_DRESSUP);
    sprout::Node* girl = slot("nv", "yanpi");
    sprout::Node* boy = slot("nan", "yanpi");
    // The view has been running since the curtain; find the next closing of each.
    auto closesWithin = [&](sprout::Node* lid, double seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            h->advanceFrames(1);
            if (lid->isVisible()) return true;
        }
        return false;
    };
    ASSERT_TRUE(closesWithin(girl, 2.0));
    h->advanceFrames(7);  // 0.1 s closed, then open again
    EXPECT_FALSE(girl->isVisible());
    EXPECT_FALSE(closesWithin(girl, 1.7));
    EXPECT_TRUE(closesWithin(girl, 0.2));
    ASSERT_TRUE(closesWithin(boy, 2.2));
    h->advanceFrames(7);
    EXPECT_FALSE(closesWithin(boy, 1.9));
    EXPECT_TRUE(closesWithin(boy, 0.2));
}

}  // namespace
}  // namespace dressuptest
