// What a new service asks of the service control manager: its names, kinds,
// account and dependency list, and the results of a failed creation.
#include "support/services/ServiceSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only the key name has its slashes and backslashes replaced by underscores; the display name
// keeps them. Both cut 300 characters to 256.
TEST(ServiceSettings, NamesLoseSlashesAndAreCutTo256)
{
    EXPECT_STREQ(ServiceKeyName("a/b\\c").GetString(), "a_b_c");
    EXPECT_STREQ(ServiceKeyName("QZ Test").GetString(), "QZ Test");
    const CString longName(std::string(300, 'n').c_str());
    EXPECT_EQ(ServiceKeyName(longName).GetLength(), 256);
    EXPECT_EQ(ServiceDisplayName(longName).GetLength(), 256);
    EXPECT_STREQ(ServiceDisplayName("a/b").GetString(), "a/b");
}

TEST(ServiceSettings, KindsStartTypesAndErrorControls)
{
    // The interactive flag adds 0x100 to the two process kinds, so 0x10 becomes 0x110. The driver
    // kinds 2 and 3 ignore it, and an unknown selector such as 4 or -1 counts as 0.
    const struct
    {
        int selector;
        BOOL interactive;
        uint32_t type;
    } types[] = {{0, FALSE, 0x10}, {0, TRUE, 0x110}, {1, FALSE, 0x20}, {1, TRUE, 0x120},
                 {2, TRUE, 0x1},   {3, TRUE, 0x2},   {4, FALSE, 0x10}, {-1, TRUE, 0x110}};
    for (const auto& t : types)
        EXPECT_EQ(ServiceTypeOf(t.selector, t.interactive), t.type) << t.selector << " " << t.interactive;

    // Numbers outside 0 to 4 become 3, start on demand.
    const int startTypes[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 3}, {-1, 3}};
    for (const auto& s : startTypes)
        EXPECT_EQ(ServiceStartTypeOf(s[0]), static_cast<uint32_t>(s[1])) << s[0];
    // Numbers outside 0 to 3 become 1, normal error handling.
    const int errorControls[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 1}, {-7, 1}};
    for (const auto& e : errorControls)
        EXPECT_EQ(ServiceErrorControlOf(e[0]), static_cast<uint32_t>(e[1])) << e[0];
}

// An empty name counts as the local system too. The whole name is compared, so the form with ".\"
// in front doesn't match.
TEST(ServiceSettings, LocalSystemInAnyCaseTakesNoAccount)
{
    EXPECT_TRUE(IsLocalSystemAccount(""));
    EXPECT_TRUE(IsLocalSystemAccount("localsystem"));
    EXPECT_TRUE(IsLocalSystemAccount("LocalSystem"));
    EXPECT_FALSE(IsLocalSystemAccount(".\\LocalSystem"));
    EXPECT_FALSE(IsLocalSystemAccount("NT AUTHORITY\\LocalService"));
}

TEST(ServiceSettings, DependenciesKeepTheirSemicolonsAndEndWithTwoNuls)
{
    const std::vector<char> list = ServiceDependencyList({"x;", "p;;q", "", "Tcpip"});
    // Each item brings its own zero and one more closes the list: 3 + 5 + 6 + 1 = 15 bytes. The
    // empty item is left out, since it would end the list early.
    EXPECT_EQ(std::string(list.begin(), list.end()), std::string("x;\0p;;q\0Tcpip\0\0", 15));
    // Without a usable item there is no list at all, not even the closing zeros.
    EXPECT_TRUE(ServiceDependencyList({}).empty());
    EXPECT_TRUE(ServiceDependencyList({""}).empty());
}

TEST(ServiceSettings, FailedCreationsAndStateNames)
{
    // Pairs of a system error code and the result handed out: 5, access denied, gives 4, and 1073,
    // service exists already, gives 11. Codes 52 and 0 share the result 3.
    const uint32_t errors[][2] = {{5, 4},   {1059, 5}, {1078, 6},  {52, 3},    {6, 7},
                                  {123, 8}, {87, 9},   {1057, 10}, {1073, 11}, {0, 3}};
    for (const auto& e : errors)
        EXPECT_EQ(CreateServiceResultOf(e[0]), static_cast<int>(e[1])) << e[0];

    // In the order of the state numbers, which start at 1, hence the index state - 1.
    const char* const names[] = {"STOPPED",          "START_PENDING", "STOP_PENDING", "RUNNING",
                                 "CONTINUE_PENDING", "PAUSE_PENDING", "PAUSED"};
    for (int state = 1; state <= 7; ++state) {
        EXPECT_STREQ(ServiceStateName(state).GetString(), names[state - 1]);
        EXPECT_EQ(ServiceStateNumber(names[state - 1]), state);
    }
    EXPECT_TRUE(ServiceStateName(0).IsEmpty());
    EXPECT_TRUE(ServiceStateName(8).IsEmpty());
    // "NOT_FOUND" has the number 0, though state 0 gives no name back. Names must match in case;
    // others give -1.
    EXPECT_EQ(ServiceStateNumber("NOT_FOUND"), 0);
    EXPECT_EQ(ServiceStateNumber("stopped"), -1);
    EXPECT_EQ(ServiceStateNumber(""), -1);
}

}  // namespace
