// The item list on the kit's list layout (tests/fixtures/kit/list.csb): "bg" 124 wide at the
// right edge, "quyu" 120 x 600 at (902, 84) of the 1024 x 768 design, loaded right-bottom and
// fitted to the window. Icons of "kit/icon.png" (60 x 60) are 76.8 points high, so each gets a
// 100-point cell; at the design size cell i is centred at (962, 634 - 100 i) once the strip has
// scrolled to its start.

#include "engine/ui/TableViewCell.h"
#include "tests/game/kit/KitTest.h"

namespace kittest {
namespace {

using sprout::Vec2;

// Drives a KitList with harness touches and clock time, and checks pulling out, tapping,
// scrolling, sliding, cell layout, ownership of icons and which view hears a touch. makeList fills
// a list outside the scene; addList also shows it, starts its slide, adds it to the main layer and
// waits until it is at rest. Tests then aim at icon centres in world points and read the result
// from the icon's recorded clicks, the drag copy in the effect layer and the counted sounds.
// boot() has to run first, since the layers and the clock come from it.
class ListViewTest : public KitTest {
  protected:
    // A filled list, not yet in the scene.
    KitList* makeList(int count, const char* file = "kit/icon.png") {
        KitList* list = KitList::create();
        std::vector<OrvoListIconView*> made;
        for (int i = 0; i < count; ++i) {
            KitIcon* icon = KitIcon::create();
            icon->setIconName("icon_kit");
            icon->setIconNum(i + 1);
            icon->setListView(list);
            icon->addFile(file, 1.f);
            // This extra reference goes to the list along with the icon.
            // ANewSetOfIconsReleasesTheOldOnes checks that it is given back when the icons are
            // replaced.
            icon->retain();
            made.push_back(icon);
        }
        list->setIsDroped(true);
        list->addIconView(&made, LIST_VERTICAL);
        return list;
    }
    // The game's order: droppable, icons, shown, slide; then into the scene until it settles.
    KitList* addList(int count = 8, const char* file = "kit/icon.png") {
        KitList* list = makeList(count, file);
        list->onListVisible(true);
        list->onRunEndSlideStart();
        mainLayer()->addUINode(list);
        // Long enough for both the slide-in and the scroll to the start; icon centres read earlier
        // would still be moving.
        h->advanceSeconds(0.6);
        return list;
    }
    static KitIcon* icon(KitList* list, size_t i) {
        // The cast holds because the tests fill their lists with KitIcon objects only.
        return static_cast<KitIcon*>(list->getIcons().at(i));
    }
    // Finds the first picture only: pictures added later have no name.
    static sprout::Node* picture(OrvoListIconView* icon) { return icon->getChildByName("icon"); }
};

// One sideways drag: travel is in window points towards the left, and pulls says whether it takes
// the icon out of the list.
struct PullCase {
    sprout::Size window;
    float travel;
    bool pulls;
};

TEST_F(ListViewTest, ASidewaysMoveOfMoreThan60TimesTheScalePullsTheIconOut) {
    // The limit itself does not pull. At scale 1 it is 60, so 61 pulls; the 2048 x 1536 window
    // doubles it to 120, so 121 pulls.
    const PullCase cases[] = {
        {{1024, 768}, 60, false},
        {{1024, 768}, 61, true},
        {{2048, 1536}, 120, false},  // UI node scale 2
        {{2048, 1536}, 121, true},
    };
    for (const PullCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width << " " << c.travel);
        boot(c.window);
        KitList* list = addList();
        KitIcon* second = icon(list, 1);
        Vec2 at = centreOf(second);
        h->press(at);
        h->move(at - Vec2(c.travel, 0));
        EXPECT_EQ(list->getIsPulling(), c.pulls);
        EXPECT_EQ(dropCopy() != nullptr, c.pulls);
        // The icon is hidden as long as its copy stands in for it.
        EXPECT_EQ(second->isVisible(), !c.pulls);
        EXPECT_EQ(h->soundCount("drop_music.mp3"), c.pulls ? 1 : 0);
        h->release(at - Vec2(c.travel, 0));
        h->advanceSeconds(0.4);
        // Scrolling sideways past the tap slop is no tap; a pull-out chooses.
        EXPECT_EQ(second->clicks, c.pulls ? 1 : 0);
        // Each case boots its own window, so the harness and singletons are dropped by hand here.
        // The framework calls TearDown once more after the last case.
        TearDown();
    }
}

TEST_F(ListViewTest, AVerticalMoveOfAnyLengthScrolls) {
    boot();
    KitList* list = addList();
    sprout::TableView* table = list->getTableView();
    ASSERT_NE(table, nullptr);
    Vec2 start = table->getContentOffset();
    Vec2 at = centreOf(icon(list, 1));
    h->press(at);
    // Ten steps of 30 add up to 300 points, five times the sideways limit, yet no pull starts
    // because only horizontal travel counts towards it.
    for (int i = 1; i <= 10; ++i)
        h->move(at + Vec2(0, 30.f * i));
    EXPECT_FALSE(list->getIsPulling());
    EXPECT_EQ(dropCopy(), nullptr);
    EXPECT_GT(table->getContentOffset().y, start.y);  // the content followed the finger up
    h->release(at + Vec2(0, 300));
    h->advanceSeconds(1.0);
    EXPECT_EQ(icon(list, 1)->clicks, 0);
}

struct HoldCase {
    bool droppable;
    int number;
    bool pulls;
};

TEST_F(ListViewTest, OnlyDroppableListsAndIconsNumberedZeroOrMoreArePulledOut) {
    // The drag below is 100 points, well over the limit of 60, so only the flag and the number
    // decide. Zero is the lowest number that can be pulled.
    const HoldCase cases[] = {{true, 0, true}, {true, -1, false}, {false, 3, false}};
    boot();
    KitList* list = addList();
    KitIcon* first = icon(list, 0);
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.droppable << " " << c.number);
        // Both values change on a list already on screen, so they have to take effect at the next
        // press without rebuilding the strip.
        list->setIsDroped(c.droppable);
        first->setIconNum(c.number);
        Vec2 at = centreOf(first);
        h->press(at);
        h->move(at - Vec2(100, 0));
        EXPECT_EQ(list->getIsPulling(), c.pulls);
        h->release(at - Vec2(100, 0));
        // The copy must be gone before the next case presses, since touches are not heard while it
        // is on screen.
        h->advanceSeconds(0.5);
    }
}

