// The class library's window half as a user meets it: a small
// single-document program built on it is started, worked through the GUI
// test driver, and watched through its screen and its log.
#include "tests/driver/GuiDriver.h"
#include "tests/platform/afxwin/testapp/resource.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using namespace qzdrv;

namespace {

const char* const kFrameTitle = "AfxWin Test";
const UINT kPingMessage = WM_APP + 1;
const UINT kFailMessage = WM_APP + 2;
const int kViewId = 0xE900;
const COLORREF kBlue = RGB(0, 0, 200);
const COLORREF kRed = RGB(200, 0, 0);
const COLORREF kGreen = RGB(0, 160, 0);

class AfxWinProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_workdir = std::string(temp) + "afxwin-" + info->name() + "-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(m_workdir.c_str(), nullptr);
        ClearLog();
    }

    void TearDown() override
    {
        m_program.Kill();
        ClearLog();
        RemoveDirectoryA(m_workdir.c_str());
    }

    // Starts the program and waits for its frame and view.
    void Start(const std::vector<std::string>& args = {})
    {
        m_program = Program::Start(TestPath(QZ_AFXWIN_TESTAPP), args, m_workdir);
        ASSERT_TRUE(m_program.IsRunning());
        m_frame = WaitForWindow(m_program.Pid(), nullptr, kFrameTitle);
        ASSERT_NE(m_frame, nullptr) << DescribeScreen(m_program.Pid());
        m_view = GetDlgItem(m_frame, kViewId);
        ASSERT_NE(m_view, nullptr);
    }

    std::vector<std::string> Log() const
    {
        std::vector<std::string> lines;
        std::ifstream file(m_workdir + "\\afxwin_test.log");
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    bool HasLine(const std::string& line) const
    {
        auto lines = Log();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Waits until the program has logged this line.
    bool WaitForLine(const std::string& line, DWORD timeoutMs = kDefaultTimeoutMs) const
    {
        for (DWORD waited = 0; waited < timeoutMs; waited += 20) {
            if (HasLine(line))
                return true;
            Sleep(20);
        }
        ADD_FAILURE() << "no log line \"" << line << "\"; the log has:\n" << Joined(Log());
        return false;
    }

    void ClearLog() const { DeleteFileA((m_workdir + "\\afxwin_test.log").c_str()); }

    void PostCommand(UINT id) const { PostMessageA(m_frame, WM_COMMAND, id, 0); }

    COLORREF ViewPixel(int x, int y) const { return CaptureClient(m_view).Pixel(x, y); }

    int CountLines(const std::string& line) const
    {
        auto lines = Log();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // A box of the application's over the frame, with its text, and the
    // orange warning sign when it has one. Its picture is kept beside the
    // test's folder when a check of it fails.
    void ExpectApplicationBox(const MessageBoxInfo& box, const char* text, bool warning) const
    {
        EXPECT_EQ(box.caption, "Runtime");
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(GetWindow(box.hwnd, GW_OWNER), m_frame);
        Settle(300);
        const Bitmap picture = CaptureClient(box.hwnd);
        ASSERT_FALSE(picture.Empty());
        int sign = 0;
        int ink = 0;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                const COLORREF c = picture.Pixel(x, y);
                sign += GetRValue(c) > 200 && GetGValue(c) > 80 && GetBValue(c) < 100;
                ink += ColorNear(c, RGB(0, 0, 0), 60);
            }
        }
        const std::string saved = m_workdir + ".box.png";
        if ((sign > 100) != warning || ink <= 100)
            picture.SavePng(saved);
        EXPECT_EQ(sign > 100, warning) << sign << " pixels of the warning sign (" << saved << ")";
        EXPECT_GT(ink, 100) << "no text in the box (" << saved << ")";
    }

    static std::string Joined(const std::vector<std::string>& lines)
    {
        std::string all;
        for (const auto& line : lines)
            all += line + "\n";
        return all;
    }

    std::string m_workdir;
    Program m_program;
    HWND m_frame = nullptr;
    HWND m_view = nullptr;
};

