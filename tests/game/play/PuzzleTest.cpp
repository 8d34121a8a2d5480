// The puzzle: two boards of nine slots, pieces pulled out of a list.
#include "game/framework/OrvoListIconView.h"
#include "game/scenes/play/PlayPinTuListView.h"
#include "game/scenes/play/PlayPinTuView.h"
#include "tests/game/play/PlayTest.h"

namespace {

class PlayPuzzle : public playtest::PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        open();
    }
    // Places the puzzle for the baby and waits until the pieces have slid in.
    PlayPinTuView* openPuzzle(bool boy) {
        jump(boy ? PLAY_STEP_PINTU_NAN : PLAY_STEP_PINTU_NV);
        dragToolTo("pintu", node(boy ? "nan/pintu" : "nv/pintu"));
        advance(1.0);
        return first<PlayPinTuView>(view);
    }
    static sprout::Node* slot(PlayPinTuView* puzzle, const char* board, int tag) {
        for (sprout::Node* child : puzzle->getUINode()->getChildByName(board)->getChildren())
            if (child->getName() == "pintu" && child->getTag() == tag) return child;
        return nullptr;
    }
    static OrvoListIconView* piece(PlayPinTuView* puzzle, int number) {
        for (OrvoListIconView* icon : puzzle->getListView()->getIcons())
            if (icon->getIconNum() == number) return icon;
        return nullptr;
    }
    // Pulls the piece out of the strip sideways and lets go with its working point on `target`.
    void pull(PlayPinTuView* puzzle, int number, sprout::Node* target) {
        OrvoListIconView* icon = piece(puzzle, number);
        ASSERT_NE(icon, nullptr) << number;
        const sprout::Vec2 start = centre(icon);
        h->press(start);
        h->advanceFrames(1);
        h->move(start + sprout::Vec2(-40, 0));
        h->advanceFrames(1);
        h->move(start + sprout::Vec2(-120, 0));
        h->advanceFrames(1);
        ASSERT_NE(dragCopy(), nullptr);
        moveWorkTo(centre(target) + sprout::Vec2(5, 5));
        moveWorkTo(centre(target));
        h->release(0);
        advance(0.7);  // flight back or the strip's new slide
    }
};

TEST_F(PlayPuzzle, APieceFitsOnlyItsOwnSlotOfTheShownBoard) {
    PlayPinTuView* puzzle = openPuzzle(false);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_TRUE(shown(puzzle->getUINode()->getChildByName("pintu1")));
    EXPECT_FALSE(shown(puzzle->getUINode()->getChildByName("pintu2")));
    EXPECT_EQ(puzzle->getListView()->getIcons().size(), 9u);
    EXPECT_EQ(slot(puzzle, "pintu1", 5)->getOpacity(), 1);

    pull(puzzle, 1, slot(puzzle, "pintu1", 2));  // the wrong slot
    EXPECT_EQ(slot(puzzle, "pintu1", 2)->getOpacity(), 1);
    EXPECT_EQ(slot(puzzle, "pintu1", 1)->getOpacity(), 1);
    EXPECT_EQ(puzzle->getListView()->getIcons().size(), 9u);
    EXPECT_EQ(dragCopy(), nullptr);

    pull(puzzle, 1, slot(puzzle, "pintu1", 1));
    EXPECT_EQ(slot(puzzle, "pintu1", 1)->getOpacity(), 255);
    EXPECT_EQ(slot(puzzle, "pintu2", 1)->getOpacity(), 1);  // the hidden board takes nothing
    EXPECT_EQ(puzzle->getListView()->getIcons().size(), 8u);
    EXPECT_EQ(piece(puzzle, 1), nullptr);
    EXPECT_EQ(step(), PLAY_STEP_PINTU_NV);
}

TEST_F(PlayPuzzle, BothBoardsCompleteAndTheBabiesAreHappyInTurn) {
    PlayPinTuView* puzzle = openPuzzle(false);
    ASSERT_NE(puzzle, nullptr);
    for (int n = 1; n <= 9; ++n)
        pull(puzzle, n, slot(puzzle, "pintu1", n));
    // The list and the puzzle pop out, then the girl is happy for 2 s.
    advance(0.1);
    EXPECT_EQ(step(), PLAY_STEP_PINTU_NV_HAO);
    EXPECT_EQ(first<PlayPinTuView>(view), nullptr);
    EXPECT_FALSE(shown(node("nv")));
    advance(2.1);
    ASSERT_EQ(step(), PLAY_STEP_PINTU_NAN);
    EXPECT_TRUE(shown(node("nv")));
    EXPECT_EQ(node("nv/pintu")->getOpacity(), 255);

    advance(0.6);
    dragToolTo("pintu", node("nan/pintu"));
    advance(1.0);
    puzzle = first<PlayPinTuView>(view);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_FALSE(shown(puzzle->getUINode()->getChildByName("pintu1")));
    EXPECT_TRUE(shown(puzzle->getUINode()->getChildByName("pintu2")));
    EXPECT_EQ(harness::NodeReadings::picture(piece(puzzle, 1)->getChildByName("icon")),
              "1/1/pin2_1.png");
    for (int n = 1; n <= 9; ++n)
        pull(puzzle, n, slot(puzzle, "pintu2", n));
    advance(0.1);
    EXPECT_EQ(step(), PLAY_STEP_PINTU_NAN_HAO);
    advance(2.1);
    EXPECT_EQ(step(), PLAY_STEP_WANJU_NV);
    EXPECT_FALSE(shown(node("nv/pintu")));
    EXPECT_FALSE(shown(node("nan/pintu")));
}

TEST_F(PlayPuzzle, OnlyTheBoardsSlotsTakePieces) {
    PlayPinTuView* puzzle = openPuzzle(false);
    ASSERT_NE(puzzle, nullptr);
    // Something else on the board that carries a piece's number (its guide, a decoration).
    sprout::Node* board = puzzle->getUINode()->getChildByName("pintu1");
    sprout::Node* other = board->getChildByName("di");
    ASSERT_NE(other, nullptr);
    other->setTag(1);
    other->setOpacity(1);
    pull(puzzle, 1, slot(puzzle, "pintu1", 9));  // over the guide, away from slot 1
    EXPECT_EQ(other->getOpacity(), 1);
    EXPECT_EQ(puzzle->getListView()->getIcons().size(), 9u);
    pull(puzzle, 1, slot(puzzle, "pintu1", 1));
    EXPECT_EQ(slot(puzzle, "pintu1", 1)->getOpacity(), 255);
}

TEST_F(PlayPuzzle, AClosingPuzzleStartsNoPullOut) {
    PlayPinTuView* puzzle = openPuzzle(false);
    ASSERT_NE(puzzle, nullptr);
    OrvoListIconView* icon = piece(puzzle, 1);
    ASSERT_NE(icon, nullptr);
    const sprout::Vec2 start = centre(icon);
    view->removeSUINode(puzzle, ADD_UI_POP, {});  // going (as when it is done)
    h->press(start);
    h->advanceFrames(1);
    h->move(start + sprout::Vec2(-150, 0));
    h->advanceFrames(1);
    EXPECT_EQ(dragCopy(), nullptr);
    h->release(0);
    advance(0.7);
    EXPECT_EQ(first<PlayPinTuView>(view), nullptr);
    EXPECT_EQ(dragCopy(), nullptr);
    // Nothing is left that swallows touches.
    gametest::CountingView* beneath = addViewBeneath();
    h->tap(sprout::Vec2(500, 300));
    EXPECT_EQ(beneath->began, 1);
}

}  // namespace
