// Pages as a user meets them: the first page shows with its background, a
// timer's script jumps to the next page, the page events run in order with
// the page variables in place, mouse buttons reach the page's script, and a
// data file that has gone asks for the disc before the next page shows.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"
#include "ui/messages/EngineMessages.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

using namespace qzdrv;

namespace {

// How long the engine may take to end after the close box, a Cancel or a script's own exit. Each
// test here finishes by waiting on it and checking the exit code, so an engine that hangs while
// closing fails the test too.
const DWORD kExitTimeoutMs = 20000;

// An RGB PNG whose pixel (x, y) has the colour colourAt(x, y).
template <typename ColourAt>
void WritePng(const std::string& path, int width, int height, ColourAt colourAt)
{
    // Rows are packed from the top down, three bytes a pixel with no padding between rows: a 16 x
    // 16 picture makes 768 bytes. The write below relies on that layout.
    std::vector<png_byte> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF colour = colourAt(x, y);
            pixels.insert(pixels.end(), {GetRValue(colour), GetGValue(colour), GetBValue(colour)});
        }
    }
    // The zeroed struct matters: libpng's simplified API expects every field not set here to be
    // null or zero, and it checks the version before it does anything else.
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 lets libpng work it out from the width, which fits the unpadded rows
    // above. A failed write leaves this helper only; the calling test records the failure and runs
    // on.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) << path;
}

// Two pages of 320 x 240: a red-to-blue gradient and a stretched green PNG.
// The first page's timer jumps to the second once a click has armed it.
std::string TwoPageProject(bool keepRunningAfterJump)
{
    // The log function has to come first, as the script calls it straight away. The timer gets the
    // number 7, which comes back as e_ID in the line "timer 7". All of this is pasted into a Lua
    // [[ ]] string, so it must not contain two closing square brackets in a row.
    std::string startup = std::string(EngineStage::kLogFunction) +
                          "\n_NoExitScriptOnPageJump = " + (keepRunningAfterJump ? "true" : "false") +
                          "\nlog(\"startup\")\nPage.StartTimer(100, 7)";
    // Colours are written with red in the lowest byte, so 0x0000FF is the red top and 0xFF0000 the
    // blue bottom. The timer ticks from startup on but does nothing until armed. A press (e_Type
    // 0) sets armed to false and the release (1) to true, so both button lines are in the log
    // before the tick that jumps.
    return R"lua(return {
      ProjectFolder = "Pages",
      Settings = {
        Title = "Pages", PageWidth = 320, PageHeight = 240,
        Events = { ["On Startup"] = [[)lua" +
           startup + R"lua(]] },
      },
      Pages = {
        { Name = "Page1", UseCustomSettings = true, BackgroundType = 1,
          GradientColorTop = 0x0000FF, BackgroundColor = 0xFF0000,
          Events = {
            ["On Preload"] = [[log("preload " .. this .. " prev=" .. _PagePrevious .. " cur=" .. _PageCurrent .. " next=" .. _PageNext)]],
            ["On Show"] = [[log("show " .. this)]],
            ["On Close"] = [[log("close " .. this)]],
            ["On Mouse Button"] = [[log("button " .. e_Type .. " " .. e_X .. "," .. e_Y .. " " .. tostring(this)) armed = e_Type == 1]],
            ["On Timer"] = [[if armed then log("timer " .. e_ID) Page.Jump("Page2") log("after jump") armed = false end]],
          } },
        { Name = "Page2", UseCustomSettings = true, BackgroundType = 2,
          ImageFilename = "Pages\\green.png", ImageStretchMode = 0,
          Events = {
            ["On Preload"] = [[log("preload " .. this .. " prev=" .. _PagePrevious .. " cur=" .. _PageCurrent .. " next=" .. _PageNext)]],
            ["On Show"] = [[log("show " .. this)]],
          } },
      },
    })lua";
}

}  // namespace

