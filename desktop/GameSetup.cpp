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
#include "game/framework/OrvoScriptHooks.h"
#include "tools/harness/GameHooks.h"

#ifndef NURSERY_DEFAULT_ASSETS
#define NURSERY_DEFAULT_ASSETS "assets"
#endif

namespace desktop {

namespace {

// The tour: the first run's consent pop-up and policy dialog (its text from an in-process
// stand-in), the logo, home with its support pop-up, the map, and the rating prompt that the
// third visit of the map brings (declined at the end). The screens' own stops follow from the
// screen table.
const char* kTour = R"(# Tour of the game.
standin
seed 1
wait 0.8
expect di/agree shown
screenshot "01-consent.png" label "First launch: the consent pop-up"
tap di/yinsi_lianjie
wait 1.5
wait-until video_loading missing max 10
expect info exists
screenshot "02-policy-dialog.png" label "The privacy policy"
tap close
wait 0.3
tap di/agree
wait 0.3
expect screen == 1
screenshot "03-logo.png" label "Logo"
wait 3.2
expect screen == 2
screenshot "04-home.png" label "Home"
tap kefu
wait 0.6
expect close shown
screenshot "05-support.png" label "Home: support"
tap close
wait 0.6
screen 3
wait 3
expect screen == 3
screenshot "06-map.png" label "Map"
screen 2
frames 1
screen 3
frames 1
screen 2
frames 1
screen 3
wait 0.6
expect queren shown
screenshot "07-rating-prompt.png" label "Map: the rating prompt"
# Declined, so the prompt does not cover the screens' stops.
tap quxiao
wait 0.6
# The back key's exit dialog filled from the catalogue, and the more-games page its "more apps"
# opens. Both stand on the running scene, above every screen: each is closed again here, so the
# screens' stops that follow show their screens alone.
key back
wait-until tuichu_heng/gengduo/#2 shown max 20
wait 0.8
screenshot "08-exit-dialog.png" label "Back key: the exit dialog"
tap more_apps
wait-until xin/#0 shown max 20
wait 1.5
screenshot "09-more-games.png" label "The more-games page"
tap apps_heng_close/close
wait 1
tap tuichu_heng/close
wait 0.8
expect app_view missing
expect tuichu_view missing
)";

// Every stop of the screen table's rows, in screen order: the tour goes straight to the row's
// screen, runs the stop's lines and takes its picture, labelled on the contact sheet.
std::vector<harness::TourStop> tableStops() {
    std::vector<harness::TourStop> stops;
    for (const OrvoScreenRow* row : OrvoScreenTable::getInstance()->getRows()) {
        // A medal won at the end of the screen before is celebrated over whatever comes next:
        // its stops wait until the celebration is over, so their pictures show their own screen.
        const std::string go = "wait-until AchievementOpenView missing max 10\nscreen " +
                               std::to_string(row->scene) + "\n";
        for (const OrvoTourStop& stop : row->tourStops)
            stops.push_back({stop.name,
                             stop.label.empty() ? row->name + ": " + stop.name : stop.label,
                             go + stop.script});
        // A screen with a view and no stops of its own still has its picture in the story (the
        // logo, home and map are the first run's).
        const bool shell =
            row->scene == SCENE_LOGO || row->scene == SCENE_HOME || row->scene == SCENE_MAP;
        if (row->tourStops.empty() && row->createView && !shell)
            stops.push_back({row->name, row->name, go + "wait 3"});
    }
    return stops;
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
    hooks.navigate = [](int number) {
        OrvoScreenManager::getInstance()->changeScene(static_cast<CURRENTSCENE>(number), true);
    };
    // The game's keys and hooks for scripts.
    OrvoScriptHooks::exportTo(hooks);
    registerScreenRows();
    hooks.tourScreens.clear();
    for (const OrvoScreenRow* row : OrvoScreenTable::getInstance()->getRows())
        hooks.tourScreens.emplace_back(row->scene, row->name);
    // The first run's stops, then the screens' own.
    hooks.tourPrelude = kTour;
    hooks.tourStops = tableStops();
    return setup;
}

}  // namespace desktop
