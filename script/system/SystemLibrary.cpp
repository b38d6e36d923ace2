// The script library System: facts of the machine and the logged-on user and
// a few system-wide actions. Entry points that older systems lack are looked
// up when a script asks for them.
#include "script/system/SystemLibrary.h"

#include "core/document/CRuntimeDoc.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "core/view/CRuntimeView.h"
#include "platform/afxwin/CWinApp.h"
#include "script/system/SystemCalls.h"
#include "support/files/CQZFolder.h"
#include "support/process/CQZProcessList.h"
#include "support/registry/CQZRegistry.h"
#include "support/system/CQZSystemRestore.h"
#include "support/system/CQZWindowFinder.h"
#include "support/system/GetAdapterAddress.h"
#include "ui/font/CQZRegisterFont.h"

#include <lua.hpp>

#include <oleauto.h>
#include <windows.h>

#include <vector>

namespace {

const int kErrorFileNotFound = 1000;
const int kErrorOutOfMemory = 1041;
const int kErrorVersion = 1800;
const int kErrorRebootVersion = 1801;
const int kErrorLoadDll = 1802;
const int kErrorNoEntryPoint = 1803;
const int kErrorRegisterServer = 1804;
const int kErrorLoadTypeLib = 1805;
const int kErrorRegisterTypeLib = 1806;
const int kErrorNoFontName = 1807;
const int kErrorAddFont = 1809;
const int kErrorWriteFontValue = 1810;
const int kErrorRemoveFont = 1811;
const int kErrorDeleteFontValue = 1812;
const int kErrorUserVersion = 1813;
const int kErrorDateType = 1814;
const int kErrorTimeType = 1815;
const int kErrorNoLanguage = 1816;
const int kErrorNoDisplay = 1817;
const int kErrorProcessListInvalid = 1831;
const int kErrorProcessList = 1832;
const int kErrorOpenProcess = 1833;

const int kLocalMachine = 3;
const DWORD kElevationLimited = 3;  // TokenElevationTypeLimited

// ---------------------------------------------------------------- helpers

void SetField(lua_State* L, const char* key, double value)
{
    lua_pushnumber(L, value);
    lua_setfield(L, -2, key);
}

void SetField(lua_State* L, const char* key, const CString& value)
{
    ScriptPushText(L, value);
    lua_setfield(L, -2, key);
}

void SetBooleanField(lua_State* L, const char* key, bool value)
{
    lua_pushboolean(L, value);
    lua_setfield(L, -2, key);
}

CString Decimal(DWORD value)
{
    CString text;
    text.Format("%lu", static_cast<unsigned long>(value));
    return text;
}

bool ReadBasicVersion(OSVERSIONINFOA& version)
{
    version = {};
    version.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    return ReadSystemVersion(&version) != FALSE;
}

bool ReadExtendedVersion(OSVERSIONINFOEXA& version)
{
    version = {};
    version.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
    return ReadSystemVersion(reinterpret_cast<OSVERSIONINFOA*>(&version)) != FALSE;
}

template <class Function>
Function FindSystemFunction(const char* module, const char* name)
{
    HMODULE library = ::GetModuleHandleA(module);
    FARPROC function = library != nullptr ? ::GetProcAddress(library, name) : nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(function));
}

// Whether the resolved path argument names something; 1000 set when not.
bool FileIsThere(lua_State* L, const CString& path)
{
    if (CQZFolder().PathExists(path))
        return true;
    ScriptSetLastError(L, kErrorFileNotFound);
    return false;
}

// ---------------------------------------------------------------- date and time

struct ClockParts
{
    CString month, day, year, hour, minute, second;
    int weekDay = 0;
    int monthNumber = 0, dayNumber = 0, yearNumber = 0, hourNumber = -1;
};