// The whole log is compared as one text, so an event that is missing, doubled or out of order
// fails the test, not just a wrong picture.
TEST(PageView, ShowsTheFirstPageThenJumpsFromATimerWithTheEventsInOrder)
{
    // Both settings of the flag run the same project; they may differ only in whether the timer's
    // script goes on after Page.Jump. Each pass builds its own stage, because the exact comparison
    // at the end has no room for lines of an earlier pass.
    for (bool keepRunning : {false, true}) {
        SCOPED_TRACE(keepRunning ? "_NoExitScriptOnPageJump" : "script ends at the jump");
        EngineStage stage("Pages");
        stage.WriteProject(TwoPageProject(keepRunning).c_str());
        CreateDirectoryA((stage.Folder() + "\\Pages").c_str(), nullptr);
        // The folder must exist before the picture can be written into it, and both must be in
        // place before the engine starts. The picture is far smaller than the page, so the later
        // colour checks can tell a stretched background from one drawn at its own size.
        WritePng(stage.Folder() + "\\Pages\\green.png", 16, 16, [](int, int) { return RGB(0, 200, 0); });

        Program engine = Program::Start(stage.Executable());
        HWND frame = WaitForWindow(engine.Pid(), nullptr, "Pages");
        ASSERT_NE(frame, nullptr);
        // The frame can be found before the page is up. The log line from "On Show" marks the
        // point from which the view is looked for and captured.
        stage.WaitForLog("show Page1");
        HWND view = FindChild(frame, nullptr, nullptr);
        ASSERT_NE(view, nullptr);
        Settle();

        // The page fills the client area, which the frame sizes from the
        // page size. The gradient runs from its top colour (red) to the page
        // colour (blue).
        Bitmap first = CaptureClient(view);
        const int w = first.Width(), h = first.Height();
        ASSERT_GE(w, 320);
        ASSERT_GE(h, 240);
        EXPECT_TRUE(ColorNear(first.Pixel(w / 2, 0), RGB(255, 0, 0), 8)) << std::hex << first.Pixel(w / 2, 0);
        EXPECT_TRUE(ColorNear(first.Pixel(w / 2, h - 1), RGB(0, 0, 255), 8)) << std::hex << first.Pixel(w / 2, h - 1);
        // Halfway down, an even blend of red and blue has about 127 of each. Asking for more than
        // 90 of both leaves room for rounding but fails on a hard edge between two plain colours.
        const COLORREF middle = first.Pixel(10, h / 2);
        EXPECT_GT(GetRValue(middle), 90);
        EXPECT_GT(GetBValue(middle), 90);

        // These are the view's own coordinates and must come back unchanged as e_X and e_Y in the
        // two "button" lines. The release arms the timer, and its next tick makes the jump.
        Click(view, 40, 50);
        std::string log = stage.WaitForLog("show Page2");
        Settle();
        Bitmap second = CaptureClient(view);
        // Two opposite corners and the centre: a 16 x 16 picture left unstretched, whether in a
        // corner or in the middle, would miss at least one of them.
        for (POINT p : {POINT{0, 0}, POINT{w - 1, h - 1}, POINT{w / 2, h / 2}})
            EXPECT_TRUE(ColorNear(second.Pixel(p.x, p.y), RGB(0, 200, 0), 8)) << std::hex << second.Pixel(p.x, p.y);

        // With the flag off the script ends inside Page.Jump, so "after jump" is missing. With it
        // on the line is there, and it stands before "close Page1": the page is closed once the
        // script has finished, not from within the call.
        const std::string jump = keepRunning ? "timer 7\nafter jump\nclose Page1\n" : "timer 7\nclose Page1\n";
        // The page variables already describe the new page while "On Preload" runs. At the ends of
        // the page list there is no neighbour, so _PagePrevious is empty on Page1 and _PageNext is
        // empty on Page2.
        const std::string expected = "startup\n"
                                     "preload Page1 prev= cur=Page1 next=Page2\n"
                                     "show Page1\n"
                                     "button 0 40,50 Page1\n"
                                     "button 1 40,50 Page1\n" +
                                     jump +
                                     "preload Page2 prev=Page1 cur=Page2 next=\n"
                                     "show Page2\n";
        // Mouse moves may add nothing: the page has no "On Mouse Move".
        EXPECT_EQ(log, expected);

        PressCloseBox(frame);
        EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
    }
}

