#pragma once

#include <cstdint>

// Counts the visits of the map in this run and opens the rating prompt on every third one,
// until the player has confirmed it once ("has_pingfen", kept across restarts).
class PingFenManager {
  public:
    static constexpr const char* kDoneKey = "has_pingfen";

    static PingFenManager* getInstance();
    // Tests and the harness only: forgets the singleton (a new process counts from 0 again).
    static void destroyInstance();

    virtual ~PingFenManager() = default;

    // Called each time the map screen is created. True when it has opened the prompt (on the
    // UI layer).
    bool check_add_pingfen();

    virtual int32_t getCount() { return count_; }
    virtual void setCount(int32_t count) { count_ = count; }

  protected:
    PingFenManager() = default;

  private:
    int32_t count_ = 0;
};
