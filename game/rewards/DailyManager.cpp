#include "game/rewards/DailyManager.h"

#include <new>

#include "engine/base/WallClock.h"
#include "game/framework/OrvoLocalManager.h"
#include "game/framework/OrvoProcessState.h"
#include "game/rewards/AchievementManager.h"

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

int DailyManager::today() {
    const std::tm now = sprout::WallClock::localNow();
    return (now.tm_year + 1900) * 10000 + (now.tm_mon + 1) * 100 + now.tm_mday;
}

namespace {
// A stored or given 1-31 is a day of the current month.
int asDate(int value) {
    if (value >= 1 && value <= 31) return DailyManager::today() / 100 * 100 + value;
    return value;
}
}  // namespace

bool DailyManager::onOpenDailyView() {
    return onOpenDailyView(today());
}

bool DailyManager::getIsDailyDue() {
    return getDailyTime() == 0 || asDate(getDailyTime()) != today();
}

int DailyManager::getLastWonDay() const {
    int last = 0;
    for (const DAILY_TYPE& day : days_)
        if (day.open) last = day.day;
    return last;
}

// The day, the date and the day's points are stored together, when the reward is decided; the
// calendar only shows it.
void DailyManager::winDay(DAILY_TYPE& day, int today) {
    setDailyTime(today);
    day.open = true;
    // The day and its points are stored together: a day kept as given without its points
    // would never be given again.
    OrvoLocalManager::getInstance()->writeTogether("daily and achievement", [&day] {
        OrvoLocalManager::getInstance()->onWriteLocal_Daily();
        AchievementManager::getInstance()->addAchievementNum(day.day * kPointsPerDay, 0, 0, 0, 0);
    });
}

bool DailyManager::onOpenDailyView(int today) {
    today = asDate(today);
    if (getDailyTime() == 0) {
        if (days_.empty()) onInitDaily();
        winDay(days_.front(), today);
        return true;
    }
    // The whole date counts: the same day number in another month is a new day.
    if (asDate(getDailyTime()) == today) return false;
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
