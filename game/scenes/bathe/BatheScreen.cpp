// The bath screen's half of its row in the screen table.
#include "game/framework/OrvoScreenTable.h"
#include "game/scenes/bathe/BatheScreenScript.h"
#include "game/scenes/bathe/BatheToolView.h"
#include "game/scenes/bathe/BatheView.h"

void addBatheScreen(OrvoScreenRow& row) {
    row.createView = [] { return BatheView::create(); };
    row.layouts = {BatheView::kBackgroundFile, BatheView::kLayoutFile, BatheToolView::kLayoutFile};
    row.tourStops = BatheScreenScript::tourStops();
}
