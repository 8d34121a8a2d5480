/*
 * Gives views their shared base: naming, touch listening, layout loading, hit tests, touch claims,
 * rate-limited sounds and pop-up animations. init names the view and calls onRun; onEnter then
 * installs the touch listener and the optional effect tick, and onExit clears the claims and stops
 * the tick. Touches arrive through the listener's callbacks, where a view can test points with
 * getClickButton and tie a finger to a node with the claim methods. addSUINode and removeSUINode
 * animate another view's UI node, so that node must be set first.
 */
#include "game/framework/OrvoBaseView.h"

#include <cxxabi.h>

#include <cstdlib>
#include <new>
#include <typeinfo>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoScriptHooks.h"
#include "game/framework/OrvoSoundManager.h"

namespace {
constexpr const char* kEffectTickKey = "OrvoBaseView.updateEffect";
constexpr float kEffectTickSeconds = 0.05f;
constexpr int kEffectTicksBetweenSounds = 9;

// The three visibility rules shared by both hit tests.
bool isShown(sprout::Node* node) {
    // The null test comes first because getClickButton passes a name lookup's result straight in.
    // A node with opacity 0 cannot be hit even if its visible flag is set.
    return node && node->isVisible() && node->getOpacity() != 0 &&
           OrvoScreenManager::getInstance()->getScreenNodeVisible(node);
}

// The unqualified class name of the object's dynamic type.
std::string className(const OrvoBaseView* view) {
    // During a constructor typeid would report the class under construction, so this must run from
    // init or later to see the derived class.
    const char* mangled = typeid(*view).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    // The demangled text is a malloc'ed buffer, already copied into name; after a failure the
    // pointer is null, which free accepts.
    std::free(plain);
    size_t colon = name.rfind("::");
    // For "game::HomeView" the separator is found at 4, and the text from 6 on is "HomeView".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// A bounding box is expressed in the parent's coordinates, so the point must be converted to them
// before the two are compared. Without a parent the world point is used as it is.
sprout::Vec2 toParentSpace(sprout::Node* node, const sprout::Vec2& world) {
    sprout::Node* parent = node->getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}
}  // namespace

OrvoBaseView* OrvoBaseView::create() {
    return createHelper(new (std::nothrow) OrvoBaseView());
}

OrvoBaseView::~OrvoBaseView() {
    OrvoScriptHooks::removeOwner(this);
}

bool OrvoBaseView::init() {
    // A view is named after its class ("HomeView") unless it names itself.
    if (getName().empty()) setName(className(this));
    // This runs before the view enters a scene, so onRun cannot count on what onEnter sets up,
    // such as the touch listener.
    onRun();
    return true;
}

sprout::EventListenerTouchOneByOne* OrvoBaseView::makeTouchListener() {
    auto* listener = sprout::EventListenerTouchOneByOne::create();
    // A touch that onTouchBegan accepts goes no further to listeners behind this one. The base
    // version returns false, so a plain view lets touches pass.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](sprout::Touch* t, sprout::Event* e) {
        return onTouchBegan(t, e);
    };
    listener->onTouchMoved = [this](sprout::Touch* t, sprout::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](sprout::Touch* t, sprout::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](sprout::Touch* t, sprout::Event* e) {
        onTouchCancelled(t, e);
    };
    return listener;
}

// Only stores the two choices; onEnter acts on them, so call this before the view enters the
// scene.
void OrvoBaseView::setTouchPriority(int priority, bool effectTick) {
    touchPriority_ = priority;
    runsEffectTick_ = effectTick;
}

void OrvoBaseView::onEnter() {
    sprout::EventDispatcher* dispatcher = sprout::Director::getInstance()->getEventDispatcher();
    if (touchPriority_ == OrvoTouchPriority::kTouchSceneGraph) {
        dispatcher->addEventListenerWithSceneGraphPriority(makeTouchListener(), this);
    } else if (!fixedListener_) {
        // Kept in a member because onExit has to remove it by hand. The callbacks hold a bare
        // pointer to this view, so the listener must not outlast it.
        fixedListener_ = makeTouchListener();
        dispatcher->addEventListenerWithFixedPriority(fixedListener_, touchPriority_);
    }
    if (runsEffectTick_) {
        schedule([this](float dt) { updateEffect(dt); }, kEffectTickSeconds, sprout::kRepeatForever,
                 0.f, kEffectTickKey);
    }
    sprout::Node::onEnter();
}

void OrvoBaseView::onExit() {
    if (fixedListener_) {
        // A fixed listener is not bound to the view: it goes with the view's exit.
        sprout::Director::getInstance()->getEventDispatcher()->removeEventListener(fixedListener_);
        fixedListener_ = nullptr;
    }
    if (runsEffectTick_) unschedule(kEffectTickKey);
    // Touches that were claimed end with the view's time in the scene.
    claims_.clear();
    sprout::Node::onExit();
}

