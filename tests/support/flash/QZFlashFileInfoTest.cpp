/*
 * Checks how movie headers are read, using movies put together byte by byte. FrameRect packs the
 * rectangle, Body appends what follows it, and Movie puts the eight header bytes in front and
 * compresses the body unless the signature starts with F. The fixture writes the result to a file
 * and loads it into one shared reader; the frame size or single bits are then asked of what was
 * loaded last, so Read has to come first.
 */
#include "support/flash/QZFlashFileInfo.h"

#include "tests/support/files/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<unsigned char> Bytes;

// Packs the frame rectangle as a movie stores it: a 5-bit field width, then
// four signed fields of that width, most significant bit first.
Bytes FrameRect(unsigned bits, long xMin, long xMax, long yMin, long yMax)
{
    Bytes out;
    // Starting as if a byte were full makes the first bit open a new one.
    unsigned used = 8;
    auto put = [&](unsigned long value, unsigned count) {
        // Inside the loop count is already the index of the bit to write, so five bits run from 4
        // down to 0. The value 15 gives 01111, and three zero bits after it complete the byte
        // 0x78.
        while (count-- > 0) {
            if (used == 8) {
                out.push_back(0);
                used = 0;
            }
            if ((value >> count) & 1)
                out.back() |= static_cast<unsigned char>(0x80 >> used);
            ++used;
        }
    };
    put(bits, 5);
    // A negative value becomes its two's complement, of which put takes the low bits: -200 in 12
    // bits is 0xF38. The caller has to choose a width that holds all four values.
    for (long value : {xMin, xMax, yMin, yMax})
        put(static_cast<unsigned long>(value), bits);
    return out;
}

// Frame rectangle, frame rate 24, one frame, an end tag, and filler.
Bytes Body(const Bytes& rect, size_t filler = 12)
{
    Bytes body = rect;
    body.insert(body.end(), {0, 24, 1, 0, 0, 0});
    body.insert(body.end(), filler, 0x11);
    return body;
}

// Writes the length over bytes 4 to 7, low byte first, so the movie must have its eight header
// bytes already. It works on a copy and leaves the caller's movie alone.
Bytes WithLength(Bytes movie, DWORD length)
{
    for (int i = 0; i < 4; ++i)
        movie[4 + i] = static_cast<unsigned char>(length >> (8 * i));
    return movie;
}

Bytes Movie(const char* signature, unsigned char version, const Bytes& body)
{
    Bytes movie(signature, signature + 3);
    movie.push_back(version);
    movie.resize(8);
    // The length is that of the uncompressed movie with its header, for a compressed one too.
    movie = WithLength(movie, DWORD(8 + body.size()));
    // ZWS takes the compressed path as well, so such a movie differs from a CWS one only in its
    // signature.
    if (signature[0] == 'F') {
        movie.insert(movie.end(), body.begin(), body.end());
        return movie;
    }
    // compressBound gives the most that may be needed; compress then sets size to what it really
    // wrote, and only that much is appended.
    uLongf size = compressBound(uLong(body.size()));
    Bytes packed(size);
    EXPECT_EQ(Z_OK, compress(packed.data(), &size, body.data(), uLong(body.size())));
    movie.insert(movie.end(), packed.begin(), packed.begin() + long(size));
    return movie;
}

const Bytes kStageRect = FrameRect(15, 0, 11000, 0, 8000);  // 550 x 400

class QZFlashFileInfoTest : public testing::Test
{
protected:
    BOOL Read(const Bytes& file) { return m_info.ReadFile(m_folder.Write("movie.swf", file).c_str()); }

    TempFolder m_folder;
    CQZFlashFileInfo m_info;
};

TEST_F(QZFlashFileInfoTest, UncompressedMovieSize)
{
    ASSERT_TRUE(Read(Movie("FWS", 8, Body(kStageRect))));
    int height = -1, width = -1;
    ASSERT_TRUE(m_info.ReadFrameSize(height, width));
    EXPECT_EQ(400, height);
    EXPECT_EQ(550, width);
}

