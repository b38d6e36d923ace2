// Paragraphs in a published engine under the user's mouse and wheel: clicks
// on the text and on the bars, arrows, a held button on the track, the thumb
// dragged to the bottom, the wheel, the classic glyphs and a skinned bar on
// the screen, an "On Enter" error's location, and the library's checks as
// the page's "On Show". Positions come back through a hotspot that logs them.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;
const UINT kGetCaptureMode = WM_USER + 29;
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

std::string FortyLines()
{
    std::string text;
    for (int i = 1; i <= 40; ++i)
        text += "Line " + std::to_string(i) + "\\n";
    return text;
}

std::string Project(const std::string& objects, const std::string& show)
{
    return "return { ProjectFolder = \"Proj\", Settings = { Title = \"Paragraphs\", PageWidth = 400, PageHeight = 300,"
           " GlobalFunctions = " +
           luacheck::LuaLiteral(luacheck::GlobalScript()) +
           " }, Pages = { { Name = \"Page1\", UseCustomSettings = true, BackgroundColor = 0x808080, Objects = { " +
           objects + " }, Events = { [\"On Show\"] = " + luacheck::LuaLiteral(show + "\r\nlog(\"show\")\r\n") +
           " } } } }";
}

// Hotspots at the page's right: "Report" logs P's vertical position,
// numbered; "Last" sets it beyond the range and logs what the paint left.
const char kReport[] =
    "{ Type = \"Hotspot\", ObjectName = \"Report\", X = 330, Y = 250, Width = 60, Height = 40, Events = {"
    " [\"On Click\"] = [[reports = (reports or 0) + 1;"
    " log(\"pos\" .. reports .. \" \" .. Paragraph.GetScrollPos(\"P\") .. \";\")]] } },"
    " { Type = \"Hotspot\", ObjectName = \"Last\", X = 330, Y = 200, Width = 60, Height = 40, Events = {"
    " [\"On Click\"] = [[Paragraph.SetScrollPos(\"P\", 9999); log(\"last \" .. Paragraph.GetScrollPos(\"P\"))]] } }";

struct Engine
{
    Engine(EngineStage& stage, const std::string& objects, const std::string& show = "") : stage(stage)
    {
        stage.WriteProject(Project(objects, show).c_str());
        SetCursorPos(0, 0);
        program = Program::Start(stage.Executable());
        frame = WaitForWindow(program.Pid(), nullptr, "Paragraphs");
        stage.WaitForLog("show");
        view = FindChild(frame, nullptr, nullptr);
    }
    ~Engine()
    {
        PressCloseBox(frame);
        EXPECT_EQ(program.WaitForExit(kExitTimeoutMs), 0);
    }
    Bitmap Shot() const
    {
        Settle(150);
        return CaptureClient(view);
    }
    void Post(UINT message, int x, int y, WPARAM keys) const
    {
        PostMessage(view, message, keys, MAKELPARAM(x, y));
        Settle(150);
    }
    // A press and release at a point, the real pointer there, quicker than
    // the 100 ms after which a held button repeats.
    void ClickAt(int x, int y) const
    {
        HoverMouse(view, x, y);
        PostMessage(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        Post(WM_LBUTTONUP, x, y, 0);
    }
    // One wheel message of some notches over a client point, as the system
    // sends it with the point on the screen.
    void Wheel(int x, int y, int notches) const
    {
        POINT pt = {x, y};
        ClientToScreen(view, &pt);
        PostMessage(view, WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA), MAKELPARAM(pt.x, pt.y));
        Settle(150);
    }
    int Position()
    {
        ClickAt(350, 270);
        const std::string key = "pos" + std::to_string(++reports) + " ";
        const std::string log = stage.WaitForLog(key);
        const size_t at = log.find(key);
        return at == std::string::npos ? -999 : std::stoi(log.substr(at + key.size()));
    }
    size_t Count(const std::string& entry) const
    {
        const std::string log = stage.Log();
        size_t count = 0;
        for (size_t at = log.find(entry); at != std::string::npos; at = log.find(entry, at + 1))
            ++count;
        return count;
    }

