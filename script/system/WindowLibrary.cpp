// The script library Window: top-level windows of any program, the engine's
// own included, named by their handles as numbers.
#include "script/system/WindowLibrary.h"

#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "support/files/CQZFolder.h"
#include "support/system/CQZWindowFinder.h"
#include "support/system/CQZWindowManipulator.h"
#include "ui/image/CISImageEx.h"
#include "ui/image/CShapedWindowRgn.h"

#include <lua.hpp>

#include <memory>
#include <vector>

namespace {

const int kErrorFileNotFound = 1000;
const int kErrorNoWindow = 2000;
const int kErrorWasHidden = 2001;
const int kErrorMaximizedHidden = 2002;
const int kErrorMinimizedHidden = 2003;
const int kErrorRestoredHidden = 2004;
const int kErrorLoadMask = 2006;
const int kErrorSetRegion = 2007;

const int kTypeLetFileDecide = 24;

// The window named by the argument; null, with 2000 set, when it names none
// (a value that is no number reads as 0, which names none).
HWND CheckWindow(lua_State* L, int position)
{
    HWND window = WindowHandleFromNumber(ScriptToNumber(L, position));
    if (window != nullptr && ::IsWindow(window))
        return window;
    ScriptSetLastError(L, kErrorNoWindow);
    return nullptr;
}

// Hide, Maximize, Minimize and Restore report a window that was hidden
// before with their own code.
int ShowWindowAs(lua_State* L, int command, int wasHiddenCode)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    HWND window = CheckWindow(L, 1);
    if (window == nullptr)
        return 0;
    const BOOL wasVisible = ::ShowWindow(window, command);
    ScriptSetLastError(L, wasVisible ? 0 : wasHiddenCode);
    return 0;
}

// Key = handle text; value = the title or the program of each window.
int PushWindowTable(lua_State* L, CString CWindowInfo::*value)
{
    ScriptResetLastError(L);
    const bool visibleOnly = ScriptOptBoolean(L, 1, TRUE) != FALSE;
    CQZWindowFinder finder;
    std::vector<std::unique_ptr<CWindowInfo>> records = finder.EnumerateWindows(visibleOnly);
    if (records.empty()) {
        lua_pushnil(L);
        ScriptSetLastError(L, 0);
        return 1;
    }
    lua_newtable(L);
    for (const std::unique_ptr<CWindowInfo>& record : records) {
        lua_getfield(L, -1, record->m_handle);
        const bool used = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (used)
            continue;
        ScriptPushText(L, (*record).*value);
        lua_setfield(L, -2, record->m_handle);
    }
    ScriptSetLastError(L, 0);
    return 1;
}

BOOL IsEngineWindow(HWND window)
{
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    return processId == ::GetCurrentProcessId();
}

int win_Close(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    const int method = ScriptToInt(L, 2);
    HWND window = CheckWindow(L, 1);
    if (window == nullptr)
        return 0;
    CQZWindowManipulator manipulator;
    manipulator.IsValid(window);
    // Ending our own process would skip the engine's close sequence: every
    // window of ours is closed politely.
    if (method == 0 || (method == 1 && IsEngineWindow(window)))
        manipulator.Close();
    else if (method == 1)
        manipulator.TerminateOwner();
    ScriptSetLastError(L, 0);
    return 0;
}

int win_EnumerateProcesses(lua_State* L)
{
    return PushWindowTable(L, &CWindowInfo::m_processPath);
}

int win_EnumerateTitles(lua_State* L)
{
    return PushWindowTable(L, &CWindowInfo::m_title);
}

// The window's rectangle on the screen; false, with 2000 set, for no window.
bool ReadWindowRect(lua_State* L, RECT& rect)
{
    HWND window = CheckWindow(L, 1);
    return window != nullptr && ::GetWindowRect(window, &rect);
}

void PushPair(lua_State* L, const char* firstKey, LONG first, const char* secondKey, LONG second)
{
    lua_newtable(L);
    lua_pushnumber(L, first);
    lua_setfield(L, -2, firstKey);
    lua_pushnumber(L, second);
    lua_setfield(L, -2, secondKey);
}

int win_GetPos(lua_State* L)
{
    ScriptResetLastError(L);
    // Not counted: a missing handle reads as 0 and names no window.
    RECT rect;
    if (!ReadWindowRect(L, rect)) {
        lua_pushnil(L);
        return 1;
    }
    PushPair(L, "X", rect.left, "Y", rect.top);
    ScriptSetLastError(L, 0);
    return 1;
}

int win_GetSize(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    RECT rect;
    if (!ReadWindowRect(L, rect)) {
        lua_pushnil(L);
        return 1;
    }
    PushPair(L, "Width", rect.right - rect.left, "Height", rect.bottom - rect.top);
    ScriptSetLastError(L, 0);
    return 1;
}

int win_Hide(lua_State* L)
{
    return ShowWindowAs(L, SW_HIDE, kErrorWasHidden);
}

int win_Maximize(lua_State* L)
{
    return ShowWindowAs(L, SW_MAXIMIZE, kErrorMaximizedHidden);
}

