/*
 * Schedules work for the next Windows start and keeps no state between calls. Deletions and moves
 * first ask GetSystemPlatformId which family runs and give up when that fails; the 95 family gets
 * a line in WININIT.INI, the others a delayed MoveFileExA. RunOnReboot makes no such choice.
 */
#include "support/system/CQZReboot.h"

#include "support/registry/CQZRegistry.h"
#include "support/system/SystemPlatform.h"
#include "support/textfiles/CQZIniFile.h"
#include "support/textfiles/CQZTextFile.h"

#include <windows.h>

const char CQZReboot::kRunOnceKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

namespace {

const DWORD kWindows95Family = VER_PLATFORM_WIN32_WINDOWS;
const int kLocalMachine = 3;

// WININIT.INI names files by their short (8.3) form when there is one.
CString GetShortPath(LPCTSTR pszPath)
{
    char shortPath[MAX_PATH] = {};
    DWORD length = ::GetShortPathNameA(pszPath, shortPath, MAX_PATH);
    // A length of MAX_PATH or more is the size needed, not a path; in both failures the path is
    // used as given.
    if (length == 0 || length >= MAX_PATH)
        return pszPath;
    return shortPath;
}

CString GetWininitPath()
{
    return GetWindowsFolder() + "\\WININIT.INI";
}

}  // namespace

CQZReboot::CQZReboot() = default;

CQZReboot::~CQZReboot() = default;

BOOL CQZReboot::DeleteOnReboot(LPCTSTR pszPath)
{
    DWORD platformId = 0;
    if (!GetSystemPlatformId(platformId))
        return FALSE;
    if (platformId == kWindows95Family)
        return AddWininitDeletion(GetWininitPath(), GetShortPath(pszPath));
    // A null destination together with the delay flag makes the system delete the file.
    return ::MoveFileExA(pszPath, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING);
}

BOOL CQZReboot::MoveOnReboot(LPCTSTR pszSource, LPCTSTR pszDestination)
{
    DWORD platformId = 0;
    if (!GetSystemPlatformId(platformId))
        return FALSE;
    if (platformId != kWindows95Family)
        return ::MoveFileExA(pszSource, pszDestination, MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING);
    CQZIniFile wininit;
    wininit.SetFile(GetWininitPath(), FALSE);
    return wininit.SetValue("Rename", pszDestination, GetShortPath(pszSource));
}

int CQZReboot::RunOnReboot(LPCTSTR pszProgram, LPCTSTR pszArguments)
{
    CString program = pszProgram;
    // Quotes the caller already put round the path come off first, so they are not doubled: C:\A
    // b\c.exe with /s becomes "C:\A b\c.exe" /s.
    program.Trim('"');
    CString quoted = "\"" + program + "\"";
    CString command = quoted;
    CString arguments = pszArguments;
    if (!arguments.IsEmpty())
        command += " " + arguments;

    CQZRegistry registry;
    if (!registry.CreateKey(kLocalMachine, kRunOnceKey) || !registry.GetAccess(kLocalMachine, kRunOnceKey, KEY_WRITE))
        return 1;
    return registry.SetValue(kLocalMachine, kRunOnceKey, quoted, command, REG_SZ) ? 0 : 2;
}

// Edits the text itself because the section may hold many NUL= lines, and a profile write would
// replace the one already there.
BOOL CQZReboot::AddWininitDeletion(LPCTSTR pszWininit, LPCTSTR pszShortPath)
{
    CString entry;
    entry.Format("NUL=%s\r\n", pszShortPath);
    CString text;
    if (::GetFileAttributesA(pszWininit) == INVALID_FILE_ATTRIBUTES)
        text = "[rename]\r\n" + entry;
    else {
        // The other entries must survive: a file that cannot be read is
        // never rewritten.
        CString old;
        if (CQZTextFile::Read(pszWininit, old) != CQZTextFile::readDone)
            return FALSE;
        CString upper = old;
        upper.MakeUpper();
        int header = upper.Find("[RENAME]");
        if (header >= 0) {
            // [RENAME] has 8 characters, and upper-casing moves nothing, so the position found in
            // upper holds in old too. With the header at 0, the new line goes in at 8.
            int afterHeader = header + 8;
            text = old.Left(afterHeader) + "\r\n" + entry + old.Mid(afterHeader);
        } else
            text = "[rename]\r\n" + entry + "\r\n" + old;
    }
    return CQZTextFile::Write(pszWininit, text) == 0;
}
