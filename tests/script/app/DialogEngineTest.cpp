// The project's dialogs in the running engine: DialogEx.Show opens them
// modally from the page's scripts, their events run in order, the ways of
// closing give their values, and the codes of the functions without a
// dialog, under the user's keys and mouse.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

#include <string>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;

size_t Count(const std::string& text, const std::string& line)
{
    size_t count = 0;
    for (size_t at = text.find(line + "\n"); at != std::string::npos; at = text.find(line + "\n", at + 1)) {
        if (at == 0 || text[at - 1] == '\n')
            ++count;
    }
    return count;
}

// A project of one red page whose "On Show" runs `pageShow`, with the
// dialogs (Lua tables of the writer), the global functions `globals` after
// log(), more settings, the page's objects and more page events.
std::string Project(const std::string& pageShow, const std::string& dialogs, const std::string& globals = "",
                    const std::string& extraSettings = "", const std::string& pageObjects = "",
                    const std::string& pageEvents = "")
{
    return "return { Settings = { Title = \"Dialogs\", PageWidth = 500, PageHeight = 400, GlobalFunctions = [==[" +
           std::string(EngineStage::kLogFunction) + "\n" + globals + "]==]" + extraSettings +
           " }, Pages = { { Name = \"Page1\", UseCustomSettings = true, BackgroundColor = 0x0000FF, Objects = { " +
           pageObjects + " }, Events = { " + pageEvents + " [\"On Show\"] = [==[" + pageShow +
           "]==] } } }, Dialogs = { " + dialogs + " } }";
}

// A hotspot at (x, 10, 60 x 30) running `click`.
std::string Hotspot(const std::string& name, int x, const std::string& click)
{
    return "{ Type = \"Hotspot\", ObjectName = \"" + name + "\", X = " + std::to_string(x) +
           ", Y = 10, Width = 60, Height = 30, Events = { [\"On Click\"] = [==[" + click + "]==] } },";
}

// A dialog of the writer, 300 x 200, logging "preload", "show" and "close"
// with its name (and running `show` after logging "show"), with a hotspot
// "Btn" at (10, 10) running `click`, further settings, objects and events.
std::string Dialog(const std::string& name, const std::string& click, const std::string& settings = "",
                   const std::string& objects = "", const std::string& show = "", const std::string& events = "")
{
    return "{ Name = [[" + name + "]], Width = 300, Height = 200, DialogTitle = [[" + name +
           "]], UseCustomSettings = true, BackgroundColor = 0xFFFFFF, MinWidth = 100, MinHeight = 100, Objects = { " +
           Hotspot("Btn", 10, click) + objects + " }, Events = { " + events +
           " [\"On Preload\"] = [[log(\"preload \" .. this)]],"
           " [\"On Show\"] = [==[log(\"show \" .. this) " +
           show +
           "]==],"
           " [\"On Close\"] = [[log(\"close \" .. this)]] }" +
           settings + " },";
}

struct Engine
{
    Engine(EngineStage& stage, const std::string& project) : stage(stage)
    {
        stage.WriteProject(project.c_str());
        SetCursorPos(0, 0);
        program = Program::Start(stage.Executable());
        frame = WaitForWindow(program.Pid(), nullptr, "Dialogs");
    }
    HWND WaitForDialog(const char* title) const { return WaitForWindow(program.Pid(), "#32770", title); }
    HWND Client(HWND dialog) const { return FindChild(dialog, nullptr, "Flash"); }
    void CloseAndExpect(long code)
    {
        PressCloseBox(frame);
        EXPECT_EQ(program.WaitForExit(kExitTimeoutMs), code);
    }

    EngineStage& stage;
    Program program;
    HWND frame = nullptr;
};

}  // namespace

// "On Preload", "On Show", a click that closes with 7 (the rest of its
// script never runs), "On Close", and Show's 7; then Escape (2, "On Close"
// once), Enter (nothing) and the close box (2).
TEST(DialogEngine, EventsRunInOrderAndEachWayOfClosingGivesItsValue)
{
    EngineStage stage("DialogOrder");
    Engine engine(stage, Project("for i = 1, 3 do local r = DialogEx.Show(\"D\") log(\"returned \" .. r .. \" \" .."
                                 " Application.GetLastError()) end",
                                 Dialog("D", "DialogEx.Close(7) log(\"after\")")));
    HWND dialog = engine.WaitForDialog("D");
    ASSERT_NE(dialog, nullptr);
    stage.WaitForLog("show D");
    Click(engine.Client(dialog), 30, 20);
    std::string log = stage.WaitForLog("returned 7 0");
    EXPECT_EQ(log.find("preload D\nshow D\nclose D\nreturned 7 0\n"), 0u) << log;
    EXPECT_EQ(Count(log, "after"), 0u);

    dialog = engine.WaitForDialog("D");
    ASSERT_NE(dialog, nullptr);
    stage.WaitForLog("returned 7 0\npreload D\nshow D");
    PressKey(engine.Client(dialog), VK_ESCAPE);
    log = stage.WaitForLog("returned 2 0");
    EXPECT_EQ(Count(log, "close D"), 2u) << log;

    dialog = engine.WaitForDialog("D");
    ASSERT_NE(dialog, nullptr);
    stage.WaitForLog("returned 2 0\npreload D\nshow D");
    PressKey(engine.Client(dialog), VK_RETURN);
    Settle(500);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(Count(stage.Log(), "close D"), 2u);
    PressCloseBox(dialog);
    log = stage.WaitForLog("returned 2 0\npreload D\nshow D\nclose D\nreturned 2 0");
    EXPECT_EQ(Count(log, "close D"), 3u) << log;
    engine.CloseAndExpect(0);
}

