// Objects made by scripts in a published full-screen engine: the 790 x 545
// page sits at (117, 111) of the harness's 1024 x 768 screen. Creation in
// "On Startup" finds no page; Page1's "On Preload" makes an object of every
// kind before the first paint (CreateObjectPreload.lua), its "On Show"
// goes through creation's rules on the page (CreateObject.lua), then shows
// the dialog "D" twice: its first show makes an object in it
// (CreateObjectDialog.lua), its second finds it there and makes another while
// the dialog's redrawing is off, which the driver finds unpainted until a
// click turns redrawing on. The driver then reads the corner object and the
// two buttons' looks off the screen, hovers over a made tooltip, clicks the
// button a script gave its "On Click" and types into the input field a
// script made.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/Bitmap.h"
#include "tests/driver/GuiDriver.h"
#include "tests/script/runner/LuaCheck.h"
#include "tools/buttonmaker/CButtonFileMaker.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace qzdrv;

namespace {

const int kPageWidth = 790;
const int kPageHeight = 545;

// The number logged after `prefix`, 0 when there is none.
uintptr_t LoggedNumber(const std::string& log, const std::string& prefix)
{
    const size_t at = log.find(prefix);
    return at == std::string::npos ? 0 : std::strtoull(log.c_str() + at + prefix.size(), nullptr, 10);
}

// Wine confines the pointer to a full-screen window while it is the
// foreground window and then refuses other programs' pointer moves. A
// pixel-sized window of the test's own takes the foreground while it lives,
// which ends the confinement; the engine's tooltips show without its window
// being active.
class ForegroundStandIn
{
public:
    ForegroundStandIn()
        : m_hwnd(CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 1, 1, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr))
    {
        SetForegroundWindow(m_hwnd);
        Settle(100);
    }
    ~ForegroundStandIn() { DestroyWindow(m_hwnd); }
    ForegroundStandIn(const ForegroundStandIn&) = delete;
    ForegroundStandIn& operator=(const ForegroundStandIn&) = delete;

private:
    HWND m_hwnd;
};

// The second show of the dialog "D": "H" is there again; a red paragraph is
// made while the dialog's redrawing is off. The first click on "H" turns
// redrawing on, the second closes the dialog.
const char kQuietCreation[] =
    "log('dialog ' .. table.concat(DialogEx.EnumerateObjects(), ' '))"
    " DialogEx.SetRedraw(false)"
    " DialogEx.CreateObject(2, 'Red', {X = 60, Y = 30, Width = 40, Height = 30, BGStyle = 0, BGColor = 255,"
    " Text = ''})"
    " DialogEx.SetObjectScript('H', 'On Click', \"clicks = (clicks or 0) + 1 if clicks == 1 then"
    " DialogEx.SetRedraw(true) log('loud') else DialogEx.Close(0) end\")"
    " log('quiet')";

// The colour on the screen at a point of a window's client area, as it is
// shown: nothing asks the window to paint.
COLORREF ShownPixel(HWND hwnd, int x, int y)
{
    POINT pt = {x, y};
    ClientToScreen(hwnd, &pt);
    return CaptureScreen().Pixel(pt.x, pt.y);
}

}  // namespace

