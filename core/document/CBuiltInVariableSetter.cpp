/*
 * Publishes folders, command line, message texts and flags as Lua globals of the document's script
 * engine. SetStartupGlobals runs the whole sequence; SetAll does the part that asks Windows for
 * folders and also makes the source folder the process's current directory. The folder helpers
 * return plain strings, and Set passes them on to the engine.
 */
#include "core/document/CBuiltInVariableSetter.h"

#include "core/app/CRuntimeApp.h"
#include "core/document/CRuntimeDoc.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/CLUAEngine.h"
#include "support/system/CQZOSVersionInfo.h"
#include "platform/afxwin/CWaitCursor.h"
#include "support/system/GetSpecialFolderPath.h"

#include <lua.hpp>

#include <windows.h>
#include <shlobj.h>

namespace {

CString WithoutTrailingBackslashes(CString strPath)
{
    strPath.TrimRight('\\');
    return strPath;
}

CString FileNameOf(const CString& strPath)
{
    // Without a backslash ReverseFind gives -1, so Mid starts at 0 and the whole string is kept.
    return strPath.Mid(strPath.ReverseFind('\\') + 1);
}

// Runs a Windows folder call that takes a buffer and its size and returns a length.
template <class GetFolder>
CString SystemFolder(GetFolder getFolder)
{
    char szFolder[MAX_PATH + 1] = {};
    const UINT nLength = getFolder(szFolder, MAX_PATH);
    // A length of 0 means the call failed, and one above MAX_PATH is the size it would have
    // needed; both give an empty string.
    return nLength > 0 && nLength <= MAX_PATH ? WithoutTrailingBackslashes(szFolder) : CString();
}

}  // namespace

void CBuiltInVariableSetter::Set(LPCTSTR pszName, LPCTSTR pszValue)
{
    m_doc.GetScriptEngine().SetGlobalString(pszName, pszValue);
}

void CBuiltInVariableSetter::SetStartupGlobals()
{
    CLUAEngine& engine = m_doc.GetScriptEngine();
    engine.SetGlobalNil("_LastErrorCode");
    engine.SetGlobalString("_LastErrorMessage", "");
    {
        // The inner block ends the wait cursor as soon as the folders are set.
        CWaitCursor wait;
        SetAll();
    }
    SetCommandLineArgs();
    SetNotificationMessages();
    engine.SetGlobalBoolean("_ShowIntroVideo", TRUE);
    engine.SetGlobalBoolean("_AutoTabOrder", TRUE);
    CRuntimeApp* pApp = GetRuntimeApp();
    engine.SetGlobalBoolean("_SoundInitialized", pApp != nullptr && pApp->m_bSoundInitialized);
}

void CBuiltInVariableSetter::SetCommandLineArgs()
{
    lua_State* L = m_doc.GetLuaState();
    lua_newtable(L);
    // Starts at 1 to leave out the program's own path, so the Lua table's index 1 is the first
    // real argument.
    for (int i = 1; i < __argc; ++i) {
        lua_pushstring(L, __argv[i]);
        lua_rawseti(L, -2, i);
    }
    // Pops the table, which leaves the Lua stack as it was found.
    lua_setfield(L, LUA_GLOBALSINDEX, "_CommandLineArgs");
}

void CBuiltInVariableSetter::SetNotificationMessages()
{
    lua_State* L = m_doc.GetLuaState();
    // A new empty table replaces the global before the document is given the texts.
    lua_newtable(L);
    lua_setfield(L, LUA_GLOBALSINDEX, "_tblNotificationMessages");
    const CDetectionList& detection = m_doc.GetDetectionList();
    m_doc.SetNotificationMessage("MissingAXTitle", detection.m_strTitle);
    m_doc.SetNotificationMessage("MissingAXMessage", detection.m_strMessage);
    m_doc.SetNotificationMessage("MissingAXAbort", detection.m_strAbort);
    m_doc.SetNotificationMessage("MissingAXCancel", detection.m_strIgnore);
    m_doc.SetNotificationMessage("MissingAXHelp", detection.m_strHelp);
    m_doc.SetNotificationMessage("MissingAXHelpURL", detection.m_strHelpTarget);
}