ClockParts ReadClock(int failedValue)
{
    std::tm now = {};
    const bool read = ReadLocalClock(now);
    ClockParts parts;
    parts.monthNumber = read ? now.tm_mon + 1 : failedValue;
    parts.dayNumber = read ? now.tm_mday : failedValue;
    parts.yearNumber = read ? now.tm_year + 1900 : failedValue;
    parts.hourNumber = read ? now.tm_hour : failedValue;
    parts.weekDay = read ? now.tm_wday + 1 : failedValue;
    parts.month.Format("%02d", parts.monthNumber);
    parts.day.Format("%02d", parts.dayNumber);
    parts.year.Format("%d", parts.yearNumber);
    parts.hour.Format("%02d", parts.hourNumber);
    parts.minute.Format("%02d", read ? now.tm_min : failedValue);
    parts.second.Format("%02d", read ? now.tm_sec : failedValue);
    return parts;
}

long JulianDayNumber(int day, int month, int year)
{
    if (month < 3) {
        month += 12;
        year -= 1;
    }
    return day + (153L * month - 457) / 5 + 365L * year + year / 4 - year / 100 + year / 400 + 1721119;
}

int sys_GetDate(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const int type = ScriptToInt(L, 1);
    const ClockParts parts = ReadClock(0);
    CString text;
    switch (type) {
    case 0: text = parts.month + "/" + parts.day + "/" + parts.year; break;
    case 1: text = parts.day + "/" + parts.month + "/" + parts.year; break;
    case 2: text = parts.year + "-" + parts.month + "-" + parts.day; break;
    case 3: text.Format("%ld", JulianDayNumber(parts.dayNumber, parts.monthNumber, parts.yearNumber)); break;
    case 4: text = parts.month; break;
    case 5: text = parts.day; break;
    case 6: text = parts.year; break;
    case 7: text.Format("%d", parts.weekDay); break;
    default: ScriptSetLastError(L, kErrorDateType); break;
    }
    ScriptPushText(L, text);
    return 1;
}

int sys_GetTime(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const int type = ScriptToInt(L, 1);
    const ClockParts parts = ReadClock(-1);
    CString text;
    switch (type) {
    case 0: text = parts.hour + ":" + parts.minute + ":" + parts.second; break;
    case 1: {
        const int hour = parts.hourNumber;
        const int shown = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
        text.Format("%d:%s:%s %s", shown, parts.minute.GetString(), parts.second.GetString(), hour >= 12 ? "PM" : "AM");
        break;
    }
    case 2: text = parts.second; break;
    case 3: text = parts.minute; break;
    case 4: text = parts.hour; break;
    default: ScriptSetLastError(L, kErrorTimeType); break;
    }
    ScriptPushText(L, text);
    return 1;
}

// ---------------------------------------------------------------- machine facts

int sys_GetDefaultLangID(lua_State* L)
{
    ScriptResetLastError(L);
    const LANGID language = ::GetSystemDefaultLangID();
    if (language == 0) {
        ScriptSetLastError(L, kErrorNoLanguage);
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    SetField(L, "Primary", language & 0x3FF);
    SetField(L, "Secondary", language >> 10);
    return 1;
}

int sys_GetDisplayInfo(lua_State* L)
{
    ScriptResetLastError(L);
    HWND view = g_pRuntimeView != nullptr ? g_pRuntimeView->GetSafeHwnd() : nullptr;
    HDC context = view != nullptr ? ::GetDC(view) : nullptr;
    if (context == nullptr) {
        ScriptSetLastError(L, kErrorNoDisplay);
        lua_pushnil(L);
        return 1;
    }
    const int depth = ::GetDeviceCaps(context, BITSPIXEL);
    ::ReleaseDC(view, context);
    lua_newtable(L);
    SetField(L, "Width", ::GetSystemMetrics(SM_CXSCREEN));
    SetField(L, "Height", ::GetSystemMetrics(SM_CYSCREEN));
    SetField(L, "ColorDepth", depth);
    return 1;
}

CString ReadComputerName()
{
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof(name);
    return ::GetComputerNameA(name, &size) ? CString(name) : CString();
}

CString ReadUserName()
{
    char name[257] = {};
    DWORD size = sizeof(name);
    return ::GetUserNameA(name, &size) ? CString(name) : CString();
}

// The domain of the account that runs the process.
CString ReadAccountDomain()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return CString();
    std::vector<BYTE> buffer(512);
    DWORD size = 0;
    BOOL read = ::GetTokenInformation(token, TokenUser, buffer.data(), DWORD(buffer.size()), &size);
    ::CloseHandle(token);
    if (!read)
        return CString();
    char name[256] = {}, domain[256] = {};
    DWORD nameSize = sizeof(name), domainSize = sizeof(domain);
    SID_NAME_USE use;
    PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    return ::LookupAccountSidA(nullptr, sid, name, &nameSize, domain, &domainSize, &use) ? CString(domain) : CString();
}

