/*
 * Exercises calls between C++ and Java in both directions without a Java virtual machine. Outgoing
 * calls pass through JavaBridge to the installed backend, here a JavaTestHost that records them
 * and gives scripted answers. Incoming ones pass through JavaCallbacks, which runs a handler at
 * once or queues it until the Director's main loop turns. Backend and handlers are static state
 * shared between tests, so the fixture removes the backend after each test and the callback test
 * clears the handlers first. Text conversion and the creation of the JNI backend are tested apart
 * from both.
 */
#include "engine/platform/JavaBridge.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/JavaCallbacks.h"
#include "engine/platform/JavaJniBackend.h"
#include "engine/platform/TextEncoding.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/CallbackLog.h"
#include "tests/support/doubles/JavaTestHost.h"

namespace fs = std::filesystem;
using sprout::JavaBridge;
using sprout::JavaCallbacks;
using sprout::JavaTestHost;

namespace {

using testsupport::CallbackLog;

class JavaBridgeTest : public ::testing::Test {
  protected:
    // Without this the next test would inherit the host, and the test that expects no backend
    // would depend on the order of running.
    void TearDown() override { JavaBridge::setBackend(nullptr); }
};

TEST_F(JavaBridgeTest, WithoutBackendEveryMethodIsMissing) {
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod("showBanner"));
    // A missing method gives nullopt, which a caller can tell from an empty answer.
    EXPECT_FALSE(JavaBridge::callStaticStringMethod("getLanguage").has_value());
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod("onApp", "market://x"));
}

TEST_F(JavaBridgeTest, TestHostRecordsMethodSignatureAndArgument) {
    auto host = std::make_unique<JavaTestHost>();
    // Taken before the move, since the bridge owns the host afterwards.
    JavaTestHost* h = host.get();
    JavaBridge::setBackend(std::move(host));
    h->setAnswer("getBannerHeight", "100");

    EXPECT_TRUE(JavaBridge::callStaticVoidMethod("showBanner"));
    EXPECT_EQ(JavaBridge::callStaticStringMethod("getBannerHeight"), "100");
    // No answer was set for this method, yet the host has it: the result is an empty string, not
    // nullopt.
    EXPECT_EQ(JavaBridge::callStaticStringMethod("getLanguage"), "");
    EXPECT_TRUE(JavaBridge::callStaticVoidMethod("onApp", "https://x/details?id=a.b"));

    ASSERT_EQ(h->calls().size(), 4u);
    const auto& c = h->calls();
    EXPECT_EQ(c[0].className, JavaBridge::kHelperClass);
    // JNI descriptors hold the parameter types in parentheses and then the return type, with V for
    // void. The bridge derives them from which call is used and whether an argument is given.
    EXPECT_EQ(c[0].signature, "()V");
    EXPECT_FALSE(c[0].argument.has_value());
    EXPECT_EQ(c[1].signature, "()Ljava/lang/String;");
    EXPECT_EQ(c[3].method, "onApp");
    EXPECT_EQ(c[3].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(c[3].argument, "https://x/details?id=a.b");
    EXPECT_EQ(h->countOf("showBanner"), 1u);
}

TEST_F(JavaBridgeTest, MissingMethodsAreDetectableNoOps) {
    auto host = std::make_unique<JavaTestHost>();
    JavaTestHost* h = host.get();
    JavaBridge::setBackend(std::move(host));
    // The answer is set before the method is removed and must outlive the removal: once restored,
    // the method gives "80" again.
    h->setAnswer("getBannerHeight", "80");
    h->removeMethod("getBannerHeight");
    h->removeMethod("onExit");
    EXPECT_FALSE(JavaBridge::callStaticStringMethod("getBannerHeight").has_value());
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod("onExit"));
    // Calls to missing methods are recorded too, with found set to false.
    ASSERT_EQ(h->calls().size(), 2u);
    EXPECT_FALSE(h->calls()[0].found);
    h->restoreMethod("getBannerHeight");
    EXPECT_EQ(JavaBridge::callStaticStringMethod("getBannerHeight"), "80");
}

TEST_F(JavaBridgeTest, HandlersScriptTheJavaSide) {
    auto host = std::make_unique<JavaTestHost>();
    JavaTestHost* h = host.get();
    JavaBridge::setBackend(std::move(host));
    // Constructing the log registers the callback handlers, so it has to exist before showBanner
    // calls back.
    CallbackLog log;
    // Calls back into C++ while the outgoing call is still running, so bannerSuccess is logged
    // with no turn of the main loop. The empty string it returns still counts as found; nullopt,
    // as from the next handler, means the method is missing.
    h->setHandler("showBanner", [](const sprout::JavaCall&) {
        JavaCallbacks::call("ADBannerManager.onBannerSuccess");
        return std::optional<std::string>("");
    });
    h->setHandler("getLanguage",
                  [](const sprout::JavaCall&) { return std::optional<std::string>(); });
    EXPECT_TRUE(JavaBridge::callStaticVoidMethod("showBanner"));
    EXPECT_EQ(log.count("bannerSuccess"), 1u);
    EXPECT_FALSE(JavaBridge::callStaticStringMethod("getLanguage").has_value());
    EXPECT_FALSE(h->calls().back().found);
}

