#include "desktop/GameSetup.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "game/app/GameApplication.h"
#include "game/framework/OrvoScreenManager.h"
#include "tools/harness/GameHooks.h"

#ifndef NURSERY_DEFAULT_ASSETS
#define NURSERY_DEFAULT_ASSETS "assets"
#endif

namespace desktop {

GameSetup setUpGame(int& argc, char** argv) {
    GameSetup setup;
    std::string assets;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--demo")) {
            setup.demo = true;
        } else if (!std::strcmp(argv[i], "--assets") && i + 1 < argc) {
            assets = argv[++i];
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;

    if (assets.empty()) {
        const char* env = std::getenv("NURSERY_ASSETS");
        assets = env && *env ? env : NURSERY_DEFAULT_ASSETS;
    }
    sprout::FileUtils& files = sprout::FileUtils::getInstance();
    if (!files.isDirectoryExist(assets)) {
        sprout::log("nursery: asset folder '%s' not found; pictures and sounds will be missing",
                    assets.c_str());
    }
    files.setAssetRoot(assets);

    if (setup.demo) return setup;
    installGameApplicationInitHook();
    harness::GameHooks& hooks = harness::gameHooks();
    hooks.makeApplication = [] { return std::make_unique<GameApplication>(); };
    hooks.readScreen = [] {
        return static_cast<int>(OrvoScreenManager::getInstance()->getCurrentScene());
    };
    hooks.resetProcessState = [] { resetGameProcessState(); };
    hooks.showScreen = [](int number) {
        OrvoScreenManager::getInstance()->changeScene(static_cast<CURRENTSCENE>(number), false);
    };
    hooks.tourScreens = {{SCENE_LOGO, "logo"},
                         {SCENE_HOME, "home"},
                         {SCENE_MAP, "map"},
                         {SCENE_PLAY, "play"},
                         {SCENE_BATHE, "bathe"},
                         {SCENE_REPAIR_NV, "repair-nv"},
                         {SCENE_REPAIR_NAN, "repair-nan"},
                         {SCENE_MAKECLOTHES, "makeclothes"},
                         {SCENE_DRESSUP, "dressup"},
                         {SCENE_SHOW, "show"},
                         {SCENE_TROPHY, "trophy"}};
    return setup;
}

}  // namespace desktop
