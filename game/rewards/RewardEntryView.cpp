/*
 * Builds the home screen's column of reward buttons and sends each press to its screen or pop-up.
 * onRun() names the buttons, and the touch methods find and tell them apart by those same strings,
 * so a name must change in all of these places together. A press is claimed in onTouchBegan() and
 * acted on in onTouchEnded(). Apart from the buttons, a timer started in onRun() hands over to
 * RewardLoop for whatever waits to be shown on arrival.
 */
#include "game/rewards/RewardEntryView.h"

#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/framework/OrvoStage.h"
#include "game/rewards/AchievementManager.h"
#include "game/rewards/CollectionView.h"
#include "game/rewards/DailyManager.h"
#include "game/rewards/DailyView.h"
#include "game/rewards/RewardLoop.h"

namespace {
struct Entry {
    const char* name;
    const char* picture;
};
constexpr Entry kEntries[] = {
    {"trophy_btn", "reward_btn/trophy.png"},
    {"collection_btn", "reward_btn/collection.png"},
    {"achievement_btn", "reward_btn/achievement.png"},
    {"daily_btn", "reward_btn/daily.png"},
};
// Design points: a column near the left edge, from the top down.
constexpr float kLeft = 70.f;
// The column is measured from the window's middle: 560 - 384 = 176 above it, then down in steps of
// 125, so at scale 1 the four centres lie at +176, +51, -74 and -199.
constexpr float kTop = 560.f;
constexpr float kStep = 125.f;
}  // namespace

RewardEntryView* RewardEntryView::create() {
    return createHelper(new (std::nothrow) RewardEntryView());
}

void RewardEntryView::onRun() {
    setName("rewards");
    const float scale = OrvoScreenManager::getInstance()->getScreenSmallScale(kScreenDesign);
    const sprout::Size win = sprout::Director::getInstance()->getWinSize();
    const float top = win.height / 2.f + (kTop - 384.f) * scale;
    float y = top;
    for (const Entry& entry : kEntries) {
        sprout::Sprite* button = sprout::Sprite::create(entry.picture);
        // A button whose picture cannot be made is skipped before y moves on, so the next one
        // takes its place and no gap is left.
        if (!button) continue;
        button->setName(entry.name);
        button->setScale(scale);
        button->setPosition(kLeft * scale, y);
        addChild(button);
        y -= kStep * scale;
    }
    // A calendar that has a day waiting bobs.
    if (sprout::Node* daily = getChildByName("daily_btn")) {
        // Asked once, while the column is built. The second step returns to `scale`, so the bob
        // swings between 1 and 1.15 times the button's normal size.
        if (DailyManager::getInstance()->getIsDailyDue()) {
            daily->runAction(sprout::RepeatForever::create(
                sprout::Sequence::create(sprout::ScaleTo::create(0.5f, scale * 1.15f),
                                         sprout::ScaleTo::create(0.5f, scale))));
        }
    }
    // The wait runs as an action of this view, and the callback captures nothing, so it holds no
    // pointer to the view or its buttons.
    runAction(
        sprout::Sequence::create(sprout::DelayTime::create(kArrivalDelay),
                                 sprout::CallFunc::create([] { RewardLoop::onArriveHome(); })));
}

bool RewardEntryView::onTouchBegan(sprout::Touch* touch, sprout::Event*) {
    // One press at a time: a second finger is refused while the first still holds its button.
    if (holdsClaimedTouch()) return false;
    setClickNode(nullptr);
    sprout::Node* button =
        getClickButton({"trophy_btn", "collection_btn", "achievement_btn", "daily_btn"},
                       touch->getLocation(), this);
    return button && claimTouch(touch, button);
}

void RewardEntryView::onTouchEnded(sprout::Touch* touch, sprout::Event*) {
    sprout::Node* clicked = releaseTouch(touch);
    // Null when this touch had claimed no button. Where the finger lifts is not checked here, so
    // sliding off does not cancel the press.
    if (!clicked) return;
    OrvoSoundManager::getInstance()->onPlayEffect("click_btn.mp3");
    OrvoEffectManager::getInstance()->playToFlatToInit(clicked, clicked->getScaleX(),
                                                       clicked->getScaleY());
    OrvoBaseView* popups = OrvoStage::getPopupLayer();
    const std::string& name = clicked->getName();
    if (name == "trophy_btn") {
        OrvoScreenManager::getInstance()->changeScene(SCENE_TROPHY, true);
    } else if (name == "collection_btn") {
        if (popups)
            if (CollectionView* album = CollectionView::create()) popups->addChild(album);
    } else if (name == "achievement_btn") {
        AchievementManager::getInstance()->showAchievementView(1);
    } else if (name == "daily_btn") {
        // The calendar decides today's reward if one is due, and otherwise just shows.
        DailyManager::getInstance()->onOpenDailyView();
        if (popups)
            if (DailyView* calendar = DailyView::create()) popups->addSUINode(calendar, ADD_UI_POP);
        clicked->stopAllActions();
    }
}
