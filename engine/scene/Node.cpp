/*
 * Implements the scene-graph node: an owned, z-ordered child list, lazily built transforms, enter
 * and exit walks, and thin forwarding of schedules and actions to the director's subsystems.
 * Children join through insertChild, which keeps the list sorted, and leave through detachChild,
 * which balances the retain taken in addChild. Geometry setters only mark matrices stale; they are
 * rebuilt when next read or drawn. The life-cycle walks run over a retained snapshot because
 * callbacks may change the tree, while visit and updateWorldTransforms index the live list. New
 * schedules and actions start paused unless the node is running and not paused, and onEnter's
 * resume releases them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace sprout {

namespace {
std::atomic<long> gAlive{0};
// One counter for all parents, stepped before use, so the first stamp is 1. It is a plain integer,
// unlike the atomic count above, so children must not be inserted from two threads at once.
unsigned gArrival = 0;

Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
ActionManager* actions() {
    return Director::getInstance()->getActionManager();
}
}  // namespace

Node::Node() {
    ++gAlive;
}

Node::~Node() {
    // Nothing may call back into a freed node: drop its schedules and everything else the
    // director's subsystems hold for it.
    Director::getInstance()->onNodeDestroyed(this);
    // A child that someone else still retains outlives this node, so its parent pointer is cleared
    // before the release; after the release the child may already be gone. No onExit or cleanup
    // runs on this path.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (userObject_) userObject_->release();
    --gAlive;
}

long Node::aliveCount() {
    return gAlive.load();
}

Node* Node::create() {
    return createHelper(new Node());
}

// ---------------------------------------------------------------------------------------------
// hierarchy

void Node::addChild(Node* child) {
    // Keeps the z the child already has. A null child still goes on, with z 0, so that the
    // two-argument overload logs it; the other overloads end there as well, which makes it the one
    // place to override.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node::addChild: null child ignored (parent '%s')", name_.c_str());
        return;
    }
    // A cycle would make the walks up parent_ and down children_ endless. isAncestorOf is strict,
    // so the node itself needs its own test.
    if (child == this || child->isAncestorOf(this)) {
        log("Node::addChild: '%s' cannot be its own descendant", child->name_.c_str());
        return;
    }
    if (child->parent_) {
        log("Node::addChild: '%s' already has a parent; not added to '%s'", child->name_.c_str(),
            name_.c_str());
        return;
    }
    // The order matters: the child is owned, linked and sorted in before onEnter runs, as that
    // callback may look at its parent or siblings. The transform is marked dirty because the
    // cached world matrix may stem from an earlier parent. Under a parent that isn't running, the
    // child enters later, with the parent's own onEnter.
    child->retain();
    child->parent_ = this;
    insertChild(child, localZOrder);
    child->setTransformDirty();
    if (running_) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the add so that the child's onEnter already sees the tag. A child that the add
    // then refuses keeps the new tag too.
    if (child) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->name_ = name;
    addChild(child, localZOrder);
}

// Needs children_ to be sorted already, since upper_bound is a binary search. With z values -1, 0,
// 0, 2, a new child of z 0 goes to index 3, just before the 2.
void Node::insertChild(Node* child, int z) {
    child->localZOrder_ = z;
    child->orderOfArrival_ = ++gArrival;
    // Newest arrival goes after every child of the same or lower z.
    auto pos = std::upper_bound(children_.begin(), children_.end(), z,
                                [](int zz, const Node* n) { return zz < n->localZOrder_; });
    children_.insert(pos, child);
}

// Takes the node out and inserts it again rather than editing the z in place, which would break
// the sorted order that insertChild and visit rely on. The parent's reference carries over, so
// nothing is retained or released. Setting the same z again still moves the node behind its
// equals.
void Node::setLocalZOrder(int z) {
    if (!parent_) {
        localZOrder_ = z;
        return;
    }
    auto& siblings = parent_->children_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it != siblings.end()) siblings.erase(it);
    parent_->insertChild(this, z);
}

bool Node::isAncestorOf(const Node* node) const {
    for (const Node* p = node ? node->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

// The index is good only on entry. The child exits and is cleaned up while still linked, so its
// callbacks can still reach the parent.
void Node::detachChild(size_t index, bool doCleanup) {
    Node* child = children_[index];
    // Keep it alive through exit and clean-up even if a callback drops other references.
    child->retain();
    if (child->running_) child->onExit();
    if (doCleanup) child->cleanup();
    // onExit callbacks may have re-ordered or removed siblings: find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // If a callback already removed the child, that nested call gave back the list's reference,
    // and a second release here would be one too many.
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();
    }
    // Balances the retain at the top and may free the child.
    child->release();
}

void Node::removeChild(Node* child, bool doCleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        log("Node::removeChild: '%s' is not a child of '%s'", child->name_.c_str(), name_.c_str());
        return;
    }
    detachChild(static_cast<size_t>(it - children_.begin()), doCleanup);
}

void Node::removeChildByTag(int tag, bool doCleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, doCleanup);
}

void Node::removeChildByName(const std::string& name, bool doCleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, doCleanup);
}

// Works from the back, so the child drawn last leaves first and the erase shifts nothing. The size
// is read anew each round because exit callbacks may add or remove children.
void Node::removeAllChildrenWithCleanup(bool doCleanup) {
    while (!children_.empty())
        detachChild(children_.size() - 1, doCleanup);
}

void Node::removeFromParentAndCleanup(bool doCleanup) {
    // The parent's reference may be the last one, so callers must hold their own if they use the
    // node afterwards.
    if (parent_) parent_->removeChild(this, doCleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only and returns the first match in drawing order. Children without
    // a tag hold -1, so asking for -1 finds the first of those.
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// geometry

void Node::setPosition(const Vec2& p) {
    position_ = p;
    setTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    setTransformDirty();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    // The anchor is a fraction of the content size, so a new size moves the anchor in points and
    // with it the matrix.
    setTransformDirty();
}

void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
    setTransformDirty();
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    setTransformDirty();
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
    setTransformDirty();
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
    setTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    setTransformDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const {
    // Several setter calls cost one rebuild. Only transformDirty_ is cleared below; worldDirty_
    // stays set, so updateWorldTransforms still sees the change when the local matrix was read in
    // between.
    if (transformDirty_) {
        // T(position) * R(clockwise) * S * T(-anchorInPoints)
        float cs = 1.f, sn = 0.f;
        if (rotation_ != 0.f) {
            float rad = rotation_ * static_cast<float>(std::numbers::pi) / 180.f;
            cs = std::cos(rad);
            sn = std::sin(rad);
        }
        float ax = anchorPoint_.x * contentSize_.width;
        float ay = anchorPoint_.y * contentSize_.height;
        // Clockwise rotation with y up: x' = x cos + y sin, y' = -x sin + y cos.
        float a = cs * scaleX_, b = -sn * scaleX_, c = sn * scaleY_, d = cs * scaleY_;
        // The translation puts the anchor exactly on the position. For size 100 x 50, anchor (0.5,
        // 0.5), position (200, 100) and rotation 90, a, b, c, d are 0, -1, 1, 0 and the
        // translation is (175, 150); the anchor at (50, 25) then lands on (200, 100).
        transform_ = {a, b, c, d, position_.x - (a * ax + c * ay), position_.y - (b * ax + d * ay)};
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    // Builds from the local matrices up to the root instead of using worldTransform_, so the
    // result is current even between draw passes, at a cost that grows with depth.
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(
        Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---------------------------------------------------------------------------------------------
// appearance

uint8_t Node::getDisplayedOpacity() const {
    // An ancestor counts only while every node between it and this one, itself included, cascades;
    // the first that doesn't ends the walk. Division truncates: 128 under a cascading parent of
    // 128 gives 64.
    unsigned v = opacity_;
    for (const Node* p = parent_; p; p = p->parent_) {
        if (!p->cascadeOpacity_) break;
        v = v * p->opacity_ / 255;
    }
    return static_cast<uint8_t>(v);
}

Color3B Node::getDisplayedColor() const {
    unsigned r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p; p = p->parent_) {
        if (!p->cascadeColor_) break;
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

void Node::setUserObject(Ref* object) {
    // Retained before the old one is released, so setting the same object again can't free it.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

// ---------------------------------------------------------------------------------------------
// life cycle

namespace {
// The snapshots of the tree walks below, stacked: a walk appends its node's children, walks
// them by index (nested walks append above and take theirs off again) and then takes them off,
// so walking a tree allocates nothing once the stack has grown.
std::vector<Node*>& walkStack() {
    thread_local std::vector<Node*> stack;
    return stack;
}

// Calls `visit` on each of `children` as they were when the walk began, each retained while
// visited (callbacks may add or remove children).
template <typename Visit>
void walkSnapshot(const std::vector<Node*>& children, Visit visit) {
    std::vector<Node*>& stack = walkStack();
    const size_t begin = stack.size();
    stack.insert(stack.end(), children.begin(), children.end());
    const size_t end = stack.size();
    // All are retained before the first visit; otherwise a callback that removes a later sibling
    // could free it while its pointer still waits on the stack.
    for (size_t i = begin; i < end; ++i)
        stack[i]->retain();
    for (size_t i = begin; i < end; ++i) {
        // Copied out because a nested walk may grow the vector and move its storage. Indexes stay
        // good, references and iterators don't.
        Node* c = stack[i];
        visit(c);
        c->release();
    }
    stack.resize(begin);
}
}  // namespace

void Node::onEnter() {
    // Set before the children are walked, so a child added from a callback enters at once through
    // addChild. The running_ test below then keeps it from entering twice, and the parent test
    // skips children removed meanwhile.
    running_ = true;
    resume();
    walkSnapshot(children_, [this](Node* c) {
        if (c->parent_ == this && !c->running_) c->onEnter();
    });
}

void Node::onExit() {
    pause();
    running_ = false;
    walkSnapshot(children_, [this](Node* c) {
        if (c->parent_ == this && c->running_) c->onExit();
    });
}

void Node::cleanup() {
    Director::getInstance()->onNodeCleanup(this);
    walkSnapshot(children_, [](Node* c) { c->cleanup(); });
}

// Touches this node alone and doesn't walk the children. The flag is kept so that schedules and
// actions added later start paused as well.
void Node::pause() {
    paused_ = true;
    Director::getInstance()->onNodePaused(this, true);
}

void Node::resume() {
    paused_ = false;
    Director::getInstance()->onNodePaused(this, false);
}

// ---------------------------------------------------------------------------------------------
// scheduling

void Node::schedule(SchedulerFunc callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler()->schedule(std::move(callback), this, interval, repeat, delay, !running_ || paused_,
                          key);
}

void Node::scheduleOnce(SchedulerFunc callback, float delay, const std::string& key) {
    scheduler()->schedule(std::move(callback), this, 0.f, 0, delay, !running_ || paused_, key);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    // The callback holds a bare pointer to the node and takes no reference; the destructor's
    // onNodeDestroyed call is what ends it.
    scheduler()->scheduleUpdate(this, 0, !running_ || paused_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

// ---------------------------------------------------------------------------------------------
// actions

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action ignored (node '%s')", name_.c_str());
        return nullptr;
    }
    actions()->addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() {
    actions()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action that runs on another node is left alone.
    if (action && action->getTarget() == this) actions()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actions()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actions()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actions()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actions()->getNumberOfRunningActionsInTarget(this);
}

// ---------------------------------------------------------------------------------------------
// drawing

void Node::updateWorldTransforms(const AffineTransform& parentToWorld, bool parentDirty) {
    // Staleness spreads downwards: once one node is recomputed, its whole subtree is too. Clean
    // nodes are still walked, since a descendant may have changed by itself. Hidden nodes are
    // included, unlike in visit.
    bool dirty = parentDirty || worldDirty_ || transformDirty_;
    if (dirty) {
        worldTransform_ = parentToWorld.concat(getNodeToParentTransform());
        worldDirty_ = false;
    }
    for (Node* c : children_)
        c->updateWorldTransforms(worldTransform_, dirty);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                 const Color3B& parentColor) {
    if (!visible_) return;
    worldTransform_ = parentToWorld.concat(getNodeToParentTransform());
    worldDirty_ = false;
    uint8_t opacity = static_cast<uint8_t>(unsigned(opacity_) * parentOpacity / 255);
    Color3B color{static_cast<uint8_t>(unsigned(color_.r) * parentColor.r / 255),
                  static_cast<uint8_t>(unsigned(color_.g) * parentColor.g / 255),
                  static_cast<uint8_t>(unsigned(color_.b) * parentColor.b / 255)};
    // Without cascading the children get 255 and white, the neutral factors, so they show their
    // own values only.
    uint8_t childOpacity = cascadeOpacity_ ? opacity : 255;
    Color3B childColor = cascadeColor_ ? color : Color3B::white();
    // One index runs through both loops, which works because the list is sorted by z: the first
    // stops at the first child with z 0 or more, and the second goes on from there after this node
    // has drawn. The list is read live, so changing it while drawing can skip or repeat a child.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, worldTransform_, childOpacity, childColor);
    draw(renderer, worldTransform_, opacity, color);
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, worldTransform_, childOpacity, childColor);
}

}  // namespace sprout
