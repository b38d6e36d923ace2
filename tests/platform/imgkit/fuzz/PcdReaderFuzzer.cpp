// Feeds arbitrary bytes to the PCD reader at every depth it takes.
#include "platform/imgkit/PcdReader.h"

#include <initializer_list>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const imgkit::ByteSpan bytes{data, size};
    imgkit::ImageInfo info;
    imgkit::QueryPcd(bytes, info);
    for (int depth : {1, 8, 24, 32}) {
        imgkit::KitBitmap image;
        imgkit::ReadPcd(bytes, depth, image);
    }
    return 0;
}
