/*
 * Launches the ten balloons in two waves of five and plays one cheer. onRun gives a balloon its
 * own chain of actions that ends in its removal, so the view keeps no list of them and needs no
 * update step. celebrateSceneEnd is the shortcut for a finished scene and copes with a missing
 * button bar or scene.
 */
#include "game/scenes/StepEndView.h"

#include <cstdlib>
#include <new>
#include <string>

#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/app/OrvoButtonLayer.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoSoundManager.h"

StepEndView* StepEndView::create() {
    return createHelper(new (std::nothrow) StepEndView());
}

void StepEndView::celebrateSceneEnd(sprout::Node* scene) {
    if (OrvoButtonLayer* bar = OrvoButtonLayer::getInstance()) bar->setNextVisible(true);
    if (!scene) return;
    if (StepEndView* balloons = create()) scene->addChild(balloons);
}

void StepEndView::onRun() {
    const sprout::Size win = sprout::Director::getInstance()->getWinSize();
    const float scale = OrvoScreenManager::getInstance()->getScreenSmallScale(kScreenDesign);
    for (int i = 0; i < kBalloons; ++i) {
        // Column 1 to 5, also the picture number: i = 7 gives k = 3, so x is half the window
        // width.
        int k = i % 5 + 1;
        sprout::Sprite* balloon =
            sprout::Sprite::create("stepend/qiqiu" + std::to_string(k) + ".png");
        balloon->setName("qiqiu");
        balloon->setTag(i + 1);
        addChild(balloon);
        balloon->setScale(scale);
        // Half the height as shown, so the scale must be set before this line.
        float halfHeight = 0.5f * balloon->getContentSize().height * balloon->getScaleY();
        float x = win.width / 6.f * static_cast<float>(k);
        balloon->setPosition(x, -halfHeight);
        // 1.0 to 2.9 s in steps of 0.1 s.
        float rise = static_cast<float>(rand() % 20 + 10) / 10.f;
        auto* up = sprout::MoveTo::create(rise, sprout::Vec2(x, win.height + halfHeight));
        // i = 0 to 4 start at once; the rest wait out the delay.
        if (i < 5) {
            balloon->runAction(sprout::Sequence::create(up, sprout::RemoveSelf::create()));
        } else {
            balloon->runAction(sprout::Sequence::create(sprout::DelayTime::create(kSecondWaveDelay),
                                                        up, sprout::RemoveSelf::create()));
        }
    }
    OrvoSoundManager::getInstance()->onPlayEffect("hecai.mp3");
}
