// The dress-up screen's half of its row in the screen table.
#include "game/framework/OrvoScreenTable.h"
#include "game/scenes/dressup/DressUpView.h"

void addDressUpScreen(OrvoScreenRow& row) {
    row.createView = [] { return DressUpView::create(); };
    row.layouts = {SaveFaceView::kBackgroundFile, SaveFaceView::kLayoutFile, DressUpView::kToolFile,
                   DressUpView::kListFile};
    // The scene asks for an interstitial on its first entry in a run only.
    row.interstitial = ENTRY_FIRST_IN_RUN;
    // Both babies in their bathrobes; then dressed: the girl and the boy in turn get hair, a
    // dress, shoes and something to hold, and a teddy sits in front of them.
    row.tourStops = {
        {"dressup", "wait 1", "Dress-up: both babies in their bathrobes"},
        {"dressup-dressed",
         "wait 0.5\n"
         "tap tool/tool1/toufa\nwait 0.6\ntap tppufa_ui2\nwait 0.7\ntap tppufa_ui3\nwait 0.7\n"
         "tap tool/tool1/yifu\nwait 0.6\ntap yifu_ui1\nwait 0.7\ntap yifu_ui2\nwait 0.7\n"
         "tap tool/tool1/xiezi\nwait 0.6\ntap xie_ui3\nwait 0.7\ntap xie_ui4\nwait 0.7\n"
         "tap tool/tool1/shouchi\nwait 0.6\ntap shouli_ui1\nwait 0.7\ntap shouli_ui3\nwait 0.7\n"
         "tap tool/tool1/wanju\nwait 0.6\ntap wawa_u1\nwait 1",
         "Dress-up: hair, dresses, shoes, things to hold and a teddy"},
    };
}
