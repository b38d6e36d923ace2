// The script library Shell: creating and deleting shortcut files, starting a
// program or opening a document through the shell (optionally waiting for its
// end) and finding the path of a special folder.
#include "script/system/ShellLibrary.h"

#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "core/view/CRuntimeView.h"
#include "platform/afxwin/CWinApp.h"
#include "support/registry/CQZRegistry.h"
#include "support/system/CQZShortcut.h"
#include "support/system/GetSpecialFolderPath.h"
#include "support/system/SystemPlatform.h"

#include <lua.hpp>

#include <shellapi.h>
#include <windows.h>

namespace {

// Each script function here clears the last error, checks its arguments, converts them, hands the
// work to the shell, the registry or CQZShortcut and records a result code with
// ScriptSetLastError. Failures of that work reach the script as such codes next to an ordinary
// return value, so a script has to read the code to tell them apart. Execute can block on the
// started process and then runs a message loop of its own, which keeps the page alive but throws
// away user input. GetFolder asks the system first and falls back on a registry table, with a
// second column for the 95 family.
const int kErrorFolderNotCreated = 2300;
const int kErrorLinkFailed = 2301;
const int kErrorPathTooLong = 2302;
const int kErrorDeleteShortcut = 2303;
const int kErrorUnknownFolder = 2304;

// The root numbers that ReadFolderValue passes on to CQZRegistry::GetValue.
const int kCurrentUser = 2;
const int kLocalMachine = 3;
// This and the next key differ in the case of "Software" alone; registry key names ignore case, so
// both open the same key.
const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char kShellFoldersUpper[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char kCurrentVersion[] = "Software\\Microsoft\\Windows\\CurrentVersion";

// Where a special folder is written down in the registry.
struct FolderValue
{
    int root;
    const char* key;
    const char* name;
};

// A folder id, its registry value, and the one the 95 family keeps it in.
struct FolderLookup
{
    // The number the script passes to GetFolder. GetSpecialFolderPath gets the same number first,
    // so an entry has to follow that numbering.
    int id;
    FolderValue value;
    // Read after value gave no usable path, and then just on VER_PLATFORM_WIN32_WINDOWS.
    FolderValue windows95Value;
};

// Each id occurs once, so the order of the rows does not matter. Where the columns differ, the
// second one mostly replaces a folder shared by all users with the current user's own: id 25 reads
// "Common Desktop" under kLocalMachine, then "Desktop" under kCurrentUser.
const FolderLookup kFolderLookups[] = {
    {2, {kCurrentUser, kShellFolders, "Programs"}, {kCurrentUser, kShellFolders, "Programs"}},
    {5, {kCurrentUser, kShellFolders, "Personal"}, {kCurrentUser, kShellFolders, "Personal"}},
    {7, {kCurrentUser, kShellFolders, "Startup"}, {kCurrentUser, kShellFolders, "Startup"}},
    {11, {kCurrentUser, kShellFolders, "Start Menu"}, {kCurrentUser, kShellFolders, "Start Menu"}},
    {13, {kCurrentUser, kShellFoldersUpper, "My Music"}, {kCurrentUser, kShellFoldersUpper, "My Music"}},
    {14, {kCurrentUser, kShellFoldersUpper, "My Video"}, {kCurrentUser, kShellFoldersUpper, "My Video"}},
    {16, {kCurrentUser, kShellFolders, "Desktop"}, {kCurrentUser, kShellFolders, "Desktop"}},
    {20, {kCurrentUser, kShellFolders, "Fonts"}, {kCurrentUser, kShellFolders, "Fonts"}},
    {22, {kLocalMachine, kShellFoldersUpper, "Common Start Menu"}, {kCurrentUser, kShellFolders, "Start Menu"}},
    {23, {kLocalMachine, kShellFoldersUpper, "Common Programs"}, {kCurrentUser, kShellFolders, "Programs"}},
    {24, {kLocalMachine, kShellFoldersUpper, "Common Startup"}, {kCurrentUser, kShellFolders, "Startup"}},
    {25, {kLocalMachine, kShellFoldersUpper, "Common Desktop"}, {kCurrentUser, kShellFolders, "Desktop"}},
    {26, {kCurrentUser, kShellFolders, "AppData"}, {kCurrentUser, kShellFolders, "AppData"}},
    {28, {kCurrentUser, kShellFolders, "Local AppData"}, {kCurrentUser, kShellFolders, "Local AppData"}},
    {35, {kLocalMachine, kShellFolders, "Common AppData"}, {kCurrentUser, kShellFolders, "AppData"}},
    {38, {kLocalMachine, kCurrentVersion, "ProgramFilesDir"}, {kLocalMachine, kCurrentVersion, "ProgramFilesDir"}},
    {39, {kCurrentUser, kShellFoldersUpper, "My Pictures"}, {kCurrentUser, kShellFoldersUpper, "My Pictures"}},
    {43, {kLocalMachine, kCurrentVersion, "CommonFilesDir"}, {kLocalMachine, kCurrentVersion, "ProgramFilesDir"}},
    {46,
     {kLocalMachine, kShellFoldersUpper, "Common Documents"},
     {kLocalMachine, kShellFoldersUpper, "Common Documents"}},
    {53, {kLocalMachine, kShellFoldersUpper, "CommonMusic"}, {kLocalMachine, kShellFoldersUpper, "CommonMusic"}},
    {54, {kLocalMachine, kShellFoldersUpper, "CommonPictures"}, {kLocalMachine, kShellFoldersUpper, "CommonPictures"}},
    {55, {kLocalMachine, kShellFoldersUpper, "CommonVideo"}, {kLocalMachine, kShellFoldersUpper, "CommonVideo"}},
};

// Gives a pointer into the static table, so the caller frees nothing; nullptr means that the id
// has no row, which GetFolder reports as an unknown folder.
const FolderLookup* FindFolderLookup(int id)
{
    for (const FolderLookup& lookup : kFolderLookups) {
        if (lookup.id == id)
            return &lookup;
    }
    return nullptr;
}

// A folder path counts from three characters ("C:\") on.
bool IsFolderPath(const CString& path)
{
    return path.GetLength() >= 3;
}

// The outcome of GetValue is not looked at here. Callers judge the returned text with IsFolderPath
// instead, so a path left empty counts as not found.
CString ReadFolderValue(const FolderValue& value)
{
    CQZRegistry registry;
    CString path;
    registry.GetValue(value.root, value.key, value.name, "", path, TRUE);
    return path;
}

// The hot key word of a table {shift=, ctrl=, alt=, keycode=}: modifier
// flags in the high byte, the key code in the low one.
WORD ReadHotKey(lua_State* L, int position)
{
    // With ctrl and alt true and keycode 65 the flags add up to 0x06 and the result is 0x0641. A
    // table without usable fields gives 0, the same as no hot key at all.
    static const struct
    {
        const char* key;
        BYTE flag;
    } kModifiers[] = {{"shift", HOTKEYF_SHIFT}, {"ctrl", HOTKEYF_CONTROL}, {"alt", HOTKEYF_ALT}};
    BYTE flags = 0;
    for (const auto& modifier : kModifiers) {
        lua_getfield(L, position, modifier.key);
        // Just a real boolean true sets the flag; a number or a text such as "true" is passed over
        // without an error.
        if (lua_type(L, -1) == LUA_TBOOLEAN && lua_toboolean(L, -1))
            flags |= modifier.flag;
        lua_pop(L, 1);
    }
    BYTE keyCode = 0;
    lua_getfield(L, position, "keycode");
    // A number is required here, a numeric text does not count. The mask keeps the key code out of
    // the modifier byte: 321 becomes 65.
    if (lua_type(L, -1) == LUA_TNUMBER)
        keyCode = static_cast<BYTE>(ScriptToInt(L, -1) & 0xFF);
    lua_pop(L, 1);
    return static_cast<WORD>((flags << 8) | keyCode);
}

// Results of CQZShortcut::Create that have no case of their own end up as kErrorLinkFailed, so a
// new result code needs a case here to be told apart.
int GetShortcutError(int createResult)
{
    switch (createResult) {
    case CQZShortcut::createDone: return 0;
    case CQZShortcut::createNoFolder: return kErrorFolderNotCreated;
    case CQZShortcut::createPathTooLong: return kErrorPathTooLong;
    default: return kErrorLinkFailed;
    }
}

// The window that dialogs of the shell belong to. The result can be null, which ShellExecuteEx
// accepts as no owner.
HWND GetOwnerWindow()
{
    // The view object can exist while its window does not, hence the test of the handle as well as
    // of the pointer.
    if (g_pRuntimeView != nullptr && ::IsWindow(g_pRuntimeView->GetSafeHwnd()))
        return g_pRuntimeView->GetSafeHwnd();
    CWnd* mainWnd = AfxGetMainWnd();
    return mainWnd != nullptr ? mainWnd->GetSafeHwnd() : nullptr;
}

// Input the user aims at the waiting script's windows: keys, clicks and
// commands. It is dropped while a started program runs.
bool IsDroppedInput(UINT message)
{
    // The mouse range starts after WM_MOUSEMOVE, and the non-client range starts at the first
    // button message, so plain movement still gets through and hover effects go on. Wheel messages
    // lie inside the mouse range and are dropped. Messages sent directly to a window do not pass
    // through this test, since PeekMessage delivers them itself.
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message > WM_MOUSEMOVE && message <= WM_MOUSELAST) ||
           (message >= WM_NCLBUTTONDOWN && message <= WM_NCXBUTTONDBLCLK) || message == WM_COMMAND ||
           message == WM_SYSCOMMAND;
}

// Waits for the process while the page repaints, follows the mouse and runs
// its timers and posted engine messages; a quit request is kept for after.
void WaitForProcess(HANDLE process)
{
    const DWORD kWakeMask = 0xFF;
    bool quit = false;
    WPARAM quitCode = 0;
    // With one handle, WAIT_OBJECT_0 + 1 means that messages have arrived. The end of the process,
    // and a failed wait too, give another value and end the loop. The inner loop has to empty the
    // queue, because the wait does not wake again for messages that an earlier look has already
    // seen.
    while (::MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, kWakeMask) == WAIT_OBJECT_0 + 1) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Posting the quit again right here would make the inner loop fetch it over and over,
            // so it is just noted and the wait goes on.
            if (msg.message == WM_QUIT) {
                quit = true;
                quitCode = msg.wParam;
                continue;
            }
            if (IsDroppedInput(msg.message))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    // PeekMessage has taken WM_QUIT off the queue; without this the application's own message loop
    // would never learn of it.
    if (quit)
        ::PostQuitMessage(static_cast<int>(quitCode));
}

