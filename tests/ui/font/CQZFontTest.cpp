// The font description: its record, the height and point conversions at a
// given resolution and the quality the GDI font gets.
#include "core/records/CQZRecordStream.h"
#include "ui/font/CQZFont.h"

#ifdef _WIN32
#include "platform/afxwin/CFont.h"
#endif

#include <gtest/gtest.h>

#include <climits>

TEST(CQZFont, ARecordRoundTripKeepsEveryStoredFieldAndDropsTheRotation)
{
    CQZFont font;
    // The flags get different values, 1, 2 and 3, so that fields swapped in the record, or flags
    // reduced to 0 or 1, would show.
    font.m_nHeight = -21;
    font.m_nWeight = 700;
    font.m_bItalic = 1;
    font.m_bUnderline = 2;
    font.m_bStrikeOut = 3;
    font.m_nCharSet = 161;
    font.m_strFaceName = "Tahoma";
    font.m_bAntialias = 0;
    font.m_nRotation = 900;
    const std::vector<BYTE> bytes = CQZRecordStream::Write(font);
    // The total is 27 bytes, six of them the letters of "Tahoma". A stored rotation would make it
    // longer.
    EXPECT_EQ(bytes.size(), 4u + 4 + 4 + 4 + 1 + 6 + 4);
    CQZFont back;
    // Starts at a value other than zero, so the 0 checked below proves that reading resets the
    // rotation instead of leaving it alone.
    back.m_nRotation = 450;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(back, "font", bytes.data(), bytes.size(), strError));
    EXPECT_EQ(back.m_nHeight, -21);
    EXPECT_EQ(back.m_nWeight, 700);
    EXPECT_EQ(back.m_bItalic, 1);
    EXPECT_EQ(back.m_bUnderline, 2);
    EXPECT_EQ(back.m_bStrikeOut, 3);
    EXPECT_EQ(back.m_nCharSet, 161);
    EXPECT_EQ(back.m_strFaceName, "Tahoma");
    EXPECT_EQ(back.m_bAntialias, 0);
    EXPECT_EQ(back.m_nRotation, 0);
    // Each shorter piece of the record, from 0 to 26 bytes, must be refused.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(CQZRecordStream::Read(back, "font", bytes.data(), n, strError)) << n;

    // Copies carry every field, the run-time rotation too.
    CQZFont copy(font);
    EXPECT_EQ(copy.m_strFaceName, "Tahoma");
    EXPECT_EQ(copy.m_nRotation, 900);
    // Assigns the object to itself through a reference; the fields must survive that before they
    // are copied on to "back".
    const CQZFont& same = copy;
    copy = same;
    back = copy;
    EXPECT_EQ(back.m_nCharSet, 161);
    EXPECT_EQ(back.m_nRotation, 900);
}

TEST(CQZFont, HeightsAndPointsConvertAtTheGivenResolution)
{
    const struct
    {
        // Points are the negated height times 72 over the resolution: -16 at 96 gives 12, and -11
        // gives 8.25, rounded to 8. A positive height comes out as negative points.
        int height, ppi, points;
    } toPoints[] = {{-16, 96, 12}, {-20, 120, 12}, {16, 96, -12}, {-11, 96, 8}, {0, 96, 0}};
    for (const auto& c : toPoints)
        EXPECT_EQ(FontHeightToPoints(c.height, c.ppi), c.points) << c.height << " at " << c.ppi;
    const struct
    {
        // The way back is points times resolution over 72, negated: 7 at 120 is 11.67, so -12.
        int points, ppi, height;
    } toHeight[] = {{12, 96, -16}, {12, 120, -20}, {9, 96, -12}, {-12, 96, 16}, {7, 120, -12}};
    for (const auto& c : toHeight)
        EXPECT_EQ(FontPointsToHeight(c.points, c.ppi), c.height) << c.points << " at " << c.ppi;
}

TEST(CQZFont, MulDivRoundsHalvesAwayFromZeroAndRefusesWhatDoesNotFit)
{
    EXPECT_EQ(QZMulDiv(5, 1, 2), 3);
    EXPECT_EQ(QZMulDiv(-5, 1, 2), -3);
    EXPECT_EQ(QZMulDiv(5, -1, -2), 3);
    EXPECT_EQ(QZMulDiv(7, 1, 3), 2);
    // A zero divisor and a result beyond int both answer -1, which a valid division can also give,
    // so a caller cannot tell them apart by the value.
    EXPECT_EQ(QZMulDiv(1, 1, 0), -1);
    EXPECT_EQ(QZMulDiv(INT_MAX, INT_MAX, 1), -1);
    EXPECT_EQ(QZMulDiv(INT_MIN, 1, 1), INT_MIN);
    // The product does not fit in 32 bits although the result does, so the intermediate value must
    // be wider.
    EXPECT_EQ(QZMulDiv(INT_MAX, 72, 72), INT_MAX);
}

TEST(CQZFont, AutomaticQualityFollowsTheAntialiasFlagAndTheSystemsSmoothing)
{
    CQZFont font;
    // With 255 the second argument decides, 2 giving 5 and 1 giving 4. Another value, such as 3,
    // passes through unchanged, and a cleared antialias flag gives 0 whatever the second argument
    // is.
    EXPECT_EQ(font.ResolveQuality(255, 2), 5);
    EXPECT_EQ(font.ResolveQuality(255, 1), 4);
    EXPECT_EQ(font.ResolveQuality(3, 2), 3);
    font.m_bAntialias = 0;
    EXPECT_EQ(font.ResolveQuality(255, 2), 0);
}

#ifdef _WIN32
TEST(CQZFont, TheCreatedFontCarriesTheDescriptionAndItsQuality)
{
    CQZFont font;
    font.m_nHeight = -20;
    font.m_nWeight = 700;
    font.m_bItalic = 1;
    font.m_nRotation = 900;
    font.m_bAntialias = 0;
    CFont target;
    ASSERT_TRUE(font.CreateFont(&target, CQZFont::kAutomaticQuality));
    LOGFONTA logFont = {};
    ASSERT_NE(target.GetLogFont(&logFont), 0);
    EXPECT_EQ(logFont.lfHeight, -20);
    EXPECT_EQ(logFont.lfWeight, 700);
    EXPECT_EQ(logFont.lfItalic, 1);
    // GDI counts in tenths of a degree, so 900 is a quarter turn; escapement and orientation must
    // agree.
    EXPECT_EQ(logFont.lfEscapement, 900);
    EXPECT_EQ(logFont.lfOrientation, 900);
    EXPECT_EQ(logFont.lfQuality, 0);
    EXPECT_EQ(logFont.lfClipPrecision, 0x80);
    // No face name was set above, so this is the description's default.
    EXPECT_STREQ(logFont.lfFaceName, "Arial");

    // Creating again replaces the font; a null target changes nothing.
    const HGDIOBJ hFirst = target.GetSafeHandle();
    font.m_bAntialias = 1;
    ASSERT_TRUE(font.CreateFont(&target, CQZFont::kAutomaticQuality));
    EXPECT_NE(target.GetSafeHandle(), hFirst);
    target.GetLogFont(&logFont);
    // Which of the two it is depends on the smoothing set on the machine that runs the test.
    EXPECT_TRUE(logFont.lfQuality == 4 || logFont.lfQuality == 5) << int(logFont.lfQuality);
    EXPECT_FALSE(font.CreateFont(nullptr, CQZFont::kAutomaticQuality));
}
#endif
