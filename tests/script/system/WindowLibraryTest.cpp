// The Window library on the windows of the test window program, in a
// script engine of this process; closing ends that program.
#include "core/script/CLUAEngine.h"
#include "support/system/CQZWindowFinder.h"

#include "tests/driver/GuiDriver.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/script/system/TestWindowsProgram.h"
#include "tests/support/files/TempFolder.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cmath>

namespace {

// Ample time for the program to end, so that a failed close shows as a failed check and not as an
// endless wait.
const DWORD kExitTimeoutMs = 10000;

class WindowLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lua_State* L = engine.GetState();
        windows.SetGlobals(L);
        RegisterWindowProbes(L);
        engine.SetGlobalString("ScratchFolder", folder.Root().c_str());
        // On failure luaL_dofile leaves its error message on top of the stack, which is what the
        // assertion prints.
        ASSERT_EQ(0, luaL_dofile(L, TestPath(QZ_TEST_DATA_DIR "/ScratchFiles.lua").c_str())) << lua_tostring(L, -1);
    }

    ::testing::AssertionResult Run(const std::string& text)
    {
        return luacheck::RunText(engine.GetState(), "close", text);
    }

    // A hidden window of this process, the global Own.
    HWND MakeOwnPopup()
    {
        // WS_POPUP without WS_VISIBLE keeps the window off the screen. The caller destroys it.
        HWND own = ::CreateWindowExA(0, "STATIC", "QZ Own", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        lua_pushnumber(engine.GetState(), static_cast<LONG>(reinterpret_cast<LONG_PTR>(own)));
        lua_setglobal(engine.GetState(), "Own");
        return own;
    }

    TempFolder folder;
    TestWindows windows;
    // Declared last, the engine is destroyed first, while the test windows and the folder that its
    // scripts use still exist.
    CLUAEngine engine;
};

TEST_F(WindowLibraryTest, ListsShowsMovesOrdersAndShapes)
{
    HWND own = ::CreateWindowExA(0, "STATIC", "QZ Own", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 80, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(own, nullptr);
    lua_pushnumber(engine.GetState(), static_cast<LONG>(reinterpret_cast<LONG_PTR>(own)));
    // The Lua checks also need a window of this process; it must live until they are done.
    lua_setglobal(engine.GetState(), "Own");
    EXPECT_LUA_CHECKS(engine, TestPath(QZ_TEST_DATA_DIR "/WindowLibrary.lua"));
    EXPECT_TRUE(windows.program.IsRunning());
    ::DestroyWindow(own);
}

TEST_F(WindowLibraryTest, CloseAsksTheWindowOrEndsItsProgram)
{
    EXPECT_TRUE(Run("check{'Window.Close', {Owned, 2}, {}, 0}"));
    // Time for a wrongly sent WM_CLOSE to arrive, since the next check would otherwise pass too
    // early.
    qzdrv::Settle();
    EXPECT_TRUE(windows.program.IsRunning()) << "another method does nothing";
    EXPECT_TRUE(Run("check{'Window.Close', {Owned, 0}, {}, 0}"));
    EXPECT_EQ(7, windows.program.WaitForExit(kExitTimeoutMs)) << "the program's own answer to WM_CLOSE";
    // The window went with its program, so the same call now reports 2000 instead of 0.
    EXPECT_TRUE(Run("check{'Window.Close', {Owned, 0}, {}, 2000}"));
}

TEST_F(WindowLibraryTest, CloseByEndingTheProgram)
{
    EXPECT_TRUE(Run("check{'Window.Close', {Hidden, 1}, {}, 0}"));
    // Exit code 0 proves that the process was ended: a WM_CLOSE would have given 7.
    EXPECT_EQ(0, windows.program.WaitForExit(kExitTimeoutMs));
}

TEST_F(WindowLibraryTest, WindowsOfOurOwnProcessAreAlwaysAskedToClose)
{
    // Ending the program would end this test: a WM_CLOSE is what arrives.
    HWND own = MakeOwnPopup();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(Run("check{'Window.Close', {Own, 1}, {}, 0}"));
    MSG message = {};
    // Nothing pumps messages between the call and this check, so a posted WM_CLOSE still waits in
    // this thread's queue.
    EXPECT_TRUE(::PeekMessageA(&message, own, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    ::DestroyWindow(own);
}

TEST_F(WindowLibraryTest, AMethodThatIsNoNumberAsksTheWindowToClose)
{
    HWND own = MakeOwnPopup();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(Run("for _, v in notNumbers() do check{'Window.Close', {Own, v, n = 2}, {}, 0} end\n"
                    "check{'Window.Close', {Own, 2}, {}, 0}"));
    int closes = 0;
    MSG message = {};
    // PM_REMOVE takes each message out, so the loop ends once all the posted closes are counted.
    while (::PeekMessageA(&message, own, WM_CLOSE, WM_CLOSE, PM_REMOVE))
        ++closes;
    EXPECT_EQ(4, closes) << "method 0 for each value that is no number, nothing for method 2";
    ::DestroyWindow(own);
}

// Fractions are cut toward zero, then the low 32 bits are read as signed: 4294967295 is 0xFFFFFFFF
// and so -1, and 2147483648 becomes the smallest LONG. A number below that range gives 0, as
// -2147483649 shows, although its low bits would be 0x7FFFFFFF. NAN gives 0 as well.
TEST(WindowHandleNumbers, LowThirtyTwoBitsBothWays)
{
    const struct
    {
        double number;
        LONG_PTR handle;
        const char* text;
    } cases[] = {
        {2147483648.0, LONG_PTR(INT32_MIN), "-2147483648"},
        {-2147483648.0, LONG_PTR(INT32_MIN), "-2147483648"},
        {4294967295.0, -1, "-1"},
        {-2.9, -2, "-2"},
        {65636.7, 65636, "65636"},
        {std::pow(2.0, 40), 0, "0"},
        {-2147483649.0, 0, "0"},
        {NAN, 0, "0"},
    };
    for (const auto& c : cases) {
        HWND window = WindowHandleFromNumber(c.number);
        EXPECT_EQ(c.handle, reinterpret_cast<LONG_PTR>(window)) << c.number;
        EXPECT_STREQ(c.text, FormatWindowHandle(window)) << c.number;
    }
}

}  // namespace