TEST_F(ListViewTest, APulledIconReleasedAnywhereIsChosen) {
    boot();
    KitList* list = addList();
    KitIcon* chosen = icon(list, 2);
    const Vec2 press = centreOf(chosen);
    // The icon's own place, a point off the strip, and a point over the strip's lower end: where
    // the finger lifts makes no difference.
    const Vec2 releases[] = {press, Vec2(200, 400), Vec2(980, 120)};
    for (const Vec2& release : releases) {
        SCOPED_TRACE(testing::Message() << release.x << ", " << release.y);
        chosen->clicks = 0;
        chosen->clickedAt.clear();
        h->clearSounds();
        h->press(press);
        // 80 points is past the limit of 60, so the pull has begun before the finger goes to the
        // release point. The first case needs this, as it ends where it was pressed.
        h->move(press - Vec2(80, 0));
        h->move(release);
        h->release(release);
        // Chosen at once, with the press location; the copy is hidden at once.
        EXPECT_EQ(chosen->clicks, 1);
        ASSERT_EQ(chosen->clickedAt.size(), 1u);
        EXPECT_EQ(chosen->clickedAt[0], press);
        // The copy still exists but is hidden. The icon comes back only when the copy is removed,
        // between 0.25 and 0.35 seconds after the release.
        ASSERT_NE(dropCopy(), nullptr);
        EXPECT_FALSE(dropCopy()->isVisible());
        EXPECT_FALSE(chosen->isVisible());
        for (OrvoListIconView* other : list->getIcons()) {
            EXPECT_EQ(picture(other)->getColor(),
                      other == chosen ? sprout::Color3B::gray() : sprout::Color3B::white());
        }
        // A pull-out sounds at its start only, and nothing bounces.
        EXPECT_EQ(h->soundCount("drop_music.mp3"), 1);
        EXPECT_EQ(h->soundCount("doudou.mp3"), 0);
        // A bounce would show up as a running action on the icon.
        EXPECT_EQ(chosen->getNumberOfRunningActions(), 0u);

        h->advanceSeconds(0.25);
        EXPECT_FALSE(chosen->isVisible());
        h->advanceSeconds(0.1);
        EXPECT_EQ(dropCopy(), nullptr);
        EXPECT_TRUE(chosen->isVisible());
    }
}

