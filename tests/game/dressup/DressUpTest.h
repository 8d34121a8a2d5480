#pragma once

// The dress-up and show screens booted in the whole game, with helpers to reach their pieces.
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "game/framework/OrvoData.h"
#include "game/scenes/dressup/DressUpListIconView.h"
#include "game/scenes/dressup/DressUpListView.h"
#include "game/scenes/dressup/DressUpToolView.h"
#include "game/scenes/dressup/DressUpView.h"
#include "game/scenes/dressup/ShowView.h"
#include "tests/support/GameTest.h"

namespace dressuptest {

class DressUpTest : public gametest::GameTest {
  protected:
    static OrvoData* data() { return OrvoData::getInstance(); }

    // Boots the game. The show screen opens without its "you may also like" pop-up here (it
    // would cover the babies and the bar); the pop-up has tests of its own.
    using GameTest::boot;
    void boot(gametest::BootOptions options = {}) {
        GameTest::boot(options);
        ShowView::setCaiNiXiHuanFactory({});
    }

    // Boots, lets home settle, then goes to `scene` through the curtain.
    void bootTo(CURRENTSCENE scene, gametest::BootOptions options = {}) {
        boot(options);
        advance(3.5);
        goTo(scene);
        h->clearSounds();
    }
    DressUpView* dressUp() { return first<DressUpView>(mainLayer()); }
    ShowView* show() { return first<ShowView>(mainLayer()); }
    SaveFaceView* faces() { return first<SaveFaceView>(mainLayer()); }

    sprout::Node* slot(const char* baby, const char* name) { return faces()->getSlot(baby, name); }
    // The picture worn in a slot ("" when the slot is empty).
    std::string worn(sprout::Node* slotNode) {
        if (!slotNode || slotNode->getChildrenCount() == 0) return "";
        return harness::NodeReadings::picture(slotNode->getChildren()[0]);
    }
    std::string worn(const char* baby, const char* name) { return worn(slot(baby, name)); }
    std::string toy() { return worn(faces()->getToySlot()); }

    // A category button of the tool panel ("toufa", "yifu", "xiezi", "shouchi", "wanju").
    sprout::Node* category(const char* name) {
        DressUpToolView* tools = dressUp()->getToolView();
        sprout::Node* tool = tools->getUINode()->getChildByName("tool");
        return tool->getChildByName("tool1")->getChildByName(name);
    }
    // Taps the category and lets the strip slide in.
    void openList(const char* name) {
        tapNode(category(name));
        advance(0.6);
    }
    DressUpListIconView* icon(int number) {
        const auto& icons = dressUp()->getListView()->getIcons();
        if (number < 0 || static_cast<size_t>(number) >= icons.size()) {
            ADD_FAILURE() << "no icon " << number;
            return nullptr;
        }
        return static_cast<DressUpListIconView*>(icons[number]);
    }
    // Taps the icon of `number` (0: the clear icon) in the open list.
    void pick(int number) { tapNode(icon(number)); }
    // Taps it and waits for the flight to land.
    void pickAndLand(int number) {
        pick(number);
        advance(0.7);
    }
    int flights() { return childrenNamed(effects(), SaveFaceView::kFlightName); }
};

}  // namespace dressuptest
