/*
 * Common steps of the choosers, written as free functions that work on the view passed in and keep
 * no state of their own. build loads the layout first, since the confirm button and the choices
 * are looked up inside it. The button's visibility then serves as the memory that showSure relies
 * on.
 */
#include "game/scenes/bathe/BatheChooser.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoToolView.h"
#include "game/scenes/bathe/BatheWanJuView.h"

namespace BatheChooser {

namespace {

// A missing chooser, layout or group gives null, which the callers check for.
sprout::Node* getChoices(OrvoToolView* chooser) {
    sprout::Node* ui = chooser ? chooser->getUINode() : nullptr;
    sprout::Node* tools = ui ? ui->getChildByName("tool") : nullptr;
    return tools ? tools->getChildByName("tool1") : nullptr;
}

}  // namespace

sprout::Node* getSure(OrvoToolView* chooser) {
    sprout::Node* choices = getChoices(chooser);
    return choices ? choices->getChildByName("sure") : nullptr;
}

void build(OrvoToolView* chooser, const char* file, const std::string& choice, float scale) {
    sprout::Node* layout = chooser->loadUINode(file, ALIGN_RIGHT_BOTTOM, SCALE_SMALL);
    if (sprout::Node* sure = getSure(chooser)) sure->setVisible(false);
    // The start offset is scaled like the layout; without a layout the factor is 1.
    chooser->setPositionX(BatheWanJuView::kSlideDistance * (layout ? layout->getScaleX() : 1.f));
    chooser->runAction(
        sprout::MoveTo::create(BatheWanJuView::kSlideSeconds, sprout::Vec2(0.f, 0.f)));
    sprout::Node* choices = getChoices(chooser);
    if (!choices) return;
    // Matching choices share one name and start kChoiceStagger apart: the third waits
    // kFirstChoiceDelay plus two staggers. Other children are left alone.
    float delay = BatheWanJuView::kFirstChoiceDelay;
    for (sprout::Node* item : choices->getChildren()) {
        if (item->getName() != choice) continue;
        item->setScale(0.f);
        item->runAction(sprout::Sequence::create(
            sprout::DelayTime::create(delay), sprout::EaseBackOut::create(sprout::ScaleTo::create(
                                                  BatheWanJuView::kChoiceGrow, scale))));
        delay += BatheWanJuView::kChoiceStagger;
    }
}

void showSure(OrvoToolView* chooser) {
    sprout::Node* sure = getSure(chooser);
    // build hid the button, so a visible one means the burst has already played.
    if (!sure || sure->isVisible()) return;
    sure->setVisible(true);
    OrvoEffectManager::getInstance()->addOpenPar(sure);
}

}  // namespace BatheChooser