TEST_F(AfxWinProgram, FrameAndViewAppearAndTheViewPaints)
{
    Start();
    EXPECT_TRUE(IsChild(m_frame, m_view));
    RECT frameClient{};
    RECT viewRect{};
    GetClientRect(m_frame, &frameClient);
    GetClientRect(m_view, &viewRect);
    EXPECT_EQ(viewRect.right, frameClient.right);
    EXPECT_EQ(viewRect.bottom, frameClient.bottom);

    Bitmap picture = CaptureClient(m_view);
    ASSERT_FALSE(picture.Empty());
    EXPECT_TRUE(ColorNear(picture.Pixel(picture.Width() / 2, picture.Height() / 2), kBlue, 2));
    EXPECT_TRUE(ColorNear(picture.Pixel(50, 40), RGB(255, 255, 255), 2));  // inside the box
    EXPECT_TRUE(ColorNear(picture.Pixel(20, 40), RGB(0, 0, 0), 2));        // its border

    EXPECT_EQ(Log(), (std::vector<std::string>{"initinstance", "newdocument", "initialupdate"}));
}

TEST_F(AfxWinProgram, ExitCodeIsWhatExitInstanceReturns)
{
    struct Case
    {
        std::vector<std::string> args;
        long exitCode;
    } cases[] = {{{}, 0}, {{"/exit:23"}, 23}};
    for (const Case& c : cases) {
        ClearLog();
        Start(c.args);
        PressCloseBox(m_frame);
        EXPECT_EQ(m_program.WaitForExit(kDefaultTimeoutMs), c.exitCode);
        // The frame goes first, then its document, then the application.
        EXPECT_EQ(Log(), (std::vector<std::string>{"initinstance", "newdocument", "initialupdate", "frame destroyed",
                                                   "document deleted", "exitinstance 0"}));
    }
}

TEST_F(AfxWinProgram, FailedNewDocumentEndsStartUpThroughExitInstance)
{
    m_program = Program::Start(TestPath(QZ_AFXWIN_TESTAPP), {"/failnew", "/exit:5"}, m_workdir);
    EXPECT_EQ(m_program.WaitForExit(kDefaultTimeoutMs), 5);
    // The frame takes its view down, and the view its document.
    EXPECT_EQ(Log(), (std::vector<std::string>{"initinstance", "newdocument", "document deleted", "frame destroyed",
                                               "exitinstance 0"}));
}

TEST_F(AfxWinProgram, PostedAndSentMessagesReachTheirMapEntries)
{
    Start();
    PostMessageA(m_frame, kPingMessage, 7, 9);
    EXPECT_TRUE(WaitForLine("ping 7 9"));

    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutA(m_frame, kPingMessage, 2, 3, SMTO_ABORTIFHUNG, kDefaultTimeoutMs, &answer));
    EXPECT_EQ(answer, 5u);

    PostMessageA(m_view, RegisterWindowMessageA("AfxWinTestPing"), 4, 0);
    EXPECT_TRUE(WaitForLine("registered 4"));
}

TEST_F(AfxWinProgram, MenuCommandsOfARangeReachTheViewAndRepaintIt)
{
    Start();
    struct Case
    {
        UINT command;
        COLORREF color;
    } cases[] = {{ID_COLOR_RED, kRed}, {ID_COLOR_GREEN, kGreen}, {ID_COLOR_BLUE, kBlue}};
    for (const Case& c : cases) {
        PostCommand(c.command);
        ASSERT_TRUE(WaitForLine("color " + std::to_string(c.command)));
        Settle();
        EXPECT_TRUE(ColorNear(ViewPixel(200, 200), c.color, 2)) << c.command;
    }
}

