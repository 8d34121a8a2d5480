/*
 * Shows the logo centred in the window and asks for the home screen after half a second.
 */
#include "game/screens/LogoView.h"

#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoScreenManager.h"

LogoView* LogoView::create() {
    return createHelper(new (std::nothrow) LogoView());
}

void LogoView::onRun() {
    OrvoScreenManager* screens = OrvoScreenManager::getInstance();
    if (sprout::Sprite* logo = sprout::Sprite::create(kPicture)) {
        logo->setScale(screens->getScreenBigScale(kScreenDesign));
        sprout::Size win = sprout::Director::getInstance()->getWinSize();
        logo->setPosition(win.width / 2.f, win.height / 2.f);
        addChild(logo);
    }
    // Scheduled on the view and outside the picture's block, so the run goes on to home even when
    // the logo cannot be loaded.
    runAction(sprout::Sequence::create(
        sprout::DelayTime::create(0.5f), sprout::CallFunc::create([] {
            OrvoScreenManager::getInstance()->changeScene(SCENE_HOME, true);
        })));
}
