#pragma once

#include <cstdint>
#include <vector>

// One step of the map.
struct MAP_TYPE {
    int32_t number = 0;
    bool open = false;
};

// The map's entries. Nothing about the map is persisted: loading the state at launch opens
// every entry, so all steps are available from the first launch on.
class MapManager {
  public:
    // Creates the manager with onInitMap() on first use.
    static MapManager* getInstance();
    // Tests and the harness only: forgets the singleton (a simulated restart).
    static void destroyInstance();

    virtual ~MapManager() = default;

    // Entries 1 to 8 in this order, all closed.
    void onInitMap();
    // A copy of the entry with that number; a closed entry when there is none.
    MAP_TYPE getMap(int number) const;
    // Marks every entry open (done when the state is loaded at launch).
    void onOpenAllMap();
    const std::vector<MAP_TYPE>& getMapList() const { return maps_; }

    virtual int32_t getNewOpenMap() { return NewOpenMap_; }
    virtual void setNewOpenMap(int32_t value) { NewOpenMap_ = value; }

  protected:
    MapManager();

  private:
    std::vector<MAP_TYPE> maps_;
    int32_t NewOpenMap_ = 0;
};