// Arguments are folder, title, target, then optionally arguments, working folder, icon file, icon
// index, show command, hot key table and description. Note that Create takes the title ahead of
// the folder.
int shell_CreateShortcut(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    // The checks stand ahead of the CString locals, so a check that leaves through a Lua error
    // finds no C++ objects whose destructors would be skipped.
    ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    ScriptCheckString(L, 3);
    // Only trailing arguments that were left out are skipped; an explicit nil in between counts
    // towards lua_gettop and goes through the check.
    for (int position = 4; position <= 6 && position <= lua_gettop(L); ++position)
        ScriptCheckString(L, position);
    bool hasHotKey = ScriptIsArgGiven(L, 9);
    if (hasHotKey)
        ScriptCheckTable(L, 9);
    if (ScriptIsArgGiven(L, 10))
        ScriptCheckString(L, 10);

    CString folder = ResolveSourcePath(lua_tostring(L, 1));
    CString title = lua_tostring(L, 2);
    CString target = ResolveSourcePath(lua_tostring(L, 3));
    CString arguments = ScriptOptStringNilRefused(L, 4, "");
    CString workingFolder = ResolveSourcePath(ScriptOptStringNilRefused(L, 5, ""));
    CString iconFile = ResolveSourcePath(ScriptOptStringNilRefused(L, 6, ""));
    // Without an icon file the shortcut shows the target's own icon, with the icon index then
    // applying to the target.
    if (iconFile.IsEmpty())
        iconFile = target;
    int iconIndex = ScriptOptIntNilIsZero(L, 7, 0);
    int showCommand = ScriptOptIntNilIsZero(L, 8, SW_SHOWNORMAL);
    WORD hotKey = hasHotKey ? ReadHotKey(L, 9) : 0;
    CString description = ScriptIsArgGiven(L, 10) ? CString(lua_tostring(L, 10)) : CString();

    CQZShortcut shortcut;
    int result = shortcut.Create(title, folder, target, arguments, workingFolder, iconFile, iconIndex, showCommand,
                                 hotKey, description);
    ScriptSetLastError(L, GetShortcutError(result));
    return 0;
}

