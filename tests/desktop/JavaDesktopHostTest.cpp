/*
 * Drives JavaDesktopHost the way the game does: a test sends a static call by method name and
 * signature, lets time pass through update or a scheduler, then looks at the host's state and at
 * the callbacks in CallbackLog. The banner and the overlays depend on time and taps, while
 * language, store links, quitting and pictures are settled within the call itself. A host is
 * handed its settings on construction, so a test changes the fixture's copy first. Two helpers
 * read files back and decode base64, so that a mailed picture can be compared byte for byte.
 */
#include "desktop/JavaDesktopHost.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaCallbacks.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/CallbackLog.h"

namespace fs = std::filesystem;
using desktop::JavaDesktopHost;
using sprout::JavaBridge;
using sprout::JavaCallbacks;

namespace {

using testsupport::CallbackLog;

// ---- the desktop host ----

class DesktopHostTest : public ::testing::Test {
  protected:
    // The process id in the folder name keeps test processes running side by side apart, and
    // removing the folder first clears what an earlier run with the same id may have left. The
    // folder is not created here. The fixed locale keeps the language answer independent of the
    // machine.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("desktop-host-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        settings_.picturesDir = (dir_ / "pictures").string();
        settings_.galleryDir = (dir_ / "gallery").string();
        settings_.mailDir = (dir_ / "mail").string();
        settings_.locale = "en_GB.UTF-8";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Sends a call to the helper class; by default it takes no argument and returns nothing. An
    // empty optional in return means the host has no such method with that signature.
    std::optional<std::string> call(JavaDesktopHost& host, const std::string& method,
                                    const char* signature = JavaBridge::kVoidSignature,
                                    std::optional<std::string> arg = std::nullopt) {
        return host.callStatic({JavaBridge::kHelperClass, method, signature, std::move(arg)});
    }
    // Advances in slices of dt, as a game loop would, instead of one big jump. The 1e-4 margin
    // absorbs float error in the running sum: 0.4 s gives updates at t = 0, 0.1, 0.2 and 0.3, four
    // in all, and a sum just short of the target cannot add a fifth.
    void step(JavaDesktopHost& host, float seconds, float dt = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            host.update(dt);
    }