// The first address of the local host's name, through Winsock 1.1.
CString ReadHostAddress()
{
    WSADATA data;
    if (::WSAStartup(MAKEWORD(1, 1), &data) != 0)
        return CString();
    CString address;
    char host[256] = {};
    if (::gethostname(host, sizeof(host)) == 0) {
        hostent* entry = ::gethostbyname(host);
        if (entry != nullptr && entry->h_addr_list != nullptr && entry->h_addr_list[0] != nullptr) {
            in_addr first;
            memcpy(&first, entry->h_addr_list[0], sizeof(first));
            address = ::inet_ntoa(first);
        }
    }
    ::WSACleanup();
    return address;
}

CString ReadFirstAdapterAddress()
{
    BYTE first[6] = {}, second[6] = {};
    if (GetAdapterAddress(first, second) <= 0)
        return CString();
    CString text;
    text.Format("%02x%02x%02x%02x%02x%02x", first[0], first[1], first[2], first[3], first[4], first[5]);
    return text;
}

int sys_GetLANInfo(lua_State* L)
{
    ScriptResetLastError(L);
    const struct
    {
        const char* key;
        CString value;
    } facts[] = {{"Host", ReadComputerName()},
                 {"Domain", ReadAccountDomain()},
                 {"User", ReadUserName()},
                 {"IP", ReadHostAddress()},
                 {"NIC", ReadFirstAdapterAddress()}};
    lua_newtable(L);
    for (const auto& fact : facts)
        SetField(L, fact.key, fact.value.IsEmpty() ? CString("Unknown") : fact.value);
    ScriptSetLastError(L, 0);
    return 1;
}

int sys_GetMemoryInfo(lua_State* L)
{
    ScriptResetLastError(L);
    typedef BOOL(WINAPI * StatusEx)(LPMEMORYSTATUSEX);
    StatusEx statusEx = FindSystemFunction<StatusEx>("kernel32.dll", "GlobalMemoryStatusEx");
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof(status);
    if (statusEx == nullptr || !statusEx(&status)) {
        MEMORYSTATUS old = {};
        old.dwLength = sizeof(old);
        ::GlobalMemoryStatus(&old);
        status.dwMemoryLoad = old.dwMemoryLoad;
        status.ullTotalPhys = old.dwTotalPhys;
        status.ullAvailPhys = old.dwAvailPhys;
        status.ullTotalPageFile = old.dwTotalPageFile;
        status.ullAvailPageFile = old.dwAvailPageFile;
        status.ullTotalVirtual = old.dwTotalVirtual;
        status.ullAvailVirtual = old.dwAvailVirtual;
    }
    lua_newtable(L);
    SetField(L, "TotalRAM", double(status.ullTotalPhys));
    SetField(L, "TotalPageFile", double(status.ullTotalPageFile));
    SetField(L, "TotalVirtual", double(status.ullTotalVirtual));
    SetField(L, "AvailableRAM", double(status.ullAvailPhys));
    SetField(L, "AvailablePageFile", double(status.ullAvailPageFile));
    SetField(L, "AvailableVirtual", double(status.ullAvailVirtual));
    SetField(L, "MemoryLoad", status.dwMemoryLoad);
    ScriptSetLastError(L, 0);
    return 1;
}

// ---------------------------------------------------------------- operating system

