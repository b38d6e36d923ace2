// The comma list of kinds the page benchmark and the control floor read:
// each name in its order, and a list with a name the reader does not know
// (misspelt, empty, in another case) refused with that name.
#include "tools/bench/common/KindList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kKnown = {"Web", "Input", "RichText", "Tree"};

}  // namespace

TEST(KindList, ReadsKnownNamesInOrderAndRefusesTheFirstOther)
{
    struct Case
    {
        const char* list;
        std::vector<std::string> kinds;
        const char* unknown;  // null: read
    };
    const Case cases[] = {
        {"", {}, nullptr},
        {"Web", {"Web"}, nullptr},
        {"Tree,Input,Web", {"Tree", "Input", "Web"}, nullptr},
        {"Input,Input", {"Input", "Input"}, nullptr},
        {"Inptu", {}, "Inptu"},
        {"Web,Inptu,Tree", {}, "Inptu"},
        {"web", {}, "web"},
        {"Web,,Tree", {}, ""},
        {"Web,", {}, ""},
        {",Web", {}, ""},
        {"Web, Tree", {}, " Tree"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> kinds = {"left over"};
        std::string unknown = "none";
        const bool read = ReadKindList(c.list, kKnown, kinds, unknown);
        EXPECT_EQ(read, c.unknown == nullptr) << c.list;
        EXPECT_EQ(kinds, c.kinds) << c.list;
        EXPECT_EQ(unknown, c.unknown != nullptr ? c.unknown : "none") << c.list;
    }
}