int shell_DeleteShortcut(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    CQZShortcut shortcut;
    // Whatever Delete returns other than 0 becomes the one code kErrorDeleteShortcut.
    int result = shortcut.Delete(ResolveSourcePath(lua_tostring(L, 1)), lua_tostring(L, 2));
    ScriptSetLastError(L, result == 0 ? 0 : kErrorDeleteShortcut);
    return 0;
}

int shell_Execute(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckString(L, 1);
    for (int position = 2; position <= 4 && position <= lua_gettop(L); ++position)
        ScriptCheckString(L, position);
    // Argument 6; the show command is argument 5 and is read later, when the structure is filled.
    BOOL wait = ScriptOptBoolean(L, 6, FALSE);

    CString file = ResolveSourcePath(lua_tostring(L, 1));
    CString verb = lua_gettop(L) >= 2 ? CString(lua_tostring(L, 2)) : CString("open");
    CString arguments = ScriptOptStringNilRefused(L, 3, "");
    CString workingFolder = ResolveSourcePath(ScriptOptStringNilRefused(L, 4, ""));

    // Zeroed so that hProcess stays null unless the shell fills it in; the test after the call
    // relies on that.
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof(info);
    // Without this flag the shell returns no process handle, and the wait below is skipped.
    info.fMask = wait ? SEE_MASK_NOCLOSEPROCESS : 0;
    info.hwnd = GetOwnerWindow();
    // The structure holds bare pointers into these CString locals, so they have to stay unchanged
    // until ShellExecuteExA returns.
    info.lpVerb = verb;
    info.lpFile = file;
    info.lpParameters = arguments;
    // Null rather than an empty text, which makes the shell use the current directory.
    info.lpDirectory = workingFolder.IsEmpty() ? nullptr : workingFolder.GetString();
    info.nShow = ScriptOptIntNilIsZero(L, 5, SW_SHOWNORMAL);
    if (!::ShellExecuteExA(&info)) {
        // After a failure hInstApp holds the shell's error value, not a handle.
        ScriptSetLastError(L, MapShellExecuteError(reinterpret_cast<INT_PTR>(info.hInstApp)));
        // The same 0 comes back for a program that was not waited for or that ended with 0; the
        // last error is what marks the failure.
        lua_pushnumber(L, 0);
        return 1;
    }
    DWORD exitCode = 0;
    // The handle can be null even when a wait was asked for, for instance when a running program
    // takes over the document. There is then nothing to wait for and the result is 0.
    if (info.hProcess != nullptr) {
        WaitForProcess(info.hProcess);
        ::GetExitCodeProcess(info.hProcess, &exitCode);
        ::CloseHandle(info.hProcess);
    }
    ScriptSetLastError(L, 0);
    // Passed on as an unsigned value: an exit code of -1 reaches the script as 4294967295.
    lua_pushnumber(L, static_cast<double>(exitCode));
    return 1;
}

