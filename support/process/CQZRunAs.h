// Starting a program under another account (CreateProcessWithLogonW, looked
// up by name as older systems lack it).
#pragma once

#include "platform/afx/Afx.h"

#include <windows.h>

// The arguments of the logon call, in its order; empty texts go as null
// but the command line, which always goes.
struct CQZRunAsParams
{
    CQZRunAsParams() { startupInfo.cb = sizeof(startupInfo); }

    CString userName;
    CString domain;
    CString password;
    DWORD logonFlags = 0;
    CString applicationName;
    CString commandLine;
    DWORD creationFlags = 0;
    LPVOID environment = nullptr;
    CString currentFolder;
    STARTUPINFOW startupInfo = {};
    PROCESS_INFORMATION processInfo = {};
};

class CQZRunAs
{
public:
    CQZRunAs() = default;
    virtual ~CQZRunAs() = default;

    // Nonzero when the process was started; with wait, after it ended, its
    // exit code handed out. The process's handles are closed.
    BOOL Run(CQZRunAsParams* params, BOOL wait, DWORD* exitCode);
    // The error of the last failed Run; nothing unless both are given.
    void GetLastError(CString* text, DWORD* code);

    DWORD m_errorCode = 0;
    CString m_errorText;
};

// The system's message for an error code up to its first line end;
// "Unknown error." when there is none.
CString SystemMessageText(DWORD code);
