// The input as an icon file: either an error and no bitmap, or a 32-bit
// bitmap within the kit's limits.
#include "platform/imgkit/KitBitmap.h"
#include "platform/skinkit/IconReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    imgkit::KitBitmap image;
    const int result = skinkit::ReadFirst32BitIcon({data, size}, image);
    if (result != imgkit::kOk && !image.Empty())
        abort();
    if (result == imgkit::kOk && (image.Bits() != 32 || image.Width() <= 0 || image.Height() <= 0))
        abort();
    return 0;
}
