/*
 * Checks that formatting into a fixed buffer stays within the size given and reports whether the
 * text fitted, was cut or was refused, and that byte counts are written as megabytes.
 */
#include "support/strings/FormatBounded.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

TEST(FormatBoundedTest, FitsCutsOrRefuses)
{
    char buffer[8];
    EXPECT_EQ(kFormatBoundedOk, FormatBounded(buffer, sizeof buffer, "%s-%d", "ab", 42));
    EXPECT_STREQ("ab-42", buffer);

    // Seven characters and the terminator fill the buffer exactly.
    EXPECT_EQ(kFormatBoundedOk, FormatBounded(buffer, sizeof buffer, "%s", "1234567"));
    EXPECT_STREQ("1234567", buffer);

    // The fill shows what was written: with a size of 4 the text becomes "abc" and its zero, so
    // buffer[4] must still be 'x'.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(kFormatBoundedTooSmall, FormatBounded(buffer, 4, "%s", "abcdef"));
    EXPECT_STREQ("abc", buffer);
    EXPECT_EQ('x', buffer[4]);

    std::memset(buffer, 'x', sizeof buffer);
    // A size of 0 or above INT_MAX is refused with the buffer left untouched.
    EXPECT_EQ(kFormatBoundedInvalidArgument, FormatBounded(buffer, 0, "%s", "a"));
    EXPECT_EQ(kFormatBoundedInvalidArgument, FormatBounded(buffer, size_t(INT_MAX) + 1, "%s", "a"));
    EXPECT_EQ('x', buffer[0]);
}

TEST(FormatBoundedTest, ByteCountsInMegabytesWithOneTruncatedDecimal)
{
    const struct
    {
        ULONGLONG bytes;
        // Cut, not rounded: 1048575 / 1048576 is 0.99999..., which gives "0.9".
        const char* text;
    } cases[] = {
        {0, "0.0"},
        {1048575, "0.9"},
        {1572864, "1.5"},
        {10ULL << 30, "10240.0"},
        // Past 2^32 megabytes the whole count still shows.
        {(1ULL << 52) + (1ULL << 19), "4294967296.5"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.text, FormatUInt64(c.bytes).GetString()) << c.bytes;
}

}  // namespace
