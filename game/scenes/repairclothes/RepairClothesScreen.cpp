// The clothes repair's half of its two rows in the screen table (the girl's and the boy's
// screens share the view; it reads the current screen to pick the outfit).
#include <string>
#include <vector>

#include "game/framework/OrvoHeadManager.h"
#include "game/framework/OrvoScreenTable.h"
#include "game/scenes/repairclothes/RepairClothesToolView.h"
#include "game/scenes/repairclothes/RepairClothesView.h"

namespace {

// The tour's stops: each starts on a fresh screen and plays up to its picture. Tasks before the
// one shown are finished by the scene's shortcut hook (repair.step), the shown one with touches.
std::vector<OrvoTourStop> tourStops(bool boy) {
    const std::string who = boy ? "repair-nan" : "repair-nv";
    const std::string outfit = boy ? "Repair (boy): " : "Repair (girl): ";
    const std::string layout = boy ? "3_nan" : "3_nv";
    const std::string pobu =
        boy ? "RepairClothesPoBuView/3_pobu_nan" : "RepairClothesPoBuView/3_pobu_nv";
    const std::string chooser = "RepairClothesBuTieView/3_butie/tool/tool1/";
    // The spray gun has slid in 2 s after the start; a step's tool 0.5 s after it begins.
    const std::string start = "wait 2.2\nexpect game step == 2\n";
    const std::string patching = "hook repair.step 3\ntap " + layout + "/pobu\nwait 1.2\n";
    const std::string sewing = "hook repair.step 5\nwait 0.6\ndrag tool1/niukou to " + layout +
                               "/niukou over 0.3 in 6 moves\nwait 1.1\n";
    const std::string patches = "hook repair.step 6\nwait 0.6\ndrag tool1/butie to " + layout +
                                "/butie over 0.3 in 6 moves\nwait 1.6\n";
    const std::string picked = patches + "tap " + chooser + "butie#" + (boy ? "4" : "2") + "\n" +
                               "wait 0.4\nexpect " + chooser + "sure shown\n";
    const std::string done =
        picked + "tap " + chooser + "sure\nwait 1.0\n" + "expect game step == 7\nexpect next shown";
    if (boy) {
        return {
            {who, start + "expect game repair.outfit == nan", outfit + "the dirty dungarees"},
            {who + "-patching", patching + "expect game repair.task == pobu",
             outfit + "the tear, close up"},
            {who + "-sewing", sewing + "expect game repair.task == niukou",
             outfit + "sewing on the new button"},
            {who + "-done", done, outfit + "mended, with a smiley patch"},
        };
    }
    return {
        {who, start + "expect game repair.dirt == 255", outfit + "the dirty dress, the spray gun"},
        {who + "-spraying",
         start + "drag penshuiqiang to " + layout + "/hui over 1 in 150 moves\nwait 0.3\n" +
             "expect game repair.dirt < 255",
         outfit + "spraying the dirt off"},
        {who + "-clean",
         "hook repair.step 3\nwait 0.6\nexpect " + layout + "/tishi/tishi_pobu shown",
         outfit + "clean; tap the tear"},
        {who + "-patching", patching + "expect game repair.task == pobu",
         outfit + "the tear, close up"},
        {who + "-cloth",
         patching + "drag " + pobu + "/tool/bu to " + pobu + "/ui/bu over 0.3 in 6 moves\n" +
             "wait 1.0\nexpect " + pobu + "/ui/bu opacity == 255",
         outfit + "the cloth on the tear, the needle"},
        {who + "-mended", "hook repair.step 4\nwait 0.4\nexpect " + layout + "/pobu_bu shown",
         outfit + "patched; tap the broken button"},
        {who + "-button",
         "hook repair.step 4\ntap " + layout + "/niukou_po\nwait 1.1\nexpect game step == 5",
         outfit + "the broken button is off; the new one"},
        {who + "-sewing", sewing + "expect game repair.task == niukou",
         outfit + "sewing on the new button"},
        {who + "-sewn", "hook repair.step 6\nwait 0.6\nexpect " + layout + "/niukou/xian1 shown",
         outfit + "sewn on; the patch"},
        {who + "-patches", patches + "expect game repair.task == butie",
         outfit + "choosing a patch"},
        {who + "-done", done, outfit + "mended: balloons and next"},
    };
}

}  // namespace

void addRepairClothesScreen(OrvoScreenRow& row) {
    const bool boy = row.scene == SCENE_REPAIR_NAN;
    row.createView = [] { return RepairClothesView::create(); };
    row.layouts = {RepairClothesView::kBackgroundFile,
                   boy ? RepairClothesView::kBoyFile : RepairClothesView::kGirlFile,
                   RepairClothesToolView::kLayoutFile};
    // Its views show the pointing hands.
    row.pictures = OrvoHeadManager::pictures();
    row.onEntry = [] { OrvoHeadManager::prepare(); };
    row.tourStops = tourStops(boy);
}
