/*
 * Runs a panel of tools that can be tapped or dragged. The tools are the grandchildren of the UI
 * node's "tool" child, arranged in groups, and their places are recorded on entering so that
 * onInitTool can put them back. A press claims one touch and picks a tool; from then on the click
 * node tells the two gestures apart: set means a possible tap, null means a drag. Subclasses react
 * through the onToolDrop and onToolClick hooks, which do nothing here.
 */
#include "game/framework/OrvoToolView.h"

#include <cstdlib>
#include <new>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "game/framework/OrvoRewardHooks.h"
#include "game/framework/OrvoSoundManager.h"

namespace {

// The size check comes first because size() - tail.size() would wrap around for a shorter text.
// For "box1kai" and "kai" the comparison starts at 7 - 3 = 4.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

OrvoToolView* OrvoToolView::create() {
    return createHelper(new (std::nothrow) OrvoToolView());
}

// Returns a shared empty list when there is no UI node or no "tool" child, so callers can loop
// without a null check.
const std::vector<sprout::Node*>& OrvoToolView::getToolGroups() {
    static const std::vector<sprout::Node*> kNone;
    sprout::Node* ui = getUINode();
    sprout::Node* tools = ui ? ui->getChildByName("tool") : nullptr;
    return tools ? tools->getChildren() : kNone;
}

void OrvoToolView::onEnter() {
    // Each entry sets the type back to drag on press, so a subclass that wants another type has to
    // set it after this call.
    setDropType(TOOL_DROP_ON_PRESS);
    OrvoBaseView::onEnter();
    for (sprout::Node* group : getToolGroups()) {
        for (sprout::Node* tool : group->getChildren()) {
            // Group name plus tool name, together with the tag, identifies a tool; onInitTool
            // builds the same key to find its place again.
            toolPositions_.push_back(TOOLPOSITION{group->getName() + tool->getName(),
                                                  tool->getTag(), tool->getPosition(),
                                                  tool->getRotation()});
        }
    }
}

bool OrvoToolView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    // One press at a time: a second finger neither takes over the press nor starts a drag.
    if (holdsClaimedTouch()) return false;
    // A panel that is going starts nothing new, and nothing beneath reacts meanwhile.
    if (ignoreTouchWhileClosing()) return true;
    touchStart_ = touch->getLocation();
    // Forgets the tool of an earlier press, which would otherwise make a new drag look like a tap.
    setClickNode(nullptr);
    sprout::RefPtr<OrvoToolView> keep(this);  // a hook may remove the panel
    for (sprout::Node* group : getToolGroups()) {
        // A copy, so the loop does not depend on the group's own child list while hooks run.
        const std::vector<sprout::Node*> tools = group->getChildren();
        // The tool drawn on top first.
        for (auto it = tools.rbegin(); it != tools.rend(); ++it) {
            sprout::Node* tool = *it;
            if (!getIsClickNode(tool, touchStart_)) continue;
            // These children are passed over rather than ending the search, so a tool beneath them
            // can still take the press.
            if (tool->getName() == "noclick" || tool->getName() == "yingzi") continue;
            claimTouch(touch, tool);
            // The touch is claimed before the hook runs, so the hook already finds the pressed
            // tool as the click node. If it returns false, the press stays a possible tap.
            if (getDropType() == TOOL_DROP_ON_PRESS && onToolDropBegan(touch)) {
                setClickNode(nullptr);  // the press is a drag now
            }
            return true;
        }
    }
    return false;
}

void OrvoToolView::onTouchMoved(sprout::Touch* touch, sprout::Event* event) {
    if (!isClaimedTouch(touch)) return;
    // Moves matter only to a drag; how far a tap has strayed is judged once, on release.
    if (!getClickNode()) onToolDropMoved(touch);
}

