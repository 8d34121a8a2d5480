// The privacy-policy dialog against the local stand-in, and the policy button of the home screen.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/screens/HomeView.h"
#include "game/services/OrvoSDKManager.h"
#include "game/services/YinSiView.h"
#include "game/services/YinSiZhengCeHengPingView.h"
#include "game/services/YinSiZhengCeKuangView.h"
#include "tests/game/screens/GameFixture.h"
#include "tools/standin/StandinServer.h"

namespace {

// Opens the privacy-policy dialog in a running game and checks its waiting state, its text, its
// layout and its effect on the banner. Requests go to a local server that can be told to hang,
// delay or fail, while a text put into the manager beforehand lets a test skip the network. A
// dialog without text shows a spinner and polls the manager; once text is there, a scroll view
// takes the spinner's place. Faults must be set before the dialog opens, or its first request
// could get the normal answer.
constexpr const char* kPolicyPath = "/port/api/protocal?p_type=1";

class PolicyDialog : public gametest::GameFixture {
  protected:
    // First launch with the stand-in: the consent pop-up is up, no screen, no request yet.
    void bootFirstLaunch(sprout::Size window = {1024, 768}, float safeLeft = 0.f) {
        boot({.consent = false, .window = window, .safeLeft = safeLeft, .standin = true});
        advance(0.5);
    }
    // Returns void because a gtest ASSERT can only be used in such a function. The fault is set
    // for the path without its query, while requests are counted with the query.
    void fault(const char* name) {
        standin::Fault f;
        ASSERT_TRUE(standin::Fault::parse(name, f));
        h->standin()->setFault("/port/api/protocal", f);
    }
    size_t requests() { return h->httpRequests(kPolicyPath); }

