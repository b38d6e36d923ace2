// Which Windows runs: its family, version numbers and name, read once by
// the constructor.
#pragma once

#include "platform/afx/Afx.h"

class CQZOSVersionInfo
{
public:
    CQZOSVersionInfo();
    virtual ~CQZOSVersionInfo() = default;

    bool IsWindows95Family() const { return m_dwPlatformId == 1; }

    bool m_bWindows95 = false;
    bool m_bWindows98 = false;
    bool m_bWindowsME = false;
    bool m_bWindowsNT3 = false;
    bool m_bWindowsNT4 = false;
    bool m_bWindows2000 = false;
    bool m_bWindowsXP = false;
    bool m_bWindowsServer2003 = false;  // and XP x64: version 5.2
    bool m_bWindowsVista = false;       // every version 6
    DWORD m_dwPlatformId = 1;
    DWORD m_dwMajorVersion = 0;
    DWORD m_dwMinorVersion = 0;
    DWORD m_dwBuildNumber = 0;
    // Such as "Windows Vista v6.1" or "Unknown OS v10.0".
    CString m_name = "Unknown OS";

private:
    void NameWindows95Family();
    void NameNTFamily();
};