// QueryAllowDialogClose answering false keeps the dialog on Escape, the
// close box and WM_CLOSE, and DialogEx.Close still ends the script that
// called it; once it consents, Escape closes with "On Close" once.
TEST(DialogEngine, QueryAllowDialogCloseFalseKeepsTheDialogButCloseStillEndsTheScript)
{
    EngineStage stage("DialogRefused");
    Engine engine(
        stage, Project("log(\"returned \" .. DialogEx.Show(\"D\"))",
                       Dialog("D", "DialogEx.Close(1) log(\"after\")", "",
                              Hotspot("Allow", 100, "allow = true log(\"allowed\")")),
                       "allow = false\nfunction QueryAllowDialogClose(name) log(\"query \" .. name) return allow end"));
    HWND dialog = engine.WaitForDialog("D");
    ASSERT_NE(dialog, nullptr);
    HWND client = engine.Client(dialog);
    stage.WaitForLog("show D");
    PressKey(client, VK_ESCAPE);
    stage.WaitForLog("query D");
    Click(client, 30, 20);
    stage.WaitForLog("query D\nquery D");
    PressCloseBox(dialog);
    ::PostMessageA(dialog, WM_CLOSE, 0, 0);
    std::string log = stage.WaitForLog("query D\nquery D\nquery D\nquery D");
    Settle(300);
    EXPECT_TRUE(IsWindowVisible(dialog));
    log = stage.Log();
    EXPECT_EQ(Count(log, "after"), 0u) << log;
    EXPECT_EQ(Count(log, "close D"), 0u) << log;

    Click(client, 130, 20);
    stage.WaitForLog("allowed");
    PressKey(client, VK_ESCAPE);
    log = stage.WaitForLog("returned 2");
    EXPECT_EQ(Count(log, "close D"), 1u) << log;
    engine.CloseAndExpect(0);
}

// "On Preload" closing the dialog: no "On Show", Show gives its value.
// Nested dialogs: GetCurrentDialog names the top one; a dialog's own
// scripts and the global functions they call find the dialog's "C" before
// the page's, a page timer's script during the dialog finds the page's, and
// an object only on the page is not found from the dialog.
TEST(DialogEngine, NestedDialogsAndWhereTheirScriptsFindObjects)
{
    EngineStage stage("DialogNested");
    const std::string label = "{ Type = \"Label\", ObjectName = \"C\", X = 200, Y = 150, Width = 50, Height = 20,"
                              " Text = \"dialog\" },";
    const std::string d1Show =
        "log(\"current \" .. Application.GetCurrentDialog()) log(\"C \" .. Label.GetText(\"C\"))"
        " log(\"global \" .. WhoIsC()) local t = Label.GetText(\"P\")"
        " log(\"page only [\" .. t .. \"] \" .. Application.GetLastError())"
        " log(\"D2 gave \" .. DialogEx.Show(\"D2\")) log(\"current \" .. Application.GetCurrentDialog())"
        " DialogEx.Close(9)";
    const std::string d2Show = "log(\"current \" .. Application.GetCurrentDialog()) DialogEx.StartTimer(-5)";
    const std::string dialogs =
        Dialog("D1", "", "", label, d1Show) +
        Dialog("D2", "", "", "", d2Show,
               "[\"On Timer\"] = [==[log(\"timer \" .. e_ID) DialogEx.StopTimer() DialogEx.Close(e_ID)]==],") +
        "{ Name = \"Early\", Events = { [\"On Preload\"] = [[DialogEx.Close(3)]],"
        " [\"On Show\"] = [[log(\"show Early\")]] } },";
    const std::string project = Project(
        "log(\"early gave \" .. DialogEx.Show(\"Early\")) Page.StartTimer(200, 77)"
        " log(\"D1 gave \" .. DialogEx.Show(\"D1\"))",
        dialogs, "function WhoIsC() return Label.GetText(\"C\") end", "",
        "{ Type = \"Label\", ObjectName = \"C\", X = 10, Y = 300, Width = 50, Height = 20, Text = \"page\" },"
        " { Type = \"Label\", ObjectName = \"P\", X = 100, Y = 300, Width = 50, Height = 20, Text = \"only\" },",
        "[\"On Timer\"] = [[log(\"page timer \" .. Label.GetText(\"C\")) Page.StopTimer(77)]],");
    Engine engine(stage, project);
    const std::string log = stage.WaitForLog("D1 gave 9");
    EXPECT_EQ(log.find("early gave 3\n"), 0u) << log;
    EXPECT_EQ(Count(log, "show Early"), 0u) << log;
    EXPECT_NE(log.find("show D1\ncurrent D1\nC dialog\nglobal dialog\npage only [] 1100\n"), std::string::npos) << log;
    EXPECT_NE(log.find("show D2\ncurrent D2\n"), std::string::npos) << log;
    EXPECT_NE(log.find("timer 10\nclose D2\nD2 gave 10\ncurrent D1\nclose D1\nD1 gave 9\n"), std::string::npos) << log;
    EXPECT_EQ(Count(log, "page timer page"), 1u) << log;
    engine.CloseAndExpect(0);
}

