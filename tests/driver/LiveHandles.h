// Live GDI and USER objects of the test program, counted where the system's
// own count is not to be had (Wine's GetGuiResources answers 0): the
// program's imports of the functions that make and free them are routed
// through counters, so every object our code makes and frees is seen.
// Objects the system makes for itself are not. Counting starts with the
// first Start() and lasts for the program.
#pragma once

#include <windows.h>

#include <cstddef>

namespace qzdrv {

class LiveHandles
{
public:
    // Routes the imports of the program's executable through the counters.
    static bool Start();
    // GDI objects and DCs made and not deleted, icons and cursors made and
    // not destroyed, windows made and not destroyed.
    static size_t Gdi();
    static size_t User();
};

}  // namespace qzdrv
