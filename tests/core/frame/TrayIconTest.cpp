// The tray icon of taskbar mode 1 through the running engine: one run
// minimises into the tray and back, works the icon's notifications (sent to
// the icon's own window as the shell would) and its built-in menu, and ends
// with the menu's "Exit".
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;
const UINT kTrayMessage = WM_USER + 0x141;
const WPARAM kTrayIconID = 144;

struct Candidates
{
    DWORD pid;
    std::vector<HWND> found;
};

// The icon's window: the engine's hidden popup without a title that is not
// the frame's tool-window owner.
BOOL CALLBACK CollectTrayWindow(HWND hwnd, LPARAM lParam)
{
    auto* candidates = reinterpret_cast<Candidates*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    const LONG_PTR style = GetWindowLongPtrA(hwnd, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
    if (pid == candidates->pid && WindowText(hwnd).empty() && (style & WS_POPUP) != 0 &&
        (exStyle & WS_EX_TOOLWINDOW) == 0 && !IsWindowVisible(hwnd) && GetWindow(hwnd, GW_OWNER) == nullptr)
        candidates->found.push_back(hwnd);
    return TRUE;
}

HWND FindTrayWindow(DWORD pid)
{
    Candidates candidates{pid, {}};
    EnumWindows(CollectTrayWindow, reinterpret_cast<LPARAM>(&candidates));
    return candidates.found.size() == 1 ? candidates.found.front() : nullptr;
}

bool ShowsDialog(DWORD pid)
{
    for (HWND hwnd : TopLevelWindows(pid)) {
        if (WindowClass(hwnd) == "#32770")
            return true;
    }
    return false;
}

void Notify(HWND tray, UINT event)
{
    PostMessageA(tray, kTrayMessage, kTrayIconID, event);
}

// Returns once the icon's handler has run to its end, or false when it did
// not within the time.
bool NotifyAndWait(HWND tray, UINT event)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(tray, kTrayMessage, kTrayIconID, event, SMTO_NORMAL, kExitTimeoutMs, &result) != 0;
}

// The open menu's three entries as "Restore- Minimize+ Exit+" (+ enabled),
// read from its picture: grayed entries show only gray text.
std::string MenuStates(HWND popup)
{
    Settle(300);
    const Bitmap picture = CaptureClient(popup);
    const char* names[] = {"Restore", "Minimize", "Exit"};
    const COLORREF gray = GetSysColor(COLOR_GRAYTEXT), text = GetSysColor(COLOR_MENUTEXT);
    const int rowHeight = picture.Height() / 3;
    std::string states;
    for (int row = 0; row < 3; ++row) {
        int grayPixels = 0, textPixels = 0;
        for (int y = row * rowHeight; y < (row + 1) * rowHeight; ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                grayPixels += picture.Pixel(x, y) == gray ? 1 : 0;
                textPixels += picture.Pixel(x, y) == text ? 1 : 0;
            }
        }
        const bool grayed = grayPixels > 0 && textPixels == 0;
        states += std::string(row == 0 ? "" : " ") + names[row] + (grayed ? "-" : "+");
    }
    return states;
}

