// Extraction into memory: one entry into the caller's block (function 9) and
// a zip entry image from memory to memory (function 10).
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/zipkit/ZipKit.h"
#include "tests/platform/zipkit/ZipKitTestSupport.h"

using namespace zipkit_test;

namespace {

// The plain files the fixtures are compared with lie in fixtures/src, relative to the working
// folder like the archives. A missing one reads as an empty string.
std::string Expected(const char* fixtureFile)
{
    return ReadFile(std::string("fixtures/src/") + fixtureFile);
}

// Extracts the entry named by spec into block, whose size at the time of the call is the limit
// given to the kit. The block is never resized, so the caller chooses the room. A null password
// leaves decryption off.
int ToMemory(const std::string& archive, const char* spec, std::vector<char>& block, const char* password = nullptr)
{
    UNZIPCMDSTRUCT cmd = UnzipRecord(UNZIP_FILETOMEM, archive);
    cmd.lpszFilespec = spec;
    cmd.wUnzipSubOptions = UNZIP_SUBOPT_MEMBLOCK;
    cmd.lpMemBlock = block.data();
    cmd.lMemBlockSize = int32_t(block.size());
    cmd.decryptFlag = password != nullptr;
    cmd.lpszDecryptCode = password;
    return UnzipExecute(&cmd);
}

}  // namespace

TEST(ZipKitMemory, ExtractsInfoZipEntriesWithTheirPassword)
{
    for (const char* name : {"readme.txt", "docs/guide.txt", "big.txt"}) {
        const std::string expected = Expected(name);
        // Exactly as long as the entry: the extraction must fill it to the last byte and needs no
        // room for a terminator.
        std::vector<char> block(expected.size());
        // The temporary string behind c_str() lives until the end of the full expression, which
        // covers the whole call.
        ASSERT_EQ(ToMemory(Fixture("secret.zip"), (std::string("\"") + name + "\"").c_str(), block, "secret"), UNZIP_OK)
            << name;
        EXPECT_EQ(std::string(block.begin(), block.end()), expected) << name;
    }
}

TEST(ZipKitMemory, PasswordFailuresGiveTheKeyCode)
{
    // big.txt has 288894 bytes, so the block is large enough and the password alone decides the
    // result.
    std::vector<char> block(300000);
    // The near misses show that case and a trailing space count. The traditional cipher checks a
    // password against a single byte, so about one wrong password in 256 gets past that check; the
    // expected code is the same either way.
    for (const char* wrong : {"Secret", "secret ", "x", "wrong password"})
        EXPECT_EQ(ToMemory(Fixture("secret.zip"), "\"big.txt\"", block, wrong), UNZIP_ERR_BAD_KEY) << wrong;
    // An encrypted entry asked for without any password gives the same code as a wrong one.
    EXPECT_EQ(ToMemory(Fixture("secret.zip"), "\"big.txt\"", block), UNZIP_ERR_BAD_KEY);
    // One byte over the limit is a fault of the request, so the syntax code is expected and not
    // the key code.
    const std::string tooLong(ZIPKIT_MAX_PASSWORD + 1, 'p');
    EXPECT_EQ(ToMemory(Fixture("secret.zip"), "\"big.txt\"", block, tooLong.c_str()), UNZIP_ERR_SYNTAX);
}

// The traditional cipher takes codes up to 65 bytes, any byte but zero.
TEST(ZipKitMemory, LongestPasswordRoundTrips)
{
    // With 65 bytes the values run from 0x80 to 0xC0: each has its high bit set, so a signed char
    // would be negative, and none is zero, which would end the string early.
    std::string password;
    for (int i = 0; i < ZIPKIT_MAX_PASSWORD; ++i)
        password += char(0x80 + i);
    const std::string archive = ScratchFolder() + "/long.zip";
    MakeArchive(archive, {{"_proj.dat", std::string(5000, 'q'), password}});
    std::vector<char> block(5000);
    ASSERT_EQ(ToMemory(archive, "\"_proj.dat\"", block, password.c_str()), UNZIP_OK);
    EXPECT_EQ(std::string(block.begin(), block.end()), std::string(5000, 'q'));
}

TEST(ZipKitMemory, BlockSizeBoundsTheExtraction)
{
    const std::string expected = Expected("readme.txt");
    std::vector<char> exact(expected.size());
    EXPECT_EQ(ToMemory(Fixture("plain.zip"), "\"readme.txt\"", exact), UNZIP_OK);
    // The ten extra bytes are marked with # and must come back unchanged: an extraction writes the
    // entry's bytes and nothing behind them.
    std::vector<char> larger(expected.size() + 10, '#');
    EXPECT_EQ(ToMemory(Fixture("plain.zip"), "\"readme.txt\"", larger), UNZIP_OK);
    EXPECT_EQ(std::string(larger.begin() + long(expected.size()), larger.end()), std::string(10, '#'));
    // One byte too few is enough for the disk-full code; a shortened entry does not count as
    // success.
    std::vector<char> shorter(expected.size() - 1);
    EXPECT_EQ(ToMemory(Fixture("plain.zip"), "\"readme.txt\"", shorter), UNZIP_ERR_DISK_FULL);
    std::vector<char> none;
    EXPECT_EQ(ToMemory(Fixture("plain.zip"), "\"readme.txt\"", none), UNZIP_ERR_SYNTAX);  // null block
}

