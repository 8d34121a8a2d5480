#include "game/framework/OrvoLocalManager.h"

#include <new>
#include <utility>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/framework/OrvoProcessState.h"

namespace {

OrvoLocalManager* gLocalManager = nullptr;

// Fetched anew by each function; a reference kept across resetForRestart() would dangle.
sprout::KeyValueStore& store() {
    return sprout::KeyValueStore::getInstance();
}

// The groups in load order. Never freed (process lifetime): they are code, registered at
// start-up.
std::vector<OrvoLocalGroup>& groups() {
    static auto* list = new std::vector<OrvoLocalGroup>();
    return *list;
}

}  // namespace

OrvoLocalManager* OrvoLocalManager::getInstance() {
    // The store it reads and writes is opened again by the next process.
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("KeyValueStore", [] { sprout::KeyValueStore::destroyInstance(); });
    if (!gLocalManager) gLocalManager = new (std::nothrow) OrvoLocalManager();
    return gLocalManager;
}

void OrvoLocalManager::addGroup(OrvoLocalGroup group) {
    for (OrvoLocalGroup& known : groups()) {
        if (known.name == group.name) {
            known = std::move(group);
            return;
        }
    }
    groups().push_back(std::move(group));
}

std::string OrvoLocalManager::recordKey(const char* prefix, int number, const char* suffix) {
    return prefix + std::to_string(number) + suffix;
}

void OrvoLocalManager::onReadLocal() {
    sprout::KeyValueStore& kv = store();
    if (groups().empty()) sprout::log("local: no groups registered; nothing is loaded");
    // A group's read may reach an owner that writes back at once (the language): walk a copy.
    const std::vector<OrvoLocalGroup> list = groups();
    for (const OrvoLocalGroup& group : list) {
        if (group.read) group.read(kv);
    }
}

// Expects a group opened by the caller. A failure is only logged, since the write methods return
// nothing, and the managers keep their newer state in memory.
void OrvoLocalManager::commit(const char* group) {
    if (!store().commitGroup()) {
        sprout::log("local: the %s keys could not be saved; the store keeps their previous values",
                    group);
    }
}

void OrvoLocalManager::writeGroup(const char* name) {
    for (const OrvoLocalGroup& group : groups()) {
        if (group.name != name || !group.write) continue;
        sprout::KeyValueStore& kv = store();
        kv.beginGroup();
        group.write(kv);
        commit(name);
        return;
    }
    sprout::log("local: no %s group registered; nothing is saved", name);
}

void OrvoLocalManager::writeTogether(const char* what, const std::function<void()>& writes) {
    // The store's groups nest: the inner groups' commits wait for this one.
    store().beginGroup();
    writes();
    commit(what);
}

void OrvoLocalManager::onWriteLocal_Achievement() {
    writeGroup("achievement");
}

void OrvoLocalManager::onWriteLocal_Language() {
    writeGroup("language");
}

void OrvoLocalManager::onWriteLocal_Collect() {
    writeGroup("collection");
}

void OrvoLocalManager::onWriteLocal_Trophy() {
    writeGroup("trophy");
}

void OrvoLocalManager::onWriteLocal_Daily() {
    writeGroup("daily");
}

void OrvoLocalManager::onWriteLocal_Sound() {
    writeGroup("sound");
}

void OrvoLocalManager::resetForRestart() {
    OrvoProcessState::resetAll();
    sprout::KeyValueStore::destroyInstance();
}
