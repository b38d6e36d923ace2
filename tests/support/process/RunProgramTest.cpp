/*
 * Starts a small child program through RunProgram and compares the exit code, show state and
 * command line with the report file the child writes. The message tests post to their own thread's
 * queue before they wait, so the input is already there and the results don't hang on timing.
 * Message-only windows record what was dispatched to them, and PeekMessageA then shows what a wait
 * left behind or put back. The last test looks at the code and text CQZRunAs keeps after a failed
 * start.
 */
#include "support/process/CQZRunAs.h"
#include "support/process/RunProgram.h"
#include "support/process/ScriptWaitWindow.h"

#include "tests/support/files/TempFolder.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

struct ChildReport
{
    // Neither a show state nor the -1 the child writes when it was given none, so a missing or
    // empty report can't pass for a real one.
    int showState = -2;
    std::string commandLine;
};

ChildReport ReadReport(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    ChildReport report;
    in >> report.showState;
    // Reading the number stops before the line break the child writes after it; without this step
    // the command line would begin with that break.
    in.get();
    // The report holds no zero byte, so the text is read to the end of the file, line breaks
    // included.
    std::getline(in, report.commandLine, '\0');
    return report;
}

class RunProgramTest : public ::testing::Test
{
protected:
    // Passes TRUE for waiting, so the child has written and closed its report by the time the
    // caller reads it.
    DWORD Run(const std::string& arguments, int showMode, DWORD* exitCode)
    {
        return RunProgram(TestPath(QZ_CHILD_PROGRAM).c_str(), arguments.c_str(), "", TRUE, showMode, exitCode);
    }
    std::string Report() const { return m_temp.Path("report.txt"); }

    // Made anew with the fixture for each test, so no test can read a report left by another.
    TempFolder m_temp;
};

TEST_F(RunProgramTest, WaitsAndHandsOutTheExitCode)
{
    DWORD exitCode = 0;
    DWORD processId = 0;
    // The report's path is quoted because a temporary folder may have spaces in its name;
    // unquoted, the child would take the 7 from the wrong argument.
    ASSERT_EQ(0u, RunProgram(TestPath(QZ_CHILD_PROGRAM).c_str(), ("\"" + Report() + "\" 7").c_str(),
                             m_temp.Root().c_str(), TRUE, 0, &exitCode, &processId));
    EXPECT_EQ(7u, exitCode);
    EXPECT_NE(0u, processId);
    const ChildReport report = ReadReport(Report());
    EXPECT_EQ(SW_SHOWNORMAL, report.showState);
    // Expected is the quoted program path, one space and then the arguments exactly as passed.
    EXPECT_EQ("\"" + TestPath(QZ_CHILD_PROGRAM) + "\" \"" + Report() + "\" 7", report.commandLine);
}

TEST_F(RunProgramTest, ShowModesMapAndOthersPassUnchanged)
{
    // Modes 0 to 3 are the caller's own numbering; 7 is outside it and must reach the child as 7.
    // Each round overwrites the same report.
    const struct
    {
        int mode;
        int shown;
    } cases[] = {{0, SW_SHOWNORMAL}, {1, SW_MINIMIZE}, {2, SW_MAXIMIZE}, {3, SW_HIDE}, {7, 7}};
    for (const auto& c : cases) {
        DWORD exitCode = 0;
        ASSERT_EQ(0u, Run("\"" + Report() + "\" 0", c.mode, &exitCode));
        EXPECT_EQ(c.shown, ReadReport(Report()).showState) << c.mode;
    }
}

TEST_F(RunProgramTest, LongArgumentsArriveWhole)
{
    const std::string longArgument(2000, 'q');
    DWORD exitCode = 1;
    ASSERT_EQ(0u, Run("\"" + Report() + "\" 3 " + longArgument, 0, &exitCode));
    EXPECT_EQ(3u, exitCode);
    const std::string commandLine = ReadReport(Report()).commandLine;
    // The child uses just its first two arguments but reports the whole line, so the tail shows
    // whether all 2000 characters came through.
    EXPECT_EQ(longArgument, commandLine.substr(commandLine.size() - longArgument.size()));
}