// The codes: without a dialog every function answers its empty value with
// 5001 (GetWndHandle -1 with 5005); Show of an unknown name or another
// letter case 5000, of the dialog showing 5004; while the status window
// shows 5006 and 5007. Inside a dialog: GetWndHandle is the shell's handle,
// Page.Jump 1303, and a name with quotes reaches "this" as it is.
TEST(DialogEngine, ResultCodesWithAndWithoutADialog)
{
    EngineStage stage("DialogCodes");
    const std::string page =
        "local function code(what, r) log(what .. \" \" .. tostring(r) .. \" \" .. Application.GetLastError()) end"
        " code(\"unknown\", DialogEx.Show(\"Nope\")) code(\"case\", DialogEx.Show('say \"HI\"'))"
        " code(\"close\", DialogEx.Close()) code(\"handle\", DialogEx.GetWndHandle())"
        " code(\"size\", DialogEx.GetSize()) code(\"redraw\", DialogEx.SetRedraw(true))"
        " code(\"start\", DialogEx.StartTimer()) code(\"stop\", DialogEx.StopTimer())"
        " code(\"current\", '[' .. Application.GetCurrentDialog() .. ']')"
        " code(\"props\", Application.GetDialogProperties(\"Nope\"))"
        " code(\"setprops\", Application.SetDialogProperties(\"Nope\", {}))"
        " StatusDlg.Show() code(\"status show\", DialogEx.Show('say \"hi\"'))"
        " code(\"status close\", DialogEx.Close()) StatusDlg.Hide()"
        " code(\"shown\", DialogEx.Show('say \"hi\"'))";
    const std::string show =
        "log(\"this \" .. this) log(\"again \" .. DialogEx.Show(this) .. \" \" .. Application.GetLastError())"
        " log(\"handle \" .. DialogEx.GetWndHandle() .. \" \" .. Application.GetLastError())"
        " Page.Jump(\"Page1\") log(\"jump \" .. Application.GetLastError())"
        " local s = DialogEx.GetSize() log(\"size \" .. s.Width .. \"x\" .. s.Height)";
    Engine engine(stage, Project(page, Dialog("say \"hi\"", "DialogEx.Close(6)", "", "", show)));
    HWND shown = engine.WaitForDialog("say \"hi\"");
    ASSERT_NE(shown, nullptr);
    std::string log = stage.WaitForLog("size 300x200");
    EXPECT_EQ(log.find("unknown -1 5000\ncase -1 5000\nclose false 5001\nhandle -1 5005\nsize nil 5001\n"
                       "redraw nil 5001\nstart nil 5001\nstop nil 5001\ncurrent [] 5001\nprops nil 5000\n"
                       "setprops nil 5000\nstatus show -1 5006\nstatus close false 5007\n"),
              0u)
        << log;
    EXPECT_NE(log.find("this say \"hi\"\nagain -1 5004\n"), std::string::npos) << log;
    EXPECT_NE(log.find("jump 1303\nsize 300x200\n"), std::string::npos) << log;
    const size_t at = log.find("handle ", log.find("again"));
    ASSERT_NE(at, std::string::npos) << log;
    const long handle = std::stol(log.substr(at + 7));
    EXPECT_EQ(log.substr(log.find(' ', at + 7), 3), " 0\n");
    EXPECT_EQ(reinterpret_cast<HWND>(static_cast<LONG_PTR>(handle)), shown);
    Click(engine.Client(shown), 30, 20);
    stage.WaitForLog("shown 6 0");
    engine.CloseAndExpect(0);
}

namespace {

// A bitmap file, its left half black and its right half white.
void WriteHalfBlackMask(const std::string& path, int width, int height)
{
    Bitmap mask(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            mask.SetPixel(x, y, RGB(255, 255, 255));
    ASSERT_TRUE(mask.SaveBmp(path));
}

COLORREF ScreenPixel(const Bitmap& screen, POINT at)
{
    return screen.Pixel(at.x, at.y);
}

}  // namespace

// The four styles by their window bits; the masked one shows only the
// white half of its mask, stretched to the dialog, with the page showing
// through the black half. A mask that is no image leaves the window
// rectangular, and an icon file that cannot be read does not keep the
// dialog from showing.
TEST(DialogEngine, StylesMasksAndIcons)
{
    EngineStage stage("DialogStyles");
    WriteHalfBlackMask(stage.Folder() + "\\mask.bmp", 40, 20);
    {
        FILE* text = fopen((stage.Folder() + "\\notimage.png").c_str(), "wb");
        ASSERT_NE(text, nullptr);
        fputs("no picture here", text);
        fclose(text);
    }
    std::string dialogs;
    for (int style = 0; style <= 2; ++style)
        dialogs += Dialog("S" + std::to_string(style), "",
                          ", DialogStyle = " + std::to_string(style) + (style == 1 ? ", Resizable = true" : ""));
    dialogs += Dialog("S3", "", ", DialogStyle = 3, CustomMask = \"mask.bmp\", FitCustomMaskToWindow = true");
    dialogs += Dialog("Bad", "",
                      ", DialogStyle = 3, CustomMask = \"notimage.png\", UseCustomIcon = true,"
                      " CustomIcon = \"missing.ico\"");
    Engine engine(stage, Project("for _, d in ipairs{\"S0\", \"S1\", \"S2\", \"S3\", \"Bad\"} do"
                                 " log(\"gave \" .. DialogEx.Show(d)) end",
                                 dialogs));
    struct Expected
    {
        const char* name;
        bool caption;
        bool border;
        bool sizing;
    };
    const Expected styles[] = {{"S0", true, true, false}, {"S1", false, true, true}, {"S2", false, false, false}};
    for (const Expected& expected : styles) {
        SCOPED_TRACE(expected.name);
        HWND dialog = engine.WaitForDialog(expected.name);
        ASSERT_NE(dialog, nullptr);
        stage.WaitForLog(std::string("show ") + expected.name);
        const LONG style = GetWindowLongA(dialog, GWL_STYLE);
        EXPECT_EQ((style & WS_CAPTION) == WS_CAPTION, expected.caption);
        EXPECT_EQ((style & WS_BORDER) != 0, expected.border);
        EXPECT_EQ((style & WS_THICKFRAME) != 0, expected.sizing);
        RECT client;
        GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, 300);
        EXPECT_EQ(client.bottom, 200);
        EXPECT_EQ(GetWindowRgn(dialog, CreateRectRgn(0, 0, 0, 0)), ERROR);
        PressKey(engine.Client(dialog), VK_ESCAPE);
        ASSERT_TRUE(WaitForWindowGone(dialog));
    }

