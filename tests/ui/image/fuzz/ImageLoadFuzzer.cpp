// Feeds arbitrary bytes to the image class's memory load, with content
// detection and with every type hint, so that the glue around libpng,
// libjpeg, libtiff and giflib sees hostile data too.
#include "ui/image/CISImageEx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int hint = size ? data[0] % (IFT_UNKNOWN + 1) : IFT_UNKNOWN;
    CISImageEx image;
    image.LoadFromMemory(data, static_cast<UINT>(size), TRUE, hint, size > 1 ? data[1] % 3 : 0);
    image.LoadFromMemory(data, static_cast<UINT>(size), FALSE, IFT_UNKNOWN, 0);
    return 0;
}
