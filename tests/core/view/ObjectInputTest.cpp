// Page objects under the user's mouse in the running engine: hotspots take
// clicks from the top, complete a click only where it began, follow the
// window's growth by their anchors and keep design coordinates on a centred
// full-screen page.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

#include <string>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;

// Scripts of a hotspot that log its events under its name.
std::string LoggingEvents(const std::string& name, const std::string& click)
{
    // The name is logged before the `click` script runs, so the log shows a click ahead of
    // whatever it causes, such as the next page's "On Show". The script is put inside a plain long
    // bracket and so must not contain "]]".
    return "Events = { [\"On Enter\"] = [[log(\"enter " + name + "\")]], [\"On Leave\"] = [[log(\"leave " + name +
           "\")]], [\"On Click\"] = [[log(\"click " + name + "\") " + click + "]] }";
}

// Both arguments are Lua text: `settings` is a list of fields without a trailing comma, `pages`
// one or more page tables. The log function the event scripts call is added here as a global
// function.
std::string Project(const std::string& settings, const std::string& pages)
{
    return "return { Settings = { " + settings + ", GlobalFunctions = [[" + EngineStage::kLogFunction +
           "]] }, Pages = { " + pages + " } }";
}

HWND ViewOf(HWND frame)
{
    // Neither a class nor a title is asked for, so this counts on the view being the child window
    // the frame yields.
    return FindChild(frame, nullptr, nullptr);
}

// Every test ends here, so each one also checks that the engine leaves with exit code 0 after its
// close box is pressed.
void Close(HWND frame, Program& engine)
{
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
}

}  // namespace

TEST(ObjectInput, AClickedHotspotJumpsAndAPressReleasedOutsideIsNoClick)
{
    EngineStage stage("Go");
    stage.WriteProject(
        Project("Title = \"Go\", PageWidth = 320, PageHeight = 240",
                "{ Name = \"Page1\", UseCustomSettings = true, BackgroundColor = 0x0000FF, Objects = {"
                " { Type = \"Hotspot\", ObjectName = \"Go\", X = 40, Y = 40, Width = 100, Height = 60, " +
                    LoggingEvents("Go", "Page.Jump(\"Page2\")") +
                    " } },"
                    " Events = { [\"On Show\"] = [[log(\"show1\")]] } },"
                    "{ Name = \"Page2\", UseCustomSettings = true, BackgroundColor = 0x00FF00,"
                    " Events = { [\"On Show\"] = [[log(\"show2\")]] } }")
            .c_str());
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Go");
    ASSERT_NE(frame, nullptr);
    stage.WaitForLog("show1");
    HWND view = ViewOf(frame);

    // Pressed on the hotspot, released beside it: it is left, not clicked.
    Drag(view, 60, 60, 250, 200);
    // Waiting for the leave event gives the release time to be handled before the log is searched
    // for a click.
    const std::string dragged = stage.WaitForLog("leave Go");
    EXPECT_EQ(dragged.find("click"), std::string::npos) << dragged;

    Click(view, 70, 70);
    const std::string log = stage.WaitForLog("show2");
    // The run of lines starts with the drag's leave, which proves that nothing else was logged
    // between it and the second press: the mouse enters again, clicks once and the jump shows page
    // 2.
    EXPECT_NE(log.find("leave Go\nenter Go\nclick Go\nshow2\n"), std::string::npos) << log;
    // "On Show" is logged by a script, which does not prove that the page is on the screen yet, so
    // the capture waits a little.
    Settle(200);
    EXPECT_TRUE(ColorNear(CaptureClient(view).Pixel(70, 70), RGB(0, 255, 0), 8)) << "page 2 shows";
    Close(frame, engine);
}

