/*
 * Holds two replaceable callbacks behind static functions, each created empty on first access, so
 * registering and calling may happen in either order.
 */
#include "game/framework/OrvoRewardHooks.h"

#include <utility>

namespace {

std::function<void()>& toolUsed() {
    static auto* hook = new std::function<void()>();  // never freed (process lifetime)
    return *hook;
}

std::function<bool(const std::string&, int)>& itemLock() {
    static auto* hook = new std::function<bool(const std::string&, int)>();
    return *hook;
}

}  // namespace

void OrvoRewardHooks::onToolUsed() {
    if (toolUsed()) toolUsed()();
}

bool OrvoRewardHooks::isItemLocked(const std::string& name, int number) {
    return itemLock() && itemLock()(name, number);
}

void OrvoRewardHooks::setOnToolUsed(std::function<void()> hook) {
    // A later hook replaces the earlier one, and passing an empty function restores the
    // unregistered state.
    toolUsed() = std::move(hook);
}

void OrvoRewardHooks::setItemLock(std::function<bool(const std::string&, int)> hook) {
    itemLock() = std::move(hook);
}
