// Feeds arbitrary bytes to the PCX reader at every depth it takes.
#include "platform/imgkit/PcxReader.h"

#include <initializer_list>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const imgkit::ByteSpan bytes{data, size};
    imgkit::ImageInfo info;
    imgkit::QueryPcx(bytes, info);
    imgkit::KitBitmap palette;
    imgkit::QueryPcxPalette(bytes, palette);
    for (int depth : {1, 8, 24, 32}) {
        imgkit::KitBitmap image;
        imgkit::ReadPcx(bytes, depth, image);
    }
    return 0;
}
