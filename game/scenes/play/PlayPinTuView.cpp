/*
 * Shows the puzzle pop-up over a gray layer, with one of two boards and the list of pieces.
 * onRun() builds both boards with empty slots and fills the list after a short delay; onEnter()
 * shows the board that getPinTu() picks from the scene's step. The list asks the same getPinTu(),
 * so the board on view is the one that takes the pieces.
 */
#include "game/scenes/play/PlayPinTuView.h"

#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/scenes/play/PlayPinTuListView.h"
#include "game/scenes/play/PlayView.h"

PlayPinTuView* PlayPinTuView::create() {
    return createHelper(new (std::nothrow) PlayPinTuView());
}

void PlayPinTuView::onRun() {
    addGrayLayer();
    sprout::Node* ui =
        OrvoReaderManager::getActionNodeFromStudio(kLayoutFile, ALIGN_CENTER, SCALE_SMALL, true);
    setUINode(ui);
    addChild(ui);
    list_ = PlayPinTuListView::create();
    if (list_) addSUINode(list_, ADD_UI_POP);
    for (const char* name : {"pintu1", "pintu2"}) {
        sprout::Node* board = ui->getChildByName(name);
        if (!board) continue;
        // Opacity 1 is the empty state that the list looks for (below 2). It must be set before
        // addList() runs, or slots the layout left at 255 would count as filled.
        for (sprout::Node* slot : board->getChildren())
            if (slot->getName() == "pintu") slot->setOpacity(1);
    }
    // The callback runs later, so it holds its own reference rather than the plain list_ pointer;
    // it is null if the list could not be created.
    sprout::RefPtr<PlayPinTuListView> list(list_);
    runAction(sprout::Sequence::create(sprout::DelayTime::create(kListDelay),
                                       sprout::CallFunc::create([list] {
                                           if (list) list->addList();
                                       })));
}

void PlayPinTuView::onEnter() {
    OrvoBaseView::onEnter();
    sprout::Node* ui = getUINode();
    if (!ui) return;
    for (const char* name : {"pintu1", "pintu2"})
        if (sprout::Node* board = ui->getChildByName(name)) board->setVisible(false);
    if (sprout::Node* board = getPinTu()) board->setVisible(true);
}

// Worked out anew at each call, so a step change while the puzzle is open would switch boards.
// Without a scene, or at a step other than the boy's puzzle, the answer is the girl's board.
sprout::Node* PlayPinTuView::getPinTu() {
    sprout::Node* ui = getUINode();
    if (!ui) return nullptr;
    auto* scene = dynamic_cast<PlayView*>(getParent());
    const bool boy = scene && scene->getStep() == PLAY_STEP_PINTU_NAN;
    return ui->getChildByName(boy ? "pintu2" : "pintu1");
}
