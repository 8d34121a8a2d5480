#pragma once

#include <cstdint>
#include <vector>

// One day of the seven-day reward calendar.
struct DAILY_TYPE {
    int32_t day = 0;
    bool open = false;
};

// The daily reward calendar: on each new day of the month the next day of the calendar is won;
// after day 7 it starts again at day 1. Saved through OrvoLocalManager::onWriteLocal_Daily()
// after every change.
class DailyManager {
  public:
    // Creates the manager with onInitDaily() on first use.
    static DailyManager* getInstance();
    // Tests and the harness only: forgets the singleton (a simulated restart).
    static void destroyInstance();

    virtual ~DailyManager() = default;

    // Days 1 to 7, none won.
    void onInitDaily();
    // Marks `day` won and saves, if it was not won yet.
    void onOpenDaily(int day);
    // Decides whether a reward is due today (the day of the month of the local time, from
    // sprout::WallClock) and, if
    // so, marks it and saves. True when a day was won.
    bool onOpenDailyView();
    // The same for a given day of the month, 1 to 31.
    bool onOpenDailyView(int today);

    // The day of the month of the last reward; 0 = never.
    virtual int32_t getDailyTime() { return DailyTime_; }
    virtual void setDailyTime(int32_t value) { DailyTime_ = value; }

    // The days in calendar order (persistence walks them).
    const std::vector<DAILY_TYPE>& getDailyList() const { return days_; }
    // Replaces the record of the same day, without saving (loading at launch); an unknown day
    // is ignored.
    void setDaily(const DAILY_TYPE& day);

  protected:
    DailyManager();

  private:
    void winDay(DAILY_TYPE& day, int today);

    std::vector<DAILY_TYPE> days_;
    int32_t DailyTime_ = 0;
};
