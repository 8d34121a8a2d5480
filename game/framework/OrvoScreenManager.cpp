#include "game/framework/OrvoScreenManager.h"

#include <new>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

// Navigation
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"
#include "engine/ui/SceneReader.h"
#include "game/app/OrvoButtonLayer.h"
#include "game/app/OrvoEffectLayer.h"
#include "game/app/OrvoMainLayer.h"
#include "game/app/OrvoUiLayer.h"
#include "game/framework/OrvoData.h"
#include "game/framework/OrvoHeadManager.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/rewards/TrophyManager.h"
#include "game/scenes/dressup/DressUpView.h"
#include "game/scenes/dressup/ShowView.h"
#include "game/screens/HomeView.h"
#include "game/screens/LoadingView.h"
#include "game/screens/LogoView.h"
#include "game/screens/MapView.h"
#include "game/services/OrvoSDKManager.h"
#include "game/services/PingFenManager.h"
#include "game/services/YinSiZhengCeManager.h"

namespace {
OrvoScreenManager* gScreenManager = nullptr;

sprout::Size winSize() {
    return sprout::Director::getInstance()->getWinSize();
}
}  // namespace

OrvoScreenManager* OrvoScreenManager::getInstance() {
    if (!gScreenManager) gScreenManager = new (std::nothrow) OrvoScreenManager();
    return gScreenManager;
}

void OrvoScreenManager::destroyInstance() {
    delete gScreenManager;
    gScreenManager = nullptr;
}

float OrvoScreenManager::getScreenBigScale(float w, float h) {
    sprout::Size win = winSize();
    float sx = win.width / w;
    float sy = win.height / h;
    return sx <= sy ? sy : sx;
}

float OrvoScreenManager::getScreenSmallScale(float w, float h) {
    sprout::Size win = winSize();
    float sx = win.width / w;
    float sy = win.height / h;
    return sx <= sy ? sx : sy;
}

float OrvoScreenManager::getScreenFullScaleX(float w) {
    return winSize().width / w;
}

float OrvoScreenManager::getScreenFullScaleY(float h) {
    return winSize().height / h;
}

float OrvoScreenManager::getScreenBigScale680_1024() {
    return getScreenBigScale(680.f, 1024.f);
}

float OrvoScreenManager::getScreenSmallScale680_1024() {
    return getScreenSmallScale(680.f, 1024.f);
}

float OrvoScreenManager::getScreenFullScaleX680_1024() {
    return getScreenFullScaleX(680.f);
}

float OrvoScreenManager::getScreenFullScaleY680_1024() {
    return getScreenFullScaleY(1024.f);
}

float OrvoScreenManager::getScreenNodeScaleX(sprout::Node* node) {
    float scale = 1.f;
    for (sprout::Node* n = node; n; n = n->getParent())
        scale *= n->getScaleX();
    return scale;
}

float OrvoScreenManager::getScreenNodeScaleY(sprout::Node* node) {
    float scale = 1.f;
    for (sprout::Node* n = node; n; n = n->getParent())
        scale *= n->getScaleY();
    return scale;
}

