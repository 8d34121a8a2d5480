/*
 * Offers the daily reward and draws the seven-day calendar for it. offerToday() has DailyManager
 * decide and store the reward first, and only then builds the view, which reads the result back
 * from the manager in onInitFlag(). The view itself changes no reward data; its touch handlers
 * serve only the close button.
 */
#include "game/rewards/DailyView.h"

#include <new>
#include <string>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/input/Touch.h"
#include "game/framework/OrvoScriptHooks.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/framework/OrvoStage.h"
#include "game/framework/OrvoTouchPriority.h"
#include "game/rewards/DailyManager.h"

DailyView::DailyView() {
    setTouchPriority(OrvoTouchPriority::kModalPopup, false);
}

DailyView* DailyView::create() {
    return createHelper(new (std::nothrow) DailyView());
}

bool DailyView::offerToday() {
    OrvoBaseView* popups = OrvoStage::getPopupLayer();
    // The layer is tested first because onOpenDailyView() marks and stores the day at once. In the
    // other order a missing layer would use up the day's reward without showing it.
    if (!popups || !DailyManager::getInstance()->onOpenDailyView()) return false;
    DailyView* view = create();
    if (!view) return false;
    popups->addSUINode(view, ADD_UI_POP);
    return true;
}

sprout::Node* DailyView::calendar() {
    return getUINode() ? getUINode()->getChildByName("daily") : nullptr;
}

void DailyView::onRun() {
    setName("DailyView");
    addGrayLayer();
    loadUINode(kLayoutFile);
    onInitFlag();
    OrvoSoundManager::getInstance()->onPlayEffect("lingling.mp3");
}

void DailyView::onInitFlag() {
    sprout::Node* days = calendar();
    if (!days) return;
    DailyManager* daily = DailyManager::getInstance();
    const int last = daily->getLastWonDay();
    // Indexed directly by day, so slot 0 stays unused. Days and tags outside 1 to 7 are filtered
    // before they are used as an index.
    bool won[8] = {};
    for (const DAILY_TYPE& d : daily->getDailyList())
        if (d.day >= 1 && d.day <= 7) won[d.day] = d.open;
    for (sprout::Node* node : days->getChildren()) {
        const int day = node->getTag();
        const bool open = day >= 1 && day <= 7 && won[day];
        if (node->getName() == "daily") {
            sprout::Node* plain = node->getChildByName("day");
            sprout::Node* today = node->getChildByName("today");
            // The highlight follows the last day won, not the date: with days 1 to 3 won, day 3
            // shows "today" and the others show "day".
            if (plain) plain->setVisible(day != last);
            if (today) today->setVisible(day == last);
        } else if (node->getName() == "flag") {
            node->setVisible(open);
            if (open && day == last) {
                // The layout's own scale is read before it is set to zero, as it is the size the
                // flag must grow back to. Flags of earlier days skip the animation and simply
                // show.
                const float s = node->getScaleX();
                node->setScale(0.f);
                node->setOpacity(0);
                node->runAction(
                    sprout::Sequence::create(sprout::DelayTime::create(0.5f),
                                             sprout::Spawn::create(sprout::ScaleTo::create(0.3f, s),
                                                                   sprout::FadeIn::create(0.3f))));
            }
        }
    }
}

bool DailyView::onTouchBegan(sprout::Touch* touch, sprout::Event*) {
    if (holdsClaimedTouch()) return true;
    setClickNode(nullptr);
    if (ignoreTouchWhileClosing()) return true;
    // The search starts at the calendar node because the close button lies inside it. Nothing else
    // is claimed, so onTouchEnded() can take any claimed node for that button.
    if (sprout::Node* close = getClickButton({"close"}, touch->getLocation(), calendar()))
        claimTouch(touch, close);
    return true;
}

void DailyView::onTouchEnded(sprout::Touch* touch, sprout::Event*) {
    sprout::Node* clicked = releaseTouch(touch);
    if (!clicked || getIsClose()) return;
    OrvoSoundManager::getInstance()->onPlayEffect("click_btn.mp3");
    if (OrvoBaseView* popups = OrvoStage::getPopupLayer())
        popups->removeSUINode(this, ADD_UI_POP, nullptr);
}
