// Feeds arbitrary bytes to the PSD reader at every depth it takes.
#include "platform/imgkit/PsdReader.h"

#include <initializer_list>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const imgkit::ByteSpan bytes{data, size};
    imgkit::ImageInfo info;
    imgkit::QueryPsd(bytes, info);
    imgkit::KitBitmap palette;
    imgkit::QueryPsdPalette(bytes, palette);
    for (int depth : {1, 8, 24, 32}) {
        imgkit::KitBitmap image;
        imgkit::ReadPsd(bytes, depth, image);
    }
    return 0;
}
