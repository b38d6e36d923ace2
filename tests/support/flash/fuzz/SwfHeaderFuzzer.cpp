// Reads hostile bytes as a Flash movie: signature, compressed body and the
// bit-packed frame rectangle.
#include "support/flash/QZFlashFileInfo.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

const std::string& MoviePath()
{
    static const std::string path = [] {
        char pattern[] = "/tmp/qz-swf-fuzz-XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        return std::string(pattern) + "/movie.swf";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    std::ofstream(MoviePath(), std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    CQZFlashFileInfo info;
    if (!info.ReadFile(MoviePath().c_str()))
        return 0;
    int height = 0, width = 0;
    if (!info.ReadFrameSize(height, width) && (height != 0 || width != 0))
        std::abort();
    // Keep reading well past the header: the reader must stay inside it.
    for (UINT bits = 0; bits <= 40; ++bits)
        info.ReadSignedBits(bits);
    return 0;
}
