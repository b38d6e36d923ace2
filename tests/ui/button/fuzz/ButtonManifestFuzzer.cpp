// Fuzz target over the button-file manifest reader: the input is the
// manifest text, cut at its first zero byte as the loader cuts it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/button/CQZButton.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CQZButton button;
    button.ParseManifest(text.c_str());
    return 0;
}
