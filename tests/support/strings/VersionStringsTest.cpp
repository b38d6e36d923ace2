/*
 * Checks the reading of numbers from text and, on top of that, the splitting and comparing of
 * dotted version strings. Number reading saturates instead of overflowing. Splitting fills an
 * array of kMaxVersionParts ints and returns how many parts it met, and comparing goes part by
 * part, up to that same maximum.
 */
#include "support/strings/NumericText.h"
#include "support/strings/VersionStrings.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

TEST(NumericText, IsNumericText)
{
    struct Case
    {
        const char* text;
        // True for an optional sign followed by digits with at most one dot, which needs a digit
        // behind it. A sign alone also passes, a dot alone does not.
        bool numeric;
    } cases[] = {
        {"5", true},    {"-5", true},  {"+5", true},   {".5", true},  {"1.2", true},  {"+", true},
        {"-", true},    {"007", true}, {"", false},    {".", false},  {"1.", false},  {"1.2.3", false},
        {"12a", false}, {"a1", false}, {"1-2", false}, {" 1", false}, {"--1", false}, {"-.", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNumericText(c.text), c.numeric) << '"' << c.text << '"';
    EXPECT_FALSE(IsNumericText(nullptr));
}

TEST(NumericText, ReadLeadingIntegerSaturates)
{
    struct Case
    {
        const char* text;
        // Leading blanks and a sign are accepted and reading stops at the first character that is
        // not a digit, so "1.9" gives 1. Without any digit the result is 0.
        int64_t want;
    } cases[] = {
        {"42", 42},
        {"-42", -42},
        {"+7", 7},
        {"+", 0},
        {"-", 0},
        {"", 0},
        {"abc", 0},
        {"12abc", 12},
        {"  -3", -3},
        {"1.9", 1},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"-99999999999999999999999", INT64_MIN},
        {"99999999999999999999999", INT64_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadLeadingInteger(c.text), c.want) << '"' << c.text << '"';
    // The int form saturates at the limits of int, though this value would fit in 64 bits.
    EXPECT_EQ(ReadLeadingInt("99999999999"), INT_MAX);
    EXPECT_EQ(ReadLeadingInt("-99999999999"), INT_MIN);
}

TEST(VersionStrings, SplitVersionString)
{
    struct Case
    {
        const char* text;
        // One leading "v" or "V" is skipped. An empty part counts as 0, also after a last dot, so
        // "1.2." has three parts.
        std::vector<int> parts;
    } cases[] = {
        {"1.2.3", {1, 2, 3}},
        {"v2.1", {2, 1}},
        {"V10", {10}},
        {"", {0}},
        {"v", {0}},
        {"1.2.", {1, 2, 0}},
        {".5", {0, 5}},
        {"1..2", {1, 0, 2}},
        {"1.2b.3", {1, 0, 3}},  // a non-numeric part keeps what was there
        {"1.-2.+", {1, -2, 0}},
        {"x1.2", {0, 2}},
        {"1.99999999999", {1, INT_MAX}},
    };
    for (const Case& c : cases) {
        // The zeros matter: a part that is not numeric leaves its element alone but is still
        // counted, so "1.2b.3" reads as 1, 0, 3 only because the array began with zeros.
        int parts[kMaxVersionParts] = {};
        const int count = SplitVersionString(c.text, parts);
        EXPECT_EQ(std::vector<int>(parts, parts + count), c.parts) << c.text;
    }
}

TEST(VersionStrings, SplitStopsAtTheLastPart)
{
    std::string text;
    // Each part equals its place counted from 1, so the first and last elements show that the
    // parts landed in order and that the 50 extra ones were dropped.
    for (int i = 1; i <= kMaxVersionParts + 50; ++i)
        text += std::to_string(i) + ".";
    // Guard values on both sides show any write outside the parts.
    struct
    {
        int before;
        int parts[kMaxVersionParts];
        int after;
    } frame = {-1, {}, -1};
    EXPECT_EQ(SplitVersionString(text.c_str(), frame.parts), kMaxVersionParts);
    EXPECT_EQ(frame.parts[0], 1);
    EXPECT_EQ(frame.parts[kMaxVersionParts - 1], kMaxVersionParts);
    EXPECT_EQ(frame.before, -1);
    EXPECT_EQ(frame.after, -1);

    // Exactly the maximum: the last part after the last dot still counts.
    std::string exact;
    for (int i = 1; i < kMaxVersionParts; ++i)
        exact += "1.";
    int parts[kMaxVersionParts] = {};
    EXPECT_EQ(SplitVersionString((exact + "7").c_str(), parts), kMaxVersionParts);
    EXPECT_EQ(parts[kMaxVersionParts - 1], 7);
}

TEST(VersionStrings, CompareVersionStrings)
{
    struct Case
    {
        const char* a;
        const char* b;
        // Parts compare as numbers, so "1.10" is above "1.9", and missing parts count as 0, so
        // "1.0" equals "1". "1.2b" falls below "1.2" because its second part reads as 0.
        int want;
    } cases[] = {
        {"v2.1", "2.1", 0}, {"1.10", "1.9", 1},  {"1.9", "1.10", -1},  {"1.2b", "1.2", -1},         {"1.2.", "1.2", 0},
        {"1.0", "1", 0},    {"1.0.1", "1.0", 1}, {"1.0", "1.0.1", -1}, {"10.0.22.87", "9.9.99", 1}, {"", "0", 0},
        {"", "0.0.1", -1},  {"abc", "0", 0},     {"2", "10", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareVersionStrings(c.a, c.b), c.want) << c.a << " vs " << c.b;
}

TEST(VersionStrings, CompareLooksAtNoMoreThanTheMaximumParts)
{
    std::string same;
    for (int i = 0; i < kMaxVersionParts; ++i)
        same += "1.";
    // The differing digits form part kMaxVersionParts + 1, one beyond those compared, so the texts
    // count as equal.
    EXPECT_EQ(CompareVersionStrings((same + "1").c_str(), (same + "2").c_str()), 0);
    EXPECT_EQ(CompareVersionStrings((same + "2").c_str(), same.c_str()), 0);
}
