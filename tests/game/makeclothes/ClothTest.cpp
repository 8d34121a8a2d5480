// Steps 1-6 of making clothes: the chalk outline traced mark by mark, the four cut lines with
// the automatic cut and the pieces sliding away.
#include "tests/game/makeclothes/MakeClothesTest.h"

namespace makeclothestest {
namespace {

using MarkState = std::vector<int>;

// Reads the opacities in mark order, so a whole line can be compared in one expectation and a
// failure prints every mark's value.
MarkState opacities(const std::vector<Node*>& marks) {
    MarkState out;
    for (Node* mark : marks)
        out.push_back(mark->getOpacity());
    return out;
}

// Until the chalk arrives nothing invites a touch: the next button, the segments and all four cut
// lines are hidden, while the outline's marks already stand at their pending opacity.
TEST_F(MakeClothesTest, TheChalkArrivesAfterOneAndAHalfSecondsWithEveryMarkPending) {
    open();
    EXPECT_EQ(step(), MAKECLOTHES_STEP_START);
    EXPECT_FALSE(bar()->getNextItem()->isVisible());
    for (Node* mark : marks("huaxian"))
        EXPECT_EQ(mark->getOpacity(), MakeClothesView::kMarkPending);
    EXPECT_EQ(countShown(segments()), 0);
    for (int line = 1; line <= 4; ++line)
        EXPECT_FALSE(at(ui(), "jiandao" + std::to_string(line))->isVisible());
    EXPECT_FALSE(shown(tool("fenbi")));

    advance(1.4);
    EXPECT_EQ(step(), MAKECLOTHES_STEP_START);
    // Steps frame by frame and stops on the very frame the step changes, so the checks below still
    // see the chalk off screen at the start of its flight. At 60 frames a second the limit of 10
    // frames ends at about 1.57 s, which brackets the 1.5 s wait from above as the 1.4 s does from
    // below.
    for (int frame = 0; frame < 10 && step() == MAKECLOTHES_STEP_START; ++frame)
        h->advanceFrames(1);
    EXPECT_EQ(step(), MAKECLOTHES_STEP_CHALK);
    EXPECT_EQ(h->soundCount("daojuchuxian.mp3"), 1);
    EXPECT_TRUE(shown(tool("fenbi")));
    EXPECT_EQ(tool("fenbi")->getOpacity(), 255);
    EXPECT_LT(tool("fenbi")->getPositionX(), 0.f);  // flying in from the left
    advance(0.6);
    EXPECT_NEAR(tool("fenbi")->getPositionX(), 512.f, 0.5f);
    for (const char* other : {"jiandao", "zhen", "xian"})
        EXPECT_FALSE(shown(tool(other))) << other;
}

TEST_F(MakeClothesTest, TracingTheWholeOutlineDrawsEverySegmentAndBringsTheScissors) {
    open();
    // 2.2 s covers the 1.5 s wait and the 0.6 s flight, so the chalk is at rest when it is
    // grabbed.
    advance(2.2);
    trace("huaxian");
    const std::vector<Node*> all = marks("huaxian");
    EXPECT_EQ(countReached(all), static_cast<int>(all.size()));
    EXPECT_EQ(picture(all[3]), MakeClothesView::kMarkReachedPicture);
    // A segment joins a mark to the one before it, so n marks reached show n - 1 segments.
    EXPECT_EQ(countShown(segments()), static_cast<int>(all.size()) - 1);
    EXPECT_EQ(step(), MAKECLOTHES_STEP_CHALK);  // until the finger lifts
    lift();
    EXPECT_EQ(step(), MAKECLOTHES_STEP_CUT1);
    EXPECT_FALSE(flag("huaxian")->isVisible());
    EXPECT_FALSE(at(at(ui(), "huaxian"), "tishi")->isVisible());
    EXPECT_TRUE(at(ui(), "jiandao1")->isVisible());
    EXPECT_EQ(countShown(segments()), static_cast<int>(all.size()) - 1);  // the chalk stays
    EXPECT_TRUE(shown(tool("jiandao")));
    // The used chalk may be hidden or merely transparent; either passes, since neither can be
    // pressed again.
    EXPECT_FALSE(shown(tool("fenbi")) && tool("fenbi")->getOpacity() > 0);
}

// Progress is one pending index: a point is compared with that mark alone, so passing over later
// marks neither counts them nor moves the index.
TEST_F(MakeClothesTest, MarksCountOnlyInOrderAndEachPendingMarkIsTheOnlyOneTested) {
    open();
    advance(2.2);
    const std::vector<Node*> all = marks("huaxian");
    ASSERT_GE(all.size(), 4u);
    const Vec2 offset = grabChalk();
    // The first mark pulses as soon as the chalk is held.
    EXPECT_GE(all[0]->getOpacity(), MakeClothesView::kMarkNextLow);
    EXPECT_GT(all[0]->getNumberOfRunningActions(), 0u);
    // Skipping ahead marks nothing.
    reach(worldOf(all[2]), offset);
    reach(worldOf(all[3]), offset);
    EXPECT_EQ(countReached(all), 0);
    // In order they count; skipping mark 1 leaves mark 2 pending.
    reach(worldOf(all[0]), offset);
    // Mark 0 is reached and mark 1 is pending, so touching mark 2 leaves the count at 1.
    reach(worldOf(all[2]), offset);
    EXPECT_EQ(countReached(all), 1);
    EXPECT_EQ(countShown(segments()), 0);  // no segment before the second mark
    // With the gap filled, mark 2 has to be visited again; its earlier touch was not remembered.
    // Three marks reached then show segments 0 and 1.
    reach(worldOf(all[1]), offset);
    reach(worldOf(all[2]), offset);
    EXPECT_EQ(countReached(all), 3);
    EXPECT_EQ(countShown(segments()), 2);
    EXPECT_TRUE(segments()[0]->isVisible());
    EXPECT_TRUE(segments()[1]->isVisible());
    // The next one pulses between 150 and 200.
    advance(0.25);
    // The lower bound is strict, unlike the check on the first mark: a quarter of a second into
    // the pulse the opacity must have left its low end, so a mark merely set to that value would
    // fail.
    EXPECT_GT(all[3]->getOpacity(), MakeClothesView::kMarkNextLow);
    EXPECT_LE(all[3]->getOpacity(), MakeClothesView::kMarkNextHigh);
}

TEST_F(MakeClothesTest, LiftingOneMarkShortResetsTheWholeLine) {
    open();
    advance(2.2);
    const std::vector<Node*> all = marks("huaxian");
    const int n = static_cast<int>(all.size());
    // Traces marks 0 to n - 3. With 10 marks that is 0 to 7, leaving mark 8 as the next and mark 9
    // still untouched at the pending opacity.
    const Vec2 offset = trace("huaxian", n - 2);
    EXPECT_TRUE(all[0]->isVisible());
    EXPECT_EQ(all[n - 1]->getOpacity(), MakeClothesView::kMarkPending);
    // The second-to-last mark brings in the last one, which lies on the first: the first
    // makes way.
    reach(worldOf(all[n - 2]), offset);
    EXPECT_FALSE(all[0]->isVisible());
    // The first mark is hidden without being undone: it keeps its reached opacity, and the segment
    // count below still includes the one leading from it.
    EXPECT_EQ(all[0]->getOpacity(), MakeClothesView::kMarkReached);
    EXPECT_GE(all[n - 1]->getOpacity(), MakeClothesView::kMarkNextLow);
    EXPECT_GT(all[n - 1]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(countShown(segments()), n - 2);
    lift();
    EXPECT_EQ(step(), MAKECLOTHES_STEP_CHALK);
    EXPECT_EQ(countShown(segments()), 0);
    for (Node* mark : all) {
        // The reset has to undo everything the trace changed: visibility for the first mark,
        // opacity and picture for the reached ones, and the endless pulse on the last.
        EXPECT_TRUE(mark->isVisible());
        EXPECT_EQ(mark->getOpacity(), MakeClothesView::kMarkPending);
        EXPECT_EQ(picture(mark), MakeClothesView::kMarkPicture);
        EXPECT_EQ(mark->getNumberOfRunningActions(), 0u);
    }
    // The next drag begins again at the first mark: the last one counts for nothing.
    advance(0.4);
    // The 0.4 s before this outlasts the copy's flight back of about 0.3 s; a press during that
    // flight would not start a drag.
    const Vec2 again = grabChalk();
    EXPECT_EQ(again, offset);
    reach(worldOf(all[3]), again);
    reach(worldOf(all[2]), again);
    EXPECT_EQ(countReached(all), 0);
    EXPECT_GE(all[0]->getOpacity(), MakeClothesView::kMarkNextLow);
}

TEST_F(MakeClothesTest, ACutFollowsEveryMarkAtThreeTenthsOfASecondAndThePieceSlidesAway) {
    open();
    playTo(MAKECLOTHES_STEP_CUT1);
    advance(0.6);
    const std::vector<Node*> line = marks("jiandao1");
    const int n = static_cast<int>(line.size());
    Node* piece = at(ui(), "bu2");
    // The slide is checked relative to this position, so it must be read before the cut starts.
    const Vec2 pieceStart = piece->getPosition();
    trace("jiandao1");
    EXPECT_FALSE(h->isSoundPlaying("jiandao.mp3"));
    // Released without running a frame, so that the cut's clock starts at zero and the loop below
    // samples it at exact multiples of the time per mark.
    h->release();  // the cut starts here: no frame yet

    // The held scissors are used up and the automatic pair takes over.
    EXPECT_EQ(tool("jiandao")->getOpacity(), 0);
    Node* scissors = at(ui(), MakeClothesView::kCutScissorsName);
    ASSERT_NE(scissors, nullptr);
    EXPECT_EQ(scissors->getAnchorPoint(), Vec2(0.f, 1.f));
    EXPECT_TRUE(h->isSoundLooping("jiandao.mp3"));
    EXPECT_TRUE(view()->getIsCutting());
    // It stands on each mark in turn, wherever the line's layout puts the marks.
    for (int k = 0; k < n; ++k) {
        // After k + 1 intervals the scissors stand on mark k: mark 0 at 0.3 s, mark 1 at 0.6 s.
        // The last mark's interval also ends the cut, so with 5 marks positions are compared up to
        // 1.2 s and at 1.5 s the scissors are already gone.
        advance(MakeClothesView::kCutSecondsPerMark);
        if (k < n - 1) {
            ASSERT_EQ(at(ui(), MakeClothesView::kCutScissorsName), scissors) << k;
            const Vec2 want = worldOf(line[k]), got = worldOf(scissors);
            EXPECT_NEAR(got.x, want.x, 0.5f) << k;
            EXPECT_NEAR(got.y, want.y, 0.5f) << k;
            EXPECT_EQ(step(), MAKECLOTHES_STEP_CUT1);
        }
    }
    // 0.3 s a mark, then the piece slides left and the next line comes.
    EXPECT_EQ(at(ui(), MakeClothesView::kCutScissorsName), nullptr);
    EXPECT_FALSE(h->isSoundPlaying("jiandao.mp3"));
    EXPECT_EQ(step(), MAKECLOTHES_STEP_CUT2);
    EXPECT_FALSE(at(ui(), "jiandao1")->isVisible());
    EXPECT_TRUE(at(ui(), "jiandao2")->isVisible());
    // The step advances while the piece is still on screen: the slide overlaps the next step, and
    // the piece is hidden when the slide ends.
    EXPECT_TRUE(piece->isVisible());
    advance(MakeClothesView::kPieceSlideSeconds);
    EXPECT_FALSE(piece->isVisible());
    EXPECT_NEAR(piece->getPositionX(), pieceStart.x - MakeClothesView::kPieceSlide, 0.5f);
    EXPECT_TRUE(shown(tool("jiandao")));
    // The tool was made transparent when the cut began, so each new line must restore its opacity
    // or it could not be pressed.
    EXPECT_EQ(tool("jiandao")->getOpacity(), 255);
}

TEST_F(MakeClothesTest, TheScissorsFollowTheMarksOnAWideScreenToo) {
    open({2340, 1080});
    playTo(MAKECLOTHES_STEP_CUT2);
    advance(0.6);
    const std::vector<Node*> line = marks("jiandao2");
    trace("jiandao2");
    h->release();
    Node* scissors = at(ui(), MakeClothesView::kCutScissorsName);
    ASSERT_NE(scissors, nullptr);
    // Three intervals bring the scissors to the third mark, index 2. Comparing world positions
    // shows up a missing or doubled layout scale, which a window of the design size would hide.
    advance(MakeClothesView::kCutSecondsPerMark * 3);
    const Vec2 want = worldOf(line[2]), got = worldOf(scissors);
    EXPECT_NEAR(got.x, want.x, 0.5f);
    EXPECT_NEAR(got.y, want.y, 0.5f);
}

TEST_F(MakeClothesTest, ACutLeftShortResetsTheLineAndKeepsTheScissors) {
    open();
    playTo(MAKECLOTHES_STEP_CUT1);
    advance(0.6);
    const std::vector<Node*> line = marks("jiandao1");
    // Every mark but the last is reached, so the release must count as a failed attempt and no
    // automatic cut may start.
    trace("jiandao1", static_cast<int>(line.size()) - 1);
    lift();
    EXPECT_EQ(at(ui(), MakeClothesView::kCutScissorsName), nullptr);
    EXPECT_FALSE(h->isSoundPlaying("jiandao.mp3"));
    EXPECT_EQ(opacities(line), MarkState(line.size(), MakeClothesView::kMarkPending));
    // Opacity says nothing about visibility, so marks left hidden would slip past the comparison
    // above.
    EXPECT_EQ(countShown(line), static_cast<int>(line.size()));
    advance(0.4);
    EXPECT_EQ(step(), MAKECLOTHES_STEP_CUT1);
    EXPECT_EQ(tool("jiandao")->getOpacity(), 255);
}

TEST_F(MakeClothesTest, BeforeLineThreeTheClothMovesUpByOneHundredFiftyScaledPoints) {
    open({2340, 1080});
    playTo(MAKECLOTHES_STEP_CUT2);
    // Position and scale are read before the cut, because the move is measured from here.
    const float y = ui()->getPositionY();
    const float scale = ui()->getScaleY();
    ASSERT_GT(scale, 1.f);  // the layout is scaled up on this screen
    advance(0.6);
    trace("jiandao2");
    lift();
    // The cut lasts 0.3 s for each mark, so this wait ends as the cloth starts to move.
    advance(MakeClothesView::kCutSecondsPerMark * static_cast<double>(marks("jiandao2").size()));
    EXPECT_EQ(step(), MAKECLOTHES_STEP_CUT3);
    advance(0.25);
    // Halfway through, the cloth must be at least 10 points from both ends, which rules out a
    // jump. At the fitting scale 1080 / 768 = 1.40625 the whole move is about 210.9 points.
    EXPECT_GT(ui()->getPositionY(), y + 10.f);
    EXPECT_LT(ui()->getPositionY(), y + 150.f * scale - 10.f);
    advance(0.3);
    EXPECT_NEAR(ui()->getPositionY(), y + 150.f * scale, 0.5f);
    EXPECT_TRUE(at(ui(), "jiandao3")->isVisible());
    EXPECT_FALSE(at(ui(), "jiandao2")->isVisible());
}

TEST_F(MakeClothesTest, ALineWithoutMarksNeitherPulsesNorWaitsForTheCut) {
    open();
    playTo(MAKECLOTHES_STEP_CUT1);
    advance(0.6);
    // Emptied before the scissors are grabbed, so the drag begins with no first mark to pulse.
    flag("jiandao1")->removeAllChildren();
    grabScissors();
    // The move runs the mark test against an empty line, which must not reach for a pending mark.
    h->move(Vec2(300, 300));
    h->advanceFrames(1);
    lift();
    // Complete by the rule, and nothing to follow: the next line at once.
    EXPECT_EQ(step(), MAKECLOTHES_STEP_CUT2);
    EXPECT_EQ(at(ui(), MakeClothesView::kCutScissorsName), nullptr);
    EXPECT_FALSE(h->isSoundPlaying("jiandao.mp3"));
    EXPECT_FALSE(view()->getIsCutting());
}

TEST_F(MakeClothesTest, AnOutlineWithFewerSegmentsThanMarksDrawsWhatItHas) {
    open();
    advance(2.2);
    // Segments are matched to marks by index, mark k showing segment k - 1. With three left, the
    // fifth mark is the first to find none, and tracing must carry on past it.
    Node* xian = at(at(ui(), "huaxian"), "xian");
    const std::vector<Node*> all = marks("huaxian");
    // Keep only the first three segments.
    while (xian->getChildren().size() > 3)
        xian->getChildren().back()->removeFromParent();
    trace("huaxian");
    EXPECT_EQ(countReached(all), static_cast<int>(all.size()));
    EXPECT_EQ(countShown(xian->getChildren()), 3);
    lift();
    // Completion depends on the marks, not on how many segments were drawn.
    EXPECT_EQ(step(), MAKECLOTHES_STEP_CUT1);
}

TEST_F(MakeClothesTest, LeavingMidCutStopsTheScissors) {
    struct Case {
        const char* how;
        bool navigate;
    };
    for (const Case& c : {Case{"by the map", true}, Case{"by removing the view", false}}) {
        SCOPED_TRACE(c.how);
        open();
        playTo(MAKECLOTHES_STEP_CUT1);
        advance(0.6);
        trace("jiandao1");
        lift();
        advance(0.5);
        // Half a second falls within the second mark's interval. Without this check the silence
        // asserted below could simply mean that the cut had never started.
        ASSERT_TRUE(h->isSoundLooping("jiandao.mp3"));
        if (c.navigate) {
            jumpTo(SCENE_MAP);
        } else {
            // Here the scene stays and the view alone goes, so the view's own removal has to stop
            // the looping sound.
            view()->removeFromParent();
            h->advanceFrames(1);
        }
        EXPECT_FALSE(h->isSoundPlaying("jiandao.mp3"));
        // Waits long enough for any leftover step of the cut to run and start the sound again.
        advance(5);
        EXPECT_FALSE(h->isSoundPlaying("jiandao.mp3"));
        // Drops the running game so that the next case opens a fresh one.
        h.reset();
    }
}

TEST_F(MakeClothesTest, OnlyTheStepsToolStartsADrag) {
    open();
    advance(2.2);
    // The scissors are hidden in step 2; bring them out by hand: still no drag.
    tool("jiandao")->setVisible(true);
    tool("jiandao")->setOpacity(255);
    // The scissors are visible and opaque now, so the press can land on them; a missing copy then
    // comes from the step's rule and not from a press that hit nothing.
    h->press(centre(tool("jiandao")));
    EXPECT_EQ(dropCopy(), nullptr);
    lift();
    EXPECT_EQ(step(), MAKECLOTHES_STEP_CHALK);
    EXPECT_EQ(countReached(marks("huaxian")), 0);
}

}  // namespace
}  // namespace makeclothestest
