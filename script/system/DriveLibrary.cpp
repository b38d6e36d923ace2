// The script library Drive.
#include "script/system/DriveLibrary.h"

#include "core/script/ScriptFunctionHelpers.h"
#include "support/files/DriveSpace.h"

#include <lua.hpp>

#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>

namespace {

const int kErrorEject = 2100;
const int kErrorFreeSpace = 2101;
const int kErrorSize = 2102;
const int kErrorUsedSpace = 2103;
const int kErrorInformation = 2104;

// Windows shows no critical-error box for a drive without a medium while
// this lives; the mode the process had comes back afterwards.
class CriticalErrorsFail
{
public:
    CriticalErrorsFail() : m_previous(::SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    ~CriticalErrorsFail() { ::SetErrorMode(m_previous); }
    CriticalErrorsFail(const CriticalErrorsFail&) = delete;
    CriticalErrorsFail& operator=(const CriticalErrorsFail&) = delete;

private:
    UINT m_previous;
};

// "C", "C:", "C:\" and any path on drive C give "C:\"; a path on a share
// gives the share.
CString DriveRoot(const CString& drive)
{
    CString root;
    if (drive.GetLength() == 1)
        root = drive + ":";
    else if (drive.Left(2) == "\\\\") {
        const int serverEnd = drive.Find('\\', 2);
        const int shareEnd = serverEnd < 0 ? -1 : drive.Find('\\', serverEnd + 1);
        root = shareEnd < 0 ? drive : drive.Left(shareEnd);
    } else
        root = drive.Left(2);
    root.TrimRight('\\');
    return root + "\\";
}

// Free, total or used bytes; false when a query failed.
enum DriveMeasure { measureFree, measureTotal, measureUsed };

bool MeasureDrive(const CString& root, DriveMeasure measure, ULONGLONG& bytes)
{
    CriticalErrorsFail noErrorBox;
    ULONGLONG free = 0, total = 0;
    if (measure != measureTotal && GetDriveFreeSpace(root, free) != 0)
        return false;
    if (measure != measureFree && GetDriveTotalSize(root, total) != 0)
        return false;
    bytes = measure == measureFree ? free : measure == measureTotal ? total : total - free;
    return true;
}

// The size functions share their checks; an empty drive is not asked about.
int PushDriveMeasure(lua_State* L, DriveMeasure measure, int failureCode)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString drive = ScriptCheckString(L, 1);
    ULONGLONG bytes = 0;
    if (drive.IsEmpty() || !MeasureDrive(DriveRoot(drive), measure, bytes)) {
        ScriptSetLastError(L, failureCode);
        lua_pushnumber(L, -1);
        return 1;
    }
    ScriptSetLastError(L, 0);
    lua_pushnumber(L, static_cast<lua_Number>(bytes));
    return 1;
}

int drive_Eject(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString drive = ScriptCheckString(L, 1);
    MCI_OPEN_PARMSA open = {};
    open.lpstrDeviceType = reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(MCI_DEVTYPE_CD_AUDIO));
    DWORD flags = MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID | MCI_OPEN_SHAREABLE;
    const unsigned char letter = drive.IsEmpty() ? 0 : static_cast<unsigned char>(drive[0]);
    const CString element = CString(static_cast<char>(letter)) + ":";
    if (letter >= 2 && letter <= 127) {
        open.lpstrElementName = element;
        flags |= MCI_OPEN_ELEMENT;
    }
    if (::mciSendCommandA(0, MCI_OPEN, flags, reinterpret_cast<DWORD_PTR>(&open)) != 0) {
        ScriptSetLastError(L, kErrorEject);
        return 0;
    }
    ::mciSendCommandA(open.wDeviceID, MCI_SET, MCI_SET_DOOR_OPEN, 0);
    ::mciSendCommandA(open.wDeviceID, MCI_CLOSE, MCI_WAIT, 0);
    ScriptSetLastError(L, 0);
    return 0;
}

int drive_Enumerate(lua_State* L)
{
    ScriptResetLastError(L);
    char buffer[1024] = {};
    const DWORD length = ::GetLogicalDriveStringsA(sizeof(buffer) - 1, buffer);
    ScriptSetLastError(L, 0);
    if (length == 0 || length >= sizeof(buffer) - 1) {
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    int index = 0;
    for (const char* entry = buffer; *entry != '\0'; entry += lstrlenA(entry) + 1) {
        lua_pushstring(L, entry);
        lua_rawseti(L, -2, ++index);
    }
    return 1;
}

int drive_GetFreeSpace(lua_State* L)
{
    return PushDriveMeasure(L, measureFree, kErrorFreeSpace);
}

int drive_GetSize(lua_State* L)
{
    return PushDriveMeasure(L, measureTotal, kErrorSize);
}

int drive_GetUsedSpace(lua_State* L)
{
    return PushDriveMeasure(L, measureUsed, kErrorUsedSpace);
}

void SetField(lua_State* L, const char* key, const char* value)
{
    lua_pushstring(L, value);
    lua_setfield(L, -2, key);
}

int drive_GetInformation(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    CString root = ScriptCheckString(L, 1);
    root.TrimRight(":\\");
    root += ":\\";
    char label[MAX_PATH] = {};
    char fileSystem[MAX_PATH] = {};
    DWORD serial = 0;
    BOOL read = FALSE;
    {
        CriticalErrorsFail noErrorBox;
        read = ::GetVolumeInformationA(root, label, MAX_PATH, &serial, nullptr, nullptr, fileSystem, MAX_PATH);
    }
    if (!read) {
        ScriptSetLastError(L, kErrorInformation);
        lua_pushnil(L);
        return 1;
    }
    SHFILEINFOA shellInfo = {};
    const bool named = ::SHGetFileInfoA(root, 0, &shellInfo, sizeof(shellInfo), SHGFI_DISPLAYNAME) != 0 &&
                       shellInfo.szDisplayName[0] != '\0';
    ScriptSetLastError(L, 0);
    lua_newtable(L);
    SetField(L, "Label", label);
    SetField(L, "FileSystem", fileSystem);
    lua_pushnumber(L, static_cast<lua_Number>(static_cast<INT32>(serial)));
    lua_setfield(L, -2, "SerialNumber");
    SetField(L, "DisplayName", named ? shellInfo.szDisplayName : "Unknown");
    return 1;
}

int drive_GetType(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString drive = ScriptCheckString(L, 1);
    const UINT type = ::GetDriveTypeA(DriveRoot(drive));
    ScriptSetLastError(L, 0);
    lua_pushnumber(L, type);
    return 1;
}

const luaL_Reg kDriveFunctions[] = {{"Eject", drive_Eject},
                                    {"Enumerate", drive_Enumerate},
                                    {"GetFreeSpace", drive_GetFreeSpace},
                                    {"GetInformation", drive_GetInformation},
                                    {"GetSize", drive_GetSize},
                                    {"GetType", drive_GetType},
                                    {"GetUsedSpace", drive_GetUsedSpace},
                                    {nullptr, nullptr}};

}  // namespace

void RegisterDriveLib(lua_State* L)
{
    luaL_register(L, "Drive", kDriveFunctions);
}
