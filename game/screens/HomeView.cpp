/*
 * Builds the title page and turns a tap on start into the change to the map. onRun loads the
 * layout first, because the animations look up their nodes in it through content(), and then adds
 * the service buttons, the rewards and the notice as children of the view. A press claims its
 * button in onTouchBegan, the release hands it back in onTouchEnded, and start goes on to onStart.
 * The close flag is set before onStart runs and keeps further touches out while the delayed scene
 * change is pending.
 */
#include "game/screens/HomeView.h"

#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/framework/OrvoStage.h"
#include "game/rewards/RewardEntryView.h"
#include "game/services/KeFuBtnView.h"
#include "game/services/MoreGamesView.h"
#include "game/services/OrvoSDKManager.h"
#include "game/services/RateUsView.h"
#include "game/services/YinSiZhengCeHengPingView.h"

namespace {
// Hide, wait, show, wait 0.1 s, forever.
void blink(sprout::Node* eyelid, float open) {
    // onEye passes its lookup result straight in, so a missing eyelid arrives here as null.
    if (!eyelid) return;
    // Showing the eyelid closes the eye. The cycles last 1.8 + 0.1 = 1.9 s and 2.0 + 0.1 = 2.1 s,
    // so the two babies drift out of step.
    eyelid->runAction(sprout::RepeatForever::create(
        sprout::Sequence::create(sprout::Hide::create(), sprout::DelayTime::create(open),
                                 sprout::Show::create(), sprout::DelayTime::create(0.1f))));
}
}  // namespace

HomeView* HomeView::create() {
    return createHelper(new (std::nothrow) HomeView());
}

// Null when there is no UI node or no child of that name; callers test the result.
sprout::Node* HomeView::content(const char* name) {
    return getUINode() ? getUINode()->getChildByName(name) : nullptr;
}

void HomeView::onRun() {
    loadBackgroundAndLayout(kBackgroundFile, kLayoutFile);

    onEye();
    addAnimate();

    // The more-games button is the only child that moves right by the safe-area inset.
    if (MoreGamesView* more = MoreGamesView::create()) {
        addChild(more);
        const float safeX = sprout::Director::getInstance()->getSafeAreaRect().origin.x;
        // The inset is cut to whole points, so 44.7 shifts the button by 44, on top of the
        // position it already has.
        more->setPositionX(more->getPositionX() + static_cast<float>(static_cast<int>(safeX)));
    }
    RateUsView* rate = RateUsView::create();
    if (rate) addChild(rate);
    KeFuBtnView* support = KeFuBtnView::create();
    if (support) addChild(support);
    if (YinSiZhengCeHengPingView* policy = YinSiZhengCeHengPingView::create()) {
        addChild(policy);
        // Without a support button the policy button keeps its own position.
        if (support) policy->setPosition(support->getPosition());
    }

    if (RewardEntryView* rewards = RewardEntryView::create()) addChild(rewards);

    if (sprout::Sprite* notice = sprout::Sprite::create("zhuyi.png")) {
        notice->setName("zhuyi");
        notice->setScale(OrvoScreenManager::getInstance()->getScreenSmallScale(kScreenDesign) *
                         0.4f);
        // Anchored at its bottom centre, the notice stands on the lower screen edge instead of
        // being cut in half by it.
        notice->setAnchorPoint(sprout::Vec2(0.5f, 0.f));
        notice->setPosition(sprout::Director::getInstance()->getWinSize().width * 0.5f, 0.f);
        addChild(notice);
    }

    // The layout's own rating button is not used.
    if (sprout::Node* common = content("common")) {
        common->setScale(0.f);
        common->setVisible(false);
    }
}

void HomeView::onEye() {
    sprout::Node* babies = content("ren");
    if (!babies) return;
    blink(babies->getChildByName("yanpi1"), 1.8f);
    blink(babies->getChildByName("yanpi2"), 2.0f);
}

void HomeView::addAnimate() {
    if (sprout::Node* title = content("title")) {
        const float sx = title->getScaleX();
        const float sy = title->getScaleY();
        // Saved before the title is lifted by 300, since MoveTo needs the final position.
        const sprout::Vec2 rest = title->getPosition();
        title->setPosition(rest.x, rest.y + 300.f);
        title->runAction(sprout::Sequence::create(
            sprout::EaseBackOut::create(sprout::MoveTo::create(0.5f, rest)),
            sprout::ScaleTo::create(0.1f, 1.1f * sx, 0.8f * sy),
            sprout::ScaleTo::create(0.1f, 0.9f * sx, 1.1f * sy),
            sprout::ScaleTo::create(0.1f, sx, sy)));
        // Runs beside the drop, which is over after 0.5 + 0.3 = 0.8 s, so the 5 s wait keeps the
        // two apart. The swing covers 20, 40 and 20 degrees in 0.1, 0.2 and 0.1 s, a steady speed
        // that ends upright.
        title->runAction(sprout::RepeatForever::create(sprout::Sequence::create(
            sprout::DelayTime::create(5.f), sprout::RotateTo::create(0.1f, -20.f),
            sprout::RotateTo::create(0.2f, 20.f), sprout::RotateTo::create(0.1f, 0.f))));
    }
    if (sprout::Node* start = content("start")) {
        // These are absolute scales: start swings between 0.5 and kStartScale, one second each
        // way.
        start->runAction(sprout::RepeatForever::create(sprout::Sequence::create(
            sprout::ScaleTo::create(1.f, 0.5f), sprout::ScaleTo::create(1.f, kStartScale))));
    }
}

bool HomeView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    // A second finger while start is pressed leaves that press alone.
    if (holdsClaimedTouch()) return false;
    // Comes after the check above, so a second finger returns before it can clear the click node.
    setClickNode(nullptr);
    if (getIsClose()) return false;
    sprout::Node* button = getClickButton({"start", "common"}, touch->getLocation());
    return button && claimTouch(touch, button);
}

void HomeView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    sprout::Node* clicked = releaseTouch(touch);
    if (!clicked) return;
    if (clicked == content("start")) {
        if (getIsClose()) return;
        // Set before onStart, so another release during the delay cannot queue a second scene
        // change.
        setIsClose(true);
        onStart();
    } else if (clicked == content("common")) {
        OrvoSDKManager::onCommon();
    }
}

void HomeView::onStart() {
    sprout::Node* start = content("start");
    OrvoSoundManager::getInstance()->onPlayEffect("click_btn.mp3");
    if (start) {
        OrvoStage::addParticle("home_start.plist", start);
        // The pulse may be anywhere between 0.5 and 0.73 at the tap, so the fixed resting scale is
        // passed, not the current one.
        OrvoEffectManager::getInstance()->playToFlatToInit(start, kStartScale, kStartScale);
    }
    runAction(sprout::Sequence::create(
        sprout::DelayTime::create(kStartDelay), sprout::CallFunc::create([] {
            OrvoScreenManager::getInstance()->changeScene(SCENE_MAP, true);
        })));
}
