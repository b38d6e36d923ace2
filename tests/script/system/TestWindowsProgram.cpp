/*
 * Starts the test window program, finds the handles of its four windows, and gives a Lua state
 * both those handles and some functions that inspect windows. The constructor launches the
 * program, waits until its last window shows, then looks up the hidden and owned ones by process
 * and title. Handles cross into Lua as signed 32-bit numbers, and the probes turn them back the
 * same way before asking Windows.
 */
#include "tests/script/system/TestWindowsProgram.h"

#include "tests/driver/Bitmap.h"
#include "tests/driver/GuiDriver.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>

namespace {

struct Search
{
    DWORD pid;
    const char* title;
    HWND found;
};

// The process id is compared first, so the text of other programs' windows is not read. Returning
// FALSE stops the enumeration at the first match; without a match, found keeps its null.
BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter)
{
    Search& search = *reinterpret_cast<Search*>(parameter);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    if (pid != search.pid || qzdrv::WindowText(window) != search.title)
        return TRUE;
    search.found = window;
    return FALSE;
}

// Any top-level window of the process with the title, shown or not.
HWND FindTopLevel(DWORD pid, const char* title)
{
    Search search = {pid, title, nullptr};
    ::EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The number is cut to 32 bits and then sign-extended, so -2 becomes the 64-bit handle
// 0xFFFFFFFFFFFFFFFE. An argument that is no number raises a Lua error.
HWND WindowArgument(lua_State* L)
{
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<LONG>(luaL_checknumber(L, 1))));
}

void SetNumber(lua_State* L, const char* name, HWND window)
{
    lua_pushnumber(L, static_cast<LONG>(reinterpret_cast<LONG_PTR>(window)));
    lua_setglobal(L, name);
}

// A handle whose window is gone makes each of these queries answer zero, so the table comes back
// with all its flags false.
int WindowState(lua_State* L)
{
    HWND window = WindowArgument(L);
    lua_newtable(L);
    const struct
    {
        const char* key;
        bool value;
    } flags[] = {{"exists", ::IsWindow(window) != FALSE},
                 {"visible", ::IsWindowVisible(window) != FALSE},
                 {"zoomed", ::IsZoomed(window) != FALSE},
                 {"iconic", ::IsIconic(window) != FALSE},
                 {"topmost", (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0}};
    for (const auto& flag : flags) {
        lua_pushboolean(L, flag.value);
        lua_setfield(L, -2, flag.key);
    }
    return 1;
}

int RegionBox(lua_State* L)
{
    HWND window = WindowArgument(L);
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into a region that must already exist. Its result, 0 for no region up to
    // 3 for a complex one, is the index into names below.
    const int kind = ::GetWindowRgn(window, region);
    RECT box = {};
    ::GetRgnBox(region, &box);
    ::DeleteObject(region);
    const char* names[] = {"none", "empty", "simple", "complex"};
    lua_pushstring(L, kind >= 0 && kind <= 3 ? names[kind] : "?");
    if (kind != SIMPLEREGION && kind != COMPLEXREGION)
        return 1;
    for (LONG edge : {box.left, box.top, box.right, box.bottom})
        lua_pushnumber(L, edge);
    // The name and four edges; without a shape to measure, just the name is returned above.
    return 5;
}

// With width 8 and opaqueWidth 3, columns 0 to 2 are red and 3 to 7 black. Lua gets whether the
// file was saved.
int WriteMask(lua_State* L)
{
    const int width = static_cast<int>(luaL_checknumber(L, 2));
    const int height = static_cast<int>(luaL_checknumber(L, 3));
    const int opaqueWidth = static_cast<int>(luaL_checknumber(L, 4));
    qzdrv::Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, x < opaqueWidth ? RGB(255, 0, 0) : RGB(0, 0, 0));
    }
    lua_pushboolean(L, picture.SaveBmp(luaL_checkstring(L, 1)));
    return 1;
}

}  // namespace

TestWindows::TestWindows(const std::vector<std::string>& arguments)
    : program(qzdrv::Program::Start(TestPath(QZ_TEST_WINDOWS_EXE), arguments))
{
    visible = qzdrv::WaitForWindow(program.Pid(), nullptr, "QZ Test Visible");
    // The untitled window is made last: once it shows, all are there.
    untitled = qzdrv::WaitForWindow(program.Pid(), nullptr, "");
    // The hidden window never shows, so it is looked up instead of waited for.
    hidden = FindTopLevel(program.Pid(), "QZ Test Hidden");
    owned = FindTopLevel(program.Pid(), "QZ Test Owned");
    EXPECT_TRUE(visible && hidden && owned && untitled) << qzdrv::DescribeScreen(program.Pid());
}

void TestWindows::SetGlobals(lua_State* L) const
{
    SetNumber(L, "Visible", visible);
    SetNumber(L, "Hidden", hidden);
    SetNumber(L, "Owned", owned);
    SetNumber(L, "Untitled", untitled);
    lua_pushnumber(L, program.Pid());
    lua_setglobal(L, "TestWindowsPid");
    std::string path = TestPath(QZ_TEST_WINDOWS_EXE);
    std::replace(path.begin(), path.end(), '/', '\\');
    lua_pushstring(L, path.c_str());
    lua_setglobal(L, "TestWindowsPath");
}

// What the test program answers when asked whether the window is topmost:
// its own view, not the one the test's process has.
int SeesItselfTopmost(lua_State* L)
{
    DWORD_PTR topmost = 0;
    ::SendMessageTimeoutA(WindowArgument(L), WM_APP + 1, 0, 0, SMTO_ABORTIFHUNG, 5000, &topmost);
    lua_pushboolean(L, topmost != 0);
    return 1;
}

void RegisterWindowProbes(lua_State* L)
{
    lua_register(L, "WindowState", WindowState);
    lua_register(L, "SeesItselfTopmost", SeesItselfTopmost);
    lua_register(L, "RegionBox", RegionBox);
    lua_register(L, "WriteMask", WriteMask);
}
