#pragma once

#include <cstdint>
#include <vector>

// One day of the seven-day reward calendar.
struct DAILY_TYPE {
    int32_t day = 0;
    bool open = false;
};

// The daily reward calendar: on each new calendar day the next day of the calendar is won and
// its points (10 per day number) are added at once; after day 7 it starts again at day 1.
// Saved through OrvoLocalManager::onWriteLocal_Daily() after every change. The date of the last
// reward is kept as a number yyyymmdd; a stored 1-31 (a day of the month alone, as older
// versions kept it) is read as that day of the current month.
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
    // Points per day number of the calendar.
    static constexpr int kPointsPerDay = 10;

    // Decides whether a reward is due today (the local date, from sprout::WallClock) and, if
    // so, marks it, adds its points and saves. True when a day was won.
    bool onOpenDailyView();
    // The same for a given date: yyyymmdd, or 1-31 for that day of the current month.
    bool onOpenDailyView(int today);
    // Whether a reward would be due today, without deciding it.
    bool getIsDailyDue();
    // The day won by the last reward (0: none yet).
    int getLastWonDay() const;
    // yyyymmdd of the local date.
    static int today();

    // The date (yyyymmdd) of the last reward; 0 = never; 1-31 from older versions.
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
