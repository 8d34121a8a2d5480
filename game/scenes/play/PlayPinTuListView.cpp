/*
 * Fills a strip with the pieces whose slots are still empty and lets the player drag them onto the
 * board. The puzzle's state lives in the opacity of the board's slots: addList() reads it to
 * choose the pieces, a matching move raises it to 255, and the end of the drag reads it again to
 * choose between a new strip and closing the puzzle. Between the move and the end, the hidden drag
 * copy is the sign that a piece was placed. The board is found through the parent, so the list
 * works only as a child of the puzzle.
 */
#include "game/scenes/play/PlayPinTuListView.h"

#include <new>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoListIconView.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/scenes/play/PlayPinTuView.h"
#include "game/scenes/play/PlayView.h"

namespace {
constexpr int kPieces = 9;
// A slot is empty below this opacity, filled at 255.
constexpr int kEmptyBelow = 2;

bool isSlot(sprout::Node* node) {
    return node->getName() == "pintu";
}
}  // namespace

PlayPinTuListView* PlayPinTuListView::create() {
    return createHelper(new (std::nothrow) PlayPinTuListView());
}

// Null when the list has no parent or a parent of another type; the callers check for it.
PlayPinTuView* PlayPinTuListView::getPinTuView() {
    return dynamic_cast<PlayPinTuView*>(getParent());
}

void PlayPinTuListView::onRun() {
    sprout::Node* ui =
        OrvoReaderManager::getActionNodeFromStudio(kLayoutFile, ALIGN_CENTER, SCALE_SMALL, true);
    setUINode(ui);
    addChild(ui);
}

// Does nothing without a board. Only opacity 255 counts as placed, so with slots 1 to 4 filled the
// strip gets pieces 5 to 9.
void PlayPinTuListView::addList() {
    PlayPinTuView* puzzle = getPinTuView();
    sprout::Node* board = puzzle ? puzzle->getPinTu() : nullptr;
    if (!board) return;
    const std::string prefix = board->getName() == "pintu2" ? "1/1/pin2_" : "1/1/pin1_";
    std::vector<OrvoListIconView*> icons;
    for (int n = 1; n <= kPieces; ++n) {
        bool placed = false;
        for (sprout::Node* slot : board->getChildren())
            if (isSlot(slot) && slot->getTag() == n && slot->getOpacity() == 255) placed = true;
        if (placed) continue;
        OrvoListIconView* icon = OrvoListIconView::create();
        if (!icon) continue;
        icon->setIconNum(n);
        icon->setListView(this);
        icon->addFile(prefix + std::to_string(n) + ".png", 1.f);
        // The vector holds plain pointers and owns nothing, so each icon carries a reference of
        // its own into addIconView().
        icon->retain();
        icons.push_back(icon);
    }
    setIsDroped(true);
    addIconView(&icons, LIST_VERTICAL);
    onRunEndSlideStart();
}

bool PlayPinTuListView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    // While the puzzle closes, its list starts no pull-out: the copy would outlive the list.
    // The touch is claimed and ignored, like that of any view that is going.
    PlayPinTuView* puzzle = getPinTuView();
    if (puzzle && puzzle->getIsClose()) return !holdsClaimedTouch();
    return OrvoListView::onTouchBegan(touch, event);
}

void PlayPinTuListView::onDropListMoved(sprout::Touch* touch) {
    auto* piece = dynamic_cast<OrvoListIconView*>(getDropNode());
    sprout::Sprite* copy = getDropingView();
    PlayPinTuView* puzzle = getPinTuView();
    sprout::Node* board = puzzle ? puzzle->getPinTu() : nullptr;
    if (piece && copy && copy->isVisible() && board) {
        // The test point lies up and left of the finger, by 0.3 of the copy's shown size: 30
        // points each way for a copy of 100 by 100.
        const sprout::Vec2 at = getDropWorkPoint(touch, -0.3f, 0.3f);
        for (sprout::Node* slot : board->getChildren()) {
            // Only the board's slots take pieces: they are what completion counts.
            if (!isSlot(slot) || slot->getTag() != piece->getIconNum() ||
                slot->getOpacity() >= kEmptyBelow || !getIsClickNode(slot, at))
                continue;
            // Ends the search for this drag, since later moves need a visible copy, and tells
            // onDropListEnded() that the piece was placed.
            copy->setVisible(false);
            slot->setOpacity(255);
            OrvoEffectManager::getInstance()->playToFlatToInit(slot, 1.f, 1.f);
            OrvoEffectManager::getInstance()->addOpenPar(slot);
        }
    }
    onDropMove(touch);
}

void PlayPinTuListView::onDropListEnded(sprout::Touch* touch) {
    // Closing the puzzle removes this list from its parent; the reference keeps it alive until the
    // method returns.
    sprout::RefPtr<PlayPinTuListView> keep(this);
    sprout::Sprite* copy = getDropingView();
    if (!copy || copy->isVisible()) {
        onDropEnd(touch);  // not placed: the copy flies back
        return;
    }
    // This path skips onDropEnd(), so it removes the copy and clears both pointers itself;
    // otherwise they would still name the finished drag.
    copy->removeFromParent();
    setDropingView(nullptr);
    setDropNode(nullptr);
    PlayPinTuView* puzzle = getPinTuView();
    sprout::Node* board = puzzle ? puzzle->getPinTu() : nullptr;
    if (!board) return;
    // One slot at opacity 1 is enough to go on: with eight at 255 and one at 1, the strip is
    // rebuilt with the last piece.
    bool complete = true;
    for (sprout::Node* slot : board->getChildren())
        if (isSlot(slot) && slot->getOpacity() <= 1) complete = false;
    if (!complete) {
        addList();
        return;
    }
    // The scene and its step are read before the puzzle is removed, because the way to them leads
    // through the puzzle's parent.
    auto* scene = dynamic_cast<PlayView*>(puzzle->getParent());
    puzzle->removeSUINode(this, ADD_UI_POP, {});
    if (!scene) return;
    sprout::RefPtr<PlayView> view(scene);
    const PLAY_STEP step = scene->getStep();
    // The callback owns a reference to the scene and a copy of the step, so it depends on neither
    // the list nor the puzzle. At a step other than the two puzzle steps it changes nothing.
    scene->removeSUINode(puzzle, ADD_UI_POP, [view, step] {
        if (step == PLAY_STEP_PINTU_NV)
            view->onChangeStep(PLAY_STEP_PINTU_NV_HAO);
        else if (step == PLAY_STEP_PINTU_NAN)
            view->onChangeStep(PLAY_STEP_PINTU_NAN_HAO);
    });
}