    HWND masked = engine.WaitForDialog("S3");
    ASSERT_NE(masked, nullptr);
    stage.WaitForLog("show S3");
    const LONG style = GetWindowLongA(masked, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME), 0);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(masked, region), ERROR);
    RECT box;
    GetRgnBox(region, &box);
    DeleteObject(region);
    // The stretched mask's edge is blended over a few pixels.
    EXPECT_NEAR(box.left, 150, 6);
    EXPECT_EQ(box.right, 300);
    Settle(300);
    RECT window;
    GetWindowRect(masked, &window);
    const Bitmap screen = CaptureScreen();
    EXPECT_EQ(ScreenPixel(screen, {window.left + 75, window.top + 100}), RGB(255, 0, 0));
    EXPECT_EQ(ScreenPixel(screen, {window.left + 225, window.top + 100}), RGB(255, 255, 255));
    PressKey(engine.Client(masked), VK_ESCAPE);
    ASSERT_TRUE(WaitForWindowGone(masked));

    HWND bad = engine.WaitForDialog("Bad");
    ASSERT_NE(bad, nullptr);
    stage.WaitForLog("show Bad");
    EXPECT_EQ(GetWindowRgn(bad, CreateRectRgn(0, 0, 0, 0)), ERROR);
    PressKey(engine.Client(bad), VK_ESCAPE);
    stage.WaitForLog("close Bad\ngave 2");
    engine.CloseAndExpect(0);
}

namespace {

RECT WindowRect(HWND hwnd)
{
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect;
}

// The real pointer from one screen point to another in steps, the left
// button held as the driver holds it.
void DragPointer(HWND client, POINT from, POINT by)
{
    PressMouseButton(client, from.x, from.y);
    POINT start = from;
    ClientToScreen(client, &start);
    for (int step = 1; step <= 5; ++step) {
        SetCursorPos(start.x + by.x * step / 5, start.y + by.y * step / 5);
        Settle(50);
    }
    ReleaseMouseButton();
    Settle(300);
}

// Twice the centre's coordinates, in whole pixels.
POINT DoubledCentre(HWND hwnd)
{
    const RECT rect = WindowRect(hwnd);
    return {rect.left + rect.right, rect.top + rect.bottom};
}

// The window's centre within a pixel of the owner's.
void ExpectCentredOver(HWND window, HWND owner)
{
    const POINT centre = DoubledCentre(window);
    const POINT ownerCentre = DoubledCentre(owner);
    EXPECT_NEAR(centre.x, ownerCentre.x, 2);
    EXPECT_NEAR(centre.y, ownerCentre.y, 2);
}

// What the screen shows of the dialog's client area: its colour in the
// middle and just inside each corner.
void ExpectShownInColour(HWND client, COLORREF colour)
{
    Settle(300);
    const Bitmap screen = CaptureScreen();
    RECT area{};
    GetClientRect(client, &area);
    POINT origin = {0, 0};
    ClientToScreen(client, &origin);
    const POINT points[] = {{3, 3},
                            {area.right - 4, 3},
                            {3, area.bottom - 4},
                            {area.right - 4, area.bottom - 4},
                            {area.right / 2, area.bottom / 2}};
    for (const POINT& at : points)
        EXPECT_EQ(ScreenPixel(screen, {origin.x + at.x, origin.y + at.y}), colour) << at.x << ", " << at.y;
}

}  // namespace