// The right button's press arrives as e_Type 2 with the page's name in `this`, its release as 3
// with `this` nil. The script passes `this` through tostring because joining nil to a string is an
// error in Lua.
TEST(PageView, RightButtonsReachThePageWithoutThisOnRelease)
{
    EngineStage stage("Buttons");
    stage.WriteProject((std::string(R"lua(return {
      Settings = { Title = "Buttons", PageWidth = 200, PageHeight = 150,
                   GlobalFunctions = [[)lua") +
                        EngineStage::kLogFunction + R"lua(]] },
      Pages = { { Name = "Only", Events = {
        ["On Show"] = [[log("show")]],
        ["On Mouse Button"] = [[log(e_Type .. " " .. e_X .. "," .. e_Y .. " " .. tostring(this))]],
      } } },
    })lua")
                           .c_str());
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Buttons");
    ASSERT_NE(frame, nullptr);
    stage.WaitForLog("show");
    RightClick(FindChild(frame, nullptr, nullptr), 7, 9);
    // Waiting for the release's line means the press has been logged as well, so the returned text
    // can be compared whole.
    EXPECT_EQ(stage.WaitForLog("3 7,9"), "show\n2 7,9 Only\n3 7,9 nil\n");
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
}

TEST(PageView, EveryEventOfAPageNamedWithAQuoteAndABackslashKnowsItsPage)
{
    // Each event names its page in `this`: unescaped, such a name would
    // break the text of every one of them.
    EngineStage stage("PageName");
    // The raw literal hands the backslashes to Lua untouched, and Lua reads the name as a, quote,
    // b, backslash, c. The C++ strings below spell that same name with their own escapes. The
    // timer stops itself at its first tick and the `moved` flag lets one move through, so each
    // event adds a single line.
    stage.WriteProject((std::string(R"lua(return {
      Settings = { Title = "Quoted", PageWidth = 200, PageHeight = 150,
                   GlobalFunctions = [[)lua") +
                        EngineStage::kLogFunction + R"lua(]] },
      Pages = { { Name = "a\"b\\c", Events = {
        ["On Preload"] = [[log("preload " .. this)]],
        ["On Show"] = [[log("show " .. this) Page.StartTimer(50, 5)]],
        ["On Timer"] = [[Page.StopTimer(5) log("timer " .. this)]],
        ["On Mouse Move"] = [[if not moved then moved = true log("move " .. this) end]],
        ["On Mouse Button"] = [[if e_Type == 0 then log("button " .. this) end]],
        ["On Key"] = [[log("key " .. this)]],
        ["On Audio"] = [[log("audio " .. this .. " " .. e_Channel .. " " .. e_State)]],
        ["On Close"] = [[log("close " .. this)]],
      } } },
    })lua")
                           .c_str());
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Quoted");
    ASSERT_NE(frame, nullptr);
    // The timer is started by "On Show", so its line shows that preload, show and timer have all
    // run before any input is sent.
    stage.WaitForLog("timer a\"b\\c");
    HWND view = FindChild(frame, nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    // Each input waits for its own line before the next is sent. That fixes the order of the log,
    // which the comparison at the end depends on.
    MoveMouse(view, 20, 20);
    stage.WaitForLog("move a\"b\\c");
    Click(view, 30, 30);
    stage.WaitForLog("button a\"b\\c");
    // The key goes to the frame, not to the view, and still has to reach the page's script.
    PressKey(frame, 'A');
    stage.WaitForLog("key a\"b\\c");
    // No sound is played: the message is posted straight to the view. For the pair 2 and 3 the
    // script has to see channel 3 and the state "Play".
    PostMessageA(view, WM_QZ_AUDIOSTATE, 2, 3);
    stage.WaitForLog("audio a\"b\\c 3 Play");
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
    // The first mouse move may come as soon as the page shows.
    std::string log = stage.Log();
    // The log is read after the engine has ended, so that "close" is in it. The move line is then
    // cut out wherever it landed, which leaves the other lines in a fixed order to compare.
    const size_t move = log.find("move a\"b\\c\n");
    ASSERT_NE(move, std::string::npos);
    log.erase(move, std::string("move a\"b\\c\n").size());
    EXPECT_EQ(log, "preload a\"b\\c\nshow a\"b\\c\ntimer a\"b\\c\nbutton a\"b\\c\nkey a\"b\\c\n"
                   "audio a\"b\\c 3 Play\nclose a\"b\\c\n");
}

// Follows one jump through a Retry that fails and one that works, then a second jump that is
// cancelled. The data file is renamed, not deleted, so that it can be put back while the box is
// open.
TEST(PageView, AskForTheDiscWhenTheDataFileHasGoneRetryShowsThePageCancelCloses)
{
    EngineStage stage("Disc");
    // The pages jump on the press alone (e_Type 0). The release of the same click may arrive when
    // the other page is already up, and if it counted as well it could jump straight back.
    stage.WriteProject((std::string(R"lua(return {
      Settings = { Title = "Disc", PageWidth = 200, PageHeight = 150,
                   GlobalFunctions = [[)lua") +
                        EngineStage::kLogFunction + R"lua(]],
                   Events = { ["On Shutdown"] = [[log("shutdown")]] } },
      Pages = {
        { Name = "One", Events = { ["On Show"] = [[log("show One")]], ["On Close"] = [[log("close One")]],
                                   ["On Mouse Button"] = [[if e_Type == 0 then Page.Jump("Two") end]] } },
        { Name = "Two", Events = { ["On Show"] = [[log("show Two")]], ["On Close"] = [[log("close Two")]],
                                   ["On Mouse Button"] = [[if e_Type == 0 then Page.Jump("One") end]] } },
      },
    })lua")
                           .c_str());
    const std::string dataFile = stage.DataFile(EngineStage::inQuorvelaFolder);
    const std::string away = dataFile + ".away";

    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Disc");
    ASSERT_NE(frame, nullptr);
    HWND view = FindChild(frame, nullptr, nullptr);
    stage.WaitForLog("show One");

    // Done after "show One", so that the file is there while the engine starts and is missed first
    // at the jump.
    ASSERT_TRUE(MoveFileA(dataFile.c_str(), away.c_str()));
    Click(view, 20, 20);
    MessageBoxInfo box = WaitForMessageBox(engine.Pid());
    EXPECT_EQ(box.caption, "Insert Media");
    EXPECT_EQ(box.text, "Please put the CD-ROM back in the drive.");
    // Retry without the disc asks again; with it the page shows.
    ASSERT_TRUE(PressButton(box.hwnd, "Retry"));
    // The first box must be gone before the next is looked for; otherwise the search could find
    // the old one and the test would not notice if the engine failed to ask again.
    WaitForWindowGone(box.hwnd);
    box = WaitForMessageBox(engine.Pid());
    EXPECT_EQ(box.caption, "Insert Media");
    // The file has to be back before Retry is pressed, as the press is what makes the engine look
    // again.
    ASSERT_TRUE(MoveFileA(away.c_str(), dataFile.c_str()));
    ASSERT_TRUE(PressButton(box.hwnd, "Retry"));
    stage.WaitForLog("show Two");

    ASSERT_TRUE(MoveFileA(dataFile.c_str(), away.c_str()));
    Click(view, 20, 20);
    box = WaitForMessageBox(engine.Pid());
    EXPECT_EQ(box.caption, "Insert Media");
    ASSERT_TRUE(PressButton(box.hwnd, "Cancel"));
    // Cancel ends the program by itself, with exit code 0 and no press of the close box. "On
    // Shutdown" still runs, as the last line of the log shows.
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
    // The page that was left has closed already, and the page that never
    // showed has nothing to close.
    EXPECT_EQ(stage.Log(), "show One\nclose One\nshow Two\nclose Two\nshutdown\n");
}

// Each case stops the engine at a different point, and the log shows how far it got: "show" must
// not appear in any of them. The start page names no existing page, yet the second case reaches
// the preload of "First", so the engine falls back to a page it has.
TEST(PageView, StopsBeforeTheFirstPageWhenTheRunIsToEnd)
{
    // An exit in "On Startup" skips the preload, and one in "On Preload" skips the show. The codes
    // 4 and 5 differ from the 0 of a normal end, so the process must hand on the script's own
    // number. The dialog preview logs nothing, not even "startup".
    const struct
    {
        const char* what;
        const char* runMode;
        const char* startup;
        const char* preload;
        const char* previewBox;  // null: none
        long exitCode;
        const char* log;
    } cases[] = {
        {"Application.Exit in On Startup", "0", "log('startup') Application.Exit(4)", "log('preload')", nullptr, 4,
         "startup\n"},
        {"Application.Exit in On Preload", "0", "log('startup')", "log('preload') Application.Exit(5)", nullptr, 5,
         "startup\npreload\n"},
        {"dialog preview of a missing dialog", "3", "log('startup')", "log('preload')",
         "Error showing dialog preview. Dialog not found.", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EngineStage stage("Ending");
        stage.WriteProject((std::string("return { RunMode = ") + c.runMode + R"lua(,
          Settings = { Title = "Ending", StartPage = "Nowhere", GlobalFunctions = [[)lua" +
                            EngineStage::kLogFunction +
                            R"lua(]],
                       Events = { ["On Startup"] = [[)lua" +
                            c.startup + R"lua(]] } },
          Pages = { { Name = "First", Events = { ["On Preload"] = [[)lua" +
                            c.preload + R"lua(]],
                                                 ["On Show"] = [[log('show')]] } } },
        })lua")
                               .c_str());
        Program engine = Program::Start(stage.Executable());
        // The box has to be answered before the wait for the exit, because the engine stays open
        // behind it until OK is pressed.
        if (c.previewBox != nullptr) {
            MessageBoxInfo box = WaitForMessageBox(engine.Pid());
            EXPECT_EQ(box.caption, "Runtime");
            EXPECT_EQ(box.text, c.previewBox);
            PressButton(box.hwnd, "OK");
        }
        EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), c.exitCode);
        EXPECT_EQ(stage.Log(), c.log);
    }
}

// The drag runs from (20, 20) to (70, 50) in the view, so a frame that follows it moves by exactly
// 50 across and 30 down.
TEST(PageView, ADragOnTheBarePageMovesAMovableBorderlessWindow)
{
    // Styles 1 and 2 move when Movable is set. Style 2 without Movable stays, and so does style 0
    // even with it: the setting and the window style both have to allow the drag.
    const struct
    {
        int style;
        bool movable;
        bool moves;
    } cases[] = {{2, true, true}, {1, true, true}, {2, false, false}, {0, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style) + (c.movable ? " movable" : " fixed"));
        EngineStage stage("Drag");
        stage.WriteProject((R"lua(return { Settings = { Title = "Drag", PageWidth = 200, PageHeight = 150,
            WindowStyle = )lua" +
                            std::to_string(c.style) + ", Movable = " + (c.movable ? "true" : "false") +
                            R"lua(, GlobalFunctions = [[)lua" + EngineStage::kLogFunction + R"lua(]] },
            Pages = { { Name = "Only", Events = { ["On Show"] = [[log("show")]] } } } })lua")
                               .c_str());
        Program engine = Program::Start(stage.Executable());
        HWND frame = WaitForWindow(engine.Pid(), nullptr, "Drag");
        ASSERT_NE(frame, nullptr);
        stage.WaitForLog("show");
        RECT before, after;
        GetWindowRect(frame, &before);
        Drag(FindChild(frame, nullptr, nullptr), 20, 20, 70, 50);
        // A frame that moves is waited for; one that stays is looked at once
        // the engine has painted anew, which it does only after the posted
        // drag.
        if (c.moves)
            WaitUntil([&] { return GetWindowRect(frame, &after) && after.left != before.left; });
        else
            CaptureClient(frame);
        // Read again for both branches: for a frame that stays, this is the first time `after` is
        // filled.
        GetWindowRect(frame, &after);
        EXPECT_EQ(after.left - before.left, c.moves ? 50 : 0);
        EXPECT_EQ(after.top - before.top, c.moves ? 30 : 0);
        EXPECT_EQ(after.right - after.left, before.right - before.left) << "the size stays";
        PressCloseBox(frame);
        EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
    }
}

// The page keeps its 320 x 240 pixels and is not stretched to the screen; what is left around it
// shows the project's colour, not the page's.
TEST(PageView, AFullScreenWindowCentresThePageOnTheProjectBackground)
{
    EngineStage stage("Screen");
    stage.WriteProject((R"lua(return { Settings = { Title = "Screen", PageWidth = 320, PageHeight = 240,
        WindowStyle = 3, BackgroundColour = 0x00C000, GlobalFunctions = [[)lua" +
                        std::string(EngineStage::kLogFunction) + R"lua(]] },
        Pages = { { Name = "Only", UseCustomSettings = true, BackgroundColor = 0x0000C0,
                    Events = { ["On Show"] = [[log("show")]] } } } })lua")
                           .c_str());
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Screen");
    ASSERT_NE(frame, nullptr);
    stage.WaitForLog("show");
    Settle();
    Bitmap shot = CaptureClient(FindChild(frame, nullptr, nullptr));
    // On a 1920 x 1080 screen this gives left 800 and top 420, so the page covers columns 800 to
    // 1119 and rows 420 to 659.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - 320) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - 240) / 2;
    ASSERT_EQ(shot.Width(), GetSystemMetrics(SM_CXSCREEN));
    const COLORREF around = RGB(0, 0xC0, 0), page = RGB(0xC0, 0, 0);
    // The points sit on both sides of the page's edges: left - 1 is the last column outside and
    // left the first inside, left + 319 the last inside and left + 320 the first outside. A page
    // that is off by one pixel or has the wrong size fails.
    const struct
    {
        int x, y;
        COLORREF colour;
    } points[] = {{0, 0, around},
                  {left - 1, top, around},
                  {left, top, page},
                  {left + 319, top + 239, page},
                  {left + 320, top + 239, around},
                  {left, top + 240, around}};
    for (const auto& p : points)
        EXPECT_TRUE(ColorNear(shot.Pixel(p.x, p.y), p.colour, 4))
            << p.x << "," << p.y << ": " << std::hex << shot.Pixel(p.x, p.y);
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
}

TEST(PageView, AStretchedBackgroundFollowsTheWindowWhenItIsResized)
{
    EngineStage stage("Stretch");
    stage.WriteProject((R"lua(return { Settings = { Title = "Stretch", PageWidth = 200, PageHeight = 100,
        Resizable = true, MinWidth = 100, MinHeight = 50, GlobalFunctions = [[)lua" +
                        std::string(EngineStage::kLogFunction) + R"lua(]] },
        Pages = { { Name = "Only", UseCustomSettings = true, BackgroundType = 2, ImageFilename = "halves.png",
                    Events = { ["On Show"] = [[log("show")]] } } } })lua")
                           .c_str());
    // Left half red, right half blue: where the halves lie shows the stretch.
    WritePng(stage.Folder() + "\\halves.png", 40, 10,
             [](int x, int) { return x < 20 ? RGB(255, 0, 0) : RGB(0, 0, 255); });

    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Stretch");
    ASSERT_NE(frame, nullptr);
    stage.WaitForLog("show");
    HWND view = FindChild(frame, nullptr, nullptr);
    RECT window, client;
    GetWindowRect(frame, &window);
    GetClientRect(view, &client);
    // The outer size grows by 200 x 50. Borders and caption keep their size, so the client area
    // must grow by the same amount, which is checked before the colours.
    SetWindowPos(frame, nullptr, 0, 0, window.right - window.left + 200, window.bottom - window.top + 50,
                 SWP_NOMOVE | SWP_NOZORDER);
    Settle(300);
    Bitmap shot = CaptureClient(view);
    ASSERT_EQ(shot.Width(), client.right + 200);
    ASSERT_EQ(shot.Height(), client.bottom + 50);
    const int w = shot.Width();
    // With the view grown from 200 to 400 wide, the halves must meet at 200, and columns 100 and
    // 300 lie well inside red and blue. A picture still stretched to the old width would change to
    // blue at 100 and fail the first check. The top and bottom rows show that the height follows
    // as well.
    for (int y : {0, shot.Height() - 1}) {
        EXPECT_GT(GetRValue(shot.Pixel(w / 4, y)), 200) << "a quarter in, row " << y;
        EXPECT_GT(GetBValue(shot.Pixel(w * 3 / 4, y)), 200) << "three quarters in, row " << y;
        EXPECT_GT(GetBValue(shot.Pixel(w - 1, y)), 200) << "the right edge, row " << y;
    }
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
}

// The controls of the page that is left go without each erasing its place:
// the next page paints the whole view, so nothing of them may stay in it.
TEST(PageView, TheControlsOfTheLeftPageLeaveNothingOnTheNextPage)
{
    EngineStage stage("Leave");
    // Page One holds four controls over a blue background and leaves by its own timer; page Two
    // has no objects and is green, so whatever stays behind stands out.
    stage.WriteProject((R"lua(return { Settings = { Title = "Leave", PageWidth = 320, PageHeight = 240,
        GlobalFunctions = [[)lua" +
                        std::string(EngineStage::kLogFunction) + R"lua(]] },
        Pages = {
          { Name = "One", UseCustomSettings = true, BackgroundColor = 0xC00000,
            Objects = {
              { Type = "ListBox", ObjectName = "List", X = 10, Y = 10, Width = 120, Height = 100,
                Items = { { Text = "one" }, { Text = "two" } } },
              { Type = "Input", ObjectName = "Field", X = 150, Y = 10, Width = 150, Height = 30, Text = "field" },
              { Type = "Tree", ObjectName = "Tree", X = 10, Y = 120, Width = 140, Height = 100 },
              { Type = "RichText", ObjectName = "Rich", X = 160, Y = 120, Width = 140, Height = 100 },
            },
            Events = { ["On Show"] = [[log("show One") Page.StartTimer(200, 1)]],
                       ["On Timer"] = [[Page.StopTimer(1) Page.Jump("Two")]] } },
          { Name = "Two", UseCustomSettings = true, BackgroundColor = 0x00C000,
            Events = { ["On Show"] = [[log("show Two")]] } },
        } })lua")
                           .c_str());
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Leave");
    ASSERT_NE(frame, nullptr);
    stage.WaitForLog("show One");
    HWND view = FindChild(frame, nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    Settle();
    // The middle of each control from its place and size: the list at 10, 10 with 120 x 100 gives
    // (70, 60), the field at 150, 10 with 150 x 30 gives (225, 25).
    const POINT centres[] = {{70, 60}, {225, 25}, {80, 170}, {230, 170}};
    Bitmap first = CaptureClient(view);
    // Without this check the green found later would prove little: the points must first have been
    // covered by something other than page One's blue.
    for (POINT p : centres)
        EXPECT_FALSE(ColorNear(first.Pixel(p.x, p.y), RGB(0, 0, 0xC0), 8)) << "a control covers " << p.x << "," << p.y;

    stage.WaitForLog("show Two");
    Settle();
    // Checks the windows themselves, as a control that is hidden but not destroyed would not show
    // in the picture.
    EXPECT_EQ(GetWindow(view, GW_CHILD), nullptr) << "no control of the left page stays";
    Bitmap second = CaptureClient(view);
    for (POINT p : centres)
        EXPECT_TRUE(ColorNear(second.Pixel(p.x, p.y), RGB(0, 0xC0, 0), 8))
            << p.x << "," << p.y << ": " << std::hex << second.Pixel(p.x, p.y);
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
}
