#include "script/system/SystemCalls.h"

bool ReadLocalClock(std::tm& now)
{
    const std::time_t seconds = std::time(nullptr);
    return localtime_s(&now, &seconds) == 0;
}

BOOL ReadSystemVersion(OSVERSIONINFOA* version)
{
    return ::GetVersionExA(version);
}

BOOL RequestReboot()
{
    return ::ExitWindowsEx(EWX_REBOOT, 0);
}
