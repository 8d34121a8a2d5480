/*
 * Runs the bathrobe chooser for the baby whose robe node was given to setNode. A tapped robe's tag
 * goes into the shared game state before the parent scene is called for that baby; confirming
 * advances the scene and removes the chooser.
 */
#include "game/scenes/bathe/BatheYuPaoView.h"

#include <new>

#include "engine/base/Ref.h"
#include "game/framework/OrvoData.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/scenes/bathe/BatheChooser.h"
#include "game/scenes/bathe/BatheView.h"

BatheYuPaoView* BatheYuPaoView::create() {
    return createHelper(new (std::nothrow) BatheYuPaoView());
}

void BatheYuPaoView::onRun() {
    BatheChooser::build(this, kLayoutFile, "yupao", kChoiceScale);
}

void BatheYuPaoView::onToolClick(sprout::Touch* touch) {
    sprout::Node* clicked = getClickNode();
    auto* scene = dynamic_cast<BatheView*>(getParent());
    if (!clicked || !scene) return;
    if (clicked->getName() == "yupao") {
        OrvoData* data = OrvoData::getInstance();
        // The null test matters: without it an unset target would equal a failed lookup and count
        // as the girl's robe.
        if (target_ && target_ == scene->getSceneNode("nv_zhan/yupao")) {
            data->setYuPao(clicked->getTag());
            scene->addYuPao1();
        } else if (target_ && target_ == scene->getSceneNode("nan_zhan/yupao")) {
            data->setYuPaoNan(clicked->getTag());
            scene->addYuPao2();
        }
        OrvoEffectManager::getInstance()->playToFlatToInit(clicked, kChoiceScale, kChoiceScale);
        BatheChooser::showSure(this);
    } else if (clicked->getName() == "sure") {
        sprout::RefPtr<BatheYuPaoView> keep(this);
        // One chooser serves both robe steps, so the next step depends on the current one; in
        // another step it just closes.
        if (scene->getStep() == BATHE_ROBE_FIRST) {
            scene->onChangeStep(BATHE_ROBE_SECOND);
        } else if (scene->getStep() == BATHE_ROBE_SECOND) {
            scene->onChangeStep(BATHE_LEAVE);
        }
        removeFromParent();
    }
}
