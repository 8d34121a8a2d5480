/*
 * Shows one of two kept hand sprites in the effect layer as a hint and decides when a hidden one
 * comes back. Each add call first clears both hints and the idle wait, gets its sprite from
 * hand(), starts a looping action on it and ends in applyToolName(), which may hide the hand and
 * start the wait. The wait is an action on a retained timer node; when it ends it looks the hands
 * up by name, so the names given in hand() must match those used for removal and showing.
 */
#include "game/framework/OrvoHeadManager.h"

#include <new>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoProcessState.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoStage.h"

namespace {
constexpr int kHeadZOrder = 101;
constexpr float kIdleSeconds = 5.f;

float headScale() {
    return OrvoScreenManager::getInstance()->getScreenSmallScale(kScreenDesign);
}

// A node's position is relative to its parent, so the parent does the conversion. A node without a
// parent gives its own position, and a null node gives a default Vec2.
sprout::Vec2 worldPosition(sprout::Node* node) {
    if (!node) return {};
    sprout::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}
}  // namespace

namespace {
OrvoHeadManager* gHeadManager = nullptr;
constexpr const char* kTapFrame1 = "head_click1.png";
constexpr const char* kTapFrame2 = "head_click2.png";
constexpr const char* kMoveHand = "head_move.png";
}  // namespace

const std::vector<std::string>& OrvoHeadManager::pictures() {
    static const std::vector<std::string> files{kTapFrame1, kTapFrame2, kMoveHand};
    return files;
}

void OrvoHeadManager::prepare() {
    for (const std::string& file : pictures())
        sprout::TextureCache::getInstance().addImage(file);
    OrvoHeadManager* manager = getInstance();
    if (!manager) return;
    manager->tappingFrames();
    // Made only when absent: hand() on a sprite that already exists would take it out of its
    // layer, and a hint on show would vanish.
    if (!manager->tapHand_) manager->hand(manager->tapHand_, kTapFrame1, "click_head");
    if (!manager->moveHand_) manager->hand(manager->moveHand_, kMoveHand, "move_head");
}

// Takes the member by reference so that one routine serves both hands. If the sprite cannot be
// created, `kept` stays null, the caller gets null, and the next call tries again.
sprout::Sprite* OrvoHeadManager::hand(sprout::RefPtr<sprout::Sprite>& kept, const char* picture,
                                      const char* name) {
    if (!kept) {
        kept = sprout::Sprite::create(picture);
        if (!kept) return nullptr;
        kept->setName(name);
    } else {
        // As a new one would be: its first picture, shown, in no layer.
        if (kept->getParent()) kept->removeFromParent();
        kept->setTexture(picture);
        kept->setVisible(true);
    }
    return kept.get();
}

sprout::Animation* OrvoHeadManager::tappingFrames() {
    if (!tapping_) tapping_ = sprout::Animation::create({kTapFrame1, kTapFrame2}, 0.3f);
    return tapping_.get();
}

OrvoHeadManager* OrvoHeadManager::getInstance() {
    // A function-local static is initialised once, so destroyInstance is registered on the first
    // call and not again when the manager is rebuilt after being destroyed.
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("OrvoHeadManager", &OrvoHeadManager::destroyInstance);
    if (!gHeadManager) gHeadManager = new (std::nothrow) OrvoHeadManager();
    return gHeadManager;
}

void OrvoHeadManager::destroyInstance() {
    delete gHeadManager;
    gHeadManager = nullptr;
}

OrvoHeadManager::~OrvoHeadManager() {
    if (timerNode_) {
        // Stopped before the node is let go, so that a pending wait cannot fire after the manager
        // is gone.
        timerNode_->stopAllActions();
        timerNode_->removeFromParent();
        // Balances the retain() in addToolTime().
        timerNode_->release();
    }
}

void OrvoHeadManager::stopTimer() {
    if (timerNode_) timerNode_->stopAllActions();
}

void OrvoHeadManager::applyToolName(sprout::Node* head, const std::string& toolName) {
    if (toolName.empty()) return;
    // With the names "a", "a", "b" in turn, the first hint shows at once, the second starts hidden
    // and the third shows at once. An empty name returns earlier, so that hint shows at once and
    // the remembered tool stays as it was.
    if (toolName == lastTool_) {
        head->setVisible(false);
        addToolTime();
    } else {
        lastTool_ = toolName;
    }
}

