#pragma once

#include <cstdint>

// The language numbers the game knows. 0 is not a language: it stands for one still to be
// asked from the device.
enum LANGUAGE_TYPE : int32_t {
    LANGUAGE_NONE = 0,
    LANGUAGE_CHINESE = 1,
    LANGUAGE_ENGLISH = 2,
    LANGUAGE_ARABIC = 3,
    LANGUAGE_PORTUGUESE = 4,
    LANGUAGE_SPANISH = 5,
    LANGUAGE_VIETNAMESE = 6,
    LANGUAGE_INDONESIAN = 7,
    LANGUAGE_RUSSIAN = 8,
    LANGUAGE_FRENCH = 9,
    LANGUAGE_KOREAN = 10,
    LANGUAGE_JAPANESE = 11,
    LANGUAGE_THAI = 12,
};

// The device's language as a number, asked from the platform on the first launch and stored
// from then on. Pictures with text in them are chosen by it.
class LanguageManager {
  public:
    static LanguageManager* getInstance();
    // Tests and the harness only: forgets the singleton (a simulated restart).
    static void destroyInstance();

    // True for the numbers of the table, 1 to 12.
    static bool isLanguage(int value) {
        return value >= LANGUAGE_CHINESE && value <= LANGUAGE_THAI;
    }

    virtual ~LanguageManager() = default;

    // Chinese until a language is set.
    virtual LANGUAGE_TYPE getCurrentLanguage() { return currentLanguage_; }
    // A language of the table becomes current and is stored at once. 0 asks the platform,
    // which answers through this function again; so does a number outside the table (a damaged
    // store), after a log line.
    virtual void setCurrentLanguage(LANGUAGE_TYPE language);

  protected:
    LanguageManager() = default;

  private:
    LANGUAGE_TYPE currentLanguage_ = LANGUAGE_CHINESE;
};