    EngineStage& stage;
    Program program;
    HWND frame = nullptr;
    HWND view = nullptr;
    int reports = 0;
};

}  // namespace

// P: 200 x 100 at (20, 20), white, classic, forty lines; its vertical bar is
// (204, 20) - (220, 120), the up arrow to 36, the down arrow from 104; the
// text area (24, 24) - (204, 116).
TEST(ParagraphEngine, TheMouseAndTheWheelWorkTheClassicBarAndOnlyTheTextTakesClicks)
{
    EngineStage stage("ParagraphMouse");
    Engine engine(stage, "{ Type = \"Paragraph\", ObjectName = \"P\", X = 20, Y = 20, Width = 200, Height = 100,"
                         " ScrollStyle = 0, BGStyle = 0, Text = \"" +
                             FortyLines() +
                             "\","
                             " Events = { [\"On Click\"] = [[log(\"click P\")]] } }, " +
                             kReport);

    // The classic up arrow's glyph, 16 pixels wide bar.
    const Bitmap shot = engine.Shot();
    EXPECT_EQ(shot.Pixel(204 + 7, 20 + 6), kBlack);
    for (int x = 4; x <= 10; ++x)
        EXPECT_EQ(shot.Pixel(204 + x, 20 + 9), kBlack) << x;
    EXPECT_EQ(shot.Pixel(203, 70), kWhite) << "the text area ends where the bar begins";
    EXPECT_EQ(shot.Pixel(204, 25), GetSysColor(COLOR_BTNFACE)) << "the arrow's outer frame";
    EXPECT_EQ(shot.Pixel(219, 25), GetSysColor(COLOR_3DDKSHADOW));

    engine.ClickAt(100, 60);
    stage.WaitForLog("click P");
    engine.ClickAt(212, 90);  // the track below the thumb: a page, no click
    EXPECT_EQ(engine.Count("click P"), 1u);
    const int nPaged = engine.Position();
    EXPECT_GT(nPaged, 1);

    engine.ClickAt(212, 110);  // the down arrow
    EXPECT_EQ(engine.Position(), nPaged + 1);
    engine.ClickAt(212, 25);  // the up arrow
    EXPECT_EQ(engine.Position(), nPaged);

    // One line per wheel message, whatever its notches.
    for (int i = 0; i < 3; ++i)
        engine.Wheel(100, 60, -1);
    EXPECT_EQ(engine.Position(), nPaged + 3);
    engine.Wheel(100, 60, -3);
    EXPECT_EQ(engine.Position(), nPaged + 4);
    engine.Wheel(100, 60, 2);
    EXPECT_EQ(engine.Position(), nPaged + 3);
}

