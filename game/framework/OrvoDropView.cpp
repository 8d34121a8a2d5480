/*
 * Drags one node as a floating copy in the effect layer and lands it back. onDropBegin builds the
 * copy through makeNodeCopy or from a picture file, may start a trail and hides the drop node;
 * onDropMove moves copy and trail; onDropEnd calls the overridable onDropEndCallBack, whose base
 * version starts the flight in onRemoveDropView. That flight, a release without a copy and onExit
 * all finish in onDropLanded, which forgets the drop node. setDropNode therefore has to come
 * before each drag that copies a node.
 */
#include "game/framework/OrvoDropView.h"

#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/Texture.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/framework/OrvoStage.h"

namespace {

// A sprite showing the same picture as `source` (through the cache when it came from a file,
// so the copy keeps the picture's name).
sprout::Sprite* sameTextureSprite(sprout::Sprite* source) {
    if (!source->getTextureFile().empty()) return sprout::Sprite::create(source->getTextureFile());
    if (!source->getTexture()) return sprout::Sprite::create();
    // The texture rect goes along so that a sprite showing only part of its texture is copied with
    // just that part.
    return sprout::Sprite::createWithTexture(source->getTexture(), source->getTextureRect());
}

// Shows or hides every sibling of `node` that is its shadow ("yingzi" with the same tag).
void setShadowsVisible(sprout::Node* node, bool visible) {
    // Reaches every matching sibling, where getYingZi hands back a single one. A node without a
    // parent has no siblings, so nothing happens.
    sprout::Node* parent = node->getParent();
    if (!parent) return;
    for (sprout::Node* sibling : parent->getChildren()) {
        if (sibling->getName() == "yingzi" && sibling->getTag() == node->getTag()) {
            sibling->setVisible(visible);
        }
    }
}

}  // namespace

OrvoDropView* OrvoDropView::create() {
    return createHelper(new (std::nothrow) OrvoDropView());
}

OrvoDropView::~OrvoDropView() {
    // A trail outlives the view only as a child of the effect layer; take it away.
    removeStreak();
}

void OrvoDropView::onExit() {
    sprout::RefPtr<OrvoDropView> keep(this);  // the copy's flight holds the view
    removeStreak();
    // Lands at once, without waiting for a flight, and shows the drop node even if the flight was
    // started with DROP_NODE_HIDE.
    if (dropingView_) onDropLanded(dropingView_.get(), DROP_NODE_SHOW);
    OrvoBaseView::onExit();
}

// An override that does not reach onRemoveDropView leaves the copy in the effect layer until
// something else lands it, at the latest onExit.
void OrvoDropView::onDropEndCallBack(sprout::Touch* touch) {
    onRemoveDropView(DROP_NODE_SHOW);
}

sprout::Node* OrvoDropView::getDropNode() {
    return dropNode_.get();
}

void OrvoDropView::setDropNode(sprout::Node* node) {
    // The reference is counted, so the node stays alive through the drag even if its parent lets
    // it go; onDropLanded releases it.
    dropNode_ = node;
}

sprout::Sprite* OrvoDropView::getDropingView() {
    return dropingView_.get();
}

void OrvoDropView::setDropingView(sprout::Sprite* view) {
    dropingView_ = view;
}

sprout::MotionStreak* OrvoDropView::getStreak() {
    return streak_.get();
}

// Children are copied one level deep, or two with `twoLevels`; anything deeper is left out of the
// copy.
sprout::Sprite* OrvoDropView::makeNodeCopy(bool twoLevels) {
    sprout::Node* node = dropNode_.get();
    if (!node) return nullptr;
    auto* asSprite = dynamic_cast<sprout::Sprite*>(node);
    sprout::Sprite* copy = asSprite ? sameTextureSprite(asSprite) : sprout::Sprite::create();
    if (twoLevels) {
        copy->setContentSize(node->getContentSize());
    } else if (!asSprite) {
        copy->setContentSize(node->getContentSize());
        copy->setAnchorPoint(node->getAnchorPoint());
    }
    for (sprout::Node* child : node->getChildren()) {
        sprout::Node* childCopy = addReaderDropView(child);
        copy->addChild(childCopy);
        // The copy of a render texture already shows its whole current picture, so its children
        // are not copied on top of it.
        if (!twoLevels || dynamic_cast<sprout::RenderTexture*>(child)) continue;
        for (sprout::Node* grandChild : child->getChildren()) {
            childCopy->addChild(addReaderDropView(grandChild));
        }
    }
    return copy;
}

