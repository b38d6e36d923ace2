// The script library File.
#include "script/system/FileLibrary.h"

#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "platform/afxwin/CWinApp.h"
#include "platform/afxwin/CWnd.h"
#include "script/system/CLUACopy.h"
#include "script/system/CLUADelete.h"
#include "script/system/CLUAFileSearch.h"
#include "script/system/CLUAInstall.h"
#include "script/system/FoundPaths.h"
#include "support/files/RenameFileOrFolder.h"
#include "support/process/CQZRunAs.h"
#include "support/process/RunProgram.h"
#include "support/system/CQZGetFileVersionInfo.h"
#include "support/system/CQZReadFileAssociation.h"
#include "support/system/CQZReboot.h"

#include <lua.hpp>
#include <zlib.h>

#include <windows.h>
#include <winioctl.h>

#include <vector>

namespace {

const int kErrorFileNotFound = 1000;
const int kErrorPathNotFound = 1002;
const int kErrorAccessDenied = 1004;
const int kErrorStartFailed = 1013;
const int kErrorSharingViolation = 1014;
const int kErrorInvalidSource = 1019;
const int kErrorInvalidDestination = 1020;
const int kErrorNoSourceFile = 1021;
const int kErrorNoDestinationFolder = 1022;
const int kErrorCopyFailed = 1023;
const int kErrorDeleteFailed = 1024;
const int kErrorDeleteOnReboot = 1025;
const int kErrorMoveOnReboot = 1026;
const int kErrorNoVersionResource = 1030;
const int kErrorVersionUnreadable = 1031;
const int kErrorInvalidName = 1032;
const int kErrorTargetExists = 1033;
const int kErrorOtherRenameFailure = 1034;
const int kErrorRunOnceKey = 1035;
const int kErrorRunOnceValue = 1036;
const int kErrorSetAttributes = 1037;
const int kErrorCompression = 1038;
const int kErrorCreateFolder = 1039;
const int kErrorBackup = 1040;
const int kErrorElevationRequired = 1045;
const int kViewerErrorBase = 1014;  // 1015 to 1018 for the lookup's results 1 to 4

const int kDeleteProgressTextLength = 47;
const DWORD kUnreadableCRC = 0xFFFFFFFF;
const DWORD kErrorElevationNeeded = 740;

HWND MainWindow()
{
    CWnd* window = AfxGetMainWnd();
    return window != nullptr ? window->m_hWnd : nullptr;
}

int ShellResultCode(HINSTANCE result)
{
    const INT_PTR value = reinterpret_cast<INT_PTR>(result);
    return value > 32 ? 0 : MapShellExecuteError(value);
}

// The one entry a path names; wildcards name none.
bool FindEntry(const CString& path, WIN32_FIND_DATAA& data)
{
    if (path.FindOneOf("*?") >= 0)
        return false;
    HANDLE find = ::FindFirstFileA(path, &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(find);
    return true;
}

bool Exists(const CString& path)
{
    return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

// ---- Copying, moving, deleting, finding, installing ----

int CopyCode(int result, int hookCode)
{
    if (result == CQZLUACopyFiles::resultDone)
        return 0;
    if (hookCode != 0)
        return hookCode;
    switch (result) {
    case CQZLUACopyFiles::resultInvalidSource: return kErrorInvalidSource;
    case CQZLUACopyFiles::resultInvalidDestination: return kErrorInvalidDestination;
    case CQZLUACopyFiles::resultNoSourceFile: return kErrorNoSourceFile;
    case CQZLUACopyFiles::resultNoDestinationFolder: return kErrorNoDestinationFolder;
    case CQZLUACopyFiles::resultFailed: return kErrorCopyFailed;
    default: return result;
    }
}

// The callback stays where the script put it, the top of the stack, while
// the engine runs: nothing is pushed above it before the engine returns.
int CopyOrMove(lua_State* L, BOOL move)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    const CString source = ScriptCheckPath(L, 1);
    const CString destination = ScriptCheckString(L, 2);
    CLUACopy engine(L, 7, move);
    engine.m_source = source;
    engine.m_destination = destination;
    engine.m_bRecurse = ScriptOptBooleanNilRefused(L, 3, TRUE);
    engine.m_bOverwrite = ScriptOptBooleanNilRefused(L, 4, TRUE);
    engine.m_bContinueAfterFailure = ScriptOptBooleanNilRefused(L, 5, FALSE);
    engine.m_bIncludeHiddenSystem = ScriptOptBooleanNilRefused(L, 6, TRUE);
    const int result = engine.Run();
    return ScriptReportCode(L, CopyCode(result, engine.m_callback.GetResultCode()));
}

int file_Copy(lua_State* L)
{
    return CopyOrMove(L, FALSE);
}

int file_Move(lua_State* L)
{
    return CopyOrMove(L, TRUE);
}

int file_Delete(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString path = ScriptCheckPath(L, 1);
    CLUADelete engine(L, 5);
    engine.m_source = path;
    engine.m_bRecurse = ScriptOptBooleanNilRefused(L, 2, FALSE);
    engine.m_bContinueAfterFailure = ScriptOptBooleanNilRefused(L, 3, FALSE);
    engine.m_bIncludeHiddenSystem = ScriptOptBooleanNilRefused(L, 4, FALSE);
    engine.m_nProgressTextLength = kDeleteProgressTextLength;
    const int result = engine.Run(TRUE);
    const int hookCode = engine.m_callback.GetResultCode();
    if (hookCode != 0)
        return ScriptReportCode(L, hookCode);
    switch (result) {
    case CQZLUADeleteFiles::resultInvalidSource: return ScriptReportCode(L, kErrorInvalidSource);
    case CQZLUADeleteFiles::resultFailed: return ScriptReportCode(L, kErrorDeleteFailed);
    default: return ScriptReportCode(L, result);
    }
}

int file_Find(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    CString folder = ScriptCheckString(L, 1);
    const CString mask = ScriptCheckString(L, 2);
    const BOOL recurse = ScriptOptBooleanNilRefused(L, 3, FALSE);
    const BOOL includeFolders = ScriptOptBooleanNilRefused(L, 4, FALSE);
    if (!Exists(folder)) {
        ScriptSetLastError(L, kErrorPathNotFound);
        lua_pushnil(L);
        return 1;
    }
    folder.TrimRight('\\');
    CLUAFileSearch search(L);
    search.SearchFiles(folder + "\\", mask, recurse, sortAsFound, includeFolders, nullptr, nullptr);
    ScriptSetLastError(L, 0);
    ScriptPushFoundPaths(L, search);
    return 1;
}

int InstallCode(int result)
{
    switch (result) {
    case CQZInstallFile::resultInstalled:
    case CQZInstallFile::resultNotInstalled: return 0;
    case CQZInstallFile::resultNoSource: return kErrorFileNotFound;
    case CQZInstallFile::resultFolderFailed: return kErrorCreateFolder;
    case CQZInstallFile::resultSourceHasNoFolder: return kErrorInvalidSource;
    case CQZInstallFile::resultDeleteFailed: return kErrorDeleteFailed;
    case CQZInstallFile::resultCopyFailed: return kErrorCopyFailed;
    case CQZInstallFile::resultBackupFailed: return kErrorBackup;
    default: return result;
    }
}

CString PromptText(lua_State* L, LPCTSTR key, const CString& englishText)
{
    return CLUAProgressCallback::NotificationText(L, key, englishText);
}

int file_Install(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    const CString source = ScriptCheckPath(L, 1);
    const CString destination = ScriptCheckPath(L, 2);
    int mode = ScriptOptIntNilIsZero(L, 3, 0);
    const BOOL backup = ScriptOptBooleanNilRefused(L, 4, FALSE);
    const BOOL sharedCount = ScriptOptBooleanNilRefused(L, 5, FALSE);
    // Without an overwrite callback nobody can answer mode 6's question.
    if (mode == 6 && lua_type(L, 7) != LUA_TFUNCTION)
        mode = 0;
    CLUAInstall engine(L);
    engine.SetInstallParameters(source, destination, mode, backup, sharedCount);
    const CString newer = PromptText(L, "MSG_INSTALL_FILE_OLDER_MSG", engine.m_newerMessage);
    const CString sameName = PromptText(L, "MSG_INSTALL_ALWAYS_ASK_OVERWRITE_MSG", engine.m_sameNameMessage);
    const CString question = PromptText(L, "MSG_INSTALL_DO_YOU_WANT_OVERWRITE", engine.m_question);
    const CString title = PromptText(L, "MSG_NOTICE", engine.m_title);
    engine.SetPromptTexts(title, question, sameName, newer);
    const int result = engine.Install();
    ScriptSetLastError(L, InstallCode(result));
    lua_pushboolean(L, result == CQZInstallFile::resultInstalled);
    return 1;
}

const RenameCodes kRenameCodes = {kErrorInvalidDestination, kErrorNoSourceFile, kErrorInvalidName, kErrorTargetExists,
                                  kErrorOtherRenameFailure};

int file_Rename(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    const CString oldPath = ScriptCheckPath(L, 1);
    const CString newPath = ScriptCheckPath(L, 2);
    return ScriptReportCode(L, MapRenameResult(RenameFileOrFolder(oldPath, newPath), kRenameCodes));
}

// ---- The next start of Windows ----

int file_DeleteOnReboot(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString path = ScriptCheckPath(L, 1);
    return ScriptReportCode(L, CQZReboot().DeleteOnReboot(path) ? 0 : kErrorDeleteOnReboot);
}

int file_MoveOnReboot(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    const CString source = ScriptCheckPath(L, 1);
    const CString destination = ScriptCheckString(L, 2);
    return ScriptReportCode(L, CQZReboot().MoveOnReboot(source, destination) ? 0 : kErrorMoveOnReboot);
}

int file_RunOnReboot(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString program = ScriptCheckPath(L, 1);
    const CString arguments = ScriptOptStringNilRefused(L, 2, "");
    switch (CQZReboot().RunOnReboot(program, arguments)) {
    case 0: return ScriptReportCode(L, 0);
    case 1: return ScriptReportCode(L, kErrorRunOnceKey);
    default: return ScriptReportCode(L, kErrorRunOnceValue);
    }
}

// ---- Programs and the shell ----

int file_ExploreFolder(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString folder = ScriptCheckPath(L, 1);
    const int show = ScriptOptIntNilIsZero(L, 2, SW_SHOWNORMAL);
    return ScriptReportCode(L, ShellResultCode(::ShellExecuteA(MainWindow(), "explore", folder, nullptr, "", show)));
}

// The "open" verb first, then the default verb.
int OpenWithShell(const CString& file, const CString& folder, int show)
{
    HINSTANCE result = ::ShellExecuteA(MainWindow(), "open", file, nullptr, folder, show);
    if (reinterpret_cast<INT_PTR>(result) <= 32)
        result = ::ShellExecuteA(MainWindow(), nullptr, file, nullptr, folder, show);
    return ShellResultCode(result);
}

int file_Open(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString path = ScriptCheckPath(L, 1);
    const CString folder = ScriptOptStringNilRefused(L, 2, "");
    const int show = ScriptOptIntNilIsZero(L, 3, SW_SHOWNORMAL);
    return ScriptReportCode(L, OpenWithShell(path, folder, show));
}

int file_OpenEmail(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString address = ScriptCheckPath(L, 1);
    const int show = ScriptOptIntNilIsZero(L, 2, SW_SHOWNORMAL);
    return ScriptReportCode(L, OpenWithShell("mailto:" + address, "", show));
}

int file_OpenURL(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString address = ScriptCheckPath(L, 1);
    const int show = ScriptOptIntNilIsZero(L, 2, SW_SHOWNORMAL);
    const HINSTANCE result = ::ShellExecuteA(MainWindow(), nullptr, address, nullptr, nullptr, show);
    return ScriptReportCode(L, ShellResultCode(result));
}

int file_Print(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString path = ScriptCheckPath(L, 1);
    const HINSTANCE result = ::ShellExecuteA(MainWindow(), "print", path, nullptr, "", SW_SHOWNORMAL);
    return ScriptReportCode(L, ShellResultCode(result));
}

// The script's show numbers onto RunProgram's modes, which RunProgram maps
// onto the system's once.
int RunProgramMode(int show)
{
    switch (show) {
    case 0: return 3;
    case 1: return 0;
    case 2:
    case 3: return 2;
    case 6: return 1;
    default: return show;
    }
}

void PushExitCode(lua_State* L, DWORD exitCode)
{
    lua_pushnumber(L, static_cast<lua_Number>(exitCode));
}

int file_Run(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString program = ScriptCheckPath(L, 1);
    const CString arguments = ScriptOptStringNilRefused(L, 2, "");
    const CString folder = ResolveSourcePath(ScriptOptStringNilRefused(L, 3, ""));
    const int show = ScriptOptIntNilIsZero(L, 4, SW_SHOWNORMAL);
    const BOOL wait = ScriptOptBooleanNilRefused(L, 5, FALSE);
    DWORD exitCode = 0;
    const DWORD error = RunProgram(program, arguments, folder, wait, RunProgramMode(show), &exitCode);
    if (error != 0) {
        exitCode = 0;
        ScriptSetLastError(L, error == kErrorElevationNeeded ? kErrorElevationRequired : kErrorStartFailed);
    } else
        ScriptSetLastError(L, 0);
    PushExitCode(L, wait ? exitCode : 0);
    return 1;
}

DWORD CreationFlags(lua_State* L, int position)
{
    struct Flag
    {
        const char* key;
        DWORD value;
    };
    static const Flag kFlags[] = {
        {"DefaultErrorMode", CREATE_DEFAULT_ERROR_MODE},
        {"NewConsole", CREATE_NEW_CONSOLE},
        {"NewProcessGroup", CREATE_NEW_PROCESS_GROUP},
        {"SeparateWOWVDM", CREATE_SEPARATE_WOW_VDM},
        {"Suspended", CREATE_SUSPENDED},
        {"UnicodeEnvironment", CREATE_UNICODE_ENVIRONMENT},
    };
    DWORD flags = 0;
    lua_pushnil(L);
    while (lua_next(L, position) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING && lua_type(L, -1) == LUA_TBOOLEAN && lua_toboolean(L, -1)) {
            const CString key = lua_tostring(L, -2);
            for (const Flag& flag : kFlags)
                if (key == flag.key)
                    flags |= flag.value;
        }
        lua_pop(L, 1);
    }
    return flags;
}

// File.RunAs alone takes a nil argument for its default.
int file_RunAs(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    CQZRunAsParams params;
    params.applicationName = ScriptCheckString(L, 1);
    params.commandLine = ScriptOptString(L, 2, "");
    params.currentFolder = ScriptOptString(L, 3, "");
    const int show = ScriptOptInt(L, 4, SW_SHOWNORMAL);
    const BOOL wait = ScriptOptBoolean(L, 5, FALSE);
    params.userName = ScriptOptString(L, 6, "");
    params.password = ScriptOptString(L, 7, "");
    params.domain = ScriptOptString(L, 8, "");
    params.logonFlags = static_cast<DWORD>(ScriptOptInt(L, 9, 0));
    if (ScriptIsArgGiven(L, 10)) {
        ScriptCheckTable(L, 10);
        params.creationFlags = CreationFlags(L, 10);
    }
    const bool wantsDetails = ScriptIsArgGiven(L, 11);
    if (wantsDetails)
        ScriptCheckTable(L, 11);
    params.startupInfo.dwFlags = STARTF_USESHOWWINDOW;
    params.startupInfo.wShowWindow = static_cast<WORD>(show);

    CQZRunAs runAs;
    DWORD exitCode = 0;
    const BOOL started = runAs.Run(&params, wait, &exitCode);
    ScriptSetLastError(L, started ? 0 : kErrorStartFailed);
    CString errorText;
    DWORD errorCode = 0;
    runAs.GetLastError(&errorText, &errorCode);
    if (wantsDetails) {
        lua_pushnumber(L, errorCode);
        lua_setfield(L, 11, "ErrorCode");
        lua_pushstring(L, errorText);
        lua_setfield(L, 11, "ErrorMsg");
    }
    PushExitCode(L, started && wait ? exitCode : 0);
    return 1;
}

// ---- Facts of one file ----

int file_DoesExist(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString path = ScriptCheckPath(L, 1);
    ScriptSetLastError(L, 0);
    lua_pushboolean(L, Exists(path));
    return 1;
}

const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// "Saturday, December 12, 2026" and "2026-12-12T13:45:30", in local time.
void SetTimeFields(lua_State* L, const FILETIME& fileTime, const char* name, const char* isoName)
{
    FILETIME local;
    SYSTEMTIME time = {};
    if (!::FileTimeToLocalFileTime(&fileTime, &local) || !::FileTimeToSystemTime(&local, &time))
        time = SYSTEMTIME{1970, 1, 4, 1, 0, 0, 0, 0};
    CString text;
    text.Format("%s, %s %02d, %d", kDayNames[time.wDayOfWeek % 7], kMonthNames[(time.wMonth + 11) % 12], int(time.wDay),
                int(time.wYear));
    lua_pushstring(L, text);
    lua_setfield(L, -2, name);
    text.Format("%04d-%02d-%02dT%02d:%02d:%02d", int(time.wYear), int(time.wMonth), int(time.wDay), int(time.wHour),
                int(time.wMinute), int(time.wSecond));
    lua_pushstring(L, text);
    lua_setfield(L, -2, isoName);
}

struct AttributeKey
{
    const char* name;
    DWORD bit;
};

// The attributes a script reads and, but for Directory, writes.
const AttributeKey kAttributeKeys[] = {
    {"Directory", FILE_ATTRIBUTE_DIRECTORY}, {"Archived", FILE_ATTRIBUTE_ARCHIVE},
    {"ReadOnly", FILE_ATTRIBUTE_READONLY},   {"Compressed", FILE_ATTRIBUTE_COMPRESSED},
    {"System", FILE_ATTRIBUTE_SYSTEM},       {"Hidden", FILE_ATTRIBUTE_HIDDEN},
    {"Temporary", FILE_ATTRIBUTE_TEMPORARY}, {"Normal", FILE_ATTRIBUTE_NORMAL},
};

int file_GetAttributes(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString path = ScriptCheckPath(L, 1);
    WIN32_FIND_DATAA data;
    if (!FindEntry(path, data)) {
        ScriptSetLastError(L, kErrorFileNotFound);
        lua_pushnil(L);
        return 1;
    }
    ScriptSetLastError(L, 0);
    lua_newtable(L);
    SetTimeFields(L, data.ftCreationTime, "CreationDate", "CreationDateISO");
    SetTimeFields(L, data.ftLastAccessTime, "AccessDate", "AccessDateISO");
    SetTimeFields(L, data.ftLastWriteTime, "WriteDate", "WriteDateISO");
    for (const AttributeKey& key : kAttributeKeys) {
        lua_pushboolean(L, (data.dwFileAttributes & key.bit) != 0);
        lua_setfield(L, -2, key.name);
    }
    return 1;
}

int SetCompression(const CString& path, bool compress)
{
    HANDLE file = ::CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return kErrorCompression;
    USHORT format = compress ? COMPRESSION_FORMAT_DEFAULT : COMPRESSION_FORMAT_NONE;
    DWORD returned = 0;
    const BOOL done =
        ::DeviceIoControl(file, FSCTL_SET_COMPRESSION, &format, sizeof(format), nullptr, 0, &returned, nullptr);
    ::CloseHandle(file);
    return done ? 0 : kErrorCompression;
}

int file_SetAttributes(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    const CString path = ScriptCheckPath(L, 1);
    ScriptCheckTable(L, 2);
    WIN32_FIND_DATAA data;
    if (!FindEntry(path, data))
        return ScriptReportCode(L, kErrorFileNotFound);
    const DWORD normalClears = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                               FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY;
    DWORD attributes = data.dwFileAttributes & (normalClears | FILE_ATTRIBUTE_NORMAL);
    bool compressionGiven = false;
    bool compress = false;
    lua_pushnil(L);
    while (lua_next(L, 2) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING) {
            const CString key = lua_tostring(L, -2);
            const bool on = lua_toboolean(L, -1) != 0;
            for (const AttributeKey& known : kAttributeKeys) {
                if (key != known.name || known.bit == FILE_ATTRIBUTE_DIRECTORY)
                    continue;
                if (known.bit == FILE_ATTRIBUTE_COMPRESSED) {
                    compressionGiven = true;
                    compress = on;
                } else
                    attributes = on ? attributes | known.bit : attributes & ~known.bit;
                if (known.bit == FILE_ATTRIBUTE_NORMAL && on)
                    attributes &= ~normalClears;
            }
        }
        lua_pop(L, 1);
    }
    if (!::SetFileAttributesA(path, attributes))
        return ScriptReportCode(L, kErrorSetAttributes);
    return ScriptReportCode(L, compressionGiven ? SetCompression(path, compress) : 0);
}

