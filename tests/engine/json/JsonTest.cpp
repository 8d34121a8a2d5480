/*
 * Checks the JSON reader's promise that a lookup never fails hard: a wrong type, a missing member
 * or a bad index gives a fallback or a value that does not exist. Text that cannot be parsed gives
 * a document with an error and no root, on which the same lookups still work.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/json/JsonDocument.h"

using sprout::JsonDocument;
using sprout::JsonValue;

TEST(JsonDocumentTest, ReadsEveryTypeAndFallsBackOnAnyMismatch) {
    const JsonDocument doc = JsonDocument::parse(
        R"({"s": "caf\u00e9", "i": 42, "big": 1099511627776, "d": 2.5, "t": true, "n": null,
            "a": [1, "x", {"k": -3}], "o": {"z": 1, "y": 2}})");
    ASSERT_TRUE(doc.ok()) << doc.error();
    const JsonValue r = doc.root();
    EXPECT_TRUE(r.isObject());
    // The raw string leaves the escape to the parser, which must turn it into the two UTF-8 bytes
    // of the letter.
    EXPECT_EQ(r["s"].asString(), "caf\xc3\xa9");
    EXPECT_EQ(r["i"].asInt(), 42);
    EXPECT_TRUE(r["big"].isInt64());
    EXPECT_FALSE(r["big"].isInt());
    // 1099511627776 is 2 to the power of 40, too large for a 32-bit int, so asInt gives the
    // fallback and not a cut-off number.
    EXPECT_EQ(r["big"].asInt(-1), -1);
    EXPECT_EQ(r["big"].asInt64(), 1099511627776);
    EXPECT_DOUBLE_EQ(r["d"].asDouble(), 2.5);
    EXPECT_DOUBLE_EQ(r["i"].asDouble(), 42.0);
    EXPECT_TRUE(r["t"].asBool());
    EXPECT_TRUE(r["n"].isNull());
    // A member that is null exists; a missing one does not.
    EXPECT_TRUE(r["n"].exists());
    EXPECT_EQ(r["a"].size(), 3u);
    EXPECT_EQ(r["a"][1].asString(), "x");
    EXPECT_EQ(r["a"][2]["k"].asInt(), -3);
    ASSERT_EQ(r["o"].members().size(), 2u);
    EXPECT_EQ(r["o"].members()[0].first, "z");  // document order

    // Wrong types and missing members or indices give the fallback, never a crash.
    EXPECT_EQ(r["i"].asString("fb"), "fb");
    EXPECT_EQ(r["s"].asInt(7), 7);
    EXPECT_FALSE(r["t"].isNumber());
    EXPECT_FALSE(r["missing"].exists());
    // Each lookup on a value that does not exist gives another such value, so a chain needs no
    // check at every step.
    EXPECT_FALSE(r["missing"]["deeper"][3].exists());
    EXPECT_FALSE(r["a"][3].exists());
    EXPECT_FALSE(r["s"]["x"].exists());
    EXPECT_FALSE(r["o"][0].exists());
    // size() counts the elements of a container, so a string has size 0 whatever its length.
    EXPECT_EQ(r["s"].size(), 0u);
    EXPECT_TRUE(r["i"].members().empty());
}

TEST(JsonDocumentTest, BadTextHasNoRootAndSaysWhy) {
    // Besides cut-off and wrong syntax, the list holds a byte that is not valid UTF-8 and 100000
    // open brackets, which must end in an error and not in a stack overflow.
    for (const std::string& text : std::initializer_list<std::string>{
             "", "{", "{\"a\": }", "[1, 2,", "nul", "\"\xff\"", std::string(100000, '[')}) {
        const JsonDocument doc = JsonDocument::parse(text);
        EXPECT_FALSE(doc.ok()) << text.substr(0, 20);
        EXPECT_FALSE(doc.error().empty());
        EXPECT_FALSE(doc.root().exists());
        EXPECT_FALSE(doc.root()["data"].exists());
    }
    // Deep nesting that is closed parses without exhausting the stack.
    const JsonDocument deep =
        JsonDocument::parse(std::string(100000, '[') + std::string(100000, ']'));
    EXPECT_TRUE(deep.ok());
}
