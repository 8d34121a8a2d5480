#include "game/app/OrvoMain.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "game/app/OrvoButtonLayer.h"
#include "game/app/OrvoEffectLayer.h"
#include "game/app/OrvoMainLayer.h"
#include "game/app/OrvoUiLayer.h"
#include "game/framework/OrvoLocalManager.h"
#include "game/rewards/RewardLoop.h"
#include "game/services/OrvoSDKManager.h"

void OrvoMain::onRun() {
    sprout::FileUtils& files = sprout::FileUtils::getInstance();
    files.addSearchPath("common");
    files.addSearchPath("sound");
    files.addSearchPath("particle");

    sprout::Director* director = sprout::Director::getInstance();
    sprout::Scene* scene = sprout::Scene::create();
    director->runWithScene(scene);

    // Before any layer exists, so the button bar is built with the stored sound flag.
    OrvoLocalManager::getInstance()->onReadLocal();
    // The trophy celebration, which the navigation's trophy gate puts up.
    RewardLoop::installTrophyPresenter();

    scene->addChild(OrvoMainLayer::getInstance());
    scene->addChild(OrvoButtonLayer::getInstance());
    scene->addChild(OrvoUiLayer::getInstance());
    scene->addChild(OrvoEffectLayer::getInstance());

    sprout::Size win = director->getWinSize();
    float bannerHeight = OrvoSDKManager::getBannerHeight();

    // A 10 x 10 picture stretched over the full width and the banner height.
    if (sprout::Sprite* bg = sprout::Sprite::create("hei.png")) {
        bg->setAnchorPoint({0.5f, 0.f});
        bg->setPosition(win.width * 0.5f, 0.f);
        bg->setName("banner_bg");
        bg->setScaleX(win.width * 0.1f);
        bg->setScaleY(bannerHeight * 0.1f);
        scene->addChild(bg);
        bg->setVisible(false);
    }
    // The ad placeholder hangs from the top edge of the banner area.
    if (sprout::Sprite* ads = sprout::Sprite::create("ads.png")) {
        ads->setAnchorPoint({0.5f, 1.f});
        ads->setPosition(win.width * 0.5f, bannerHeight);
        scene->addChild(ads);
        ads->setName("__ads");
        ads->setVisible(false);
    }
}
