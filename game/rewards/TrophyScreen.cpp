// The trophy room's half of its row in the screen table.
#include "game/framework/OrvoHeadManager.h"
#include "game/framework/OrvoScreenTable.h"
#include "game/rewards/TrophyView.h"

void addTrophyScreen(OrvoScreenRow& row) {
    // The view is made when this is called, not when the row is filled.
    row.createView = [] { return TrophyView::create(); };
    // The same constants that TrophyView::onRun() loads, so the list follows a change of file
    // name.
    row.layouts = {TrophyView::kBackgroundFile, TrophyView::kLayoutFile};
    // Its views show the pointing hands.
    row.pictures = OrvoHeadManager::pictures();
    row.onEntry = [] { OrvoHeadManager::prepare(); };
    // Each stop is a name, a script with one command to a line, and a caption. The scripts refer
    // to hooks and nodes as plain text, so renaming one, such as the album's card, must be
    // repeated here.
    row.tourStops = {
        {"trophy", "hook trophy 1\nhook trophy 3\nnavigate 11\nwait 3.5", "Trophy room: two won"},
        {"trophy-open", "hook trophy 5\nnavigate 3\nwait 1.5", "Trophy celebration"},
        {"medals", "hook reward medals\nwait 1", "Medals screen"},
        {"medal-open", "hook reward medal 2\nwait 2.5", "Medal celebration"},
        {"album",
         "hook collection\nhook collection\nhook reward album\nwait 0.6\n"
         "tap CollectionView/collection/card#1\nwait 1",
         "Card album: a won card enlarged"},
        {"calendar", "hook daily\nhook reward calendar\nwait 1.5", "Daily calendar"},
    };
}
