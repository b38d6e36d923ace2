#include "platform/afx/DeviceName.h"

#include <gtest/gtest.h>

// Names in Windows-1252, the code page both builds run the tests in: 0xB9,
// 0xB2 and 0xB3 are the superscript digits one, two and three there.
TEST(DeviceName, TheSystemsDeviceNamesWithAnyExtensionOrTrailingBlanks)
{
    const struct
    {
        const char* name;
        bool device;
    } cases[] = {
        {"CON", true},          {"con", true},          {"Nul.txt", true}, {"aux .tar.gz", true}, {"PRN  ", true},
        {"COM1", true},         {"com9.log", true},     {"LPT5 .x", true}, {"COM\xB9", true},     {"com\xB2.txt", true},
        {"LPT\xB3", true},      {"lpt\xB9 .log", true}, {"", false},       {"CONSOLE", false},    {"xCON", false},
        {".con", false},        {"CON_", false},        {"COM", false},    {"COM10", false},      {"COM0", false},
        {"LPT0", false},        {"COM\xB4", false},      // the acute accent
        {"LPT\xBC", false},                              // one quarter
        {"COM\xB9\xB9", false}, {"COM\xC2\xB9", false},  // "COM" and superscript one in UTF-8: another name here
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDeviceName(c.name), c.device) << c.name;
}
