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

std::function<void(sprout::Node*)>& lockBadge() {
    static auto* hook = new std::function<void(sprout::Node*)>();
    return *hook;
}

std::function<void(const std::string&, int)>& lockedTap() {
    static auto* hook = new std::function<void(const std::string&, int)>();
    return *hook;
}

}  // namespace

void OrvoRewardHooks::addLockBadge(sprout::Node* on) {
    if (lockBadge()) lockBadge()(on);
}

void OrvoRewardHooks::onLockedTap(const std::string& name, int number) {
    if (lockedTap()) lockedTap()(name, number);
}

void OrvoRewardHooks::setLockBadge(std::function<void(sprout::Node*)> hook) {
    lockBadge() = std::move(hook);
}

void OrvoRewardHooks::setLockedTap(std::function<void(const std::string&, int)> hook) {
    lockedTap() = std::move(hook);
}

void OrvoRewardHooks::onToolUsed() {
    if (toolUsed()) toolUsed()();
}

bool OrvoRewardHooks::isItemLocked(const std::string& name, int number) {
    return itemLock() && itemLock()(name, number);
}

void OrvoRewardHooks::setOnToolUsed(std::function<void()> hook) {
    toolUsed() = std::move(hook);
}

void OrvoRewardHooks::setItemLock(std::function<bool(const std::string&, int)> hook) {
    itemLock() = std::move(hook);
}
