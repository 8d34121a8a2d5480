// The show screen's half of its row in the screen table.
#include "game/framework/OrvoScreenTable.h"
#include "game/scenes/dressup/ShowView.h"
#include "game/services/CaiNiXiHuanView.h"

void addShowScreen(OrvoScreenRow& row) {
    row.createView = [] { return ShowView::create(); };
    // The "you may also like" pop-up of the cross-promotion views.
    ShowView::setCaiNiXiHuanFactory([] { return CaiNiXiHuanView::create(); });
    row.layouts = {SaveFaceView::kBackgroundFile, SaveFaceView::kLayoutFile};
    // The babies as the dress-up stop left them; then the boy mirrored and the toy in the girl's
    // arms.
    row.tourStops = {
        {"show", "wait 1", "Show: the babies as they were dressed"},
        {"show-arranged", "wait 0.5\ntap nan\nwait 0.2\ndrag wanju to nv over 0.4\nwait 0.3",
         "Show: the boy mirrored, the teddy moved"},
        {"photo-frame", "wait 0.5\ntap gear\nwait 0.5\ntap save\nwait 0.5",
         "Show: the save button's photo frame"},
    };
}
