// The File library in-process, inside a document, through its Lua check
// file. The file reads what the library did through functions of this
// program: files held open, a sparse file, question boxes answered from
// another thread. The delayed renames it schedules are taken back.
#include "core/document/CRuntimeDoc.h"
#include "tests/driver/GuiDriver.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

namespace {

const char kSessionManager[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
const char kPendingRenames[] = "PendingFileRenameOperations";

HANDLE g_heldFile = INVALID_HANDLE_VALUE;

// HoldFile(path): keeps the file open without sharing until ReleaseFile().
int HoldFile(lua_State* L)
{
    g_heldFile = ::CreateFileA(luaL_checkstring(L, 1), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    lua_pushboolean(L, g_heldFile != INVALID_HANDLE_VALUE);
    return 1;
}

int ReleaseFile(lua_State*)
{
    if (g_heldFile != INVALID_HANDLE_VALUE)
        ::CloseHandle(g_heldFile);
    g_heldFile = INVALID_HANDLE_VALUE;
    return 0;
}

// MakeSparseFile(path, size): a file of that size with no data written.
int MakeSparseFile(lua_State* L)
{
    HANDLE file = ::CreateFileA(luaL_checkstring(L, 1), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        lua_pushboolean(L, false);
        return 1;
    }
    // Where the file system keeps no sparse files the size is still set.
    DWORD returned = 0;
    ::DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    LARGE_INTEGER size;
    size.QuadPart = static_cast<LONGLONG>(luaL_checknumber(L, 2));
    const bool made = ::SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
    ::CloseHandle(file);
    lua_pushboolean(L, made);
    return 1;
}

std::thread g_boxAnswerer;
std::string g_boxText;

// AnswerNextBox(button[, count]): the next boxes this program shows (one
// by default) are read and answered with the button.
int AnswerNextBox(lua_State* L)
{
    const std::string button = luaL_checkstring(L, 1);
    const int count = static_cast<int>(luaL_optinteger(L, 2, 1));
    g_boxAnswerer = std::thread([button, count] {
        for (int i = 0; i < count; ++i) {
            qzdrv::MessageBoxInfo box = qzdrv::AnswerMessageBox(::GetCurrentProcessId(), button.c_str());
            g_boxText += (i > 0 ? "|" : "") + box.caption + ": " + box.text;
            if (box.hwnd == nullptr || !qzdrv::WaitForWindowGone(box.hwnd))
                return;
        }
    });
    return 0;
}

// AnsweredBox(): the caption and text of those boxes, once they are closed.
int AnsweredBox(lua_State* L)
{
    if (g_boxAnswerer.joinable())
        g_boxAnswerer.join();
    lua_pushstring(L, g_boxText.c_str());
    g_boxText.clear();
    return 1;
}

// The delayed renames of the machine, so that the test leaves none behind
// (the next start of Wine would carry them out).
bool ReadPendingRenames(std::vector<BYTE>& data)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD size = 0;
    bool present = ::RegQueryValueExA(key, kPendingRenames, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS;
    data.resize(size);
    present =
        present && ::RegQueryValueExA(key, kPendingRenames, nullptr, nullptr, data.data(), &size) == ERROR_SUCCESS;
    ::RegCloseKey(key);
    return present;
}

void RestorePendingRenames(bool present, const std::vector<BYTE>& data)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    if (present)
        ::RegSetValueExA(key, kPendingRenames, 0, REG_MULTI_SZ, data.data(), DWORD(data.size()));
    else
        ::RegDeleteValueA(key, kPendingRenames);
    ::RegCloseKey(key);
}

// PendingRenames(): the value as text, NULs as "|".
int PendingRenames(lua_State* L)
{
    std::vector<BYTE> data;
    std::string text;
    if (ReadPendingRenames(data))
        for (BYTE b : data)
            text += b == 0 ? '|' : char(b);
    lua_pushstring(L, text.c_str());
    return 1;
}

TEST(FileLibrary, Checks)
{
    std::vector<BYTE> renames;
    const bool renamesPresent = ReadPendingRenames(renames);
    CRuntimeDoc doc;
    lua_State* L = doc.GetLuaState();
    const luaL_Reg helpers[] = {
        {"HoldFile", HoldFile},           {"ReleaseFile", ReleaseFile}, {"MakeSparseFile", MakeSparseFile},
        {"AnswerNextBox", AnswerNextBox}, {"AnsweredBox", AnsweredBox}, {"PendingRenames", PendingRenames}};
    for (const luaL_Reg& helper : helpers)
        lua_register(L, helper.name, helper.func);
    lua_pushstring(L, TestPath(QZ_VERSIONED_PROGRAM).c_str());
    lua_setglobal(L, "VERSIONED_PROGRAM");
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/FileLibrary.lua"));
    ReleaseFile(L);
    if (g_boxAnswerer.joinable())
        g_boxAnswerer.join();
    RestorePendingRenames(renamesPresent, renames);
}

}  // namespace