TEST_F(AfxWinProgram, UpdateHandlersOfARangeEnableAndCheckMenuItems)
{
    Start();
    auto openColorMenu = [&] {
        // What Alt+C does: the system opens the menu with the mnemonic.
        PostMessageA(m_frame, WM_SYSCOMMAND, SC_KEYMENU, 'c');
    };
    auto closeMenu = [&] {
        PressKey(m_frame, VK_ESCAPE);
        PressKey(m_frame, VK_ESCAPE);
    };

    // The program writes a line as it updates each entry: each is waited
    // for, as the one written first may be read before the others are.
    openColorMenu();
    EXPECT_TRUE(WaitForLine("menu 32803 disabled checked"));
    EXPECT_TRUE(WaitForLine("menu 32801 enabled unchecked"));
    EXPECT_TRUE(WaitForLine("menu 32802 enabled unchecked"));
    closeMenu();

    PostCommand(ID_COLOR_RED);
    ASSERT_TRUE(WaitForLine("color 32801"));
    ClearLog();
    openColorMenu();
    EXPECT_TRUE(WaitForLine("menu 32801 disabled checked"));
    EXPECT_TRUE(WaitForLine("menu 32802 enabled unchecked"));
    EXPECT_TRUE(WaitForLine("menu 32803 enabled unchecked"));
    closeMenu();
}

TEST_F(AfxWinProgram, KeyPressesPassThroughTheFramesPreTranslateMessage)
{
    Start();
    PressKey(m_view, 'A');
    EXPECT_TRUE(WaitForLine("pretranslate 65"));
    EXPECT_TRUE(WaitForLine("keydown 65"));

    // F2 is consumed by the frame: the view never sees it.
    PressKey(m_view, VK_F2);
    PressKey(m_view, 'B');
    EXPECT_TRUE(WaitForLine("keydown 66"));
    EXPECT_TRUE(HasLine("pretranslate 113"));
    EXPECT_FALSE(HasLine("keydown 113"));
}

TEST_F(AfxWinProgram, ModalDialogIsFilledByDataExchangeAndAnswered)
{
    Start();
    PostCommand(ID_DIALOG_NAME);
    HWND dialog = WaitForWindow(m_program.Pid(), "#32770", "Your name");
    ASSERT_NE(dialog, nullptr) << DescribeScreen(m_program.Pid());
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_NAME)), "Alice");
    EXPECT_FALSE(IsWindowEnabled(m_frame));

    // The owner-drawn list draws its swatches through its own DrawItem.
    HWND list = GetDlgItem(dialog, IDC_COLORS);
    Bitmap listPicture = CaptureClient(list);
    ASSERT_FALSE(listPicture.Empty());
    EXPECT_TRUE(ColorNear(listPicture.Pixel(8, 5), RGB(255, 0, 0), 2)) << std::hex << listPicture.Pixel(8, 5);

    TypeText(dialog, "Bob");
    Settle();
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_NAME)), "Bob");
    ASSERT_TRUE(PressButton(dialog, "OK"));
    EXPECT_TRUE(WaitForLine("name 1 Bob Green"));
    EXPECT_TRUE(WaitForWindowGone(dialog));
    EXPECT_TRUE(IsWindowEnabled(m_frame));

    // The document kept the name; Cancel answers IDCANCEL.
    PostCommand(ID_DIALOG_NAME);
    dialog = WaitForWindow(m_program.Pid(), "#32770", "Your name");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_NAME)), "Bob");
    ASSERT_TRUE(PressButton(dialog, "Cancel"));
    EXPECT_TRUE(WaitForLine("name 2 Bob "));
}

TEST_F(AfxWinProgram, ModelessDialogIsCreatedAndDestroyed)
{
    Start();
    PostCommand(ID_DIALOG_NOTES);
    HWND notes = WaitForWindow(m_program.Pid(), "#32770", "Notes");
    ASSERT_NE(notes, nullptr) << DescribeScreen(m_program.Pid());
    EXPECT_TRUE(WaitForLine("notes created"));
    EXPECT_TRUE(IsWindowEnabled(m_frame));
    ASSERT_TRUE(PressButton(notes, "Close"));
    EXPECT_TRUE(WaitForWindowGone(notes));
    EXPECT_TRUE(WaitForLine("notes destroyed"));

    // Made again, and destroyed by its owner this time.
    ClearLog();
    PostCommand(ID_DIALOG_NOTES);
    notes = WaitForWindow(m_program.Pid(), "#32770", "Notes");
    ASSERT_NE(notes, nullptr);
    PostCommand(ID_DIALOG_NOTES);
    EXPECT_TRUE(WaitForWindowGone(notes));
    EXPECT_TRUE(WaitForLine("notes destroyed"));
}

