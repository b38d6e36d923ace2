// Feeds arbitrary bytes to the BMP reader at every depth it takes.
#include "platform/imgkit/BmpReader.h"

#include <initializer_list>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const imgkit::ByteSpan bytes{data, size};
    imgkit::ImageInfo info;
    imgkit::QueryBmp(bytes, info);
    imgkit::KitBitmap palette;
    imgkit::QueryBmpPalette(bytes, palette);
    for (int depth : {1, 8, 24, 32}) {
        imgkit::KitBitmap image;
        imgkit::ReadBmp(bytes, depth, image);
    }
    return 0;
}
