/*
 * Fills the screen with the babies as dressed and lets one finger rearrange them. onRun fills the
 * slots and schedules the pop-up panel, which comes from a factory installed from outside, so this
 * code needs no knowledge of the panel's class. A claimed touch carries a baby or the toy from
 * press to release: touchLast_ gives the distance of each move, and touchStart_ decides at the
 * release whether it was a tap.
 */
#include "game/scenes/dressup/ShowView.h"

#include <cstdlib>
#include <new>
#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/framework/OrvoStage.h"

namespace {
// The factory is created on first use and never destroyed, so it does not depend on the order in
// which static objects are built or torn down.
ShowView::PanelFactory& panelFactory() {
    static auto* factory = new ShowView::PanelFactory();
    return *factory;
}
}  // namespace

ShowView* ShowView::create() {
    return createHelper(new (std::nothrow) ShowView());
}

void ShowView::setCaiNiXiHuanFactory(PanelFactory factory) {
    panelFactory() = std::move(factory);
}

void ShowView::onRun() {
    addLayouts();
    // The dress indices are not reset here: the babies wear what was chosen last.
    addAllSlots();
    onEye();
    addYuPao();
    OrvoSoundManager::getInstance()->onPlayEffect("hecai.mp3");
    runAction(sprout::Sequence::create(sprout::DelayTime::create(kPanelDelay),
                                       sprout::CallFunc::create([this] { addCaiNiXiHuan(); })));
}

void ShowView::addCaiNiXiHuan() {
    if (!panelFactory()) return;
    sprout::Node* panel = panelFactory()();
    OrvoBaseView* popups = OrvoStage::getPopupLayer();
    if (panel && popups) popups->addChild(panel);
}

bool ShowView::onTouchBegan(sprout::Touch* touch, sprout::Event*) {
    // One arranged piece at a time: a second finger is not claimed while one holds a piece,
    // and only the claimed touch records where it began.
    if (holdsClaimedTouch()) return false;
    const sprout::Vec2 at = touch->getLocation();
    sprout::Node* picked = nullptr;
    sprout::Node* toy = getToySlot();
    if (getIsClickNode(getBaby("nv"), at)) {
        picked = getBaby("nv");
    } else if (getIsClickNode(getBaby("nan"), at)) {
        picked = getBaby("nan");
    } else if (toy && toy->getChildrenCount() > 0 && getIsClickNode(toy->getChildren()[0], at)) {
        // The hit test uses the slot's first child, but the slot itself is what moves, so an empty
        // slot cannot be picked.
        picked = toy;
    }
    if (!picked || !claimTouch(touch, picked)) return false;
    touchStart_ = at;
    touchLast_ = at;
    return true;
}

void ShowView::onTouchMoved(sprout::Touch* touch, sprout::Event*) {
    sprout::Node* node = getClickNode();
    if (!node || !isClaimedTouch(touch) || !node->getParent()) return;
    const sprout::Vec2 at = touch->getLocation();
    sprout::Node* parent = node->getParent();
    // Both points are converted to the parent's space, where the position lives, so the piece
    // keeps up with the finger even under a scaled parent.
    const sprout::Vec2 step =
        parent->convertToNodeSpace(at) - parent->convertToNodeSpace(touchLast_);
    node->setPosition(node->getPosition() + step);
    touchLast_ = at;
}

void ShowView::onTouchEnded(sprout::Touch* touch, sprout::Event*) {
    sprout::Node* node = releaseTouch(touch);
    if (!node) return;
    const sprout::Vec2 at = touch->getLocation();
    // The cast drops the fraction: 10.9 points become 10 and still count as a tap.
    const int dx = static_cast<int>(at.x - touchStart_.x);
    const int dy = static_cast<int>(at.y - touchStart_.y);
    if (std::abs(dx) <= kTapDistance && std::abs(dy) <= kTapDistance)
        node->setScaleX(-node->getScaleX());
}
