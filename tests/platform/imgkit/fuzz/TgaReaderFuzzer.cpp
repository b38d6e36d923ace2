// Feeds arbitrary bytes to the TGA reader at every depth it takes.
#include "platform/imgkit/TgaReader.h"

#include <initializer_list>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const imgkit::ByteSpan bytes{data, size};
    imgkit::ImageInfo info;
    imgkit::QueryTga(bytes, info);
    imgkit::KitBitmap palette;
    imgkit::QueryTgaPalette(bytes, palette);
    for (int depth : {1, 8, 24, 32}) {
        imgkit::KitBitmap image;
        imgkit::ReadTga(bytes, depth, image);
    }
    return 0;
}
