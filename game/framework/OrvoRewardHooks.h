#pragma once

#include <functional>
#include <string>

// What the kit's tools and lists tell the rewards and ask them. The rewards live above the kit
// (game/rewards/); each manager registers its answer here when it is made, so the kit names no
// reward. Without a registration a tool's use goes unnoticed and no item is locked.
class OrvoRewardHooks {
  public:
    // A tool or a list item was used (the collection may open a card).
    static void onToolUsed();
    // Whether the list item (list name, number) is still held back by the achievement level.
    static bool isItemLocked(const std::string& name, int number);

    static void setOnToolUsed(std::function<void()> hook);
    static void setItemLock(std::function<bool(const std::string& name, int number)> hook);
};
