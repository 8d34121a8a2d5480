#include "desktop/GameSetup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "game/app/GameApplication.h"
#include "game/app/OrvoScreenRows.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoScreenTable.h"
#include "tools/harness/GameHooks.h"

#ifndef NURSERY_DEFAULT_ASSETS
#define NURSERY_DEFAULT_ASSETS "assets"
#endif

namespace desktop {

namespace {

// The tour: the first run's consent pop-up and policy dialog (its text from an in-process
// stand-in), the logo, home with its support pop-up, the map, and the rating prompt that the
// third visit of the map brings. The screens after the map (4-11) have no views yet; each gets a
// stop here once it has one.
const char* kTour = R"(# Tour of the game.
standin
seed 1
wait 0.8
expect di/agree shown
screenshot "01-consent.png"
tap di/yinsi_lianjie
wait 1.5
expect info exists
screenshot "02-policy-dialog.png"
tap close
wait 0.3
tap di/agree
wait 0.3
expect screen == 1
screenshot "03-logo.png"
wait 3.2
expect screen == 2
screenshot "04-home.png"
tap kefu
wait 0.6
expect close shown
screenshot "05-support.png"
tap close
wait 0.6
screen 3
wait 3
expect screen == 3
screenshot "06-map.png"
screen 2
frames 1
screen 3
frames 1
screen 2
frames 1
screen 3
wait 0.6
expect queren shown
screenshot "07-rating-prompt.png"
)";

// The first-run part, then every stop of the screen table's rows: the tour goes straight to the
// row's screen, runs the stop's lines and takes its picture.
std::string tourScript() {
    std::string script = kTour;
    int stop = 7;
    for (const OrvoScreenRow* row : OrvoScreenTable::getInstance()->getRows()) {
        for (const OrvoTourStop& tourStop : row->tourStops) {
            char number[16];
            std::snprintf(number, sizeof number, "%02d", ++stop);
            script += "screen " + std::to_string(row->scene) + "\n";
            script += tourStop.script;
            if (!tourStop.script.empty() && tourStop.script.back() != '\n') script += "\n";
            script += "screenshot \"" + std::string(number) + "-" + tourStop.name + ".png\"\n";
        }
    }
    return script;
}

}  // namespace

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
    registerScreenRows();
    hooks.tourScreens.clear();
    for (const OrvoScreenRow* row : OrvoScreenTable::getInstance()->getRows())
        hooks.tourScreens.emplace_back(row->scene, row->name);
    hooks.tourScript = tourScript();
    return setup;
}

}  // namespace desktop