void OrvoToolView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    if (!releaseTouch(touch)) return;
    // Either hook below may remove the panel, as in onTouchBegan.
    sprout::RefPtr<OrvoToolView> keep(this);
    sprout::Node* clicked = getClickNode();
    if (!clicked) {
        OrvoRewardHooks::onToolUsed();
        onToolDropEnded(touch);
        return;
    }
    // Whole window points, truncated toward zero: 50.9 still counts as 50.
    int dx = static_cast<int>(touch->getLocation().x - touchStart_.x);
    int dy = static_cast<int>(touch->getLocation().y - touchStart_.y);
    // Each axis is checked on its own, and a distance of exactly kTapDistance still counts as a
    // tap.
    if (std::abs(dx) > kTapDistance || std::abs(dy) > kTapDistance) return;
    // A child named "bg" takes the press, so nothing behind it in the panel does, but tapping it
    // makes no sound and uses no tool.
    if (clicked->getName() == "bg") return;
    OrvoSoundManager::getInstance()->onPlayEffect("click_btn.mp3");
    OrvoRewardHooks::onToolUsed();
    onToolClick(touch);
}

bool OrvoToolView::onToolDropBegan(sprout::Touch* touch) {
    return false;
}
void OrvoToolView::onToolDropMoved(sprout::Touch* touch) {}
void OrvoToolView::onToolDropEnded(sprout::Touch* touch) {}
void OrvoToolView::onToolClick(sprout::Touch* touch) {}
void OrvoToolView::onCloseHeZi(std::string name) {}

bool OrvoToolView::getIsVertical() {
    return isVertical_;
}
void OrvoToolView::setIsVertical(bool vertical) {
    isVertical_ = vertical;
}
TOOL_DROP_TYPE OrvoToolView::getDropType() {
    return dropType_;
}
void OrvoToolView::setDropType(TOOL_DROP_TYPE type) {
    dropType_ = type;
}

// Puts the tools back as they were on entering: visible, opaque, untinted and at their recorded
// place and rotation.
void OrvoToolView::onInitTool() {
    for (sprout::Node* group : getToolGroups()) {
        for (sprout::Node* tool : group->getChildren()) {
            // Comes first because the swing from onToolClickShake never ends by itself and would
            // keep turning the tool after its rotation is restored.
            tool->stopAllActions();
            tool->setVisible(true);
            tool->setOpacity(255);
            const std::string name = group->getName() + tool->getName();
            for (const TOOLPOSITION& home : toolPositions_) {
                if (home.name != name || home.tag != tool->getTag()) continue;
                tool->setPosition(home.position);
                tool->setRotation(home.rotation);
                tool->setColor(sprout::Color3B::white());
            }
        }
    }
    // Runs last, since the loop above has made every tool visible, including those whose name ends
    // in "kai", which have to be hidden again.
    onDecodeHeZiState(nullptr);
}

void OrvoToolView::onDecodeHeZiState(sprout::Node* clicked) {
    for (sprout::Node* group : getToolGroups()) {
        for (sprout::Node* tool : group->getChildren()) {
            const std::string& name = tool->getName();
            // Skips names too short to have anything before "kai". Of the rest, "box1kai" is
            // hidden and "box1guan" shown; other names keep their visibility.
            if (name.size() <= 3) continue;
            if (endsWith(name, "kai")) {
                tool->setVisible(false);
            } else if (endsWith(name, "guan")) {
                tool->setVisible(true);
            }
            // Runs for other names as well, so a shadow always follows the visibility of its tool.
            if (sprout::Node* shadow = getYingZi(tool)) shadow->setVisible(tool->isVisible());
        }
    }
}

void OrvoToolView::onToolClickShake() {
    sprout::Node* clicked = getClickNode();
    if (!clicked) return;
    // Both angles are absolute: half a second to -20 degrees, half a second to 20, so one swing
    // takes a second and repeats until the actions are stopped.
    clicked->runAction(sprout::RepeatForever::create(sprout::Sequence::create(
        sprout::RotateTo::create(0.5f, -20.f), sprout::RotateTo::create(0.5f, 20.f))));
    if (sprout::Node* parent = clicked->getParent()) {
        for (sprout::Node* sibling : parent->getChildren()) {
            // The tag pairs a shadow with its tool, so the shadows of the other tools in the group
            // stay as they are.
            if (sibling->getName() == "yingzi" && sibling->getTag() == clicked->getTag()) {
                sibling->setVisible(false);
            }
        }
    }
}
