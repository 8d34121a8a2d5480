// The toy and bathrobe choosers, and what the bath hands on to later screens.
#include "tests/game/bathe/BatheTest.h"

namespace bathetest {
namespace {

// Plays the toy and robe steps and checks what their choosers show, store and pass on. Each test
// skips to a step with startAt, drags a tool onto its target and finds the chooser that opens when
// the finger lifts. A tap on one of the chooser's items changes the picture in the scene, and a
// tap on its "sure" node closes the chooser and moves the bath on. The lookups go through the
// fixture's view and panel, so the bath must be entered before them, and entered again after a
// restart.
class BatheChooser : public BatheTest {
  protected:
    // The 0.6 s lets the step's tool slide in before a drag starts on it. Sounds are cleared last,
    // so later counts leave out those of the jump.
    void startAt(BATHE_STEP s) {
        enterBath();
        view->onJumpToStep(s);
        advance(0.6);
        h->clearSounds();
    }
    // Keeps the group's child order, which is also the order the toys grow in. An index therefore
    // means the place in the row, while the node's tag says which picture it stands for. Filtering
    // by name leaves out "sure", which sits in the same group.
    template <typename T>
    std::vector<sprout::Node*> choices(T* c, const char* name) {
        std::vector<sprout::Node*> out;
        sprout::Node* group = c->getUINode()->getChildByName("tool")->getChildByName("tool1");
        for (sprout::Node* item : group->getChildren())
            if (item->getName() == name) out.push_back(item);
        return out;
    }
    template <typename T>
    sprout::Node* sure(T* c) {
        return c->getUINode()->getChildByName("tool")->getChildByName("tool1")->getChildByName(
            "sure");
    }
    std::string picture(const std::string& path) {
        return harness::NodeReadings::picture(node(path));
    }
    // Releases by hand instead of letting stroke do it, because stroke would then wait another 0.4
    // s. One frame after the release the chooser has just opened, so a test can look at it from
    // its start.
    void putRobeOn(const std::string& baby) {
        stroke(centre(tool("yupao")), 0.3f, 0.3f, {at(baby + "/yupao")}, false);
        h->release();
        h->advanceFrames(1);
    }
};

TEST_F(BatheChooser, TheToyChooserSlidesInGrowsItsToysOneByOneAndConfirmsFromTheFirstChoice) {
    startAt(BATHE_TOY);
    // The last argument keeps the finger down, so the checks below see the drag still held: the
    // toy already shows in the tub while the tool and its dragged copy are hidden.
    stroke(centre(tool("wanju")), 0.3f, 0.3f, {at("yugang/wanju")}, false);
    EXPECT_EQ(opacity("yugang/wanju"), 255);
    EXPECT_EQ(tool("wanju")->getOpacity(), 0);
    EXPECT_FALSE(dropCopy()->isVisible());
    EXPECT_EQ(chooser<BatheWanJuView>(), nullptr);  // it opens when the drag ends
    h->release();
    h->advanceFrames(1);
    BatheWanJuView* toys = chooser<BatheWanJuView>();
    ASSERT_NE(toys, nullptr);
    EXPECT_GT(toys->getPositionX(), 0.f);  // slides in from the right
    std::vector<sprout::Node*> items = choices(toys, "wanju");
    ASSERT_EQ(items.size(), 4u);
    for (sprout::Node* item : items)
        EXPECT_FLOAT_EQ(item->getScale(), 0.f);
    EXPECT_FALSE(sure(toys)->isVisible());
    // Toy k starts growing 0.5 + 0.2 k seconds after the chooser opened and takes 0.3 s.
    advance(0.4);  // 0.42 s
    for (sprout::Node* item : items)
        EXPECT_FLOAT_EQ(item->getScale(), 0.f);
    EXPECT_GT(toys->getPositionX(), 0.f);
    advance(0.42);  // 0.83 s
    // At 0.83 s toy 0 (0.5 to 0.8 s) is done, toy 1 (0.7 to 1.0 s) is part way and toy 2 (from 0.9
    // s) has not begun.
    EXPECT_FLOAT_EQ(toys->getPositionX(), 0.f);
    EXPECT_FLOAT_EQ(items[0]->getScale(), 1.f);
    EXPECT_GT(items[1]->getScale(), 0.f);
    EXPECT_FLOAT_EQ(items[2]->getScale(), 0.f);
    advance(0.2);  // 1.03 s
    EXPECT_FLOAT_EQ(items[1]->getScale(), 1.f);
    EXPECT_FLOAT_EQ(items[3]->getScale(), 0.f);
    // Toy 3 runs from 1.1 to 1.4 s, so at about 1.43 s the whole row is at full size.
    advance(0.4);
    for (sprout::Node* item : items)
        EXPECT_FLOAT_EQ(item->getScale(), 1.f);

    h->clearSounds();
    tapNode(items[2]);
    // The picture's number comes from the tag, not from the place in the row.
    EXPECT_EQ(picture("yugang/wanju"), "2/1/wanju" + std::to_string(items[2]->getTag()) + ".png");
    EXPECT_TRUE(sure(toys)->isVisible());
    EXPECT_EQ(h->soundCount("lingling.mp3"), 1);
    EXPECT_EQ(h->soundCount("dress.mp3"), 1);  // the sparkle on the toy in the tub
    advance(0.4);
    tapNode(items[1]);
    EXPECT_EQ(picture("yugang/wanju"), "2/1/wanju" + std::to_string(items[1]->getTag()) + ".png");
    EXPECT_TRUE(sure(toys)->isVisible());
    EXPECT_EQ(h->soundCount("lingling.mp3"), 1);  // the confirm showed once
    advance(0.4);
    EXPECT_FLOAT_EQ(items[1]->getScale(), 1.f);  // bounced back to its size
    EXPECT_EQ(step(), BATHE_TOY);
    tapNode(sure(toys));
    EXPECT_EQ(step(), BATHE_BABIES_OUT);
    EXPECT_EQ(chooser<BatheWanJuView>(), nullptr);
    EXPECT_NE(effects()->getChildByName("move_head"), nullptr);  // lift the girl out
}

// Node names of the two standing babies, in the order they get their robes.
struct RobeCase {
    const char* first;
    const char* second;
};

TEST_F(BatheChooser, EitherBabyMayGetTheFirstRobeAndEachChoiceIsStoredForThatBaby) {
    const RobeCase cases[] = {{"nv_zhan", "nan_zhan"}, {"nan_zhan", "nv_zhan"}};
    for (const RobeCase& c : cases) {
        SCOPED_TRACE(c.first);
        // SetUp has already started the game for the first case. The second needs a new start, or
        // it would begin with both babies dressed.
        if (&c != cases) restartGame();
        startAt(BATHE_ROBE_FIRST);
        OrvoData* data = OrvoData::getInstance();
        putRobeOn(c.first);
        BatheYuPaoView* robes = chooser<BatheYuPaoView>();
        ASSERT_NE(robes, nullptr);
        EXPECT_EQ(robes->getNode(), node(std::string(c.first) + "/yupao"));
        // 1 is the opacity an undressed robe has from the start of the bath, so this baby was not
        // touched by the drop.
        EXPECT_EQ(opacity(std::string(c.second) + "/yupao"), 1);
        advance(1.6);
        std::vector<sprout::Node*> items = choices(robes, "yupao");
        ASSERT_EQ(items.size(), 4u);
        // Robes rest at 0.8, not at 1 as the toys do, and must come back to 0.8 after the bounce
        // of a tap.
        for (sprout::Node* item : items)
            EXPECT_FLOAT_EQ(item->getScale(), 0.8f);
        tapNode(items[3]);
        const bool girlFirst = std::string(c.first) == "nv_zhan";
        // The girl's robe is kept under getYuPao and the boy's under getYuPaoNan, whichever of
        // them is dressed first. The value is there right after the tap, before "sure".
        EXPECT_EQ(girlFirst ? data->getYuPao() : data->getYuPaoNan(), items[3]->getTag());
        EXPECT_EQ(picture(std::string(c.first) + "/yupao"),
                  "2/1/yupao" + std::to_string(items[3]->getTag()) + ".png");
        advance(0.4);
        EXPECT_FLOAT_EQ(items[3]->getScale(), 0.8f);
        tapNode(sure(robes));
        EXPECT_EQ(step(), BATHE_ROBE_SECOND);
        EXPECT_EQ(chooser<BatheYuPaoView>(), nullptr);
        advance(0.6);

        putRobeOn(c.second);
        robes = chooser<BatheYuPaoView>();
        ASSERT_NE(robes, nullptr);
        EXPECT_EQ(robes->getNode(), node(std::string(c.second) + "/yupao"));
        advance(1.6);
        // The items are read again because the first chooser, which held the earlier nodes, is
        // gone.
        items = choices(robes, "yupao");
        tapNode(items[1]);
        EXPECT_EQ(girlFirst ? data->getYuPaoNan() : data->getYuPao(), items[1]->getTag());
        // The second choice must leave the first baby's alone. The tag now comes from the second
        // chooser, so this relies on both choosers having the same tag at place 3.
        EXPECT_EQ(girlFirst ? data->getYuPao() : data->getYuPaoNan(), items[3]->getTag());
        tapNode(sure(robes));
        EXPECT_EQ(step(), BATHE_LEAVE);
    }
}

TEST_F(BatheChooser, ARobeDroppedWhereBothBabiesStandDressesOneBabyAndTheOtherIsDressedNext) {
    startAt(BATHE_ROBE_FIRST);
    // The boy stands half over the girl, so one working point is inside both robes.
    node("nan_zhan")->setPosition(node("nv_zhan")->getPosition() + Vec2(60.f, 0.f));
    // Halfway between the two robe centres, a point that lies inside both once the boy has moved.
    const Vec2 both = (at("nv_zhan/yupao") + at("nan_zhan/yupao")) * 0.5f;
    stroke(centre(tool("yupao")), 0.3f, 0.3f, {both}, false);
    h->release();
    h->advanceFrames(1);
    // One drop dresses one baby, here the girl, even though the point hits both robes.
    EXPECT_EQ(opacity("nv_zhan/yupao"), 255);
    EXPECT_EQ(opacity("nan_zhan/yupao"), 1);
    BatheYuPaoView* robes = chooser<BatheYuPaoView>();
    ASSERT_NE(robes, nullptr);
    EXPECT_EQ(robes->getNode(), node("nv_zhan/yupao"));
    advance(1.6);
    tapNode(choices(robes, "yupao")[0]);
    tapNode(sure(robes));
    advance(0.6);
    ASSERT_EQ(step(), BATHE_ROBE_SECOND);

    // The same point again: the girl already has her robe, so the drop must pass her over and
    // reach the boy.
    stroke(centre(tool("yupao")), 0.3f, 0.3f, {both}, false);
    h->release();
    h->advanceFrames(1);
    EXPECT_EQ(opacity("nan_zhan/yupao"), 255);
    robes = chooser<BatheYuPaoView>();
    ASSERT_NE(robes, nullptr);
    EXPECT_EQ(robes->getNode(), node("nan_zhan/yupao"));  // the chooser is for the boy now
    advance(1.6);
    tapNode(choices(robes, "yupao")[2]);
    EXPECT_EQ(OrvoData::getInstance()->getYuPaoNan(), choices(robes, "yupao")[2]->getTag());
    tapNode(sure(robes));
    EXPECT_EQ(step(), BATHE_LEAVE);
}

TEST_F(BatheChooser, LeavingMidBathAndComingBackStartsAgainWithTheRobesKept) {
    startAt(BATHE_ROBE_FIRST);
    putRobeOn("nv_zhan");
    advance(1.6);
    tapNode(choices(chooser<BatheYuPaoView>(), "yupao")[2]);
    // No "sure" is tapped here. The tap on the robe has already stored it, and that is the value
    // that must outlive the visit.
    const int chosen = OrvoData::getInstance()->getYuPao();
    h->press(centre(tool("yupao")));  // a drag on its way when the player leaves
    h->advanceFrames(1);
    h->release();
    // From here view still points at the bath that was left. Helpers such as node and chooser must
    // wait until enterBath has fetched the new one.
    goTo(SCENE_MAP);
    EXPECT_EQ(dropCopy(), nullptr);
    enterBath();
    EXPECT_EQ(step(), BATHE_TAP_ON);  // begun again (1.5 s after it was made)
    // The new bath shows the girl undressed although her choice is still stored: the screen starts
    // over, the data does not.
    EXPECT_EQ(opacity("nv_zhan/yupao"), 1);
    EXPECT_EQ(chooser<BatheYuPaoView>(), nullptr);
    EXPECT_EQ(OrvoData::getInstance()->getYuPao(), chosen);
    EXPECT_EQ(h->soundCount("pentou.mp3"), 0);
}

}  // namespace
}  // namespace bathetest
