// The system libraries the engine loads at their first use rather than at
// start (see qz_delay_load): when one cannot be loaded, or lacks the function
// asked for, the engine says which and ends with exit code 1 instead of
// failing in the middle of the call.
#include <windows.h>

#include <delayimp.h>

#include <cstdio>

namespace {

FARPROC WINAPI OnDelayLoadFailure(unsigned notification, PDelayLoadInfo info)
{
    char text[MAX_PATH + 64];
    if (notification == dliFailLoadLib)
        std::snprintf(text, sizeof text, "Error: Could not load %s.", info->szDll);
    else
        std::snprintf(text, sizeof text, "Error: %s lacks a function the program needs.", info->szDll);
    MessageBoxA(nullptr, text, "Error", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    ExitProcess(1);
}

const struct FailureHook
{
    FailureHook() { __pfnDliFailureHook2 = &OnDelayLoadFailure; }
} kFailureHook;

}  // namespace