TEST(ObjectInput, TheLaterOfOverlappingHotspotsTakesTheClickUntilItIsDisabled)
{
    EngineStage stage("Overlap");
    stage.WriteProject(
        Project("Title = \"Overlap\", PageWidth = 320, PageHeight = 240",
                "{ Name = \"Page1\", Objects = {"
                " { Type = \"Hotspot\", ObjectName = \"Below\", X = 20, Y = 20, Width = 200, Height = 150, " +
                    LoggingEvents("Below", "") +
                    " },"
                    " { Type = \"Hotspot\", ObjectName = \"Top\", X = 60, Y = 60, Width = 100, Height = 60, " +
                    LoggingEvents("Top", "Hotspot.SetEnabled(\"Top\", false) log(\"top off\")") +
                    " } },"
                    " Events = { [\"On Show\"] = [[log(\"show\")]] } }")
            .c_str());
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Overlap");
    ASSERT_NE(frame, nullptr);
    stage.WaitForLog("show");
    HWND view = ViewOf(frame);

    // (100, 80) is inside both hotspots: "Below" spans 20 to 220 by 20 to 170 and "Top" 60 to 160
    // by 60 to 120. "Top" comes later in the list and must win.
    Click(view, 100, 80);
    // The second click may only follow once the script has disabled "Top"; sent sooner, it could
    // still land there.
    stage.WaitForLog("top off");
    Click(view, 100, 82);
    const std::string log = stage.WaitForLog("click Below");
    // The first and last finds being equal means "Top" was clicked no more than once. A log
    // without that click would pass this line but fail the next, where npos is not less than any
    // position.
    EXPECT_EQ(log.find("click Top"), log.rfind("click Top")) << log;
    EXPECT_LT(log.find("click Top"), log.find("click Below")) << log;
    Close(frame, engine);
}

