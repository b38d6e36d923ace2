// The System library on a clock, a Windows version and a restart request of
// this program's own (its three system calls take the library's place), and
// on the stand-in system restore beside this program.
#include "core/document/CRuntimeDoc.h"
#include "script/system/SystemCalls.h"

#include "tests/driver/GuiDriver.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

// Puts stored values behind the three system calls and gives the Lua check file functions that
// change them. A script sets a clock or a version, calls the library, and the library's answer
// then rests on these globals, which keep their values until the next Set or Break call. Message
// boxes are answered on a second thread, because the script's own thread is held while a box is
// open.
bool g_clockWorks = true;
std::tm g_clock = {};
bool g_versionWorks = true;
OSVERSIONINFOEXA g_version = {};
int g_rebootRequests = 0;

// SetClock(year, month, day, hour, minute, second); BreakClock().
int SetClock(lua_State* L)
{
    std::tm when = {};
    // A std::tm counts years from 1900 and months from 0, so SetClock(2024, 3, 5) stores 124, 2
    // and 5, at midnight.
    when.tm_year = int(luaL_checknumber(L, 1)) - 1900;
    when.tm_mon = int(luaL_checknumber(L, 2)) - 1;
    when.tm_mday = int(luaL_checknumber(L, 3));
    when.tm_hour = int(luaL_optnumber(L, 4, 0));
    when.tm_min = int(luaL_optnumber(L, 5, 0));
    when.tm_sec = int(luaL_optnumber(L, 6, 0));
    std::mktime(&when);  // the day of the week
    g_clock = when;
    g_clockWorks = true;
    return 0;
}

int BreakClock(lua_State*)
{
    g_clockWorks = false;
    return 0;
}

// SetVersion{platform, major, minor, product, build, suite, servicePack,
// csd}; BreakVersion().
int SetVersion(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    // A missing field reads as nil and gives the fallback; the pop leaves the Lua stack as it was.
    auto field = [L](const char* key, double fallback) {
        lua_getfield(L, 1, key);
        const double value = luaL_optnumber(L, -1, fallback);
        lua_pop(L, 1);
        return value;
    };
    g_version = {};
    g_version.dwPlatformId = DWORD(field("platform", 2));
    g_version.dwMajorVersion = DWORD(field("major", 0));
    g_version.dwMinorVersion = DWORD(field("minor", 0));
    g_version.dwBuildNumber = DWORD(field("build", 0));
    g_version.wProductType = BYTE(field("product", VER_NT_WORKSTATION));
    g_version.wSuiteMask = WORD(field("suite", 0));
    g_version.wServicePackMajor = WORD(field("servicePack", 0));
    lua_getfield(L, 1, "csd");
    // The copy stops one byte short, and the struct was zeroed above, so a long text still ends in
    // a null.
    std::strncpy(g_version.szCSDVersion, luaL_optstring(L, -1, ""), sizeof(g_version.szCSDVersion) - 1);
    lua_pop(L, 1);
    g_versionWorks = true;
    return 0;
}

int BreakVersion(lua_State*)
{
    g_versionWorks = false;
    return 0;
}

int RebootRequests(lua_State* L)
{
    lua_pushnumber(L, g_rebootRequests);
    return 1;
}

std::thread g_answerer;
std::string g_boxes;

// AnswerBoxes(button, ...): the next boxes are answered with the buttons
// in turn; AnsweredBoxes() gives "caption: text" of each, one a line.
int AnswerBoxes(lua_State* L)
{
    std::vector<std::string> buttons;
    for (int index = 1; index <= lua_gettop(L); ++index)
        buttons.push_back(luaL_checkstring(L, index));
    g_boxes.clear();
    // The buttons are copied since the thread outlives this call. An earlier thread must be joined
    // first, through AnsweredBoxes: assigning over a joinable std::thread terminates the program.
    g_answerer = std::thread([buttons] {
        for (const std::string& button : buttons) {
            qzdrv::MessageBoxInfo box = qzdrv::WaitForMessageBox(::GetCurrentProcessId());
            g_boxes += box.caption + ": " + box.text + "\n";
            if (box.hwnd == nullptr || !qzdrv::PressButton(box.hwnd, button.c_str()))
                return;
            // Without this wait the next turn could find the same box again.
            qzdrv::WaitForWindowGone(box.hwnd);
        }
    });
    return 0;
}

int AnsweredBoxes(lua_State* L)
{
    // The join comes first because the thread writes g_boxes without a lock.
    if (g_answerer.joinable())
        g_answerer.join();
    lua_pushstring(L, g_boxes.c_str());
    return 1;
}

}  // namespace

bool ReadLocalClock(std::tm& now)
{
    now = g_clock;
    return g_clockWorks;
}

BOOL ReadSystemVersion(OSVERSIONINFOA* version)
{
    if (!g_versionWorks)
        return FALSE;
    // The caller's size limits the copy, so a plain OSVERSIONINFOA gets just the leading part. It
    // is put back afterwards because g_version's own size field is zero.
    const DWORD size = version->dwOSVersionInfoSize;
    std::memcpy(version, &g_version, size);
    version->dwOSVersionInfoSize = size;
    return TRUE;
}

BOOL RequestReboot()
{
    // The request is only counted, and FALSE reports it as refused.
    ++g_rebootRequests;
    return FALSE;
}

namespace {

TEST(SystemCalls, ClockVersionRestartAndRestorePoints)
{
    CRuntimeDoc doc;
    lua_State* L = doc.GetLuaState();
    const luaL_Reg helpers[] = {
        {"SetClock", SetClock},          {"BreakClock", BreakClock},         {"SetVersion", SetVersion},
        {"BreakVersion", BreakVersion},  {"RebootRequests", RebootRequests}, {"AnswerBoxes", AnswerBoxes},
        {"AnsweredBoxes", AnsweredBoxes}};
    for (const luaL_Reg& helper : helpers)
        lua_register(L, helper.name, helper.func);
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/SystemCalls.lua"));
    // A std::thread still joinable when it is destroyed would terminate the program.
    if (g_answerer.joinable())
        g_answerer.join();
}

}  // namespace