RECT WindowRect(HWND hwnd)
{
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect;
}

// A modal dialog opens in the middle of its owner, and stops at the edge
// of the work area where the middle would reach past it; a modeless one
// stays where the dialog manager puts it, at its template's point of the
// owner's client area.
TEST_F(AfxWinProgram, AModalDialogOpensInTheMiddleOfItsOwner)
{
    Start();
    PostCommand(ID_DIALOG_NAME);
    HWND dialog = WaitForWindow(m_program.Pid(), "#32770", "Your name");
    ASSERT_NE(dialog, nullptr) << DescribeScreen(m_program.Pid());
    const RECT frame = WindowRect(m_frame);
    RECT rect = WindowRect(dialog);
    EXPECT_NEAR(rect.left + rect.right, frame.left + frame.right, 2);
    EXPECT_NEAR(rect.top + rect.bottom, frame.top + frame.bottom, 2);
    ASSERT_TRUE(PressButton(dialog, "Cancel"));
    ASSERT_TRUE(WaitForWindowGone(dialog));

    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(m_frame, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT work = monitor.rcWork;
    SetWindowPos(m_frame, nullptr, work.right - 100, work.bottom - 80, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PostCommand(ID_DIALOG_NAME);
    dialog = WaitForWindow(m_program.Pid(), "#32770", "Your name");
    ASSERT_NE(dialog, nullptr);
    rect = WindowRect(dialog);
    EXPECT_EQ(rect.right, work.right);
    EXPECT_EQ(rect.bottom, work.bottom);
    ASSERT_TRUE(PressButton(dialog, "Cancel"));
    ASSERT_TRUE(WaitForWindowGone(dialog));

    SetWindowPos(m_frame, nullptr, work.left + 20, work.top + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PostCommand(ID_DIALOG_NOTES);
    HWND notes = WaitForWindow(m_program.Pid(), "#32770", "Notes");
    ASSERT_NE(notes, nullptr);
    rect = WindowRect(notes);
    const RECT owner = WindowRect(m_frame);
    EXPECT_LT(rect.left + rect.right, owner.left + owner.right - 2);
    EXPECT_LT(rect.top + rect.bottom, owner.top + owner.bottom - 2);
}

TEST_F(AfxWinProgram, MessageBoxShowsTheAppTitleAndReturnsThePressedButton)
{
    Start();
    struct Case
    {
        const char* button;
        int result;
    } cases[] = {{"Yes", IDYES}, {"No", IDNO}, {"Cancel", IDCANCEL}};
    for (const Case& c : cases) {
        PostCommand(ID_ASK);
        MessageBoxInfo box = WaitForMessageBox(m_program.Pid());
        ASSERT_NE(box.hwnd, nullptr) << DescribeScreen(m_program.Pid());
        EXPECT_EQ(box.caption, "Runtime");
        EXPECT_EQ(box.text, "Save the changes?");
        ASSERT_TRUE(PressButton(box.hwnd, c.button));
        EXPECT_TRUE(WaitForLine("ask " + std::to_string(c.result)));
        EXPECT_TRUE(WaitForWindowGone(box.hwnd));
    }
}

// What a handler reports, or what leaves it, shows in the application's
// box over the frame, and the program goes on taking messages.
TEST_F(AfxWinProgram, ExceptionsThatLeaveAHandlerAndReportedErrorsShowTheirBox)
{
    Start();
    struct Case
    {
        WPARAM failure;
        const char* text;
        bool warning;
        const char* button;
        const char* logged;  // null: nothing
    } cases[] = {
        {0, "Reached end of file while reading an object.", true, "OK", nullptr},
        {1, "No error message is available.", true, "OK", nullptr},
        {2, "Nothing more is known.", false, "Cancel", "report 2"},
    };
    int pings = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PostMessageA(m_frame, kFailMessage, c.failure, 0);
        MessageBoxInfo box = WaitForMessageBox(m_program.Pid());
        ASSERT_NE(box.hwnd, nullptr) << DescribeScreen(m_program.Pid());
        ExpectApplicationBox(box, c.text, c.warning);
        ASSERT_TRUE(PressButton(box.hwnd, c.button));
        EXPECT_TRUE(WaitForWindowGone(box.hwnd));
        if (c.logged != nullptr) {
            EXPECT_TRUE(WaitForLine(c.logged));
        }
        ++pings;
        PostMessageA(m_frame, kPingMessage, pings, 0);
        EXPECT_TRUE(WaitForLine("ping " + std::to_string(pings) + " 0"));
    }
}

// A paint that throws shows its box once: the window is validated before
// the box's own message loop would send it the paint again, and it stays
// so after the box.
TEST_F(AfxWinProgram, APaintThatThrowsShowsOneBoxAndIsNotAskedForAgain)
{
    Start();
    PostMessageA(m_frame, kFailMessage, 3, 0);
    MessageBoxInfo box = WaitForMessageBox(m_program.Pid());
    ASSERT_NE(box.hwnd, nullptr) << DescribeScreen(m_program.Pid());
    ExpectApplicationBox(box, "Painted: Invalid file format.", true);
    HWND failing = GetDlgItem(m_view, IDC_FAILING_PAINT);
    ASSERT_NE(failing, nullptr);
    EXPECT_EQ(OpenMessageBoxes(m_program.Pid()).size(), 1u) << DescribeScreen(m_program.Pid());
    ASSERT_TRUE(PressButton(box.hwnd, "OK"));
    EXPECT_TRUE(WaitForWindowGone(box.hwnd));

    // The messages pumped next bring no paint of it.
    PostMessageA(m_frame, kPingMessage, 1, 0);
    EXPECT_TRUE(WaitForLine("ping 1 0"));
    Settle(500);
    EXPECT_TRUE(OpenMessageBoxes(m_program.Pid()).empty()) << DescribeScreen(m_program.Pid());
    EXPECT_EQ(CountLines("paint failed"), 1);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(failing, &update, FALSE))
        << update.left << "," << update.top << " " << update.right << "," << update.bottom;
}

// A create handler that throws shows its box, and the window is not made:
// Create fails, no window is left in the view, and the object is gone
// with the window's last message.
TEST_F(AfxWinProgram, ACreateHandlerThatThrowsShowsItsBoxAndTheWindowIsNotMade)
{
    Start();
    ClearLog();
    PostMessageA(m_frame, kFailMessage, 4, 0);
    MessageBoxInfo box = WaitForMessageBox(m_program.Pid());
    ASSERT_NE(box.hwnd, nullptr) << DescribeScreen(m_program.Pid());
    ExpectApplicationBox(box, "Created: Tried to read an object into an object of the wrong type.", true);
    EXPECT_EQ(OpenMessageBoxes(m_program.Pid()).size(), 1u) << DescribeScreen(m_program.Pid());
    ASSERT_TRUE(PressButton(box.hwnd, "OK"));
    EXPECT_TRUE(WaitForWindowGone(box.hwnd));
    EXPECT_TRUE(WaitForLine("create 0"));
    EXPECT_EQ(Log(), (std::vector<std::string>{"create failed", "failing window deleted", "create 0"}));
    EXPECT_EQ(GetDlgItem(m_view, IDC_FAILING_CREATE), nullptr);
    EXPECT_EQ(FindChild(m_frame, nullptr, "Failing create"), nullptr);
    EXPECT_TRUE(OpenMessageBoxes(m_program.Pid()).empty()) << DescribeScreen(m_program.Pid());
}

}  // namespace
