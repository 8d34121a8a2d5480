/*
 * Holds the program's name and settings prefix behind one mutex and looks up environment variables
 * under that prefix.
 */
#include "engine/base/ProgramIdentity.h"

#include <cstdlib>
#include <mutex>

namespace sprout {

namespace {

struct Identity {
    std::mutex mutex;
    std::string name = "sprout";
    std::string prefix = "SPROUT_";
};

Identity& identity() {
    // Never freed, so the identity stays readable while other static objects are destroyed at
    // exit.
    static auto* i = new Identity();
    return *i;
}

}  // namespace

void ProgramIdentity::set(const std::string& name, const std::string& settingsPrefix) {
    std::lock_guard<std::mutex> lock(identity().mutex);
    identity().name = name;
    identity().prefix = settingsPrefix;
}

std::string ProgramIdentity::name() {
    std::lock_guard<std::mutex> lock(identity().mutex);
    return identity().name;
}

std::string ProgramIdentity::settingsPrefix() {
    std::lock_guard<std::mutex> lock(identity().mutex);
    return identity().prefix;
}

std::optional<std::string> ProgramIdentity::setting(const std::string& key) {
    // With the default prefix, key "AUDIO" reads SPROUT_AUDIO. settingsPrefix() returns a copy, so
    // the lock is already released here.
    const std::string variable = settingsPrefix() + key;
    const char* v = std::getenv(variable.c_str());
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}

}  // namespace sprout