// A borderless movable dialog follows a drag of its background and ends
// with the grabbed point under the pointer; one that is not movable stays.
// Show with a position puts the dialog at that point of the owner's client
// area or of the screen, also where the dialog would have stood anyway; an
// x alone counts as no position.
TEST(DialogEngine, DragAndPosition)
{
    EngineStage stage("DialogDrag");
    const std::string dialogs = Dialog("M", "", ", DialogStyle = 2") +
                                Dialog("N", "", ", DialogStyle = 2, Movable = false") + Dialog("P", "") +
                                Dialog("Q", "");
    struct Placed
    {
        bool inClient;
        POINT point;
    };
    // The last is where the dialog manager puts the shell before it is
    // initialised: its client area on the owner's.
    RECT shellFrame = {0, 0, 0, 0};
    AdjustWindowRectEx(&shellFrame, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
    const Placed places[] = {{true, {10, 20}}, {false, {30, 40}}, {true, {shellFrame.left, shellFrame.top}}};
    std::string placeList;
    for (const Placed& place : places) {
        placeList += std::string("{") + (place.inClient ? "true" : "false") + ", " + std::to_string(place.point.x) +
                     ", " + std::to_string(place.point.y) + "}, ";
    }
    Engine engine(stage, Project("log(\"M \" .. DialogEx.Show(\"M\")) log(\"N \" .. DialogEx.Show(\"N\"))"
                                 " for _, p in ipairs{" +
                                     placeList +
                                     "} do log(\"P \" .. DialogEx.Show(\"P\", p[1], p[2], p[3])) end"
                                     " log(\"Q \" .. DialogEx.Show(\"Q\", true, 10))",
                                 dialogs));
    struct Case
    {
        const char* name;
        bool moves;
    };
    for (const Case& c : {Case{"M", true}, Case{"N", false}}) {
        SCOPED_TRACE(c.name);
        HWND dialog = engine.WaitForDialog(c.name);
        ASSERT_NE(dialog, nullptr);
        stage.WaitForLog(std::string("show ") + c.name);
        const RECT before = WindowRect(dialog);
        DragPointer(engine.Client(dialog), {150, 100}, {40, 30});
        const RECT after = WindowRect(dialog);
        EXPECT_EQ(after.left - before.left, c.moves ? 40 : 0);
        EXPECT_EQ(after.top - before.top, c.moves ? 30 : 0);
        EXPECT_EQ(after.right - after.left, before.right - before.left);
        SetCursorPos(0, 0);
        PressKey(engine.Client(dialog), VK_ESCAPE);
        ASSERT_TRUE(WaitForWindowGone(dialog));
    }

    size_t shown = 0;
    for (const Placed& place : places) {
        SCOPED_TRACE(std::to_string(place.point.x) + ", " + std::to_string(place.point.y) +
                     (place.inClient ? " in the client area" : " on the screen"));
        HWND placed = engine.WaitForDialog("P");
        ASSERT_NE(placed, nullptr);
        // Keys that arrive before "On Show" are dropped while the dialog
        // lets its other messages through, so each press waits for it.
        ++shown;
        ASSERT_TRUE(WaitUntil([&] { return Count(stage.Log(), "show P") == shown; })) << stage.Log();
        POINT corner = place.point;
        if (place.inClient)
            ClientToScreen(engine.frame, &corner);
        const RECT atPoint = WindowRect(placed);
        EXPECT_EQ(atPoint.left, corner.x);
        EXPECT_EQ(atPoint.top, corner.y);
        ExpectShownInColour(engine.Client(placed), RGB(255, 255, 255));
        PressKey(engine.Client(placed), VK_ESCAPE);
        ASSERT_TRUE(WaitForWindowGone(placed));
    }

    HWND normal = engine.WaitForDialog("Q");
    ASSERT_NE(normal, nullptr);
    stage.WaitForLog("show Q");
    ExpectCentredOver(normal, engine.frame);
    PressKey(engine.Client(normal), VK_ESCAPE);
    stage.WaitForLog("Q 2");
    engine.CloseAndExpect(0);
}

// A dialog shown without a position opens in the middle of the window it
// holds up, the page around it; one opened from it in the middle of that
// dialog; and where the middle would reach past the edge of the work area,
// it stops at the edge.
TEST(DialogEngine, ADialogWithoutAPositionOpensInTheMiddleOfItsOwner)
{
    EngineStage stage("DialogCentred");
    const std::string inner = "{ Name = \"Inner\", DialogTitle = \"Inner\", Width = 120, Height = 80,"
                              " UseCustomSettings = true, BackgroundColor = 0x00FF00 },";
    Engine engine(stage, Project("log(\"page\")", Dialog("D", "log(\"Inner \" .. DialogEx.Show(\"Inner\"))") + inner,
                                 "", "", Hotspot("Open", 10, "log(\"D \" .. DialogEx.Show(\"D\"))")));
    stage.WaitForLog("page");
    HWND view = FindChild(engine.frame, nullptr, nullptr);
    const COLORREF white = RGB(255, 255, 255);
    Click(view, 30, 20);
    HWND dialog = engine.WaitForDialog("D");
    ASSERT_NE(dialog, nullptr);
    stage.WaitForLog("show D");
    ExpectCentredOver(dialog, engine.frame);
    ExpectShownInColour(engine.Client(dialog), white);
    {
        // The page shows on either side of the dialog.
        const Bitmap screen = CaptureScreen();
        const RECT rect = WindowRect(dialog);
        const LONG middle = (rect.top + rect.bottom) / 2;
        EXPECT_EQ(ScreenPixel(screen, {rect.left - 5, middle}), RGB(255, 0, 0));
        EXPECT_EQ(ScreenPixel(screen, {rect.right + 4, middle}), RGB(255, 0, 0));
    }

    Click(engine.Client(dialog), 30, 20);
    HWND nested = engine.WaitForDialog("Inner");
    ASSERT_NE(nested, nullptr);
    ExpectCentredOver(nested, dialog);
    ExpectShownInColour(engine.Client(nested), RGB(0, 255, 0));
    {
        const Bitmap screen = CaptureScreen();
        const RECT rect = WindowRect(nested);
        EXPECT_EQ(ScreenPixel(screen, {rect.left - 5, (rect.top + rect.bottom) / 2}), white);
    }
    PressKey(engine.Client(nested), VK_ESCAPE);
    stage.WaitForLog("Inner 2");
    PressKey(engine.Client(dialog), VK_ESCAPE);
    stage.WaitForLog("D 2");

    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(engine.frame, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT work = monitor.rcWork;
    SetWindowPos(engine.frame, nullptr, work.right - 160, work.bottom - 120, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Settle(300);
    Click(view, 30, 20);
    dialog = engine.WaitForDialog("D");
    ASSERT_NE(dialog, nullptr);
    stage.WaitForLog("D 2\npreload D\nshow D");
    const RECT kept = WindowRect(dialog);
    EXPECT_EQ(kept.right, work.right);
    EXPECT_EQ(kept.bottom, work.bottom);
    ExpectShownInColour(engine.Client(dialog), white);
    PressKey(engine.Client(dialog), VK_ESCAPE);
    stage.WaitForLog("D 2\npreload D\nshow D\nclose D\nD 2");
    engine.CloseAndExpect(0);
}

// The properties: read and handed back unchanged; a width under the
// minimum raised on the open dialog and kept on a closed one; a number for
// UseCustomIcon ignored; the title of a showing dialog below the top one
// set on its own window; a resize runs "On Size" with the client size,
// which the properties then report.
TEST(DialogEngine, PropertiesOfOpenAndClosedDialogs)
{
    EngineStage stage("DialogProperties");
    const std::string d1Show =
        "local p = Application.GetDialogProperties(this) Application.SetDialogProperties(this, p)"
        " log(\"round \" .. Application.GetLastError())"
        " Application.SetDialogProperties(this, { Width = 200.9, MinWidth = 300, UseCustomIcon = 1 })"
        " p = Application.GetDialogProperties(this)"
        " log(\"open \" .. p.Width .. \" \" .. tostring(p.UseCustomIcon))"
        " Application.SetDialogProperties(\"Closed\", { Width = 200.9, MinWidth = 300 })"
        " log(\"closed \" .. Application.GetDialogProperties(\"Closed\").Width)"
        " log(\"table \" .. tostring(pcall(Application.SetDialogProperties, this, 5)))"
        " DialogEx.Show(\"D2\")";
    const std::string d2Show =
        "Application.SetDialogProperties(\"D1\", { DialogTitle = \"Renamed\" }) log(\"renamed\")";
    const std::string onSize =
        "[\"On Size\"] = [[log(\"size \" .. e_DialogWidth .. \"x\" .. e_DialogHeight .. \" \" .."
        " Application.GetDialogProperties(this).Width .. \"x\" .. Application.GetDialogProperties(this).Height)]],";
    const std::string dialogs = Dialog("D1", "", ", Resizable = true", "", d1Show, onSize) +
                                Dialog("D2", "", "", "", d2Show) + Dialog("Closed", "");
    Engine engine(stage, Project("DialogEx.Show(\"D1\")", dialogs));
    std::string log = stage.WaitForLog("renamed");
    EXPECT_NE(log.find("round 0\n"), std::string::npos) << log;
    EXPECT_NE(log.find("open 300 false\n"), std::string::npos) << log;
    EXPECT_NE(log.find("closed 200\n"), std::string::npos) << log;
    EXPECT_NE(log.find("table false\n"), std::string::npos) << log;
    HWND d1 = engine.WaitForDialog("Renamed");
    ASSERT_NE(d1, nullptr);
    HWND d2 = engine.WaitForDialog("D2");
    ASSERT_NE(d2, nullptr);
    RECT client;
    GetClientRect(d1, &client);
    EXPECT_EQ(client.right, 300);
    PressKey(engine.Client(d2), VK_ESCAPE);
    ASSERT_TRUE(WaitForWindowGone(d2));

    const RECT window = WindowRect(d1);
    SetWindowPos(d1, nullptr, 0, 0, window.right - window.left + 50, window.bottom - window.top + 30,
                 SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(d1, &client);
    const std::string size = std::to_string(client.right) + "x" + std::to_string(client.bottom);
    log = stage.WaitForLog("size " + size + " " + size);
    EXPECT_EQ(client.right, 350);
    PressKey(engine.Client(d1), VK_ESCAPE);
    ASSERT_TRUE(WaitForWindowGone(d1));
    engine.CloseAndExpect(0);
}

// A mask fits the client area the dialog has when the mask comes, here
// the size the user gave it, not the size it was opened with.
TEST(DialogEngine, AMaskFitsTheDialogAsTheUserSizedIt)
{
    EngineStage stage("DialogMaskResized");
    WriteHalfBlackMask(stage.Folder() + "\\mask.bmp", 40, 20);
    const std::string click = "Application.SetDialogProperties(\"R\", { DialogStyle = 3 }) log(\"masked\")";
    Engine engine(
        stage, Project("DialogEx.Show(\"R\")", Dialog("R", click,
                                                      ", DialogStyle = 1, Resizable = true, CustomMask = \"mask.bmp\","
                                                      " FitCustomMaskToWindow = true")));
    HWND dialog = engine.WaitForDialog("R");
    ASSERT_NE(dialog, nullptr);
    stage.WaitForLog("show R");
    const RECT window = WindowRect(dialog);
    SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left + 100, window.bottom - window.top + 60,
                 SWP_NOMOVE | SWP_NOZORDER);
    RECT client;
    GetClientRect(dialog, &client);
    ASSERT_EQ(client.right, 400);
    Click(engine.Client(dialog), 30, 20);
    stage.WaitForLog("masked");
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(dialog, region), ERROR);
    RECT box;
    GetRgnBox(region, &box);
    DeleteObject(region);
    // The stretched mask's edge is blended over a few pixels.
    EXPECT_NEAR(box.left, 200, 6);
    EXPECT_EQ(box.right, 400);
    EXPECT_EQ(box.bottom, 260);
    PressKey(engine.Client(dialog), VK_ESCAPE);
    ASSERT_TRUE(WaitForWindowGone(dialog));
    engine.CloseAndExpect(0);
}

// A dialog preview (run mode 3) shows the start page's dialog without
// "On Startup" and ends with 0 when it closes.
TEST(DialogEngine, RunMode3PreviewsTheDialog)
{
    EngineStage stage("DialogPreview");
    std::string project = Project("log(\"page shown\")", Dialog("D", ""), "",
                                  ", StartPage = \"D\", Events = { [\"On Startup\"] = [[log(\"startup\")]] }");
    project.replace(project.find("return {"), 8, "return { RunMode = 3,");
    stage.WriteProject(project.c_str());
    Program program = Program::Start(stage.Executable());
    HWND dialog = WaitForWindow(program.Pid(), "#32770", "D");
    ASSERT_NE(dialog, nullptr);
    stage.WaitForLog("show D");
    PressKey(FindChild(dialog, nullptr, "Flash"), VK_ESCAPE);
    EXPECT_EQ(program.WaitForExit(kExitTimeoutMs), 0);
    const std::string log = stage.Log();
    EXPECT_EQ(Count(log, "startup"), 0u) << log;
    EXPECT_EQ(Count(log, "page shown"), 0u) << log;
    EXPECT_EQ(Count(log, "close D"), 1u) << log;
}

// Application.Exit in a dialog opened from another one: both dialogs end
// from the top, each with "On Close" once, and the program with the code.
TEST(DialogEngine, ExitInADialogEndsTheOpenDialogsAndTheProgram)
{
    EngineStage stage("DialogExit");
    Engine engine(stage, Project("log(\"D1 gave \" .. DialogEx.Show(\"D1\"))",
                                 Dialog("D1", "", "", "", "log(\"D2 gave \" .. DialogEx.Show(\"D2\"))") +
                                     Dialog("D2", "Application.Exit(4) log(\"after\")")));
    HWND d2 = engine.WaitForDialog("D2");
    ASSERT_NE(d2, nullptr);
    stage.WaitForLog("show D2");
    Click(engine.Client(d2), 30, 20);
    EXPECT_EQ(engine.program.WaitForExit(kExitTimeoutMs), 4);
    const std::string log = stage.Log();
    EXPECT_NE(log.find("close D2\n"), std::string::npos) << log;
    EXPECT_LT(log.find("close D2\n"), log.find("close D1\n")) << log;
    EXPECT_EQ(Count(log, "close D1"), 1u) << log;
    EXPECT_EQ(Count(log, "close D2"), 1u) << log;
    EXPECT_EQ(Count(log, "after"), 0u) << log;
}

// DialogEx.SetRedraw(false) keeps a script's change off the screen until
// DialogEx.SetRedraw(true) repaints the whole dialog.
TEST(DialogEngine, SetRedrawHoldsChangesUntilTurnedOnAgain)
{
    EngineStage stage("DialogRedraw");
    const std::string label = "{ Type = \"Label\", ObjectName = \"L\", X = 20, Y = 80, Width = 260, Height = 60,"
                              " Text = \"MMMMMMMM\", ColorNormal = 0x000000, FontHeight = 40, FontWeight = 700 },";
    Engine engine(stage, Project("DialogEx.Show(\"D\")",
                                 Dialog("D", "DialogEx.SetRedraw(false) Label.SetVisible(\"L\", false) log(\"hidden\")",
                                        "", label + Hotspot("On", 100, "DialogEx.SetRedraw(true) log(\"redrawn\")"))));
    HWND dialog = engine.WaitForDialog("D");
    ASSERT_NE(dialog, nullptr);
    HWND client = engine.Client(dialog);
    stage.WaitForLog("show D");
    Settle(300);
    // The label's area as the screen shows it.
    auto darkPixels = [&]() {
        const Bitmap screen = CaptureScreen();
        POINT origin = {0, 0};
        ClientToScreen(client, &origin);
        int dark = 0;
        for (int y = 80; y < 140; ++y) {
            for (int x = 20; x < 280; ++x)
                dark += GetRValue(screen.Pixel(origin.x + x, origin.y + y)) < 100 ? 1 : 0;
        }
        return dark;
    };
    ASSERT_GT(darkPixels(), 100);
    Click(client, 30, 20);
    stage.WaitForLog("hidden");
    Settle(300);
    EXPECT_GT(darkPixels(), 100);
    Click(client, 130, 20);
    stage.WaitForLog("redrawn");
    Settle(300);
    EXPECT_EQ(darkPixels(), 0);
    PressKey(client, VK_ESCAPE);
    ASSERT_TRUE(WaitForWindowGone(dialog));
    engine.CloseAndExpect(0);
}

// The data file gone when a dialog loads: the "Insert Media" prompt, and
// Cancel closes the whole dialog (Show gives 2) before its "On Preload";
// with the file back the same dialog opens again.
TEST(DialogEngine, CancelledInsertMediaClosesTheDialog)
{
    EngineStage stage("DialogMedia");
    Engine engine(stage, Project("log(\"page\")", Dialog("D", "DialogEx.Close(5)"), "", "",
                                 Hotspot("Open", 10, "log(\"gave \" .. DialogEx.Show(\"D\"))")));
    stage.WaitForLog("page");
    HWND view = FindChild(engine.frame, nullptr, nullptr);
    const std::string data = stage.DataFile(EngineStage::inQuorvelaFolder);
    ASSERT_TRUE(MoveFileA(data.c_str(), (data + ".away").c_str()));
    Click(view, 30, 20);
    const MessageBoxInfo box = WaitForMessageBox(engine.program.Pid());
    EXPECT_EQ(box.caption, "Insert Media");
    EXPECT_EQ(box.text, "Please put the CD-ROM back in the drive.");
    ASSERT_TRUE(PressButton(box.hwnd, "Cancel"));
    std::string log = stage.WaitForLog("gave 2");
    EXPECT_EQ(Count(log, "preload D"), 0u) << log;
    ASSERT_TRUE(MoveFileA((data + ".away").c_str(), data.c_str()));
    Click(view, 30, 20);
    HWND dialog = engine.WaitForDialog("D");
    ASSERT_NE(dialog, nullptr);
    stage.WaitForLog("show D");
    Click(engine.Client(dialog), 30, 20);
    log = stage.WaitForLog("gave 5");
    engine.CloseAndExpect(0);
}

// A check box whose own "On Click" closes the dialog: its control goes
// only after its handler has returned, and the engine carries on.
TEST(DialogEngine, ACheckBoxClosingItsDialogFromItsClick)
{
    EngineStage stage("DialogCheckClose");
    const std::string check =
        "{ Type = \"CheckBox\", ObjectName = \"C\", X = 20, Y = 80, Width = 200, Height = 20,"
        " Text = \"Close\", Events = { [\"On Click\"] = [[DialogEx.Close(8) log(\"after\")]] } },";
    Engine engine(stage,
                  Project("for i = 1, 2 do log(\"gave \" .. DialogEx.Show(\"D\")) end", Dialog("D", "", "", check)));
    for (int round = 1; round <= 2; ++round) {
        HWND dialog = engine.WaitForDialog("D");
        ASSERT_NE(dialog, nullptr);
        stage.WaitForLog(round == 1 ? "show D" : "gave 8\npreload D\nshow D");
        HWND box = FindChild(dialog, "Button", "Close");
        ASSERT_NE(box, nullptr);
        ClickHeld(box, 10, 10);
        ASSERT_TRUE(WaitForWindowGone(dialog));
    }
    const std::string log = stage.WaitForLog("gave 8\npreload D\nshow D\nclose D\ngave 8");
    EXPECT_EQ(Count(log, "after"), 0u) << log;
    SetCursorPos(0, 0);
    engine.CloseAndExpect(0);
}

// Keys in a dialog: the dialog's "On Key" for a key of its own window, and
// Tab moving the focus once along the tab order of the dialog's objects,
// round the end.
TEST(DialogEngine, KeysReachOnKeyAndTabMovesAlongTheDialogsTabOrder)
{
    EngineStage stage("DialogKeys");
    std::string inputs;
    for (int i = 0; i < 3; ++i)
        inputs += "{ Type = \"Input\", ObjectName = \"I" + std::to_string(i + 1) +
                  "\", X = 20, Y = " + std::to_string(60 + 40 * i) +
                  ", Width = 100, Height = 23, TabIndex = " + std::to_string(i + 1) + " },";
    Engine engine(stage, Project("DialogEx.Show(\"D\")",
                                 Dialog("D", "", "", inputs, "", "[\"On Key\"] = [[log(\"dialog key \" .. e_Key)]],")));
    HWND dialog = engine.WaitForDialog("D");
    ASSERT_NE(dialog, nullptr);
    HWND client = engine.Client(dialog);
    stage.WaitForLog("show D");
    auto focus = [&]() {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
        return info.hwndFocus;
    };
    EXPECT_EQ(focus(), client);
    PressKey(client, 'K');
    stage.WaitForLog("dialog key 75");

    HWND edits[3] = {};
    for (int i = 0; i < 3; ++i) {
        edits[i] = ChildWindowFromPoint(client, POINT{30, 70 + 40 * i});
        ASSERT_NE(edits[i], client);
    }
    ClickHeld(edits[0], 5, 5);
    ASSERT_TRUE(WaitUntil([&] { return focus() == edits[0]; }));
    for (int step = 1; step <= 3; ++step) {
        PressKey(focus(), VK_TAB);
        EXPECT_TRUE(WaitUntil([&] { return focus() == edits[step % 3]; })) << "after Tab " << step;
    }
    SetCursorPos(0, 0);
    PressKey(client, VK_ESCAPE);
    ASSERT_TRUE(WaitForWindowGone(dialog));
    engine.CloseAndExpect(0);
}

// The object functions inside a dialog act on the dialog's objects: a group
// with no button checked gives nil with 5002, SetFocus("") gives the focus
// to the dialog's own window (not the disabled main window behind it), and
// a sound's state message posted to the dialog runs its "On Audio".
TEST(DialogEngine, ObjectFunctionsFocusAndAudioInADialog)
{
    EngineStage stage("DialogObjects");
    std::string objects = "{ Type = \"Input\", ObjectName = \"I\", X = 20, Y = 60, Width = 100, Height = 23 },";
    for (const char* name : {"R1", "R2"})
        objects += std::string("{ Type = \"RadioButton\", ObjectName = \"") + name +
                   "\", X = 20, Y = " + (name[1] == '1' ? "100" : "130") + ", Width = 100, Height = 20, Text = \"" +
                   name + "\", GroupID = \"g\" },";
    const std::string show =
        "log(\"radio \" .. tostring(DialogEx.GetRadioValue(\"g\")) .. \" \" .. Application.GetLastError())"
        " DialogEx.SetFocus(\"I\") log(\"focus \" .. DialogEx.GetFocus())"
        " DialogEx.SetFocus(\"\") log(\"focus \" .. DialogEx.GetFocus() .. \" \" .. Application.GetLastError())";
    Engine engine(stage, Project("DialogEx.Show(\"D\")",
                                 Dialog("D", "", "", objects, show,
                                        "[\"On Audio\"] = [[log(\"audio \" .. this .. \" \" .. e_Channel .. \" \" .."
                                        " e_State)]],")));
    HWND dialog = engine.WaitForDialog("D");
    ASSERT_NE(dialog, nullptr);
    HWND client = engine.Client(dialog);
    const std::string log = stage.WaitForLog("focus D 0");
    EXPECT_NE(log.find("show D\nradio nil 5002\nfocus I\nfocus D 0\n"), std::string::npos) << log;
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
    EXPECT_EQ(info.hwndFocus, client);

    // The handler lets waiting messages through before its script runs, so
    // a second state posted at once could run first: one at a time.
    ::PostMessageA(client, WM_USER + 9, 2, 3);
    stage.WaitForLog("audio D 3 Play");
    ::PostMessageA(client, WM_USER + 9, 0, 1);
    stage.WaitForLog("audio D 3 Play\naudio D 1 Finish");
    PressKey(client, VK_ESCAPE);
    ASSERT_TRUE(WaitForWindowGone(dialog));
    engine.CloseAndExpect(0);
}

// A popup whose choice comes as a command, over a dialog: the choice runs
// the project's "On Menu" as on a page, and the dialog stays open although
// the ids are those of its OK and Cancel.
TEST(DialogEngine, APopupChoiceOverADialogRunsOnMenu)
{
    EngineStage stage("DialogPopupMenu");
    const std::string popup = "Application.ShowPopupMenu(20, 20, {{Text = 'First', ID = 1}, {Text = 'Second', ID = 2}},"
                              " 0, 0, false) log(\"popup done\")";
    Engine engine(stage, Project("log(\"returned \" .. DialogEx.Show(\"D\"))", Dialog("D", popup, "", "", popup), "",
                                 ", Events = { [\"On Menu\"] = [==[log(\"menu \" .. e_ID .. \" \" .."
                                 " e_ItemInfo.Text)]==] }"));
    HWND dialog = engine.WaitForDialog("D");
    ASSERT_NE(dialog, nullptr);
    for (int downs = 1; downs <= 2; ++downs) {
        HWND menu = WaitForWindow(engine.program.Pid(), "#32768", nullptr);
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < downs; ++i)
            ::PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
        ::PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
        stage.WaitForLog(downs == 1 ? "menu 1 First" : "menu 2 Second");
        if (downs == 1)
            Click(engine.Client(dialog), 30, 20);
    }
    Settle(300);
    EXPECT_TRUE(IsWindowVisible(dialog));
    const std::string log = stage.Log();
    EXPECT_EQ(Count(log, "popup done"), 2u) << log;
    EXPECT_EQ(Count(log, "close D"), 0u) << log;
    PressCloseBox(dialog);
    stage.WaitForLog("returned 2");
    engine.CloseAndExpect(0);
}