// The directory may claim less than the data holds; the block still bounds it.
TEST(ZipKitMemory, LyingDirectorySizeCannotOverrunTheBlock)
{
    const std::string archive = ScratchFolder() + "/liar.zip";
    // Level 0 stores the content as it is, so the data keeps its 1000 bytes. A run of z cannot
    // contain the signature searched for below, so the search finds the central directory header.
    MakeArchive(archive, {{"data.bin", std::string(1000, 'z'), "", 0}});
    std::string bytes = ReadFile(archive);
    // Patch the uncompressed size (central directory, offset 24 of its header)
    // down to 10 while the stored data stays 1000 bytes.
    const size_t central = bytes.find("PK\1\2");
    ASSERT_NE(central, std::string::npos);
    // The size is little-endian over four bytes: 1000 is E8 03 00 00. Setting the low two bytes to
    // 10 and 0 gives 10, as the upper two are zero already.
    bytes[central + 24] = 10;
    bytes[central + 25] = 0;
    WriteFile(archive, bytes);
    // The block fits the claimed size and not the real one. Any failure code will do.
    std::vector<char> block(10);
    EXPECT_NE(ToMemory(archive, "\"data.bin\"", block), UNZIP_OK);
}

TEST(ZipKitMemory, MissingEntryGivesNoFiles)
{
    std::vector<char> block(100);
    // An entry missing from a good archive and a missing archive have different codes.
    EXPECT_EQ(ToMemory(Fixture("plain.zip"), "\"absent.txt\"", block), UNZIP_ERR_NO_FILES);
    EXPECT_EQ(ToMemory("fixtures/absent.zip", "\"readme.txt\"", block), UNZIP_ERR_NOT_FOUND);
}