    fs::path dir_;
    // Tests edit this before they construct a host from it.
    JavaDesktopHost::Settings settings_;
    const sprout::Size window_{1024, 768};
};

TEST_F(DesktopHostTest, BannerLoadsHalfASecondAfterTheFirstShow) {
    CallbackLog log;
    JavaDesktopHost host(settings_);
    host.update(0.f);
    call(host, "showBanner");
    EXPECT_TRUE(host.isBannerWanted());
    // Four updates of 0.1 s stay below the default delay of half a second; the single update
    // further down completes it.
    step(host, 0.4f);
    EXPECT_EQ(log.count("bannerSuccess"), 0u);
    EXPECT_FALSE(host.isBannerShown());
    step(host, 0.1f);
    EXPECT_EQ(log.count("bannerSuccess"), 1u);
    EXPECT_TRUE(host.isBannerShown());
    // Hiding and showing again keeps the loaded banner: no second report.
    call(host, "hideBanner");
    EXPECT_FALSE(host.isBannerShown());
    call(host, "showBanner");
    step(host, 2.f);
    EXPECT_EQ(log.count("bannerSuccess"), 1u);
    EXPECT_TRUE(host.isBannerShown());
}

// A case passes when the wait reaches the delay: 19 updates of 0.1 s fall short of 2 s, 20 reach
// it. A delay of zero loads by the next update, and a negative one means the banner never loads,
// here checked over 30 s.
TEST_F(DesktopHostTest, BannerDelayIsASetting) {
    struct Case {
        float delay;
        float wait;
        size_t reports;
    };
    for (const Case& c :
         {Case{2.f, 1.9f, 0}, Case{2.f, 2.f, 1}, Case{0.f, 0.1f, 1}, Case{-1.f, 30.f, 0}}) {
        SCOPED_TRACE(c.delay);
        // Log and host are both new for each case, so counts start from zero. The log is declared
        // first and therefore outlives the host that reports to it.
        CallbackLog log;
        settings_.bannerLoadDelay = c.delay;
        JavaDesktopHost host(settings_);
        call(host, "showBanner");
        step(host, c.wait);
        EXPECT_EQ(log.count("bannerSuccess"), c.reports);
    }
}

TEST_F(DesktopHostTest, CloseButtonClosesTheBannerUntilItReloads) {
    CallbackLog log;
    JavaDesktopHost host(settings_);
    call(host, "showBanner");
    // Before it has loaded, taps on the strip go to the game.
    sprout::Rect button = host.bannerCloseButtonRect(window_);
    // The centre of the button, so the tap hits it whatever its exact size. The same point is used
    // before loading and after, which shows that only the banner's state changes the answer.
    sprout::Vec2 onButton(button.origin.x + button.size.width / 2,
                          button.origin.y + button.size.height / 2);
    // The result of handleTap says who owns the tap: true means the host used it, false leaves it
    // to the game.
    EXPECT_FALSE(host.handleTap(onButton, window_));
    step(host, 0.5f);
    ASSERT_TRUE(host.isBannerShown());
    EXPECT_FLOAT_EQ(host.bannerRect(window_).size.height, 50.f);
    // The strip lies along the window's bottom edge with y growing upwards, so the button has to
    // fit between 0 and the banner height of 50.
    EXPECT_TRUE(button.origin.y >= 0 && button.origin.y + button.size.height <= 50.f);
    EXPECT_TRUE(host.handleTap({100, 20}, window_));    // the strip swallows taps
    EXPECT_FALSE(host.handleTap({100, 300}, window_));  // above it: the game's
    EXPECT_EQ(log.count("bannerClose"), 0u);
    EXPECT_TRUE(host.handleTap(onButton, window_));
    EXPECT_EQ(log.count("bannerClose"), 1u);
    EXPECT_FALSE(host.isBannerShown());
    // The next request loads a new banner.
    call(host, "showBanner");
    step(host, 0.5f);
    EXPECT_EQ(log.count("bannerSuccess"), 2u);
}

TEST_F(DesktopHostTest, InterstitialAndSplashCloseOnTapOrAfterThreeSeconds) {
    CallbackLog log;
    JavaDesktopHost host(settings_);
    call(host, "showInterstitial");
    EXPECT_EQ(host.overlay(), JavaDesktopHost::Overlay::Interstitial);
    // Unlike the banner, an interstitial reports success within the call, before any update.
    EXPECT_EQ(log.count("interstitialSuccess"), 1u);
    // 29 updates of 0.1 s leave it open, and the thirtieth reaches 3 s and closes it.
    step(host, 2.9f);
    EXPECT_EQ(host.overlay(), JavaDesktopHost::Overlay::Interstitial);
    step(host, 0.1f);
    EXPECT_EQ(host.overlay(), JavaDesktopHost::Overlay::None);
    EXPECT_EQ(log.count("interstitialCloseComplete"), 1u);

    call(host, "showInterstitial");
    step(host, 1.f);
    EXPECT_TRUE(host.handleTap({500, 500}, window_));
    EXPECT_EQ(host.overlay(), JavaDesktopHost::Overlay::None);
    // Closing by tap sends the same callback as closing by timeout, so the count goes from 1 to 2.
    EXPECT_EQ(log.count("interstitialCloseComplete"), 2u);

    call(host, "showSplash");
    EXPECT_EQ(host.overlay(), JavaDesktopHost::Overlay::Splash);
    step(host, 3.f);
    EXPECT_EQ(host.overlay(), JavaDesktopHost::Overlay::None);
    EXPECT_EQ(log.count("interstitialCloseComplete"), 2u);  // a splash is not an interstitial
    // With no overlay and no banner up, the same point belongs to the game again.
    EXPECT_FALSE(host.handleTap({500, 500}, window_));
}

TEST_F(DesktopHostTest, AnswersBannerHeightAndLanguage) {
    {
        JavaDesktopHost host(settings_);
        EXPECT_EQ(call(host, "getBannerHeight", JavaBridge::kStringResultSignature), "50");
        EXPECT_EQ(call(host, "getLanguage", JavaBridge::kStringResultSignature), "2");
    }
    // An explicit language wins over the locale: en_GB alone gave "2" above, yet the answer
    // becomes "5". The banner height is a string because the game receives it as one, and it also
    // sets the height of the strip.
    settings_.bannerHeight = "100";
    settings_.language = "5";
    JavaDesktopHost host(settings_);
    EXPECT_EQ(call(host, "getBannerHeight", JavaBridge::kStringResultSignature), "100");
    EXPECT_EQ(call(host, "getLanguage", JavaBridge::kStringResultSignature), "5");
    EXPECT_FLOAT_EQ(host.bannerRect(window_).size.height, 100.f);
}

// The language part decides, not the country or the encoding: zh_CN.UTF-8 and zh_TW both give "1".
// Languages without a number of their own, such as de_DE, and the C and POSIX locales fall back to
// "2", the number for English.
TEST(DesktopHostLanguageTest, LocalesMapToLanguageNumbers) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"zh_CN.UTF-8", "1"}, {"zh_TW", "1"},  {"en_US.UTF-8", "2"},
        {"ar_EG", "3"},       {"pt_BR", "4"},  {"es_ES", "5"},
        {"vi_VN", "6"},       {"id_ID", "7"},  {"ru_RU", "8"},
        {"fr_FR", "9"},       {"ko_KR", "10"}, {"ja_JP.UTF-8", "11"},
        {"th_TH", "12"},      {"de_DE", "2"},  {"C", "2"},
        {"POSIX", "2"},       {"", "2"}};
    for (const auto& [locale, number] : cases) {
        EXPECT_EQ(JavaDesktopHost::languageForLocale(locale), number) << locale;
    }
}

