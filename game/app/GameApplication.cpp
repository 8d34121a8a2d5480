#include "game/app/GameApplication.h"

#include <memory>
#include <new>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/OrvoButtonLayer.h"
#include "game/app/OrvoEffectLayer.h"
#include "game/app/OrvoLocalGroups.h"
#include "game/app/OrvoMain.h"
#include "game/app/OrvoMainLayer.h"
#include "game/app/OrvoScreenRows.h"
#include "game/app/OrvoUiLayer.h"
#include "game/framework/OrvoHeadManager.h"
#include "game/framework/OrvoLocalManager.h"
#include "game/framework/OrvoProcessState.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoScreenTable.h"
#include "game/framework/OrvoScriptHooks.h"
#include "game/services/AppManager.h"
#include "game/services/OrvoSDKManager.h"
#include "game/services/PingFenManager.h"
#include "game/services/YinSiView.h"
#include "game/services/YinSiZhengCeManager.h"

namespace {
std::unique_ptr<GameApplication> gApplication;
// Owned here: created at launch and deleted only in resetGameProcessState().
OrvoMain* gMain = nullptr;
}  // namespace

void GameApplicationInitHook() {
    sprout::log("GameApplication: application-init hook");
    // The new application becomes the engine's current one before the old one goes.
    gApplication.reset(new (std::nothrow) GameApplication());
}

void installGameApplicationInitHook() {
    sprout::Application::setInitHook(&GameApplicationInitHook);
}

void resetGameProcessState() {
    OrvoProcessState::resetAll();
}

GameApplication::GameApplication() {
    registerScreenRows();
    registerLocalGroups();
    // The Java side may call back as soon as the library is loaded, before the surface and the
    // scene exist (the installed apps, a banner already loaded): its callbacks reach the game
    // from here on and only record into the game's state until the screens use it.
    OrvoSDKManager::registerNativeCallbacks();
}

// Eight bits per channel make 32 bits of colour per pixel, with 24 bits of depth, 8 of stencil and
// no multisampling.
void GameApplication::initGLContextAttrs() {
    sprout::SurfaceAttributes attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    sprout::Application::setSurfaceAttributes(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    sprout::Director* director = sprout::Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);

    // What scripts and tests may read and call (cheap: a table of getters).
    OrvoScriptHooks::registerGameKeys();

    [[maybe_unused]] static const bool registered = OrvoProcessState::add("OrvoMain", [] {
        delete gMain;
        gMain = nullptr;
    });
    if (!gMain) gMain = new (std::nothrow) OrvoMain();
    if (gMain) gMain->onRun();

    // The cross-promotion lists, in this order.
    if (AppManager* apps = AppManager::getInstance()) {
        apps->addXinAppHttp();
        apps->addHuoBaoAppHttp();
        apps->addTuiChuAppHttp();
    }

    if (sprout::KeyValueStore::getInstance().getBoolForKey("yinsi_agree", false)) {
        OrvoSDKManager::showSplash();
        OrvoScreenManager::getInstance()->changeScene(SCENE_LOGO, false);
    } else if (OrvoMainLayer* main = OrvoMainLayer::getInstance()) {
        // Without consent no screen is set: the first-start consent pop-up leads to the logo.
        main->addUINode(YinSiView::create());
    }
    return true;
}

// Only the frame loop stops; scene and game objects stay as they are, and
// applicationWillEnterForeground() starts the loop again.
void GameApplication::applicationDidEnterBackground() {
    sprout::Director::getInstance()->stopAnimation();
}

void GameApplication::applicationWillEnterForeground() {
    sprout::Director::getInstance()->startAnimation();
}
