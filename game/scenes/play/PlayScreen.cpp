// The play screen's half of its row in the screen table.
#include <string>

#include "game/framework/OrvoHeadManager.h"
#include "game/framework/OrvoScreenTable.h"
#include "game/scenes/play/PlayToolView.h"
#include "game/scenes/play/PlayView.h"

namespace {

// Script lines that rub the held tool over a mark with `moves` small strokes.
std::string rub(int moves) {
    std::string lines;
    for (int i = 0; i < moves; ++i)
        lines += i % 2 ? "move -8,0\n" : "move +8,0\n";
    return lines;
}

// Drags piece n of the shown board onto its slot (the held piece works 38 points up and left
// of the finger).
std::string piece(int board, int n) {
    return "drag pin" + std::to_string(board) + "_" + std::to_string(n) + " to 1_pintu/pintu" +
           std::to_string(board) + "/pintu#" + std::to_string(n) +
           " offset 38,-38 over 0.4 in 8 moves\nwait 0.7\n";
}

}  // namespace

void addPlayScreen(OrvoScreenRow& row) {
    row.createView = [] { return PlayView::create(); };
    row.layouts = {PlayView::kBackgroundFile, PlayView::kLayoutFile, PlayToolView::kLayoutFile};
    // Its views show the pointing hands.
    row.pictures = OrvoHeadManager::pictures();
    row.onEntry = [] { OrvoHeadManager::prepare(); };
    // An interstitial on the first entry of the play scene in a run only.
    row.interstitial = ENTRY_FIRST_IN_RUN;
    // The next button waits for the last step.
    row.nextVisible = false;

    // Each stop starts on a fresh play scene; "play.step" jumps ahead in the chain.
    const std::string start = "wait-until game step == 3 max 4\nwait 0.6\n";
    const std::string bothAte = start +
                                "drag tool/tool1/pingguo to 1/nv/ren over 0.5 in 10 moves\n"
                                "wait-until game step == 6 max 4\nwait 0.6\n"
                                "drag tool/tool1/pingguo to 1/nan/ren over 0.5 in 10 moves\n"
                                "wait-until game step == 8 max 4\nwait 0.6\n";
    const std::string bottlesGone =
        "wait 0.2\nhook play.step 11\nwait-until game step == 12 max 4\n"
        "tap jinaiping_animate1/nv/naiping\n"
        "tap jinaiping_animate2/nan/naiping\nwait 0.7\n";
    const std::string pacifiers =
        "wait 0.2\nhook play.step 16\nwait 0.6\n"
        "drag tool/tool1/naizui to 1/nv/naizui offset 27,-24 over 0.5 in 10 moves\n"
        "wait 1.3\ntap PlayNaiZuiView/1_naizui/tool/tool1/naizui#2\nwait 0.3\n";
    const std::string puzzle =
        "wait 0.2\nhook play.step 22\nwait 0.6\n"
        "drag tool/tool1/pintu to 1/nv/pintu over 0.5 in 10 moves\n"
        "wait 1.3\n";
    const std::string imitation =
        "wait 0.2\nhook play.step 30\nwait 0.3\ntap 1/nan/ren\n"
        "hook play.seed 3\ntap 1/nv/ren\nwait 2\n";
    row.tourStops = {
        {"play", start, "Play: the girl would like an apple"},
        {"play-eat", start + "drag tool/tool1/pingguo to 1/nv/ren over 0.5 in 10 moves\nwait 1",
         "Play: the girl eats her apple"},
        {"play-napkin",
         bothAte + "press tool/tool1/zhijin\nwait 0.6\nmove 1/nv/canzha offset 36,-30\n" + rub(8) +
             "release\n",
         "Play: the napkin wipes off the crumbs"},
        {"play-drink", "wait 0.2\nhook play.step 11\nwait 1.2", "Play: both babies drink"},
        {"play-towel",
         bottlesGone + "press tool/tool1/maojin\nwait 0.6\nmove 1/nv/naizei offset 39,-30\n" +
             rub(30) + "release\n",
         "Play: the bottles are gone, the towel wipes off the milk"},
        {"play-doll",
         "wait 0.2\nhook play.step 14\nwait 0.6\n"
         "drag tool/tool1/wawa to 1/wawa over 0.5 in 10 moves\nwait 1.3\n"
         "tap PlayWaWaView/1_wawa/tool/tool1/wawa#3\nwait 0.4",
         "Play: a doll is chosen"},
        {"play-suck",
         pacifiers + "tap PlayNaiZuiView/1_naizui/tool/tool1/sure\nwait 0.6\n"
                     "drag tool/tool1/naizui to 1/nan/naizui offset 27,-24 over 0.5 in 10 moves\n"
                     "wait 1.3\ntap PlayNaiZuiView/1_naizui/tool/tool1/naizui#4\nwait 0.3\n"
                     "tap PlayNaiZuiView/1_naizui/tool/tool1/sure\nwait 0.4",
         "Play: both babies suck their pacifiers"},
        {"play-puzzle", puzzle + piece(1, 1) + piece(1, 2) + piece(1, 3) + piece(1, 4),
         "Play: the puzzle, four pieces in"},
        {"play-teddy",
         "wait 0.2\nhook play.step 26\nwait 0.6\n"
         "drag tool/tool1/wanju1 to 1/nv/wanju over 0.5 in 10 moves\nwait 0.8",
         "Play: the girl hugs her teddy"},
        {"play-rattle",
         "wait 0.2\nhook play.step 28\nwait 0.6\n"
         "drag tool/tool1/wanju2 to 1/nan/wanju over 0.5 in 10 moves\nwait 0.9",
         "Play: the boy shakes his rattle"},
        {"play-imitate", imitation, "Play: the boy shows a move, the list of moves"},
        {"play-sad", imitation + "tap dongzuo_ui2\nwait 0.4\ntap 1_dongzuo_list/sure\nwait 0.5",
         "Play: a wrong move makes her sad"},
        {"play-end", "wait 0.2\nhook play.step 38\nwait 1.2", "Play: the end, balloons and next"},
    };
}
