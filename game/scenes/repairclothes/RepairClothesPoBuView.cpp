/*
 * Runs the patching pop-up in two stages, the cloth first and then the needle. Progress is kept in
 * the nodes' opacity: the outline turns 255 when the cloth lies on it, and a stitch point goes
 * from 1 (open) to 100 (next in line) to 255 (done). Touch begin picks the tool, the moves test
 * its working point against the target and raise the opacity, and the release reads the opacity
 * back to bring in the needle, finish, or wait for another drag. The scene is told only after the
 * pop-up has closed.
 */
#include "game/scenes/repairclothes/RepairClothesPoBuView.h"

#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/scenes/repairclothes/RepairClothesTask.h"
#include "game/scenes/repairclothes/RepairClothesView.h"

namespace {
constexpr float kPulseScale = 1.5f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kFirstToolDelay = 0.5f;
}  // namespace

RepairClothesPoBuView* RepairClothesPoBuView::create() {
    return createHelper(new (std::nothrow) RepairClothesPoBuView());
}

sprout::Node* RepairClothesPoBuView::part(const char* group, const char* name) {
    return repairtask::part(getUINode(), group, name);
}

// The children of "tishi" in child order, which is also the sewing order; empty when the layout
// has no such group.
std::vector<sprout::Node*> RepairClothesPoBuView::stitchPoints() {
    sprout::Node* holder = part("ui", "tishi");
    if (!holder) return {};
    return holder->getChildren();
}

// Anything below 255 counts as open, the highlighted point at 100 included.
sprout::Node* RepairClothesPoBuView::firstOpenPoint() {
    for (sprout::Node* point : stitchPoints())
        if (point->getOpacity() != 255) return point;
    return nullptr;
}

void RepairClothesPoBuView::onRun() {
    addGrayLayer();
    const bool boy = OrvoScreenManager::getInstance()->getCurrentScene() == SCENE_REPAIR_NAN;
    sprout::Node* ui = OrvoReaderManager::getActionNodeFromStudio(boy ? kBoyFile : kGirlFile,
                                                                  ALIGN_CENTER, SCALE_SMALL, true);
    setUINode(ui);
    addChild(ui);
    for (sprout::Node* point : stitchPoints()) {
        point->setOpacity(kOpenOpacity);
        point->runAction(sprout::RepeatForever::create(
            sprout::Sequence::create(sprout::ScaleTo::create(kPulseSeconds, kPulseScale),
                                     sprout::ScaleTo::create(kPulseSeconds, 1.f))));
    }
    // Both tools wait hidden: the cloth comes in after the delay, the needle once the cloth is in
    // place.
    if (sprout::Node* cloth = part("tool", "bu")) cloth->setVisible(false);
    if (sprout::Node* needle = part("tool", "zhen")) needle->setVisible(false);
    if (sprout::Node* outline = part("ui", "bu")) outline->setOpacity(kOpenOpacity);
    runAction(sprout::Sequence::create(sprout::DelayTime::create(kFirstToolDelay),
                                       sprout::CallFunc::create([this] { addBu(); })));
}

void RepairClothesPoBuView::addBu() {
    repairtask::bringIn(part("tool", "bu"));
}

void RepairClothesPoBuView::addZhen() {
    repairtask::bringIn(part("tool", "zhen"));
}

bool RepairClothesPoBuView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    // A pop-up claims every touch; while it closes, or while another finger drags, it ignores
    // them.
    if (ignoreTouchWhileClosing() || holdsClaimedTouch()) return true;
    const sprout::Vec2 at = touch->getLocation();
    sprout::Node* cloth = part("tool", "bu");
    sprout::Node* needle = part("tool", "zhen");
    if (getIsClickNode(cloth, at)) {
        setDropNode(cloth);
        onDropBegin(touch, "", false, false);
    } else if (getIsClickNode(needle, at)) {
        setDropNode(needle);
        onDropBegin(touch, kNeedlePicture, false, false);
        // Picking up the needle lights the next point; onTouchEnded dims it again.
        if (sprout::Node* next = firstOpenPoint()) next->setOpacity(kNextOpacity);
    } else {
        return true;
    }
    claimTouch(touch, getDropNode());
    return true;
}

void RepairClothesPoBuView::onTouchMoved(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    if (!isClaimedTouch(touch)) return;
    sprout::Node* tool = getDropNode();
    sprout::Sprite* copy = getDropingView();
    if (!tool || !copy || !copy->isVisible()) return;
    OrvoEffectManager* effects = OrvoEffectManager::getInstance();
    if (tool == part("tool", "bu")) {
        sprout::Node* outline = part("ui", "bu");
        if (getIsClickNode(outline, getDropWorkPoint(touch, kClothX, kClothY))) {
            // Hiding the copy also ends the tests for this drag, as the check above returns early
            // on a hidden copy.
            copy->setVisible(false);
            tool->setOpacity(0);
            outline->setOpacity(255);
            effects->playToFlatToInit(outline, 1.f, 1.f);
            effects->addDressUpPar(outline);
        }
    } else {
        // Only the first open point counts; with none left there is nothing to test.
        sprout::Node* point = firstOpenPoint();
        if (point && getIsClickNode(point, getDropWorkPoint(touch, kNeedleX, kNeedleY))) {
            point->setOpacity(255);
            // The pulse from onRun never ends by itself. It is stopped before the effect starts,
            // so that anything the effect runs on the point is left alone.
            point->stopAllActions();
            effects->playToFlatToInit(point, 1.f, 1.f);
            effects->addDressUpPar(point);
            // With three points, stitching the first leaves them at 255, 100 and 1.
            if (sprout::Node* next = firstOpenPoint()) next->setOpacity(kNextOpacity);
        }
    }
    onDropMove(touch);
}

void RepairClothesPoBuView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    if (!releaseTouch(touch)) return;
    sprout::Node* tool = getDropNode();
    if (!tool) return;
    // Finishing may take the view off the scene while onDropEnd is still to run on it.
    sprout::RefPtr<RepairClothesPoBuView> keep(this);
    if (tool == part("tool", "bu")) {
        sprout::Node* outline = part("ui", "bu");
        if (outline && outline->getOpacity() == 255) addZhen();
    } else if (!firstOpenPoint()) {
        onFinished();
    } else {
        // Points are left, so only the highlight goes: 255, 100, 1 becomes 255, 1, 1, and the
        // stitched point is kept for the next drag.
        for (sprout::Node* point : stitchPoints())
            if (point->getOpacity() != 255) point->setOpacity(kOpenOpacity);
    }
    onDropEnd(touch);
}

void RepairClothesPoBuView::onFinished() {
    // Captures the scene alone; addRepeairPoBu then hides the tear and asks for the next step.
    if (auto* scene = dynamic_cast<RepairClothesView*>(getParent()))
        scene->removeSUINode(this, ADD_UI_POP, [scene] { scene->addRepeairPoBu(); });
}