// The window grows by 100 twice, with "Late" anchored only in between. "Both" keeps its width and
// moves from 200 over 300 to 400, "Right" widens from 50 over 150 to 250, and "Late" takes part in
// the second growth alone, from 50 to 150.
TEST(ObjectInput, AnchoredHotspotsFollowTheGrownWindowAndTakeClicksThere)
{
    EngineStage stage("Anchors");
    // Puts positions and sizes of all three hotspots on one log line, so a single search checks
    // them together. Key A (65) runs it, key B (66) anchors "Late".
    const std::string report = "local function at(n) local p, s = Hotspot.GetPos(n), Hotspot.GetSize(n) "
                               "return n .. ' ' .. p.X .. ',' .. p.Y .. ' ' .. s.Width .. 'x' .. s.Height end "
                               "log(at('Both') .. ' ' .. at('Right') .. ' ' .. at('Late'))";
    stage.WriteProject(
        Project(
            "Title = \"Anchors\", PageWidth = 300, PageHeight = 200, Resizable = true, MinWidth = 100, MinHeight = 50",
            "{ Name = \"Page1\", Objects = {"
            " { Type = \"Hotspot\", ObjectName = \"Both\", X = 200, Y = 10, Width = 50, Height = 40,"
            "   ResizeLeft = true, ResizeRight = true, " +
                LoggingEvents("Both", "") +
                " },"
                " { Type = \"Hotspot\", ObjectName = \"Right\", X = 10, Y = 100, Width = 50, Height = 40,"
                "   ResizeRight = true },"
                " { Type = \"Hotspot\", ObjectName = \"Late\", X = 100, Y = 150, Width = 50, Height = 40 } },"
                " Events = { [\"On Show\"] = [[log(\"show\")]], [\"On Key\"] = [[if e_Key == 65 then " +
                report +
                " elseif e_Key == 66 then Hotspot.SetProperties(\"Late\", {ResizeRight = true}) log(\"late\") end]] } "
                "}")
            .c_str());
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Anchors");
    ASSERT_NE(frame, nullptr);
    stage.WaitForLog("show");
    HWND view = ViewOf(frame);

    RECT window;
    GetWindowRect(frame, &window);
    // Adding to the outer width widens the client area by the same 100, as the borders do not
    // change. SWP_NOMOVE makes the two zeros for the position count for nothing.
    SetWindowPos(frame, nullptr, 0, 0, window.right - window.left + 100, window.bottom - window.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    Settle(300);
    PressKey(view, 'B');
    // "Late" must have its anchor before the next growth, or its width would stay 50.
    stage.WaitForLog("late");
    // Read again, because the width to add to is now that of the window already grown once.
    GetWindowRect(frame, &window);
    SetWindowPos(frame, nullptr, 0, 0, window.right - window.left + 100, window.bottom - window.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    Settle(300);
    PressKey(view, 'A');
    // The space after the name matters: in the hotspot's own event lines the name comes last, so
    // only the report matches.
    const std::string log = stage.WaitForLog("Both ");
    EXPECT_NE(log.find("Both 400,10 50x40 Right 10,100 250x40 Late 100,150 150x40"), std::string::npos) << log;

    // The anchored hotspot takes clicks where it now is.
    Click(view, 420, 30);
    // (420, 30) is inside the moved rectangle, 400 to 450 by 10 to 50, and well outside the
    // designed one, which ended at 250.
    EXPECT_NE(stage.WaitForLog("click Both").find("click Both"), std::string::npos);
    Close(frame, engine);
}

// The script writes back the position it has just read and reads it once more. If reading and
// writing differed by the centring offset, the hotspot would drift and the log would not say
// 40,30.
TEST(ObjectInput, ACentredFullScreenPageKeepsDesignCoordinatesForScripts)
{
    EngineStage stage("Centred");
    stage.WriteProject(
        Project("Title = \"Centred\", PageWidth = 320, PageHeight = 240, WindowStyle = 3",
                "{ Name = \"Page1\", Objects = {"
                " { Type = \"Hotspot\", ObjectName = \"Go\", X = 40, Y = 30, Width = 100, Height = 60, " +
                    LoggingEvents("Go", "") +
                    " } },"
                    " Events = { [\"On Show\"] = [[local p = Hotspot.GetPos(\"Go\") Hotspot.SetPos(\"Go\", p.X, p.Y) "
                    "p = Hotspot.GetPos(\"Go\") log(\"show \" .. p.X .. \",\" .. p.Y)]] } }")
            .c_str());
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Centred");
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(stage.WaitForLog("show").find("show 40,30"), std::string::npos) << stage.Log();

    // The page sits in the middle of the screen; the hotspot with it.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - 320) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - 240) / 2;
    // On a screen of 1920 x 1080 the page starts at (800, 420), so the click goes to (850, 460).
    // That is design point (50, 40), inside the hotspot's 40 to 140 by 30 to 90.
    Click(ViewOf(frame), left + 50, top + 40);
    EXPECT_NE(stage.WaitForLog("click Go").find("click Go"), std::string::npos);
    Close(frame, engine);
}

TEST(ObjectInput, HotspotsShowTheirCursorAndTooltipUnderTheMouse)
{
    EngineStage stage("Cursors");
    stage.WriteProject(
        Project(
            "Title = \"Cursors\", PageWidth = 320, PageHeight = 240",
            "{ Name = \"Page1\", Objects = {"
            " { Type = \"Hotspot\", ObjectName = \"Cross\", X = 10, Y = 10, Width = 80, Height = 60, Cursor = 3 },"
            " { Type = \"Hotspot\", ObjectName = \"Hand\", X = 110, Y = 10, Width = 80, Height = 60, Cursor = 1,"
            "   TooltipText = \"Next page\" },"
            " { Type = \"Hotspot\", ObjectName = \"Plain\", X = 210, Y = 10, Width = 80, Height = 60, Cursor = 0 } },"
            " Events = { [\"On Show\"] = [[log(\"show\")]] } }")
            .c_str());
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Cursors");
    ASSERT_NE(frame, nullptr);
    stage.WaitForLog("show");
    HWND view = ViewOf(frame);

    struct Case
    {
        int x, y;
        const char* cursor;
    };
    // The first three points lie in "Cross", "Hand" and "Plain"; the last is below all of them and
    // shows that the bare page has the arrow too, after a hotspot changed the cursor.
    for (const Case& c :
         {Case{40, 40, "IDC_CROSS"}, Case{150, 40, "#150"}, Case{250, 40, "IDC_ARROW"}, Case{150, 200, "IDC_ARROW"}}) {
        HoverMouse(view, c.x, c.y);
        EXPECT_EQ(WaitForCursor(view, c.cursor), c.cursor) << c.x << "," << c.y;
    }
    // The loop left the mouse on the bare page, so it has to go back over "Hand", the only hotspot
    // with a tooltip text.
    HoverMouse(view, 150, 40);
    EXPECT_EQ(WaitForTooltip(engine.Pid()), "Next page");
    Close(frame, engine);
}