// Right-clicks the icon, reads its menu and answers it with the keys.
std::string WorkTrayMenu(DWORD pid, HWND tray, const std::vector<UINT>& keys)
{
    // The menu opens at the cursor, which is then on its border rather than
    // over an entry that the keys would start from.
    SetCursorPos(300, 300);
    Settle(300);
    Notify(tray, WM_RBUTTONUP);
    HWND popup = WaitForWindow(pid, "#32768", nullptr);
    if (popup == nullptr)
        return "no menu";
    const std::string states = MenuStates(popup);
    for (UINT key : keys)
        PostMessageA(popup, WM_KEYDOWN, key, 0);
    WaitForWindowGone(popup);
    return states;
}

}  // namespace
TEST(TrayIcon, MinimisesIntoTheTrayAndAnswersItsIcon)
{
    const std::string title(100, 'T');
    EngineStage stage("Tray");
    // The start-up script runs before any page, and before log() exists.
    stage.WriteProject((std::string("return { StartupScript = [[startupPage = Application.GetCurrentPage() "
                                    "startupError = Application.GetLastError()]], Settings = { Title = \"") +
                        title + "\", TaskbarMode = 1, Resizable = true, GlobalFunctions = [[" +
                        EngineStage::kLogFunction +
                        "\nfunction g_OnSystemTrayMenu(x, y)\n"
                        "  log('tray ' .. type(x) .. ' ' .. type(y))\n"
                        "  trayCalls = (trayCalls or 0) + 1\n"
                        "  if trayCalls == 2 then g_OnSystemTrayMenu = nil end\n"
                        "end]] }, Pages = { { Name = \"Main\", Events = {"
                        " [\"On Show\"] = [[log('startup [' .. startupPage .. '] ' .. startupError) "
                        "local broken = _SourceFolder .. '\\\\broken.lua' local f = io.open(broken, 'wb') "
                        "f:write('this is not Lua') f:close() Application.RunScriptFile(broken) "
                        "log('broken ' .. Application.GetLastError()) "
                        "Application.RunScriptFile(broken .. '.missing') log('missing ' .. Application.GetLastError()) "
                        "log(tostring(Application.SetSysTrayIcon('')) .. ' ' .. "
                        "Application.GetLastError()) log(tostring(Application.SetSysTrayIcon('missing.ico')) .. ' ' "
                        ".. Application.GetLastError())]],"
                        " [\"On Key\"] = [[Application.Minimize() log('minimized') Page.StartTimer(1500, 9)]],"
                        " [\"On Timer\"] = [[Page.StopTimer(9) Application.Restore() log('restored')]] } } } }")
                           .c_str());
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, title.c_str());
    ASSERT_NE(frame, nullptr);
    // A script file that does not compile is told by its code alone: no
    // message box holds the page's script.
    stage.WaitForLog("false 2804");
    EXPECT_FALSE(ShowsDialog(engine.Pid())) << DescribeScreen(engine.Pid());
    HWND tray = FindTrayWindow(engine.Pid());
    ASSERT_NE(tray, nullptr) << DescribeScreen(engine.Pid());
    // An owner that is never shown keeps the frame off the taskbar.
    EXPECT_NE(GetWindow(frame, GW_OWNER), nullptr);

    // The icon's own handler: right-click and keyboard selection call the
    // script, then the built-in menu follows once the script has none.
    Notify(tray, WM_RBUTTONUP);
    Notify(tray, NIN_KEYSELECT);
    stage.WaitForLog("tray number number\ntray number number");

    // The built-in menu: "Restore" only while hidden, "Minimize" only while
    // shown; its "Minimize" hides, its "Restore" brings the window back.
    EXPECT_EQ(WorkTrayMenu(engine.Pid(), tray, {VK_DOWN, VK_DOWN, VK_RETURN}), "Restore- Minimize+ Exit+");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(frame); }));
    EXPECT_EQ(WorkTrayMenu(engine.Pid(), tray, {VK_DOWN, VK_RETURN}), "Restore+ Minimize- Exit+");
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(frame); }));

    // Minimising hides, also when it comes while the window is still being
    // brought back; a double-click brings the window back maximised when it
    // was.
    SendMessageA(frame, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    SendMessageA(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(frame); }));
    // The window shows before the icon's own window and then the window are
    // activated, so its visibility does not tell that the focus is back: a
    // key posted to the focus in between went to the icon's window. The key
    // below waits for the whole of the double-click's work instead.
    ASSERT_TRUE(NotifyAndWait(tray, WM_LBUTTONDBLCLK)) << DescribeScreen(engine.Pid());
    EXPECT_TRUE(IsWindowVisible(frame) && IsZoomed(frame));
    EXPECT_EQ(GetForegroundWindow(), frame) << DescribeScreen(engine.Pid());
    EXPECT_NE(GetWindow(frame, GW_OWNER), nullptr) << "back without a taskbar button";

    // The script's Minimize, and its Restore from a timer.
    PressKey(frame, 'M');
    stage.WaitForLog("minimized");
    EXPECT_FALSE(IsWindowVisible(frame));
    stage.WaitForLog("restored");
    EXPECT_TRUE(IsWindowVisible(frame));

    WorkTrayMenu(engine.Pid(), tray, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
    EXPECT_EQ(stage.Log(), "startup [] 2800\nbroken 2901\nmissing 1000\ntrue 0\nfalse 2804\ntray number number\ntray "
                           "number number\nminimized\nrestored\n");
}