TEST_F(RunProgramTest, FailedStartReturnsTheSystemCode)
{
    DWORD exitCode = 55;
    EXPECT_EQ(DWORD(ERROR_FILE_NOT_FOUND), RunProgram(m_temp.Path("none.exe").c_str(), "", "", TRUE, 0, &exitCode));
    // A failed start leaves the caller's variable as it was.
    EXPECT_EQ(55u, exitCode);
}

// The quit is pending before the wait starts. The child's 5 must still come out, and the quit must
// be back in the queue with its 42, or the caller's own message loop would miss it.
TEST_F(RunProgramTest, QuitMetWhileWaitingKeepsItsCode)
{
    ::PostQuitMessage(42);
    DWORD exitCode = 0;
    ASSERT_EQ(0u, Run("\"" + Report() + "\" 5", 0, &exitCode));
    EXPECT_EQ(5u, exitCode);
    MSG msg;
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(42u, msg.wParam);
}

// A message-only window noting the input and user messages the waits
// dispatch to it.
struct CountingWindow
{
    CountingWindow()
    {
        hwnd = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // Proc reads the user data and m_static, so the object's address is stored before the
        // procedure is replaced; the call returns STATIC's own procedure, to which Proc forwards.
        m_static = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingWindow::Proc)));
    }
    // Runs before the members are destroyed, so Proc can still use them for the messages
    // DestroyWindow sends.
    ~CountingWindow() { ::DestroyWindow(hwnd); }
    const std::string& Received() const { return m_received; }

    HWND hwnd;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<CountingWindow*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        // Messages sent by the system, such as those of the window's destruction, stay out of the
        // record.
        const bool noted = message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
                           message == WM_KEYDOWN || message == WM_USER;
        if (noted)
            self->m_received += std::to_string(message) + " ";
        return ::CallWindowProcA(self->m_static, hwnd, message, wParam, lParam);
    }

    WNDPROC m_static = nullptr;
    std::string m_received;
};

TEST(PumpingWaitTest, TheRuleDropsDispatchesOrEndsAndTheEndTestIsAsked)
{
    CountingWindow window;
    ::PostMessageA(window.hwnd, WM_USER, 0, 0);
    ::PostMessageA(window.hwnd, WM_LBUTTONDOWN, 0, 0);
    ::PostMessageA(window.hwnd, WM_KEYDOWN, 'A', 0);
    ::PostMessageA(window.hwnd, WM_USER + 1, 0, 0);
    std::string seen;
    // Notes each message before judging it, so dropped ones show up in the list as well.
    const PumpingWait wait{[&](const MSG& msg) {
                               seen += std::to_string(msg.message) + " ";
                               if (msg.message == WM_KEYDOWN)
                                   return PumpedMessage::endWait;
                               return DropMouseInput(msg);
                           },
                           nullptr};
    EXPECT_TRUE(WaitPumpingUntil(INFINITE, wait));
    EXPECT_EQ(std::to_string(WM_USER) + " " + std::to_string(WM_LBUTTONDOWN) + " " + std::to_string(WM_KEYDOWN) + " ",
              seen);
    MSG left;
    // The key press that ended the wait is consumed, and the message posted after it is still
    // queued.
    ASSERT_TRUE(::PeekMessageA(&left, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_USER + 1), left.message);

    int asked = 0;
    const ULONGLONG start = ::GetTickCount64();
    // No message is posted for this wait, so it has to ask the end test again by itself; the third
    // answer ends it.
    EXPECT_TRUE(WaitPumpingUntil(INFINITE, PumpingWait{nullptr, [&] { return ++asked == 3; }}));
    EXPECT_EQ(3, asked);
    EXPECT_LT(::GetTickCount64() - start, 2000u);
}

