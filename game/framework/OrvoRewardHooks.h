#pragma once

#include <functional>
#include <string>

namespace sprout {
class Node;
}

// What the kit's tools and lists tell the rewards and ask them. The rewards live above the kit
// (game/rewards/); each manager registers its answer here when it is made, so the kit names no
// reward. Without a registration a tool's use goes unnoticed and no item is locked.
class OrvoRewardHooks {
  public:
    // A tool or a list item was used (the collection may open a card).
    static void onToolUsed();
    // Whether the list item (list name, number) is still held back by the achievement level.
    static bool isItemLocked(const std::string& name, int number);

    // Puts the lock badge on a held-back item's node.
    static void addLockBadge(sprout::Node* on);
    // A tap on a held-back item: opens the achievement screen at the medal that holds it.
    static void onLockedTap(const std::string& name, int number);

    static void setOnToolUsed(std::function<void()> hook);
    static void setItemLock(std::function<bool(const std::string& name, int number)> hook);
    static void setLockBadge(std::function<void(sprout::Node* on)> hook);
    static void setLockedTap(std::function<void(const std::string& name, int number)> hook);
};
