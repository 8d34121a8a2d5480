// The trophy room's half of its row in the screen table.
#include "game/framework/OrvoScreenTable.h"
#include "game/rewards/TrophyView.h"

void addTrophyScreen(OrvoScreenRow& row) {
    row.createView = [] { return TrophyView::create(); };
    row.layouts = {TrophyView::kBackgroundFile, TrophyView::kLayoutFile};
    row.tourStops = {{"trophy", "wait 1", "Trophy room: the shelf"}};
}