// A script's wait drops the presses meant for other windows, hands those of
// the hooked window to it (dispatched unless it takes them itself), and
// once the window is unhooked drops its presses too.
TEST(PumpingWaitTest, AScriptsWaitLetsTheHookedWindowsOwnInputThrough)
{
    CountingWindow hooked;
    CountingWindow other;
    std::string offered;
    int owner = 0;
    // The address of owner identifies who set the hook. The hook refers to locals of this test, so
    // it must be forgotten before they go.
    SetScriptWaitWindow(&owner, [&](MSG& msg) {
        if (msg.hwnd != hooked.hwnd)
            return WaitWindowAnswer::notItsOwn;
        offered += std::to_string(msg.message) + " ";
        return msg.message == WM_KEYDOWN ? WaitWindowAnswer::taken : WaitWindowAnswer::dispatch;
    });
    const UINT posted[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_USER};
    for (UINT message : posted) {
        ::PostMessageA(hooked.hwnd, message, 0, 0);
        ::PostMessageA(other.hwnd, message, 0, 0);
    }
    // Even a wait of no length works through all ten queued messages.
    WaitPumping(0);
    std::string all;
    for (UINT message : posted)
        all += std::to_string(message) + " ";
    EXPECT_EQ(all, offered);
    const std::string dispatched = std::to_string(WM_MOUSEMOVE) + " " + std::to_string(WM_LBUTTONDOWN) + " " +
                                   std::to_string(WM_LBUTTONUP) + " " + std::to_string(WM_USER) + " ";
    EXPECT_EQ(dispatched, hooked.Received());
    // The other window loses its three mouse messages but keeps the key and user messages.
    EXPECT_EQ(std::to_string(WM_KEYDOWN) + " " + std::to_string(WM_USER) + " ", other.Received());

    // A null owner doesn't match &owner, so the hook stays and the next press is still dispatched.
    ForgetScriptWaitWindow(nullptr);
    ::PostMessageA(hooked.hwnd, WM_LBUTTONDOWN, 0, 0);
    WaitPumping(0);
    EXPECT_EQ(dispatched + std::to_string(WM_LBUTTONDOWN) + " ", hooked.Received()) << "another owner's forget";
    ForgetScriptWaitWindow(&owner);
    ::PostMessageA(hooked.hwnd, WM_LBUTTONDOWN, 0, 0);
    WaitPumping(0);
    // Same text as before: this press was dropped.
    EXPECT_EQ(dispatched + std::to_string(WM_LBUTTONDOWN) + " ", hooked.Received());
}

TEST(PumpingWaitTest, AQuitMessageEndsTheWaitAndGoesBack)
{
    ::PostQuitMessage(5);
    // The end test stays false and the time is unlimited, so just the quit can end this wait; the
    // false result tells it from an ordinary end.
    EXPECT_FALSE(WaitPumpingUntil(INFINITE, PumpingWait{DropMouseInput, [] { return false; }}));
    MSG msg;
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_QUIT), msg.message);
    EXPECT_EQ(5u, msg.wParam);
}

TEST(RunAsTest, FailureKeepsCodeAndText)
{
    CQZRunAs runAs;
    EXPECT_FALSE(runAs.Run(nullptr, FALSE, nullptr));
    CString text;
    DWORD code = 0;
    runAs.GetLastError(&text, &code);
    EXPECT_EQ(0xFFFFFFFFu, code);
    EXPECT_STREQ("A bad pointer has been used.", text.GetString());

    // The logon call is a stub here: the start fails with the system's
    // code and its text (the stub may leave the code at 0).
    CQZRunAsParams params;
    params.userName = "nobody";
    params.password = "x";
    params.commandLine = TestPath(QZ_CHILD_PROGRAM).c_str();
    CQZRunAs other;
    EXPECT_FALSE(other.Run(&params, TRUE, nullptr));
    text.Empty();
    // A preset that is neither 0 nor a likely code shows that GetLastError wrote the variable.
    code = 12345;
    other.GetLastError(&text, &code);
    EXPECT_NE(12345u, code);
    EXPECT_FALSE(text.IsEmpty());
    // System message texts usually end in a carriage return and line feed, which must not reach
    // the caller.
    EXPECT_EQ(-1, text.Find('\r'));
    EXPECT_EQ(nullptr, params.processInfo.hProcess);
}

}  // namespace
