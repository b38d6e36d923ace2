// The status window as a user meets it in the running engine: its caption,
// texts, icon and meter as the GUI driver reads them, Cancel and Escape,
// also while a script waits, the layout following its texts, the refused
// close and the page that takes no clicks while it shows, and a folder
// deletion, a zip run and a copy that report into it.
// The project's page runs each step the test writes into cmd.txt from a
// page timer and logs "ran" (or "failed: ...") after it.
#include "ui/statusdlg/StatusDlgRes.h"
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <fstream>
#include <sstream>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;

const char kProject[] = R"lua(return { Settings = { Title = "Frame", GlobalFunctions = [[%LOG%
steps = 0
function RunStep()
  local path = _SourceFolder .. '\\cmd.txt'
  local f = io.open(path, 'rb')
  if not f then return end
  local code = f:read('*a') f:close() os.remove(path)
  steps = steps + 1
  local ok, err = pcall(loadstring(code))
  log(ok and ('ran ' .. steps) or ('failed: ' .. tostring(err)))
end]],
  Events = { ["On Shutdown"] = [[log('shutdown')]] } },
  Pages = { { Name = "Main", Events = {
    ["On Show"] = [[Page.StartTimer(100) log('shown')]],
    ["On Timer"] = [[RunStep()]],
    ["On Close"] = [[log('page closed')]],
    ["On Mouse Button"] = [[log('mouse ' .. e_Type)]] } } } })lua";

class StatusDialogTest : public ::testing::Test
{
protected:
    StatusDialogTest() : m_stage(::testing::UnitTest::GetInstance()->current_test_info()->name())
    {
        std::string project = kProject;
        project.replace(project.find("%LOG%"), 5, EngineStage::kLogFunction);
        m_stage.WriteProject(project.c_str());
        m_engine = Program::Start(m_stage.Executable());
        m_frame = WaitForWindow(m_engine.Pid(), nullptr, "Frame");
        m_stage.WaitForLog("shown");
    }
    // Has the engine run one step, without waiting for it.
    void StartStep(const std::string& lua)
    {
        const std::string temporary = m_stage.Folder() + "\\cmd.tmp";
        std::ofstream(temporary, std::ios::binary) << lua;
        ::MoveFileA(temporary.c_str(), (m_stage.Folder() + "\\cmd.txt").c_str());
    }
    // Runs one step in the engine and waits until it has run.
    void Step(const std::string& lua)
    {
        StartStep(lua);
        const std::string entry = "ran " + std::to_string(++m_steps);
        const std::string log = m_stage.WaitForLog(entry);
        ASSERT_EQ(std::string::npos, log.find("failed")) << log;
    }

    HWND Dialog(const char* title) { return WaitForWindow(m_engine.Pid(), "#32770", title); }

    EngineStage m_stage;
    Program m_engine;
    HWND m_frame = nullptr;
    int m_steps = 0;
};

RECT ScreenRect(HWND dialog, int id)
{
    RECT rect = {};
    ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
    return rect;
}

// The centre of the Cancel button, in the status window's client area.
POINT CancelCentre(HWND dialog)
{
    const RECT cancel = ScreenRect(dialog, IDC_STATUS_CANCEL);
    POINT centre = {(cancel.left + cancel.right) / 2, (cancel.top + cancel.bottom) / 2};
    ::ScreenToClient(dialog, &centre);
    return centre;
}

// Escape as a user presses it on the status window.
void PressEscapeOn(HWND dialog)
{
    ::PostMessageA(dialog, WM_KEYDOWN, VK_ESCAPE, 1);
    ::PostMessageA(dialog, WM_KEYUP, VK_ESCAPE, 1 | (LPARAM(3) << 30));
    Settle();
}

