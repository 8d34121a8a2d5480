// The show screen's half of its row in the screen table.
#include "game/framework/OrvoScreenTable.h"
#include "game/scenes/dressup/ShowView.h"
#include "game/services/CaiNiXiHuanView.h"

void addShowScreen(OrvoScreenRow& row) {
    row.createView = [] { return ShowView::create(); };
    // The "you may also like" pop-up of the cross-promotion views.
    ShowView::setCaiNiXiHuanFactory([] { return CaiNiXiHuanView::create(); });
    row.layouts = {SaveFaceView::kBackgroundFile, SaveFaceView::kLayoutFile,
                   CaiNiXiHuanView::kLayoutFile};
    // The babies as the dress-up stop left them; then the boy mirrored and the toy in the girl's
    // arms. The suggestions pop-up comes 1.3 s after the screen: the arranging and the photo
    // frame close it first. Going straight to a screen leaves the pop-up layer as it was, so the
    // pop-up's own stop comes last and closes the photo frame left open before it.
    row.tourStops = {
        {"show", "wait 1", "Show: the babies as they were dressed"},
        {"show-arranged",
         "wait 2\ntap btn_close\nwait 0.7\ntap nan\nwait 0.2\ndrag wanju to nv over 0.4\nwait "
         "0.3",
         "Show: the boy mirrored, the teddy moved"},
        {"photo-frame", "wait 2\ntap btn_close\nwait 0.7\ntap gear\nwait 0.5\ntap save\nwait 0.5",
         "Show: the save button's photo frame"},
        {"show-suggestions", "tap close\nwait 2.2\nexpect cai_view exists",
         "Show: the apps you may also like"},
    };
}
