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
const UINT kGetMenuOfPopup = 0x01E1;  // MN_GETHMENU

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

void Notify(HWND tray, UINT event)
{
    PostMessageA(tray, kTrayMessage, kTrayIconID, event);
}

// The open built-in menu's entries as "Restore+ Minimize- Exit+" (+ enabled).
std::string MenuStates(HWND popupWindow)
{
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popupWindow, kGetMenuOfPopup, 0, 0));
    std::string states;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[64] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        states += std::string(states.empty() ? "" : " ") + text + ((state & (MF_GRAYED | MF_DISABLED)) ? "-" : "+");
    }
    return states;
}

// Right-clicks the icon and answers the menu with the keys.
std::string WorkTrayMenu(DWORD pid, HWND tray, const std::vector<UINT>& keys)
{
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
    stage.WriteProject((std::string("return { Settings = { Title = \"") + title +
                        "\", TaskbarMode = 1, Resizable = true, GlobalFunctions = [[" + EngineStage::kLogFunction +
                        "\nfunction g_OnSystemTrayMenu(x, y)\n"
                        "  log('tray ' .. type(x) .. ' ' .. type(y))\n"
                        "  trayCalls = (trayCalls or 0) + 1\n"
                        "  if trayCalls == 2 then g_OnSystemTrayMenu = nil end\n"
                        "end]] }, Pages = { { Name = \"Main\", Events = {"
                        " [\"On Show\"] = [[log(tostring(Application.SetSysTrayIcon('')) .. ' ' .. "
                        "Application.GetLastError()) log(tostring(Application.SetSysTrayIcon('missing.ico')) .. ' ' "
                        ".. Application.GetLastError())]],"
                        " [\"On Key\"] = [[Application.Minimize() log('minimized') Page.StartTimer(1500, 9)]],"
                        " [\"On Timer\"] = [[Page.StopTimer(9) Application.Restore() log('restored')]] } } } }")
                           .c_str());
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, title.c_str());
    ASSERT_NE(frame, nullptr);
    stage.WaitForLog("false 2804");
    HWND tray = FindTrayWindow(engine.Pid());
    ASSERT_NE(tray, nullptr) << DescribeScreen(engine.Pid());
    // An owner that is never shown keeps the frame off the taskbar.
    EXPECT_NE(GetWindow(frame, GW_OWNER), nullptr);

    // The icon's own handler: right-click and keyboard selection call the
    // script, then the built-in menu follows once the script has none.
    Notify(tray, WM_RBUTTONUP);
    Notify(tray, NIN_KEYSELECT);
    stage.WaitForLog("tray number number\ntray number number");
    EXPECT_EQ(WorkTrayMenu(engine.Pid(), tray, {VK_ESCAPE}), "Restore- Minimize+ Exit+");

    // Minimising hides; a double-click brings the window back maximised
    // when it was.
    SendMessageA(frame, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    SendMessageA(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(frame); }));
    EXPECT_EQ(WorkTrayMenu(engine.Pid(), tray, {VK_ESCAPE}), "Restore+ Minimize- Exit+");
    Notify(tray, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(frame) && IsZoomed(frame); }));

    // The menu's "Minimize", then the script's Minimize and Restore.
    WorkTrayMenu(engine.Pid(), tray, {VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(frame); }));
    Notify(tray, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(frame); }));
    PressKey(frame, 'M');
    stage.WaitForLog("minimized");
    EXPECT_FALSE(IsWindowVisible(frame));
    stage.WaitForLog("restored");
    EXPECT_TRUE(IsWindowVisible(frame));

    WorkTrayMenu(engine.Pid(), tray, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
    EXPECT_EQ(stage.Log(), "true 0\nfalse 2804\ntray number number\ntray number number\nminimized\nrestored\n");
}