TEST_F(ListViewTest, ATapChoosesWithASoundAndABounce) {
    boot();
    KitList* list = addList();
    KitIcon* tapped = icon(list, 3);
    Vec2 at = centreOf(tapped);
    h->press(at);
    h->advanceFrames(1);
    h->release(at);
    EXPECT_EQ(tapped->clicks, 1);
    ASSERT_EQ(tapped->clickedAt.size(), 1u);
    EXPECT_EQ(tapped->clickedAt[0], at);
    EXPECT_EQ(h->soundCount("doudou.mp3"), 1);
    EXPECT_EQ(h->soundCount("drop_music.mp3"), 0);
    // Read straight after the release, while the bounce is still running.
    EXPECT_GT(tapped->getNumberOfRunningActions(), 0u);  // the bounce
    EXPECT_EQ(dropCopy(), nullptr);
    EXPECT_EQ(picture(tapped)->getColor(), sprout::Color3B::gray());

    // The item chosen last stays grey, every other one white.
    h->advanceSeconds(1.0);
    h->tap(centreOf(icon(list, 0)));
    EXPECT_EQ(picture(icon(list, 0))->getColor(), sprout::Color3B::gray());
    EXPECT_EQ(picture(tapped)->getColor(), sprout::Color3B::white());
    // More than a second later the bounce has ended and left the scale at exactly 1.
    EXPECT_FLOAT_EQ(tapped->getScaleX(), 1.f);
}

TEST_F(ListViewTest, AnIconWithoutTheClickEffectStaysWhite) {
    boot();
    KitList* list = addList();
    icon(list, 1)->setIsClickEffect(false);
    // An odd colour shows that choosing leaves the picture alone. Starting from white could not
    // tell that from being painted white again.
    picture(icon(list, 1))->setColor(sprout::Color3B(10, 20, 30));
    h->tap(centreOf(icon(list, 1)));
    EXPECT_EQ(icon(list, 1)->clicks, 1);
    EXPECT_EQ(picture(icon(list, 1))->getColor(), sprout::Color3B(10, 20, 30));
}

TEST_F(ListViewTest, TheStripSlidesInFromTheRightOnceAndOutToTheRight) {
    // A wide window: the loader pins the strip at x = 2340 - 1024 * 1.40625 = 900.
    boot({2340, 1080});
    KitList* list = makeList(4);
    sprout::Node* ui = list->getUINode();
    const float home = 900.f;
    // The window's scale is 1080 / 768 = 1.40625, so the strip is 174.375 points wide.
    const float width = 124.f * 1.40625f;
    ASSERT_FLOAT_EQ(ui->getPositionX(), home);
    list->onListVisible(true);
    // Being shown puts the strip one width to the right of home, at 1074.375, where the slide-in
    // starts.
    EXPECT_FLOAT_EQ(ui->getPositionX(), home + width);
    list->onRunEndSlideStart();
    mainLayer()->addUINode(list);
    h->advanceSeconds(0.6);
    EXPECT_FLOAT_EQ(ui->getPositionX(), home);

    // A second show does not go back to the start position.
    list->onListVisible(true);
    EXPECT_FLOAT_EQ(ui->getPositionX(), home);
    h->advanceSeconds(0.6);
    EXPECT_FLOAT_EQ(ui->getPositionX(), home);

    list->onListVisible(false);
    h->advanceSeconds(0.05);
    EXPECT_FLOAT_EQ(ui->getPositionX(), home);  // the short wait before sliding
    h->advanceSeconds(0.6);
    // Sliding out goes 1024 points further than the slide-in's start: 900 + 174.375 + 1024 =
    // 2098.375.
    EXPECT_FLOAT_EQ(ui->getPositionX(), home + width + 1024.f);
    EXPECT_FALSE(list->isVisible());

    list->onListVisible(true);
    EXPECT_TRUE(list->isVisible());
    // A show after a hide starts from where the strip was left, not from one width beside home.
    EXPECT_FLOAT_EQ(ui->getPositionX(), home + width + 1024.f);
    h->advanceSeconds(0.6);
    EXPECT_FLOAT_EQ(ui->getPositionX(), home);
}

