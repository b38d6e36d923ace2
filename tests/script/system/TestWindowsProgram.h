// The test window program (TestWindows.cpp) started for one test, with the
// handles of its four windows, and what the Lua check files ask of windows.
#pragma once

#include "tests/driver/Program.h"

#include <windows.h>

#include <string>

struct lua_State;

struct TestWindows
{
    // Starts the program (with "hang" it answers no message) and waits for
    // its windows.
    explicit TestWindows(const std::vector<std::string>& arguments = {});

    // Visible, Hidden, Owned, Untitled (handles as scripts see them),
    // TestWindowsPid and TestWindowsPath as globals of the state.
    void SetGlobals(lua_State* L) const;

    qzdrv::Program program;
    HWND visible = nullptr;
    HWND hidden = nullptr;
    HWND owned = nullptr;
    HWND untitled = nullptr;
};

// Lua functions of the tests: WindowState(h) {visible, zoomed, iconic,
// topmost, exists}; SeesItselfTopmost(h) the test program's own answer;
// RegionBox(h) the kind of the window's region ("none",
// "empty", "simple", "complex") and its bounds; WriteMask(path, width,
// height, opaqueWidth) a 24-bit picture whose left columns are red and the
// rest black.
void RegisterWindowProbes(lua_State* L);