// Tries three sources in turn, the system, the registry value and the 95 family's value, and goes
// on to the next while the path is shorter than three characters.
int shell_GetFolder(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    int id = ScriptToInt(L, 1);
    int code = 0;
    CString path = GetSpecialFolderPath(id);
    if (!IsFolderPath(path)) {
        const FolderLookup* lookup = FindFolderLookup(id);
        path = lookup != nullptr ? ReadFolderValue(lookup->value) : CString();
        // This code speaks of the id, not of the value: it is set when the table has no row for
        // the id, whether or not a listed row yields a path.
        if (lookup == nullptr)
            code = kErrorUnknownFolder;
        DWORD platformId = 0;
        // The platform is asked for just when the first registry value was no use, thanks to the
        // order of the tests.
        if (!IsFolderPath(path) && GetSystemPlatformId(platformId) && platformId == VER_PLATFORM_WIN32_WINDOWS) {
            path = lookup != nullptr ? ReadFolderValue(lookup->windows95Value) : CString();
            if (!IsFolderPath(path))
                code = kErrorUnknownFolder;
        }
        // A leftover of one or two characters is cleared, so the script gets either a usable path
        // or "".
        if (!IsFolderPath(path))
            path.Empty();
    }
    ScriptSetLastError(L, code);
    lua_pushlstring(L, path.GetString(), path.GetLength());
    return 1;
}

// The null pair at the end is what stops luaL_register, so new functions go in front of it.
const luaL_Reg kShellFunctions[] = {{"CreateShortcut", shell_CreateShortcut},
                                    {"DeleteShortcut", shell_DeleteShortcut},
                                    {"Execute", shell_Execute},
                                    {"GetFolder", shell_GetFolder},
                                    {nullptr, nullptr}};

}  // namespace

// luaL_register creates the global table Shell, or adds to an existing one, and leaves that table
// on the stack.
void RegisterShellLib(lua_State* L)
{
    luaL_register(L, "Shell", kShellFunctions);
}
