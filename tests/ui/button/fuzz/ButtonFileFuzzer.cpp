// Fuzz target over whole button files: the input is written as the archive,
// loaded, and every state image asked for at its own size and at another.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "ui/button/CQZButton.h"

namespace {

// One scratch file per process, removed when the process ends.
char g_archivePath[64];

void RemoveArchive()
{
    unlink(g_archivePath);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    snprintf(g_archivePath, sizeof g_archivePath, "%s/button-fuzz-%d.btn", folder, int(getpid()));
    atexit(RemoveArchive);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* file = fopen(g_archivePath, "wb");
    if (!file)
        return 0;
    fwrite(data, 1, size, file);
    fclose(file);

    CQZButton button;
    if (button.LoadButtonFile(g_archivePath) != 1)
        return 0;
    for (int state = 0; state < CQZButton::stateCount; ++state) {
        button.GetStateImage(state, -1, -1);
        button.GetStateImage(state, 33, 17);
    }
    return 0;
}
