/*
 * Holds the behaviour shared by the picker panels: build loads the layout and animates it in, and
 * onClick sorts a tap into a pick or a confirm. Both work on the node "tool1" inside "tool", whose
 * children are the icons, told apart by name, and the button "sure". What a pick or confirm does
 * is left to the caller's callbacks.
 */
#include "game/scenes/play/PlayPicker.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/scenes/play/PlayView.h"

namespace playpicker {

namespace {
sprout::Node* group(OrvoToolView* picker) {
    sprout::Node* ui = picker->getUINode();
    sprout::Node* tools = ui ? ui->getChildByName("tool") : nullptr;
    return tools ? tools->getChildByName("tool1") : nullptr;
}
}  // namespace

PlayView* scene(OrvoToolView* picker) {
    return dynamic_cast<PlayView*>(picker->getParent());
}

void build(OrvoToolView* picker, const char* file, const char* icon, bool backOut) {
    sprout::Node* ui =
        OrvoReaderManager::getActionNodeFromStudio(file, ALIGN_RIGHT_BOTTOM, SCALE_SMALL, true);
    picker->setUINode(ui);
    picker->addChild(ui);
    sprout::Node* tools = group(picker);
    if (sprout::Node* sure = tools ? tools->getChildByName("sure") : nullptr)
        sure->setVisible(false);

    picker->setPosition(kSlideIn * ui->getScaleX(), 0.f);
    sprout::ActionInterval* slide = sprout::MoveTo::create(0.5f, sprout::Vec2(0.f, 0.f));
    picker->runAction(backOut ? static_cast<sprout::Action*>(sprout::EaseBackOut::create(slide))
                              : slide);

    if (!tools) return;
    // Only children named like the icon use up a delay, so the third icon starts at kIconDelay + 2
    // * kIconStagger wherever "sure" stands among them.
    float delay = kIconDelay;
    for (sprout::Node* child : tools->getChildren()) {
        if (child->getName() != icon) continue;
        child->setScale(0.f);
        child->runAction(sprout::Sequence::create(
            sprout::DelayTime::create(delay),
            sprout::EaseBackOut::create(sprout::ScaleTo::create(kIconScaleSeconds, 1.f))));
        delay += kIconStagger;
    }
}

void onClick(OrvoToolView* picker, const char* icon, const std::function<void(int)>& pick,
             const std::function<void()>& confirm) {
    sprout::Node* clicked = picker->getClickNode();
    sprout::Node* tools = group(picker);
    if (!clicked || !tools) return;
    sprout::Node* sure = tools->getChildByName("sure");
    if (clicked->getName() == icon) {
        // The icon's number is its node tag, so the tags in the layout must match the numbers the
        // callback expects.
        pick(clicked->getTag());
        OrvoEffectManager::getInstance()->playToFlatToInit(clicked, 1.f, 1.f);
        // True only on the first pick; later picks change the choice without replaying the
        // button's entrance.
        if (sure && !sure->isVisible()) {
            sure->setVisible(true);
            OrvoEffectManager::getInstance()->addOpenPar(sure);
        }
    } else if (clicked == sure) {
        if (picker->getIsClose()) return;
        picker->setIsClose(true);
        // Keeps the picker alive through confirm and its own removal, as this code is still
        // running on its behalf.
        sprout::RefPtr<OrvoToolView> keep(picker);
        confirm();
        picker->removeFromParent();
    }
}

}  // namespace playpicker