TEST_F(JavaBridgeTest, UnsupportedSignaturesNeverReachTheBackend) {
    auto host = std::make_unique<JavaTestHost>();
    JavaTestHost* h = host.get();
    JavaBridge::setBackend(std::move(host));
    // One signature returns an int, one promises a string that is not supplied, and one takes
    // nothing although an argument is given.
    const std::vector<sprout::JavaCall> bad = {
        {JavaBridge::kHelperClass, "getCount", "()I", std::nullopt},
        {JavaBridge::kHelperClass, "onApp", "(Ljava/lang/String;)V", std::nullopt},
        {JavaBridge::kHelperClass, "showBanner", "()V", std::string("arg")},
    };
    for (const auto& call : bad)
        EXPECT_FALSE(JavaBridge::call(call).has_value()) << call.method;
    EXPECT_TRUE(h->calls().empty());
}

TEST(JavaCallbacksTest, HandlersByNameNowOrPostedToTheNextFrame) {
    // Without a handler a callback is accepted and does nothing.
    JavaCallbacks::clear();
    EXPECT_FALSE(JavaCallbacks::call("ADBannerManager.onBannerSuccess"));
    // One turn of the loop before the log exists, so that nothing still queued can end up in it.
    sprout::Director::getInstance()->mainLoop(0);

    CallbackLog log;
    EXPECT_TRUE(JavaCallbacks::call("ADBannerManager.onBannerSuccess"));
    EXPECT_EQ(log.events, std::vector<std::string>{"bannerSuccess"});

    // Posted ones (what the exported functions do, from any thread) wait for the next frame and
    // run in the order they came; a Java string that is null arrives as "".
    log.events.clear();
    JavaCallbacks::post("ADBannerManager.onBannerClose");
    JavaCallbacks::post("ADInterstialManager.onInterstitialSuccess");
    JavaCallbacks::post("ADInterstialManager.onInterstitialCloseComplete");
    JavaCallbacks::postFromJava(nullptr, "APPListManager.setAppList", nullptr);
    JavaCallbacks::post("APPListManager.setAppList", "a,b");
    // An unknown name is accepted when posted and dropped when its turn comes: six posts, five log
    // entries.
    JavaCallbacks::post("NoSuch.callback");
    EXPECT_TRUE(log.events.empty());
    sprout::Director::getInstance()->mainLoop(0);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"bannerClose", "interstitialSuccess",
                                        "interstitialCloseComplete", "apps:", "apps:a,b"}));
    JavaCallbacks::removeHandler("APPListManager.setAppList");
    EXPECT_FALSE(JavaCallbacks::call("APPListManager.setAppList", "x"));
}

// The two directions fail differently. utf16ToUtf8 refuses the whole string with nullopt, while
// utf8ToUtf16 still returns text and reports bad bytes through the flag.
TEST(TextEncodingTest, Utf16AndUtf8BothWays) {
    using sprout::TextEncoding;
    struct Case {
        std::u16string utf16;
        std::string utf8;
    };
    // The last row has a null character inside the text, which must not end the conversion. It is
    // built by count because a plain literal would stop there.
    const std::vector<Case> good = {
        {u"", ""},
        {u"com.maker.app", "com.maker.app"},
        {u"caf\u00e9 \u4e2d\u6587", "caf\xc3\xa9 \xe4\xb8\xad\xe6\x96\x87"},
        // Outside the Basic Multilingual Plane: a surrogate pair, four bytes of UTF-8.
        {u"\U0001D11E\U0001F388", "\xf0\x9d\x84\x9e\xf0\x9f\x8e\x88"},
        {std::u16string(1, u'\0') + u"x", std::string(1, '\0') + "x"},
    };
    for (const auto& c : good) {
        EXPECT_EQ(TextEncoding::utf16ToUtf8(c.utf16), c.utf8);
        // Starts as the opposite of the expected value, so a conversion that never set the flag
        // would fail the test.
        bool valid = false;
        EXPECT_EQ(TextEncoding::utf8ToUtf16(c.utf8, &valid), c.utf16);
        EXPECT_TRUE(valid);
    }
    // Unpaired surrogates are not UTF-16.
    for (std::u16string bad : {u"\xD800",
                               u"a\xD800"
                               u"b",
                               u"\xDC00", u"\xDC00\xD800"})
        EXPECT_FALSE(TextEncoding::utf16ToUtf8(bad).has_value());
    // Bytes that are not UTF-8 (stray continuation, overlong, surrogate, cut short, beyond
    // U+10FFFF, JNI's modified form of U+1D11E) become U+FFFD, one per bad byte.
    const std::vector<std::pair<std::string, std::u16string>> bad = {
        {"\x80", u"\uFFFD"},
        {"\xc0\xaf", u"\uFFFD\uFFFD"},
        {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"a\xe4\xb8", u"a\uFFFD\uFFFD"},
        {"\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xed\xa0\xb4\xed\xb4\x9e", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    // Good bytes next to bad ones survive: "a" followed by the first two bytes of a three-byte
    // character gives "a" and two U+FFFD.
    for (const auto& [bytes, expected] : bad) {
        bool valid = true;
        EXPECT_EQ(TextEncoding::utf8ToUtf16(bytes, &valid), expected);
        EXPECT_FALSE(valid);
    }
}

// Without a machine there is no backend object at all, so the caller can test the result before
// installing it.
TEST(JavaJniBackendTest, NeedsAVirtualMachine) {
    EXPECT_FALSE(sprout::JavaJniBackend::create(nullptr));
}

}  // namespace
