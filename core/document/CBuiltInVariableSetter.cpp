#include "core/document/CBuiltInVariableSetter.h"

#include "core/app/CRuntimeApp.h"
#include "core/document/CRuntimeDoc.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/CLUAEngine.h"
#include "support/system/CQZOSVersionInfo.h"
#include "support/system/GetSpecialFolderPath.h"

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
    return strPath.Mid(strPath.ReverseFind('\\') + 1);
}

template <class GetFolder>
CString SystemFolder(GetFolder getFolder)
{
    char szFolder[MAX_PATH + 1] = {};
    const UINT nLength = getFolder(szFolder, MAX_PATH);
    return nLength > 0 && nLength <= MAX_PATH ? WithoutTrailingBackslashes(szFolder) : CString();
}

}  // namespace

void CBuiltInVariableSetter::Set(LPCTSTR pszName, LPCTSTR pszValue)
{
    m_doc.GetScriptEngine().SetGlobalString(pszName, pszValue);
}

void CBuiltInVariableSetter::SetAll()
{
    Set("_WindowsFolder", SystemFolder([](LPSTR p, UINT n) { return ::GetWindowsDirectoryA(p, n); }));
    Set("_SystemFolder", SystemFolder([](LPSTR p, UINT n) { return ::GetSystemDirectoryA(p, n); }));
    CString strTemp = SystemFolder([](LPSTR p, UINT n) { return static_cast<UINT>(::GetTempPathA(n, p)); });
    Set("_TempFolder", strTemp.IsEmpty() ? CString("C:\\Temp") : strTemp);
    const CString strDesktop = GetSpecialFolderPath(CSIDL_DESKTOP);
    Set("_DesktopFolder", strDesktop);
    const BOOL bWindows9x = CQZOSVersionInfo().IsWindows95Family();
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
    if (strFolder.Left(2) != "\\\\")
        return strFolder.Left(2);
    const int nServerEnd = strFolder.Find('\\', 2);
    return nServerEnd < 0 ? strFolder : strFolder.Left(nServerEnd);
}

CString CBuiltInVariableSetter::GetSourceFilename()
{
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
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", 0,
                        KEY_READ | KEY_WOW64_32KEY, &hKey) != ERROR_SUCCESS)
        return "C:\\Program Files";
    char szValue[MAX_PATH + 1] = {};
    DWORD dwType = 0;
    DWORD dwSize = MAX_PATH;
    CString strFolder;
    if (::RegQueryValueExA(hKey, "ProgramFilesDir", nullptr, &dwType, reinterpret_cast<BYTE*>(szValue), &dwSize) ==
            ERROR_SUCCESS &&
        dwType == REG_SZ)
        strFolder = szValue;
    ::RegCloseKey(hKey);
    return strFolder;
}
