/*
 * Decodes the one fixed-size base image at a fixed offset in a Photo CD file. Querying and reading
 * share the same check, which proves the whole block is present, so the decoding loop needs no
 * bounds tests. The result passes through FinishRead for the requested depth.
 */
#include "platform/imgkit/PcdReader.h"

#include "platform/imgkit/PixelConvert.h"

#include <cstring>

namespace imgkit {

namespace {

constexpr size_t kSignatureOffset = 0x800;
constexpr size_t kBaseOffset = 0x30000;
constexpr int kBaseWidth = 768;
constexpr int kBaseHeight = 512;
// Each pair of rows: two luma rows, then one row each of C1 and C2 at half width.
constexpr size_t kBaseBytes = static_cast<size_t>(kBaseWidth) * kBaseHeight * 3 / 2;

int Check(ByteSpan bytes)
{
    // The size test must come first, as it keeps memcmp within the data.
    if (bytes.size < kSignatureOffset + 7 || std::memcmp(bytes.data + kSignatureOffset, "PCD_IPI", 7) != 0)
        return kErrFormat;
    return bytes.size < kBaseOffset + kBaseBytes ? kErrTruncated : kOk;
}

uint8_t Clamp(double v)
{
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v + 0.5);
}

}  // namespace

int QueryPcd(ByteSpan bytes, ImageInfo& info)
{
    if (int rc = Check(bytes))
        return rc;
    info = ImageInfo{kBaseWidth, kBaseHeight, 24, -1};
    return kOk;
}

int ReadPcd(ByteSpan bytes, int depth, KitBitmap& image)
{
    image.Free();
    if (int rc = Check(bytes))
        return rc;
    if (int rc = image.Allocate(kBaseWidth, kBaseHeight, 24))
        return rc;
    const uint8_t* block = bytes.data + kBaseOffset;
    // A block is 768 + 768 + 384 + 384 = 2304 bytes, or kBaseWidth * 3, and yields two rows.
    for (int pair = 0; pair < kBaseHeight / 2; ++pair, block += kBaseWidth * 3) {
        const uint8_t* c1 = block + 2 * kBaseWidth;
        const uint8_t* c2 = c1 + kBaseWidth / 2;
        for (int half = 0; half < 2; ++half) {
            const uint8_t* luma = block + half * kBaseWidth;
            uint8_t* out = image.Row(pair * 2 + half);
            for (int x = 0; x < kBaseWidth; ++x, out += 3) {
                // PhotoYCC to RGB.
                const double y = 1.3584 * luma[x];
                // Columns 10 and 11 share chroma sample 5. At the neutral values 156 and 137 both
                // chroma terms vanish, so luma 100 gives grey 136.
                const double chroma1 = 2.2179 * (c1[x / 2] - 156);
                const double chroma2 = 1.8215 * (c2[x / 2] - 137);
                out[0] = Clamp(y + chroma2);
                out[1] = Clamp(y - 0.194 * chroma1 - 0.509 * chroma2);
                out[2] = Clamp(y + chroma1);
            }
        }
    }
    return FinishRead(kOk, image, depth);
}

}  // namespace imgkit