void CBuiltInVariableSetter::SetAll()
{
    Set("_WindowsFolder", SystemFolder([](LPSTR p, UINT n) { return ::GetWindowsDirectoryA(p, n); }));
    Set("_SystemFolder", SystemFolder([](LPSTR p, UINT n) { return ::GetSystemDirectoryA(p, n); }));
    // GetTempPathA takes the size first, so the lambda swaps the arguments. Its result ends in a
    // backslash, which SystemFolder trims: "C:\Temp\" becomes "C:\Temp".
    CString strTemp = SystemFolder([](LPSTR p, UINT n) { return static_cast<UINT>(::GetTempPathA(n, p)); });
    Set("_TempFolder", strTemp.IsEmpty() ? CString("C:\\Temp") : strTemp);
    const CString strDesktop = GetSpecialFolderPath(CSIDL_DESKTOP);
    Set("_DesktopFolder", strDesktop);
    const BOOL bWindows9x = CQZOSVersionInfo().IsWindows95Family();
    // The Windows 95 family has no common desktop folder, so the user's own one is given there.
    Set("_DesktopFolderCommon", bWindows9x ? strDesktop : GetSpecialFolderPath(CSIDL_COMMON_DESKTOPDIRECTORY));
    Set("_ProgramFilesFolder", GetProgramFilesFolder());
    const CString strSource = GetSourceFolder();
    Set("_SourceFolder", strSource);
    ::SetCurrentDirectoryA(strSource);
    Set("_SourceDrive", GetSourceDrive(strSource));
    Set("_SourceFilename", GetSourceFilename());
    Set("_QZ_ProductID", "QVS8");
    m_doc.GetScriptEngine().SetGlobalBoolean("_NoExitScriptOnPageJump", FALSE);
}

CString CBuiltInVariableSetter::GetSourceDrive(const CString& strFolder)
{
    // "D:\Apps" gives "D:". Two leading backslashes mark a network path, which has no drive
    // letter.
    if (strFolder.Left(2) != "\\\\")
        return strFolder.Left(2);
    // The search starts after the two leading backslashes: for "\\srv\share" it finds index 5, and
    // Left(5) is "\\srv". A path that is only the server name is returned whole.
    const int nServerEnd = strFolder.Find('\\', 2);
    return nServerEnd < 0 ? strFolder : strFolder.Left(nServerEnd);
}

CString CBuiltInVariableSetter::GetSourceFilename()
{
    // The SFXSOURCE option, when given, takes precedence over the running module's own file name.
    const CString strSfx = CRuntimeApp::GetCommandLineOption("SFXSOURCE");
    if (!strSfx.IsEmpty())
        return FileNameOf(strSfx);
    char szModule[MAX_PATH + 1] = {};
    ::GetModuleFileNameA(nullptr, szModule, MAX_PATH);
    return FileNameOf(szModule);
}

CString CBuiltInVariableSetter::GetProgramFilesFolder()
{
    // The 32-bit view in both builds, so that the x86_64 build names the
    // folder the 32-bit shipping build names.
    HKEY hKey = nullptr;
    // The fixed folder is used only when the key cannot be opened; a missing value or one that is
    // not REG_SZ gives an empty string.
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", 0,
                        KEY_READ | KEY_WOW64_32KEY, &hKey) != ERROR_SUCCESS)
        return "C:\\Program Files";
    char szValue[MAX_PATH + 1] = {};
    DWORD dwType = 0;
    // One less than the zeroed buffer, so the text stays terminated even if the registry data has
    // no ending null.
    DWORD dwSize = MAX_PATH;
    CString strFolder;
    if (::RegQueryValueExA(hKey, "ProgramFilesDir", nullptr, &dwType, reinterpret_cast<BYTE*>(szValue), &dwSize) ==
            ERROR_SUCCESS &&
        dwType == REG_SZ)
        strFolder = szValue;
    ::RegCloseKey(hKey);
    return strFolder;
}