int win_Minimize(lua_State* L)
{
    return ShowWindowAs(L, SW_MINIMIZE, kErrorMinimizedHidden);
}

int win_Restore(lua_State* L)
{
    return ShowWindowAs(L, SW_RESTORE, kErrorRestoredHidden);
}

// The shape of the mask image's pixels that are not the transparent colour;
// 0 or the code of the failure.
int ShapeWindow(HWND window, const CString& path, BOOL fitToWindow, COLORREF transparent)
{
    if (path.IsEmpty())
        return ::SetWindowRgn(window, nullptr, TRUE) ? 0 : kErrorSetRegion;
    if (!CQZFolder().PathExists(path))
        return kErrorFileNotFound;
    CISImageEx image;
    if (image.LoadFromFile(path, FALSE, kTypeLetFileDecide, 0) != ISR_OK)
        return kErrorLoadMask;
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    CSize size(rect.right - rect.left, rect.bottom - rect.top);
    CShapedWindowRgn shape;
    // An image that cannot be made into a region leaves the window as it was.
    if (!shape.CreateFromImage(image, fitToWindow ? &size : nullptr, transparent) || shape.GetRegion() == nullptr)
        return kErrorLoadMask;
    HRGN region = static_cast<HRGN>(shape.GetRegion()->Detach());
    if (::SetWindowRgn(window, region, TRUE))
        return 0;
    ::DeleteObject(region);
    return kErrorSetRegion;
}

int win_SetMask(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    CString path = ScriptCheckPath(L, 2);
    const BOOL fitToWindow = ScriptOptBoolean(L, 3, TRUE);
    const COLORREF transparent = static_cast<COLORREF>(ScriptOptInt(L, 4, 0));
    HWND window = CheckWindow(L, 1);
    if (window == nullptr)
        return 0;
    ScriptSetLastError(L, ShapeWindow(window, path, fitToWindow, transparent));
    return 0;
}

// The system links a window that owns others below them, and into the
// topmost band only when a topmost window follows them there (Wine, where
// nothing else may be topmost): a hidden one of ours stands there while the
// window moves, and goes with the call.
HWND MakeTopmostFollower()
{
    return ::CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, "STATIC", "", WS_POPUP, 0, 0, 0, 0,
                             nullptr, nullptr, nullptr, nullptr);
}

int win_SetOrder(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    // 0 top, 1 bottom, -1 topmost, -2 not topmost, or a window to follow.
    HWND after = WindowHandleFromNumber(ScriptToNumber(L, 2));
    HWND window = CheckWindow(L, 1);
    if (window == nullptr)
        return 0;
    UINT flags = SWP_NOMOVE | SWP_NOSIZE;
    if (after == HWND_BOTTOM)
        flags |= SWP_NOACTIVATE;
    HWND follower = after == HWND_TOPMOST ? MakeTopmostFollower() : nullptr;
    ::SetWindowPos(window, after, 0, 0, 0, 0, flags);
    if (follower != nullptr)
        ::DestroyWindow(follower);
    ScriptSetLastError(L, 0);
    return 0;
}

// SetPos keeps the window's size, SetSize its place on the screen.
int MoveOrSize(lua_State* L, bool move)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    HWND window = CheckWindow(L, 1);
    if (window == nullptr)
        return 0;
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    int x = rect.left, y = rect.top, width = rect.right - rect.left, height = rect.bottom - rect.top;
    (move ? x : width) = ScriptToInt(L, 2);
    (move ? y : height) = ScriptToInt(L, 3);
    ::MoveWindow(window, x, y, width, height, TRUE);
    ScriptSetLastError(L, 0);
    return 0;
}

int win_SetPos(lua_State* L)
{
    return MoveOrSize(L, true);
}

int win_SetSize(lua_State* L)
{
    return MoveOrSize(L, false);
}

int win_SetText(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    LPCTSTR text = ScriptCheckString(L, 2);
    HWND window = CheckWindow(L, 1);
    if (window == nullptr)
        return 0;
    ::SetWindowTextA(window, text);
    ScriptSetLastError(L, 0);
    return 0;
}

int win_Show(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    HWND window = CheckWindow(L, 1);
    if (window == nullptr)
        return 0;
    ::ShowWindow(window, SW_SHOW);
    ScriptSetLastError(L, 0);
    return 0;
}

const luaL_Reg kWindowFunctions[] = {{"Close", win_Close},
                                     {"EnumerateProcesses", win_EnumerateProcesses},
                                     {"EnumerateTitles", win_EnumerateTitles},
                                     {"GetPos", win_GetPos},
                                     {"GetSize", win_GetSize},
                                     {"Hide", win_Hide},
                                     {"Maximize", win_Maximize},
                                     {"Minimize", win_Minimize},
                                     {"Restore", win_Restore},
                                     {"SetMask", win_SetMask},
                                     {"SetOrder", win_SetOrder},
                                     {"SetPos", win_SetPos},
                                     {"SetSize", win_SetSize},
                                     {"SetText", win_SetText},
                                     {"Show", win_Show},
                                     {nullptr, nullptr}};

}  // namespace

void RegisterWindowLib(lua_State* L)
{
    luaL_register(L, "Window", kWindowFunctions);
}
