/*
 * Checks the Base64 coder in both directions: known vectors, line breaking, size estimates, and
 * the handling of blanks, foreign characters, malformed text and missing input. Most decoding goes
 * through one helper that guards the end of the output buffer, so those checks also catch writes
 * past it. A refused text shows as an empty result.
 */
#include "support/crypto/Base64Coder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<unsigned char> Bytes;

const BYTE* Data(const std::string& text)
{
    return reinterpret_cast<const BYTE*>(text.data());
}

std::string Decoded(const std::string& text, UINT size = 64)
{
    // One byte more than the decoder is told of; its 0xEE must survive the call.
    std::vector<BYTE> out(size + 1, 0xEE);
    const UINT count = CBase64Coder().Decode(text.c_str(), UINT(text.size()), out.data(), size);
    EXPECT_EQ(0xEE, out[size]) << "wrote past the buffer";
    return std::string(out.begin(), out.begin() + count);
}

TEST(Base64CoderTest, Rfc4648Vectors)
{
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& v : vectors) {
        CBase64Coder coder(0);
        EXPECT_EQ(v.second, std::string(coder.EncodeToString(Data(v.first), UINT(v.first.size()))));
        EXPECT_EQ(v.first, Decoded(v.second));
    }
}

TEST(Base64CoderTest, AllByteValuesRoundTrip)
{
    Bytes bytes(256);
    for (int i = 0; i < 256; ++i)
        bytes[i] = BYTE(i);
    // The default line length is 76, so the 344 characters for 256 bytes span several lines, and
    // decoding has to step over the breaks.
    const CString text = CBase64Coder().EncodeToString(bytes.data(), 256);
    Bytes back(256);
    EXPECT_EQ(256u, CBase64Coder().Decode(text, back.data(), 256));
    EXPECT_EQ(bytes, back);
}

TEST(Base64CoderTest, LineBreaksEveryLineLengthButNotAtTheEnd)
{
    CBase64Coder coder(4);
    // Nine bytes make twelve characters, three full lines of four; the last full line gets no
    // break after it.
    EXPECT_EQ("Zm9v\r\nYmFy\r\nYmF6", std::string(coder.EncodeToString(Data("foobarbaz"), 9)));
    // 57 bytes fill one 76-character line exactly; one more starts a second.
    const std::string bytes(58, 'x');
    EXPECT_EQ(76, CBase64Coder().EncodeToString(Data(bytes), 57).GetLength());
    const std::string two(CBase64Coder().EncodeToString(Data(bytes), 58));
    // The search starts behind the break at 76, so any second break would be found.
    EXPECT_EQ(std::string::npos, two.find('\r', 77));
    EXPECT_EQ("\r\n", two.substr(76, 2));
}

TEST(Base64CoderTest, LinePositionCarriesOverBetweenCalls)
{
    CBase64Coder coder(6);
    std::string text(coder.EncodeToString(Data("foo"), 3));
    text += coder.EncodeToString(Data("bar"), 3);
    text += coder.EncodeToString(Data("baz"), 3);
    // "foo" leaves the line at column 4 of 6, so "bar" gets two more characters in before the
    // break. The same coder object must serve all three calls.
    EXPECT_EQ("Zm9vYm\r\nFyYmF6", text);
}

TEST(Base64CoderTest, EncodedSizeIsAnUpperBound)
{
    for (int line : {0, 1, 2, 3, 4, 5, 76}) {
        for (UINT count = 0; count < 100; ++count) {
            CBase64Coder coder(line);
            const std::string bytes(count, '\xA5');
            // One byte encodes to four characters, so the measured call may have to break earlier
            // than on a fresh line. For count 0 this reads the string's terminating null.
            coder.EncodeToString(Data(bytes), 1);  // start mid-line
            EXPECT_LE(ULONGLONG(coder.EncodeToString(Data(bytes), count).GetLength()), coder.GetEncodedSize(count))
                << "line " << line << " count " << count;
        }
    }
}

TEST(Base64CoderTest, DecodedSize)
{
    // The estimate moves in steps of three and need not be exact: 5 characters give 3 bytes, but 6
    // already give 6.
    const std::pair<ULONGLONG, ULONGLONG> cases[] = {{0, 0}, {3, 0}, {4, 3}, {5, 3}, {6, 6}, {8, 6}, {10, 9}};
    for (const auto& c : cases)
        EXPECT_EQ(c.second, CBase64Coder::GetDecodedSize(c.first)) << c.first;
    // 2^32 characters no longer fit 32 bits, so the count must be held in 64; three quarters of it
    // is the expected value.
    EXPECT_EQ(3221225472ull, CBase64Coder::GetDecodedSize(0xFFFFFFFFull + 1));
}

TEST(Base64CoderTest, DecodeSkipsBlanksAndLineBreaks)
{
    EXPECT_EQ("foobar", Decoded(" Zm\t9v\r\n Ym\nFy \r\n"));
}

TEST(Base64CoderTest, CharactersOutsideTheAlphabetCountAsZero)
{
    EXPECT_EQ(Decoded("AAAA"), Decoded("!*~\xC3"));
    // These are direct neighbours of the alphabet's ranges: "[" follows Z, ":" follows 9, "@"
    // precedes A and "`" precedes a. A range check off by one would fail here.
    EXPECT_EQ(Decoded("AAAA"), Decoded("[:@`"));
}

// The whole text is refused, not just its bad end: "Zm9vY" does not yield the "foo" of its first
// group.
TEST(Base64CoderTest, MalformedTextsDecodeToNothing)
{
    const char* texts[] = {
        "Zm9vY",     // five significant characters
        "Zm9",       // an unfinished group
        "Zg==Zg==",  // a group after the padding
        "Zg=a",      // a digit after "="
        "Z===",      // three padding characters
        "====",
    };
    for (const char* text : texts)
        EXPECT_EQ("", Decoded(text)) << text;
}

TEST(Base64CoderTest, DecodeRefusesABufferTooSmall)
{
    // Six bytes are needed; with room for five nothing is returned, not a shortened text. Padding
    // counts too, so "Zg==" fits a buffer of one byte.
    EXPECT_EQ("", Decoded("Zm9vYmFy", 5));
    EXPECT_EQ("foobar", Decoded("Zm9vYmFy", 6));
    EXPECT_EQ("f", Decoded("Zg==", 1));
}

TEST(Base64CoderTest, AbsentInput)
{
    CBase64Coder coder;
    char out[8];
    BYTE bytes[8];
    EXPECT_EQ(0u, coder.Encode(nullptr, 3, out, 76));
    EXPECT_TRUE(coder.EncodeToString(nullptr, 3).IsEmpty());
    EXPECT_EQ(0u, coder.Decode(nullptr, 4, bytes, 8));
}

}  // namespace