// The CRC-32 of the whole file (zlib's); 0 or the code of why the file
// cannot be read.
int ComputeCRC(const CString& path, uLong& crc)
{
    crc = crc32(0L, Z_NULL, 0);
    if (!Exists(path))
        return kErrorFileNotFound;
    HANDLE file =
        ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_SHARING_VIOLATION ? kErrorSharingViolation : kErrorAccessDenied;
    std::vector<Bytef> block(65536);
    DWORD read = 0;
    BOOL readDone = FALSE;
    while ((readDone = ::ReadFile(file, block.data(), DWORD(block.size()), &read, nullptr)) && read > 0)
        crc = crc32(crc, block.data(), read);
    ::CloseHandle(file);
    return readDone ? 0 : kErrorAccessDenied;
}

int file_GetCRC(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString path = ScriptCheckPath(L, 1);
    uLong crc = 0;
    const int code = ComputeCRC(path, crc);
    ScriptSetLastError(L, code);
    lua_pushnumber(L, code == 0 ? static_cast<lua_Number>(crc & 0xFFFFFFFF) : lua_Number(kUnreadableCRC));
    return 1;
}

int file_GetDefaultViewer(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString extension = ScriptCheckString(L, 1);
    CString program;
    const int result = CQZReadFileAssociation().GetDefaultViewer(extension, program);
    ScriptSetLastError(L, result == CQZReadFileAssociation::viewerFound ? 0 : kViewerErrorBase + result);
    lua_pushstring(L, program);
    return 1;
}

