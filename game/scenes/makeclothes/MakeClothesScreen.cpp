// The clothes-making screen's half of its row in the screen table.
#include "game/framework/OrvoScreenTable.h"
#include "game/scenes/makeclothes/MakeClothesFengRenJiView.h"
#include "game/scenes/makeclothes/MakeClothesRenListView.h"
#include "game/scenes/makeclothes/MakeClothesRenView.h"
#include "game/scenes/makeclothes/MakeClothesToolView.h"
#include "game/scenes/makeclothes/MakeClothesView.h"

void addMakeClothesScreen(OrvoScreenRow& row) {
    row.createView = [] { return MakeClothesView::create(); };
    // Next shows when the decorating begins (step 10), not on entry.
    row.nextVisible = false;
    row.layouts = {MakeClothesView::kBackgroundFile, MakeClothesView::kLayoutFile,
                   MakeClothesToolView::kLayoutFile, MakeClothesFengRenJiView::kLayoutFile,
                   MakeClothesRenView::kLayoutFile,  MakeClothesRenListView::kLayoutFile};
    // One stop for each step that changes the picture. Each stop opens the screen afresh; the
    // hooks play out the steps before the one shown.
    row.tourStops = {
        {"makeclothes-chalk", "wait 2.2", "Clothes: the chalk and the dotted outline"},
        {"makeclothes-cut", "hook makeclothes.step 3\nwait 0.6\nhook makeclothes.cut\nwait 1.1",
         "Clothes: the scissors cut along the chalk"},
        {"makeclothes-lifted", "hook makeclothes.step 5\nwait 1.2",
         "Clothes: two pieces off, the cloth moved up"},
        {"makeclothes-machine", "hook makeclothes.step 7\nwait 1",
         "Clothes: the sewing machine waits for the needle"},
        {"makeclothes-threaded", "hook makeclothes.step 9\nwait 0.6",
         "Clothes: needle and thread in, ready to sew"},
        // Strokes in window points, as a finger makes them: the seam's first points (up,
        // up-left, up, up-right twice, right).
        {"makeclothes-sewing",
         "hook makeclothes.step 9\nwait 0.6\npress bu/bu\nmove +0,30\nwait 0.12\nmove -30,30\n"
         "wait 0.12\nmove +0,30\nwait 0.12\nmove +30,30\nwait 0.12\nmove +30,30\nwait 0.12\n"
         "move +30,0\nwait 0.12\nrelease",
         "Clothes: half the seam sewn, the cloth moved under the needle"},
        {"makeclothes-fitting", "hook makeclothes.step 10\nwait 2.2",
         "Clothes: the new dress and the decorations"},
        {"makeclothes-decorated",
         "hook makeclothes.step 10\nwait 2.2\n"
         "wait-until AchievementOpenView missing max 10\n"
         "tap kouzi_ui3\ndrag ren/zhuangshi/kouzi to +0,90\n"
         "tap kouzi_ui1\ndrag ren/zhuangshi/kouzi[1] to +0,-60\ntap kouzi_ui4\nwait 0.3",
         "Clothes: buttons sewn on, the last one framed"},
    };
}
