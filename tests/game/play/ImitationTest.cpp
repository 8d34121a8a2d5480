// The imitation game: the boy shows a move, the girl copies it from the move list.
#include "engine/ui/MenuItemImage.h"
#include "game/framework/OrvoListIconView.h"
#include "game/scenes/StepEndView.h"
#include "game/scenes/play/PlayDongZuoListView.h"
#include "tests/game/play/PlayTest.h"

namespace {

// Plays the imitation rounds by touch and reads back the step, the progress and the sounds. SetUp
// only opens the scene, so each test calls startGame first, which taps the two babies and waits
// for the move list. A round is then a pick, a confirm and a wait for the verdict to run out;
// waitForList is needed before the next pick. The list is gone after a confirm, so it is looked up
// through list() rather than kept across rounds.
class PlayImitation : public playtest::PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        open();
    }
    // Taps the boy, then the girl, and waits until the move list has slid in.
    void startGame() {
        jump(PLAY_STEP_DIAN_NAN);
        EXPECT_NE(effects()->getChildByName("click_head"), nullptr);
        h->tap(centre(node("nan/ren")));
        EXPECT_EQ(step(), PLAY_STEP_DIAN_NV);
        EXPECT_TRUE(shown(node("zhan_nan")));
        h->tap(centre(node("nv/ren")));
        EXPECT_EQ(step(), PLAY_STEP_DONGZUO_NAN_1);
        EXPECT_TRUE(shown(node("zhan_nv")));
        EXPECT_TRUE(shown(node("jindu")));
        waitForList();
    }
    // The step moves on during this wait as well: it is PLAY_STEP_DONGZUO_NAN_1 before the first
    // call and PLAY_STEP_DONGZUO_NV_1 after it. The ASSERT returns from this helper only, so a
    // caller runs on after a failure.
    void waitForList() {
        advance(1.0);
        advance(0.8);  // the list's slide
        ASSERT_NE(list(), nullptr);
    }
    PlayDongZuoListView* list() { return first<PlayDongZuoListView>(view); }
    // Taps move `n` in the list, scrolling the strip first if the move is out of sight.
    void pick(int n) {
        PlayDongZuoListView* moves = list();
        ASSERT_NE(moves, nullptr);
        // Moves count from 1 and icons from 0, so move 1 is the icon at index 0.
        OrvoListIconView* icon = moves->getIcons()[static_cast<size_t>(n - 1)];
        sprout::Node* area = moves->getUINode()->getChildByName("quyu");
        // The box is built from two corners in world space, where the icon's centre is compared
        // with it and the finger is placed.
        const sprout::Vec2 low = area->convertToWorldSpace(sprout::Vec2(0, 0));
        const sprout::Vec2 high = area->convertToWorldSpace(
            sprout::Vec2(area->getContentSize().width, area->getContentSize().height));
        const sprout::Rect box(low.x, low.y, high.x - low.x, high.y - low.y);
        for (int tries = 0; tries < 3 && !box.containsPoint(centre(icon)); ++tries) {
            // The strip follows the finger: an icon below the middle gets +60 a move, and six
            // moves carry the finger 360 points. The icon's place is read again before another
            // swipe, three at most.
            const float dy = centre(icon).y < box.getMidY() ? 60.f : -60.f;
            sprout::Vec2 at(box.getMidX(), box.getMidY());
            h->press(at);
            for (int i = 0; i < 6; ++i) {
                at.y += dy;
                h->move(at);
                h->advanceFrames(1);
            }
            h->release(0);
            advance(1.2);
        }
        ASSERT_TRUE(box.containsPoint(centre(icon))) << "move " << n << " out of sight";
        h->tap(centre(icon));
    }
    void confirm() {
        ASSERT_NE(list(), nullptr);
        h->tap(centre(list()->getUINode()->getChildByName("sure")));
    }
    double progress() { return harness::NodeReadings::read(node("jindu/pro"), "percent").number; }
};

