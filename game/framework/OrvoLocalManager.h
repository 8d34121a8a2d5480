#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sprout {
class KeyValueStore;
}

// One group of persisted keys: how it is loaded into its owner at launch and how it is written
// from the owner's state. The owners live above the persistence (rewards, the language, the
// map), so the application registers the groups at start-up (game/app/OrvoLocalGroups.cpp).
struct OrvoLocalGroup {
    // The group's name in logs ("achievement", "language", ...).
    std::string name;
    std::function<void(sprout::KeyValueStore& store)> read;
    // Empty for a group that is never written (the map).
    std::function<void(sprout::KeyValueStore& store)> write;
};

// Moves the game's persistent state between the managers that own it in memory and the
// engine's key-value store. Everything is loaded once at launch; from then on the managers'
// memory is the truth and the store is only written.
//
// Each onWriteLocal_… writes every key of its group from the owner's current state, as one
// transaction: a group is stored whole or (when the store refuses the write) not at all, and the
// next write of the group stores it whole again. Keys of records are prefix · number · suffix,
// e.g. "trophy3_x"; missing keys take their defaults, so a first launch needs no set-up.
class OrvoLocalManager {
  public:
    static OrvoLocalManager* getInstance();

    // Loads every persisted key into its owner, group by group in the order they were
    // registered: achievement points, language (which asks the device on a first launch), all
    // map steps opened, collection cards, trophies, the daily calendar, the sound switch.
    void onReadLocal();

    // Registers a group, after those already registered; a group of the same name is replaced
    // in its place.
    static void addGroup(OrvoLocalGroup group);
    // prefix · number · suffix, the number in decimal: the key of one field of a record.
    static std::string recordKey(const char* prefix, int number, const char* suffix);

    // "achievementNum"
    void onWriteLocal_Achievement();
    // "language"
    void onWriteLocal_Language();
    // "collection" n "_open" for every card
    void onWriteLocal_Collect();
    // "trophy" n "_x", "_y", "_open" for every trophy
    void onWriteLocal_Trophy();
    // "dailyTime" and "daily" n "_open" for every day
    void onWriteLocal_Daily();
    // "sound_flag"
    void onWriteLocal_Sound();

    // Runs `writes` (onWriteLocal_… calls) as one transaction: the groups they write are all
    // stored or none is, so a change that spans groups (a day won and its points) is never
    // kept half. `what` names the change in the log line when it is not stored.
    void writeTogether(const char* what, const std::function<void()>& writes);

    // Tests and the harness only: a simulated restart. Forgets the whole process state of the
    // game (every singleton registered with OrvoProcessState: managers, layers, flags) and
    // closes the store, so that the next onReadLocal() reads the data folder afresh, as a new
    // process would. Hooks registered on those managers (e.g. the trophy celebration presenter)
    // must be registered again. The audio engine and the Java bridge are not touched.
    static void resetForRestart();

  protected:
    OrvoLocalManager() = default;

  private:
    // Writes the group of that name as one transaction.
    void writeGroup(const char* name);
    // Commits the open group of the store and logs when it was not stored.
    static void commit(const char* group);
};
