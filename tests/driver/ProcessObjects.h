// What another process holds of the system: GDI objects, USER objects,
// kernel handles, threads, resident memory and private bytes, read through the
// platform from outside. Where the system's own counts answer 0 (Wine's GetGuiResources
// and GetProcessHandleCount do), GDI objects are the live entries of the
// process's GDI handle table, USER objects its windows (top-level, child
// and message-only) and handles the system handle list's entries it owns.
// Private bytes are the committed pages of its own allocations, summed
// region by region: Wine answers 0 for another process's count.
// Needs a handle with query and read rights.
#pragma once

#include <windows.h>

#include <cstddef>

namespace qzdrv {

struct ProcessObjects
{
    size_t gdi = 0;
    size_t user = 0;
    size_t handles = 0;
    size_t residentKiB = 0;
    size_t privateKiB = 0;
    size_t threads = 0;

    static ProcessObjects Of(HANDLE process);
};

}  // namespace qzdrv
