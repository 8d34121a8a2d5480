// The play screen's half of its row in the screen table.
#include "game/framework/OrvoScreenTable.h"
#include "game/scenes/play/PlayView.h"

void addPlayScreen(OrvoScreenRow& row) {
    row.createView = [] { return PlayView::create(); };
    row.layouts = {PlayView::kBackgroundFile, PlayView::kLayoutFile, "1_ui.csb"};
    // An interstitial on the first entry of the play scene in a run only.
    row.interstitial = ENTRY_FIRST_IN_RUN;
    // The next button waits for the last step.
    row.nextVisible = false;
    row.tourStops = {{"play", "wait 1"}};
}
