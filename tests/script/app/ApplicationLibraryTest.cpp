// The Application functions that need no page: the last error and leaving a
// script or the program before the frame is the main window.
#include "core/app/CRuntimeApp.h"
#include "core/script/CLUAEngine.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <windows.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Collects the engine's error messages in a list, so a test can assert after its scripts that
// nothing was reported. The override only appends and does not call the base version.
class CCapturingEngine : public CLUAEngine
{
public:
    void ReportError(const CString& message) override { reports.push_back(message.GetString()); }
    std::vector<std::string> reports;
};

class ApplicationLibraryTest : public ::testing::Test
{
protected:
    // Runs the expression through tostring into the global "result", reads that back and pops it,
    // so the Lua stack stays level. A nil value therefore arrives as the text "nil". A failing
    // script is recorded by EXPECT and the function still returns, because gtest's ASSERT macros
    // need a void function.
    std::string Evaluate(const std::string& expression)
    {
        EXPECT_EQ(0, engine.RunString(("result = tostring(" + expression + ")").c_str())) << expression;
        lua_getglobal(engine.GetState(), "result");
        std::string value = lua_tostring(engine.GetState(), -1) != nullptr ? lua_tostring(engine.GetState(), -1) : "";
        lua_pop(engine.GetState(), 1);
        return value;
    }

    // gtest builds a new fixture for each test, so script globals such as "reached" or "printed"
    // do not carry over from one test to the next.
    CCapturingEngine engine;
};

TEST_F(ApplicationLibraryTest, LastErrorIsStoredAsATruncatedNumber)
{
    // Fractions are cut toward zero (-7.9 gives -7), numeric text is converted, and text, a
    // missing argument and NaN all give 0. A number beyond the int range, such as 1e30, stops at
    // INT_MAX.
    struct Case
    {
        const char* call;
        int code;
    } cases[] = {
        {"Application.SetLastError(1100)", 1100}, {"Application.SetLastError('12')", 12},
        {"Application.SetLastError(-7.9)", -7},   {"Application.SetLastError('text')", 0},
        {"Application.SetLastError()", 0},        {"Application.SetLastError(1e30)", INT_MAX},
        {"Application.SetLastError(0/0)", 0},
    };
    for (const Case& c : cases) {
        // A known 5 goes in first, so a case expecting 0 cannot pass on the 0 left by the case
        // before it.
        engine.RunString("Application.SetLastError(5)");
        EXPECT_EQ(0, engine.RunString(c.call)) << c.call;
        EXPECT_EQ(c.code, engine.GetLastErrorCode()) << c.call;
        EXPECT_EQ(std::to_string(c.code), Evaluate("Application.GetLastError()")) << c.call;
    }
    engine.RunString("Application.SetLastError(9)");
    EXPECT_EQ("9", Evaluate("Application.GetLastError()"));  // reading does not reset
    EXPECT_EQ("9", Evaluate("Application.GetLastError()"));
    engine.RunString("Application.ResetLastError()");
    EXPECT_EQ(0, engine.GetLastErrorCode());
    EXPECT_TRUE(engine.reports.empty());
}

TEST_F(ApplicationLibraryTest, InTraceModeEveryReportPrintsATraceLine)
{
    // Debug.Print is replaced by a function that gathers its texts in a table. The first
    // SetLastError comes before trace mode is on and so must leave no line.
    engine.RunString("printed = {}\r\n"
                     "Debug.Print = function(t) printed[#printed + 1] = t end\r\n"
                     "Application.SetLastError(1100)\r\n"
                     "Debug.SetTraceMode(true)\r\n"
                     "Application.SetLastError(1100)\r\n"
                     "_tblErrorMessages = {[1100] = 'Object not found.', [5] = 5}\r\n"
                     "Application.SetLastError(1100)\r\n"
                     "Application.SetLastError(0)\r\n"
                     "Application.SetLastError(5)\r\n"
                     "_tblErrorMessages = 'no table'\r\n"
                     "Application.SetLastError(2)\r\n"
                     "Debug.SetTraceMode(false)");
    // Five lines for the five calls made in trace mode. The message is empty while no table
    // exists, for a code without an entry and when the global is not a table; the numeric entry 5
    // is printed as text.
    EXPECT_EQ("TRACE: LastError = 1100 (\"\")\r\n"
              "|TRACE: LastError = 1100 (\"Object not found.\")\r\n"
              "|TRACE: LastError = 0 (\"\")\r\n"
              "|TRACE: LastError = 5 (\"5\")\r\n"
              "|TRACE: LastError = 2 (\"\")\r\n",
              Evaluate("table.concat(printed, '|')"));
    EXPECT_TRUE(engine.reports.empty());
}

TEST_F(ApplicationLibraryTest, ExitScriptEndsTheScriptSilentlyWithoutTouchingTheLastError)
{
    engine.RunString("Application.SetLastError(77)");
    // The early end still counts as success: RunString returns 0 although the second line never
    // ran.
    EXPECT_EQ(0, engine.RunString("Application.ExitScript()\r\nreached = true"));
    EXPECT_EQ("nil", Evaluate("reached"));
    EXPECT_EQ(77, engine.GetLastErrorCode());
    EXPECT_TRUE(engine.reports.empty());
}

