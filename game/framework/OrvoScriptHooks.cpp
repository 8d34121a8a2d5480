/*
 * Holds two name-sorted tables, one of readable values and one of callable actions, shared by the
 * whole process through static functions. Modules fill them with addKey and addHook; readKey and
 * runHook look a name up and call what was registered. An optional owner pointer ties entries to
 * an object, so that removeOwner can drop them together before the object's captured state goes
 * stale.
 */
#include "game/framework/OrvoScriptHooks.h"

#include <cstdlib>
#include <map>

#include "game/framework/OrvoProcessState.h"

namespace {

struct KeyEntry {
    std::string help;
    OrvoScriptHooks::Getter getter;
    const void* owner = nullptr;
};
struct HookEntry {
    std::string args;
    std::string help;
    OrvoScriptHooks::Hook hook;
    const void* owner = nullptr;
};

// Built on first use, so a registration made during static initialisation already finds a table.
std::map<std::string, KeyEntry>& keyTable() {
    static std::map<std::string, KeyEntry> table;
    return table;
}
std::map<std::string, HookEntry>& hookTable() {
    static std::map<std::string, HookEntry> table;
    return table;
}

}  // namespace

void OrvoScriptHooks::addKey(const std::string& name, std::string help, Getter getter,
                             const void* owner) {
    // An empty function is ignored and an earlier registration of the name stays, so callers of
    // the tables never meet an empty one.
    if (!getter) return;
    keyTable()[name] = KeyEntry{std::move(help), std::move(getter), owner};
}

void OrvoScriptHooks::addHook(const std::string& name, std::string args, std::string help,
                              Hook hook, const void* owner) {
    if (!hook) return;
    hookTable()[name] = HookEntry{std::move(args), std::move(help), std::move(hook), owner};
}

void OrvoScriptHooks::removeKey(const std::string& name) {
    keyTable().erase(name);
}

void OrvoScriptHooks::removeHook(const std::string& name) {
    hookTable().erase(name);
}

void OrvoScriptHooks::removeOwner(const void* owner) {
    // Null stands for "no owner"; without this check the loops would remove every ownerless
    // registration.
    if (!owner) return;
    // erase() returns the next entry, because the iterator to the removed one can no longer be
    // advanced.
    for (auto it = keyTable().begin(); it != keyTable().end();)
        it = it->second.owner == owner ? keyTable().erase(it) : std::next(it);
    for (auto it = hookTable().begin(); it != hookTable().end();)
        it = it->second.owner == owner ? hookTable().erase(it) : std::next(it);
}

// When the key is unknown, `value` is left as it was.
bool OrvoScriptHooks::readKey(const std::string& name, std::string& value) {
    auto it = keyTable().find(name);
    if (it == keyTable().end()) return false;
    Getter getter = it->second.getter;  // the getter may change the table
    value = getter();
    return true;
}

bool OrvoScriptHooks::runHook(const std::string& name, const std::vector<std::string>& args,
                              std::string& error) {
    auto it = hookTable().find(name);
    if (it == hookTable().end()) {
        error = "the game has no hook \"" + name + "\"";
        return false;
    }
    // Copied like the getter in readKey: a hook that replaces or clears its own entry would
    // otherwise destroy the function while it runs.
    Hook hook = it->second.hook;
    // Also overwrites an old message: success leaves `error` empty.
    error = hook(args);
    return error.empty();
}

std::vector<OrvoScriptHooks::KeyInfo> OrvoScriptHooks::keys() {
    std::vector<KeyInfo> out;
    for (const auto& [name, e] : keyTable())
        out.push_back({name, e.help});
    return out;
}

std::vector<OrvoScriptHooks::HookInfo> OrvoScriptHooks::hooks() {
    std::vector<HookInfo> out;
    for (const auto& [name, e] : hookTable())
        out.push_back({name, e.args, e.help});
    return out;
}

void OrvoScriptHooks::clear() {
    keyTable().clear();
    hookTable().clear();
}

// Joins without spaces: "a" and "b" give "a,b", and an empty list gives an empty string.
std::string OrvoScriptHooks::text(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& s : list)
        out += (out.empty() ? "" : ",") + s;
    return out;
}
