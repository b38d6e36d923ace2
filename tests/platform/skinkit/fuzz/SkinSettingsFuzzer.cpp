// The input as a skin's settings text: refused with the settings untouched,
// or read with a menu font name of bounded length.
#include "platform/skinkit/SkinSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    skinkit::SkinSettings settings;
    settings.normal.face = 0x123456;
    const bool read = skinkit::ParseSkinSettings(reinterpret_cast<const char*>(data), size, settings);
    if (!read && settings.normal.face != 0x123456)
        abort();
    if (settings.menuFontName.size() >= 32)
        abort();
    return 0;
}
