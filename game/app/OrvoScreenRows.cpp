#include "game/app/OrvoScreenRows.h"

#include <utility>

#include "game/framework/OrvoScreenTable.h"
#include "game/rewards/TrophyManager.h"
#include "game/screens/LoadingView.h"
#include "game/services/OrvoSDKManager.h"

// Each screen's own half, defined in the screen's folder: it sets the row's createView and
// layouts (and, where the screen has them, its entry work, its tour stops and the rules its
// scene asks for).
// game/screens/: LogoScreen.cpp, HomeScreen.cpp, MapScreen.cpp
void addLogoScreen(OrvoScreenRow& row);
void addHomeScreen(OrvoScreenRow& row);
void addMapScreen(OrvoScreenRow& row);
// game/scenes/play/PlayScreen.cpp
void addPlayScreen(OrvoScreenRow& row);
// game/scenes/bathe/BatheScreen.cpp
void addBatheScreen(OrvoScreenRow& row);
// game/scenes/repairclothes/RepairClothesScreen.cpp (both rows)
void addRepairClothesScreen(OrvoScreenRow& row);
// game/scenes/makeclothes/MakeClothesScreen.cpp
void addMakeClothesScreen(OrvoScreenRow& row);
// game/scenes/dressup/DressUpScreen.cpp and ShowScreen.cpp
void addDressUpScreen(OrvoScreenRow& row);
void addShowScreen(OrvoScreenRow& row);
// game/rewards/TrophyScreen.cpp
void addTrophyScreen(OrvoScreenRow& row);

namespace {

OrvoScreenRow row(CURRENTSCENE scene, const char* name) {
    OrvoScreenRow r;
    r.scene = scene;
    r.name = name;
    return r;
}

// A game screen: banner on every entry, the whole bar, next leads to the map.
OrvoScreenRow gameRow(CURRENTSCENE scene, const char* name, int mapStep) {
    OrvoScreenRow r = row(scene, name);
    r.banner = ENTRY_EVERY;
    r.bannerAllowed = true;
    r.mapStep = mapStep;
    return r;
}

// A care or clothes screen: also an interstitial on every entry.
OrvoScreenRow careRow(CURRENTSCENE scene, const char* name, int mapStep) {
    OrvoScreenRow r = gameRow(scene, name, mapStep);
    r.interstitial = ENTRY_EVERY;
    return r;
}

}  // namespace

void registerScreenRows() {
    OrvoScreenTable* table = OrvoScreenTable::getInstance();

    OrvoNavigationHooks hooks;
    hooks.showBanner = [] { OrvoSDKManager::showBanner(); };
    hooks.hideBanner = [] { OrvoSDKManager::hideBanner(); };
    hooks.showInterstitial = [] { OrvoSDKManager::showInterstial(); };
    hooks.trophyWaiting = [] { return TrophyManager::getInstance()->getIsNewOpenTrophy(); };
    hooks.makeCurtain = []() -> sprout::Node* { return LoadingView::create(); };
    hooks.clearCurtain = [](sprout::Node* curtain) {
        if (auto* loading = dynamic_cast<LoadingView*>(curtain)) loading->onClear();
    };
    table->setNavigationHooks(std::move(hooks));

    // The logo: no music, no bar; the Java side's start-up call.
    OrvoScreenRow logo = row(SCENE_LOGO, "logo");
    logo.music = false;
    logo.barVisible = false;
    addLogoScreen(logo);
    table->addRow(logo);

    // Home: no bar; its banner request is refused (no banner before the game screens).
    OrvoScreenRow home = row(SCENE_HOME, "home");
    home.banner = ENTRY_EVERY;
    home.barVisible = false;
    addHomeScreen(home);
    table->addRow(home);

    // The map hides the banner; the bar shows no next and no map button there.
    OrvoScreenRow map = row(SCENE_MAP, "map");
    map.hideBanner = true;
    map.nextVisible = false;
    map.mapButton = false;
    addMapScreen(map);
    table->addRow(map);

    // Map step 1.
    OrvoScreenRow play = gameRow(SCENE_PLAY, "play", 1);
    addPlayScreen(play);
    table->addRow(play);

    // Map step 2.
    OrvoScreenRow bathe = careRow(SCENE_BATHE, "bathe", 2);
    addBatheScreen(bathe);
    table->addRow(bathe);

    // Map step 3: the girl's repair, whose next leads to the boy's; the boy's leads to the map.
    OrvoScreenRow repairNv = careRow(SCENE_REPAIR_NV, "repair-nv", 3);
    repairNv.next = SCENE_REPAIR_NAN;
    addRepairClothesScreen(repairNv);
    table->addRow(repairNv);

    OrvoScreenRow repairNan = careRow(SCENE_REPAIR_NAN, "repair-nan", 0);
    addRepairClothesScreen(repairNan);
    table->addRow(repairNan);

    // Map step 4.
    OrvoScreenRow makeClothes = careRow(SCENE_MAKECLOTHES, "makeclothes", 4);
    addMakeClothesScreen(makeClothes);
    table->addRow(makeClothes);

    // Map step 5.
    OrvoScreenRow dressUp = gameRow(SCENE_DRESSUP, "dressup", 5);
    addDressUpScreen(dressUp);
    table->addRow(dressUp);

    // Map step 6: the show screen has no next button.
    OrvoScreenRow show = gameRow(SCENE_SHOW, "show", 6);
    show.nextVisible = false;
    addShowScreen(show);
    table->addRow(show);

    // The trophy room, opened by the trophy celebration.
    OrvoScreenRow trophy = gameRow(SCENE_TROPHY, "trophy", 0);
    // addTrophyScreen(trophy);
    table->addRow(trophy);
}
