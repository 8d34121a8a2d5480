/*
 * Runs the more-games button: dresses it, changes the small game picture in its window and opens
 * the app page on a tap. A subclass can swap the layout and leave out the home screen's extras
 * through loadLayout and onHomeScreen. The pictures come from one shared ticker that holds raw
 * pointers to the icons of the buttons on screen. onEnter adds a button's icon to it and onExit
 * takes the icon out, so the two must stay paired or the ticker would write to a sprite that is
 * gone.
 */
#include "game/services/MoreGamesView.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoProcessState.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/services/AddMoreView.h"
#include "game/services/AppView.h"

namespace {

// One ticker for every more-games button: it advances the picture number every 0.75 s and
// gives the new picture to every button on screen, so two buttons show the same picture and
// neither makes the other skip one.
struct PictureTicker {
    int number = 1;
    std::vector<sprout::Sprite*> icons;
    bool running = false;
};

constexpr const char* kTickerKey = "moregames_picture";

// Declared ahead because stopTicker calls it, while the reset function registered inside it calls
// stopTicker.
PictureTicker& ticker();

void stopTicker() {
    PictureTicker& t = ticker();
    // The key and the address must be the same pair that addTickerIcon scheduled with.
    if (t.running) sprout::Director::getInstance()->getScheduler()->unschedule(kTickerKey, &t);
    t.running = false;
}

PictureTicker& ticker() {
    static auto* t = new PictureTicker();  // process lifetime; reset with the game's state
    [[maybe_unused]] static const bool registered = OrvoProcessState::add("MoreGamesTicker", [] {
        stopTicker();
        ticker().number = 1;
        ticker().icons.clear();
    });
    return *t;
}

void tick() {
    PictureTicker& t = ticker();
    // Steps through 1 to 7 and wraps: 3 % 7 + 1 is 4, and 7 % 7 + 1 is 1, so 0 never appears.
    t.number = t.number % MoreGamesView::kPictureCount + 1;
    const std::string file = MoreGamesView::pictureFile(t.number);
    for (sprout::Sprite* icon : t.icons)
        icon->setTexture(file);
}

// A new icon takes the current picture at once instead of waiting for the next tick. Null and an
// icon already listed are ignored, and the first icon starts the schedule.
void addTickerIcon(sprout::Sprite* icon) {
    PictureTicker& t = ticker();
    if (!icon || std::find(t.icons.begin(), t.icons.end(), icon) != t.icons.end()) return;
    icon->setTexture(MoreGamesView::pictureFile(t.number));
    t.icons.push_back(icon);
    if (!t.running) {
        t.running = true;
        sprout::Director::getInstance()->getScheduler()->schedule(
            [](float) { tick(); }, &t, MoreGamesView::kPictureSeconds, false, kTickerKey);
    }
}

void removeTickerIcon(sprout::Sprite* icon) {
    PictureTicker& t = ticker();
    t.icons.erase(std::remove(t.icons.begin(), t.icons.end(), icon), t.icons.end());
    // With no button left on screen the schedule stops, but the number is kept, so the next button
    // carries on from the same picture.
    if (t.icons.empty()) stopTicker();
}

}  // namespace

MoreGamesView* MoreGamesView::create() {
    return createHelper(new (std::nothrow) MoreGamesView());
}

int MoreGamesView::getPictureNumber() {
    return ticker().number;
}

std::string MoreGamesView::pictureFile(int number) {
    return "moregames/" + std::to_string(number) + ".png";
}

void MoreGamesView::openAppView() {
    AppView::open();
}

sprout::Node* MoreGamesView::loadLayout() {
    return loadUINode(kLayoutFile, ALIGN_LEFT_BOTTOM, SCALE_FULL_Y, kPopupDesign);
}

void MoreGamesView::onRun() {
    setName("moregames_view");
    sprout::Node* layout = loadLayout();
    button_ = layout ? layout->getChildByName("moregames") : nullptr;
    addAction();
}

void MoreGamesView::addAction() {
    auto* button = dynamic_cast<sprout::Sprite*>(button_);
    if (!button) return;
    button->setTexture(kButtonPicture);
    const sprout::Size size = button->getContentSize();
    const sprout::Vec2 middle(size.width / 2, size.height / 2);

    // The game picture turns behind the button's round window.
    icon_ = sprout::Sprite::create(pictureFile(getPictureNumber()));
    if (icon_) {
        icon_->setName("icon");
        icon_->setScale(kIconScale);
        icon_->setPosition(middle);
        button->addChild(icon_, -1, 0);
    }

    // A sparkle runs round the button's edge: bottom-left, bottom-right, top-right, top-left.
    if (sprout::ParticleSystem* sparkle = sprout::ParticleSystem::create(kSparkleFile)) {
        sparkle->setName("sparkle");
        sparkle->setPosition(0, 0);
        // Four sides of one second each make a lap of four seconds; the last move ends at the
        // starting corner, so the repeat joins without a jump.
        sparkle->runAction(sprout::RepeatForever::create(sprout::Sequence::create(
            sprout::MoveTo::create(kSparkleSideSeconds, {size.width, 0}),
            sprout::MoveTo::create(kSparkleSideSeconds, {size.width, size.height}),
            sprout::MoveTo::create(kSparkleSideSeconds, {0, size.height}),
            sprout::MoveTo::create(kSparkleSideSeconds, {0, 0}))));
        button->addChild(sparkle, 1);
    }

    if (!onHomeScreen()) return;
    // The teaser peeks out from behind the button; the button itself slides in from the left
    // edge a second after the screen opens, and the teaser starts once it stands.
    AddMoreView* teaser = AddMoreView::create();
    if (teaser) {
        teaser->setName("addMoreView");
        teaser->setPosition(button->getPosition());
        button->getParent()->addChild(teaser, -10);
    }
    const sprout::Vec2 rest = button->getPosition();
    sprout::Node* parent = button->getParent();
    // Just off the screen's left edge, at the same height.
    sprout::Vec2 start =
        parent->convertToNodeSpace(sprout::Vec2(0, parent->convertToWorldSpace(rest).y));
    // start.x is the screen's left edge in the parent's coordinates; for a button 200 wide at
    // scale 0.5 it moves 100 further left. The absolute value keeps a mirrored button going left
    // too.
    start.x -= size.width * std::abs(button->getScaleX());
    // Hidden because it is still at its resting place; Show comes after Place, so it first appears
    // off screen. The teaser starts after 1 s of delay and 0.5 s of slide.
    button->setVisible(false);
    button->runAction(sprout::Sequence::create(
        sprout::DelayTime::create(kSlideDelay), sprout::Place::create(start),
        sprout::Show::create(),
        sprout::EaseBackOut::create(sprout::MoveTo::create(kSlideSeconds, rest)),
        sprout::CallFunc::create([teaser] {
            if (teaser) teaser->play_anim();
        })));
}

void MoreGamesView::onEnter() {
    OrvoBaseView::onEnter();
    addTickerIcon(icon_);
}

void MoreGamesView::onExit() {
    removeTickerIcon(icon_);
    OrvoBaseView::onExit();
}

bool MoreGamesView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    // A second finger is refused while a press is held, so the claim stays with the first.
    if (holdsClaimedTouch()) return false;
    setClickNode(nullptr);
    if (!getIsClickNode(button_, touch->getLocation())) return false;
    return claimTouch(touch, button_);
}

void MoreGamesView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    if (!releaseTouch(touch)) return;
    OrvoSoundManager::getInstance()->onPlayEffect("click_btn.mp3");
    openAppView();
}
