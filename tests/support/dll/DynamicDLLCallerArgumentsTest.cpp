// The argument text of a dynamic DLL call: its items and the numbers they
// pass.
#include "support/dll/CDynamicDLLCaller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns the items into std::string for comparing and printing; the result of SplitArguments is
// handed out only if the caller gives a place for it.
std::vector<std::string> Split(const char* text, bool* balanced = nullptr)
{
    std::vector<CString> items;
    const bool ok = CDynamicDLLCaller::SplitArguments(text, items);
    if (balanced != nullptr)
        *balanced = ok;
    std::vector<std::string> result;
    for (const CString& item : items)
        result.push_back(item.GetString());
    return result;
}

TEST(DynamicDLLCallerArguments, ItemsAreSeparatedByCommasOutsideQuotes)
{
    // Commas at the end add no items, but one at the start or in the middle leaves an empty item:
    // "6,7,1,,," gives three items, and "6,,1" gives three with an empty one between. Quotes and
    // blanks stay part of the item.
    const struct
    {
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {"1,\"a,b\",3", {"1", "\"a,b\"", "3"}},
        {"6,7,1,", {"6", "7", "1"}},
        {"6,7,1,,,", {"6", "7", "1"}},
        {"6,,1", {"6", "", "1"}},
        {",5", {"", "5"}},
        {" \"x\" , y", {" \"x\" ", " y"}},
        {"a\"b,c\"d,e", {"a\"b,c\"d", "e"}},
        {"\"\"", {"\"\""}},
        {",,,", {""}},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so the check can't pass on the initial
        // value.
        bool balanced = false;
        EXPECT_EQ(Split(c.text, &balanced), c.items) << c.text;
        EXPECT_TRUE(balanced) << c.text;
    }
}

TEST(DynamicDLLCallerArguments, AnOpenQuoteIsRefused)
{
    // Each text has an odd number of quotes; the last has three, so its final quote opens a new
    // quoted part.
    for (const char* text : {"\"abc", "1,\"a,b", "\"a\"\""}) {
        bool balanced = true;
        Split(text, &balanced);
        EXPECT_FALSE(balanced) << text;
    }
}

TEST(DynamicDLLCallerArguments, OnlyItemsQuotedAtBothEndsAreTexts)
{
    EXPECT_TRUE(CDynamicDLLCaller::IsTextArgument("\"a,b\""));
    EXPECT_TRUE(CDynamicDLLCaller::IsTextArgument("\"\""));
    EXPECT_FALSE(CDynamicDLLCaller::IsTextArgument(" \"x\""));
    EXPECT_FALSE(CDynamicDLLCaller::IsTextArgument("\"x\" "));
    // A lone quote can't serve as both the opening and the closing one.
    EXPECT_FALSE(CDynamicDLLCaller::IsTextArgument("\""));
}

TEST(DynamicDLLCallerArguments, NumbersAreDecimalAndClampedTo32Bits)
{
    // Reading stops at the first character that doesn't fit, so "0x10" gives 0 and "3.9" gives 3.
    // Values out of range stop at the limit instead of wrapping: "4294967295" gives 2147483647,
    // not -1. The minimum is written as a subtraction because 2147483648 doesn't fit an int.
    const struct
    {
        const char* item;
        int32_t value;
    } cases[] = {
        {"42", 42},
        {"-5", -5},
        {"+7", 7},
        {"  \t12", 12},
        {"12abc", 12},
        {"0x10", 0},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {" \"x\"", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"4294967295", 2147483647},
        {"99999999999999999999999999", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-2147483649", -2147483647 - 1},
        {"-99999999999999999999999999", -2147483647 - 1},
        {"3.9", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDynamicDLLCaller::ToArgumentNumber(c.item), c.value) << c.item;
}

}  // namespace