void OrvoHeadManager::addClickHead(sprout::Node* node, HEADPOSITION position,
                                   std::string toolName) {
    // The old hints go before the arguments are checked, so a call with a null node still clears
    // what was on show.
    stopTimer();
    removeClickHead(MOVEHEAD_REMOVE);
    removeMoveHead(MOVEHEAD_REMOVE);
    sprout::Node* layer = OrvoStage::getEffectLayer();
    if (!node || !layer) return;

    sprout::Sprite* head = hand(tapHand_, kTapFrame1, "click_head");
    if (!head) return;
    head->setAnchorPoint({0.25f, 0.7f});
    head->setScale(headScale());
    layer->addChild(head, kHeadZOrder);

    // Every position the game asks for is the centre of the node's content box.
    (void)position;
    const sprout::Vec2& p = node->getPosition();
    const sprout::Vec2& a = node->getAnchorPoint();
    const sprout::Size& s = node->getContentSize();
    // Moves from the anchor to the middle of the box. A node at (100, 100) with anchor (0, 0),
    // size 80 by 40 and scale 1 gives (140, 120); with anchor (0.5, 0.5) the offset is zero.
    sprout::Vec2 local(p.x + (0.5f - a.x) * s.width * node->getScaleX(),
                       p.y + (0.5f - a.y) * s.height * node->getScaleY());
    sprout::Node* parent = node->getParent();
    head->setPosition(parent ? parent->convertToWorldSpace(local) : local);

    head->runAction(sprout::RepeatForever::create(sprout::Animate::create(tappingFrames())));

    // Comes last because a repeated tool hides the hand, and hand() has just made a reused one
    // visible.
    applyToolName(head, toolName);
}

void OrvoHeadManager::addMoveHead(sprout::Node* from, sprout::Node* to, std::string toolName) {
    if (!from || !to) {
        stopTimer();
        removeClickHead(MOVEHEAD_REMOVE);
        removeMoveHead(MOVEHEAD_REMOVE);
        return;
    }
    // Both ends are turned into fixed points here, so the hand does not follow nodes that move
    // later.
    addMoveHead(worldPosition(from), worldPosition(to), std::move(toolName));
}

void OrvoHeadManager::addMoveHead(sprout::Node* from, const sprout::Vec2& to,
                                  std::string toolName) {
    if (!from) {
        stopTimer();
        removeClickHead(MOVEHEAD_REMOVE);
        removeMoveHead(MOVEHEAD_REMOVE);
        return;
    }
    addMoveHead(worldPosition(from), to, std::move(toolName));
}

void OrvoHeadManager::addMoveHead(const sprout::Vec2& from, const sprout::Vec2& to,
                                  std::string toolName) {
    stopTimer();
    removeClickHead(MOVEHEAD_REMOVE);
    removeMoveHead(MOVEHEAD_REMOVE);
    sprout::Node* layer = OrvoStage::getEffectLayer();
    if (!layer) return;

    sprout::Sprite* head = hand(moveHand_, kMoveHand, "move_head");
    if (!head) return;
    head->setAnchorPoint({0.f, 1.f});
    head->setScale(headScale());
    head->setPosition(from);
    // Place puts the hand back at `from` after each 3 s glide. Without it the second round would
    // start at `to` and the hand would stand still.
    head->runAction(sprout::RepeatForever::create(sprout::Sequence::create(
        sprout::EaseExponentialOut::create(sprout::MoveTo::create(3.f, to)),
        sprout::Place::create(from))));
    layer->addChild(head, kHeadZOrder);

    applyToolName(head, toolName);
}

void OrvoHeadManager::addToolTime() {
    sprout::Scene* scene = sprout::Director::getInstance()->getRunningScene();
    if (timerNode_) {
        // Dropping the running wait makes the five seconds count again from this call.
        timerNode_->stopAllActions();
    } else {
        timerNode_ = sprout::Node::create();
        if (!timerNode_) return;
        timerNode_->setName("head_timer");
        // This reference keeps the node when the scene that holds it goes away; the destructor
        // gives it back.
        timerNode_->retain();
    }
    // The wait runs on a node of the running scene; a new run has a new scene.
    if (scene && timerNode_->getParent() != scene) {
        // Passing false asks for a detach without cleanup, since the node goes straight on to the
        // next scene.
        timerNode_->removeFromParentAndCleanup(false);
        scene->addChild(timerNode_);
    }
    sprout::Node* timer = timerNode_;
    timerNode_->runAction(sprout::Sequence::create(
        sprout::DelayTime::create(kIdleSeconds), sprout::CallFunc::create([timer] {
            // The layer and the hands are looked up when the wait ends, not captured when it
            // starts, so a hint removed in the meantime is simply not found. Both names are tried
            // because the wait does not record which hand it was started for.
            if (sprout::Node* layer = OrvoStage::getEffectLayer()) {
                if (sprout::Node* head = layer->getChildByName("move_head")) head->setVisible(true);
                if (sprout::Node* head = layer->getChildByName("click_head"))
                    head->setVisible(true);
            }
            timer->stopAllActions();
        })));
}

void OrvoHeadManager::removeHead(const char* name, MOVEHEAD_REMOVE_STYLE style) {
    sprout::Node* layer = OrvoStage::getEffectLayer();
    if (style == MOVEHEAD_REMOVE) {
        // The sprite itself survives, because tapHand_ or moveHand_ still holds a reference to it
        // for the next hint.
        if (layer) layer->removeChildByName(name, true);
        stopTimer();
        return;
    }
    sprout::Node* head = layer ? layer->getChildByName(name) : nullptr;
    // With no such hint there is nothing to bring back, so a wait already running is left alone.
    if (!head) return;
    head->setVisible(false);
    addToolTime();
}

void OrvoHeadManager::removeClickHead(MOVEHEAD_REMOVE_STYLE style) {
    removeHead("click_head", style);
}

void OrvoHeadManager::removeMoveHead(MOVEHEAD_REMOVE_STYLE style) {
    removeHead("move_head", style);
}