TEST_F(PlayImitation, ThreeMatchesEndTheGameWithTheNextButtonAndBalloons) {
    startGame();
    const PLAY_STEP rounds[] = {PLAY_STEP_DONGZUO_NV_1, PLAY_STEP_DONGZUO_NV_2,
                                PLAY_STEP_DONGZUO_NV_3};
    const double expected[] = {33, 66, 100};
    for (int r = 0; r < 3; ++r) {
        ASSERT_EQ(step(), rounds[r]);
        sprout::Node* boy = view->getUINode()->getChildByName(PlayView::kBoyMoveName);
        ASSERT_NE(boy, nullptr);
        EXPECT_FALSE(shown(view->getNode(std::string(PlayView::kBoyMoveName) + "/nan/bukaixin")));
        pick(view->getBoyMove());
        EXPECT_EQ(view->getGirlMove(), view->getBoyMove());
        EXPECT_NE(view->getUINode()->getChildByName(PlayView::kGirlMoveName), nullptr);
        // Leaves only the confirm's sounds to count, not those of earlier rounds.
        h->clearSounds();
        confirm();
        EXPECT_EQ(list(), nullptr);
        EXPECT_EQ(h->soundCount("doudou.mp3"), 1);
        EXPECT_EQ(h->soundCount("xiao.mp3"), 1);
        // Nothing is claimed while the verdict stands.
        gametest::CountingView* beneath = addViewBeneath();
        h->tap(centre(node("zhan_nv")));
        EXPECT_EQ(beneath->began, 1);
        // Each round adds a view of its own, so the expected count of 1 holds every time.
        beneath->removeFromParent();
        advance(2.05);
        EXPECT_NEAR(progress(), expected[r], 0.01);
        // The third match ends the game, so there is no further list to wait for.
        if (r < 2) waitForList();
    }
    EXPECT_EQ(step(), PLAY_STEP_END);
    EXPECT_EQ(view->getUINode()->getChildByName(PlayView::kGirlMoveName), nullptr);
    EXPECT_EQ(view->getUINode()->getChildByName(PlayView::kBoyMoveName), nullptr);
    EXPECT_TRUE(shown(node("zhan_nv/par")));
    EXPECT_TRUE(shown(node("zhan_nan/par")));
    EXPECT_TRUE(shown(bar()->getNextItem()));
    EXPECT_EQ(count<StepEndView>(view), 1);
}

TEST_F(PlayImitation, AWrongMoveMakesTheGirlSadAndTheRoundIsPlayedAgain) {
    startGame();
    const int boyMove = view->getBoyMove();
    // Takes the move after the boy's and wraps at the end: 1 gives 2, kMoves gives 1. The pick
    // stays in range and is not his own.
    pick(boyMove % PlayView::kMoves + 1);
    confirm();
    EXPECT_EQ(h->soundCount("ku.mp3"), 1);
    EXPECT_TRUE(shown(view->getNode(std::string(PlayView::kGirlMoveName) + "/nv/bukaixin")));
    advance(2.05);
    EXPECT_EQ(step(), PLAY_STEP_DONGZUO_NAN_1);
    EXPECT_NEAR(progress(), 0, 0.01);
    EXPECT_EQ(view->getGirlMove(), 0);  // the new round starts without a pick
    waitForList();
    EXPECT_EQ(step(), PLAY_STEP_DONGZUO_NV_1);
}

TEST_F(PlayImitation, AConfirmWithoutAPickIsAWrongMove) {
    startGame();
    // In the first round nothing was ever picked: there is no move of the girl's to look in.
    confirm();
    EXPECT_EQ(h->soundCount("ku.mp3"), 1);
    EXPECT_EQ(h->soundCount("xiao.mp3"), 0);
    advance(2.05);
    EXPECT_EQ(step(), PLAY_STEP_DONGZUO_NAN_1);
    waitForList();
    // A match, then a round whose confirm comes without a pick of its own: the earlier pick
    // does not count, even when the boy repeats his move.
    pick(view->getBoyMove());
    confirm();
    advance(2.05);
    waitForList();
    ASSERT_EQ(step(), PLAY_STEP_DONGZUO_NV_2);
    // The first confirm already played ku.mp3 once; without this the count below would be 2.
    h->clearSounds();
    confirm();
    EXPECT_EQ(h->soundCount("ku.mp3"), 1);
    advance(2.05);
    // Only the second round is replayed, and the 33 won by the first match stays.
    EXPECT_EQ(step(), PLAY_STEP_DONGZUO_NAN_2);
    EXPECT_NEAR(progress(), 33, 0.01);
}

TEST_F(PlayImitation, APulledOutMoveIsPickedWhereverItIsLetGo) {
    startGame();
    PlayDongZuoListView* moves = list();
    OrvoListIconView* icon = moves->getIcons()[0];
    const sprout::Vec2 start = centre(icon);
    h->press(start);
    h->advanceFrames(1);
    // A sideways move pulls a copy out of the strip, whereas the vertical swipes in pick() scroll
    // it.
    h->move(start + sprout::Vec2(-150, 0));
    h->advanceFrames(1);
    ASSERT_NE(dragCopy(), nullptr);
    h->move(start + sprout::Vec2(-400, 50));
    h->advanceFrames(1);
    h->release(0);
    advance(0.4);
    EXPECT_EQ(view->getGirlMove(), 1);
    EXPECT_EQ(dragCopy(), nullptr);
}

}  // namespace
