/*
 * Asks Windows for its version, copies the numbers, then picks a flag and a name by platform: the
 * 9x family by ranges, the NT family by a table. The naming methods read the stored numbers, so
 * these are set first; the version is appended to the name last.
 */
#include "support/system/CQZOSVersionInfo.h"

#include <windows.h>

CQZOSVersionInfo::CQZOSVersionInfo()
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    if (!::GetVersionExA(&version)) {
        // Without an answer the run ends here: the numbers keep their defaults and the name gets
        // no version.
        m_bWindows95 = true;
        return;
    }
    m_dwPlatformId = version.dwPlatformId;
    m_dwMajorVersion = version.dwMajorVersion;
    m_dwMinorVersion = version.dwMinorVersion;
    if (m_dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) {
        // On this platform the high word repeats the major and minor version.
        m_dwBuildNumber = LOWORD(version.dwBuildNumber);
        NameWindows95Family();
    } else if (m_dwPlatformId == VER_PLATFORM_WIN32_NT) {
        m_dwBuildNumber = version.dwBuildNumber;
        NameNTFamily();
    }
    CString name;
    name.Format("%s v%d.%d", static_cast<LPCTSTR>(m_name), int(m_dwMajorVersion), int(m_dwMinorVersion));
    m_name = name;
}

void CQZOSVersionInfo::NameWindows95Family()
{
    // With major 4, minor 0 is Windows 95, 10 is 98 and 90 is ME.
    if (m_dwMajorVersion < 4 || (m_dwMajorVersion == 4 && m_dwMinorVersion == 0)) {
        m_bWindows95 = true;
        m_name = "Windows 95";
    } else if (m_dwMinorVersion > 10) {
        m_bWindowsME = true;
        m_name = "Windows ME";
    } else {
        m_bWindows98 = true;
        m_name = "Windows 98";
    }
}

void CQZOSVersionInfo::NameNTFamily()
{
    struct Known
    {
        DWORD major;
        int minor;  // -1 for any
        bool CQZOSVersionInfo::*flag;
        const char* name;
    };
    // The first match wins, so 5.0 and 5.2 must stand before the row that takes any 5.x.
    static const Known kKnown[] = {
        {3, -1, &CQZOSVersionInfo::m_bWindowsNT3, "Windows NT 3"},
        {4, -1, &CQZOSVersionInfo::m_bWindowsNT4, "Windows NT 4"},
        {5, 0, &CQZOSVersionInfo::m_bWindows2000, "Windows 2000"},
        {5, 2, &CQZOSVersionInfo::m_bWindowsServer2003, "Windows Server,XP x64"},
        {5, -1, &CQZOSVersionInfo::m_bWindowsXP, "Windows XP"},
        {6, -1, &CQZOSVersionInfo::m_bWindowsVista, "Windows Vista"},
    };
    for (const Known& known : kKnown) {
        if (known.major != m_dwMajorVersion || (known.minor >= 0 && DWORD(known.minor) != m_dwMinorVersion))
            continue;
        this->*known.flag = true;
        m_name = known.name;
        return;
    }
}
