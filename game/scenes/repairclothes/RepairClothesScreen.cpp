// The clothes repair's half of its two rows in the screen table (the girl's and the boy's
// screens share the view; it reads the current screen to pick the outfit).
#include "game/framework/OrvoScreenTable.h"
#include "game/scenes/repairclothes/RepairClothesToolView.h"
#include "game/scenes/repairclothes/RepairClothesView.h"

void addRepairClothesScreen(OrvoScreenRow& row) {
    const bool boy = row.scene == SCENE_REPAIR_NAN;
    row.createView = [] { return RepairClothesView::create(); };
    row.layouts = {RepairClothesView::kBackgroundFile,
                   boy ? RepairClothesView::kBoyFile : RepairClothesView::kGirlFile,
                   RepairClothesToolView::kLayoutFile};
    const std::string who = boy ? "repair-nan" : "repair-nv";
    const std::string outfit = boy ? "Repair (boy): " : "Repair (girl): ";
    // The spray gun has slid in 2 s after the start.
    row.tourStops = {
        {who, "wait 2.2\nexpect hui opacity == 255", outfit + "the dirty outfit and the spray gun"},
        {who + "-patching", "wait 2.2\ntap pobu\nwait 1.2\nexpect grayLayer exists",
         outfit + "the tear, close up"}};
}