bool IsShown(HWND dialog, int id)
{
    return (::GetWindowLongA(::GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

}  // namespace

TEST_F(StatusDialogTest, TextsSetWhileHiddenShowWithTheIconOfTheStyle)
{
    ASSERT_NE(m_frame, nullptr);
    Step("StatusDlg.SetTitle('T') StatusDlg.SetMessage('Working') StatusDlg.SetStatusText('step 1') "
         "StatusDlg.SetMeterRange(0, 200) StatusDlg.SetMeterPos(150) StatusDlg.Show(10)");
    HWND dialog = Dialog("T");
    ASSERT_NE(dialog, nullptr) << DescribeScreen(m_engine.Pid());
    EXPECT_EQ("Working", WindowText(::GetDlgItem(dialog, IDC_STATUS_MESSAGE)));
    EXPECT_EQ("step 1", WindowText(::GetDlgItem(dialog, IDC_STATUS_TEXT)));
    EXPECT_EQ(150, ::SendMessageA(::GetDlgItem(dialog, IDC_STATUS_METER), PBM_GETPOS, 0, 0));
    EXPECT_TRUE(IsShown(dialog, IDC_STATUS_ICON));
    EXPECT_NE(0, ::SendMessageA(::GetDlgItem(dialog, IDC_STATUS_ICON), STM_GETICON, 0, 0));
    EXPECT_FALSE(IsShown(dialog, IDC_STATUS_CANCEL));

    Step("StatusDlg.Show(65)");
    EXPECT_FALSE(IsShown(dialog, IDC_STATUS_ICON));
    // Values beyond the meter's 16 bits are held at its ends.
    Step("StatusDlg.SetMeterRange(-5, 100000) StatusDlg.SetMeterPos(1e12) "
         "assert(StatusDlg.GetMeterPos() == 65535) StatusDlg.SetMeterPos(0/0)");
    Step("StatusDlg.Hide() assert(StatusDlg.IsCancelled() == false and Application.GetLastError() == 1407)");
    EXPECT_TRUE(WaitForWindowGone(dialog));
}

TEST_F(StatusDialogTest, EscapeCancelsOnlyWithTheCancelButton)
{
    ASSERT_NE(m_frame, nullptr);
    Step("StatusDlg.SetTitle('Esc') StatusDlg.Show()");
    HWND dialog = Dialog("Esc");
    ASSERT_NE(dialog, nullptr) << DescribeScreen(m_engine.Pid());
    PressEscapeOn(dialog);
    Step("log('cancelled ' .. tostring(StatusDlg.IsCancelled()))");
    EXPECT_NE(std::string::npos, m_stage.Log().find("cancelled false"));

    RECT window = {};
    ::GetWindowRect(dialog, &window);
    Step("StatusDlg.ShowCancelButton(true, 'Stop now, please')");
    ASSERT_TRUE(IsShown(dialog, IDC_STATUS_CANCEL));
    EXPECT_EQ("Stop now, please", WindowText(::GetDlgItem(dialog, IDC_STATUS_CANCEL)));
    RECT grown = {};
    ::GetWindowRect(dialog, &grown);
    EXPECT_EQ(Height(window) + Height(ScreenRect(dialog, IDC_STATUS_CANCEL)), Height(grown));
    // The long caption widened the button to the left, within the window.
    const RECT button = ScreenRect(dialog, IDC_STATUS_CANCEL);
    EXPECT_GT(button.right - button.left, 80);
    EXPECT_GE(button.left, grown.left);

    PressEscapeOn(dialog);
    Step("log('cancelled ' .. tostring(StatusDlg.IsCancelled()))");
    EXPECT_NE(std::string::npos, m_stage.Log().find("cancelled true"));
    EXPECT_TRUE(::IsWindowVisible(dialog));

    Step("StatusDlg.SetCancelled(false)");
    const POINT centre = CancelCentre(dialog);
    Click(dialog, centre.x, centre.y);
    Settle();
    Step("log('clicked ' .. tostring(StatusDlg.IsCancelled()))");
    EXPECT_NE(std::string::npos, m_stage.Log().find("clicked true"));
}

TEST_F(StatusDialogTest, AThreeLineMessageWithoutIconTakesTheIconsPlace)
{
    ASSERT_NE(m_frame, nullptr);
    Step("StatusDlg.SetAutoSize(true) StatusDlg.SetTitle('Lines') StatusDlg.SetMessage('one') StatusDlg.Show(0)");
    HWND dialog = Dialog("Lines");
    ASSERT_NE(dialog, nullptr) << DescribeScreen(m_engine.Pid());
    RECT oneLine = {};
    ::GetWindowRect(dialog, &oneLine);
    const int lineHeight = Height(ScreenRect(dialog, IDC_STATUS_MESSAGE));
    Step("StatusDlg.SetMessage('one\\r\\ntwo\\r\\nthree')");
    RECT threeLines = {};
    ::GetWindowRect(dialog, &threeLines);
    EXPECT_EQ(Height(oneLine) + 2 * lineHeight, Height(threeLines));
    EXPECT_EQ(3 * lineHeight, Height(ScreenRect(dialog, IDC_STATUS_MESSAGE)));
    EXPECT_EQ(ScreenRect(dialog, IDC_STATUS_ICON).left, ScreenRect(dialog, IDC_STATUS_MESSAGE).left);
    EXPECT_EQ("one\r\ntwo\r\nthree", WindowText(::GetDlgItem(dialog, IDC_STATUS_MESSAGE)));

    // With an icon the message moves back beside it.
    Step("StatusDlg.Show(64)");
    EXPECT_GT(ScreenRect(dialog, IDC_STATUS_MESSAGE).left, ScreenRect(dialog, IDC_STATUS_ICON).right);
}

TEST_F(StatusDialogTest, WhileShownTheWindowStaysOpenAndThePageTakesNoClicks)
{
    ASSERT_NE(m_frame, nullptr);
    Step("StatusDlg.SetTitle('Busy') StatusDlg.Show()");
    HWND dialog = Dialog("Busy");
    ASSERT_NE(dialog, nullptr) << DescribeScreen(m_engine.Pid());
    PressCloseBox(m_frame);
    HWND view = ::GetWindow(m_frame, GW_CHILD);
    Click(view, 5, 5);
    Settle(500);
    Step("log('still here')");
    EXPECT_TRUE(::IsWindowVisible(m_frame));
    const std::string log = m_stage.Log();
    EXPECT_EQ(std::string::npos, log.find("page closed")) << log;
    EXPECT_EQ(std::string::npos, log.find("mouse")) << log;

    Step("StatusDlg.Hide()");
    PressCloseBox(m_frame);
    EXPECT_EQ(0, m_engine.WaitForExit(kExitTimeoutMs));
    EXPECT_NE(std::string::npos, m_stage.Log().find("page closed\nshutdown\n"));
}

TEST_F(StatusDialogTest, FolderDeletionReportsIntoTheShownWindow)
{
    ASSERT_NE(m_frame, nullptr);
    const std::string base = m_stage.Folder() + "\\a folder name long enough to be shortened";
    for (const std::string& folder : {base, base + "\\sub"})
        ::CreateDirectoryA(folder.c_str(), nullptr);
    std::ofstream(base + "\\sub\\a.txt") << "a";
    std::ofstream(base + "\\b.txt") << "b";
    Step("_tblNotificationMessages.MSG_DELETING = nil StatusDlg.Show() "
         "Folder.DeleteTree(_SourceFolder .. '\\\\a folder name long enough to be shortened') "
         "log('code ' .. Application.GetLastError())");
    HWND dialog = Dialog("Deleting");
    ASSERT_NE(dialog, nullptr) << DescribeScreen(m_engine.Pid());
    EXPECT_EQ(100, ::SendMessageA(::GetDlgItem(dialog, IDC_STATUS_METER), PBM_GETPOS, 0, 0));
    const std::string message = WindowText(::GetDlgItem(dialog, IDC_STATUS_MESSAGE));
    EXPECT_LE(message.size(), 47u);
    EXPECT_EQ("\\sub", message.substr(message.size() - 4));
    EXPECT_NE(std::string::npos, m_stage.Log().find("code 0"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(base.c_str()));
}

TEST_F(StatusDialogTest, ACallbackErrorIsReportedAndStopsTheDeletion)
{
    ASSERT_NE(m_frame, nullptr);
    const std::string base = m_stage.Folder() + "\\d";
    ::CreateDirectoryA(base.c_str(), nullptr);
    std::ofstream(base + "\\b.txt") << "b";
    const std::string file = m_stage.Folder() + "\\cmd.tmp";
    std::ofstream(file, std::ios::binary)
        << "Folder.DeleteTree(_SourceFolder .. '\\\\d', function() error('boom') end) "
           "log('code ' .. Application.GetLastError())";
    ::MoveFileA(file.c_str(), (m_stage.Folder() + "\\cmd.txt").c_str());
    MessageBoxInfo box = WaitForMessageBox(m_engine.Pid());
    ASSERT_NE(box.hwnd, nullptr);
    EXPECT_EQ("Error", box.caption);
    EXPECT_NE(std::string::npos, box.text.find("boom")) << box.text;
    EXPECT_TRUE(PressButton(box.hwnd, "OK"));
    m_stage.WaitForLog("code 1028");
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((base + "\\b.txt").c_str()));
}

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A file of the size with bytes that deflate slowly.
void WriteNoise(const std::string& path, size_t size)
{
    std::ofstream out(path, std::ios::binary);
    std::string block(1 << 20, '\0');
    unsigned seed = 7;
    for (size_t written = 0; written < size; written += block.size()) {
        for (char& c : block) {
            seed = seed * 1103515245u + 12345u;
            c = char(seed >> 24);
        }
        out.write(block.data(), std::streamsize(block.size()));
    }
}

}  // namespace

// The zip run lets messages through while it works: the meter moves, event
// scripts run (and find the engine busy) and the Cancel button can be
// pressed, which stops the run with the archive unchanged.
TEST_F(StatusDialogTest, ZippingMovesTheMeterAndCancelKeepsTheArchive)
{
    ASSERT_NE(m_frame, nullptr);
    WriteNoise(m_stage.Folder() + "\\big.bin", 100u << 20);
    std::ofstream(m_stage.Folder() + "\\small.txt") << "small";
    Step("Zip.Add(_SourceFolder .. '\\\\a.zip', {_SourceFolder .. '\\\\small.txt'})");
    const std::string archive = m_stage.Folder() + "\\a.zip";
    const std::string before = ReadBytes(archive);
    ASSERT_FALSE(before.empty());

    const std::string file = m_stage.Folder() + "\\cmd.tmp";
    std::ofstream(file, std::ios::binary)
        << "StatusDlg.ShowCancelButton(true, 'Cancel') StatusDlg.SetMeterRange(0, 100) StatusDlg.Show() "
           "Zip.Add(_SourceFolder .. '\\\\a.zip', {_SourceFolder .. '\\\\big.bin'}, false, '', 9) "
           "log('code ' .. Application.GetLastError()) StatusDlg.Hide()";
    ::MoveFileA(file.c_str(), (m_stage.Folder() + "\\cmd.txt").c_str());
    HWND dialog = Dialog("Zipping");
    ASSERT_NE(dialog, nullptr) << DescribeScreen(m_engine.Pid());
    HWND meter = ::GetDlgItem(dialog, IDC_STATUS_METER);
    LRESULT first = -1, moved = -1;
    for (int i = 0; i < 200 && moved < 0; ++i) {
        const LRESULT position = ::SendMessageA(meter, PBM_GETPOS, 0, 0);
        if (first < 0 && position > 0 && position < 100)
            first = position;
        else if (first >= 0 && position > first && position < 100)
            moved = position;
        Settle(50);
    }
    EXPECT_GT(moved, first) << "the meter moves while zipping";
    // The page timer's event runs meanwhile and finds the zip engine busy;
    // the running zip goes on.
    std::ofstream(file, std::ios::binary)
        << "Zip.Add(_SourceFolder .. '\\\\b.zip', {_SourceFolder .. '\\\\small.txt'}) "
           "log('inner ' .. Application.GetLastError())";
    ::MoveFileA(file.c_str(), (m_stage.Folder() + "\\cmd.txt").c_str());
    m_stage.WaitForLog("inner 2600");
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((m_stage.Folder() + "\\b.zip").c_str()));
    const POINT centre = CancelCentre(dialog);
    Click(dialog, centre.x, centre.y);
    m_stage.WaitForLog("code 1027");
    EXPECT_EQ(before, ReadBytes(archive));
}