CString NameOfSystem(const OSVERSIONINFOEXA& version)
{
    const DWORD major = version.dwMajorVersion, minor = version.dwMinorVersion;
    const bool workstation = version.wProductType == VER_NT_WORKSTATION;
    if (version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) {
        if (major < 4 || (major == 4 && minor == 0))
            return "Windows 95";
        return minor <= 10 ? "Windows 98" : "Windows ME";
    }
    if (version.dwPlatformId != VER_PLATFORM_WIN32_NT)
        return CString();
    if (major == 3)
        return "Windows NT 3";
    if (major == 4)
        return "Windows NT 4";
    if (major == 5 && minor == 0)
        return "Windows 2000";
    if (major == 5 && minor == 1)
        return "Windows XP";
    if (major == 5 && minor == 2)
        return workstation ? "Windows XP" : "Windows Server 2003";
    if (major == 6 && minor == 0)
        return workstation ? "Windows Vista" : "Windows Server 2008";
    if (major == 6 && minor == 1)
        return workstation ? "Windows 7" : "Windows Server 2008 R2";
    return CString();
}

int sys_GetOSName(lua_State* L)
{
    ScriptResetLastError(L);
    OSVERSIONINFOEXA version;
    if (!ReadExtendedVersion(version)) {
        ScriptSetLastError(L, kErrorVersion);
        lua_pushliteral(L, "");
        return 1;
    }
    ScriptPushText(L, NameOfSystem(version));
    ScriptSetLastError(L, 0);
    return 1;
}

int sys_GetOSVersionInfo(lua_State* L)
{
    ScriptResetLastError(L);
    OSVERSIONINFOA basic;
    if (!ReadBasicVersion(basic)) {
        ScriptSetLastError(L, kErrorVersion);
        lua_pushnil(L);
        return 1;
    }
    OSVERSIONINFOEXA extended;
    const bool hasExtended = ReadExtendedVersion(extended);
    const DWORD build =
        basic.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? LOWORD(basic.dwBuildNumber) : basic.dwBuildNumber;
    lua_newtable(L);
    SetField(L, "MajorVersion", Decimal(basic.dwMajorVersion));
    SetField(L, "MinorVersion", Decimal(basic.dwMinorVersion));
    SetField(L, "BuildNumber", Decimal(build));
    SetField(L, "PlatformId", Decimal(basic.dwPlatformId));
    SetField(L, "CSDVersion", CString(basic.szCSDVersion));
    SetField(L, "ServicePackMajor", hasExtended ? extended.wServicePackMajor : -1);
    SetField(L, "ServicePackMinor", hasExtended ? extended.wServicePackMinor : -1);
    SetField(L, "ProductType", hasExtended ? extended.wProductType : -1);
    const struct
    {
        const char* key;
        WORD bit;
    } suites[] = {{"BackOffice", 0x4},       {"Blade", 0x400},
                  {"ComputeServer", 0x4000}, {"DataCenter", 0x80},
                  {"Enterprise", 0x2},       {"EmbeddedNT", 0x40},
                  {"Personal", 0x200},       {"SingleUserTerminalService", 0x100},
                  {"SmallBusiness", 0x1},    {"SmallBusinessRestricted", 0x20},
                  {"Terminal", 0x10},        {"Communications", 0x8}};
    for (const auto& suite : suites)
        SetBooleanField(L, suite.key, hasExtended && (extended.wSuiteMask & suite.bit) != 0);
    ScriptSetLastError(L, 0);
    return 1;
}

int sys_GetOSProductInfo(lua_State* L)
{
    ScriptResetLastError(L);
    typedef BOOL(WINAPI * ProductInfo)(DWORD, DWORD, DWORD, DWORD, PDWORD);
    ProductInfo productInfo = FindSystemFunction<ProductInfo>("kernel32.dll", "GetProductInfo");
    OSVERSIONINFOEXA version;
    DWORD type = 0;
    const bool read = ReadExtendedVersion(version) && productInfo != nullptr &&
                      productInfo(version.dwMajorVersion, version.dwMinorVersion, version.wServicePackMajor,
                                  version.wServicePackMinor, &type);
    lua_pushnumber(L, read ? double(type) : -1);
    ScriptSetLastError(L, 0);
    return 1;
}

