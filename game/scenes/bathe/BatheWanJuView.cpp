/*
 * Builds the toy chooser and handles its taps: a toy is passed to the parent bath scene by its
 * tag, and the confirm button moves that scene to its next step and closes the chooser.
 */
#include "game/scenes/bathe/BatheWanJuView.h"

#include <new>

#include "engine/base/Ref.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/scenes/bathe/BatheChooser.h"
#include "game/scenes/bathe/BatheView.h"

BatheWanJuView* BatheWanJuView::create() {
    return createHelper(new (std::nothrow) BatheWanJuView());
}

void BatheWanJuView::onRun() {
    BatheChooser::build(this, kLayoutFile, "wanju", 1.f);
}

void BatheWanJuView::onToolClick(sprout::Touch* touch) {
    sprout::Node* clicked = getClickNode();
    auto* scene = dynamic_cast<BatheView*>(getParent());
    if (!clicked || !scene) return;
    if (clicked->getName() == "wanju") {
        scene->addWanJu(clicked->getTag());
        OrvoEffectManager::getInstance()->playToFlatToInit(clicked, 1.f, 1.f);
        BatheChooser::showSure(this);
    } else if (clicked->getName() == "sure") {
        // Leaving the parent may drop the last reference to this view, so the local one keeps it
        // alive until the branch ends.
        sprout::RefPtr<BatheWanJuView> keep(this);
        scene->onChangeStep(BATHE_BABIES_OUT);
        removeFromParent();
    }
}