TEST_F(QZFlashFileInfoTest, CompressedMovieSizeComesFromTheInflatedBody)
{
    ASSERT_TRUE(Read(Movie("CWS", 6, Body(kStageRect, 5000))));
    int height = 0, width = 0;
    ASSERT_TRUE(m_info.ReadFrameSize(height, width));
    EXPECT_EQ(400, height);
    EXPECT_EQ(550, width);
}

TEST_F(QZFlashFileInfoTest, RectanglesTruncateTowardZero)
{
    // There are 20 twips to a pixel, and a fraction is dropped. In the first case the width is 219
    // + 200 = 419 twips, or 20 pixels, and the height 39 twips, or 1. In the second, 80 - 100 =
    // -20 twips gives a width of -1, so a reversed rectangle is not refused.
    const struct
    {
        Bytes rect;
        int height;
        int width;
    } cases[] = {
        {FrameRect(12, -200, 219, 0, 39), 1, 20},
        {FrameRect(20, 100, 80, 0, 400000), 20000, -1},
        {FrameRect(0, 0, 0, 0, 0), 0, 0},
        {FrameRect(30, -536870912, 536870911, 0, 20), 1, 53687091},  // widest that fits
    };
    for (const auto& c : cases) {
        for (const char* signature : {"FWS", "CWS"}) {
            SCOPED_TRACE(testing::PrintToString(c.rect) + signature);
            // Of the 21 header bytes of an uncompressed movie, 8 come before the rectangle, which
            // leaves 13. The 30-bit case takes 5 + 4 * 30 = 125 bits, or 16 bytes, so it can be
            // read only from the compressed movie.
            const bool fits = signature[0] == 'C' || c.rect.size() <= 13;
            ASSERT_TRUE(Read(Movie(signature, 9, Body(c.rect))));
            int height = 0, width = 0;
            EXPECT_EQ(fits, bool(m_info.ReadFrameSize(height, width)));
            if (fits) {
                EXPECT_EQ(c.height, height);
                EXPECT_EQ(c.width, width);
            }
        }
    }
}

