/*
 * Checks the Blowfish cipher from single blocks up to whole files. Helpers build the inputs: byte
 * patterns, buffers encrypted in memory, and files with a marker and length in front. The buffer
 * tests settle block order, key limits and padding; the file tests then compare the file functions
 * with those buffer results and check the result code for each refusal. Encrypted sets a key
 * before it encrypts, as the cipher needs one first.
 */
#include "support/crypto/BlowfishCipher.h"

#include "tests/support/files/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

typedef std::vector<unsigned char> Bytes;

// Two digits make one byte, and a single digit left at the end is dropped. Text that is not
// hexadecimal makes std::stoul throw.
Bytes FromHex(const std::string& hex)
{
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The published vectors write each 32-bit half big-endian; the cipher reads
// halves little-endian.
Bytes SwapHalves(Bytes block)
{
    // Each group of four bytes is reversed, so 01 23 45 67 becomes 67 45 23 01. The size must be a
    // multiple of four, or the swaps reach past the end.
    for (size_t half = 0; half < block.size(); half += 4) {
        std::swap(block[half], block[half + 3]);
        std::swap(block[half + 1], block[half + 2]);
    }
    return block;
}

Bytes Pattern(size_t size)
{
    Bytes bytes(size);
    // i * 7 alone repeats every 256 bytes. The added i / 251 shifts the pattern as it goes on, so
    // blocks or chunks swapped or repeated in a long file show up in a comparison.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + i / 251);
    return bytes;
}

// The key's length comes from strlen, so a key holding a zero byte would be cut short. Binary
// keys, as in the published vectors, are given to SetKey directly.
Bytes Encrypted(const Bytes& plain, const char* key, bool pad = true)
{
    CBlowfishCipher cipher;
    EXPECT_TRUE(cipher.SetKey(reinterpret_cast<const BYTE*>(key), UINT(std::strlen(key))));
    Bytes out(CBlowfishCipher::GetPaddedSize(UINT(plain.size()), pad));
    cipher.EncryptBuffer(plain.data(), out.data(), UINT(plain.size()), pad);
    return out;
}

// Ten marker bytes, then the plain length in four bytes with the lowest first (25 becomes 25, 0,
// 0, 0), then the blocks from offset 14. The length is taken as given, so tests can state a wrong
// one.
Bytes Marked(DWORD plainLength, const Bytes& cipherBlocks)
{
    Bytes file = {'Q', 'Z', 'B', 'l', 'o', 'w', 'f', 'i', 's', 'h'};
    for (int i = 0; i < 4; ++i)
        file.push_back(static_cast<unsigned char>(plainLength >> (8 * i)));
    file.insert(file.end(), cipherBlocks.begin(), cipherBlocks.end());
    return file;
}

struct Vector
{
    const char* key;
    const char* plain;
    const char* cipher;
};

TEST(BlowfishCipherTest, PublishedVectors)
{
    const Vector vectors[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
        {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
        {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
        {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
        {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
        // Keys of 1, 2, 3 and 24 bytes.
        {"F0", "FEDCBA9876543210", "F9AD597C49DB005E"},
        {"F0E1", "FEDCBA9876543210", "E91D21C1D961A6D6"},
        {"F0E1D2", "FEDCBA9876543210", "E9C2B70A1BC65CF3"},
        {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210", "05044B62FA52D080"},
    };
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.key);
        // Just the blocks are swapped; the key's bytes are used in the order they are written.
        const Bytes key = FromHex(v.key), plain = SwapHalves(FromHex(v.plain));
        const Bytes expected = SwapHalves(FromHex(v.cipher));
        CBlowfishCipher cipher;
        ASSERT_TRUE(cipher.SetKey(key.data(), UINT(key.size())));
        Bytes block(8);
        EXPECT_EQ(8u, cipher.EncryptBuffer(plain.data(), block.data(), 8, false));
        EXPECT_EQ(expected, block);
        // Source and destination are the same buffer, so this also checks decryption in place.
        cipher.DecryptBuffer(block.data(), block.data(), 8);
        EXPECT_EQ(plain, block);
    }
}

TEST(BlowfishCipherTest, TextKeyVector)
{
    // "BLOWFISH" under the alphabet, as its author published it.
    EXPECT_EQ(SwapHalves(FromHex("324ED0FEF413A203")),
              Encrypted(SwapHalves(FromHex("424C4F5746495348")), "abcdefghijklmnopqrstuvwxyz", false));
}

TEST(BlowfishCipherTest, KeyBytesBeyondTheSeventySecondHaveNoEffect)
{
    std::string key72;
    for (int i = 0; i < 72; ++i)
        key72 += char('a' + i % 26);
    EXPECT_EQ(Encrypted(Pattern(8), key72.c_str()), Encrypted(Pattern(8), (key72 + "extra").c_str()));
    // Dropping the first character changes the result, which shows that the equality above does
    // not come from a cipher that ignores its key.
    EXPECT_NE(Encrypted(Pattern(8), key72.c_str()), Encrypted(Pattern(8), key72.substr(1).c_str()));
}

TEST(BlowfishCipherTest, EmptyKeyIsRefused)
{
    CBlowfishCipher cipher;
    const BYTE key[1] = {0};
    EXPECT_FALSE(cipher.SetKey(key, 0));
    // A null key is refused even with a length that is not zero.
    EXPECT_FALSE(cipher.SetKey(nullptr, 4));

    BYTE buffer[16] = {1, 2, 3};
    const Bytes before(buffer, buffer + 16);
    EXPECT_FALSE(cipher.EncryptString(buffer, 3, ""));
    EXPECT_FALSE(cipher.EncryptString(buffer, 3, nullptr));
    EXPECT_FALSE(cipher.DecryptString(buffer, 8, ""));
    // A refused key must leave the data as it was, neither encrypted nor partly padded.
    EXPECT_EQ(before, Bytes(buffer, buffer + 16));
}

TEST(BlowfishCipherTest, PaddedSize)
{
    // Padding adds at least one byte, so a size of 8 grows to 16, while without padding a size is
    // just rounded up to whole blocks. Where the result would not fit 32 bits, the answer is 0:
    // 0xFFFFFFF8 with padding would need 2^32.
    const struct
    {
        UINT size;
        bool pad;
        UINT expected;
    } cases[] = {
        {0, true, 8},           {1, true, 8},
        {7, true, 8},           {8, true, 16},
        {16, true, 24},         {0, false, 0},
        {1, false, 8},          {8, false, 8},
        {9, false, 16},         {0xFFFFFFF8u, false, 0xFFFFFFF8u},
        {0xFFFFFFF8u, true, 0}, {0xFFFFFFF9u, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, CBlowfishCipher::GetPaddedSize(c.size, c.pad)) << c.size << " pad " << c.pad;
}

TEST(BlowfishCipherTest, PaddingHoldsItsCount)
{
    // Five bytes get three of padding, and sixteen get a whole block of eight.
    for (UINT size : {5u, 16u}) {
        SCOPED_TRACE(size);
        const Bytes plain = Pattern(size);
        Bytes data = Encrypted(plain, "key");
        ASSERT_EQ(CBlowfishCipher::GetPaddedSize(size, true), data.size());

        CBlowfishCipher cipher;
        // DecryptString leaves the padding in place, so its bytes can be examined before
        // CheckPadding runs.
        ASSERT_TRUE(cipher.DecryptString(data.data(), UINT(data.size()), "key"));
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), data.begin()));
        const BYTE count = BYTE(data.size() - size);
        for (size_t i = size; i < data.size(); ++i)
            EXPECT_EQ(count, data[i]);
        EXPECT_TRUE(CBlowfishCipher::CheckPadding(data.data(), UINT(data.size())));
        // A successful CheckPadding also overwrites the padding with zeros.
        EXPECT_EQ(Bytes(count, 0), Bytes(data.begin() + size, data.end()));
    }
}

TEST(BlowfishCipherTest, InPlaceAndSeparateOutputAgree)
{
    const Bytes plain = Pattern(21);
    Bytes inPlace = plain;
    // The buffer must have room for the padded size, here 24 bytes. The filler 0xEE has to be
    // replaced by the cipher's own padding, or the comparison fails.
    inPlace.resize(CBlowfishCipher::GetPaddedSize(21, true), 0xEE);
    CBlowfishCipher cipher;
    ASSERT_TRUE(cipher.EncryptString(inPlace.data(), 21, "secret"));
    EXPECT_EQ(Encrypted(plain, "secret"), inPlace);
}

TEST(BlowfishCipherTest, DecryptBufferLeavesATrailingPartBlockAlone)
{
    Bytes data = Encrypted(Pattern(8), "key", false);
    // Eleven bytes are one block and three left over; the three must come back unchanged.
    data.insert(data.end(), {0xA1, 0xA2, 0xA3});
    CBlowfishCipher cipher;
    ASSERT_TRUE(cipher.DecryptString(data.data(), UINT(data.size()), "key"));
    EXPECT_EQ(Pattern(8), Bytes(data.begin(), data.begin() + 8));
    EXPECT_EQ(Bytes({0xA1, 0xA2, 0xA3}), Bytes(data.begin() + 8, data.end()));
}

// The last byte says how many bytes of padding there are, from 1 to 8, and that many bytes at the
// end must hold the same value. In 3, 2, 3 the middle byte breaks the run. Data before the run
// does not matter, even if it holds the same value.
TEST(BlowfishCipherTest, CheckPadding)
{
    const struct
    {
        Bytes data;
        bool valid;
    } cases[] = {
        {{9, 9, 9, 9, 9, 9, 9, 1}, true},
        {{9, 9, 9, 9, 9, 9, 2, 2}, true},
        {{8, 8, 8, 8, 8, 8, 8, 8}, true},
        {{1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8}, true},
        {{9, 9, 9, 9, 9, 9, 9, 0}, false},  // no writer pads with nothing
        {{9, 9, 9, 9, 9, 9, 9, 9}, false},
        {{9, 9, 9, 9, 9, 3, 2, 3}, false},
        {{3, 3, 3}, false},  // shorter than a block
        {{}, false},
    };
    for (const auto& c : cases) {
        // A copy, because CheckPadding clears the padding it accepts; refused data must stay equal
        // to the original.
        Bytes data = c.data;
        const bool valid = CBlowfishCipher::CheckPadding(data.data(), UINT(data.size()));
        EXPECT_EQ(c.valid, valid) << testing::PrintToString(c.data);
        if (!valid) {
            EXPECT_EQ(c.data, data);
        }
    }
}

// Gives the file tests a scratch folder and short calls with a default key. Each call uses a new
// cipher, so no key or state carries over from encrypting to decrypting, and returns the cipher's
// result code, 0 for success.
class BlowfishFileTest : public testing::Test
{
protected:
    int Encrypt(const std::string& from, const std::string& to, const char* key = "file key")
    {
        return CBlowfishCipher().EncryptFile(from.c_str(), to.c_str(), key);
    }
    int Decrypt(const std::string& from, const std::string& to, const char* key = "file key")
    {
        return CBlowfishCipher().DecryptFile(from.c_str(), to.c_str(), key);
    }

    TempFolder m_folder;
};

TEST_F(BlowfishFileTest, RoundTripsAroundBlockAndChunkBoundaries)
{
    // The sizes lie on and next to multiples of 8 and of 32768, where a block or a chunk of
    // reading ends; the last is a multiple of neither.
    for (size_t size : {0, 1, 7, 8, 9, 15, 16, 17, 32767, 32768, 32769, 65536, 100003}) {
        SCOPED_TRACE(size);
        const Bytes plain = Pattern(size);
        const std::string source = m_folder.Write("plain.bin", plain);
        ASSERT_EQ(0, Encrypt(source, m_folder.Path("cipher.bin")));
        const Bytes cipher = TempFolder::Read(m_folder.Path("cipher.bin"));
        // A file of 17 bytes becomes 24 and one of 16 also 24. An empty file stays empty, unlike
        // an empty buffer, which is padded to 8.
        EXPECT_EQ(size == 0 ? 0 : size / 8 * 8 + 8, cipher.size());
        // No header: the cipher blocks are those of the whole buffer.
        if (size > 0) {
            EXPECT_EQ(Encrypted(plain, "file key"), cipher);
        }

        ASSERT_EQ(0, Decrypt(m_folder.Path("cipher.bin"), m_folder.Path("back.bin")));
        EXPECT_EQ(plain, TempFolder::Read(m_folder.Path("back.bin")));
    }
}

TEST_F(BlowfishFileTest, WrongKeyFailsThePaddingCheck)
{
    const std::string source = m_folder.Write("plain.txt", Pattern(100));
    ASSERT_EQ(0, Encrypt(source, m_folder.Path("cipher.bin"), "right"));
    // A wrong key could by chance leave a valid end, a final byte of 1 being enough. The fixed
    // keys and pattern make the outcome the same on each run.
    EXPECT_EQ(CBlowfishCipher::kInvalidPadding, Decrypt(m_folder.Path("cipher.bin"), m_folder.Path("out"), "wrong"));
}

TEST_F(BlowfishFileTest, PlainFormRejections)
{
    // The first three are encrypted without padding, so their chosen last bytes are what the
    // padding check sees after decryption. The last has the marker but three of the four length
    // bytes, and is therefore judged as a file without a header: the code is kInvalidPadding, not
    // kInvalidHeader.
    const struct
    {
        const char* what;
        Bytes file;
    } cases[] = {
        {"last byte 9", Encrypted({1, 2, 3, 4, 5, 6, 7, 9}, "file key", false)},
        {"last byte 0", Encrypted({1, 2, 3, 4, 5, 6, 7, 0}, "file key", false)},
        {"run differs", Encrypted({1, 2, 3, 4, 5, 3, 4, 3}, "file key", false)},
        {"part block", Bytes(13, 0x55)},
        {"short signature", {'Q', 'Z', 'B', 'l', 'o', 'w', 'f', 'i', 's', 'h', 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string source = m_folder.Write("cipher.bin", c.file);
        EXPECT_EQ(CBlowfishCipher::kInvalidPadding, Decrypt(source, m_folder.Path("out")));
    }
}

TEST_F(BlowfishFileTest, MarkedFormIsCutToItsLength)
{
    // Length 8 with padding carries 16 bytes of blocks and is cut back to 8. Length 0 without
    // padding is a header with no blocks at all, which is still accepted.
    for (DWORD length : {0u, 5u, 8u, 13u, 16u}) {
        SCOPED_TRACE(length);
        const Bytes plain = Pattern(length);
        // The padding of a marked file is not examined: take unpadded blocks too.
        for (bool pad : {true, false}) {
            const std::string source = m_folder.Write("marked.bin", Marked(length, Encrypted(plain, "file key", pad)));
            ASSERT_EQ(0, Decrypt(source, m_folder.Path("out")));
            EXPECT_EQ(plain, TempFolder::Read(m_folder.Path("out")));
        }
    }
}

TEST_F(BlowfishFileTest, MarkedFormWithALengthThatDoesNotFit)
{
    // With 24 bytes of blocks, a length of 25 exceeds them and 15 leaves nine bytes over, one more
    // than padding can explain. In the last case 20 would fit the 21 bytes left, but these are not
    // whole blocks.
    const Bytes blocks = Encrypted(Pattern(16), "file key");  // 24 bytes
    const struct
    {
        const char* what;
        Bytes file;
    } cases[] = {
        {"longer than the blocks", Marked(25, blocks)},
        {"more than a block of padding", Marked(15, blocks)},
        {"huge", Marked(0xFFFFFFFFu, blocks)},
        {"part block", Marked(20, Bytes(blocks.begin(), blocks.end() - 3))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string source = m_folder.Write("marked.bin", c.file);
        EXPECT_EQ(CBlowfishCipher::kInvalidHeader, Decrypt(source, m_folder.Path("out")));
    }
}

TEST_F(BlowfishFileTest, EmptySourceGivesEmptyDestination)
{
    const std::string source = m_folder.Write("empty", {});
    // The old content shows that the destination is really emptied, and not just left alone
    // because there was nothing to write. It is put back before the second call for the same
    // reason.
    m_folder.Write("out", {1, 2, 3});
    EXPECT_EQ(0, Decrypt(source, m_folder.Path("out")));
    EXPECT_TRUE(TempFolder::Read(m_folder.Path("out")).empty());
    m_folder.Write("out", {1, 2, 3});
    EXPECT_EQ(0, Encrypt(source, m_folder.Path("out")));
    EXPECT_TRUE(TempFolder::Read(m_folder.Path("out")).empty());
}

TEST_F(BlowfishFileTest, MissingSource)
{
    // A missing source has its own result code, the same in both directions.
    EXPECT_EQ(CBlowfishCipher::kFileNotFound, Encrypt(m_folder.Path("missing"), m_folder.Path("out")));
    EXPECT_EQ(CBlowfishCipher::kFileNotFound, Decrypt(m_folder.Path("missing"), m_folder.Path("out")));
}

TEST_F(BlowfishFileTest, EmptyKeyTouchesNoFile)
{
    const std::string source = m_folder.Write("plain", Pattern(10));
    const std::string destination = m_folder.Write("out", {7, 7, 7});
    EXPECT_EQ(CBlowfishCipher::kEmptyKey, Encrypt(source, destination, ""));
    EXPECT_EQ(CBlowfishCipher::kEmptyKey, Decrypt(source, destination, ""));
    // The key is checked before the destination is opened for writing, which would have cut it to
    // nothing.
    EXPECT_EQ(Bytes({7, 7, 7}), TempFolder::Read(destination));
}

TEST_F(BlowfishFileTest, SourceIsNeverItsOwnDestination)
{
    const Bytes plain = Pattern(40);
    const std::string source = m_folder.Write("same.bin", plain);
    // The second spelling names the same file by another path, so comparing the two strings would
    // not be enough to notice it. Opening the destination for writing would destroy the source
    // before it was read.
    const std::string spellings[] = {source, m_folder.Root() + "/./same.bin"};
    for (const std::string& destination : spellings) {
        SCOPED_TRACE(destination);
        EXPECT_EQ(CBlowfishCipher::kSharingViolation, Encrypt(source, destination));
        EXPECT_EQ(CBlowfishCipher::kSharingViolation, Decrypt(source, destination));
        EXPECT_EQ(plain, TempFolder::Read(source));
    }
}

TEST(BlowfishHeaderTest, MarkerAndLengthKeepThePositionOnFailure)
{
    Bytes marked = Marked(5, Encrypted(Pattern(5), "k"));
    // The memory file works directly on the vector's bytes. The vector must not be resized while
    // the file is in use.
    CMemFile file(marked.data(), UINT(marked.size()));
    CBlowfishCipher cipher;
    int result = -1;
    ASSERT_TRUE(cipher.HasFileMarker(file, result));
    EXPECT_EQ(0, result);
    // A found marker leaves the position behind its ten bytes, where ReadLengthHeader expects to
    // start; after the four bytes of length it stands at 14, on the first block.
    EXPECT_EQ(10u, file.GetPosition());
    EXPECT_EQ(5u, cipher.ReadLengthHeader(file, result));
    EXPECT_EQ(0, result);
    EXPECT_EQ(14u, file.GetPosition());

    // Changing the vector changes the file: the length now reads 30, with just eight bytes of
    // blocks behind it. The failed read must put the position back to 10.
    marked[10] = 30;
    file.Seek(10, CFile::begin);
    EXPECT_EQ(0u, cipher.ReadLengthHeader(file, result));
    EXPECT_EQ(CBlowfishCipher::kInvalidHeader, result);
    EXPECT_EQ(10u, file.GetPosition());

    Bytes plain = Pattern(24);
    CMemFile unmarked(plain.data(), UINT(plain.size()));
    // Starting at 3 tells a restored position from one simply set back to the beginning.
    unmarked.Seek(3, CFile::begin);
    EXPECT_FALSE(cipher.HasFileMarker(unmarked, result));
    // A missing marker is no error, as files without a header are valid; the result stays 0 and
    // the return value alone tells them apart.
    EXPECT_EQ(0, result);
    EXPECT_EQ(3u, unmarked.GetPosition());
}

}  // namespace
