// The engine's pop-ups as a user sees them over its main window, read from
// the screen by the GUI driver: a project dialog with a label, the Dialog
// library's message, input, timed message and file and folder pickers, the
// script-error box, the status window, Application.ShowPopupMenu, the page's
// tooltip and the menu bar's drop-down with its submenu. (The tray icon's
// menu and the missing-technologies list are read in their own tests.) Each must show its colours and readable text, not one
// colour all over. Keys give the page's "On Key" the pop-up to open.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;
const COLORREF kPageColor = RGB(255, 255, 255);
const COLORREF kDialogColor = RGB(0, 255, 0);
// The dialog's label, in its client area.
const RECT kLabel = {20, 20, 260, 50};
// A pop-up that goes by itself (the tooltip, the timed message, the status
// window) may be gone before a loaded machine has captured it: it is shown
// again, up to this many times, until one capture shows it whole.
const int kShowings = 5;

const char kProject[] = R"==(return {
  Settings = { Title = "Popups", PageWidth = 500, PageHeight = 400, GlobalFunctions = [[LOG]],
    Menu = { ShowMenuBar = true, Items = {
      { Text = "File", ID = 100, SubMenu = {
        { Text = "Open the file", ID = 101 },
        { Text = "More choices", ID = 102, SubMenu = { { Text = "Deeper choice", ID = 103 } } },
      } },
    } } },
  Pages = { { Name = "Page1", UseCustomSettings = true, BackgroundColor = 0xFFFFFF,
    Objects = { { Type = "Hotspot", ObjectName = "Tip", X = 300, Y = 250, Width = 150, Height = 100,
      TooltipText = "Readable tooltip text" } },
    Events = {
      ["On Show"] = [[log("shown")]],
      ["On Key"] = [[
if e_Key == 68 then DialogEx.Show("D")
elseif e_Key == 77 then Dialog.Message("Note", "A readable message for the user.")
elseif e_Key == 69 then local t = nil t.x = 1
elseif e_Key == 73 then Dialog.Input("Ask", "Type a readable answer:", "")
elseif e_Key == 84 then Dialog.TimedMessage("Wait", "A readable timed message.", 2500)
elseif e_Key == 83 then StatusDlg.SetTitle("Busy") StatusDlg.SetMessage("A readable status message.")
  StatusDlg.Show() Page.StartTimer(2500)
elseif e_Key == 70 then Dialog.FileBrowse(true, "Open a file", _SourceFolder)
elseif e_Key == 66 then Dialog.FolderBrowse("Pick a folder", _SourceFolder)
elseif e_Key == 80 then Application.ShowPopupMenu(40, 40, { { Text = "Popup entry", ID = 1 },
  { Text = "Another popup entry", ID = 2 } }) end]],
      ["On Timer"] = [[Page.StopTimer() StatusDlg.Hide()]],
    } } },
  Dialogs = { { Name = "D", DialogTitle = "Dialog", Width = 300, Height = 200, MinWidth = 100, MinHeight = 100,
    UseCustomSettings = true, BackgroundColor = 0x00FF00,
    Objects = { { Type = "Label", ObjectName = "Words", X = 20, Y = 20, Width = 240, Height = 30,
      Text = "Readable label", FontHeight = -20 } },
    Events = { ["On Show"] = [[log("dialog")]] } } },
})==";

std::string Project()
{
    std::string text = kProject;
    text.replace(text.find("LOG"), 3, EngineStage::kLogFunction);
    return text;
}

int CountPixels(const Bitmap& picture, const RECT& area, bool (*match)(COLORREF, COLORREF), COLORREF color)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            count += match(picture.Pixel(x, y), color) ? 1 : 0;
    }
    return count;
}

bool Near(COLORREF a, COLORREF b)
{
    return ColorNear(a, b, 8);
}

bool Dark(COLORREF a, COLORREF)
{
    return GetRValue(a) < 96 && GetGValue(a) < 96 && GetBValue(a) < 96;
}

bool Far(COLORREF a, COLORREF b)
{
    return !ColorNear(a, b, 64);
}

RECT Whole(const Bitmap& picture)
{
    return {0, 0, picture.Width(), picture.Height()};
}

int Luminance(COLORREF color)
{
    return (GetRValue(color) * 30 + GetGValue(color) * 59 + GetBValue(color) * 11) / 100;
}

// A readable pop-up: its ground, the commonest colour, covers much of it and
// is not black, and text stands out from it.
void ExpectReadable(const Bitmap& picture, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_FALSE(picture.Empty());
    std::map<COLORREF, int> counts;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x)
            ++counts[picture.Pixel(x, y)];
    }
    const auto ground = std::max_element(counts.begin(), counts.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_GT(ground->second, picture.Width() * picture.Height() / 3);
    EXPECT_NE(ground->first, RGB(0, 0, 0)) << "black all over";
    int ink = 0;
    for (const auto& [color, count] : counts)
        ink += std::abs(Luminance(color) - Luminance(ground->first)) > 96 ? count : 0;
    EXPECT_GT(ink, 20) << "no text on the ground " << std::hex << ground->first;
}

// The visible top-level windows of the engine of one class, in z-order.
std::vector<HWND> WindowsOfClass(DWORD pid, const char* className)
{
    std::vector<HWND> found;
    for (HWND hwnd : TopLevelWindows(pid)) {
        if (WindowClass(hwnd) == className)
            found.push_back(hwnd);
    }
    return found;
}

