/*
 * Pins the widths of the Win32 types at compile time and the arithmetic of the byte, word and
 * colour macros in a single test, so a build whose definitions differ fails here.
 */
#include "platform/afx/Afx.h"

#include <gtest/gtest.h>

// Stored records depend on these widths in every build.
static_assert(sizeof(BYTE) == 1 && sizeof(WORD) == 2 && sizeof(DWORD) == 4, "Win32 widths");
static_assert(sizeof(LONG) == 4 && sizeof(UINT) == 4 && sizeof(BOOL) == 4, "Win32 widths");
static_assert(sizeof(LONGLONG) == 8 && sizeof(ULONGLONG) == 8, "Win32 widths");
static_assert(sizeof(DWORD_PTR) == sizeof(void*) && sizeof(INT_PTR) == sizeof(void*), "pointer-sized integers");

TEST(WinTypes, WordAndColourMacros)
{
    EXPECT_EQ(LOBYTE(0x1234), 0x34);
    EXPECT_EQ(HIBYTE(0x1234), 0x12);
    EXPECT_EQ(LOWORD(0x89ABCDEFu), 0xCDEF);
    EXPECT_EQ(HIWORD(0x89ABCDEFu), 0x89AB);
    EXPECT_EQ(MAKEWORD(0x34, 0x12), 0x1234);
    // The result is a signed LONG, negative here because the top bit of 0x89AB is set; the cast
    // lets it compare with the unsigned literal.
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(0xCDEF, 0x89AB)), 0x89ABCDEFu);
    EXPECT_EQ(MAKELONG(-1, 0), 0xFFFF);  // the low word does not sign-extend
    const COLORREF colour = RGB(0x11, 0x22, 0x33);
    EXPECT_EQ(colour, 0x332211u);
    EXPECT_EQ(GetRValue(colour), 0x11);
    EXPECT_EQ(GetGValue(colour), 0x22);
    EXPECT_EQ(GetBValue(colour), 0x33);
    EXPECT_STREQ(_T("text"), "text");
    EXPECT_EQ(MAX_PATH, 260);
}