int file_GetShortName(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString path = ScriptCheckPath(L, 1);
    const DWORD needed = ::GetShortPathNameA(path, nullptr, 0);
    std::vector<char> shortName(needed + 1);
    const DWORD length = needed == 0 ? 0 : ::GetShortPathNameA(path, shortName.data(), needed + 1);
    const bool found = length > 0 && length <= needed;
    ScriptSetLastError(L, found ? 0 : kErrorFileNotFound);
    lua_pushstring(L, found ? shortName.data() : "");
    return 1;
}

int file_GetSize(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString path = ScriptCheckPath(L, 1);
    WIN32_FIND_DATAA data;
    if (!FindEntry(path, data)) {
        ScriptSetLastError(L, kErrorFileNotFound);
        lua_pushnumber(L, -1);
        return 1;
    }
    ScriptSetLastError(L, 0);
    const ULONGLONG size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    lua_pushnumber(L, static_cast<lua_Number>(size));
    return 1;
}

void SetStringField(lua_State* L, const char* name, const CString& value)
{
    lua_pushstring(L, value);
    lua_setfield(L, -2, name);
}

void PushVersionTable(lua_State* L, const std::vector<BYTE>& resource)
{
    static const char* const kStringNames[] = {"CompanyName",    "FileDescription", "InternalName", "ProductName",
                                               "LegalCopyright", "LegalTrademarks", "Comments",     "OriginalFilename",
                                               "PrivateBuild",   "SpecialBuild"};
    CString fileVersion, fixedProductVersion;
    CQZGetFileVersionInfo::GetFixedVersions(resource, fileVersion, fixedProductVersion);
    CString prefix;
    const bool translated = CQZGetFileVersionInfo::GetStringPrefix(resource, prefix);
    CString productVersion = "0";
    if (translated) {
        productVersion = CQZGetFileVersionInfo::QueryString(resource, prefix + "ProductVersion");
        if (productVersion.IsEmpty())
            productVersion = fixedProductVersion;
    }
    lua_newtable(L);
    SetStringField(L, "FileVersion", fileVersion);
    SetStringField(L, "ProductVersion", productVersion);
    for (const char* name : kStringNames)
        SetStringField(L, name, translated ? CQZGetFileVersionInfo::QueryString(resource, prefix + name) : CString());
}