TEST(CreateObjectEngine, ScriptsMakeLiveObjectsOnPagesAndDialogs)
{
    const std::string preload = TestPath(QZ_TEST_DATA_DIR "/CreateObjectPreload.lua");
    const std::string show = TestPath(QZ_TEST_DATA_DIR "/CreateObject.lua");
    const std::string dialog = TestPath(QZ_TEST_DATA_DIR "/CreateObjectDialog.lua");
    EngineStage stage("Creation");
    // A button file of six states in six colours.
    CString error;
    ASSERT_TRUE(MakeButtonFile("return { States = { { Color = {200, 0, 0} }, { Color = {0, 200, 0} },"
                               " { Color = {0, 0, 200} }, { Color = {200, 200, 0} }, { Color = {0, 200, 200} },"
                               " { Color = {200, 0, 200} } } }",
                               (stage.Folder() + "\\six.btn").c_str(), error))
        << static_cast<LPCSTR>(error);
    const std::string description =
        "return { Settings = { Title = \"Creation\", PageWidth = " + std::to_string(kPageWidth) +
        ", PageHeight = " + std::to_string(kPageHeight) +
        ", WindowStyle = 3, BackgroundColour = 0x00C000, GlobalFunctions = " +
        luacheck::LuaLiteral(luacheck::GlobalScript()) +
        ", Events = { [\"On Startup\"] = [[Page.CreateObject(8, 'S', {})"
        " log('startup ' .. Application.GetLastError())]] } },"
        " Pages = { { Name = \"Page1\", UseCustomSettings = true, BackgroundColor = 0xFFFFFF, Events = {"
        " [\"On Preload\"] = " +
        luacheck::LuaLiteral(luacheck::EventScript(preload)) + ", [\"On Show\"] = " +
        luacheck::LuaLiteral(luacheck::EventScript(show) + " DialogEx.Show('D') DialogEx.Show('D')") +
        " } } }, Dialogs = { { Name = \"D\", Width = 300, Height = 200, DialogTitle = \"D\", Events = {"
        " [\"On Show\"] = " +
        luacheck::LuaLiteral("shows = (shows or 0) + 1 if shows == 1 then " + luacheck::EventScript(dialog) +
                             " DialogEx.Close(0) else " + kQuietCreation + " end") +
        " } } } }";
    stage.WriteProject(description.c_str());
    SetCursorPos(0, 0);
    Program engine = Program::Start(stage.Executable());

    EXPECT_LUA_REPORT(stage, preload);
    EXPECT_LUA_REPORT(stage, show);
    EXPECT_LUA_REPORT(stage, dialog);
    // Made in the dialog, there at its next show.
    stage.WaitForLog("dialog H\n");
    stage.WaitForLog("quiet\n");
    HWND dialogShell = WaitForWindow(engine.Pid(), "#32770", "D");
    ASSERT_NE(dialogShell, nullptr);
    HWND dialogClient = FindChild(dialogShell, nullptr, "Flash");
    ASSERT_NE(dialogClient, nullptr);
    // A dialog's objects sit at the page origin too, as scripts give page
    // coordinates: "H" at (122, 117), "Red" at (177, 141) of the client.
    Settle(200);
    EXPECT_FALSE(ColorNear(ShownPixel(dialogClient, 197, 156), RGB(255, 0, 0), 8))
        << std::hex << ShownPixel(dialogClient, 197, 156);
    Click(dialogClient, 130, 120);
    stage.WaitForLog("loud\n");
    Settle(200);
    EXPECT_TRUE(ColorNear(ShownPixel(dialogClient, 197, 156), RGB(255, 0, 0), 8))
        << std::hex << ShownPixel(dialogClient, 197, 156);
    Click(dialogClient, 130, 120);
    EXPECT_TRUE(WaitForWindowGone(dialogShell));
    EXPECT_NE(stage.Log().find("startup 1301\n"), std::string::npos) << stage.Log();

    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Creation");
    ASSERT_NE(frame, nullptr);
    HWND view = FindChild(frame, nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - kPageWidth) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - kPageHeight) / 2;

    // "Corner", a red paragraph made in "On Preload" at 0, 0: moved by the
    // origin once.
    Settle(200);
    const Bitmap shot = CaptureClient(view);
    EXPECT_TRUE(ColorNear(shot.Pixel(left + 2, top + 2), RGB(255, 0, 0), 8))
        << std::hex << shot.Pixel(left + 2, top + 2);
    EXPECT_TRUE(ColorNear(shot.Pixel(left + 49, top + 39), RGB(255, 0, 0), 8));
    EXPECT_FALSE(ColorNear(shot.Pixel(left + 51, top + 41), RGB(255, 0, 0), 8));
    EXPECT_FALSE(ColorNear(shot.Pixel(left - 2, top - 2), RGB(255, 0, 0), 8));
    // The push button up, the toggle button given toggle state 1 down.
    EXPECT_TRUE(ColorNear(shot.Pixel(left + 510, top + 325), RGB(200, 0, 0), 8))
        << std::hex << shot.Pixel(left + 510, top + 325);
    EXPECT_TRUE(ColorNear(shot.Pixel(left + 510, top + 425), RGB(200, 200, 0), 8))
        << std::hex << shot.Pixel(left + 510, top + 425);

    // The second of two tooltips registered one after the other.
    {
        ForegroundStandIn standIn;
        POINT tip = {left + 410, top + 165};
        ClientToScreen(view, &tip);
        SetCursorPos(tip.x, tip.y);
        EXPECT_EQ(WaitForTooltip(engine.Pid()), "second");
    }

    // "B" at 300, 300 of the page, its "On Click" set by the script.
    const int x = left + 310;
    const int y = top + 310;
    HoverMouse(view, x, y);
    PostMessage(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessage(view, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    stage.WaitForLog("clicked B");

    // The field of "In" takes typing.
    const auto field = reinterpret_cast<HWND>(LoggedNumber(stage.Log(), "input "));
    ASSERT_TRUE(IsWindow(field)) << stage.Log();
    // Key presses as the system posts them, once the field has the focus;
    // the program makes the characters.
    Click(field, 5, 5);
    stage.WaitForLog("focus In");
    for (char c : std::string("typed"))
        PressKey(field, static_cast<UINT>(VkKeyScanA(c) & 0xFF));
    // Its "On Key" reads the object's text; the window holds it too (asked for
    // with the message, as another process's window text is not its own).
    stage.WaitForLog("key 68 typed\n");
    char text[32] = {};
    SendMessageA(field, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "typed");

    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
}