TEST_F(ListViewTest, AListShownAfterEnteringStartsFromWhereItEntered) {
    boot();
    KitList* list = makeList(3);
    mainLayer()->addUINode(list);
    h->advanceFrames(1);
    sprout::Node* ui = list->getUINode();
    ui->setPosition(-40, 10);  // moved after entering: the entry position stays home
    list->onListVisible(true);
    // The start is the entry position plus one strip width, (0 + 124, 0). Counting from the moved
    // position would give (84, 10).
    EXPECT_EQ(ui->getPosition(), Vec2(124, 0));
    h->advanceSeconds(0.6);
    EXPECT_EQ(ui->getPosition(), Vec2(0, 0));
}

TEST_F(ListViewTest, WithoutIconsTheStripNeitherShowsNorClaims) {
    boot();
    CountingView* under = addCounter();
    KitList* list = KitList::create();
    list->onListVisible(true);  // no table yet: nothing happens
    EXPECT_EQ(list->getUINode()->getPosition(), Vec2(0, 0));
    mainLayer()->addUINode(list);
    h->advanceFrames(1);
    // The centre of the first cell in a filled list, which would claim this tap. Here it reaches
    // the counter beneath.
    h->tap(Vec2(962, 634));
    EXPECT_EQ(under->began, 1);
}

struct CellCase {
    const char* file;
    float height;
};

TEST_F(ListViewTest, CellsAreAsHighAsTheirIconsButAtLeast100Points) {
    // The small icon is 76.8 points high, so its cell is raised to 100; the big one is 192 and
    // keeps its own height.
    const CellCase cases[] = {{"kit/icon.png", 100.f}, {"kit/bigicon.png", 192.f}};
    boot();
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.file);
        KitList* list = addList(3, c.file);
        sprout::TableView* table = list->getTableView();
        EXPECT_EQ(list->tableCellSizeForIndex(table, 0), sprout::Size(120, c.height));
        // With three icons the valid indices are 0 to 2. One past the end and a negative index
        // both give an empty size.
        EXPECT_EQ(list->tableCellSizeForIndex(table, 3), sprout::Size(0, 0));
        EXPECT_EQ(list->tableCellSizeForIndex(table, -1), sprout::Size(0, 0));
        EXPECT_EQ(list->numberOfCellsInTableView(table), 3);
        // Cells follow each other at that height, each icon at its cell's centre.
        sprout::TableViewCell* first = table->cellAtIndex(0);
        sprout::TableViewCell* second = table->cellAtIndex(1);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // The difference is positive because cells run downwards: a higher index has a smaller y.
        EXPECT_FLOAT_EQ(first->getPositionY() - second->getPositionY(), c.height);
        EXPECT_EQ(icon(list, 1)->getParent(), second);
        // Half the 120-point strip width, and half the cell height: 50 or 96.
        EXPECT_EQ(icon(list, 1)->getPosition(), Vec2(60, c.height / 2));
        list->removeFromParent();
    }
}

TEST_F(ListViewTest, TheStripStartsAtItsFarEndAndScrollsToItsStart) {
    boot();
    // Ten cells of 100 points are taller than the 600-point strip, so its two ends have different
    // offsets.
    KitList* list = makeList(10);
    list->onRunEndSlideStart();
    sprout::TableView* table = list->getTableView();
    EXPECT_EQ(table->getContentOffset(), table->maxContainerOffset());
    mainLayer()->addUINode(list);
    h->advanceSeconds(0.6);
    EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());
    // The strip's top is at 84 + 600 = 684, and the first cell's centre is half a cell below it,
    // at 634.
    EXPECT_NEAR(centreOf(icon(list, 0)).y, 634.f, 1e-3f);
}

