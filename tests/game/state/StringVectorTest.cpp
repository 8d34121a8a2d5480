/*
 * Runs OrvoData::getStringVector over a table of texts and separators and compares the pieces,
 * printing the text and separator of a case that differs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/OrvoData.h"

namespace {

struct SplitCase {
    std::string text;
    std::string separator;
    std::vector<std::string> pieces;
};

TEST(GetStringVector, SplitsAtEveryExactSeparator) {
    // A separator at the very end adds no empty piece: "," gives one piece and ",," two. ":::"
    // splits at its first two characters and leaves ":".
    const std::vector<SplitCase> cases = {
        {"a,b,,c,", ",", {"a", "b", "", "c"}},
        {"", ",", {}},
        {",", ",", {""}},
        {",,", ",", {"", ""}},
        {",a", ",", {"", "a"}},
        {"abc", ",", {"abc"}},
        {"com.a,com.b", ",", {"com.a", "com.b"}},
        {"a::b::", "::", {"a", "b"}},
        {"a:b::c", "::", {"a:b", "c"}},
        {":::", "::", {"", ":"}},
        {"xAyaz", "a", {"xAy", "z"}},
        {"a", "", {"a"}},
        {"", "", {}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(OrvoData::getStringVector(c.text, c.separator), c.pieces)
            << "\"" << c.text << "\" at \"" << c.separator << "\"";
    }
}

}  // namespace
