// The hint for a misspelt name: the nearest known one, within a third of
// the name's length.
#include "tools/projwriter/NearestName.h"

#include <gtest/gtest.h>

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
    for (const auto& c : cases)
        EXPECT_EQ(NearestName(c.name, c.known), c.nearest) << c.name.substr(0, 20);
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