TEST_F(ApplicationLibraryTest, ExitBeforeTheMainWindowOnlyStoresTheCode)
{
    ASSERT_EQ(nullptr, AfxGetMainWnd());
    // The order of the cases matters: Exit() and Exit('x') keep the stored code, so both expect
    // the 5 left by Exit('5'). Values outside the int range stop at its limits.
    struct Case
    {
        const char* call;
        int stored;
    } cases[] = {
        {"Application.Exit(3)", 3},           {"Application.Exit(4.7)", 4},
        {"Application.Exit('5')", 5},         {"Application.Exit()", 5},
        {"Application.Exit('x')", 5},         {"Application.Exit(1e12)", INT_MAX},
        {"Application.Exit(-1e12)", INT_MIN},
    };
    for (const Case& c : cases) {
        // Starting from 8 makes the later check for 0 prove that Exit clears the last error.
        engine.RunString("Application.SetLastError(8)");
        std::string script = std::string(c.call) + "\r\nreached = true";
        EXPECT_EQ(0, engine.RunString(script.c_str()));
        EXPECT_EQ("true", Evaluate("reached")) << c.call;
        EXPECT_EQ(c.stored, CRuntimeApp::GetExitCode()) << c.call;
        EXPECT_EQ(0, engine.GetLastErrorCode()) << c.call;
        // Cleared so that the next case must set it again by running past its own Exit call.
        engine.RunString("reached = nil");
    }
    // The exit code is static and would outlive this test.
    CRuntimeApp::SetExitCode(0);
    EXPECT_TRUE(engine.reports.empty());
}

// Globals, because the timer and window callbacks receive no pointer to the test; the test zeroes
// both before use.
int g_timerTicks = 0;
int g_clicks = 0;

void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD)
{
    ++g_timerTicks;
}

LRESULT CALLBACK CountClicks(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN)
        ++g_clicks;
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

// Kernel and user time of the calling thread together. FILETIME counts units of 100 nanoseconds,
// so 10000 of them make a millisecond.
ULONGLONG ThreadCpuMilliseconds()
{
    FILETIME creation, exit, kernel, user;
    ::GetThreadTimes(::GetCurrentThread(), &creation, &exit, &kernel, &user);
    const ULONGLONG kernelTime = (static_cast<ULONGLONG>(kernel.dwHighDateTime) << 32) | kernel.dwLowDateTime;
    const ULONGLONG userTime = (static_cast<ULONGLONG>(user.dwHighDateTime) << 32) | user.dwLowDateTime;
    return (kernelTime + userTime) / 10000;
}

// Sleep waits in the system for the whole time: timers tick inside it, a
// click made meanwhile is lost, and the thread hardly uses the processor.
TEST_F(ApplicationLibraryTest, SleepWaitsWhileTimersRunAndClicksAreLost)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = CountClicks;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "QzSleepClicks";
    ::RegisterClassA(&windowClass);
    HWND window =
        ::CreateWindowA("QzSleepClicks", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(nullptr, window);
    g_timerTicks = 0;
    g_clicks = 0;
    // With no window the system picks the timer's id, and KillTimer needs that returned value. The
    // ticks arrive through the thread's message queue, so they come only if Sleep dispatches
    // messages.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, CountTick);
    ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);

    const ULONGLONG cpuBefore = ThreadCpuMilliseconds();
    const ULONGLONG before = ::GetTickCount64();
    EXPECT_EQ(0, engine.RunString("Application.SetLastError(4)\r\nApplication.Sleep(500)"));
    const ULONGLONG elapsed = ::GetTickCount64() - before;
    const ULONGLONG cpu = ThreadCpuMilliseconds() - cpuBefore;

    ::KillTimer(nullptr, timer);
    ::DestroyWindow(window);
    EXPECT_GE(elapsed, 500u);
    EXPECT_GT(g_timerTicks, 0);
    // The click was posted before the script ran, and the test pumps no messages itself, so a
    // count above 0 would mean that Sleep passed it on to the window.
    EXPECT_EQ(0, g_clicks);
    // A wait that polled in a busy loop would use far more than a tenth of the 500 milliseconds.
    EXPECT_LT(cpu, 50u);
    EXPECT_EQ(0, engine.GetLastErrorCode());
}

// A quit message ends the wait at once and stays on the queue for the
// program's own loop.
TEST_F(ApplicationLibraryTest, SleepEndsAtAQuitMessageAndLeavesIt)
{
    ::PostQuitMessage(7);
    const ULONGLONG before = ::GetTickCount64();
    EXPECT_EQ(0, engine.RunString("Application.Sleep(20000)"));
    // Half the requested time leaves room for a slow machine and still fails if the wait runs its
    // full length.
    EXPECT_LT(::GetTickCount64() - before, 10000u);
    MSG msg;
    // Taking the message off the queue also keeps it from ending a message loop in a later test on
    // this thread.
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(7u, msg.wParam);
}

}  // namespace
