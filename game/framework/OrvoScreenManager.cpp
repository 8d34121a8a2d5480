#include "game/framework/OrvoScreenManager.h"

#include <new>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

// Navigation
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/SceneReader.h"
#include "game/framework/OrvoBaseView.h"
#include "game/framework/OrvoData.h"
#include "game/framework/OrvoHeadManager.h"
#include "game/framework/OrvoProcessState.h"
#include "game/framework/OrvoScreenTable.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/framework/OrvoStage.h"

namespace {
OrvoScreenManager* gScreenManager = nullptr;

sprout::Size winSize() {
    return sprout::Director::getInstance()->getWinSize();
}
}  // namespace

OrvoScreenManager* OrvoScreenManager::getInstance() {
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("OrvoScreenManager", &OrvoScreenManager::destroyInstance);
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

// What the curtain loaded ahead for the screen being changed to, kept until the screen is
// created: its pictures are then in the texture cache (and uploaded), so the frame that creates
// the screen decodes nothing. `serial` counts the clears; a prefetch stops once the screen it
// loads for is created or another change begins. `purged`: the change's purge at 0.6 s is done
// (it empties the particle cache, so layouts are made after it). Never freed (process lifetime).
struct Prefetched {
    std::vector<sprout::RefPtr<sprout::Texture>> pictures;
    std::vector<sprout::RefPtr<sprout::Node>> layouts;
    unsigned serial = 0;
    bool purged = false;
    void clear() {
        pictures.clear();
        layouts.clear();
        ++serial;
        purged = false;
    }
};
Prefetched& prefetched() {
    static auto* held = new Prefetched();
    return *held;
}

// Game-thread time the prefetch may take in one frame; one step always runs, so it moves on
// however slow the machine. The curtain alone costs about 4-5 ms to draw headless, and the
// frame should stay inside half of its 16.7 ms.
constexpr std::chrono::microseconds kPrefetchBudget{3000};

// Of a frame's budget, the part kept for making and uploading the texture of a picture whose
// decoding ends in that frame.
constexpr std::chrono::microseconds kPictureFinish{1000};

// From the frame the old screen goes (the curtain is opaque; the caches are purged first, so the
// old screen's pictures are not held with the new ones), under the budget: first the row's own
// pictures and those its layouts name, each decoded a band of rows at a time until kPictureFinish
// before the end of the budget, then made a texture and uploaded. A picture whose decoding spread
// over frames (a large background) is uploaded first thing in the next frame. Then, after the purge
// at 0.6 s, the layouts themselves, one step each (their particles and fonts; their pictures are
// found in the cache). Stops once the screen is created or with the curtain; what is not done by
// then is loaded by the creating frame, as without a prefetch.
void startPrefetch(sprout::Node* curtain, CURRENTSCENE scene) {
    const OrvoScreenRow* row = OrvoScreenTable::getInstance()->getRow(scene);
    if (!row || (row->layouts.empty() && row->pictures.empty())) return;
    struct Work {
        std::vector<std::string> layouts;
        std::vector<std::string> pictures;
        size_t nextPicture = 0;
        size_t nextLayout = 0;
        bool listed = false;
        unsigned serial = 0;
        std::unique_ptr<sprout::TextureCache::Loading> loading;  // the picture being decoded
        int loadingSteps = 0;
        sprout::RefPtr<sprout::Texture> upload;  // decoded over frames, uploaded at the next
    };
    auto work = std::make_shared<Work>();
    work->layouts = row->layouts;
    work->pictures = row->pictures;
    work->serial = prefetched().serial;
    auto upload = [](sprout::Texture* t) {
        if (sprout::Renderer* r = sprout::Renderer::getCurrent()) r->prepareTexture(t);
    };
    curtain->schedule(
        [curtain, work, upload](float) {
            Work& w = *work;
            if (w.serial != prefetched().serial) {
                curtain->unschedule("prefetch");
                return;
            }
            const auto start = std::chrono::steady_clock::now();
            const auto deadline = start + kPrefetchBudget;
            for (bool first = true;; first = false) {
                if (!w.listed) {
                    for (const std::string& layout : w.layouts)
                        for (std::string& p : sprout::SceneReader::listPictures(layout))
                            if (std::find(w.pictures.begin(), w.pictures.end(), p) ==
                                w.pictures.end())
                                w.pictures.push_back(std::move(p));
                    w.listed = true;
                } else if (w.upload) {
                    if (!first) return;
                    upload(w.upload.get());
                    w.upload = nullptr;
                } else if (w.nextPicture < w.pictures.size()) {
                    if (!w.loading) {
                        w.loading = std::make_unique<sprout::TextureCache::Loading>(
                            w.pictures[w.nextPicture]);
                        w.loadingSteps = 0;
                    }
                    ++w.loadingSteps;
                    if (sprout::Texture* t = w.loading->step(deadline - kPictureFinish)) {
                        prefetched().pictures.emplace_back(t);
                        if (w.loadingSteps > 1)
                            w.upload = t;
                        else
                            upload(t);
                        w.loading.reset();
                        ++w.nextPicture;
                    } else {
                        return;  // decoded up to its share of the budget
                    }
                } else if (!prefetched().purged) {
                    return;
                } else if (w.nextLayout < w.layouts.size()) {
                    prefetched().layouts.emplace_back(
                        sprout::SceneReader::createNode(w.layouts[w.nextLayout++]));
                } else {
                    curtain->unschedule("prefetch");
                    return;
                }
                if (std::chrono::steady_clock::now() >= deadline) return;
            }
        },
        0.f, "prefetch");
}

const OrvoNavigationHooks& hooks() {
    return OrvoScreenTable::getInstance()->getNavigationHooks();
}

void call(const std::function<void()>& hook) {
    if (hook) hook();
}

void clearOldScreen() {
    if (sprout::Node* main = OrvoStage::getScreenLayer()) main->removeAllChildren();
    if (sprout::Node* ui = OrvoStage::getPopupLayer()) ui->removeAllChildren();
    OrvoSoundManager::getInstance()->onStopAllEffect();
    OrvoHeadManager::getInstance()->removeClickHead(MOVEHEAD_REMOVE);
    OrvoHeadManager::getInstance()->removeMoveHead(MOVEHEAD_REMOVE);
}

}  // namespace

