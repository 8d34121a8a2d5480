/*
 * Runs the sewing pop-up, where the thread marks on the button are the only record of progress:
 * opacity 1 means open, 255 means sewn. onRun loads the boy's or the girl's layout and, after a
 * short delay, slides the needle in. A touch on the needle is claimed and drags a copy of it, each
 * move fills the marks under its tip, and the release checks whether all are full. If so, the
 * pop-up closes and the scene shows the sewn threads.
 */
#include "game/scenes/repairclothes/RepairClothesNiuKouView.h"

#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/scenes/repairclothes/RepairClothesTask.h"
#include "game/scenes/repairclothes/RepairClothesView.h"

namespace {
constexpr float kToolDelay = 0.5f;
constexpr uint8_t kOpenOpacity = 1;
}  // namespace

RepairClothesNiuKouView* RepairClothesNiuKouView::create() {
    return createHelper(new (std::nothrow) RepairClothesNiuKouView());
}

sprout::Node* RepairClothesNiuKouView::part(const char* group, const char* name) {
    return repairtask::part(getUINode(), group, name);
}

void RepairClothesNiuKouView::onRun() {
    addGrayLayer();
    const bool boy = OrvoScreenManager::getInstance()->getCurrentScene() == SCENE_REPAIR_NAN;
    sprout::Node* ui = OrvoReaderManager::getActionNodeFromStudio(boy ? kBoyFile : kGirlFile,
                                                                  ALIGN_CENTER, SCALE_SMALL, true);
    setUINode(ui);
    addChild(ui);
    if (sprout::Node* needle = part("tool", "zhen")) needle->setVisible(false);
    if (sprout::Node* button = part("ui", "kouzi")) {
        for (const char* mark : {"xian1", "xian2"})
            if (sprout::Node* thread = button->getChildByName(mark))
                thread->setOpacity(kOpenOpacity);
    }
    runAction(sprout::Sequence::create(sprout::DelayTime::create(kToolDelay),
                                       sprout::CallFunc::create([this] { addZhen(); })));
}

void RepairClothesNiuKouView::addZhen() {
    repairtask::bringIn(part("tool", "zhen"));
}

bool RepairClothesNiuKouView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    // Misses and ignored touches return true as well, but only a touch on the needle is claimed,
    // so the move and end handlers drop the others.
    if (ignoreTouchWhileClosing() || holdsClaimedTouch()) return true;
    sprout::Node* needle = part("tool", "zhen");
    if (!getIsClickNode(needle, touch->getLocation())) return true;
    setDropNode(needle);
    onDropBegin(touch, kNeedlePicture, false, false);
    claimTouch(touch, getDropNode());
    return true;
}

void RepairClothesNiuKouView::onTouchMoved(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    if (!isClaimedTouch(touch)) return;
    sprout::Sprite* copy = getDropingView();
    if (!getDropNode() || !copy || !copy->isVisible()) return;
    if (sprout::Node* button = part("ui", "kouzi")) {
        const sprout::Vec2 tip = getDropWorkPoint(touch, kNeedleX, kNeedleY);
        OrvoEffectManager* effects = OrvoEffectManager::getInstance();
        for (sprout::Node* mark : button->getChildren()) {
            // A mark already at 255 is skipped, so its effects play once, however often the tip
            // crosses it.
            if (mark->getOpacity() == 255 || !getIsClickNode(mark, tip)) continue;
            mark->setOpacity(255);
            effects->playToFlatToInit(mark, 1.f, 1.f);
            effects->addDressUpPar(mark);
        }
    }
    onDropMove(touch);
}

void RepairClothesNiuKouView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    if (!releaseTouch(touch)) return;
    if (!getDropNode()) return;
    // onFinished starts taking this view off the scene while onDropEnd is still to run on it, so a
    // reference is held to the end of the method.
    sprout::RefPtr<RepairClothesNiuKouView> keep(this);
    // Without a button there is nothing to find open, and the first release finishes the task.
    bool sewn = true;
    if (sprout::Node* button = part("ui", "kouzi")) {
        for (sprout::Node* mark : button->getChildren())
            if (mark->getOpacity() != 255) sewn = false;
    }
    if (sewn) onFinished();
    onDropEnd(touch);
}

void RepairClothesNiuKouView::onFinished() {
    // The callback captures the scene and not this view, because it runs as the view goes away.
    if (auto* scene = dynamic_cast<RepairClothesView*>(getParent()))
        scene->removeSUINode(this, ADD_UI_POP, [scene] { scene->addRepeairNiuKou(); });
}
