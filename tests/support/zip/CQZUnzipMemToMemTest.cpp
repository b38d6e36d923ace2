#include "support/zip/CQZUnzipMemToMem.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/zipkit/ZipKit.h"

namespace {

std::string Body()
{
    std::string body;
    for (int i = 0; i < 5000; ++i)
        body += "shape " + std::to_string(i) + " ";
    return body;
}

// What the Flash reader builds from a compressed movie: a 44-byte header
// ("PK", 1, 2, byte 4 = 10, byte 10 = 8), the zlib stream that follows the
// movie's 8-byte header, and one more zero byte.
std::string FlashImage(const std::string& body)
{
    uLongf size = compressBound(uLong(body.size()));
    std::string stream(size, '\0');
    compress2(reinterpret_cast<Bytef*>(&stream[0]), &size, reinterpret_cast<const Bytef*>(body.data()),
              uLong(body.size()), 9);
    stream.resize(size);
    std::string image(44, '\0');
    memcpy(&image[0], "PK\1\2", 4);
    image[4] = 10;
    image[10] = 8;
    return image + stream + std::string(1, '\0');
}

}  // namespace

TEST(CQZUnzipMemToMem, InflatesACompressedMovieBody)
{
    const std::string body = Body();
    const std::string image = FlashImage(body);
    std::vector<char> destination(body.size());
    CQZUnzipMemToMem inflater;
    ASSERT_EQ(inflater.Inflate(image.data(), DWORD(image.size()), destination.data(), DWORD(destination.size())), 0);
    EXPECT_EQ(std::string(destination.begin(), destination.end()), body);
}

// A movie whose header states too small a length: the first bytes arrive,
// nothing is written past the block (the sanitizer watches the exact-size
// heap block), and the answer says the data did not fit.
TEST(CQZUnzipMemToMem, StopsAtTheDestinationSize)
{
    const std::string body = Body();
    const std::string image = FlashImage(body);
    for (DWORD size : {DWORD(0), DWORD(16), DWORD(body.size() - 1)}) {
        auto destination = std::make_unique<char[]>(size + 1);
        CQZUnzipMemToMem inflater;
        EXPECT_EQ(inflater.Inflate(image.data(), DWORD(image.size()), destination.get(), size), UNZIP_ERR_DISK_FULL)
            << size;
        EXPECT_EQ(std::string(destination.get(), size), body.substr(0, size));
    }
}

// The source ends where its size says, whether the kit's last read ends
// inside it or exactly at it.
TEST(CQZUnzipMemToMem, SourceEndsAtItsSize)
{
    const std::string body = Body();
    const std::string image = FlashImage(body);
    std::vector<char> destination(body.size());
    CQZUnzipMemToMem inflater;
    EXPECT_EQ(inflater.Inflate(image.data(), DWORD(image.size() / 2), destination.data(), DWORD(destination.size())),
              UNZIP_ERR_EOF);
    EXPECT_EQ(inflater.Inflate(image.data(), 44, destination.data(), DWORD(destination.size())), UNZIP_ERR_EOF);
    EXPECT_EQ(inflater.Inflate(nullptr, 100, destination.data(), DWORD(destination.size())), UNZIP_ERR_EOF);
    const std::string exact = image.substr(0, image.size() - 1);  // no trailing zero
    EXPECT_EQ(inflater.Inflate(exact.data(), DWORD(exact.size()), destination.data(), DWORD(destination.size())), 0);
}