TEST(ParagraphEngine, AHeldTrackPagesUntilTheThumbPassesTheCursorAndTheDraggedThumbShowsTheLastPage)
{
    EngineStage stage("ParagraphHold");
    Engine engine(stage, "{ Type = \"Paragraph\", ObjectName = \"P\", X = 20, Y = 20, Width = 200, Height = 100,"
                         " ScrollStyle = 0, BGStyle = 0, Text = \"" +
                             FortyLines() + "\" }, " + kReport);

    HoverMouse(engine.view, 212, 95);
    PostMessage(engine.view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(212, 95));
    // The mode is asked with a sent message, which overtakes the posted
    // input: asked until it has the answer looked for. It is -1 while no
    // part holds the pointer, before the press is taken as after the thumb
    // has passed the cursor: the press is waited for first.
    const auto captureMode = [&] { return SendMessage(engine.view, kGetCaptureMode, 0, 0); };
    const auto captureModeComes = [&](LRESULT mode) { return WaitUntil([&] { return captureMode() == mode; }); };
    EXPECT_TRUE(WaitUntil([&] { return captureMode() != -1; })) << "the press on the track was taken";
    EXPECT_TRUE(captureModeComes(-1)) << "the thumb passed the cursor";
    engine.Post(WM_LBUTTONUP, 212, 95, 0);
    const int nHeld = engine.Position();
    EXPECT_GT(nHeld, 2);
    // The thumb now holds the cursor's row: a press there grabs it and drags it to the bottom.
    engine.Post(WM_LBUTTONDOWN, 212, 95, MK_LBUTTON);
    EXPECT_TRUE(captureModeComes(0));
    engine.Post(WM_MOUSEMOVE, 212, 400, MK_LBUTTON);
    engine.Post(WM_LBUTTONUP, 212, 400, 0);
    const int nDragged = engine.Position();
    EXPECT_GT(nDragged, nHeld);
    // The last page is where the paint clamps a position beyond the range.
    engine.ClickAt(350, 220);
    stage.WaitForLog("last ");
    const std::string log = stage.Log();
    EXPECT_EQ(std::stoi(log.substr(log.find("last ") + 5)), nDragged) << log;
    // The last line's ink lies right above the text area's bottom.
    const Bitmap shot = engine.Shot();
    bool inkNearBottom = false;
    for (int y = 106; y < 116; ++y)
        for (int x = 24; x < 120; ++x)
            inkNearBottom = inkNearBottom || shot.Pixel(x, y) != kWhite;
    EXPECT_TRUE(inkNearBottom);
}

// Cell i of the test strips is rgb(10 + 12i, 200 - 9i, 53i mod 256).
COLORREF CellColour(int nCell)
{
    return RGB(10 + 12 * nCell, 200 - 9 * nCell, nCell * 53 % 256);
}

TEST(ParagraphEngine, ASkinFromThePluginsFolderDrawsTheBarAndAnEnterErrorNamesOnOver)
{
    EngineStage stage("ParagraphSkin");
    const std::string plugins = stage.Folder() + "\\Proj\\Plugins";
    ASSERT_TRUE(CreateDirectoryA((stage.Folder() + "\\Proj").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(plugins.c_str(), nullptr));
    ASSERT_TRUE(
        CopyFileA(TestPath(QZ_OBJECT_FIXTURES "\\sb_t20.png").c_str(), (plugins + "\\sb_t20.png").c_str(), FALSE));
    const std::string checks = TestPath(QZ_TEST_DATA_DIR "/ParagraphEngine.lua");
    Engine engine(stage,
                  "{ Type = \"Paragraph\", ObjectName = \"S\", X = 20, Y = 20, Width = 200, Height = 100,"
                  " ScrollStyle = 1, SkinFile = \"t20\", ScrollVertical = 1, BGStyle = 0, Text = \"Short\","
                  " Events = { [\"On Enter\"] = [[error(\"boom\")]] } },"
                  " { Type = \"Paragraph\", ObjectName = \"Q\", X = 20, Y = 150, Width = 200, Height = 60,"
                  " ScrollStyle = 0, Text = \"" +
                      FortyLines() + "\" }",
                  luacheck::EventScript(checks));
    EXPECT_LUA_REPORT(stage, checks);

    // 20 pixels thick, each part from its cell.
    const Bitmap shot = engine.Shot();
    EXPECT_EQ(shot.Pixel(205, 25), CellColour(0)) << "up arrow";
    EXPECT_EQ(shot.Pixel(205, 115), CellColour(2)) << "down arrow";
    EXPECT_EQ(shot.Pixel(205, 60), CellColour(16)) << "track";
    EXPECT_EQ(shot.Pixel(199, 60), kWhite) << "the text area ends where the bar begins";

    HoverMouse(engine.view, 100, 60);
    const MessageBoxInfo box = WaitForMessageBox(engine.program.Pid());
    EXPECT_NE(box.text.find("Page1 -> S -> On Over"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("boom"), std::string::npos) << box.text;
    PressButton(box.hwnd, "OK");
    HoverMouse(engine.view, 300, 280);
}
