#include "game/rewards/DailyManager.h"

#include <new>

#include "engine/base/WallClock.h"
#include "game/framework/OrvoLocalManager.h"
#include "game/framework/OrvoProcessState.h"

namespace {
DailyManager* gDailyManager = nullptr;
constexpr int kDayCount = 7;
}  // namespace

DailyManager* DailyManager::getInstance() {
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("DailyManager", &DailyManager::destroyInstance);
    if (!gDailyManager) gDailyManager = new (std::nothrow) DailyManager();
    return gDailyManager;
}

void DailyManager::destroyInstance() {
    delete gDailyManager;
    gDailyManager = nullptr;
}

DailyManager::DailyManager() {
    onInitDaily();
}

void DailyManager::onInitDaily() {
    days_.clear();
    for (int day = 1; day <= kDayCount; ++day)
        days_.push_back(DAILY_TYPE{day, false});
}

void DailyManager::onOpenDaily(int day) {
    for (DAILY_TYPE& record : days_) {
        if (record.day != day) continue;
        if (record.open) return;
        record.open = true;
        OrvoLocalManager::getInstance()->onWriteLocal_Daily();
        return;
    }
}

bool DailyManager::onOpenDailyView() {
    return onOpenDailyView(sprout::WallClock::localNow().tm_mday);
}

// The day and the date are stored together, in one save.
void DailyManager::winDay(DAILY_TYPE& day, int today) {
    setDailyTime(today);
    day.open = true;
    OrvoLocalManager::getInstance()->onWriteLocal_Daily();
}

bool DailyManager::onOpenDailyView(int today) {
    if (getDailyTime() == 0) {
        if (days_.empty()) onInitDaily();
        winDay(days_.front(), today);
        return true;
    }
    // Only the day of the month counts: the same number in another month gives nothing.
    if (getDailyTime() == today) return false;
    for (DAILY_TYPE& day : days_) {
        if (!day.open) {
            winDay(day, today);
            return true;
        }
    }
    onInitDaily();
    winDay(days_.front(), today);
    return true;
}

void DailyManager::setDaily(const DAILY_TYPE& day) {
    for (DAILY_TYPE& own : days_) {
        if (own.day == day.day) {
            own = day;
            return;
        }
    }
}