int sys_Is64BitOS(lua_State* L)
{
    ScriptResetLastError(L);
    // A 64-bit engine runs on 64-bit Windows only; the question of a 32-bit
    // process under WOW64 cannot tell it.
    bool is64 = sizeof(void*) == 8;
    typedef BOOL(WINAPI * IsWow64)(HANDLE, PBOOL);
    IsWow64 isWow64 = FindSystemFunction<IsWow64>("kernel32", "IsWow64Process");
    BOOL wow64 = FALSE;
    if (!is64 && isWow64 != nullptr && isWow64(::GetCurrentProcess(), &wow64))
        is64 = wow64 != FALSE;
    lua_pushboolean(L, is64);
    ScriptSetLastError(L, 0);
    return 1;
}

// ---------------------------------------------------------------- user

// Membership of the built-in Administrators group, and the elevation of a
// member's token from version 6 on: wantLimited asks whether the token is
// the limited half of a split administrator.
bool CheckAdministrator(bool wantLimited)
{
    OSVERSIONINFOA version;
    if (!ReadBasicVersion(version) || version.dwPlatformId != VER_PLATFORM_WIN32_NT)
        return true;
    HANDLE token = nullptr;
    if (!::OpenThreadToken(::GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) {
        if (::GetLastError() != ERROR_NO_TOKEN || !::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
            return false;
    }
    std::vector<BYTE> groups(4096);
    DWORD size = 0;
    BOOL read = ::GetTokenInformation(token, TokenGroups, groups.data(), DWORD(groups.size()), &size);
    if (!read && ::GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
        groups.resize(size);
        read = ::GetTokenInformation(token, TokenGroups, groups.data(), DWORD(groups.size()), &size);
    }
    bool member = false;
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    if (read && ::AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0,
                                           0, &administrators)) {
        const TOKEN_GROUPS* list = reinterpret_cast<const TOKEN_GROUPS*>(groups.data());
        for (DWORD index = 0; index < list->GroupCount && !member; ++index)
            member = ::EqualSid(list->Groups[index].Sid, administrators) != FALSE;
        ::FreeSid(administrators);
    }
    bool answer = member;
    if (member && version.dwMajorVersion >= 6) {
        DWORD elevation = 0;
        DWORD length = 0;
        const bool limited = ::GetTokenInformation(token, TokenElevationType, &elevation, sizeof(elevation), &length) &&
                             elevation == kElevationLimited;
        answer = wantLimited ? limited : !limited;
    }
    ::CloseHandle(token);
    return read ? answer : false;
}

int sys_GetUserInfo(lua_State* L)
{
    ScriptResetLastError(L);
    OSVERSIONINFOA version;
    if (!ReadBasicVersion(version)) {
        ScriptSetLastError(L, kErrorUserVersion);
        lua_pushnil(L);
        return 1;
    }
    const bool windows95Family = version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
    const char* key = windows95Family ? "Software\\Microsoft\\Windows\\CurrentVersion"
                                      : "Software\\Microsoft\\Windows NT\\CurrentVersion";
    CQZRegistry registry;
    CString owner, organization;
    registry.GetValue(kLocalMachine, key, "RegisteredOwner", "", owner, FALSE);
    registry.GetValue(kLocalMachine, key, "RegisteredOrganization", "", organization, FALSE);
    lua_newtable(L);
    SetField(L, "RegOwner", owner);
    SetField(L, "RegOrganization", organization);
    SetBooleanField(L, "IsAdmin", windows95Family || CheckAdministrator(false));
    SetBooleanField(L, "IsVistaAdminLimitedToken", CheckAdministrator(true));
    ScriptSetLastError(L, 0);
    return 1;
}

// ---------------------------------------------------------------- restart

void EnableShutdownPrivilege()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return;
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (::LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid))
        ::AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    ::CloseHandle(token);
}