TEST_F(StatusDialogTest, AZipCallbackErrorIsReportedOnceAndStopsTheRun)
{
    ASSERT_NE(m_frame, nullptr);
    std::ofstream(m_stage.Folder() + "\\small.txt") << "small";
    const std::string file = m_stage.Folder() + "\\cmd.tmp";
    std::ofstream(file, std::ios::binary)
        << "Zip.Add(_SourceFolder .. '\\\\e.zip', {_SourceFolder .. '\\\\small.txt'}, false, '', 5, "
           "function() error('boom') end) log('code ' .. Application.GetLastError())";
    ::MoveFileA(file.c_str(), (m_stage.Folder() + "\\cmd.txt").c_str());
    MessageBoxInfo box = WaitForMessageBox(m_engine.Pid());
    ASSERT_NE(box.hwnd, nullptr);
    EXPECT_EQ("Error", box.caption);
    EXPECT_EQ(0u, box.text.find("Error: ")) << box.text;
    EXPECT_NE(std::string::npos, box.text.find("boom")) << box.text;
    EXPECT_TRUE(PressButton(box.hwnd, "OK"));
    // A second box would hold the script before it logs.
    m_stage.WaitForLog("code 1028");
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((m_stage.Folder() + "\\e.zip").c_str()));
}

namespace {

// The pixels of a text's dark ink within the rectangle of the picture.
int TextInk(const Bitmap& shot, const RECT& rect)
{
    int ink = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x)
            ink += ColorNear(shot.Pixel(x, y), ::GetSysColor(COLOR_BTNTEXT), 64) ? 1 : 0;
    }
    return ink;
}

