// The installer's results as script codes, and the packed date of a
// feature's last use.
#include "support/msi/MsiResults.h"

#include <gtest/gtest.h>

namespace {

// Checks two conversions against hand-written tables: installer results to script codes, and a
// packed 16-bit date to day, month and year. Both take a number and return a value, so the rows
// are independent of each other.
TEST(MsiResults, ResultsMapToCodes)
{
    const struct
    {
        uint32_t result;
        int code;
    } cases[] = {
        {0, 0},
        {2, 1000},
        {5, 1004},
        {6, 4259},
        {13, 4257},
        {14, 4262},
        {87, 4253},
        {112, 1825},
        {234, 4254},
        {1006, 4256},
        {1601, 4217},
        {1602, 4203},
        {1605, 4206},
        {1612, 4213},
        {1613, 4218},
        {1614, 4214},
        {1616, 4216},
        {1618, 4219},
        {1623, 4224},
        {1624, 4235},
        {1625, 4225},
        {1634, 4234},
        {1635, 4236},
        {1651, 4252},
        {3010, 4255},
        {4260, 4260},
        {4261, 4261},
        {0x80004005u, 4258},
        // Outside the table: a failure all the same, never success.
        {1, 4263},
        {120, 4263},
        {259, 4263},
        {1617, 4263},
        {1652, 4263},
        {0xFFFFFFFFu, 4263},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapMsiError(c.result), c.code) << c.result;
}

TEST(MsiResults, UsageDatesUnpackAsFileDates)
{
    // The day is in the low 5 bits, the month in the next 4 and the years since 1980 in the top 7.
    // 0x3A6F gives 15, 3 and 29, hence 2009. Nothing is checked against the calendar: 0 gives day
    // 0 of month 0, and 0xFFFF month 15.
    const struct
    {
        uint16_t packed;
        int day, month, year;
    } cases[] = {
        {0x3A6F, 15, 3, 2009},
        {0x0000, 0, 0, 1980},
        {0x0021, 1, 1, 1980},
        {0xFFFF, 31, 15, 2107},
    };
    for (const auto& c : cases) {
        const MsiUsageDate date = DecodeMsiUsageDate(c.packed);
        EXPECT_EQ(date.day, c.day) << c.packed;
        EXPECT_EQ(date.month, c.month) << c.packed;
        EXPECT_EQ(date.year, c.year) << c.packed;
    }
}

}  // namespace
