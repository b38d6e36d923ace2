#include "tests/driver/GuiDriver.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace qzdrv;

namespace {

// Any command ends the box: its thread's loop ends with it.
INT_PTR CALLBACK EndOnCommand(HWND box, UINT message, WPARAM, LPARAM)
{
    if (message != WM_COMMAND)
        return FALSE;
    ::DestroyWindow(box);
    ::PostQuitMessage(0);
    return TRUE;
}

// A box of this process's that shows before its caption and its button's
// are set, as one does whose texts do not read yet; they come after
// `captionDelayMs`.
class LateCaptionBox
{
public:
    explicit LateCaptionBox(UINT captionDelayMs) : m_thread([this, captionDelayMs] { Run(captionDelayMs); }) {}
    ~LateCaptionBox()
    {
        // A box left unanswered would keep its thread waiting.
        while (!m_made)
            ::Sleep(10);
        if (m_box != nullptr)
            ::PostMessageA(m_box, WM_COMMAND, IDCANCEL, 0);
        m_thread.join();
    }

private:
    void Run(UINT captionDelayMs)
    {
        HWND box = ::CreateWindowExA(0, "#32770", "", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 240, 120, nullptr,
                                     nullptr, nullptr, nullptr);
        if (box == nullptr) {
            m_made = true;
            return;
        }
        ::SetWindowLongPtrA(box, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(EndOnCommand));
        ::CreateWindowExA(0, "Static", "The text", WS_CHILD | WS_VISIBLE, 10, 10, 200, 20, box,
                          reinterpret_cast<HMENU>(0xFFFF), nullptr, nullptr);
        HWND button = ::CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE, 10, 40, 80, 24, box,
                                        reinterpret_cast<HMENU>(IDOK), nullptr, nullptr);
        m_box = box;
        m_made = true;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, captionDelayMs, nullptr);
        MSG message;
        while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
            if (message.message == WM_TIMER && message.wParam == timer) {
                ::KillTimer(nullptr, timer);
                ::SetWindowTextA(box, "Late");
                ::SetWindowTextA(button, "OK");
            }
            ::DispatchMessageA(&message);
        }
    }

    std::atomic<HWND> m_box{nullptr};
    std::atomic<bool> m_made{false};
    std::thread m_thread;
};

}  // namespace

TEST(GuiDriver, KillsAProgramThatDoesNotEndAndReportsItsScreen)
{
    Program engine = Program::Start(TestPath(QZ_ENGINE_EXE));
    ASSERT_NE(WaitForWindow(engine.Pid(), nullptr, "Runtime"), nullptr);

    long code = 0;
    EXPECT_NONFATAL_FAILURE(code = engine.WaitForExit(300), "\"Runtime\"");
    EXPECT_EQ(code, -1);
    EXPECT_FALSE(engine.IsRunning());
}

TEST(GuiDriver, MissingWindowFailsAfterItsTimeout)
{
    Program engine = Program::Start(TestPath(QZ_ENGINE_EXE));
    HWND none = reinterpret_cast<HWND>(1);
    EXPECT_NONFATAL_FAILURE(none = WaitForWindow(engine.Pid(), "NoSuchClass", nullptr, 300),
                            "no window (class NoSuchClass");
    EXPECT_EQ(none, nullptr);
}

// A program that ended shows no window: the wait says so at once, with the
// exit code, rather than waiting out its limit with an empty screen.
TEST(GuiDriver, AWaitForAWindowOfAProgramThatEndedStopsAndSaysHowItEnded)
{
    char system[MAX_PATH] = {};
    ASSERT_NE(GetSystemDirectoryA(system, MAX_PATH), 0u);
    Program ended = Program::Start(std::string(system) + "\\cmd.exe", {"/c", "exit 7"});
    ASSERT_EQ(ended.WaitForExit(kDefaultTimeoutMs), 7);

    const DWORD start = GetTickCount();
    HWND none = reinterpret_cast<HWND>(1);
    EXPECT_NONFATAL_FAILURE(none = WaitForWindow(ended.Pid(), nullptr, nullptr),
                            "the program has ended, with exit code 7");
    EXPECT_EQ(none, nullptr);
    EXPECT_LT(GetTickCount() - start, kDefaultTimeoutMs);
}