// The Cancel button as the screen shows it: its face at its edge and its
// caption's ink in its middle.
void ExpectCancelButtonShows(HWND dialog)
{
    const Bitmap shot = CaptureClient(dialog);
    RECT button = ScreenRect(dialog, IDC_STATUS_CANCEL);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&button), 2);
    EXPECT_TRUE(
        ColorNear(shot.Pixel(button.left + 4, (button.top + button.bottom) / 2), ::GetSysColor(COLOR_BTNFACE), 24));
    const RECT middle = {button.left + 6, button.top + 3, button.right - 6, button.bottom - 3};
    EXPECT_GT(TextInk(shot, middle), 10) << "the caption's ink on the button";
}

// The loop an author writes: show the window with its Cancel button, wait
// in steps until it is cancelled, hide it.
std::string WaitLoop(const std::string& wait)
{
    return "StatusDlg.SetTitle('Waiting') StatusDlg.Show(0, false) StatusDlg.ShowCancelButton(true, 'Cancel') "
           "while not StatusDlg.IsCancelled() do " +
           wait + " end log('cancelled ' .. tostring(StatusDlg.IsCancelled())) StatusDlg.Hide()";
}

}  // namespace

// A script waiting in Application.Sleep or Dialog.TimedMessage loses the
// clicks on the page, but the status window's Cancel button, pressed with
// the real pointer, and Escape typed on the window stop its loop.
TEST_F(StatusDialogTest, TheCancelButtonAndEscapeStopAScriptsWait)
{
    ASSERT_NE(m_frame, nullptr);
    HWND view = ::GetWindow(m_frame, GW_CHILD);
    const struct
    {
        const char* wait;
        bool escape;
    } cases[] = {{"Application.Sleep(100)", false},
                 {"Application.Sleep(100)", true},
                 {"Dialog.TimedMessage('Timed', 'Please wait', 4000)", false},
                 {"Dialog.TimedMessage('Timed', 'Please wait', 4000)", true}};
    int ended = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.wait) + (c.escape ? " and Escape" : " and a click"));
        StartStep(WaitLoop(c.wait));
        HWND dialog = Dialog("Waiting");
        ASSERT_NE(dialog, nullptr) << DescribeScreen(m_engine.Pid());
        ASSERT_TRUE(WaitUntil([&] { return IsShown(dialog, IDC_STATUS_CANCEL); }));
        // The timed message opens over the middle of the main window, as
        // the status window does: moved aside, as a user would drag it.
        HWND timed = std::string(c.wait).find("Timed") != std::string::npos ? Dialog("Timed") : nullptr;
        if (timed != nullptr) {
            ::SetWindowPos(timed, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            const Bitmap shot = CaptureClient(timed);
            EXPECT_GT(TextInk(shot, {0, 0, shot.Width(), shot.Height()}), 10) << "the timed message's text";
        }
        ExpectCancelButtonShows(dialog);
        if (c.escape) {
            PressKeyWith(dialog, 0, VK_ESCAPE);
        } else {
            ClickHeld(view, 20, 20);
            const POINT centre = CancelCentre(dialog);
            ClickHeld(dialog, centre.x, centre.y);
        }
        m_stage.WaitForLog("ran " + std::to_string(++m_steps));
        EXPECT_TRUE(WaitForWindowGone(dialog));
        ++ended;
    }
    EXPECT_EQ(4, ended);
    const std::string log = m_stage.Log();
    EXPECT_EQ(std::string::npos, log.find("cancelled false")) << log;
    EXPECT_EQ(std::string::npos, log.find("mouse")) << log;
}

