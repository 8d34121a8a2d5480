// The map screen's half of its row in the screen table.
#include "game/framework/OrvoScreenTable.h"
#include "game/screens/MapView.h"
#include "game/services/PingFenManager.h"

void addMapScreen(OrvoScreenRow& row) {
    row.createView = [] { return MapView::create(); };
    row.layouts = {MapView::kBackgroundFile, MapView::kLayoutFile};
    // Every third visit of the map may ask for a rating.
    row.onEntry = [] { PingFenManager::getInstance()->check_add_pingfen(); };
    // The bar fanned out: the more-games button moves down below the column.
    row.tourStops = {
        {"map-bar", "wait 1\ntap gear\nwait 0.8", "Map: the bar fanned out, more games below it"}};
}