TEST(GuiDriver, AnswersABoxWhoseButtonReadsOnlyAfterItShows)
{
    LateCaptionBox late(500);
    const MessageBoxInfo box = AnswerMessageBox(::GetCurrentProcessId(), "OK");
    EXPECT_EQ(box.caption, "Late");
    EXPECT_EQ(box.text, "The text");
    ASSERT_NE(box.hwnd, nullptr);
    EXPECT_TRUE(WaitForWindowGone(box.hwnd));
}

TEST(GuiDriver, ReadsAndPressesABoxWhoseTextsReadOnlyAfterItShows)
{
    LateCaptionBox late(500);
    const MessageBoxInfo box = WaitForMessageBox(::GetCurrentProcessId());
    EXPECT_EQ(box.caption, "Late");
    EXPECT_EQ(box.text, "The text");
    ASSERT_NE(box.hwnd, nullptr);
    EXPECT_TRUE(PressButton(box.hwnd, "OK"));
    EXPECT_TRUE(WaitForWindowGone(box.hwnd));
}

TEST(GuiDriver, QuotesArgumentsAsTheRunTimeSplitsThem)
{
    const struct
    {
        const char* arg;
        const char* quoted;
    } cases[] = {
        {"plain", "plain"},
        {"", "\"\""},
        {"with space", "\"with space\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\dir with space\\", "\"C:\\dir with space\\\\\""},
        {"a\\\\\"b", "\"a\\\\\\\\\\\"b\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteArgument(c.arg), c.quoted) << c.arg;
}

// Only a start that Wine failed before the program's code ran is made once
// more, and only once; each retry is added to the retry log.
TEST(GuiDriver, TriesOnceMoreOnlyAStartWineFailed)
{
    // The run's own retry log must not list these starts.
    const char* runLog = std::getenv("QZ_WINE_RETRY_LOG");
    const std::string kept = runLog != nullptr ? runLog : "";
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string retries = std::string(temp) + "qzdrv-retries-" + std::to_string(::GetCurrentProcessId());
    ::DeleteFileA(retries.c_str());
    _putenv(("QZ_WINE_RETRY_LOG=" + retries).c_str());

    const struct
    {
        std::vector<DWORD> answers;
        DWORD result;
        size_t starts;
    } cases[] = {
        {{0}, 0, 1},
        {{ERROR_INTERNAL_ERROR, 0}, 0, 2},
        {{ERROR_INTERNAL_ERROR, ERROR_INTERNAL_ERROR}, ERROR_INTERNAL_ERROR, 2},
        {{ERROR_FILE_NOT_FOUND}, ERROR_FILE_NOT_FOUND, 1},
        {{ERROR_ACCESS_DENIED}, ERROR_ACCESS_DENIED, 1},
    };
    for (const auto& c : cases) {
        size_t starts = 0;
        const DWORD result = CreateTriedOnceMore("x.exe", [&] { return c.answers.at(starts++); });
        EXPECT_EQ(result, c.result) << c.answers.front();
        EXPECT_EQ(starts, c.starts) << c.answers.front();
    }
    _putenv(("QZ_WINE_RETRY_LOG=" + kept).c_str());
    std::ifstream log(retries);
    int lines = 0;
    for (std::string line; std::getline(log, line); ++lines)
        EXPECT_NE(line.find("x.exe could not start (error 1359"), std::string::npos) << line;
    EXPECT_EQ(lines, 2);
    log.close();
    ::DeleteFileA(retries.c_str());
}

namespace {

// The driver's small window program: its title logs the input it got.
class Subject
{
public:
    Subject() : m_program(Program::Start(TestPath(QZ_DRIVER_SUBJECT_EXE)))
    {
        m_window = WaitForWindow(m_program.Pid(), "QzDriverSubject", nullptr);
        GetCursorPos(&m_pointer);
    }
    ~Subject()
    {
        // Later tests' windows must not open under a pointer left here.
        SetCursorPos(m_pointer.x, m_pointer.y);
    }

    DWORD Pid() const { return m_program.Pid(); }
    HWND Window() const { return m_window; }
    // Waits until the log holds `count` entries and gives it.
    std::string WaitForLog(size_t count)
    {
        std::string log;
        for (int i = 0; i < 100; ++i) {
            log = WindowText(m_window);
            if (static_cast<size_t>(std::count(log.begin(), log.end(), '|')) >= count)
                break;
            Settle(50);
        }
        return log;
    }

private:
    Program m_program;
    HWND m_window = nullptr;
    POINT m_pointer = {};
};

}  // namespace

TEST(GuiDriver, TurnsTheWheelByNotchesOverAPoint)
{
    Subject subject;
    ASSERT_NE(subject.Window(), nullptr);
    TurnWheel(subject.Window(), 30, 40, -2);
    TurnWheel(subject.Window(), 250, 10, 1);
    EXPECT_EQ(subject.WaitForLog(2), "wheel -240 at 30,40|wheel 120 at 250,10|");
}

TEST(GuiDriver, PressesKeysWithModifiersThatTheProgramSeesHeld)
{
    Subject subject;
    ASSERT_NE(subject.Window(), nullptr);
    PressKeyWith(subject.Window(), kShift, 'A');
    PressKeyWith(subject.Window(), kCtrl | kAlt, VK_F5);
    PressKeyWith(subject.Window(), kShift | kCtrl, VK_TAB);
    // Then every modifier is up again.
    PressKeyWith(subject.Window(), 0, 'B');
    // Posted input would overtake system input still on its way.
    subject.WaitForLog(4);
    PressKey(subject.Window(), 'C');
    EXPECT_EQ(subject.WaitForLog(5), "key 65+shift|key 116+ctrl+alt|key 9+shift+ctrl|key 66|key 67|");
}

TEST(GuiDriver, NamesTheCursorTheProgramShows)
{
    Subject subject;
    ASSERT_NE(subject.Window(), nullptr);
    // The real pointer: the system asks the window for its cursor.
    HoverMouse(subject.Window(), 40, 50);
    EXPECT_EQ(WaitForCursor(subject.Window(), "IDC_CROSS"), "IDC_CROSS");
    HoverMouse(subject.Window(), 260, 50);
    EXPECT_EQ(WaitForCursor(subject.Window(), "#150"), "#150");
    // A posted move: the program sets its cursor as it handles the move.
    MoveMouse(subject.Window(), 20, 20);
    EXPECT_EQ(WaitForCursor(subject.Window(), "IDC_CROSS"), "IDC_CROSS");
}

TEST(GuiDriver, ReadsTheTooltipThatShowsUnderThePointer)
{
    Subject subject;
    ASSERT_NE(subject.Window(), nullptr);
    EXPECT_EQ(TooltipText(subject.Pid()), "");
    HoverMouse(subject.Window(), 60, 100);
    EXPECT_EQ(WaitForTooltip(subject.Pid()), "Left half");
}

TEST(GuiDriver, MissingTooltipFailsAfterItsTimeout)
{
    Subject subject;
    ASSERT_NE(subject.Window(), nullptr);
    HoverMouse(subject.Window(), 260, 100);
    std::string text = "unset";
    EXPECT_NONFATAL_FAILURE(text = WaitForTooltip(subject.Pid(), 1000), "no tooltip within 1000 ms");
    EXPECT_EQ(text, "");
}
