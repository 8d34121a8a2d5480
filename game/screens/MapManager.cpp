/*
 * Keeps the open or closed state of the map's entries in a single instance, built on first use.
 */
#include "game/screens/MapManager.h"

#include <new>

#include "game/framework/OrvoProcessState.h"

namespace {
MapManager* gMapManager = nullptr;
constexpr int kMapCount = 8;
}  // namespace

MapManager* MapManager::getInstance() {
    // A static initialiser runs once, so the destroy hook is registered a single time even when
    // the instance is rebuilt.
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("MapManager", &MapManager::destroyInstance);
    if (!gMapManager) gMapManager = new (std::nothrow) MapManager();
    return gMapManager;
}

void MapManager::destroyInstance() {
    delete gMapManager;
    // Cleared so that the next getInstance() builds a fresh manager.
    gMapManager = nullptr;
}

MapManager::MapManager() {
    onInitMap();
}

void MapManager::onInitMap() {
    maps_.clear();
    for (int n = 1; n <= kMapCount; ++n)
        maps_.push_back(MAP_TYPE{n, false});
}

MAP_TYPE MapManager::getMap(int number) const {
    for (const MAP_TYPE& map : maps_) {
        if (map.number == number) return map;
    }
    return MAP_TYPE{number, false};
}

void MapManager::onOpenAllMap() {
    for (MAP_TYPE& map : maps_)
        map.open = true;
}
