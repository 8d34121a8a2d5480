/*
 * Puts a selection frame on one item at a time and holds a counted reference to it. Selecting an
 * item detaches the previous frame, then attaches a new one fitted to the item and told the
 * allowed rectangle. A frame that leaves the scene calls back into clearSelectOperate, so
 * detaching the old one can change current_ in the middle of addSelectOperate.
 */
#include "game/framework/SelectOperateManager.h"

#include <algorithm>
#include <new>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "game/framework/OrvoProcessState.h"
#include "game/framework/SelectOperateView.h"

namespace {
SelectOperateManager* gSelectOperateManager = nullptr;
}

SelectOperateManager* SelectOperateManager::getInstance() {
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("SelectOperateManager", &SelectOperateManager::destroyInstance);
    if (!gSelectOperateManager) gSelectOperateManager = new (std::nothrow) SelectOperateManager();
    return gSelectOperateManager;
}

void SelectOperateManager::destroyInstance() {
    delete gSelectOperateManager;
    gSelectOperateManager = nullptr;
}

void SelectOperateManager::addSelectOperate(sprout::Node* item, sprout::Vec2 leftBottom,
                                            sprout::Vec2 rightTop) {
    if (current_) {
        // Its exit forgets it; a frame that never entered is forgotten here.
        sprout::RefPtr<SelectOperateView> old = current_;
        // Must run before the new frame is stored, because the old frame's exit clears current_
        // whatever it holds.
        old->removeFromParent();
        if (current_ == old) current_.reset();
    }
    if (!item) return;
    SelectOperateView* frame = SelectOperateView::create();
    if (!frame) return;
    current_ = frame;
    frame->setLeftBottom(leftBottom);
    frame->setRightTop(rightTop);

    item->addChild(frame);
    const sprout::Size& size = item->getContentSize();
    frame->setPosition(size.width / 2.f, size.height / 2.f);
    // A small margin around the item's larger side.
    float largest = std::max(size.width, size.height);
    float frameWidth = frame->getContentSize().width;
    if (frameWidth > 0.f) {
        // An item of 100 by 60 and a frame picture 220 wide give (100 + 10) / 220 = 0.5.
        frame->setScale((largest + 10.f) / frameWidth);
    } else {
        sprout::log("SelectOperateManager: the selection frame has no picture; left unscaled");
    }

    if (sprout::Node* parent = item->getParent()) {
        // Siblings drop to 0, so any other z order they had is lost. The loop walks a copy in case
        // the change reorders the children.
        for (sprout::Node* sibling : std::vector<sprout::Node*>(parent->getChildren())) {
            sibling->setLocalZOrder(sibling == item ? 1 : 0);
        }
    }
}

void SelectOperateManager::clearSelectOperate() {
    current_.reset();
}