TEST_F(DesktopHostTest, ExitAsksTheHostToQuit) {
    JavaDesktopHost host(settings_);
    bool quit = false;
    // The handler runs inside the onExit call, with no update in between, and the request also
    // stays readable through quitRequested.
    host.setQuitHandler([&] { quit = true; });
    EXPECT_FALSE(host.quitRequested());
    call(host, "onExit");
    EXPECT_TRUE(quit);
    EXPECT_TRUE(host.quitRequested());
}

TEST_F(DesktopHostTest, StoreAndRatingCallsAreRecorded) {
    JavaDesktopHost host(settings_);
    call(host, "showCommon");
    call(host, "onCommon");
    call(host, "onApp", JavaBridge::kStringArgumentSignature, "https://s/details?id=a");
    call(host, "onDownApp", JavaBridge::kStringArgumentSignature, "https://s/details?id=b");
    // A link is stored as the method name, a space and the argument, in call order. Calls without
    // a link appear only in calls(), which holds all four.
    EXPECT_EQ(host.storeLinks(), (std::vector<std::string>{"onApp https://s/details?id=a",
                                                           "onDownApp https://s/details?id=b"}));
    ASSERT_EQ(host.calls().size(), 4u);
    EXPECT_EQ(host.calls()[0].method, "showCommon");
    EXPECT_EQ(host.calls()[1].method, "onCommon");
}

TEST_F(DesktopHostTest, UnknownMethodsAndWrongSignaturesAreMissing) {
    JavaDesktopHost host(settings_);
    EXPECT_FALSE(call(host, "vibrate").has_value());
    // Name and signature must both match: getLanguage exists, but only with the string result
    // signature.
    EXPECT_FALSE(call(host, "getLanguage", JavaBridge::kVoidSignature).has_value());
    EXPECT_FALSE(host.callStatic({"other/Class", "showBanner", "()V", std::nullopt}).has_value());
    // The showBanner sent to another class must have had no effect, beyond returning nothing.
    EXPECT_FALSE(host.isBannerWanted());
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, so
// callers that need content check for that.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Collects six bits per character and emits a byte whenever eight are there. For "TWFu", T = 19
// and W = 22 give 1238 in 12 bits; shifted right by 4 that is 77, or 'M', and the 4 bits left over
// start the next byte. Line breaks and '=' padding are skipped, and leftover bits at the end are
// dropped.
std::string unbase64(const std::string& text) {
    std::string out;
    int bits = 0;
    unsigned value = 0;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else
            continue;
        value = (value << 6) | unsigned(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((value >> bits) & 0xff);
        }
    }
    return out;
}