HWND WaitForSecondMenu(DWORD pid)
{
    std::vector<HWND> menus;
    WaitUntil([&] {
        menus = WindowsOfClass(pid, "#32768");
        return menus.size() == 2;
    });
    return menus.size() == 2 ? menus.front() : nullptr;
}

}  // namespace

TEST(PopupPictures, EveryPopupOverTheMainWindowShowsItsColoursAndText)
{
    EngineStage stage("Popups");
    stage.WriteProject(Project().c_str());
    SetCursorPos(0, 0);
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Popups");
    ASSERT_NE(frame, nullptr);
    stage.WaitForLog("shown");
    HWND view = FindChild(frame, nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Near(CaptureClient(view).Pixel(100, 100), kPageColor));

    // The project's dialog: its colour, and the label's text where it is.
    PressKeyWith(frame, 0, 'D');
    HWND dialog = WaitForWindow(engine.Pid(), "#32770", "Dialog");
    ASSERT_NE(dialog, nullptr) << stage.Log();
    stage.WaitForLog("dialog");
    Settle(300);
    const Bitmap page = CaptureClient(dialog);
    ASSERT_FALSE(page.Empty());
    EXPECT_GT(CountPixels(page, Whole(page), Near, kDialogColor), page.Width() * page.Height() / 2);
    EXPECT_GT(CountPixels(page, kLabel, Far, kDialogColor), 30) << "the label's text";
    PressKey(FindChild(dialog, nullptr, "Flash"), VK_ESCAPE);
    ASSERT_TRUE(WaitForWindowGone(dialog));

    // The Dialog library's boxes and pickers, the script-error box and the
    // status window; the timed ones go by themselves.
    enum Ending { pressOK, pressCancel, byItself };
    const struct
    {
        UINT key;
        const char* what;
        const char* caption;  // null: the one dialog open
        Ending ending;
    } boxes[] = {
        {'M', "message", "Note", pressOK},
        {'E', "script error", "Error", pressOK},
        {'I', "input", "Ask", pressCancel},
        {'T', "timed message", "Wait", byItself},
        {'S', "status window", "Busy", byItself},
        {'F', "file picker", "Open a file", pressCancel},
        {'B', "folder picker", nullptr, pressCancel},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.what);
        Bitmap picture;
        for (int attempt = 0; attempt < kShowings && picture.Empty(); ++attempt) {
            PressKeyWith(frame, 0, box.key);
            HWND shown = WaitForWindow(engine.Pid(), "#32770", box.caption);
            ASSERT_NE(shown, nullptr);
            Settle(500);
            picture = CaptureClientWhileShown(shown);
            if (box.ending != byItself) {
                EXPECT_TRUE(PressButton(shown, box.ending == pressOK ? "OK" : "Cancel"));
            }
            ASSERT_TRUE(WaitForWindowGone(shown));
        }
        ExpectReadable(picture, box.what);
    }

    // Application.ShowPopupMenu.
    PressKeyWith(frame, 0, 'P');
    HWND popup = WaitForWindow(engine.Pid(), "#32768", nullptr);
    ASSERT_NE(popup, nullptr);
    Settle(300);
    ExpectReadable(CaptureClient(popup), "popup menu");
    PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(WaitForWindowGone(popup));

    // The hotspot's tooltip; the pointer leaves the hotspot before each
    // showing, as the tooltip shows again only for a new visit.
    Bitmap tip;
    for (int attempt = 0; attempt < kShowings && tip.Empty(); ++attempt) {
        HoverMouse(view, 20, 20);
        HoverMouse(view, 375, 300);
        EXPECT_EQ(WaitForTooltip(engine.Pid()), "Readable tooltip text");
        const std::vector<HWND> tips = WindowsOfClass(engine.Pid(), "tooltips_class32");
        ASSERT_LE(tips.size(), 1u);
        if (!tips.empty())
            tip = CaptureClientWhileShown(tips.front());
    }
    ExpectReadable(tip, "tooltip");
    HoverMouse(view, 20, 20);

    // "File" on the menu bar, above the client area; then its submenu.
    PressMouseButton(frame, 15, -GetSystemMetrics(SM_CYMENU) / 2);
    ReleaseMouseButton();
    HWND menu = WaitForWindow(engine.Pid(), "#32768", nullptr);
    ASSERT_NE(menu, nullptr);
    Settle(300);
    const Bitmap dropDown = CaptureClient(menu);
    ExpectReadable(dropDown, "drop-down");
    // Each entry's band holds its text.
    const int band = dropDown.Height() / 2;
    for (int entry = 0; entry < 2; ++entry) {
        const RECT rows = {0, entry * band, dropDown.Width(), (entry + 1) * band};
        EXPECT_GT(CountPixels(dropDown, rows, Dark, 0), 20) << "entry " << entry;
    }
    PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(menu, WM_KEYDOWN, VK_RIGHT, 0);
    HWND submenu = WaitForSecondMenu(engine.Pid());
    ASSERT_NE(submenu, nullptr);
    Settle(300);
    ExpectReadable(CaptureClient(submenu), "submenu");
    // Out of the submenu, the drop-down and the menu bar.
    for (int level = 0; level < 3; ++level)
        PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(WaitForWindowGone(menu));

    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
}
