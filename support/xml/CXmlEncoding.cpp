/*
 * Converts text between UTF-16LE or UTF-8 bytes and the code page, with UTF-16 as the step in
 * between. Reading starts at `from`, so a caller can pass over leading bytes such as a byte order
 * mark. The Append methods add to `out` without clearing it, which lets a long text be converted
 * in pieces, and PieceEnd finds cuts that split no multibyte character.
 */
#include "support/xml/CXmlEncoding.h"

#include "support/strings/Utf8Decode.h"

namespace {
const char16_t kReplacement = u'?';

// Decodes one UTF-8 sequence at bytes[i]; advances i. Code points from
// 0x10000 up and bytes that start no character give kReplacement.
char16_t DecodeUtf8(const std::string& bytes, size_t& i)
{
    uint32_t codePoint = 0;
    size_t length = 1;
    const bool decoded = DecodeUtf8At(bytes.data(), bytes.size(), i, codePoint, length);
    // A failed sequence uses up one byte, so decoding resumes at the very next byte.
    i += decoded ? length : 1;
    return decoded && codePoint < 0x10000 ? static_cast<char16_t>(codePoint) : kReplacement;
}

bool IsSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}
}  // namespace

CString CXmlEncoding::FromUtf16LE(const std::string& bytes, size_t from)
{
    std::u16string wide;
    // An odd last byte is dropped: 7 bytes read from 2 give 2 units. The test keeps the unsigned
    // subtraction from wrapping when `from` lies past the end.
    size_t count = bytes.size() > from ? (bytes.size() - from) / 2 : 0;
    wide.reserve(count);
    for (size_t n = 0; n < count; ++n) {
        size_t at = from + 2 * n;
        char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) |
                                              (static_cast<unsigned char>(bytes[at + 1]) << 8));
        if (!IsSurrogate(unit)) {
            wide.push_back(unit);
            continue;
        }
        // A pair stands for one character beyond the code page: one "?".
        wide.push_back(kReplacement);
        // Only a high surrogate with a low one right after it takes two units; a lone surrogate
        // leaves the next unit to be read by itself.
        if (unit < 0xDC00 && n + 1 < count) {
            size_t next = at + 2;
            unsigned low = static_cast<unsigned char>(bytes[next]) | (static_cast<unsigned char>(bytes[next + 1]) << 8);
            if (low >= 0xDC00 && low <= 0xDFFF)
                ++n;
        }
    }
    return CString(CodePage::FromUtf16(wide.data(), wide.size()));
}

CString CXmlEncoding::FromUtf8(const std::string& bytes, size_t from)
{
    std::u16string wide;
    wide.reserve(bytes.size() > from ? bytes.size() - from : 0);
    for (size_t i = from; i < bytes.size();)
        wide.push_back(DecodeUtf8(bytes, i));
    return CString(CodePage::FromUtf16(wide.data(), wide.size()));
}

size_t CXmlEncoding::AppendUtf16LE(LPCTSTR text, int length, std::string& out)
{
    std::u16string wide = CodePage::ToUtf16(text, static_cast<size_t>(length));
    for (char16_t unit : wide) {
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>(unit >> 8));
    }
    // The result counts UTF-16 units, which is half the number of bytes appended.
    return wide.size();
}

void CXmlEncoding::AppendUtf8(LPCTSTR text, int length, std::string& out)
{
    std::u16string wide = CodePage::ToUtf16(text, static_cast<size_t>(length));
    for (char16_t unit : wide) {
        // Surrogates have no valid UTF-8 form of their own, so each half becomes a "?".
        if (IsSurrogate(unit))
            unit = kReplacement;
        if (unit < 0x80) {
            out.push_back(static_cast<char>(unit));
        } else if (unit < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
            out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        } else {
            // Three bytes cover 0x800 to 0xFFFF: 0x20AC becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
            out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        }
    }
}

// The piece can run past `size` to finish a character: lengths 1, 2 and 2 with a size of 4 end at
// 5.
int CXmlEncoding::PieceEnd(LPCTSTR text, int length, int from, int size)
{
    int end = from;
    while (end < length && end - from < size)
        end += static_cast<int>(CodePage::CharLength(text, static_cast<size_t>(length), static_cast<size_t>(end)));
    return end;
}

bool CXmlEncoding::IsUtf8(const CString& declared)
{
    // XML without a declared encoding defaults to UTF-8. Case is ignored, and just the first five
    // characters count.
    return declared.IsEmpty() || declared.Left(5).CompareNoCase("UTF-8") == 0;
}
