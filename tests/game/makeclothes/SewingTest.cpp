// Steps 7-10: the needle and the thread into the sewing machine, the seam sewn stroke by
// stroke, the machine gone when the seam is done.
#include "tests/game/makeclothes/MakeClothesTest.h"

namespace makeclothestest {
namespace {

// Starts from the sewing step reached by real play, so the needle and thread are already in the
// machine. Giving all points one tag lets a test repeat a single stroke direction without
// depending on the layout.
class SewingTest : public MakeClothesTest {
  protected:
    // The machine in step 9, every seam point asking for `tag` (0: as the layout has them).
    void openSewing(int tag = 0) {
        open();
        playTo(MAKECLOTHES_STEP_SEW);
        advance(0.5);
        // Tag 0 means leave the layout alone, so this helper cannot set every point to 0.
        if (tag)
            for (Node* point : seam())
                point->setTag(tag);
    }
    // A sewn point is hidden but stays a child of the seam, so the count is the total less the
    // points still visible.
    static int sewn() { return static_cast<int>(seam().size()) - countShown(seam()); }
};

// Tries each tool on the other's place first, then on its own. Opacity tells the state of a place:
// 1 while it is empty, 255 once it is filled, and the step moves on only with the latter.
TEST_F(SewingTest, TheMachineTakesTheNeedleOnlyOnItsPlaceAndTheThreadOnlyOnItsOwn) {
    open();
    playTo(MAKECLOTHES_STEP_NEEDLE);
    ASSERT_NE(machine(), nullptr);
    EXPECT_FALSE(ui()->isVisible());
    Node* needle = machine()->getPlace("zhen");
    Node* thread = machine()->getPlace("xian");
    EXPECT_EQ(needle->getOpacity(), 1);
    EXPECT_EQ(thread->getOpacity(), 1);
    // The cloth slides up into the machine.
    Node* bu = at(machine()->getUINode(), "bu");
    EXPECT_LT(bu->getPositionY(), -100.f);
    advance(0.6);
    EXPECT_EQ(bu->getPosition(), Vec2(0, 0));

    // The needle dropped on the thread's place stays in the hand and flies back.
    placeOn("zhen", "xian");
    EXPECT_EQ(step(), MAKECLOTHES_STEP_NEEDLE);
    EXPECT_EQ(thread->getOpacity(), 1);
    EXPECT_EQ(needle->getOpacity(), 1);
    // The tool needs this time to fly back before it can be seen and grabbed again.
    advance(0.4);
    EXPECT_EQ(tool("zhen")->getOpacity(), 255);
    EXPECT_TRUE(shown(tool("zhen")));

    placeOn("zhen", "zhen");
    EXPECT_EQ(needle->getOpacity(), 255);
    EXPECT_EQ(step(), MAKECLOTHES_STEP_THREAD);
    advance(0.6);
    EXPECT_TRUE(shown(tool("xian")));

    placeOn("xian", "zhen");
    EXPECT_EQ(step(), MAKECLOTHES_STEP_THREAD);
    EXPECT_EQ(thread->getOpacity(), 1);
    advance(0.4);
    placeOn("xian", "xian");
    EXPECT_EQ(thread->getOpacity(), 255);
    EXPECT_EQ(step(), MAKECLOTHES_STEP_SEW);
}

// In the thread step the cloth is already in view, but a press on it must fall through to the view
// beneath, which counts it, and the move must sew no point.
TEST_F(SewingTest, TheClothIsNotClaimedBeforeTheThreadIsIn) {
    open();
    playTo(MAKECLOTHES_STEP_THREAD);
    advance(0.6);
    gametest::CountingView* beneath = addViewBeneath();
    const int pointsBefore = countShown(seam());
    h->press(centre(cloth()));
    h->move(centre(cloth()) + Vec2(40, 40));
    h->advanceFrames(1);
    h->release();
    h->advanceFrames(1);
    EXPECT_EQ(beneath->began, 1);
    EXPECT_EQ(countShown(seam()), pointsBefore);
}

// One move of d from the cloth's centre, made against a first point tagged with tag.
struct StrokeCase {
    int tag;
    Vec2 d;
    bool sews;
};

// A stroke must exceed 20 in the direction of the tag; exactly 20 is too little. Tags 1 to 3 look
// at one axis only, so (-40, 21) still sews tag 1, while 4 and 5 need both axes, so (21, 20) fails
// tag 4. Tags outside 1 to 5 are sewn by no stroke listed here.
TEST_F(SewingTest, EachSeamPointIsSewnByItsOwnBriskStroke) {
    const StrokeCase cases[] = {
        {1, {0, 21}, true},    {1, {0, 20}, false},   {1, {-40, 21}, true},  {1, {0, -30}, false},
        {2, {21, 0}, true},    {2, {20, 0}, false},   {2, {21, -50}, true},  {2, {-30, 0}, false},
        {3, {-21, 0}, true},   {3, {-20, 0}, false},  {3, {30, 0}, false},   {4, {21, 21}, true},
        {4, {21, 20}, false},  {4, {20, 30}, false},  {4, {-30, 30}, false}, {5, {-21, 21}, true},
        {5, {-21, 20}, false}, {5, {-20, 30}, false}, {5, {30, 30}, false},  {6, {50, 50}, false},
        {0, {-50, 50}, false}, {-1, {50, 0}, false},
    };
    openSewing();
    // The first point can be shown again and reused for each case because sewing it neither moves
    // the cloth nor makes the machine busy.
    Node* first = seam().front();
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "tag " << c.tag << " d " << c.d.x << "," << c.d.y);
        first->setVisible(true);
        first->setTag(c.tag);
        const Vec2 from = centre(cloth());
        h->press(from);
        h->move(from + c.d);
        h->advanceFrames(1);
        EXPECT_EQ(!first->isVisible(), c.sews);
        EXPECT_EQ(sewn(), c.sews ? 1 : 0);
        h->release();
        h->advanceFrames(1);
        EXPECT_EQ(step(), MAKECLOTHES_STEP_SEW);
    }
}