TEST_F(QZFlashFileInfoTest, FieldsBeyondTheHeaderHeldFailCleanly)
{
    // 24-bit fields end exactly at the 21st byte of an uncompressed header;
    // 25-bit ones reach past it, and 31-bit ones past the 24 bytes held for
    // a compressed movie.
    const struct
    {
        const char* signature;
        unsigned bits;
        bool fits;
    } cases[] = {{"FWS", 24, true}, {"FWS", 25, false}, {"CWS", 31, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        // With 24-bit fields the rectangle takes 101 bits, or 13 bytes; with 25-bit fields 14
        // bytes, and with 31-bit fields 17. The file is accepted in each case, and only reading
        // the size may fail.
        ASSERT_TRUE(Read(Movie(c.signature, 9, Body(FrameRect(c.bits, 1, 2, 3, 4), 0))));
        int height = -1, width = -1;
        EXPECT_EQ(c.fits, bool(m_info.ReadFrameSize(height, width)));
        if (!c.fits) {
            EXPECT_EQ(0, height);
            EXPECT_EQ(0, width);
        }
    }
}

TEST_F(QZFlashFileInfoTest, Signatures)
{
    // Version 0 passes with both signatures; otherwise a compressed movie needs at least version
    // 6. The signature is compared with regard to case.
    const struct
    {
        const char* signature;
        unsigned char version;
        bool valid;
    } cases[] = {
        {"FWS", 0, true},   {"FWS", 1, true},   {"FWS", 5, true},  {"FWS", 10, true},
        {"CWS", 0, true},   {"CWS", 1, false},  {"CWS", 5, false}, {"CWS", 6, true},
        {"CWS", 255, true}, {"ZWS", 10, false}, {"FWs", 8, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.valid, bool(Read(Movie(c.signature, c.version, Body(kStageRect)))))
            << c.signature << " " << int(c.version);
}

TEST_F(QZFlashFileInfoTest, NotAMovie)
{
    Bytes movie = Movie("FWS", 8, Body(kStageRect));
    EXPECT_FALSE(Read(Bytes(movie.begin(), movie.begin() + 20)));
    // 21 bytes are the least that is accepted. The length field still says 35 here, so it is not
    // held against the size of the file.
    EXPECT_TRUE(Read(Bytes(movie.begin(), movie.begin() + 21)));
    EXPECT_FALSE(Read({}));
    EXPECT_FALSE(m_info.ReadFile(m_folder.Path("missing.swf").c_str()));
    EXPECT_FALSE(m_info.ReadFile(""));
    EXPECT_FALSE(m_info.ReadFile(nullptr));
    const std::string folder = m_folder.Path("folder.swf");
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(m_info.ReadFile(folder.c_str()));
}

TEST_F(QZFlashFileInfoTest, HostileCompressedHeadersFailCleanly)
{
    const Bytes good = Movie("CWS", 8, Body(kStageRect));
    // The header stays valid, so the refusal has to come from inflating. The body now starts with
    // 40 and 77, which is no zlib header, as 40 * 256 + 77 is not a multiple of 31.
    Bytes garbage = good;
    for (size_t i = 8; i < garbage.size(); ++i)
        garbage[i] = static_cast<unsigned char>(i * 37);
    // The lengths 0 and 7 are less than the eight header bytes they should include. The cut stream
    // keeps three bytes of its compressed body.
    const struct
    {
        const char* what;
        Bytes file;
    } cases[] = {
        {"length field 0", WithLength(good, 0)},
        {"length field 7", WithLength(good, 7)},
        {"no body", Bytes(good.begin(), good.begin() + 8)},
        {"cut stream", Bytes(good.begin(), good.begin() + 11)},
        {"not deflate", garbage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Read(c.file));
    }
}

TEST_F(QZFlashFileInfoTest, CompressedLengthFieldDoesNotSizeAnything)
{
    // A length field of 4 GB is neither allocated nor trusted: only the first
    // body bytes are inflated.
    ASSERT_TRUE(Read(WithLength(Movie("CWS", 8, Body(kStageRect)), 0xFFFFFFFF)));
    int height = 0, width = 0;
    EXPECT_TRUE(m_info.ReadFrameSize(height, width));
    EXPECT_EQ(550, width);
}

TEST_F(QZFlashFileInfoTest, ShortInflatedBodyLimitsTheReader)
{
    // Nine body bytes: the rectangle fits, a wider one would not.
    ASSERT_TRUE(Read(Movie("CWS", 8, Bytes{FrameRect(15, 0, 11000, 0, 8000)})));
    int height = 0, width = 0;
    EXPECT_TRUE(m_info.ReadFrameSize(height, width));
    EXPECT_EQ(400, height);
    // The first five bits give a field width of 31, which calls for 129 bits where only 24 were
    // inflated. The file itself is accepted; the size is what fails.
    ASSERT_TRUE(Read(Movie("CWS", 8, Bytes(3, 0xFF))));
    EXPECT_FALSE(m_info.ReadFrameSize(height, width));
}

TEST_F(QZFlashFileInfoTest, BitReaderCrossesBytes)
{
    // After a Read the bit reader stands at the first byte of the file, signature included, and
    // each call goes on where the last one ended.
    ASSERT_TRUE(Read(Movie("FWS", 8, Body(kStageRect))));
    // 'F' 0x46, 'W' 0x57, 'S' 0x53, version 8
    EXPECT_EQ(0x4u, m_info.ReadBits(4));
    // The low half of 0x46 and the high half of 0x57 together give 0x65.
    EXPECT_EQ(0x65u, m_info.ReadBits(8));
    EXPECT_EQ(0x7u, m_info.ReadBits(4));
    EXPECT_EQ(2, m_info.ReadSignedBits(3));  // 0x53: 010 10 011
    // The two bits 10 have their sign bit set, so they read as -2 and not 2.
    EXPECT_EQ(-2, m_info.ReadSignedBits(2));
    EXPECT_EQ(0x3u, m_info.ReadBits(3));
    EXPECT_EQ(0x08u, m_info.ReadBits(8));
    // A width of 0 reads nothing and gives 0, which the rectangle with 0-bit fields relies on.
    EXPECT_EQ(0u, m_info.ReadBits(0));
}

}  // namespace
