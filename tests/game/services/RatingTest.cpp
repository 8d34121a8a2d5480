// The rate-us button and the rating prompt of the map visits.
#include "engine/scene/Sprite.h"
#include "game/screens/HomeView.h"
#include "game/screens/MapView.h"
#include "game/services/LanguageManager.h"
#include "game/services/PingFenView.h"
#include "game/services/RateUsView.h"
#include "tests/game/screens/GameFixture.h"

namespace {

// Each test boots through bootAt() first, then counts map visits from there. The prompt is looked
// up in the UI layer, while the map and home views are found in the main layer beneath it.
// javaCount("onCommon") is how the tests see that a rating was asked for.
class Rating : public gametest::GameFixture {
  protected:
    void bootAt(int language = 0) {
        // A language of 0 presets nothing, so such a test runs with the game's own default.
        if (language) presetInt("language", language);
        boot();
        advance(3.5);
        ASSERT_EQ(screen(), SCENE_HOME);
    }
    // One more visit of the map (from home, without the curtain); whether the prompt came.
    bool visitMap() {
        jumpTo(SCENE_HOME);
        // Counted before the map opens, so a prompt still up from an earlier visit is not taken
        // for a new one.
        int before = count<PingFenView>(uiLayer());
        jumpTo(SCENE_MAP);
        return count<PingFenView>(uiLayer()) > before;
    }
    PingFenView* prompt() { return first<PingFenView>(uiLayer()); }
    // Needs a prompt on screen, as prompt() is used without a null check: call it only after
    // visitMap() has returned true.
    sprout::Node* promptPart(const char* name) {
        return prompt()->getUINode()->getChildByName("bg")->getChildByName(name);
    }
    std::string picture(const char* name) {
        auto* sprite = dynamic_cast<sprout::Sprite*>(promptPart(name));
        return sprite ? sprite->getTextureFile() : std::string();
    }
    // Taps one of the prompt's buttons and lets the pop-out finish.
    void answer(const char* name) {
        tapNode(promptPart(name));
        advance(0.6);
        EXPECT_EQ(prompt(), nullptr);
    }
};

TEST_F(Rating, PromptOnTheThirdAndSixthVisit) {
    bootAt();
    // Seven visits: the prompt is due at indexes 2 and 5, and the last entry checks that the visit
    // after the second prompt stays quiet.
    const bool expected[] = {false, false, true, false, false, true, false};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(visitMap(), expected[i]) << "visit " << i + 1;
        // Both ways of declining get a turn: index 2 is even and taps "quxiao", index 5 is odd and
        // taps "close". Neither may rate or store has_pingfen.
        if (prompt()) answer(i % 2 ? "close" : "quxiao");
    }
    EXPECT_EQ(javaCount("onCommon"), 0u);
    EXPECT_FALSE(h->hasStoreKey("has_pingfen"));
}

TEST_F(Rating, ConfirmRatesAndEndsThePromptsAlsoAfterARestart) {
    bootAt();
    visitMap();
    visitMap();
    ASSERT_TRUE(visitMap());
    answer("queren");
    EXPECT_EQ(javaCount("onCommon"), 1u);
    EXPECT_TRUE(h->storeBool("has_pingfen"));
    // Six visits in a row brought two prompts in the test above, so a prompt that was merely
    // delayed would show up here.
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(visitMap());
    h->restart();
    advance(3.5);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(visitMap());
}

TEST_F(Rating, ADoubleTapOnConfirmRatesOnce) {
    bootAt();
    visitMap();
    visitMap();
    ASSERT_TRUE(visitMap());
    // The point is kept because the second tap must hit the same spot even if the first has
    // already begun to remove the prompt.
    sprout::Vec2 at = centre(promptPart("queren"));
    h->tap(at);
    h->tap(at);
    advance(0.6);
    EXPECT_EQ(javaCount("onCommon"), 1u);
    EXPECT_EQ(prompt(), nullptr);
}

TEST_F(Rating, EnglishPicturesUnlessTheLanguageIsChinese) {
    bootAt(LANGUAGE_ENGLISH);
    visitMap();
    visitMap();
    ASSERT_TRUE(visitMap());
    EXPECT_EQ(picture("biaoti"), "pingfen_res/w_yingwen_1.png");
    EXPECT_EQ(picture("neirong"), "pingfen_res/w_yingwen_2.png");
    EXPECT_EQ(picture("queren"), "pingfen_res/w_yingwen_3.png");
    EXPECT_EQ(picture("quxiao"), "pingfen_res/w_yingwen_4.png");
}

TEST_F(Rating, ChineseKeepsTheLayoutsPictures) {
    bootAt(LANGUAGE_CHINESE);
    visitMap();
    visitMap();
    ASSERT_TRUE(visitMap());
    for (const char* name : {"biaoti", "neirong", "queren", "quxiao"}) {
        // picture() gives an empty string for a part that is no sprite, and that would pass the
        // search below unnoticed.
        EXPECT_FALSE(picture(name).empty()) << name;
        EXPECT_EQ(picture(name).find("w_yingwen"), std::string::npos) << name;
    }
}

TEST_F(Rating, TapsOutsideItsButtonsAreSwallowed) {
    bootAt();
    visitMap();
    visitMap();
    ASSERT_TRUE(visitMap());
    advance(0.6);
    auto* map = first<MapView>(mainLayer());
    ASSERT_NE(map, nullptr);
    // Drops the sounds of the visits, so the count below covers these taps alone.
    h->clearSounds();
    // A step of the map beneath, a corner of the window and the panel between its buttons.
    for (sprout::Node* child : map->getUINode()->getChildren()) {
        if (child->getName() == "step") {
            h->tap(centre(child));
            break;
        }
    }
    h->tap(sprout::Vec2(3, 3));
    h->tap(centre(promptPart("biaoti")));
    advance(0.5);
    EXPECT_EQ(screen(), SCENE_MAP);
    EXPECT_EQ(h->soundCount("click_btn.mp3"), 0);
    EXPECT_NE(prompt(), nullptr);
    EXPECT_EQ(javaCount("onCommon"), 0u);
}

TEST_F(Rating, ThePromptSitsAtTheWindowCentre) {
    bootAt();
    visitMap();
    visitMap();
    ASSERT_TRUE(visitMap());
    EXPECT_NE(prompt()->getChildByName("grayLayer"), nullptr);
    sprout::Vec2 at = prompt()->getUINode()->convertToWorldSpace(sprout::Vec2(0, 0));
    // Half of a 1024 x 768 window: 512 and 384.
    EXPECT_NEAR(at.x, 512.f, 0.5f);
    EXPECT_NEAR(at.y, 384.f, 0.5f);
}

TEST_F(Rating, TheRateUsButtonRatesAndStays) {
    bootAt();
    auto* home = first<HomeView>(mainLayer());
    auto* rate = first<RateUsView>(home);
    ASSERT_NE(rate, nullptr);
    auto* button = dynamic_cast<sprout::Sprite*>(rate->getUINode()->getChildByName("common"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTextureFile(), "rateus/pingjia_zhongwen.png");
    tapNode(button);
    // Unlike the prompt's confirm button, where a double tap counts once, each tap here rates
    // again.
    tapNode(button);
    EXPECT_EQ(javaCount("onCommon"), 2u);
    EXPECT_TRUE(shown(button));
    EXPECT_EQ(screen(), SCENE_HOME);
}

}  // namespace