bool OrvoScreenManager::getScreenNodeVisible(sprout::Node* node) {
    if (!node) return true;
    for (sprout::Node* n = node->getParent(); n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// navigation

namespace {

// The curtain draws above everything else in the effect layer.
constexpr int kLoadingZOrder = 200;

// Background music 1 or 2, drawn afresh at every screen change.
std::string drawMusic() {
    return "sound/bg" + std::to_string(rand() % 2 + 1) + ".mp3";
}

// Layouts of the screen being changed to, loaded during the curtain after the purge and kept
// until the screen is created: their pictures are then in the texture cache, so the frame that
// creates the screen does not decode every picture at once. Never freed (process lifetime).
std::vector<sprout::RefPtr<sprout::Node>>& prefetchedLayouts() {
    static auto* layouts = new std::vector<sprout::RefPtr<sprout::Node>>();
    return *layouts;
}

std::vector<const char*> layoutsToPrefetch(CURRENTSCENE scene) {
    switch (scene) {
        case SCENE_HOME:
            return {HomeView::kBackgroundFile, HomeView::kLayoutFile};
        case SCENE_MAP:
            return {MapView::kBackgroundFile, MapView::kLayoutFile};
        default:
            return {};
    }
}

// One layout a frame, on the frames after the purge; stops with the curtain.
void startPrefetch(sprout::Node* curtain, CURRENTSCENE scene) {
    std::vector<const char*> files = layoutsToPrefetch(scene);
    if (files.empty()) return;
    auto next = std::make_shared<size_t>(0);
    curtain->schedule(
        [curtain, files, next](float) {
            if (*next < files.size())
                prefetchedLayouts().emplace_back(sprout::SceneReader::createNode(files[(*next)++]));
            if (*next >= files.size()) curtain->unschedule("prefetch");
        },
        0.f, "prefetch");
}

void clearOldScreen() {
    if (OrvoMainLayer* main = OrvoMainLayer::getInstance()) main->removeAllChildren();
    if (OrvoUiLayer* ui = OrvoUiLayer::getInstance()) ui->removeAllChildren();
    OrvoSoundManager::getInstance()->onStopAllEffect();
    OrvoHeadManager::getInstance()->removeClickHead(MOVEHEAD_REMOVE);
    OrvoHeadManager::getInstance()->removeMoveHead(MOVEHEAD_REMOVE);
}

}  // namespace

void OrvoScreenManager::changeScene(CURRENTSCENE scene, bool withLoading) {
    OrvoSDKManager::hideBanner();
    // A trophy waiting for its celebration stops a change away from a game screen; the
    // celebration then opens the trophy room itself.
    CURRENTSCENE current = getCurrentScene();
    if (current != SCENE_HOME && current != SCENE_LOGO && scene != SCENE_TROPHY &&
        TrophyManager::getInstance()->getIsNewOpenTrophy()) {
        return;
    }
    setCurrentScene(scene);
    prefetchedLayouts().clear();
    if (OrvoButtonLayer* bar = OrvoButtonLayer::getInstance()) bar->setNextVisible(false);
    OrvoEffectLayer* effects = OrvoEffectLayer::getInstance();
    // Stars, particles, a dragged item and an older curtain (whose pending steps stop with it).
    if (effects) effects->removeAllChildren();

    if (!withLoading) {
        if (OrvoMainLayer* main = OrvoMainLayer::getInstance()) main->removeAllChildren();
        loadingCallBack();
        return;
    }

    LoadingView* curtain = LoadingView::create();
    if (!curtain || !effects) {
        clearOldScreen();
        sprout::Director::getInstance()->purgeCachedData();
        loadingCallBack();
        return;
    }
    effects->addChild(curtain, kLoadingZOrder);
    curtain->runAction(sprout::Sequence::create(
        sprout::DelayTime::create(0.3f), sprout::CallFunc::create([] { clearOldScreen(); }),
        sprout::DelayTime::create(0.3f), sprout::CallFunc::create([curtain, scene] {
            sprout::Director::getInstance()->purgeCachedData();
            startPrefetch(curtain, scene);
        }),
        sprout::DelayTime::create(0.3f),
        sprout::CallFunc::create([] { OrvoScreenManager::getInstance()->loadingCallBack(); }),
        sprout::DelayTime::create(0.2f),
        sprout::CallFunc::create([curtain] { curtain->onClear(); })));
}

void OrvoScreenManager::loadingCallBack() {
    if (OrvoButtonLayer* bar = OrvoButtonLayer::getInstance()) bar->changeScene();
    OrvoData* data = OrvoData::getInstance();
    // A banner closed by the player on the previous screen may come back.
    data->setBannerClose(false);
    OrvoMainLayer* main = OrvoMainLayer::getInstance();

    CURRENTSCENE scene = getCurrentScene();
    if (scene == SCENE_LOGO) {
        OrvoSDKManager::onAllInit();
        if (main) main->addUINode(LogoView::create());
        return;
    }

    OrvoSoundManager::getInstance()->onPlayBgSound(drawMusic());

    // The screens' views are added here as each screen is built.
    switch (scene) {
        case SCENE_HOME:
            OrvoSDKManager::showBanner();  // refused on the home screen
            if (!data->getFirstHome()) {
                // The policy text is fetched once per run, when home is first reached.
                YinSiZhengCeManager::getInstance()->addYinSiHttp();
                data->setFirstHome(true);
            }
            if (OrvoEffectLayer* effects = OrvoEffectLayer::getInstance()) effects->addScreenStar();
            if (main) main->addUINode(HomeView::create());
            break;
        case SCENE_MAP:
            OrvoSDKManager::hideBanner();
            PingFenManager::getInstance()->check_add_pingfen();
            if (main) main->addUINode(MapView::create());
            break;
        case SCENE_DRESSUP: {
            OrvoSDKManager::showBanner();
            static bool interstitialShown = false;  // TEMP until the screen table
            if (!interstitialShown) OrvoSDKManager::showInterstial();
            interstitialShown = true;
            if (main) main->addUINode(DressUpView::create());
            break;
        }
        case SCENE_SHOW:
            OrvoSDKManager::showBanner();
            if (main) main->addUINode(ShowView::create());
            break;
        case SCENE_PLAY:
        case SCENE_TROPHY:
            OrvoSDKManager::showBanner();
            break;
        case SCENE_BATHE:
        case SCENE_REPAIR_NV:
        case SCENE_REPAIR_NAN:
        case SCENE_MAKECLOTHES:
            OrvoSDKManager::showBanner();
            OrvoSDKManager::showInterstial();
            break;
        default:  // outside 1-11: nothing is created
            break;
    }
    // The new view holds its pictures now.
    prefetchedLayouts().clear();
}