namespace {

// The state MemProc works on, reached through the callback's user pointer. source is the image the
// kit reads, and the size of destination is set by the test and acts as the output limit. written
// holds where the last write ended, not a sum of the counts.
struct MemoryPair
{
    std::string source;
    std::vector<char> destination;
    uint32_t written = 0;
};

// One procedure serves both directions. position is an absolute offset into the source or the
// destination, count goes in as the bytes wanted or offered and comes out as the bytes really
// moved, and status tells the kit whether it may go on.
void MemProc(int operation, void* data, uint32_t* count, uint32_t position, void* user, int* status)
{
    MemoryPair& pair = *static_cast<MemoryPair*>(user);
    if (operation == ZIPKIT_MEM_READ) {
        // The comparison keeps the unsigned subtraction from wrapping when position lies at or
        // past the end; nothing is left then.
        const uint32_t left = position < pair.source.size() ? uint32_t(pair.source.size() - position) : 0;
        if (*count >= left)
            *count = left;
        // The end is announced together with the last bytes, not by a later empty read. With a
        // source of 100 bytes, a request for 64 at position 90 moves 10 and returns
        // ZIPKIT_MEM_END.
        memcpy(data, pair.source.data() + position, *count);
        *status = position + *count < pair.source.size() ? ZIPKIT_MEM_MORE : ZIPKIT_MEM_END;
        return;
    }
    // For a write the end status means that not everything fitted. With room for 100 bytes, a
    // write of 100 is taken whole and answers ZIPKIT_MEM_MORE; a write of 200 is cut to 100 and
    // answers ZIPKIT_MEM_END. The status must be set before count is cut, or the two cases would
    // look alike.
    const uint32_t room = position < pair.destination.size() ? uint32_t(pair.destination.size() - position) : 0;
    *status = *count <= room ? ZIPKIT_MEM_MORE : ZIPKIT_MEM_END;
    if (*count > room)
        *count = room;
    memcpy(pair.destination.data() + position, data, *count);
    pair.written = position + *count;
}

int MemToMem(MemoryPair& pair)
{
    // This function needs neither an archive path nor a file spec: image and output both pass
    // through the callback. The callback record is a local, which is enough because it is used
    // during the call below.
    UNZIPMEMCALLBACK callback = {};
    callback.structSize = sizeof callback;
    callback.lpMemProc = &MemProc;
    callback.lpUserData = &pair;
    UNZIPCMDSTRUCT cmd = {};
    cmd.structSize = sizeof cmd;
    cmd.Function = UNZIP_MEMTOMEM;
    cmd.lpCallbackStruct = &callback;
    return UnzipExecute(&cmd);
}

// Text that compresses well but is not one repeated byte. Its 228890 bytes are 20000 times the 7
// fixed characters plus 88890 digits.
std::string Payload()
{
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "frame " + std::to_string(i) + ";";
    return text;
}

std::string ZlibStream(const std::string& data)
{
    // compressBound gives the largest size the stream can take. compress2 replaces it with the
    // real size, and the resize cuts off the rest.
    uLongf size = compressBound(uLong(data.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(data.data()), uLong(data.size()),
              9);
    out.resize(size);
    return out;
}

// The image the Flash reader builds: 44-byte header "PK\1\2", version 10,
// method 8 at offset 10, then the zlib stream, then one zero byte.
std::string FlashImage(const std::string& stream)
{
    std::string image(44, '\0');
    memcpy(&image[0], "PK\1\2", 4);
    image[4] = 10;
    image[10] = 8;
    return image + stream + std::string(1, '\0');
}

// A local file header (method 8, no name) with raw deflate data.
std::string LocalImage(const std::string& data, uint16_t flags)
{
    const std::string wrapped = ZlibStream(data);
    // Drops the 2-byte zlib header and the 4-byte checksum at the end, which leaves raw deflate
    // data: 94 bytes out of a stream of 100.
    const std::string raw = wrapped.substr(2, wrapped.size() - 6);
    std::string image(30, '\0');
    memcpy(&image[0], "PK\3\4", 4);
    image[6] = char(flags);
    // In a local header the method is at offset 8; the central form used by FlashImage has it at
    // offset 10.
    image[8] = 8;
    return image + raw;
}

}  // namespace

TEST(ZipKitMemToMem, InflatesTheFlashImageAndALocalHeader)
{
    const std::string data = Payload();
    // The two images differ in signature, header length and in whether the deflate data has a zlib
    // wrapper, yet both must give the same bytes.
    for (const std::string& image : {FlashImage(ZlibStream(data)), LocalImage(data, 0)}) {
        MemoryPair pair{image, std::vector<char>(data.size())};
        ASSERT_EQ(MemToMem(pair), UNZIP_OK);
        EXPECT_EQ(std::string(pair.destination.begin(), pair.destination.end()), data);
    }
}

TEST(ZipKitMemToMem, StopsAtTheDestinationSizeAndSaysSo)
{
    const std::string data = Payload();
    // Room for 1000 of the 228890 bytes: the call must report the shortage, and the part that
    // fitted must still be delivered correctly.
    MemoryPair pair{FlashImage(ZlibStream(data)), std::vector<char>(1000)};
    EXPECT_EQ(MemToMem(pair), UNZIP_ERR_DISK_FULL);
    EXPECT_EQ(pair.written, 1000u);
    EXPECT_EQ(std::string(pair.destination.begin(), pair.destination.end()), data.substr(0, 1000));
}

TEST(ZipKitMemToMem, DamagedImagesGiveCodes)
{
    const std::string data = Payload();
    const std::string image = FlashImage(ZlibStream(data));
    struct Case
    {
        const char* what;
        std::string image;
        int code;
    };
    std::string corrupt = image;
    // 44 bytes of header and 2 of the zlib header come before the deflate data. The low three bits
    // of 0xFF set the final-block bit and block type 3, which deflate reserves.
    corrupt[44 + 2] = char(0xFF);  // first deflate block header: reserved type
    // An image that ends too soon gives the end-of-file code wherever it is cut, even inside the
    // header or at length 0. Wrong bytes in an image of full length give the structure code. The
    // encrypted case merely sets flag bit 0 on plain data, so the flag alone must bring the
    // refusal.
    const Case cases[] = {
        {"truncated stream", image.substr(0, image.size() / 2), UNZIP_ERR_EOF},
        {"header only", image.substr(0, 44), UNZIP_ERR_EOF},
        {"short header", image.substr(0, 20), UNZIP_ERR_EOF},
        {"empty", "", UNZIP_ERR_EOF},
        {"no signature", "XX" + image.substr(2), UNZIP_ERR_STRUCTURE},
        {"bad deflate data", corrupt, UNZIP_ERR_STRUCTURE},
        {"encrypted", LocalImage(data, 1), UNZIP_ERR_ENCRYPTED},
    };
    for (const Case& c : cases) {
        MemoryPair pair{c.image, std::vector<char>(data.size())};
        EXPECT_EQ(MemToMem(pair), c.code) << c.what;
    }
    std::string unknownMethod = image;
    // Offset 10 is the method field of this header; the stream behind it stays valid, so the
    // refusal comes from the method.
    unknownMethod[10] = 99;
    MemoryPair pair{unknownMethod, std::vector<char>(data.size())};
    EXPECT_EQ(MemToMem(pair), UNZIP_ERR_METHOD);
}

TEST(ZipKitMemToMem, RefusesAnIncompleteCallbackRecord)
{
    UNZIPCMDSTRUCT cmd = {};
    cmd.structSize = sizeof cmd;
    cmd.Function = UNZIP_MEMTOMEM;
    EXPECT_EQ(UnzipExecute(&cmd), UNZIP_ERR_SYNTAX);
    // Now the callback record is present and has the right size, and the null procedure is the
    // remaining fault.
    UNZIPMEMCALLBACK callback = {};
    callback.structSize = sizeof callback;
    cmd.lpCallbackStruct = &callback;
    EXPECT_EQ(UnzipExecute(&cmd), UNZIP_ERR_SYNTAX);  // no procedure
}
