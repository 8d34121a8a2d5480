// The cross-promotion catalogue: the three list downloads at launch, filtering, the icons, and
// what it does with every kind of bad answer, against the stand-in server.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "game/framework/OrvoData.h"
#include "game/services/AppManager.h"
#include "game/services/OrvoSDKManager.h"
#include "tests/support/GameTest.h"
#include "tools/standin/StandinServer.h"

namespace {

using gametest::BootOptions;
using List = AppManager::List;

// The names come back in list order with repeats kept, so a test can compare a whole filtered list
// at once, its order and duplicates included.
std::vector<std::string> namesOf(List list) {
    std::vector<std::string> names;
    for (const APP_TYPE& app : AppManager::getInstance()->getList(list))
        names.push_back(app.app_name);
    return names;
}

// Entries without a picture are passed over, so the result equals the size of the list only when
// every icon in it has arrived.
int picturesOf(List list) {
    int n = 0;
    for (const APP_TYPE& app : AppManager::getInstance()->getList(list))
        if (app.hasPicture()) ++n;
    return n;
}

class Catalogue : public gametest::GameTest {
  protected:
    AppManager* apps() { return AppManager::getInstance(); }
    void bootWith(const std::string& variant = "", const std::string& installed = "") {
        BootOptions options;
        options.standin = true;
        options.standinVariant = variant;
        options.installed = installed;
        boot(options);
    }
    bool waitLoaded(double seconds = 20) {
        // A list that was answered but holds no apps counts as loaded, so this waits for answers
        // and not for entries.
        return h->waitUntil([&] { return apps()->isAllLoaded(); }, seconds);
    }
    // Waits until no icon is missing, in flight or backing off (every icon arrived or given up).
    bool waitIcons(double seconds = 60) {
        return h->waitUntil(
            [&] {
                for (int l = 0; l < AppManager::kListCount; ++l)
                    for (const APP_TYPE& a : apps()->getList(static_cast<List>(l)))
                        if (!a.hasPicture() && !a.iconGivenUp) return false;
                // The loops above find nothing to object to in a list that is still empty because
                // its answer has not come. This last check stops the wait from ending too early in
                // that case.
                return apps()->isAllLoaded();
            },
            seconds);
    }
    // The path is given without its type, so this is the total over all three lists.
    size_t listRequests() { return h->httpRequests("/port/api/appList"); }
    void fault(const std::string& path, const std::string& text) {
        standin::Fault f;
        ASSERT_TRUE(standin::Fault::parse(text, f)) << text;
        h->standin()->setFault(path, f);
    }
};

TEST_F(Catalogue, LaunchAsksForTheNewPopularAndExitListsInOrderThenEveryIcon) {
    bootWith();
    ASSERT_TRUE(waitLoaded());
    // Sent in this order (the server may see them in any: they travel side by side).
    std::vector<std::string> order;
    // The order is taken from the game's own log, which is written on the sending side. The text
    // before "/port" is cut off so that only the path and the type are compared.
    for (const std::string& line : h->logLines())
        if (line.find("app list request ") != std::string::npos)
            order.push_back(line.substr(line.find("/port")));
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], "/port/api/appList?type=2");
    EXPECT_EQ(order[1], "/port/api/appList?type=5");
    EXPECT_EQ(order[2], "/port/api/appList?type=1");
    EXPECT_EQ(apps()->getList(AppManager::kExit).size(), 6u);
    EXPECT_EQ(apps()->getList(AppManager::kNew).size(), 8u);
    EXPECT_EQ(apps()->getList(AppManager::kPopular).size(), 18u);
    EXPECT_EQ(namesOf(AppManager::kExit).front(), "Puppy Care");
    ASSERT_NE(scene()->getChildByName(AppManager::kIconNodeName), nullptr);
    ASSERT_TRUE(waitIcons());
    EXPECT_EQ(picturesOf(AppManager::kExit), 6);
    EXPECT_EQ(picturesOf(AppManager::kNew), 8);
    EXPECT_EQ(picturesOf(AppManager::kPopular), 18);
    EXPECT_EQ(listRequests(), 3u);
    EXPECT_EQ(h->logCount("http fail:"), 0);
    // One ticker for the whole run.
    EXPECT_EQ(childrenNamed(scene(), AppManager::kIconNodeName), 1);
}