    // Frames while real time passes (HTTP runs in real time), until `done` holds; false after
    // a generous bound (the server is local).
    bool pumpUntil(const std::function<bool()>& done) {
        // At most 1500 rounds of 0.05 simulated seconds and 5 ms of sleep: 75 s of game time in at
        // least 7.5 s of real time. The condition is tested before each round and once more after
        // the last.
        for (int i = 0; i < 1500; ++i) {
            if (done()) return true;
            advance(0.05);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // Simulated seconds with a little real time between frames.
    void pumpFor(double seconds) {
        // For pumpFor(3.0) this makes about 60 steps and sleeps about 0.12 s in all, enough real
        // time for a local request to show up in the count.
        for (double t = 0; t < seconds; t += 0.05) {
            advance(0.05);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Opens the dialog by the manager's own entry point, so it works on any screen, also before
    // the first one. One frame runs before the lookup, and the result is null if no dialog came
    // up.
    YinSiZhengCeKuangView* open() {
        OrvoSDKManager::onYinSiZhengCe();
        h->advanceFrames(1);
        return dialog();
    }
    YinSiZhengCeKuangView* dialog() { return first<YinSiZhengCeKuangView>(scene()); }
    sprout::Node* spinner() {
        return dialog() ? dialog()->getChildByName("video_loading") : nullptr;
    }
    // Tests read the dialog's state from this and the spinner: spinner without scroll view means
    // waiting, the reverse means the text is shown.
    sprout::ScrollView* scroll() {
        return dialog() ? dialog()->getChildByName<sprout::ScrollView*>("scroll_view") : nullptr;
    }
    void tapClose() { tapNode(dialog()->getCloseNode()->getChildByName("close")); }
    static YinSiZhengCeManager* policy() { return YinSiZhengCeManager::getInstance(); }

    // Sixty lines make the text taller than the view, without which there would be nothing to
    // scroll.
    static std::string longPolicy() {
        std::string text;
        for (int i = 1; i <= 60; ++i)
            text += "Line " + std::to_string(i) + " of the policy.\n";
        return text;
    }
};

TEST_F(PolicyDialog, SpinnerWhileWaitingAndNoPileUpWhenTheServerHangs) {
    bootFirstLaunch();
    fault("hang");
    ASSERT_NE(open(), nullptr);
    ASSERT_NE(spinner(), nullptr);
    EXPECT_EQ(scroll(), nullptr);
    // Kept to prove later that the spinner really turns while it waits.
    float before = spinner()->getRotation();
    // The request has to reach the server first; otherwise the count of one below could hold
    // merely because nothing was sent yet.
    ASSERT_TRUE(pumpUntil([&] { return requests() == 1; }));
    // Three seconds cover about six of the half-second looks, each of which could have sent
    // another request.
    pumpFor(3.0);
    EXPECT_NE(spinner()->getRotation(), before);
    // Every half second the dialog looks again, but sends nothing while a request is out.
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(policy()->getPendingCount(), 1u);
    EXPECT_NE(spinner(), nullptr);
    EXPECT_EQ(scroll(), nullptr);
}

TEST_F(PolicyDialog, SlowAnswerReplacesTheSpinnerWithTheText) {
    bootFirstLaunch();
    fault("delay:0.4");
    open();
    ASSERT_TRUE(pumpUntil([&] { return scroll() != nullptr; }));
    EXPECT_EQ(spinner(), nullptr);
    EXPECT_EQ(requests(), 1u);
    auto* info = dialog()->getUINode()->getChildByName<sprout::Text*>("info");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getString(), policy()->getYinSiNeiRong());
    // A search from the back limited to position 0 can match at the very start and nowhere else,
    // so this checks the beginning of the text.
    EXPECT_EQ(info->getString().rfind("Privacy policy\n", 0), 0u);
}

TEST_F(PolicyDialog, FailedAnswersKeepTheSpinnerAndAskAgain) {
    bootFirstLaunch();
    fault("status500");
    open();
    // A third request proves that a failed answer does not end the polling.
    ASSERT_TRUE(pumpUntil([&] { return requests() >= 3; }));
    EXPECT_NE(spinner(), nullptr);
    EXPECT_EQ(scroll(), nullptr);
    EXPECT_TRUE(policy()->getYinSiNeiRong().empty());
    // Two and not three, because the answer to the third request may still be on its way.
    EXPECT_GE(h->logCount("http fail: "), 2);
    // The same open dialog must recover: its next request gets the real policy and the spinner
    // gives way.
    h->standin()->clearFaults();
    ASSERT_TRUE(pumpUntil([&] { return scroll() != nullptr; }));
    EXPECT_EQ(spinner(), nullptr);
}

TEST_F(PolicyDialog, ClosingStopsThePollingAndReopeningStartsItAgain) {
    bootFirstLaunch();
    fault("status500");
    open();
    ASSERT_TRUE(pumpUntil([&] { return requests() >= 2; }));
    tapClose();
    EXPECT_EQ(dialog(), nullptr);
    // A request sent before closing may still be out. Waiting for its answer first makes the count
    // taken next a firm base.
    ASSERT_TRUE(pumpUntil([&] { return !policy()->isRequestPending(); }));
    size_t sent = requests();
    // Two seconds would hold about four looks if the polling still ran.
    pumpFor(2.0);
    EXPECT_EQ(requests(), sent);

    open();
    EXPECT_NE(spinner(), nullptr);
    // The count goes up by one from the value at closing, so this request comes from the reopened
    // dialog.
    ASSERT_TRUE(pumpUntil([&] { return requests() == sent + 1; }));
}

TEST_F(PolicyDialog, TextIsShownAtItsTopAndScrollsByHand) {
    bootFirstLaunch();
    // With the text already in the manager the dialog needs no request, which the count of zero
    // below confirms.
    policy()->setYinSiNeiRong(longPolicy());
    open();
    EXPECT_EQ(spinner(), nullptr);
    sprout::ScrollView* view = scroll();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(requests(), 0u);
    EXPECT_EQ(view->getDirection(), sprout::ScrollView::Direction::Vertical);
    EXPECT_FALSE(view->isBounceable());
    // The smallest offset shows the top of the text: the content is taller than the view, so its
    // lower part hangs below the view and the y offset is negative.
    EXPECT_EQ(view->getContentOffset(), view->minContainerOffset());
    EXPECT_LT(view->minContainerOffset().y, 0.f);

    auto* info = dialog()->getUINode()->getChildByName<sprout::Text*>("info");
    ASSERT_NE(info, nullptr);
    EXPECT_FLOAT_EQ(info->getTextAreaSize().width, 1000.f);
    // The text area is kept 50 units taller than the rendered text.
    EXPECT_FLOAT_EQ(info->getTextAreaSize().height, info->getRenderedHeight() + 50.f);
    // The first line sits right under the close bar, at the top of the visible view.
    float viewTop = view->getViewSize().height;
    // World position of the label's upper edge, since y grows upwards and the local height marks
    // the top.
    float textTop = info->convertToWorldSpace(sprout::Vec2(0, info->getContentSize().height)).y;
    // The edge may stand at most half a unit above the view and, by the next check, at most 40
    // units below its top.
    EXPECT_LE(textTop, viewTop + 0.5f);
    EXPECT_GE(textTop, viewTop - 40.f);
    // The view fills the window below the bar.
    EXPECT_FLOAT_EQ(view->getViewSize().width, 1024.f);
    // The bar's scaled height is cut to a whole number before it is taken from the window height:
    // 96.7 would count as 96 and leave a view of 672.
    sprout::Node* bar = dialog()->getCloseNode()->getChildByName("tiao");
    EXPECT_FLOAT_EQ(viewTop, 768.f - static_cast<int>(bar->getContentSize().height *
                                                      dialog()->getCloseNode()->getScaleY()));

    // The dialog hands the finger to the scroll view: dragging up shows more of the text.
    float start = view->getContentOffset().y;
    // The finger goes up from y 200 to y 500, so the content rises with it and the offset grows
    // from its negative start.
    h->drag(sprout::Vec2(512, 200), sprout::Vec2(512, 500), 0.3, 10);
    EXPECT_GT(view->getContentOffset().y, start);
    EXPECT_NE(dialog(), nullptr);
}

// A realistic policy of some 20 kB: the frame that shows it lays out one part of about 1 kB,
// each later frame one more below it, until all of the text is there; the top of the text stays
// at the top of the view while the parts arrive, and the view scrolls to the very end.
TEST_F(PolicyDialog, ALongPolicyIsLaidOutOnePartAFrame) {
    bootFirstLaunch();
    std::string text;
    for (int i = 1; text.size() < 20000; ++i)
        text += "Paragraph " + std::to_string(i) +
                ": we collect no personal data of children and keep settings on the device.\n";
    policy()->setYinSiNeiRong(text);
    open();
    auto* info = dialog()->getUINode()->getChildByName<sprout::Text*>("info");
    ASSERT_NE(info, nullptr);
    EXPECT_LE(info->getString().size(), YinSiZhengCeKuangView::kPartBytes);
    auto parts = [&] {
        std::vector<sprout::Text*> out;
        for (sprout::Node* n : dialog()->getUINode()->getChildren())
            if (n->getName() == "info_part") out.push_back(static_cast<sprout::Text*>(n));
        return out;
    };
    sprout::ScrollView* view = scroll();
    auto textTop = [&] {
        return info->convertToWorldSpace(sprout::Vec2(0, info->getContentSize().height)).y;
    };
    const float top = textTop();
    size_t expected = YinSiZhengCeKuangView::splitIntoParts(text).size();
    ASSERT_GT(expected, 15u);
    // open() ran one frame after the one that showed the text: one part is there already.
    for (size_t frame = 1; frame + 1 < expected; ++frame) {
        EXPECT_EQ(parts().size(), frame);
        h->advanceFrames(1);
        EXPECT_NEAR(textTop(), top, 0.5f) << "frame " << frame;
    }
    auto shown = parts();
    ASSERT_EQ(shown.size() + 1, expected);
    std::string all = info->getString();
    for (sprout::Text* p : shown) {
        EXPECT_LE(p->getString().size(), YinSiZhengCeKuangView::kPartBytes);
        all += "\n" + p->getString();
    }
    EXPECT_EQ(all, text) << "every part in order, nothing lost";
    h->advanceFrames(3);
    EXPECT_EQ(parts().size(), shown.size());

    // Scrolled to its end, the last part's bottom is inside the view.
    view->setContentOffset(view->maxContainerOffset(), false);
    sprout::Text* last = shown.back();
    float bottom = last->convertToWorldSpace(sprout::Vec2(0, 0)).y;
    EXPECT_GE(bottom, 0.f);
    EXPECT_LE(bottom, view->getViewSize().height);
}

TEST_F(PolicyDialog, AnOversizedTextIsCutWithAnEllipsis) {
    bootFirstLaunch();
    std::string text;
    while (text.size() < 300000)
        text += "A policy line of words that goes on and on for a long while.\n";
    policy()->setYinSiNeiRong(text);
    open();
    EXPECT_TRUE(h->logCount("policy: the text has 300") > 0);
    auto parts = YinSiZhengCeKuangView::splitIntoParts(text);
    size_t total = 0;
    for (auto& p : parts)
        total += p.size();
    EXPECT_LE(total, YinSiZhengCeKuangView::kMaxShownBytes + 8);
    EXPECT_TRUE(parts.back().ends_with("\n\xE2\x80\xA6\n")) << "ends with a line of its own: ...";
    h->advanceFrames(int(parts.size()) + 2);
    size_t shown = 0;
    for (sprout::Node* n : dialog()->getUINode()->getChildren())
        shown += n->getName() == "info_part" ? 1 : 0;
    EXPECT_EQ(shown + 1, parts.size());
}

// Lines longer than a part, and multi-byte text: parts break at spaces or between characters,
// never inside one.
TEST_F(PolicyDialog, PartsBreakBetweenCharacters) {
    std::string words;
    while (words.size() < 5000)
        words += "word ";
    std::string chinese;
    while (chinese.size() < 5000)
        chinese += "\xE9\x9A\x90\xE7\xA7\x81";  // two three-byte characters
    for (const std::string& text : {words, chinese}) {
        auto parts = YinSiZhengCeKuangView::splitIntoParts(text);
        std::string joined;
        for (auto& p : parts) {
            EXPECT_LE(p.size(), YinSiZhengCeKuangView::kPartBytes);
            EXPECT_NE(static_cast<unsigned char>(p[0]) & 0xC0, 0x80u) << "starts mid-character";
            joined += p;
        }
        EXPECT_EQ(joined, text);
    }
}

// A server that keeps failing is asked again after 1 s, 2 s, 4 s, 8 s... (not at every poll),
// one request at a time; a body beyond 1 MiB is such a failure.
class PolicyBackOff : public PolicyDialog, public ::testing::WithParamInterface<const char*> {};

TEST_P(PolicyBackOff, FailedFetchesBackOff) {
    bootFirstLaunch();
    fault(GetParam());
    open();
    ASSERT_TRUE(pumpUntil([&] { return requests() >= 1 && !policy()->isRequestPending(); }));
    size_t first = requests();
    pumpFor(19.5);
    size_t sent = requests() - first;
    // 1 + 2 + 4 + 8 = 15 s: three or four more within 19.5 s (a fifth would need 31 s).
    EXPECT_GE(sent, 3u);
    EXPECT_LE(sent, 4u);
    if (std::string(GetParam()).rfind("oversize", 0) == 0) {
        EXPECT_GT(h->logCount("http fail: response larger than 1048576 bytes"), 0);
    }
    EXPECT_TRUE(policy()->getYinSiNeiRong().empty());
    EXPECT_NE(spinner(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Faults, PolicyBackOff, ::testing::Values("status500", "oversize:2000000"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? std::string("ServerError")
                                                    : std::string("BodyOverOneMiB");
                         });

TEST_F(PolicyDialog, ATouchThatBeganOnTheTextNeverCloses) {
    bootFirstLaunch();
    policy()->setYinSiNeiRong(longPolicy());
    open();
    sprout::Node* close = dialog()->getCloseNode()->getChildByName("close");
    // The press starts on the text and ends on the close button; where the touch began decides, so
    // the release must not close the dialog.
    h->press(sprout::Vec2(512, 300));
    h->move(centre(close));
    h->release();
    h->advanceFrames(1);
    EXPECT_NE(dialog(), nullptr);
}

struct InsetCase {
    const char* name;
    float inset;
};

// Each case runs with a left safe-area inset, one of them zero, in which case the filler still
// exists but has no width.
class PolicyDialogInset : public PolicyDialog, public ::testing::WithParamInterface<InsetCase> {};

TEST_P(PolicyDialogInset, FillerCoversTheLeftInsetAndTheCloseBarClearsIt) {
    const float inset = GetParam().inset;
    bootFirstLaunch({2340, 1080}, inset);
    // Any stored text will do here: it spares the test a server and a wait.
    policy()->setYinSiNeiRong("a\n");
    open();
    sprout::Node* filler = dialog()->getChildByName("hei");
    ASSERT_NE(filler, nullptr);
    EXPECT_FLOAT_EQ(filler->getBoundingBox().size.width, inset);
    EXPECT_FLOAT_EQ(filler->getBoundingBox().size.height, 1080.f);
    EXPECT_FLOAT_EQ(filler->getBoundingBox().origin.x, 0.f);
    // The bar is pinned full-width to the top; the inset moves it right.
    EXPECT_FLOAT_EQ(dialog()->getCloseNode()->getPositionX(), inset);
}

INSTANTIATE_TEST_SUITE_P(Insets, PolicyDialogInset,
                         ::testing::Values(InsetCase{"None", 0.f}, InsetCase{"CutOut", 80.f}),
                         [](const ::testing::TestParamInfo<InsetCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PolicyDialog, BannerIsLeftAloneBeforeAnyScreen) {
    bootFirstLaunch();
    policy()->setYinSiNeiRong("a\n");
    // Banner calls made while starting up are counted too, so the tests compare with the totals
    // from just before the dialog opens.
    size_t hides = javaCount("hideBanner");
    size_t shows = javaCount("showBanner");
    open();
    tapClose();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(javaCount("hideBanner"), hides);
    EXPECT_EQ(javaCount("showBanner"), shows);
}

TEST_F(PolicyDialog, BannerIsLeftAloneOnTheLogoScreen) {
    // No time is advanced after this, because the logo moves on to home by itself.
    boot({.consent = true});
    ASSERT_EQ(screen(), SCENE_LOGO);
    policy()->setYinSiNeiRong("a\n");
    size_t hides = javaCount("hideBanner");
    size_t shows = javaCount("showBanner");
    open();
    tapClose();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(screen(), SCENE_LOGO);
    EXPECT_EQ(javaCount("hideBanner"), hides);
    EXPECT_EQ(javaCount("showBanner"), shows);
}

TEST_F(PolicyDialog, BannerMakesWayOnAGameScreenAndComesBack) {
    boot({.consent = true});
    // A game screen is the case where the banner is touched: opening hides it once and closing
    // shows it once, both measured against the counts taken below.
    jumpTo(SCENE_PLAY);
    policy()->setYinSiNeiRong("a\n");
    size_t hides = javaCount("hideBanner");
    size_t shows = javaCount("showBanner");
    open();
    EXPECT_EQ(javaCount("hideBanner"), hides + 1);
    advance(0.5);
    tapClose();
    EXPECT_EQ(javaCount("showBanner"), shows + 1);
}

TEST_F(PolicyDialog, HomeAsksForThePolicyOncePerRun) {
    boot({.consent = true, .standin = true});
    advance(3.0);
    ASSERT_EQ(screen(), SCENE_HOME);
    // No dialog has been opened yet, so the text can only come from the request that the home
    // screen made.
    ASSERT_TRUE(pumpUntil([&] { return !policy()->getYinSiNeiRong().empty(); }));
    goTo(SCENE_MAP);
    goTo(SCENE_HOME);
    // Gives a second request from the return to home time to reach the server before the count is
    // checked.
    pumpFor(1.0);
    EXPECT_EQ(requests(), 1u);
    // With the text there, the dialog shows it at once and asks nothing.
    open();
    EXPECT_NE(scroll(), nullptr);
    EXPECT_EQ(spinner(), nullptr);
    EXPECT_EQ(requests(), 1u);
    // A new run has no text and asks again.
    h->restart();
    EXPECT_TRUE(policy()->getYinSiNeiRong().empty());
    advance(3.0);
    ASSERT_TRUE(pumpUntil([&] { return requests() == 2; }));
}

// Starts from the home screen and finds the policy button inside it. The lookups build on each
// other, from home to button to its pictures, so each is asserted before the next uses it.
class PolicyButton : public PolicyDialog {
  protected:
    void SetUp() override {
        PolicyDialog::SetUp();
        boot({.consent = true});
        advance(3.5);  // logo, then home once the curtain has gone
        ASSERT_EQ(screen(), SCENE_HOME);
        home = first<HomeView>(mainLayer());
        ASSERT_NE(home, nullptr);
        button = first<YinSiZhengCeHengPingView>(home);
        ASSERT_NE(button, nullptr);
        pictures = button->getUINode()->getChildByName("yinsizhengce");
        ASSERT_NE(pictures, nullptr);
        policy()->setYinSiNeiRong("a\n");
    }
    HomeView* home = nullptr;
    YinSiZhengCeHengPingView* button = nullptr;
    sprout::Node* pictures = nullptr;
};

TEST_F(PolicyButton, OnlyThePictureTaggedTwoIsShown) {
    // The comparison works both ways: tag 2 must be visible and each other picture hidden. The tag
    // is printed on failure.
    for (sprout::Node* child : pictures->getChildren())
        EXPECT_EQ(child->isVisible(), child->getTag() == 2) << child->getTag();
}

TEST_F(PolicyButton, ATapOpensTheDialog) {
    tapNode(pictures->getChildByTag(2));
    EXPECT_EQ(h->soundCount("doudou.mp3"), 1);
    EXPECT_NE(dialog(), nullptr);
}

TEST_F(PolicyButton, AFingerThatSlidesOffOpensNothing) {
    h->press(centre(pictures->getChildByTag(2)));
    // Moves to the middle of the window, away from the button, so the release no longer counts as
    // a tap and the sound stays silent too.
    h->move(sprout::Vec2(512, 384));
    h->release();
    h->advanceFrames(1);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(h->soundCount("doudou.mp3"), 0);
}

}  // namespace
