/*
 * Pins down the sizes and limits of the loading bar, wrapped text and bitmap text, including what
 * remains when a picture or font cannot be found. The text tests turn on two settings that work
 * together: the text area, where a height of 0 means free height, and the switch that decides
 * whether the content size follows the rendered text or that area. Text heights are compared with
 * each other rather than with fixed numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/ui/BitmapText.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTest.h"

using namespace sprout;

namespace {
class WidgetTest : public sprout::testing::UiTest {};
}  // namespace

TEST_F(WidgetTest, LoadingBarPercentIsClamped) {
    LoadingBar* bar = LoadingBar::create("bar.png", 50);
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    struct Case {
        float in, out;
    };
    // NaN needs its own rule, as every ordered comparison with it is false and a simple range
    // check would let it through; it must become 0. Infinity is clamped like any large value.
    const Case cases[] = {{0, 0},
                          {35.5f, 35.5f},
                          {100, 100},
                          {-1, 0},
                          {100.01f, 100},
                          {1e9f, 100},
                          {-1e9f, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 100}};
    for (const Case& c : cases) {
        bar->setPercent(c.in);
        EXPECT_EQ(bar->getPercent(), c.out) << c.in;
    }
}

TEST_F(WidgetTest, LoadingBarWithoutItsPictureStillWorks) {
    LoadingBar* bar = LoadingBar::create("missing.png", 30);
    EXPECT_EQ(bar->getContentSize(), Size());
    // The percentage is kept even though the bar has no size; the missing picture shows up only in
    // the log.
    EXPECT_FLOAT_EQ(bar->getPercent(), 30.f);
    EXPECT_TRUE(logged("missing.png"));
}

TEST_F(WidgetTest, TextHeightGrowsWithWrappedLines) {
    Text* t = Text::create("word", "", 20);
    t->setTextAreaSize(Size(120, 0));
    float one = t->getRenderedHeight();
    ASSERT_GT(one, 0.f);
    std::string text = "word";
    float previous = one;
    // Doubling gives 2, 4, 8, 16 and 32 words.
    for (int words = 2; words <= 40; words *= 2) {
        // The number of words is the number of spaces plus one.
        while (std::count(text.begin(), text.end(), ' ') + 1 < words)
            text += " word";
        t->setString(text);
        float h = t->getRenderedHeight();
        // Not strictly greater, because a few more words may still fit on the same line.
        EXPECT_GE(h, previous) << words;
        previous = h;
        // Half a point of slack allows for rounding in the measured width.
        EXPECT_LE(t->getRenderedSize().width, 120.f + 0.5f);
    }
    EXPECT_GE(previous, one * 4);  // 40 words do not fit on a few lines of 120 points
    // The same text without a wrap width is a single line.
    t->setTextAreaSize(Size());
    EXPECT_FLOAT_EQ(t->getRenderedHeight(), one);
}

TEST_F(WidgetTest, TextContentSizeFollowsTheTextOrTheArea) {
    Text* t = Text::create("Hello there, a longer line of text", "", 20);
    t->setTextAreaSize(Size(150, 0));
    // This size stays valid for all cases, since they keep the wrap width of 150 and change only
    // the height.
    Size rendered = t->getRenderedSize();
    struct Case {
        bool ignore;
        Size area;
        Size expected;
    };
    const Case cases[] = {
        {true, {150, 0}, rendered},
        {true, {150, 500}, rendered},
        {false, {150, 0}, {150, rendered.height}},  // free height
        {false, {150, 500}, {150, 500}},
    };
    for (const Case& c : cases) {
        // With the switch on, the area only sets the wrap width and the size is that of the text.
        // With it off, the area is the size, and a height of 0 is replaced by the rendered height.
        t->ignoreContentAdaptWithSize(c.ignore);
        t->setTextAreaSize(c.area);
        EXPECT_EQ(t->getContentSize(), c.expected) << c.ignore << " " << c.area.height;
    }
    // With the area switch off, a content size sets the area.
    t->ignoreContentAdaptWithSize(false);
    t->setContentSize(Size(150, 300));
    EXPECT_EQ(t->getTextAreaSize(), Size(150, 300));
    t->ignoreContentAdaptWithSize(true);
    // With the switch on, a size set from outside has no effect on the content size.
    t->setContentSize(Size(999, 999));
    EXPECT_EQ(t->getContentSize(), t->getRenderedSize());
}

TEST_F(WidgetTest, TheReadHeightThenGrowAreaSequenceOfAScrollingDialog) {
    // Free-height area, read the rendered height h, then make the area h + 50 high.
    Text* info = Text::create();
    info->setTextAreaSize(Size(300, 0));
    info->ignoreContentAdaptWithSize(false);
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "Policy sentence number " + std::to_string(i) + ". ";
    info->setString(text);
    float h = info->getRenderedHeight();
    info->setTextAreaSize(Size(300, h + 50));
    EXPECT_EQ(info->getContentSize(), Size(300, h + 50));
    // Only the area's height has changed, not its width of 300, so the lines wrap as before and h
    // remains valid.
    EXPECT_FLOAT_EQ(info->getRenderedHeight(), h);
}

TEST_F(WidgetTest, BitmapTextSizeFollowsItsString) {
    BitmapText* t = BitmapText::create("1", "digits.fnt");
    EXPECT_EQ(t->getContentSize(), Size(6, 16));
    t->setString("12/30");
    // Each character of this font advances by 6, the slash included: 5 * 6 = 30. The height stays
    // that of one line.
    EXPECT_EQ(t->getContentSize(), Size(30, 16));
    BitmapText* none = BitmapText::create("12", "nofont.fnt");
    // Without its font the text has no size, but the object is still created and can be used.
    EXPECT_EQ(none->getContentSize(), Size());
    EXPECT_TRUE(logged("nofont.fnt"));
}
