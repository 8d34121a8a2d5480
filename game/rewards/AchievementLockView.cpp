/*
 * Builds a named view around one padlock picture, left empty if the picture cannot be created, and
 * refuses each press so that views served later still get it.
 */
#include "game/rewards/AchievementLockView.h"

#include <new>

#include "engine/scene/Sprite.h"

AchievementLockView* AchievementLockView::create() {
    return createHelper(new (std::nothrow) AchievementLockView());
}

void AchievementLockView::onRun() {
    setName(kName);
    if (sprout::Sprite* lock = sprout::Sprite::create(kPicture)) {
        lock->setName("lock");
        addChild(lock);
    }
}

bool AchievementLockView::onTouchBegan(sprout::Touch*, sprout::Event*) {
    return false;
}
