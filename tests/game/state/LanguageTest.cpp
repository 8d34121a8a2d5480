// The language number: asked from the device once, stored at once, kept across restarts.
#include <string>
#include <vector>

#include "game/services/LanguageManager.h"
#include "tests/game/state/StateTest.h"

namespace nursery::testing {
namespace {

// Follows the language number between the device's getLanguage answer, LanguageManager and the
// "language" key of the store. A test sets an answer or a stored number, starts the game with
// launch, restart or reinstall, and then compares the manager's value, the stored number or the
// count of Java calls. The answer has to be set before the start, because the start is when it is
// asked for.
class LanguageTest : public StateTest {};

TEST_F(LanguageTest, FirstLaunchAsksTheDeviceOnceAndStoresItsAnswer) {
    java->setAnswer("getLanguage", "8");
    launch();
    EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), LANGUAGE_RUSSIAN);
    EXPECT_EQ(java->countOf("getLanguage"), 1u);
    // The default -1 is no language number, so a key that was never written fails here.
    EXPECT_EQ(store().getIntegerForKey("language", -1), 8);
}

TEST_F(LanguageTest, SwitchingTheLanguageIsStoredAtOnceAndKeptAcrossARestart) {
    launch();
    LanguageManager::getInstance()->setCurrentLanguage(LANGUAGE_FRENCH);
    {
        // Read by a second connection: the value is on disk, not only in a cache.
        sprout::KeyValueStore other(storePath());
        EXPECT_EQ(other.getIntegerForKey("language", -1), 9);
    }
    // The device now offers another number, so a restart that asked it again would not end in
    // French.
    java->setAnswer("getLanguage", "3");
    restart();
    EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), LANGUAGE_FRENCH);
    EXPECT_EQ(java->countOf("getLanguage"), 0u);
}

TEST_F(LanguageTest, ADeviceWithoutTheMethodKeepsChineseAndStoresNothing) {
    java->removeMethod("getLanguage");
    launch();
    EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), LANGUAGE_CHINESE);
    // A stored Chinese default would look like an answer, and the next launch would use it without
    // asking.
    EXPECT_FALSE(store().hasKey("language"));
    // The next launch asks again.
    java->restoreMethod("getLanguage");
    java->setAnswer("getLanguage", "11");
    restart();
    EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), LANGUAGE_JAPANESE);
}

// Answers the device may give that are no language of the table: asking again would repeat
// without end, so they settle on English, asked once and stored.
TEST_F(LanguageTest, AnAnswerThatIsNoLanguageFallsBackToEnglishOnceAndIsStored) {
    // 13 lies just past Thai, the 12, and the eleven-digit number does not fit a 32-bit int.
    const std::vector<std::string> answers = {"0", "", "abc", "13", "-1", "99999999999", "  "};
    for (const std::string& answer : answers) {
        SCOPED_TRACE("answer \"" + answer + "\"");
        java->setAnswer("getLanguage", answer);
        // A language kept from the previous answer would be used without asking, and the count
        // below would be 0.
        reinstall();
        EXPECT_EQ(java->countOf("getLanguage"), 1u);
        EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), LANGUAGE_ENGLISH);
        EXPECT_EQ(store().getIntegerForKey("language", -1), 2);
        restart();
        EXPECT_EQ(java->countOf("getLanguage"), 0u) << "the fallback is kept";
        EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), LANGUAGE_ENGLISH);
    }
}

TEST_F(LanguageTest, AnswersAreReadByTheirLeadingNumber) {
    // Space before the number, a plus sign and text after the digits do not matter: "10abc" gives
    // 10, which is Korean.
    const std::vector<std::pair<std::string, LANGUAGE_TYPE>> cases = {
        {"1", LANGUAGE_CHINESE},     {"12", LANGUAGE_THAI},      {"4\n", LANGUAGE_PORTUGUESE},
        {" 7", LANGUAGE_INDONESIAN}, {"10abc", LANGUAGE_KOREAN}, {"+6", LANGUAGE_VIETNAMESE},
    };
    for (const auto& [answer, language] : cases) {
        SCOPED_TRACE("answer \"" + answer + "\"");
        java->setAnswer("getLanguage", answer);
        reinstall();
        EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), language);
        EXPECT_EQ(store().getIntegerForKey("language", -1), static_cast<int>(language));
    }
}

TEST_F(LanguageTest, AStoredNumberOutsideTheTableIsAskedAgain) {
    // The start finds 42, treats it like a missing number and replaces it with the answer 4.
    store().setIntegerForKey("language", 42);
    java->setAnswer("getLanguage", "4");
    restart();
    EXPECT_EQ(java->countOf("getLanguage"), 1u);
    EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), LANGUAGE_PORTUGUESE);
    EXPECT_EQ(store().getIntegerForKey("language", -1), 4);
    EXPECT_TRUE(logged("not a language"));
}

}  // namespace
}  // namespace nursery::testing