void OrvoScreenManager::changeScene(CURRENTSCENE scene, bool withLoading) {
    call(hooks().hideBanner);
    // A trophy waiting for its celebration stops a change away from a game screen; the
    // celebration then opens the trophy room itself.
    CURRENTSCENE current = getCurrentScene();
    if (current != SCENE_HOME && current != SCENE_LOGO && scene != SCENE_TROPHY &&
        hooks().trophyWaiting && hooks().trophyWaiting()) {
        return;
    }
    setCurrentScene(scene);
    prefetched().clear();
    OrvoStage::setNextVisible(false);
    sprout::Node* effects = OrvoStage::getEffectLayer();
    // Stars, particles, a dragged item and an older curtain (whose pending steps stop with it).
    if (effects) effects->removeAllChildren();

    if (!withLoading) {
        if (sprout::Node* main = OrvoStage::getScreenLayer()) main->removeAllChildren();
        loadingCallBack();
        return;
    }

    sprout::Node* curtain = hooks().makeCurtain ? hooks().makeCurtain() : nullptr;
    if (!curtain || !effects) {
        clearOldScreen();
        sprout::Director::getInstance()->purgeCachedData();
        loadingCallBack();
        return;
    }
    effects->addChild(curtain, kLoadingZOrder);
    curtain->runAction(sprout::Sequence::create(
        sprout::DelayTime::create(0.3f), sprout::CallFunc::create([curtain, scene] {
            clearOldScreen();
            sprout::Director::getInstance()->purgeCachedData();
            startPrefetch(curtain, scene);
        }),
        sprout::DelayTime::create(0.3f), sprout::CallFunc::create([] {
            sprout::Director::getInstance()->purgeCachedData();
            prefetched().purged = true;
        }),
        sprout::DelayTime::create(0.3f),
        sprout::CallFunc::create([] { OrvoScreenManager::getInstance()->loadingCallBack(); }),
        sprout::DelayTime::create(0.2f), sprout::CallFunc::create([curtain] {
            if (hooks().clearCurtain) hooks().clearCurtain(curtain);
        })));
}

void OrvoScreenManager::loadingCallBack() {
    OrvoStage::adaptBar();
    // A banner closed by the player on the previous screen may come back.
    OrvoData::getInstance()->setBannerClose(false);

    // Everything else comes from the screen's row; a value without a row (outside 1-11)
    // creates nothing, but the music still starts.
    const CURRENTSCENE scene = getCurrentScene();
    OrvoScreenTable* table = OrvoScreenTable::getInstance();
    const OrvoScreenRow* row = table->getRow(scene);
    if (!row || row->music) OrvoSoundManager::getInstance()->onPlayBgSound(drawMusic());
    if (row) {
        if (table->passRule(row->banner, scene, "banner")) call(hooks().showBanner);
        if (row->hideBanner) call(hooks().hideBanner);
        if (row->onEntry) row->onEntry();
        if (table->passRule(row->interstitial, scene, "interstitial"))
            call(hooks().showInterstitial);
        if (row->createView) OrvoStage::showScreen(row->createView());
    }
    // The new view holds its pictures now.
    prefetched().clear();
}
