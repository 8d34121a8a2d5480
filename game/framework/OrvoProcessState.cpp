#include "game/framework/OrvoProcessState.h"

#include <utility>

namespace {

struct Entry {
    std::string name;
    std::function<void()> reset;
};

std::vector<Entry>& entries() {
    static auto* list = new std::vector<Entry>();  // never freed (process lifetime)
    return *list;
}

}  // namespace

bool OrvoProcessState::add(const std::string& name, std::function<void()> reset) {
    for (const Entry& entry : entries()) {
        if (entry.name == name) return true;
    }
    entries().push_back({name, std::move(reset)});
    return true;
}

void OrvoProcessState::resetAll() {
    // A reset may make another singleton register (it touches a manager for the first time),
    // so the list can grow meanwhile: each round runs the newest entry not run yet.
    std::vector<bool> ran;
    while (true) {
        const std::vector<Entry>& list = entries();
        ran.resize(list.size(), false);
        size_t i = list.size();
        while (i > 0 && ran[i - 1])
            --i;
        if (i == 0) break;
        ran[i - 1] = true;
        std::function<void()> reset = list[i - 1].reset;
        if (reset) reset();
    }
}

std::vector<std::string> OrvoProcessState::names() {
    std::vector<std::string> out;
    for (const Entry& entry : entries())
        out.push_back(entry.name);
    return out;
}
