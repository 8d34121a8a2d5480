/*
 * Tracks one press at a time and moves a highlight between items as the touch moves. A press is
 * claimed only if it starts on an item; from then on tracking_ stays set until the touch ends, is
 * cancelled or the menu leaves the scene, even while no item is highlighted. All highlight changes
 * go through select(), which keeps the old and new item's state in step.
 */
#include "engine/ui/Menu.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"

namespace sprout {

Menu* Menu::create() {
    return createHelper(new Menu());
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithItems(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    Menu* menu = create();
    for (MenuItem* item : items)
        menu->addChild(item);
    return menu;
}

// The director drops the listener with the node.
Menu::~Menu() = default;

bool Menu::isShownInScene() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(const Vec2& world) const {
    const auto& children = getChildren();
    // Later children are tested first, so where items overlap the later one wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(world)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    // Staying on the same item returns here, so selected() runs once per entry and not on every
    // move.
    if (selected_ == item) return;
    if (selected_) selected_->unselected();
    selected_ = item;
    if (selected_) selected_->selected();
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A second touch during a press is refused, so it cannot take over the highlight.
    if (!touch || tracking_ || !enabled_ || !isShownInScene()) return false;
    MenuItem* item = itemForTouch(touch->getLocation());
    if (!item) return false;
    tracking_ = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!touch || !tracking_) return;
    // Sliding off gives null and clears the highlight, but the press goes on and can still pick up
    // another item.
    select(itemForTouch(touch->getLocation()));
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    RefPtr<Menu> keep(this);  // the callback may remove the menu
    // select(nullptr) drops the menu's reference, so this one keeps the item alive for the parent
    // check and the callback. The press state is cleared first, so the callback finds the menu
    // idle.
    RefPtr<MenuItem> item = selected_;
    select(nullptr);
    // An item taken out of the menu during the press does not fire.
    if (item && item->getParent() == this) item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    tracking_ = false;
    select(nullptr);
}

void Menu::onEnter() {
    Node::onEnter();
    // Entering again while still registered must not add a second listener.
    if (listener_ && listener_->isRegistered()) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // The menu owns the listener, so the lambdas capture a plain pointer; a counted one would form
    // a cycle.
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener_.get(), this);
}

void Menu::onExit() {
    if (listener_ && listener_->isRegistered())
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    listener_.reset();
    // Leaving in mid-press must reset this, or onTouchBegan would refuse every press after the
    // menu enters again.
    tracking_ = false;
    select(nullptr);
    Node::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Unhighlights the item before it goes; tracking_ is left set, so the press may continue onto
    // another item.
    if (child && static_cast<Node*>(selected_.get()) == child) select(nullptr);
    Node::removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup) {
    select(nullptr);
    Node::removeAllChildrenWithCleanup(cleanup);
}

}  // namespace sprout