void OrvoDropView::onDropBegin(sprout::Touch* touch, std::string file, bool keepVisible,
                               bool withStreak) {
    OrvoSoundManager::getInstance()->onPlayEffect("drop_music.mp3");

    sprout::Sprite* copy = nullptr;
    if (file.empty()) {
        copy = makeNodeCopy(false);
    } else if (file == kReaderCopy) {
        copy = makeNodeCopy(true);
    } else {
        copy = sprout::Sprite::create(file);
    }
    sprout::Node* layer = OrvoStage::getEffectLayer();
    // Leaving here changes no drag state: the drop node stays visible and dropingView_ keeps its
    // value, though the sound has already been started.
    if (!copy || !layer || !touch) {
        sprout::log("OrvoDropView: a drag began without %s", !copy    ? "a drop node"
                                                             : !layer ? "an effect layer"
                                                                      : "a touch");
        return;
    }

    dropingView_ = copy;
    layer->addChild(copy, kDropZOrder, kDropName);
    // Puts the finger 80% across the copy's width and 20% along its height, so most of the picture
    // is not covered by it. This replaces the anchor makeNodeCopy may have set.
    copy->setAnchorPoint(sprout::Vec2(0.8f, 0.2f));
    copy->setPosition(layer->convertToNodeSpace(touch->getLocation()));

    // A small pop: from 0.8 of the screen-fitted scale up to it.
    float s = OrvoScreenManager::getInstance()->getScreenSmallScale(kScreenDesign);
    // With s = 0.5 and a fresh copy at scale 1, the pop runs from 0.4 to 0.5.
    float sx = copy->getScaleX() * s;
    float sy = copy->getScaleY() * s;
    copy->setScale(0.8f * sx, 0.8f * sy);
    copy->runAction(sprout::EaseBackOut::create(sprout::ScaleTo::create(0.5f, sx, sy)));

    // Only one trail is tracked, so an earlier one has to leave the layer before streak_ is
    // overwritten.
    removeStreak();
    if (withStreak) {
        sprout::MotionStreak* streak = sprout::MotionStreak::create(
            1.0f, 1.0f, 10.f * s, sprout::Color3B::white(), "streak.png");
        streak->setPosition(copy->getPosition());
        streak->setName("streak");
        layer->addChild(streak);
        streak_ = streak;
    }

    // A drag that shows a picture file can run without a drop node, hence the check.
    if (sprout::Node* node = dropNode_.get()) {
        node->setVisible(keepVisible);
        if (!keepVisible) setShadowsVisible(node, false);
    }
}

void OrvoDropView::onDropMove(sprout::Touch* touch) {
    sprout::Sprite* copy = dropingView_.get();
    if (!copy || !touch) return;
    sprout::Node* parent = copy->getParent();
    copy->setPosition(parent ? parent->convertToNodeSpace(touch->getLocation())
                             : touch->getLocation());
    // Copy and trail are both children of the effect layer, so the position carries over without
    // conversion.
    if (streak_) streak_->setPosition(copy->getPosition());
}

void OrvoDropView::onDropEnd(sprout::Touch* touch) {
    sprout::RefPtr<OrvoDropView> keep(this);  // the callback may remove the view
    onDropEndCallBack(touch);
    // The base callback only starts the flight, so the trail disappears at release and does not
    // follow the copy back.
    removeStreak();
}

void OrvoDropView::removeStreak() {
    if (!streak_) return;
    sprout::RefPtr<sprout::MotionStreak> streak = streak_;
    // The member is cleared before the node is detached, while the local reference keeps the trail
    // alive until removeFromParent returns.
    streak_.reset();
    streak->removeFromParent();
}