int file_GetVersionInfo(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString path = ScriptCheckPath(L, 1);
    std::vector<BYTE> resource;
    switch (CQZGetFileVersionInfo::ReadResource(path, resource)) {
    case CQZGetFileVersionInfo::resourceRead:
        ScriptSetLastError(L, 0);
        PushVersionTable(L, resource);
        return 1;
    case CQZGetFileVersionInfo::resourceUnreadable: ScriptSetLastError(L, kErrorVersionUnreadable); break;
    default: ScriptSetLastError(L, kErrorNoVersionResource); break;
    }
    lua_pushnil(L);
    return 1;
}

int file_IsInUse(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString path = ScriptCheckPath(L, 1);
    if (!Exists(path)) {
        ScriptSetLastError(L, kErrorFileNotFound);
        lua_pushboolean(L, FALSE);
        return 1;
    }
    HANDLE file = ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const bool inUse = file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_SHARING_VIOLATION;
    if (file != INVALID_HANDLE_VALUE)
        ::CloseHandle(file);
    ScriptSetLastError(L, 0);
    lua_pushboolean(L, inUse);
    return 1;
}

const luaL_Reg kFileFunctions[] = {{"Copy", file_Copy},
                                   {"Delete", file_Delete},
                                   {"DeleteOnReboot", file_DeleteOnReboot},
                                   {"DoesExist", file_DoesExist},
                                   {"ExploreFolder", file_ExploreFolder},
                                   {"Find", file_Find},
                                   {"GetAttributes", file_GetAttributes},
                                   {"GetCRC", file_GetCRC},
                                   {"GetDefaultViewer", file_GetDefaultViewer},
                                   {"GetShortName", file_GetShortName},
                                   {"GetSize", file_GetSize},
                                   {"GetVersionInfo", file_GetVersionInfo},
                                   {"Install", file_Install},
                                   {"IsInUse", file_IsInUse},
                                   {"Move", file_Move},
                                   {"MoveOnReboot", file_MoveOnReboot},
                                   {"Open", file_Open},
                                   {"OpenEmail", file_OpenEmail},
                                   {"OpenURL", file_OpenURL},
                                   {"Print", file_Print},
                                   {"Rename", file_Rename},
                                   {"Run", file_Run},
                                   {"RunAs", file_RunAs},
                                   {"RunOnReboot", file_RunOnReboot},
                                   {"SetAttributes", file_SetAttributes},
                                   {nullptr, nullptr}};

}  // namespace

void RegisterFileLib(lua_State* L)
{
    luaL_register(L, "File", kFileFunctions);
}
