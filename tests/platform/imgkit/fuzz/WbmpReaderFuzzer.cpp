// Feeds arbitrary bytes to the WBMP reader at every depth it takes.
#include "platform/imgkit/WbmpReader.h"

#include <initializer_list>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const imgkit::ByteSpan bytes{data, size};
    imgkit::ImageInfo info;
    imgkit::QueryWbmp(bytes, info);
    for (int depth : {1, 8, 24, 32}) {
        imgkit::KitBitmap image;
        imgkit::ReadWbmp(bytes, depth, image);
    }
    return 0;
}