CString NotificationText(lua_State* L, LPCTSTR key)
{
    const CRuntimeDoc* doc = RuntimeDocOf(L);
    return doc != nullptr ? doc->GetNotificationMessage(key) : CString();
}

int sys_Reboot(lua_State* L)
{
    ScriptResetLastError(L);
    OSVERSIONINFOA version;
    if (!ReadBasicVersion(version)) {
        ScriptSetLastError(L, kErrorRebootVersion);
        return 0;
    }
    if (version.dwPlatformId == VER_PLATFORM_WIN32_NT)
        EnableShutdownPrivilege();
    while (!RequestReboot()) {
        CWnd* owner = AfxGetMainWnd();
        const int answer =
            ::MessageBoxA(owner != nullptr ? owner->GetSafeHwnd() : nullptr, NotificationText(L, "MSG_ERROR"),
                          NotificationText(L, "MSG_REBOOT_FAILED"), MB_RETRYCANCEL);
        if (answer != IDRETRY)
            break;
    }
    ScriptSetLastError(L, 0);
    return 0;
}

// ---------------------------------------------------------------- COM servers and type libraries

struct ServerCodes
{
    const char* entryPoint;
    int typeLibraryFailed;
    int classFailed;
    int otherFailure;
};

const ServerCodes kRegisterCodes = {"DllRegisterServer", 1818, 1819, kErrorRegisterServer};
const ServerCodes kUnregisterCodes = {"DllUnregisterServer", 1820, 1821, 1822};

int CallServerEntry(const CString& path, const ServerCodes& codes)
{
    HMODULE library = ::LoadLibraryA(path);
    if (library == nullptr)
        library = ::LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (library == nullptr)
        return kErrorLoadDll;
    typedef HRESULT(STDAPICALLTYPE * Entry)();
    Entry entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(::GetProcAddress(library, codes.entryPoint)));
    if (entry == nullptr) {
        ::FreeLibrary(library);
        return kErrorNoEntryPoint;
    }
    const HRESULT result = entry();
    ::FreeLibrary(library);
    if (SUCCEEDED(result))
        return 0;
    switch (static_cast<unsigned long>(result)) {
    case 0x80040200UL: return codes.typeLibraryFailed;
    case 0x80040201UL: return codes.classFailed;
    case static_cast<unsigned long>(E_OUTOFMEMORY): return kErrorOutOfMemory;
    default: return codes.otherFailure;
    }
}

int RegisterServer(lua_State* L, const ServerCodes& codes)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    CString path = ScriptCheckPath(L, 1);
    if (!FileIsThere(L, path))
        return 0;
    ScriptSetLastError(L, CallServerEntry(path, codes));
    return 0;
}

int sys_RegisterActiveX(lua_State* L)
{
    return RegisterServer(L, kRegisterCodes);
}

int sys_UnregisterActiveX(lua_State* L)
{
    return RegisterServer(L, kUnregisterCodes);
}

int sys_RegisterTypeLib(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    CString path = ScriptCheckPath(L, 1);
    if (!FileIsThere(L, path))
        return 0;
    WCHAR widePath[MAX_PATH] = {};
    ::MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH);
    widePath[MAX_PATH - 1] = 0;
    ITypeLib* library = nullptr;
    if (FAILED(::LoadTypeLib(widePath, &library)) || library == nullptr) {
        ScriptSetLastError(L, kErrorLoadTypeLib);
        return 0;
    }
    const HRESULT registered = ::RegisterTypeLib(library, widePath, nullptr);
    library->Release();
    ScriptSetLastError(L, FAILED(registered) ? kErrorRegisterTypeLib : 0);
    return 0;
}

// ---------------------------------------------------------------- fonts

