/*
 * Checks the conversions from double to rounded or whole values where they are easiest to get
 * wrong: ties, negative values, values beyond the target's range, infinities and NaN.
 */
#include "support/strings/Rounding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

TEST(Rounding, RoundHalfAway)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double x;
        // A tie moves away from zero on both sides, so -0.5 gives -1 while -0.49 gives 0.
        int want;
    } cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {-0.5, -1},
        {0.49, 0},
        {-0.49, 0},
        {0.0, 0},
        {1.4999, 1},
        {7.0, 7},
        {-7.0, -7},
        {2147483646.6, INT_MAX},
        // Out of int's range (undefined to convert): saturated.
        {1e12, INT_MAX},
        {-1e12, INT_MIN},
        {kInf, INT_MAX},
        {-kInf, INT_MIN},
        {kNaN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfAway(c.x), c.want) << c.x;
}

TEST(Rounding, RoundToPlaces)
{
    struct Case
    {
        double x;
        // Negative places round to tens, hundreds and so on: 1250 at -2 is 12.5 hundreds, which
        // becomes 13 and gives 1300. Ties go upwards here, so -2.5 becomes -2, where RoundHalfAway
        // gives -3.
        int places;
        double want;
    } cases[] = {
        {2.125, 2, 2.13},
        {-2.5, 0, -2.0},
        {2.5, 0, 3.0},
        {1250, -2, 1300},
        {1249, -2, 1200},
        {3.14159, 3, 3.142},
        {-3.14159, 3, -3.142},
        {0.0, 5, 0.0},
        {123.456, -1, 120},
        {1e300, 2, 1e300},
        // So many places that the factor overflows or vanishes.
        {2.5, 400, 2.5},
        {2.5, INT_MAX, 2.5},
        {2.5, INT_MIN, 0.0},
        {1e300, -400, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundToPlaces(c.x, c.places), c.want) << c.x << " @ " << c.places;
    // NaN compares unequal even to itself, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(RoundToPlaces(std::nan(""), 2)));
}

TEST(Rounding, TruncationToIntAndColour)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double x;
        int wantInt;
        // The low 32 bits of the truncated value, not a saturated one: -12 gives 0xFFFFFFF4, and
        // 2^40 + 255 gives 255 where TruncateToInt gives INT_MAX.
        std::uint32_t wantColour;
    } cases[] = {
        {12.9, 12, 12u},
        {-12.9, -12, 0xFFFFFFF4u},
        {kNaN, 0, 0u},
        {1e300, INT_MAX, 0x9D980000u},  // held at 9.2e18 first
        {-1e300, INT_MIN, 0x62680000u},
        {kInf, INT_MAX, 0x9D980000u},
        {1099511627776.0 + 255.0, INT_MAX, 255u},
        {4294967295.0, INT_MAX, 0xFFFFFFFFu},
        {-1, -1, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.wantInt, TruncateToInt(c.x)) << c.x;
        EXPECT_EQ(c.wantColour, TruncateToColour(c.x)) << c.x;
    }
}