void OrvoDropView::onRemoveDropView(DROP_NODE_VISIBLE visible) {
    sprout::RefPtr<sprout::Sprite> copy = dropingView_;
    if (!copy) {
        onDropLanded(nullptr, visible);
        return;
    }
    // Without a drop node the target is the copy's own position: it rests there for 0.3 s and then
    // lands as usual.
    sprout::Vec2 target = copy->getPosition();
    if (sprout::Node* node = dropNode_.get()) {
        sprout::Node* nodeParent = node->getParent();
        // The node and the copy have different parents, so the node's position goes through world
        // space into the space of the copy's parent. The copy's anchor point is what arrives
        // there.
        sprout::Vec2 world =
            nodeParent ? nodeParent->convertToWorldSpace(node->getPosition()) : node->getPosition();
        sprout::Node* copyParent = copy->getParent();
        target = copyParent ? copyParent->convertToNodeSpace(world) : world;
    }
    // The landing reads the drop node when it happens; the view stays alive until then.
    sprout::RefPtr<OrvoDropView> self(this);
    sprout::Sprite* flying = copy.get();
    copy->runAction(sprout::Sequence::create(sprout::MoveTo::create(kFlyBackSeconds, target),
                                             sprout::CallFunc::create([self, flying, visible] {
                                                 self->onDropLanded(flying, visible);
                                             })));
}

void OrvoDropView::onDropLanded(sprout::Sprite* copy, DROP_NODE_VISIBLE visible) {
    // The pointer may come straight from dropingView_, which is reset below, and the copy may be
    // running the very action that called this; the extra reference keeps it alive to the end.
    sprout::RefPtr<sprout::Sprite> keep(copy);
    if (copy) copy->removeFromParent();
    // Clears the member only if it still refers to this copy, so a different one set meanwhile is
    // kept.
    if (dropingView_ == copy) dropingView_.reset();
    if (sprout::Node* node = dropNode_.get()) {
        if (visible == DROP_NODE_SHOW) {
            node->setVisible(true);
            // DROP_NODE_SHOW also brings back the shadows that onDropBegin hid; DROP_NODE_HIDE
            // leaves them as they are.
            setShadowsVisible(node, true);
        } else if (visible == DROP_NODE_HIDE) {
            node->setVisible(false);
        }
    }
    dropNode_.reset();
}

sprout::Node* OrvoDropView::addReaderDropView(sprout::Node* node) {
    // Null gives an empty node, so the caller can add the result as a child without a check.
    if (!node) return sprout::Node::create();
    sprout::Node* copy = copyOfReaderNode(node);
    // The copy answers to the original's name and tag.
    copy->setName(node->getName());
    copy->setTag(node->getTag());
    return copy;
}

sprout::Node* OrvoDropView::copyOfReaderNode(sprout::Node* node) {
    if (auto* picture = dynamic_cast<sprout::RenderTexture*>(node)) {
        sprout::Texture* texture = picture->newTextureFromImage();
        sprout::Sprite* copy = sprout::Sprite::createWithTexture(texture);
        // The anchor comes from the sprite inside the render texture, while visibility, opacity,
        // scale and position come from the render texture node itself.
        if (sprout::Sprite* own = picture->getSprite()) copy->setAnchorPoint(own->getAnchorPoint());
        copy->setVisible(picture->isVisible());
        copy->setOpacity(picture->getOpacity());
        copy->setScaleX(picture->getScaleX());
        copy->setScaleY(picture->getScaleY());
        copy->setPosition(picture->getPosition());
        return copy;
    }
    if (auto* sprite = dynamic_cast<sprout::Sprite*>(node)) {
        sprout::Sprite* copy = sameTextureSprite(sprite);
        copy->setAnchorPoint(sprite->getAnchorPoint());
        copy->setVisible(sprite->isVisible());
        copy->setOpacity(sprite->getOpacity());
        copy->setScaleX(sprite->getScaleX());
        copy->setScaleY(sprite->getScaleY());
        copy->setPosition(sprite->getPosition());
        return copy;
    }
    sprout::Node* copy = sprout::Node::create();
    copy->setAnchorPoint(node->getAnchorPoint());
    copy->setContentSize(node->getContentSize());
    return copy;
}

sprout::Vec2 OrvoDropView::getDropWorkPoint(sprout::Touch* touch, float fx, float fy) {
    if (!touch) return sprout::Vec2();
    sprout::Vec2 point = touch->getLocation();
    sprout::Sprite* copy = dropingView_.get();
    if (!copy) return point;
    const sprout::Size& size = copy->getContentSize();
    // Touch (300, 200), size 100 x 50, scale 0.75 and (fx, fy) = (-0.6, 0.4) give (300 - 45, 200 +
    // 15) = (255, 215). The scale is read live, so the offset still changes during the 0.5 s pop.
    return sprout::Vec2(point.x + fx * size.width * copy->getScaleX(),
                        point.y + fy * size.height * copy->getScaleY());
}