TEST_F(Catalogue, InstalledAppsAndThisAppAreNeverOfferedAlsoWhenTheListComesLate) {
    bootWith("", "com.example.kids.puppycare,com.example.kids.bubblepop");
    ASSERT_TRUE(waitLoaded());
    // Without installed apps the exit list has 6 entries and the new list 8. Each loses one here.
    EXPECT_EQ(apps()->getList(AppManager::kExit).size(), 5u);
    EXPECT_EQ(apps()->getList(AppManager::kNew).size(), 7u);
    const std::vector<std::string> exitNames = namesOf(AppManager::kExit);
    EXPECT_EQ(std::count(exitNames.begin(), exitNames.end(), "Puppy Care"), 0);
    // This report comes after the lists were loaded and filtered, so it must be applied to the
    // lists already held. Little Chef leaves the exit list, which goes from 5 to 4.
    h->javaSend("app-list", "com.example.kids.littlechef,com.example.kids.cakeshop");
    h->advanceFrames(2);
    const std::vector<std::string> later = namesOf(AppManager::kExit);
    EXPECT_EQ(std::count(later.begin(), later.end(), "Little Chef"), 0);
    EXPECT_EQ(later.size(), 4u);  // Puppy Care is no longer reported installed, but stays out
    const std::vector<std::string> newer = namesOf(AppManager::kNew);
    EXPECT_EQ(std::count(newer.begin(), newer.end(), "Cake Shop"), 0);
}

TEST_F(Catalogue, EveryPopularAppInstalledLeavesAnEmptyLoadedListAndNoPicks) {
    // These are the eighteen apps of the popular list, and they cover the whole exit list too. The
    // packages are joined with commas, with none before the first.
    std::string all;
    for (const char* slug :
         {"icecreamvan", "junglejump", "snowcastle", "petsalon", "rainbowkite", "robotbuild",
          "puppycare", "oceanfriends", "starpainter", "bubblepop", "toothfairy", "spacekitty",
          "firetruck", "littlechef", "farmday", "trainride", "dinodig", "gardengrow"})
        all += std::string(all.empty() ? "" : ",") + "com.example.kids." + slug;
    bootWith("", all);
    ASSERT_TRUE(waitLoaded());
    EXPECT_TRUE(apps()->getList(AppManager::kPopular).empty());
    EXPECT_TRUE(apps()->getList(AppManager::kExit).empty());
    // No entry is left that could want an icon, so the wait must end by itself and not hang on an
    // empty list.
    ASSERT_TRUE(waitIcons());
}

struct VariantCase {
    const char* variant;
    std::vector<std::string> exitNames;  // the exit list after filtering, in order
    const char* logLine;                 // "" when none is expected
};

// One test body runs once for each row of the table below, with a fresh boot on that row's
// variant.
class CatalogueVariant : public Catalogue, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(CatalogueVariant, ExitListAsTaken) {
    const VariantCase& c = GetParam();
    bootWith(c.variant);
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(namesOf(AppManager::kExit), c.exitNames);
    // An empty line means that the log is not looked at. It does not check that nothing was
    // logged.
    if (*c.logLine) {
        EXPECT_GT(h->logCount(c.logLine), 0) << c.logLine;
    }
    // Well-formed answers, even empty ones, are taken once and not asked for again.
    EXPECT_EQ(listRequests(), 3u);
    ASSERT_TRUE(waitIcons());
}