int ChangeFont(lua_State* L, bool add)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    CString path = ScriptCheckPath(L, 1);
    LPCTSTR name = ScriptCheckString(L, 2);
    const BOOL permanent = ScriptOptBoolean(L, 3, TRUE);
    if (!FileIsThere(L, path))
        return 0;
    const int resourceCode = add ? kErrorAddFont : kErrorRemoveFont;
    if (!permanent) {
        const BOOL changed = add ? CQZRegisterFont::AddResource(path) : CQZRegisterFont::RemoveResource(path);
        if (changed)
            CQZRegisterFont::BroadcastFontChange();
        ScriptSetLastError(L, changed ? 0 : resourceCode);
        return 0;
    }
    CQZRegisterFont font;
    font.m_fontFile = path;
    font.m_fontName = name;
    if (font.m_fontName.IsEmpty()) {
        ScriptSetLastError(L, kErrorNoFontName);
        return 0;
    }
    const int result = add ? font.Register() : font.Unregister();
    int code = 0;
    if (result == CQZRegisterFont::resourceRefused)
        code = resourceCode;
    else if (result == CQZRegisterFont::registryRefused)
        code = add ? kErrorWriteFontValue : kErrorDeleteFontValue;
    ScriptSetLastError(L, code);
    return 0;
}

int sys_RegisterFont(lua_State* L)
{
    return ChangeFont(L, true);
}

int sys_UnregisterFont(lua_State* L)
{
    return ChangeFont(L, false);
}

// ---------------------------------------------------------------- restore points

// The code of a restore status the scripts are told about; 0 for any other.
int RestoreStatusCode(DWORD status)
{
    const struct
    {
        DWORD status;
        int code;
    } kStatuses[] = {{ERROR_BAD_ENVIRONMENT, 1824}, {ERROR_DISK_FULL, 1825},    {ERROR_FILE_EXISTS, 1826},
                     {ERROR_INTERNAL_ERROR, 1827},  {ERROR_INVALID_DATA, 1828}, {ERROR_SERVICE_DISABLED, 1829},
                     {ERROR_TIMEOUT, 1830}};
    for (const auto& known : kStatuses) {
        if (known.status == status)
            return known.code;
    }
    return 0;
}

int sys_IsSystemRestoreAvailable(lua_State* L)
{
    ScriptResetLastError(L);
    lua_pushboolean(L, CQZSystemRestore().IsAvailable());
    ScriptSetLastError(L, 0);
    return 1;
}

int sys_SetRestorePoint(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 4);
    const double sequence = ScriptToNumber(L, 3);
    LPCTSTR description = ScriptCheckString(L, 4);
    CQZSystemRestore restore;
    if (!restore.IsAvailable()) {
        lua_pushnumber(L, 0);
        ScriptSetLastError(L, 0);
        return 1;
    }
    const LONGLONG sequenceNumber = sequence >= -9.2e18 && sequence <= 9.2e18 ? static_cast<LONGLONG>(sequence) : 0;
    restore.SetRestorePoint(static_cast<DWORD>(ScriptToInt(L, 1)), static_cast<DWORD>(ScriptToInt(L, 2)),
                            sequenceNumber, description);
    const int code = RestoreStatusCode(restore.m_status);
    lua_pushnumber(L, code != 0 ? -1 : static_cast<LONG>(restore.m_sequenceNumber));
    ScriptSetLastError(L, code);
    return 1;
}

int sys_RemoveRestorePoint(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const DWORD status = CQZSystemRestore().RemoveRestorePoint(static_cast<DWORD>(ScriptToInt(L, 1)));
    ScriptSetLastError(L, RestoreStatusCode(status));
    return 0;
}

// ---------------------------------------------------------------- processes

// The snapshot; false with its code set when there is none.
bool TakeProcessList(lua_State* L, CQZProcessList& processes)
{
    switch (processes.Take()) {
    case CQZProcessList::snapshotFailed: ScriptSetLastError(L, kErrorProcessList); return false;
    case CQZProcessList::listInvalid: ScriptSetLastError(L, kErrorProcessListInvalid); return false;
    default: return true;
    }
}