TEST_F(DesktopHostTest, PicturesGoToTheGalleryAndIntoMailDrafts) {
    JavaDesktopHost host(settings_);
    // Nothing captured yet: both are harmless.
    call(host, "savePrintScreen");
    call(host, "sendEmailPrintScreen");
    EXPECT_TRUE(host.galleryFiles().empty());
    EXPECT_TRUE(host.mailDrafts().empty());

    // Each request hands out a fresh path, and saving and mailing use the latest one. The first
    // path is never written, so a host that used it would fail below.
    auto first = call(host, "getSDPictures", JavaBridge::kStringResultSignature);
    auto second = call(host, "getSDPictures", JavaBridge::kStringResultSignature);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(fs::path(*second).parent_path(), fs::path(settings_.picturesDir));
    EXPECT_EQ(fs::path(*second).extension(), ".png");

    // The game writes the picture to the path, then asks to save and to mail it.
    std::string png =
        readFile(std::string(NURSERY_SOURCE_DIR) + "/tests/fixtures/standin/icons/puppycare.png");
    ASSERT_FALSE(png.empty());
    // The temporary stream closes at the end of this statement, so the picture is complete on disk
    // before the host is asked to copy it. Opening it relies on the host having made the folder.
    std::ofstream(*second, std::ios::binary) << png;
    call(host, "savePrintScreen");
    ASSERT_EQ(host.galleryFiles().size(), 1u);
    EXPECT_EQ(fs::path(host.galleryFiles()[0]).parent_path(), fs::path(settings_.galleryDir));
    EXPECT_EQ(readFile(host.galleryFiles()[0]), png);

    call(host, "sendEmailPrintScreen");
    ASSERT_EQ(host.mailDrafts().size(), 1u);
    std::string mail = readFile(host.mailDrafts()[0]);
    EXPECT_EQ(fs::path(host.mailDrafts()[0]).extension(), ".eml");
    // Mail programs that know this header open the file as an unsent draft.
    EXPECT_NE(mail.find("X-Unsent: 1"), std::string::npos);
    EXPECT_NE(mail.find("Content-Type: image/png"), std::string::npos);
    size_t start = mail.find("Content-Disposition: attachment");
    ASSERT_NE(start, std::string::npos);
    // The blank line after the attachment's headers starts its body; the 4 skips the two line
    // ends. The body runs up to the next boundary, which starts with "--=_".
    start = mail.find("\r\n\r\n", start) + 4;
    size_t end = mail.find("--=_", start);
    EXPECT_EQ(unbase64(mail.substr(start, end - start)), png);
}

TEST_F(DesktopHostTest, InstalledAppsAreDeliveredOnceAtStart) {
    CallbackLog log;
    settings_.installedApps = "com.example.kids.puppycare,com.example.kids.farmday";
    JavaDesktopHost host(settings_);
    sprout::Scheduler scheduler;
    host.attach(&scheduler);
    // Attaching alone delivers nothing. The list arrives with a scheduler update, and the second
    // update shows that it is not repeated.
    EXPECT_TRUE(log.events.empty());
    scheduler.update(1.f / 60.f);
    scheduler.update(1.f / 60.f);
    EXPECT_EQ(
        log.events,
        (std::vector<std::string>{"apps:com.example.kids.puppycare,com.example.kids.farmday"}));
    // The scheduler drives the timers too.
    call(host, "showBanner");
    // 31 frames are about 0.517 s, one more than the 30 that make exactly half a second, so
    // rounding cannot leave the banner just short.
    for (int i = 0; i < 31; ++i)
        scheduler.update(1.f / 60.f);
    EXPECT_EQ(log.count("bannerSuccess"), 1u);
    // The scheduler is declared after the host and so destroyed before it; detaching here ends the
    // link while both still exist.
    host.detach();
}

TEST_F(DesktopHostTest, EnvironmentSettings) {
    setenv("NURSERY_BANNER_HEIGHT", "90", 1);
    // The word "never" becomes a negative delay, the value that keeps a banner from loading.
    setenv("NURSERY_BANNER_DELAY", "never", 1);
    setenv("NURSERY_LANGUAGE", "11", 1);
    setenv("NURSERY_INSTALLED_APPS", "a,b", 1);
    auto s = JavaDesktopHost::Settings::fromEnvironment();
    // The variables are process-wide, so they are removed as soon as they have been read, before
    // any check.
    unsetenv("NURSERY_BANNER_HEIGHT");
    unsetenv("NURSERY_BANNER_DELAY");
    unsetenv("NURSERY_LANGUAGE");
    unsetenv("NURSERY_INSTALLED_APPS");
    EXPECT_EQ(s.bannerHeight, "90");
    EXPECT_LT(s.bannerLoadDelay, 0.f);
    EXPECT_EQ(s.language, "11");
    EXPECT_EQ(s.installedApps, "a,b");
}

TEST_F(DesktopHostTest, DrawHookSeesTheState) {
    JavaDesktopHost host(settings_);
    int drawn = 0;
    bool sawOverlay = false;
    // The hook gets the host itself, so it can read the overlay and banner state at the moment of
    // drawing, and the window size passed to draw.
    host.setDrawHook([&](const JavaDesktopHost& h, const sprout::Size& w) {
        ++drawn;
        sawOverlay = h.overlay() != JavaDesktopHost::Overlay::None;
        EXPECT_FLOAT_EQ(w.width, 1024.f);
    });
    call(host, "showSplash");
    host.draw(window_);
    EXPECT_EQ(drawn, 1);
    EXPECT_TRUE(sawOverlay);
}

}  // namespace
