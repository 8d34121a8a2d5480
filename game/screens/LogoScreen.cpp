// The logo screen's half of its row in the screen table.
#include "game/framework/OrvoScreenTable.h"
#include "game/screens/LogoView.h"
#include "game/services/OrvoSDKManager.h"

void addLogoScreen(OrvoScreenRow& row) {
    row.createView = [] { return LogoView::create(); };
    row.pictures = {LogoView::kPicture};
    // The Java side finishes its start-up once the first screen is up.
    row.onEntry = [] { OrvoSDKManager::onAllInit(); };
}
