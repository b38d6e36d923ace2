// The hint for a misspelt name: the nearest known one, within a third of
// the name's length.
#include "tools/projwriter/NearestName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(NearestName, IsTheNearestKnownNameWithinAThirdOfTheNamesLength)
{
    const std::string kLong(kMaxHintedNameLength - 1, 'a');
    const struct
    {
        std::string name;
        std::vector<std::string> known;
        std::string nearest;
    } cases[] = {
        {"Fnish", {"Home", "Finish", "Finnish"}, "Finish"},
        {"FINISH", {"Home", "finish"}, "finish"},
        {"Away", {"Home"}, ""},
        {"Intro", {}, ""},
        // A long name is measured whole; one too long to be misspelt by a
        // few letters gets no hint, however near a known one is.
        {kLong + "b", {kLong + "c", "a"}, kLong + "c"},
        {kLong + "bb", {kLong + "b"}, ""},
    };
    for (const auto& c : cases) {
        CHintBudget budget;
        EXPECT_EQ(NearestName(c.name, c.known, budget), c.nearest) << c.name.substr(0, 20);
    }
}

// "Fnish" is measured against "Home" and "Finish", 5 x 4 + 5 x 6 = 50 cells;
// a name out of reach of a known one by their lengths alone costs nothing
// for it.
TEST(NearestName, HintsStopForGoodOnceTheirMeasuringWouldPassTheBudget)
{
    const std::vector<std::string> kKnown = {"Home", "Finish", std::string(kMaxHintedNameLength, 'f')};
    const struct
    {
        uint64_t nCells;
        std::vector<std::string> names;
        std::vector<std::string> nearest;
    } cases[] = {
        {50, {"Fnish"}, {"Finish"}},
        {49, {"Fnish", "Hme"}, {"", ""}},
        {100, {"Fnish", "Fnish", "Fnish"}, {"Finish", "Finish", ""}},
        // "Hme" (3 x 4: "Finish" is out of its reach) would fit what the
        // first "Fnish" left; the budget is spent by then.
        {79, {"Fnish", "Fnish", "Hme"}, {"Finish", "", ""}},
        {80, {"Fnish", "Hme", "Fnish"}, {"Finish", "Home", ""}},
    };
    for (const auto& c : cases) {
        CHintBudget budget(c.nCells);
        std::vector<std::string> nearest;
        for (const std::string& name : c.names)
            nearest.push_back(NearestName(name, kKnown, budget));
        EXPECT_EQ(nearest, c.nearest) << c.nCells;
    }
}

// The same misspelling in many calls takes the budget once; a name too long
// for a hint takes none.
TEST(NearestName, TheHintsOfAListMeasureEachNameOnce)
{
    CHintBudget budget(50);
    CNameHints hints({"Home", "Finish"}, budget);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(hints.Nearest("Fnish"), "Finish") << i;
        ASSERT_EQ(hints.Nearest(std::string(kMaxHintedNameLength + 1, 'x')), "") << i;
    }
    EXPECT_EQ(hints.Nearest("Hme"), "");
}

TEST(NearestName, TheDistanceIsToldInFullBelowItsLimit)
{
    const struct
    {
        const char* a;
        const char* b;
        size_t nLimit;
        size_t distance;
    } cases[] = {
        {"kitten", "sitting", SIZE_MAX, 3}, {"kitten", "sitting", 4, 3},      {"kitten", "sitting", 3, 3},
        {"kitten", "sitting", 2, 2},        {"Page.Jump", "page.jump", 1, 0}, {"", "abc", 2, 2},
        {"abcdef", "uvwxyz", 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameDistance(c.a, c.b, c.nLimit), c.distance) << c.a << " " << c.b << " " << c.nLimit;
}

}  // namespace
