/*
 * Supplies the byte-level character rules and the UTF-16 conversions for ANSI text. On Windows the
 * calls go to the system, with Wide and Narrow doing the conversions for both the system code page
 * and a named one. Elsewhere, tables and ranges for Windows-1252 do the work, one byte for each
 * UTF-16 unit. FromUtf16 can report through lossy that characters were replaced; the pointer may
 * be null.
 */
#include "platform/afx/CodePage.h"

#include <climits>

size_t CodePage::CharLength(const char* text, size_t length, size_t index)
{
    // A lead byte with nothing after it counts as one byte, so a caller stepping by this length
    // never passes the end.
    if (index + 1 < length && IsLeadByte(static_cast<BYTE>(text[index])))
        return 2;
    return 1;
}

#ifdef _WIN32

namespace {
// Win32 counts in int; a CString never holds more than that.
bool FitsWin32(size_t length)
{
    return length <= static_cast<size_t>(INT_MAX);
}

std::u16string Wide(UINT codePage, const char* text, size_t length)
{
    if (length == 0 || !FitsWin32(length))
        return std::u16string();
    // The first call only measures and the second fills a buffer of that size. A failed
    // measurement gives 0 and so an empty result.
    int count = MultiByteToWideChar(codePage, 0, text, static_cast<int>(length), nullptr, 0);
    std::u16string wide(static_cast<size_t>(count), u'\0');
    if (count > 0)
        MultiByteToWideChar(codePage, 0, text, static_cast<int>(length), reinterpret_cast<LPWSTR>(&wide[0]), count);
    return wide;
}

std::string Narrow(UINT codePage, DWORD flags, const char16_t* text, size_t length, bool* lossy)
{
    if (lossy)
        *lossy = false;
    // Empty input returns early because the Windows call treats a length of zero as an error.
    if (length == 0 || !FitsWin32(length))
        return std::string();
    LPCWSTR wide = reinterpret_cast<LPCWSTR>(text);
    int count = WideCharToMultiByte(codePage, flags, wide, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(count), '\0');
    BOOL usedDefault = FALSE;
    if (count > 0)
        WideCharToMultiByte(codePage, flags, wide, static_cast<int>(length), &bytes[0], count, nullptr, &usedDefault);
    if (lossy)
        *lossy = usedDefault != FALSE;
    return bytes;
}
}  // namespace

bool CodePage::IsLeadByte(BYTE byte)
{
    return IsDBCSLeadByte(byte) != FALSE;
}

void CodePage::MakeUpper(char* text, size_t length)
{
    // A text too long for the Win32 count is left unchanged.
    if (FitsWin32(length))
        CharUpperBuffA(text, static_cast<DWORD>(length));
}

void CodePage::MakeLower(char* text, size_t length)
{
    if (FitsWin32(length))
        CharLowerBuffA(text, static_cast<DWORD>(length));
}

std::u16string CodePage::ToUtf16(const char* text, size_t length)
{
    return Wide(CP_ACP, text, length);
}

std::string CodePage::FromUtf16(const char16_t* text, size_t length, bool* lossy)
{
    // Without flags, Windows may put in a similar character for one the code page lacks, and that
    // does not count as lossy.
    return Narrow(CP_ACP, 0, text, length, lossy);
}

bool CodePage::IsAvailable(UINT codePage)
{
    return IsValidCodePage(codePage) != FALSE;
}

std::u16string CodePage::ToUtf16(UINT codePage, const char* text, size_t length)
{
    return Wide(codePage, text, length);
}

std::string CodePage::FromUtf16(UINT codePage, const char16_t* text, size_t length, bool* lossy)
{
    // The flag asks Windows not to substitute similar characters, unlike the overload for the
    // system code page.
    return Narrow(codePage, WC_NO_BEST_FIT_CHARS, text, length, lossy);
}

#else

namespace {
// Windows-1252 0x80..0x9F; the five unassigned bytes map to the C1
// controls of the same value, as Windows does.
const char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t ToWide(BYTE byte)
{
    // Outside this block a Windows-1252 byte equals its Unicode value. Inside it, 0x80 gives
    // 0x20AC, the euro sign.
    if (byte >= 0x80 && byte < 0xA0)
        return kHighControls[byte - 0x80];
    return byte;
}

bool ToByte(char16_t wide, BYTE& byte)
{
    // U+0080 to U+009F are left to the table search, as only five of them have a byte there.
    // U+0081 gives 0x81, but U+0080 fails, since byte 0x80 is the euro sign.
    if (wide < 0x80 || (wide >= 0xA0 && wide < 0x100)) {
        byte = static_cast<BYTE>(wide);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == wide) {
            byte = static_cast<BYTE>(0x80 + i);
            return true;
        }
    }
    // On failure byte is left untouched, and FromUtf16 relies on that.
    return false;
}

BYTE UpperOf(BYTE c)
{
    // Lower-case letters here lie 0x20 above their capitals, so 0xE9 becomes 0xC9. 0xF7 is the
    // division sign, not a letter, and the sharp s at 0xDF stays as it is.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<BYTE>(c - 0x20);
    switch (c) {
    case 0x9A: return 0x8A;  // s caron
    case 0x9C: return 0x8C;  // oe
    case 0x9E: return 0x8E;  // z caron
    // This letter needs its own case because 0xFF minus 0x20 would give 0xDF, the sharp s.
    case 0xFF: return 0x9F;  // y diaeresis
    default: return c;
    }
}

BYTE LowerOf(BYTE c)
{
    // 0xD7 is the multiplication sign, which has no lower case.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<BYTE>(c + 0x20);
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
    }
}
}  // namespace

bool CodePage::IsLeadByte(BYTE)
{
    return false;  // Windows-1252 is a single-byte code page
}

void CodePage::MakeUpper(char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(UpperOf(static_cast<BYTE>(text[i])));
}

void CodePage::MakeLower(char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(LowerOf(static_cast<BYTE>(text[i])));
}

std::u16string CodePage::ToUtf16(const char* text, size_t length)
{
    std::u16string wide(length, u'\0');
    for (size_t i = 0; i < length; ++i)
        wide[i] = ToWide(static_cast<BYTE>(text[i]));
    return wide;
}

std::string CodePage::FromUtf16(const char16_t* text, size_t length, bool* lossy)
{
    bool replaced = false;
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i) {
        // The question mark stays in place when ToByte finds no match. A surrogate pair therefore
        // becomes two of them.
        BYTE byte = '?';
        if (!ToByte(text[i], byte))
            replaced = true;
        bytes[i] = static_cast<char>(byte);
    }
    if (lossy)
        *lossy = replaced;
    return bytes;
}

// Windows-1252 alone: the functions below take no other.
bool CodePage::IsAvailable(UINT codePage)
{
    return codePage == 1252;
}

std::u16string CodePage::ToUtf16(UINT, const char* text, size_t length)
{
    // The code page argument is ignored, so callers should ask IsAvailable first.
    return ToUtf16(text, length);
}

std::string CodePage::FromUtf16(UINT, const char16_t* text, size_t length, bool* lossy)
{
    return FromUtf16(text, length, lossy);
}

#endif