INSTANTIATE_TEST_SUITE_P(
    Variants, CatalogueVariant,
    ::testing::Values(
        VariantCase{"empty-apps", {}, "loaded: 0 apps"},
        VariantCase{"bad-fields",
                    {"Puppy Care", "Train Ride"},
                    "entry 1 skipped: app_id not a whole number"},
        VariantCase{"no-equals", {"Little Chef"}, "skipped: not a store link"},
        VariantCase{"more-params", {"Puppy Care", "Little Chef", "Ocean Friends"}, ""},
        VariantCase{"duplicates", {"Puppy Care", "Ocean Friends", "Ocean Friends"}, ""},
        VariantCase{"self", {"Puppy Care"}, ""},
        VariantCase{"unsafe-links", {"Puppy Care"}, "skipped: not a store link"}),
    [](const ::testing::TestParamInfo<VariantCase>& info) {
        // Test names made from parameters may not contain hyphens, so they are taken out:
        // "bad-fields" becomes "badfields".
        std::string name = info.param.variant;
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

TEST_F(Catalogue, BadFieldsAreSkippedWithALineEachAndBooleansCount) {
    bootWith("bad-fields");
    ASSERT_TRUE(waitLoaded());
    EXPECT_GT(h->logCount("entry 2 skipped: app_name missing"), 0);
    EXPECT_GT(h->logCount("entry 3 skipped: app_name missing or not a string"), 0);
    EXPECT_GT(h->logCount("entry 4 skipped: not an object"), 0);
    EXPECT_GT(h->logCount("entry 5 skipped: is_recommend not a number or a boolean"), 0);
    const std::vector<APP_TYPE>& exit = apps()->getList(AppManager::kExit);
    // Entries 1 to 5 of the exit list all fall out, and one bad entry does not cost the good ones
    // around it: two are still taken.
    ASSERT_EQ(exit.size(), 2u);
    EXPECT_TRUE(exit[0].is_recommend);  // 1
    EXPECT_TRUE(exit[1].is_recommend);  // true
}

TEST_F(Catalogue, ThisAppsEntrySetsSelfRecommend) {
    bootWith("self");
    ASSERT_TRUE(waitLoaded());
    // This app's own entry is not offered to the child, but it is still read, and here it turns
    // the self-recommend setting off.
    EXPECT_FALSE(OrvoSDKManager::getSelfRecommend());
    EXPECT_EQ(namesOf(AppManager::kPopular), std::vector<std::string>{"Farm Day"});
}

TEST_F(Catalogue, DuplicateNamesGetAPictureEachAndKeepTheirOwnLinks) {
    bootWith("duplicates");
    ASSERT_TRUE(waitIcons());
    const std::vector<APP_TYPE>& exit = apps()->getList(AppManager::kExit);
    ASSERT_EQ(exit.size(), 3u);
    EXPECT_TRUE(exit[1].hasPicture());
    EXPECT_TRUE(exit[2].hasPicture());
    // Entries 1 and 2 share a name, so a picture looked up by name would end up shared or would
    // leave one of them without. Different pointers show that each entry got its own.
    EXPECT_NE(exit[1].picture.get(), exit[2].picture.get());
    EXPECT_NE(exit[1].app_link, exit[2].app_link);
}

TEST_F(Catalogue, ABadIconIsGivenUpWithoutHoldingBackTheOthers) {
    bootWith("bad-icons");
    // The wait is twice the usual one because a broken icon is given up only after
    // kMaxIconFailures tries with pauses in between.
    ASSERT_TRUE(waitIcons(120));
    const std::vector<APP_TYPE>& exit = apps()->getList(AppManager::kExit);
    ASSERT_EQ(exit.size(), 4u);
    EXPECT_TRUE(exit[0].hasPicture());
    EXPECT_TRUE(exit[3].hasPicture());
    // The two broken icons sit between good ones at 0 and 3, so a queue that stopped at the first
    // failure would leave entry 3 without its picture.
    for (int i : {1, 2}) {
        EXPECT_FALSE(exit[i].hasPicture());
        EXPECT_TRUE(exit[i].iconGivenUp);
        EXPECT_EQ(exit[i].iconFailures, AppManager::kMaxIconFailures);
    }
    // Both broken icons were asked for a bounded number of times.
    EXPECT_EQ(h->httpRequests("/icons/missing.png"), size_t(AppManager::kMaxIconFailures));
    EXPECT_EQ(picturesOf(AppManager::kNew), 8);
}

TEST_F(Catalogue, ServerDownForAMinuteSendsFewRequestsThenRecovers) {
    BootOptions options;
    options.standin = true;
    options.standinFaults = {{"/port/api/appList", "status500"}};
    boot(options);
    // A minute of game time, with real time given to every request in flight.
    h->waitUntil([] { return false; }, 60);
    const size_t sent = listRequests();
    // A failing list is asked again after 1, 2, 4, 8, 16 and 32 s, which puts its requests at
    // about 0, 1, 3, 7, 15 and 31 s. That is six in the minute and 18 for three lists. The lower
    // bound of 9 leaves room for slow answers.
    EXPECT_LE(sent, 20u);
    EXPECT_GE(sent, 9u);
    EXPECT_LE(h->logCount("http fail:"), 20);
    EXPECT_FALSE(apps()->isLoaded(AppManager::kExit));
    h->standin()->clearFaults();
    // The pause between two tries is at most 60 s, so 70 s is enough for the next one to come
    // whatever stage the back-off has reached. A good answer also sets the failure count back to
    // 0.
    ASSERT_TRUE(waitLoaded(70));
    EXPECT_EQ(apps()->getListFailures(AppManager::kExit), 0);
}

struct FaultCase {
    const char* name;
    const char* fault;
};

class CatalogueFault : public Catalogue, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CatalogueFault, BadAnswerBacksOffAndTheNextGoodOneLoads) {
    // Short time-outs: a hung answer should not hold the test.
    setenv("NURSERY_HTTP_TIMEOUT", "0.3", 1);
    // The variable is set before the old client is dropped, so that the client made during the
    // boot works with the short time-out. It is cleared after the boot to keep it from later
    // tests.
    sprout::HttpClient::destroyInstance();
    BootOptions options;
    options.standin = true;
    // Only type 5, the popular list, is made to fail. The new list loading as usual shows that one
    // bad answer does not hold up the others.
    options.standinFaults = {{"/port/api/appList?type=5", GetParam().fault}};
    boot(options);
    unsetenv("NURSERY_HTTP_TIMEOUT");
    ASSERT_TRUE(
        h->waitUntil([&] { return apps()->getListFailures(AppManager::kPopular) > 0; }, 20));
    EXPECT_FALSE(apps()->isLoaded(AppManager::kPopular));
    EXPECT_TRUE(apps()->isLoaded(AppManager::kNew));
    EXPECT_GT(h->logCount("http fail:"), 0);
    h->standin()->clearFaults();
    ASSERT_TRUE(waitLoaded(70));
    EXPECT_EQ(apps()->getList(AppManager::kPopular).size(), 18u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CatalogueFault,
    ::testing::Values(FaultCase{"Status500", "status500"}, FaultCase{"Malformed", "malformed"},
                      FaultCase{"Truncated", "truncated"}, FaultCase{"Hung", "hang"},
                      FaultCase{"Oversize", "oversize:3000000"},
                      FaultCase{"WrongContent", "wrong-content"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// ---- pure rules ----

TEST(CatalogueRules, PackageNameIsTheIdParameter) {
    struct Case {
        const char* link;
        const char* package;
    };
    // The name ends at the next "&" or "#", and id need not come first. Without an id the value of
    // pkg serves, and a link with no parameters at all comes back unchanged.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.a.b", "com.a.b"},
        {"https://play.google.com/store/apps/details?id=com.a.b&hl=en", "com.a.b"},
        {"https://play.google.com/store/apps/details?hl=en&id=com.a.b&x=1", "com.a.b"},
        {"market://details?id=com.a.b#top", "com.a.b"},
        {"https://play.google.com/store/apps", "https://play.google.com/store/apps"},
        {"https://x.example/page?pkg=com.c.d&y=2", "com.c.d"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppManager::packageName(c.link), c.package) << c.link;
}

TEST(CatalogueRules, OnlyStorePagesWithAGoodPackageNamePass) {
    struct Case {
        const char* link;
        bool ok;
    };
    // A link needs either https with exactly the store's host or the market scheme, which may be
    // in capitals. A longer host that merely begins with the store's name fails. The package needs
    // at least two parts joined by a dot, may not begin with a digit, and may not hold spaces or
    // slashes.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.a.b", true},
        {"https://play.google.com/store/apps/details?id=com.a.b&hl=en", true},
        {"market://details?id=com.a_1.b2", true},
        {"MARKET://details?id=com.a.b", true},
        {"http://play.google.com/store/apps/details?id=com.a.b", false},
        {"https://evil.example/store/apps/details?id=com.a.b", false},
        {"https://play.google.com.evil.example/store/apps/details?id=com.a.b", false},
        {"http://evil.example/x.apk?id=com.a.b", false},
        {"intent://details?id=com.a.b", false},
        {"https://play.google.com/store/apps/details?id=../../x", false},
        {"https://play.google.com/store/apps/details?id=com", false},
        {"https://play.google.com/store/apps/details?id=1com.a", false},
        {"https://play.google.com/store/apps/details?id=com.a.b c", false},
        {"https://play.google.com/store/apps/details", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppManager::isStoreLink(c.link), c.ok) << c.link;
}

TEST(CatalogueRules, RetriesDoubleFromOneSecondToAMinute) {
    // The delay is 2 to the power of failures - 1, so six failures give 32 s. Seven would give 64
    // and are held at 60. The count of 1000 checks that the doubling does not overflow on its way
    // to the limit.
    EXPECT_EQ(AppManager::retryDelay(0), 0.0);
    EXPECT_EQ(AppManager::retryDelay(1), 1.0);
    EXPECT_EQ(AppManager::retryDelay(2), 2.0);
    EXPECT_EQ(AppManager::retryDelay(6), 32.0);
    EXPECT_EQ(AppManager::retryDelay(7), 60.0);
    EXPECT_EQ(AppManager::retryDelay(1000), 60.0);
}

TEST_F(Catalogue, BottomPicksAreSpacedOnlyForLongPopularLists) {
    bootWith("popular-15");
    ASSERT_TRUE(waitLoaded());
    // The picks are copied, so sorting them here leaves the manager's own order alone. Once they
    // are sorted, a gap of at least 2 between neighbours also rules out equal picks.
    std::array<int, 6> picks = apps()->getBottomPicks();
    std::sort(picks.begin(), picks.end());
    for (int i = 0; i + 1 < 6; ++i)
        EXPECT_GE(picks[i + 1] - picks[i], 2) << i;
    for (int p : picks)
        EXPECT_LT(p, 15);
    apps()->setBottomPicks({1, 6, 10, 20, 30, 40});
    // The gaps are 5, 4, 10, 10 and 10, all wide enough, and 666 is the answer when there is no
    // bad pick. Any other answer is a position in the sorted picks, not in the order they were
    // set.
    EXPECT_EQ(apps()->getNotGoodIndex(), 666);
    apps()->setBottomPicks({5, 1, 2, 9, 20, 30});
    EXPECT_EQ(apps()->getNotGoodIndex(), 1);  // sorted 1 2 5 9 20 30: the 2 is too close
    apps()->setBottomPicks({3, 3, 9, 12, 20, 30});
    EXPECT_EQ(apps()->getNotGoodIndex(), 0);  // equal neighbours: the first of them
}

TEST_F(Catalogue, ShortPopularListKeepsItsPicksWithinTheList) {
    bootWith("popular-14");
    ASSERT_TRUE(waitLoaded());
    const std::array<int, 6> picks = apps()->getBottomPicks();
    // The first pick has a narrower range than the rest, so the picks are checked in the order
    // given and not sorted. Spacing is not asked of a list this short, only that every pick points
    // into it.
    EXPECT_LT(picks[0], 6);
    for (int i = 1; i < 6; ++i)
        EXPECT_LT(picks[i], 14);
}

}  // namespace
