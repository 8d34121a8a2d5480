// Turning the downloaded HTML policy into plain lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/YinSiZhengCeManager.h"

namespace {

// Feeds small pieces of HTML to the policy decoder and compares the plain lines that come out,
// then tests the splitting function by itself. The decoder breaks lines at paragraph ends and at
// one form of line break, drops tags, turns each character reference into a space and ends each
// line with a newline. It keeps its result in the manager, so the first group reads it back from
// there, while the splitter is static and returns its pieces.
struct PolicyCase {
    const char* name;
    std::string html;
    std::string text;
};

class PolicyText : public ::testing::TestWithParam<PolicyCase> {
  protected:
    // The decoded text lives in the singleton, so it is thrown away after each case.
    void TearDown() override { YinSiZhengCeManager::destroyInstance(); }
};

TEST_P(PolicyText, DecodesToLines) {
    YinSiZhengCeManager* manager = YinSiZhengCeManager::getInstance();
    manager->decodeNeiRong(GetParam().html);
    EXPECT_EQ(manager->getYinSiNeiRong(), GetParam().text);
}

// A reference runs from an ampersand to the next semicolon, whatever lies between. In "Tom &
// Jerry; bye" the part "& Jerry;" becomes one space between two existing ones, giving three. In
// the case with the source newline, cutting at the paragraph ends leaves "a" and a newline
// followed by "b", which is why an empty line appears between them.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolicyText,
    ::testing::Values(PolicyCase{"ParagraphAndLineBreak", "a</p>b<br/>c", "a\nb\nc\n"},
                      PolicyCase{"Empty", "", "\n"},
                      PolicyCase{"TwoParagraphEndsKeepTheEmptyLine", "a</p></p>b", "a\n\nb\n"},
                      PolicyCase{"TrailingParagraphEndAddsNoLine", "a</p>", "a\n"},
                      PolicyCase{"LoneLineBreak", "<br/>", "\n"},
                      PolicyCase{"LineBreakBeforeParagraphEnd", "a<br/></p>b", "a\nb\n"},
                      PolicyCase{"BoldWord", "<b>word</b>", "word\n"},
                      PolicyCase{"WrappedParagraph", "<p>Hello <b>you</b></p>", "Hello you\n"},
                      PolicyCase{"NonBreakingSpace", "two&nbsp;words", "two words\n"},
                      PolicyCase{"EveryReferenceIsOneSpace", "a&amp;b&lt;c", "a b c\n"},
                      PolicyCase{"OtherLineBreakFormsAreTagsOnly", "a<br>b<BR/>c", "abc\n"},
                      PolicyCase{"SeparatorIsCaseSensitive", "A</P>B", "AB\n"},
                      PolicyCase{"StrayClosingAngleStays", "5 > 3", "5 > 3\n"},
                      PolicyCase{"StrayClosingAngleBeforeATag", "x > <b>y</b>", "x > y\n"},
                      PolicyCase{"UnclosedTagStays", "a <b", "a <b\n"},
                      PolicyCase{"TagRunsToTheFirstClosingAngle", "<<b>x", "x\n"},
                      PolicyCase{"StrayAmpersandStays", "salt & pepper", "salt & pepper\n"},
                      PolicyCase{"SemicolonBeforeAmpersandStays", "one; two &x", "one; two &x\n"},
                      PolicyCase{"AmpersandUpToALaterSemicolon", "Tom & Jerry; bye", "Tom   bye\n"},
                      PolicyCase{"UnclosedTagThenReference", "1 < 2 &amp; 3", "1 < 2   3\n"},
                      PolicyCase{"ReferenceInsideATagGoesWithTheTag", "<a title=\"&amp;\">x</a>",
                                 "x\n"},
                      PolicyCase{"NewlinesOfTheSourceStay", "<p>a</p>\n<p>b</p>", "a\n\nb\n"}),
    [](const ::testing::TestParamInfo<PolicyCase>& info) { return std::string(info.param.name); });

// One call of the splitter with the pieces expected, in order.
struct SplitCase {
    const char* name;
    std::string text;
    std::string separator;
    std::vector<std::string> pieces;
};

class PolicySplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PolicySplit, Splits) {
    // Empty pieces count at the start and in the middle, but not after a final separator: ",a"
    // gives an empty piece and "a", while "x</p>y</p>" gives just "x" and "y".
    EXPECT_EQ(YinSiZhengCeManager::decodeNeiRongQie(GetParam().text, GetParam().separator),
              GetParam().pieces);
}

// The result has at least one piece in each case: an empty text or a lone separator gives one
// empty piece, and an empty separator cuts nothing and returns the text whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolicySplit,
    ::testing::Values(SplitCase{"Plain", "a,b", ",", {"a", "b"}},
                      SplitCase{"NoSeparator", "abc", ",", {"abc"}},
                      SplitCase{"EmptyText", "", ",", {""}},
                      SplitCase{"OnlySeparator", ",", ",", {""}},
                      SplitCase{"LeadingSeparator", ",a", ",", {"", "a"}},
                      SplitCase{"EmptyMiddle", "a,,b", ",", {"a", "", "b"}},
                      SplitCase{"LongSeparator", "x</p>y</p>", "</p>", {"x", "y"}},
                      SplitCase{"EmptySeparatorKeepsTheText", "abc", "", {"abc"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

}  // namespace
