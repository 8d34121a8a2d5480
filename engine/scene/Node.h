#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Scheduler.h"

namespace sprout {

class Action;
class Renderer;

// The scene-graph node. Coordinates are in points with y growing upwards; rotation is in
// degrees, clockwise. Children are kept ordered by local z-order, then by order of arrival
// (a child added, or re-ordered, later comes after earlier ones of equal z).
class Node : public Ref {
  public:
    static Node* create();
    ~Node() override;

    // ---- hierarchy ----
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <typename T>
    T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }
    template <typename T>
    T getChildByTag(int tag) const {
        return dynamic_cast<T>(getChildByTag(tag));
    }
    // Ordered by local z-order, then order of arrival.
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    bool isAncestorOf(const Node* node) const;

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // ---- geometry ----
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    // The x scale (the uniform scale when both axes agree).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Transform from this node's space to its parent's, the anchor point being in points.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const {
        return getNodeToParentTransform().inverse();
    }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // Axis-aligned box of the transformed content rectangle, in the parent's space.
    Rect getBoundingBox() const;

    // ---- appearance ----
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    // When enabled, this node's displayed opacity (colour) multiplies into its children's.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Own value times the parent's displayed value when the parent cascades.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // ---- life cycle ----
    // Called when the node joins (leaves) a running scene; children follow in drawing order.
    virtual void onEnter();
    virtual void onExit();
    // Stops the node's actions and schedules, recursively.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // Pauses (resumes) this node's schedules, actions and touch listeners.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // ---- scheduling ----
    void schedule(SchedulerFunc callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(SchedulerFunc callback, float interval, const std::string& key) {
        schedule(std::move(callback), interval, kRepeatForever, 0.f, key);
    }
    void scheduleOnce(SchedulerFunc callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}

    // ---- actions ----
    // Starts `action` on this node (through the director's ActionManager) and returns it. It
    // reads its start values now and advances while the node is running and not paused.
    Action* runAction(Action* action);
    // Stopping leaves the node as it is at that moment.
    void stopAllActions();
    void stopAction(Action* action);
    // The first running action with `tag`; stopAllActionsByTag stops every one.
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- drawing ----
    // Draws the subtree: children with negative z first, then this node, then the rest.
    // Hidden nodes and their subtrees are skipped.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       uint8_t parentOpacity, const Color3B& parentColor);
    // Draws this node alone with its world transform and displayed opacity and colour.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
                      const Color3B& color) {}
    // Updates the cached world transform of the whole subtree (what a draw pass does first).
    void updateWorldTransforms(const AffineTransform& parentToWorld, bool parentDirty);
    const AffineTransform& getCachedWorldTransform() const { return worldTransform_; }

    // ---- user data ----
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retained for the node's lifetime.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // A short type word ("node", "sprite", ...) for dumps and tools.
    virtual const char* getTypeName() const { return "node"; }

    // Number of nodes alive (diagnostics and leak checks in tests).
    static long aliveCount();

  public:
    // Builds the node; create() calls it and returns null when it fails.
    virtual bool init() { return true; }

  protected:
    Node();
    void setTransformDirty() {
        transformDirty_ = true;
        worldDirty_ = true;
    }
    // Helper for create(): allocate, init, autorelease; null when init fails.
    template <typename T>
    static T* createHelper(T* node) {
        if (node && node->init()) {
            node->autorelease();
            return node;
        }
        delete node;
        return nullptr;
    }

  private:
    void insertChild(Node* child, int z);
    void detachChild(size_t index, bool cleanup);

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    std::string name_;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;

    mutable AffineTransform transform_;
    AffineTransform worldTransform_;
    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    int tag_ = -1;
    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    Color3B color_;
    uint8_t opacity_ = 255;
    bool visible_ = true;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool running_ = false;
    bool paused_ = false;
    mutable bool transformDirty_ = true;
    bool worldDirty_ = true;
};

}  // namespace sprout