// The stroke is measured from the previous handled move, not from the press: 30 moves of 15 cover
// 450 points, yet no single one passes 20.
TEST_F(SewingTest, ASlowDragSewsNothingHoweverFarItGoes) {
    openSewing(2);
    Vec2 finger = centre(cloth());
    h->press(finger);
    for (int i = 0; i < 30; ++i) {
        finger = finger + Vec2(15, 0);
        h->move(finger);
        h->advanceFrames(1);
    }
    EXPECT_EQ(sewn(), 0);
    EXPECT_EQ(h->soundCount("fengrenji.mp3"), 0);
    h->release();
}

// Follows the first three points with tag 2, which wants more than 20 to the right in one move.
// Sewing a point hides it at once; from the second point on it also starts a stitch, and moves are
// ignored until that ends.
TEST_F(SewingTest, AStitchMovesTheClothBySeamAndBobsTheNeedleAndThread) {
    openSewing(2);
    Node* bu = at(machine()->getUINode(), "bu");
    Node* needle = machine()->getPlace("zhen");
    Node* thread = machine()->getPlace("xian");
    const std::vector<Node*> points = seam();
    const Vec2 start = bu->getPosition();
    Vec2 finger = centre(cloth());
    h->press(finger);
    // The first point goes silently: no sound, no movement, not busy.
    finger = finger + Vec2(25, 0);
    h->move(finger);
    EXPECT_FALSE(points[0]->isVisible());
    EXPECT_EQ(h->soundCount("fengrenji.mp3"), 0);
    EXPECT_EQ(bu->getPosition(), start);
    EXPECT_FALSE(machine()->getIsBusy());
    // The second stitches.
    finger = finger + Vec2(25, 0);
    h->move(finger);
    EXPECT_FALSE(points[1]->isVisible());
    EXPECT_EQ(h->soundCount("fengrenji.mp3"), 1);
    EXPECT_TRUE(machine()->getIsBusy());
    // The cloth shifts against the gap between the two points, at once and before any frame runs:
    // if the second point lies 10 to the right of the first, the cloth goes 10 to the left.
    const Vec2 moved = start - (points[1]->getPosition() - points[0]->getPosition());
    EXPECT_NEAR(bu->getPositionX(), moved.x, 1e-3f);
    EXPECT_NEAR(bu->getPositionY(), moved.y, 1e-3f);
    // Needle and thread dip and come back in 0.1 s.
    h->advanceFrames(3);
    EXPECT_NEAR(needle->getPositionY(), MakeClothesFengRenJiView::kNeedleDownY, 0.01f);
    EXPECT_NEAR(thread->getPositionY(), MakeClothesFengRenJiView::kThreadDownY, 0.01f);

    // Moves during the stitch are ignored, but their distance counts for the next move.
    finger = finger + Vec2(15, 0);
    h->move(finger);
    EXPECT_TRUE(points[2]->isVisible());
    h->advanceFrames(3);
    EXPECT_NEAR(needle->getPositionY(), MakeClothesFengRenJiView::kNeedleRestY, 0.01f);
    EXPECT_NEAR(thread->getPositionY(), MakeClothesFengRenJiView::kThreadRestY, 0.01f);
    EXPECT_FALSE(machine()->getIsBusy());
    finger = finger + Vec2(10, 0);  // 10 alone would be too little; 25 since the last handled
    h->move(finger);
    EXPECT_FALSE(points[2]->isVisible());
    EXPECT_EQ(h->soundCount("fengrenji.mp3"), 2);
    h->release();
}

