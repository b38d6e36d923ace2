// The test thread's own message loop, for controls and windows a test creates
// in its process.
#pragma once

#include <windows.h>

namespace qzdrv {

// Handles every message waiting now; given a time, also every message that
// arrives within it (timers and posted work run meanwhile).
inline void PumpMessages(DWORD dwMilliseconds = 0)
{
    const DWORD dwEnd = ::GetTickCount() + dwMilliseconds;
    for (;;) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (static_cast<LONG>(::GetTickCount() - dwEnd) >= 0)
            return;
        ::Sleep(1);
    }
}

}  // namespace qzdrv