int sys_EnumerateProcesses(lua_State* L)
{
    ScriptResetLastError(L);
    CQZProcessList processes;
    if (!TakeProcessList(L, processes)) {
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    for (const CQZProcessList::Process& process : processes.Processes()) {
        if (process.path.IsEmpty())
            continue;
        lua_pushnumber(L, process.id);
        ScriptPushText(L, process.path);
        lua_settable(L, -3);
    }
    ScriptSetLastError(L, 0);
    return 1;
}

int sys_TerminateProcess(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const double number = ScriptToNumber(L, 1);
    CQZProcessList processes;
    if (!TakeProcessList(L, processes)) {
        lua_pushboolean(L, false);
        return 1;
    }
    const bool known = number >= 0 && number <= 4294967295.0;
    if (!known || processes.Find(static_cast<DWORD>(number)) == nullptr) {
        lua_pushboolean(L, false);
        ScriptSetLastError(L, 0);
        return 1;
    }
    HANDLE process = ::OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(number));
    if (process == nullptr) {
        ScriptSetLastError(L, kErrorOpenProcess);
        lua_pushboolean(L, false);
        return 1;
    }
    const BOOL ended = ::TerminateProcess(process, 0);
    ::CloseHandle(process);
    lua_pushboolean(L, ended);
    ScriptSetLastError(L, 0);
    return 1;
}

// ---------------------------------------------------------------- keys and mouse

int sys_IsKeyDown(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    lua_pushboolean(L, (::GetKeyState(ScriptToInt(L, 1)) & 0x8000) != 0);
    ScriptSetLastError(L, 0);
    return 1;
}

int sys_GetMousePosition(lua_State* L)
{
    ScriptResetLastError(L);
    const BOOL client = ScriptOptBoolean(L, 1, TRUE);
    POINT point = {};
    ::GetCursorPos(&point);
    if (client) {
        const double number = ScriptToNumber(L, 2);
        HWND window = nullptr;
        if (number == 0) {
            CWnd* main = AfxGetMainWnd();
            window = main != nullptr ? main->GetSafeHwnd() : nullptr;
        } else {
            window = WindowHandleFromNumber(number);
        }
        // A number that names no window keeps the screen's coordinates.
        if (window != nullptr && ::IsWindow(window))
            ::ScreenToClient(window, &point);
    }
    lua_newtable(L);
    SetField(L, "X", point.x);
    SetField(L, "Y", point.y);
    ScriptSetLastError(L, 0);
    return 1;
}

const luaL_Reg kSystemFunctions[] = {{"EnumerateProcesses", sys_EnumerateProcesses},
                                     {"GetDate", sys_GetDate},
                                     {"GetDefaultLangID", sys_GetDefaultLangID},
                                     {"GetDisplayInfo", sys_GetDisplayInfo},
                                     {"GetLANInfo", sys_GetLANInfo},
                                     {"GetMemoryInfo", sys_GetMemoryInfo},
                                     {"GetUserInfo", sys_GetUserInfo},
                                     {"GetOSName", sys_GetOSName},
                                     {"GetOSVersionInfo", sys_GetOSVersionInfo},
                                     {"GetTime", sys_GetTime},
                                     {"Reboot", sys_Reboot},
                                     {"RegisterActiveX", sys_RegisterActiveX},
                                     {"RegisterFont", sys_RegisterFont},
                                     {"RegisterTypeLib", sys_RegisterTypeLib},
                                     {"UnregisterActiveX", sys_UnregisterActiveX},
                                     {"UnregisterFont", sys_UnregisterFont},
                                     {"Is64BitOS", sys_Is64BitOS},
                                     {"IsSystemRestoreAvailable", sys_IsSystemRestoreAvailable},
                                     {"SetRestorePoint", sys_SetRestorePoint},
                                     {"RemoveRestorePoint", sys_RemoveRestorePoint},
                                     {"TerminateProcess", sys_TerminateProcess},
                                     {"IsKeyDown", sys_IsKeyDown},
                                     {"GetMousePosition", sys_GetMousePosition},
                                     {"GetOSProductInfo", sys_GetOSProductInfo},
                                     {nullptr, nullptr}};

}  // namespace

void RegisterSystemLib(lua_State* L)
{
    luaL_register(L, "System", kSystemFunctions);
}
