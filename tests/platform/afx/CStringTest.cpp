/*
 * Pins down CString as a counted run of bytes: zeros may stand inside it, searches give an index
 * or -1, and positions out of range are clamped instead of failing. Editing methods change the
 * string in place and return a count or the new length. EXPECT_STREQ stops at the first zero byte,
 * so the tests with embedded zeros check lengths and positions instead.
 */
#include "platform/afx/Afx.h"

#include <gtest/gtest.h>

TEST(CString, KeepsEmbeddedZeroBytes)
{
    CString bytes("a\0b", 3);
    EXPECT_EQ(bytes.GetLength(), 3);
    bytes += CString("\0", 1);
    EXPECT_EQ(bytes.GetLength(), 4);
    EXPECT_EQ(bytes.Find('b'), 2);
    EXPECT_EQ(bytes.Find('\0', 2), 3);
    EXPECT_EQ(bytes.Find(CString("\0b", 2)), 1);
    // The bytes are a, 0, b, 0. A match at 2 would need one more zero past the end, and the
    // terminator must not count as text.
    EXPECT_EQ(bytes.Find(CString("b\0\0", 3)), -1);
    EXPECT_NE(bytes, CString("a"));
}

TEST(CString, ExtractionClampsPositions)
{
    const CString s("Hello");
    // A negative start becomes 0 without shortening the count, so Mid(-2, 2) is "He". A negative
    // count gives an empty string, and a count that is too large stops at the end.
    struct Case
    {
        CString got;
        const char* want;
    } cases[] = {
        {s.Mid(1, 3), "ell"},  {s.Mid(3), "lo"},    {s.Mid(-2, 2), "He"},   {s.Mid(9), ""},
        {s.Mid(2, 99), "llo"}, {s.Mid(1, -1), ""},  {s.Left(2), "He"},      {s.Left(-1), ""},
        {s.Left(99), "Hello"}, {s.Right(3), "llo"}, {s.Right(99), "Hello"}, {s.Right(-3), ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.got, c.want);
}

TEST(CString, Searching)
{
    const CString s("a\\b\\c.txt");
    EXPECT_EQ(s.Find('\\'), 1);
    EXPECT_EQ(s.Find('\\', 2), 3);
    EXPECT_EQ(s.Find("c.t"), 4);
    EXPECT_EQ(s.Find(""), 0);
    EXPECT_EQ(s.Find("q"), -1);
    EXPECT_EQ(s.Find('a', -5), 0);
    EXPECT_EQ(s.Find('a', 99), -1);
    EXPECT_EQ(s.ReverseFind('\\'), 3);
    EXPECT_EQ(s.ReverseFind('z'), -1);
    EXPECT_EQ(s.FindOneOf(".\\"), 1);
}

TEST(CString, Editing)
{
    CString s("one two two");
    EXPECT_EQ(s.Replace("two", "three"), 2);
    EXPECT_STREQ(s, "one three three");
    // An empty pattern matches nothing here, although Find reports it at 0.
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(s.Replace('e', 'E'), 5);
    EXPECT_EQ(s.Remove('E'), 5);
    EXPECT_STREQ(s, "on thr thr");
    // Removes " thr" from the 10 characters and leaves 6. The next call asks for 99 from index 4
    // and stops at the end, leaving "on t".
    EXPECT_EQ(s.Delete(2, 4), 6);
    EXPECT_STREQ(s, "on thr");
    EXPECT_EQ(s.Delete(4, 99), 4);
    EXPECT_EQ(s.Insert(99, '!'), 5);
    EXPECT_EQ(s.Insert(-1, "<"), 6);
    EXPECT_STREQ(s, "<on t!");
}

TEST(CString, Trimming)
{
    CString s(" \t\r\nword \n");
    EXPECT_STREQ(s.Trim(), "word");
    // The argument is a set of characters, not a prefix: x, x and y go, and trimming stops at "w".
    CString t("xxyword yx");
    EXPECT_STREQ(t.TrimLeft("xy"), "word yx");
    EXPECT_STREQ(t.TrimRight("xy"), "word ");
    EXPECT_STREQ(t.TrimRight(' '), "word");
    CString all("xyx");
    EXPECT_STREQ(all.Trim("xy"), "");
}

TEST(CString, ComparisonAndCase)
{
    EXPECT_LT(CString("abc").Compare("abd"), 0);
    EXPECT_GT(CString("\xE9").Compare("z"), 0);  // bytes compare unsigned
    EXPECT_EQ(CString("Caf\xC9").CompareNoCase("cAF\xE9"), 0);
    EXPECT_LT(CString("a").CompareNoCase("B"), 0);
    // The literal is split because a hex escape takes every hex digit after it, and the "e" would
    // become part of it.
    CString s("Stra\xDF"
              "e \xE9t\xE9");
    EXPECT_STREQ(s.MakeUpper(), "STRA\xDF"
                                "E \xC9T\xC9");
    EXPECT_STREQ(s.MakeLower(), "stra\xDF"
                                "e \xE9t\xE9");
}

TEST(CString, FormatAndBuffers)
{
    CString s;
    s.Format("%s=%d", "x", 42);
    EXPECT_STREQ(s, "x=42");
    s.Format("%s", std::string(5000, 'a').c_str());
    EXPECT_EQ(s.GetLength(), 5000);

    char* buffer = s.GetBuffer(10);
    strcpy(buffer, "short");
    // With no argument the length is found from the first zero byte; the calls below pass it,
    // since their bytes lack a terminator at that place or contain a zero.
    s.ReleaseBuffer();
    EXPECT_STREQ(s, "short");
    buffer = s.GetBuffer(100);
    buffer[99] = 'z';
    s.ReleaseBuffer(2);
    EXPECT_STREQ(s, "sh");
    memcpy(s.GetBufferSetLength(3), "a\0b", 3);
    s.ReleaseBuffer(3);
    EXPECT_EQ(s.GetLength(), 3);
}

TEST(CString, Concatenation)
{
    // One operand of each + has to be a CString, as two plain literals cannot be added.
    CString s = "a" + CString("b") + 'c';
    s = 'x' + s + "y";
    EXPECT_STREQ(s, "xabcy");
    EXPECT_TRUE(s == "xabcy");
    EXPECT_TRUE("xabcy" == s);
    // Mixed comparisons compare texts, never pointers.
    const char before[] = "b";
    const CString after("c");
    EXPECT_TRUE(before < after && after > before && before <= after && after >= before);
    EXPECT_TRUE(after > "b" && "d" > after && after <= "c" && "c" >= after);
    EXPECT_TRUE(CString(static_cast<LPCTSTR>(nullptr)).IsEmpty());
    EXPECT_STREQ(CString('-', 3), "---");
}
