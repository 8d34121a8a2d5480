/*
 * Slides a tool layout into place, grows its "butie" icons one after another and turns taps into
 * calls on the parent RepairClothesView. Tapping an icon passes its tag to addBuTie and reveals
 * the "sure" button; tapping "sure" enters REPAIRCLOTHES_END and removes this view.
 */
#include "game/scenes/repairclothes/RepairClothesBuTieView.h"

#include <new>

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/scenes/repairclothes/RepairClothesView.h"

namespace {
sprout::Node* toolGroup(sprout::Node* ui) {
    // A missing level gives null, which callers check before using the group.
    sprout::Node* tools = ui ? ui->getChildByName("tool") : nullptr;
    return tools ? tools->getChildByName("tool1") : nullptr;
}
}  // namespace

RepairClothesBuTieView* RepairClothesBuTieView::create() {
    return createHelper(new (std::nothrow) RepairClothesBuTieView());
}

void RepairClothesBuTieView::onRun() {
    sprout::Node* ui = OrvoReaderManager::getActionNodeFromStudio(kLayoutFile, ALIGN_RIGHT_BOTTOM,
                                                                  SCALE_SMALL, true);
    setUINode(ui);
    addChild(ui);
    sprout::Node* group = toolGroup(ui);
    if (sprout::Node* sure = group ? group->getChildByName("sure") : nullptr)
        sure->setVisible(false);
    // The offset is multiplied by the layout's scale, so the slide distance matches its size on
    // screen.
    setPosition(kSlideFrom * ui->getScaleX(), 0.f);
    runAction(sprout::MoveTo::create(kSlideSeconds, sprout::Vec2(0.f, 0.f)));
    if (!group) return;
    float delay = kIconDelay;
    for (sprout::Node* icon : group->getChildren()) {
        if (icon->getName() != "butie") continue;
        icon->setScale(0.f);
        icon->runAction(sprout::Sequence::create(
            sprout::DelayTime::create(delay),
            sprout::EaseBackOut::create(sprout::ScaleTo::create(kIconGrowSeconds, 1.f))));
        // The first icon waits kIconDelay, the second kIconDelay + kIconStagger, and so on; other
        // children do not lengthen the wait.
        delay += kIconStagger;
    }
}

void RepairClothesBuTieView::onToolClick(sprout::Touch* touch) {
    (void)touch;
    sprout::Node* clicked = getClickNode();
    // Taps work only while the view is a direct child of the repair scene.
    auto* scene = dynamic_cast<RepairClothesView*>(getParent());
    if (!clicked || !scene) return;
    OrvoEffectManager* effects = OrvoEffectManager::getInstance();
    if (clicked->getName() == "butie") {
        scene->addBuTie(clicked->getTag());
        effects->playToFlatToInit(clicked, 1.f, 1.f);
        sprout::Node* group = toolGroup(getUINode());
        sprout::Node* sure = group ? group->getChildByName("sure") : nullptr;
        // Later picks skip this, so the opening effect plays just once.
        if (sure && !sure->isVisible()) {
            sure->setVisible(true);
            effects->addOpenPar(sure);
        }
    } else if (clicked->getName() == "sure") {
        scene->onChangeStep(REPAIRCLOTHES_END);
        removeFromParent();
    }
}