sprout::Node* OrvoBaseView::loadUINode(const std::string& file, ALIGNTYPE align, SCALETYPE scale,
                                       OrvoDesignSize design) {
    sprout::Node* node =
        OrvoReaderManager::getNodeFromStudio(file, align, scale, design.width, design.height);
    // Set even when loading failed: the UI node is then null and getClickButton without a parent
    // finds nothing.
    setUINode(node);
    if (node) addChild(node);
    return node;
}

sprout::Node* OrvoBaseView::loadUIBgNode(const std::string& file, ALIGNTYPE align, SCALETYPE scale,
                                         OrvoDesignSize design) {
    sprout::Node* node =
        OrvoReaderManager::getNodeFromStudio(file, align, scale, design.width, design.height);
    setUIBgNode(node);
    if (node) addChild(node);
    return node;
}

void OrvoBaseView::loadBackgroundAndLayout(const std::string& background, const std::string& layout,
                                           OrvoDesignSize design) {
    // The background is added first, so it comes before the layout in the child order.
    loadUIBgNode(background, ALIGN_CENTER, SCALE_BIG, design);
    loadUINode(layout, ALIGN_CENTER, SCALE_SMALL, design);
}

sprout::Node* OrvoBaseView::getClickButton(const std::vector<std::string>& names,
                                           const sprout::Vec2& point, sprout::Node* parent) {
    if (!parent) parent = getUINode();
    if (!parent) return nullptr;
    // The order of names decides between overlapping buttons: the first one hit wins. A name with
    // no matching child yields null, which the hit test rejects.
    for (const std::string& name : names) {
        sprout::Node* button = parent->getChildByName(name);
        if (getIsClickNode(button, point)) return button;
    }
    return nullptr;
}

bool OrvoBaseView::claimTouch(sprout::Touch* touch, sprout::Node* node) {
    // One claim at a time for the whole view: while finger 0 holds a node, finger 1 is refused
    // here. claimTouchOfFinger is the variant that lets each finger hold its own.
    if (!touch || !claims_.empty()) return false;
    claims_[touch->getId()] = node;
    setClickNode(node);
    return true;
}

void OrvoBaseView::claimTouchOfFinger(sprout::Touch* touch, sprout::Node* node) {
    if (!touch) return;
    // A second claim by the same finger replaces its first node. The click node is shared by all
    // fingers, so it shows just the latest claim.
    claims_[touch->getId()] = node;
    setClickNode(node);
}

bool OrvoBaseView::isClaimedTouch(sprout::Touch* touch) const {
    return touch && claims_.count(touch->getId()) > 0;
}

// Null can mean an unclaimed touch or a claim made with a null node; ask isClaimedTouch beforehand
// where the difference matters. The click node is left as it was.
sprout::Node* OrvoBaseView::releaseTouch(sprout::Touch* touch) {
    if (!touch) return nullptr;
    auto found = claims_.find(touch->getId());
    if (found == claims_.end()) return nullptr;
    sprout::Node* node = found->second;
    claims_.erase(found);
    return node;
}

void OrvoBaseView::updateEffect(float dt) {
    ++effectTick_;
}

void OrvoBaseView::onRun() {}

bool OrvoBaseView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    return false;
}

void OrvoBaseView::onTouchMoved(sprout::Touch* touch, sprout::Event* event) {}

void OrvoBaseView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {}

void OrvoBaseView::onTouchCancelled(sprout::Touch* touch, sprout::Event* event) {
    // A cancelled touch takes the same path as a lifted finger, so a claim released in
    // onTouchEnded is released here too.
    onTouchEnded(touch, event);
}

sprout::Node* OrvoBaseView::getClickNode() {
    return clickNode_;
}
void OrvoBaseView::setClickNode(sprout::Node* node) {
    clickNode_ = node;
}
sprout::Node* OrvoBaseView::getUINode() {
    return uiNode_;
}
void OrvoBaseView::setUINode(sprout::Node* node) {
    uiNode_ = node;
}
sprout::Node* OrvoBaseView::getUIBgNode() {
    return uiBgNode_;
}
void OrvoBaseView::setUIBgNode(sprout::Node* node) {
    uiBgNode_ = node;
}
sprout::Node* OrvoBaseView::getCallbackNode() {
    return callbackNode_;
}
void OrvoBaseView::setCallbackNode(sprout::Node* node) {
    callbackNode_ = node;
}
bool OrvoBaseView::getIsClose() {
    return isClose_;
}
void OrvoBaseView::setIsClose(bool close) {
    isClose_ = close;
}