// Copying, the Cancel button pressed with the real pointer stops the copy
// with the code of a cancelled operation, before the last file.
TEST_F(StatusDialogTest, TheCancelButtonStopsACopy)
{
    ASSERT_NE(m_frame, nullptr);
    const std::string from = m_stage.Folder() + "\\from";
    const std::string to = m_stage.Folder() + "\\to";
    ::CreateDirectoryA(from.c_str(), nullptr);
    ::CreateDirectoryA(to.c_str(), nullptr);
    const int kFiles = 1000;
    for (int i = 0; i < kFiles; ++i)
        std::ofstream(from + "\\" + std::to_string(i) + ".txt") << "copied " << i;
    StartStep("StatusDlg.ShowCancelButton(true, 'Cancel') StatusDlg.Show(0, false) "
              "File.Copy(_SourceFolder .. '\\\\from\\\\*.txt', _SourceFolder .. '\\\\to') "
              "log('code ' .. Application.GetLastError()) StatusDlg.Hide()");
    HWND dialog = Dialog(nullptr);
    ASSERT_NE(dialog, nullptr) << DescribeScreen(m_engine.Pid());
    ASSERT_TRUE(WaitUntil([&] { return IsShown(dialog, IDC_STATUS_CANCEL); }));
    ExpectCancelButtonShows(dialog);
    const POINT centre = CancelCentre(dialog);
    ClickHeld(dialog, centre.x, centre.y);
    m_stage.WaitForLog("code 1027");
    int copied = 0;
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((to + "\\*.txt").c_str(), &found);
    for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = ::FindNextFileA(search, &found))
        ++copied;
    if (search != INVALID_HANDLE_VALUE)
        ::FindClose(search);
    EXPECT_LT(copied, kFiles);
}