TEST_F(SewingTest, LiftingWithPointsLeftKeepsThemAndTheNextTouchGoesOn) {
    openSewing(2);
    Vec2 finger = centre(cloth());
    h->press(finger);
    for (int i = 0; i < 3; ++i) {
        finger = finger + Vec2(30, 0);
        h->move(finger);
        // Outlasts the 0.1 s stitch; a move made while the machine is busy would sew nothing.
        advance(0.12);
    }
    h->release();
    h->advanceFrames(1);
    EXPECT_EQ(sewn(), 3);
    EXPECT_EQ(step(), MAKECLOTHES_STEP_SEW);
    EXPECT_NE(machine(), nullptr);
    // The cloth has shifted with the stitches, so its centre is looked up again for the new press.
    finger = centre(cloth());
    h->press(finger);
    h->move(finger + Vec2(30, 0));
    EXPECT_EQ(sewn(), 4);
    EXPECT_FALSE(seam()[3]->isVisible());
    h->release();
}

// Guards against the two fingers sharing one last position. The second lands at +100; if that
// replaced the first finger's position, its move to +2 would read as 98 to the left and sew a
// point.
TEST_F(SewingTest, ASecondFingerOnTheClothSewsNothing) {
    openSewing(3);  // every point wants a stroke to the left
    const Vec2 a = centre(cloth());
    h->press(a, 0);
    h->press(a + Vec2(100, 0), 1);
    // A small move of the first finger: nothing, whatever the second finger did.
    h->move(a + Vec2(2, 0), 0);
    h->advanceFrames(1);
    h->move(a + Vec2(104, 2), 1);
    h->advanceFrames(1);
    EXPECT_EQ(sewn(), 0);
    h->release(1);
    // The same trap after the second finger lifts: from its last place at +104, a move to +3 would
    // look like a long stroke left.
    h->move(a + Vec2(3, 0), 0);
    h->advanceFrames(1);
    EXPECT_EQ(sewn(), 0);
    // The first finger still sews by itself.
    h->move(a + Vec2(-30, 0), 0);
    // Measured from the first finger's own last place at +3, this is 33 to the left, enough for
    // tag 3.
    EXPECT_EQ(sewn(), 1);
    h->release(0);
}

// Sews the seam with its layout tags and checks that the last point alone does not end the step;
// the release does, replacing the machine with the fitting view.
TEST_F(SewingTest, ReleasingAfterTheLastPointOpensTheFittingAndTheMachineGoes) {
    openSewing();
    // Checked before sewing because strokeFor answers no movement for other tags, and such a point
    // would stop the seam there.
    for (Node* point : seam()) {
        const int tag = point->getTag();
        EXPECT_GE(tag, 1);
        EXPECT_LE(tag, 5);
    }
    sewAll();
    EXPECT_EQ(sewn(), static_cast<int>(seam().size()));
    EXPECT_EQ(step(), MAKECLOTHES_STEP_SEW);  // until the finger lifts
    EXPECT_EQ(count<MakeClothesFengRenJiView>(view()), 1);
    EXPECT_FALSE(bar()->getNextItem()->isVisible());
    h->release();
    // No frame is run after the release, so the change of step and the removal of the machine must
    // happen within it.
    EXPECT_EQ(step(), MAKECLOTHES_STEP_DECORATE);
    EXPECT_EQ(count<MakeClothesFengRenJiView>(view()), 0);
    EXPECT_EQ(view()->getFengRenJiView(), nullptr);
    EXPECT_EQ(count<MakeClothesRenView>(view()), 1);
    EXPECT_TRUE(bar()->getNextItem()->isVisible());
    h->advanceFrames(2);
    // Later touches reach no machine.
    h->tap(Vec2(512, 300));
    EXPECT_EQ(step(), MAKECLOTHES_STEP_DECORATE);
}

}  // namespace
}  // namespace makeclothestest
