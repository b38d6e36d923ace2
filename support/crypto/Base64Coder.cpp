/*
 * Turns bytes into Base64 text and back. Encode works in groups of three bytes and starts new
 * lines as it goes, with the line position kept in the object; EncodeToString sizes its buffer
 * with GetEncodedSize and then calls Encode. Decode keeps no state in the object and checks the
 * text while it writes, so after a return of 0 the output may already be partly filled.
 */
#include "support/crypto/Base64Coder.h"

#include <new>
#include <string>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const int kDefaultLineLength = 76;

bool IsSkipped(unsigned char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

// Characters outside the alphabet count as the digit 0, as they always have.
BYTE DigitValue(unsigned char ch)
{
    static const struct Table
    {
        BYTE values[256] = {};
        Table()
        {
            for (int i = 0; i < 64; ++i)
                values[static_cast<unsigned char>(kAlphabet[i])] = BYTE(i);
        }
    } table;
    return table.values[ch];
}

}  // namespace

CBase64Coder::CBase64Coder() : CBase64Coder(kDefaultLineLength) {}

CBase64Coder::CBase64Coder(int lineLength) : m_lineLength(lineLength > 0 ? lineLength : 0), m_lineChars(0) {}

ULONGLONG CBase64Coder::GetEncodedSize(ULONGLONG count) const
{
    // The 4 covers the last, incomplete group: 4 bytes give 5 + 4 = 9, enough for the 8 characters
    // written.
    const ULONGLONG chars = count * 4 / 3 + (count % 3 ? 4 : 0);
    if (m_lineLength == 0)
        return chars;
    // One break per full line plus one more, because a line already begun by an earlier call can
    // break sooner.
    return chars + 2 * (chars / m_lineLength) + 2;
}

ULONGLONG CBase64Coder::GetDecodedSize(ULONGLONG length)
{
    if (length <= 3)
        return 0;
    return (length + length % 4) / 4 * 3;
}

UINT CBase64Coder::Encode(const BYTE* data, UINT count, char* output, int lineLength)
{
    if (!data || !output)
        return 0;
    UINT written = 0;
    auto put = [&](char ch) {
        // The break is written only when another character follows, so a text never ends with CR
        // LF: from a fresh line, 57 bytes fill 76 characters and get no break.
        if (lineLength > 0 && m_lineChars >= lineLength) {
            output[written++] = '\r';
            output[written++] = '\n';
            m_lineChars = 0;
        }
        output[written++] = ch;
        ++m_lineChars;
    };
    for (UINT i = 0; i < count; i += 3) {
        const UINT left = count - i;
        const DWORD group =
            DWORD(data[i]) << 16 | (left > 1 ? DWORD(data[i + 1]) << 8 : 0) | (left > 2 ? DWORD(data[i + 2]) : 0);
        put(kAlphabet[(group >> 18) & 63]);
        put(kAlphabet[(group >> 12) & 63]);
        put(left > 1 ? kAlphabet[(group >> 6) & 63] : '=');
        put(left > 2 ? kAlphabet[group & 63] : '=');
    }
    return written;
}

CString CBase64Coder::EncodeToString(const BYTE* data, UINT count, int lineLength)
{
    if (!data)
        return CString();
    const ULONGLONG bound = CBase64Coder(lineLength).GetEncodedSize(count);
    std::string text;
    if (bound > text.max_size())
        return CString();
    try {
        text.resize(size_t(bound));
    } catch (const std::bad_alloc&) {
        return CString();
    }
    text.resize(Encode(data, count, &text[0], lineLength));
    return CString(text);
}

CString CBase64Coder::EncodeToString(const BYTE* data, UINT count)
{
    return EncodeToString(data, count, m_lineLength);
}

// Padding may only close the text: "=" in the third place of a group must
// be followed by a second one, and no group may follow a padded one.
// Anything else would leave holes or stray bytes in the output.
UINT CBase64Coder::Decode(LPCSTR text, UINT length, BYTE* output, UINT size) const
{
    if (!text || !output)
        return 0;
    UINT written = 0;
    DWORD group = 0;
    int digits = 0;
    int padding = 0;
    bool closed = false;
    for (UINT i = 0; i < length; ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (IsSkipped(ch))
            continue;
        if (closed)
            return 0;
        if (ch == '=')
            ++padding;
        else if (padding > 0)
            return 0;
        group = group << 6 | (ch == '=' ? 0 : DigitValue(ch));
        if (++digits < 4)
            continue;
        // Reached by a group such as A===, whose single digit holds only 6 bits and gives no whole
        // byte.
        if (padding > 2)
            return 0;
        const UINT bytes = 3 - padding;
        // written never exceeds size, so the subtraction cannot wrap.
        if (bytes > size - written)
            return 0;
        // TWE= has one padding sign, so bits 23 to 16 and 15 to 8 come out as Ma and the rest is
        // dropped.
        for (UINT b = 0; b < bytes; ++b)
            output[written++] = BYTE(group >> (16 - 8 * b));
        closed = padding > 0;
        group = 0;
        digits = 0;
    }
    // A text that stops inside a group is refused as a whole.
    return digits == 0 ? written : 0;
}

UINT CBase64Coder::Decode(const CString& text, BYTE* output, UINT size) const
{
    return Decode(text.GetString(), UINT(text.GetLength()), output, size);
}
