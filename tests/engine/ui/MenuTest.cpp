/*
 * Sends touches through the real dispatcher and checks who receives them: an item of a menu or the
 * layer that holds the menu. Both sides write to one journal, the layer when a touch begins and an
 * item when its callback runs, so a test reads the receiver of a tap from the entries and clears
 * them before a fresh check. Highlighting is read from the items themselves while the touch is
 * still down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemImage.h"
#include "tests/engine/ui/UiTest.h"

using namespace sprout;

namespace {

// A layer that claims every touch, holding a menu at (0, 0) with two 40 x 20 picture buttons
// centred at (100, 100) and (200, 100) and an empty item at (300, 100).
class MenuTest : public sprout::testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        layer_ = Layer::create();
        scene->addChild(layer_);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](Touch*, Event*) {
            journal_.push_back("layer");
            return true;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, layer_);

        a_ = MenuItemImage::create("a.png", "a.png", [this](Ref* s) { tapped(s, "a"); });
        // Unlike a, b has pressed and disabled pictures of its own, so the two cover both ways of
        // showing a press.
        b_ = MenuItemImage::create("a.png", "b.png", "b.png", [this](Ref* s) { tapped(s, "b"); });
        empty_ = MenuItem::create([this](Ref* s) { tapped(s, "empty"); });
        a_->setPosition(100, 100);
        b_->setPosition(200, 100);
        empty_->setPosition(300, 100);
        menu_ = Menu::create({a_, b_, empty_});
        // With the menu at the origin, an item's position is also the point to tap: (100, 100)
        // means a.
        menu_->setPosition(0, 0);
        layer_->addChild(menu_);
    }
    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    void tapped(Ref* sender, const char* name) {
        journal_.push_back(name);
        EXPECT_TRUE(sender == a_ || sender == b_ || sender == empty_);
    }
    void tap(Vec2 p) {
        dispatcher()->touchBegan(1, p);
        dispatcher()->touchEnded(1, p);
    }
    Layer* layer_ = nullptr;
    Menu* menu_ = nullptr;
    MenuItemImage* a_ = nullptr;
    MenuItemImage* b_ = nullptr;
    MenuItem* empty_ = nullptr;
    std::vector<std::string> journal_;
};

}  // namespace

TEST_F(MenuTest, TheMenuTakesTapsOnItsItemsBeforeTheLayer) {
    struct Case {
        Vec2 at;
        std::string expected;
    };
    // a covers x 80 to 120 and y 90 to 110, so (81, 91) and (119, 109) lie one point inside
    // opposite corners, and (150, 100) falls in the gap before b.
    const Case cases[] = {
        {{100, 100}, "a"},   {{81, 91}, "a"},       {{119, 109}, "a"},
        {{200, 100}, "b"},   {{150, 100}, "layer"}, {{300, 100}, "layer"},  // empty item
        {{10, 10}, "layer"},
    };
    for (const Case& c : cases) {
        journal_.clear();
        tap(c.at);
        // A touch that reached both the item and the layer would leave two entries.
        ASSERT_EQ(journal_.size(), 1u) << c.at.x;
        EXPECT_EQ(journal_[0], c.expected) << c.at.x << "," << c.at.y;
    }
}

TEST_F(MenuTest, PressHighlightsAndMovingOffCancels) {
    dispatcher()->touchBegan(1, {100, 100});
    EXPECT_EQ(menu_->getSelectedItem(), a_);
    EXPECT_TRUE(a_->isSelected());
    // Same picture for normal and pressed: the press shows as a grey tint.
    EXPECT_EQ(a_->getNormalImage()->getColor(), MenuItemImage::kPressTint);
    dispatcher()->touchMoved(1, {200, 100});  // onto b: b takes the highlight
    EXPECT_FALSE(a_->isSelected());
    EXPECT_EQ(a_->getNormalImage()->getColor(), Color3B::white());
    EXPECT_TRUE(b_->isSelected());
    EXPECT_TRUE(b_->getSelectedImage()->isVisible());  // its own pressed picture
    EXPECT_FALSE(b_->getNormalImage()->isVisible());
    dispatcher()->touchMoved(1, {150, 300});  // off every item
    EXPECT_EQ(menu_->getSelectedItem(), nullptr);
    EXPECT_TRUE(b_->getNormalImage()->isVisible());
    dispatcher()->touchEnded(1, {150, 300});
    // The menu claimed the touch at the press, so the layer is not offered it even when the finger
    // ends on no item.
    EXPECT_TRUE(journal_.empty());
}

TEST_F(MenuTest, DisabledHiddenAndEmptyItemsAreNotTapped) {
    b_->setEnabled(false);
    EXPECT_TRUE(b_->getDisabledImage()->isVisible());
    tap({200, 100});
    a_->setVisible(false);
    tap({100, 100});
    EXPECT_EQ(journal_, (std::vector<std::string>{"layer", "layer"}));
    journal_.clear();
    menu_->setVisible(false);
    // b is enabled again so that only the hidden menu can explain the miss.
    b_->setEnabled(true);
    tap({200, 100});
    EXPECT_EQ(journal_, (std::vector<std::string>{"layer"}));
    EXPECT_EQ(empty_->getContentSize(), Size());
    EXPECT_FALSE(empty_->hitTest({300, 100}));
}

TEST_F(MenuTest, ScaledItemsAndMovedMenusHitWhereTheyAreDrawn) {
    a_->setScale(2.f);          // 80 x 40 around (100, 100)
    menu_->setPosition(0, 50);  // everything 50 up
    // a is drawn around (100, 150) and covers 60 to 140 by 130 to 170, so (65, 135) hits only if
    // both the scale and the menu's move are counted.
    tap({65, 135});
    tap({100, 100});  // where a was before: now below it
    EXPECT_EQ(journal_, (std::vector<std::string>{"a", "layer"}));
}

TEST_F(MenuTest, ACallbackMayRemoveTheMenu) {
    // Takes the menu out of the tree while a touch on it is still being handled. This callback
    // writes nothing to the journal.
    a_->setCallback([this](Ref*) { menu_->removeFromParent(); });
    tap({100, 100});
    EXPECT_EQ(menu_->getParent(), nullptr);
    journal_.clear();
    tap({100, 100});
    EXPECT_EQ(journal_, (std::vector<std::string>{"layer"}));
}