TEST_F(ListViewTest, ANewSetOfIconsReleasesTheOldOnes) {
    boot();
    KitList* list = addList(3);
    // Keeps one old icon alive past the exchange, so that its reference count and parent can still
    // be read.
    sprout::RefPtr<OrvoListIconView> old(list->getIcons()[0]);
    long before = sprout::Node::aliveCount();

    std::vector<OrvoListIconView*> fresh;
    for (int i = 0; i < 2; ++i) {
        KitIcon* made = KitIcon::create();
        made->addFile("kit/bigicon.png", 1.f);
        made->retain();
        fresh.push_back(made);
    }
    list->addIconView(&fresh, LIST_VERTICAL);
    list->onRunEndSlideStart();
    h->advanceSeconds(0.6);
    EXPECT_EQ(list->getIcons().size(), 2u);
    EXPECT_EQ(old->getReferenceCount(), 1u);  // only this test still holds it
    EXPECT_EQ(old->getParent(), nullptr);
    // The table is fetched again here because the exchange builds a new one; a pointer taken
    // before it would be stale.
    EXPECT_EQ(icon(list, 0)->getParent(), list->getTableView()->cellAtIndex(0));
    // Let go before counting, or this icon and its picture would still be among the living nodes.
    old.reset();
    h->advanceFrames(1);
    // Old: three icons with their pictures, three cells and the table. New: two icons with
    // their pictures, two cells and a table.
    EXPECT_EQ(sprout::Node::aliveCount(), before - (3 * 2 + 3 + 1) + (2 * 2 + 2 + 1));
}

TEST_F(ListViewTest, TheListHearsTouchesBeforeTheViewsAndOnlyOnItsStrip) {
    boot();
    // The counter claims whatever reaches it, so began rises only for touches the list let
    // through.
    CountingView* under = addCounter();
    KitList* list = addList();
    h->tap(centreOf(icon(list, 0)));
    EXPECT_EQ(under->began, 0);
    h->tap(Vec2(500, 400));
    EXPECT_EQ(under->began, 1);

    list->onListVisible(false);
    h->advanceSeconds(0.7);
    h->tap(Vec2(962, 634));  // where the strip was: it has slid away and is hidden
    EXPECT_EQ(under->began, 2);
}

TEST_F(ListViewTest, NoOtherTouchIsHeardWhileAPulledCopyIsOnScreen) {
    boot();
    CountingView* under = addCounter();
    KitList* list = addList();
    Vec2 at = centreOf(icon(list, 0));
    h->press(at);
    h->move(at - Vec2(100, 0));
    // The second finger tries both an empty spot and another icon while the first still holds the
    // copy.
    h->tap(Vec2(500, 400), 1);
    h->tap(centreOf(icon(list, 1)), 1);
    h->release(Vec2(300, 300));
    // At 0.1 seconds the release is still landing, so the next tap is ignored too. After 0.3 more
    // the copy is gone and the same tap chooses the icon.
    h->advanceSeconds(0.1);
    h->tap(centreOf(icon(list, 1)));
    EXPECT_EQ(under->began, 0);
    EXPECT_EQ(icon(list, 1)->clicks, 0);
    h->advanceSeconds(0.3);
    h->tap(centreOf(icon(list, 1)));
    EXPECT_EQ(icon(list, 1)->clicks, 1);
}

TEST_F(ListViewTest, AFirstPictureSizesTheIconAndLaterOnesAreAddedToIt) {
    boot();
    KitIcon* made = KitIcon::create();
    made->addFile("kit/icon.png", 0.5f);
    EXPECT_EQ(made->getFileName(), "kit/icon.png");
    EXPECT_EQ(made->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // 60 * 1.28 * 0.5 = 38.4, and the picture sits at half of that, 19.2, on both axes.
    EXPECT_FLOAT_EQ(made->getContentSize().width, 60 * 1.28f * 0.5f);
    ASSERT_NE(picture(made), nullptr);
    EXPECT_FLOAT_EQ(picture(made)->getScaleX(), 0.5f);
    EXPECT_NEAR(picture(made)->getPositionX(), 19.2f, 1e-4f);
    EXPECT_NEAR(picture(made)->getPositionY(), 19.2f, 1e-4f);

    // A later picture changes the reported file name but not the size, so a cell measured from the
    // first picture stays right.
    made->addFile("kit/held.png", 1.f);
    EXPECT_EQ(made->getFileName(), "kit/held.png");
    EXPECT_FLOAT_EQ(made->getContentSize().width, 60 * 1.28f * 0.5f);  // unchanged
    EXPECT_EQ(made->getChildrenCount(), 2u);
    EXPECT_EQ(made->getChildren()[1]->getName(), "");
}

}  // namespace
}  // namespace kittest