void OrvoBaseView::onPlayEffect(std::string file) {
    // A request that comes too early is dropped, not queued. The count restarts only when a sound
    // is played, so dropped requests do not lengthen the wait.
    if (effectTick_ > kEffectTicksBetweenSounds) {
        effectTick_ = 0;
        OrvoSoundManager::getInstance()->onPlayEffect(file);
    }
}

bool OrvoBaseView::getIsClickNode(sprout::Node* node, const sprout::Vec2& point) {
    if (!isShown(node)) return false;
    return node->getBoundingBox().containsPoint(toParentSpace(node, point));
}

bool OrvoBaseView::getIsClickNodeRect(sprout::Node* node, const sprout::Vec2& point, float size) {
    if (!isShown(node)) return false;
    sprout::Vec2 p = toParentSpace(node, point);
    // Widens the touch to a square centred on the finger: point (100, 50) with size 20 covers x 90
    // to 110 and y 40 to 60, so a near miss still hits.
    sprout::Rect square(p.x - size * 0.5f, p.y - size * 0.5f, size, size);
    return node->getBoundingBox().intersectsRect(square);
}

sprout::Node* OrvoBaseView::getYingZi(sprout::Node* node) {
    if (!node || !node->getParent()) return nullptr;
    for (sprout::Node* sibling : node->getParent()->getChildren()) {
        // The tag is what pairs the two nodes, so tags must be unique among siblings with this
        // name; otherwise the first in child order is returned.
        if (sibling->getName() == "yingzi" && sibling->getTag() == node->getTag()) return sibling;
    }
    return nullptr;
}

void OrvoBaseView::addGrayLayer() {
    sprout::Sprite* gray = sprout::Sprite::create("common/hui.png");
    if (!gray) return;
    // removeSUINode looks the layer up by this name to fade it out again.
    gray->setName("grayLayer");
    addChild(gray);
    sprout::Size win = sprout::Director::getInstance()->getWinSize();
    gray->setPosition(win.width / 2.f, win.height / 2.f);
    const sprout::Size& picture = gray->getContentSize();
    // Guards the division against an empty picture. A window 1000 wide over a picture 10 wide
    // gives a horizontal scale of 100.
    if (picture.width > 0.f && picture.height > 0.f) {
        gray->setScale(win.width / picture.width, win.height / picture.height);
    }
    gray->setOpacity(0);
    gray->runAction(sprout::FadeTo::create(0.5f, 255));
}

void OrvoBaseView::addSUINode(sprout::Node* view, ADD_UI_TYPE type) {
    if (!view) return;
    addChild(view);
    auto* popup = dynamic_cast<OrvoBaseView*>(view);
    // A view of another class, or one added with another type, is simply added without the opening
    // animation.
    if (!popup || type != ADD_UI_POP) return;
    sprout::Node* ui = popup->getUINode();
    if (!ui) return;
    // Back to the scale the layout was given (the reader may have scaled it).
    float sx = ui->getScaleX();
    float sy = ui->getScaleY();
    // The target scale has to be read before this line, or the animation would end at zero.
    ui->setScale(0.f);
    ui->runAction(sprout::EaseBackOut::create(sprout::ScaleTo::create(0.5f, sx, sy)));
}

void OrvoBaseView::removeSUINode(sprout::Node* view, ADD_UI_TYPE type,
                                 const std::function<void()>& done) {
    auto* popup = dynamic_cast<OrvoBaseView*>(view);
    // The flag makes a second call during the closing animation do nothing, so done is not run
    // twice.
    if (!popup || popup->getIsClose()) return;
    popup->setIsClose(true);
    if (type == ADD_UI_POP) {
        sprout::Node* ui = popup->getUINode();
        // The caller's function is copied because the action runs half a second later, when the
        // reference may no longer be valid.
        std::function<void()> finished = done;
        auto* close = sprout::CallFunc::create([finished] {
            if (finished) finished();
        });
        if (ui) {
            // The view goes when its UI node has shrunk away.
            sprout::RefPtr<sprout::Node> keep(popup);
            auto* remove = sprout::CallFunc::create([keep] { keep->removeFromParent(); });
            ui->runAction(sprout::Sequence::create(
                sprout::EaseBackIn::create(sprout::ScaleTo::create(0.5f, 0.f)), close, remove));
        } else {
            // With no UI node to shrink, a delay of the same 0.5 s keeps the timing equal, and the
            // view runs the sequence itself.
            popup->runAction(sprout::Sequence::create(sprout::DelayTime::create(0.5f), close,
                                                      sprout::RemoveSelf::create()));
        }
    }
    if (sprout::Node* gray = popup->getChildByName("grayLayer")) {
        // Lasts as long as the shrinking, so both end together.
        gray->runAction(sprout::FadeTo::create(0.5f, 0));
    }
}
