// Slide shows in a published engine: a show that plays by itself and reports
// its progress, the look of its slides on the page, and leaving and closing
// a page while its show plays. The slides are the page objects' picture
// fixtures copied beside the engine.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

using namespace qzdrv;

namespace {

void CopyFixtures(const EngineStage& stage)
{
    for (const char* pszName : {"red.png", "green.png", "blue.png", "quadrants.png"})
        ASSERT_TRUE(::CopyFileA((TestPath(QZ_OBJECT_FIXTURES "\\") + pszName).c_str(),
                                (stage.Folder() + "\\" + pszName).c_str(), FALSE));
}

// The log lines that begin with the prefix, without it.
std::vector<std::string> LinesOf(const std::string& log, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line.substr(prefix.size()));
    }
    return lines;
}

// Events of a show that log "<name> <event>", the slide change with its
// index and the file's name.
std::string LoggingEvents(const std::string& name, const std::string& onFinished = "")
{
    return "Events = {"
           " [\"On Play\"] = [[log(\"" +
           name +
           " play\")]],"
           " [\"On Pause\"] = [[log(\"" +
           name +
           " pause\")]],"
           " [\"On Finished\"] = [[log(\"" +
           name + " finished\") " + onFinished +
           "]],"
           " [\"On Slide Changed\"] = [[log(\"" +
           name +
           " changed \" .. e_Index .. \" \" .. "
           "e_FilePath:match(\"[^\\\\]+$\"))]] }";
}

std::string Settings(const char* pszTitle)
{
    return std::string("Settings = { Title = \"") + pszTitle +
           "\", PageWidth = 400, PageHeight = 300, GlobalFunctions = [[" + EngineStage::kLogFunction + "]] }";
}

COLORREF CentreOf(HWND frame, int x, int y)
{
    const Bitmap client = CaptureClient(frame);
    return client.Pixel(x, y);
}

}  // namespace

// "A" plays three slides by itself and, when it has finished, once more from
// its last slide; "B" waits without auto start; "C" is disabled and reports
// nothing, though it plays.
TEST(SlideShowEngine, ShowsPlayTheirSlidesAndReportTheirProgress)
{
    EngineStage stage("SlidesPlay");
    CopyFixtures(stage);
    const std::string slides = "ImageFiles = { \"red.png\", \"green.png\", \"blue.png\" }, Loop = false";
    const std::string description =
        "return { " + Settings("SlidesPlay") +
        ", Pages = { { Name = \"Page1\", Objects = {"
        " { Type = \"SlideShow\", ObjectName = \"A\", X = 0, Y = 0, Width = 100, Height = 100, Interval = 700, " +
        slides + ", " + LoggingEvents("A", "if not again then again = true SlideShow.Play(this) end") +
        " },"
        " { Type = \"SlideShow\", ObjectName = \"B\", X = 150, Y = 0, Width = 100, Height = 100, AutoStart = false, " +
        slides + ", " + LoggingEvents("B") +
        " },"
        " { Type = \"SlideShow\", ObjectName = \"C\", X = 300, Y = 0, Width = 100, Height = 100, Interval = 300, "
        "Enabled = false, " +
        slides + ", " + LoggingEvents("C") + " } } } } }";
    stage.WriteProject(description.c_str());
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "SlidesPlay");
    ASSERT_NE(frame, nullptr);
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    // Each slide shows until the show's next change, in the engine's own
    // time: a look that comes only after that can tell nothing of it.
    const auto changes = [&] { return LinesOf(stage.Log(), "A changed").size(); };
    for (int i = 1; i <= 3; ++i) {
        stage.WaitForLog("A changed " + std::to_string(i));
        COLORREF shown = 0;
        WaitUntil([&] { return (shown = CentreOf(frame, 50, 50)) == colours[i - 1] || changes() > size_t(i); });
        if (changes() == size_t(i)) {
            EXPECT_EQ(shown, colours[i - 1]) << "slide " << i;
        }
    }
    EXPECT_TRUE(WaitUntil([&] { return LinesOf(stage.Log(), "A ").size() >= 8; }));
    Settle(400);
    EXPECT_EQ(LinesOf(stage.Log(), "A "),
              (std::vector<std::string>{"changed 1 red.png", "play", "changed 2 green.png", "changed 3 blue.png",
                                        "finished", "changed 3 blue.png", "play", "finished"}));
    EXPECT_EQ(LinesOf(stage.Log(), "B "), std::vector<std::string>{"changed 1 red.png"});
    EXPECT_TRUE(LinesOf(stage.Log(), "C ").empty());
    EXPECT_EQ(CentreOf(frame, 200, 50), RGB(255, 0, 0));
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
}

// The quarters of a 200 x 200 picture in a 100 x 100 show: natural size
// shows only the top-left quarter, fitting all four; a transparent show lets
// the page be seen around a smaller slide.
TEST(SlideShowEngine, TheResizeModeAndBackgroundShapeTheSlide)
{
    EngineStage stage("SlidesLook");
    CopyFixtures(stage);
    const std::string description =
        "return { " + Settings("SlidesLook") +
        ", Pages = { { Name = \"Page1\", UseCustomSettings = true, BackgroundColor = 65535, Objects = {"
        " { Type = \"SlideShow\", ObjectName = \"N\", X = 0, Y = 0, Width = 100, Height = 100, ResizeMode = 2,"
        "   AutoStart = false, ImageFiles = { \"quadrants.png\" } },"
        " { Type = \"SlideShow\", ObjectName = \"F\", X = 150, Y = 0, Width = 100, Height = 100, ResizeMode = 0,"
        "   AutoStart = false, ImageFiles = { \"quadrants.png\" } },"
        " { Type = \"SlideShow\", ObjectName = \"T\", X = 0, Y = 150, Width = 100, Height = 100, ResizeMode = 2,"
        "   BackgroundStyle = 1, BackgroundColor = 255, AutoStart = false, ImageFiles = { \"red.png\" } },"
        " { Type = \"SlideShow\", ObjectName = \"O\", X = 150, Y = 150, Width = 100, Height = 100, ResizeMode = 2,"
        "   BackgroundStyle = 0, BackgroundColor = 16711680, AutoStart = false, ImageFiles = { \"red.png\" } } },"
        " Events = { [\"On Show\"] = [[log(\"shown\")]] } } } }";
    stage.WriteProject(description.c_str());
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "SlidesLook");
    ASSERT_NE(frame, nullptr);
    stage.WaitForLog("shown");
    Settle(300);
    const Bitmap client = CaptureClient(frame);
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255), yellow = RGB(255, 255, 0);
    EXPECT_EQ(client.Pixel(25, 25), red);
    EXPECT_EQ(client.Pixel(75, 75), red);
    EXPECT_EQ(client.Pixel(175, 25), red);
    EXPECT_EQ(client.Pixel(225, 25), green);
    EXPECT_EQ(client.Pixel(175, 75), blue);
    EXPECT_EQ(client.Pixel(225, 75), yellow);
    // A 40 x 30 slide in the middle: the page's colour around it, or the
    // show's own background.
    EXPECT_EQ(client.Pixel(50, 200), red);
    EXPECT_EQ(client.Pixel(10, 160), RGB(255, 255, 0));
    EXPECT_EQ(client.Pixel(160, 160), RGB(0, 0, 255));
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
}

// Leaving the page stops the show: "On Pause" runs between the new page's
// "On Preload" and "On Show", under the new page's name; coming back plays
// the show from its first slide. Closing the program while a show plays
// ends it at once.
TEST(SlideShowEngine, LeavingAPageStopsItsShowAndComingBackPlaysItAgain)
{
    EngineStage stage("SlidesLeave");
    CopyFixtures(stage);
    const std::string description =
        "return { " + Settings("SlidesLeave") +
        ", Pages = {"
        " { Name = \"Page1\", Objects = {"
        "   { Type = \"SlideShow\", ObjectName = \"S\", Width = 100, Height = 100, Interval = 60000,"
        "     ImageFiles = { \"red.png\", \"green.png\" },"
        "     Events = { [\"On Play\"] = [[log(\"play\") if not left then left = true Page.Jump(\"Page2\") end]],"
        "                [\"On Pause\"] = [[log(\"pause\") if not failed then failed = true error(\"stopped\") end]],"
        "                [\"On Slide Changed\"] = [[log(\"changed \" .. e_Index)]] } } } },"
        " { Name = \"Page2\", Events = { [\"On Preload\"] = [[log(\"preload 2\")]],"
        "   [\"On Show\"] = [[log(\"show 2\") Page.Jump(\"Page1\")]] } } } }";
    stage.WriteProject(description.c_str());
    Program engine = Program::Start(stage.Executable());
    const MessageBoxInfo box = WaitForMessageBox(engine.Pid());
    EXPECT_EQ(box.caption, "Error");
    EXPECT_NE(box.text.find("Page2 -> S -> On Pause"), std::string::npos) << box.text;
    PressButton(box.hwnd, "OK");
    stage.WaitForLog("show 2\nchanged 1\nplay\n");
    EXPECT_EQ(stage.Log(), "changed 1\nplay\npreload 2\npause\nshow 2\nchanged 1\nplay\n");
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "SlidesLeave");
    ASSERT_NE(frame, nullptr);
    const DWORD start = ::GetTickCount();
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
    EXPECT_LT(::GetTickCount() - start, 5000u);
}

// A show in a dialog reports to the dialog's window: its slides change, it
// finishes, and its "On Finished" can close the dialog it plays in.
TEST(SlideShowEngine, AShowInADialogReportsItsProgressAndCanCloseTheDialog)
{
    EngineStage stage("SlidesDialog");
    CopyFixtures(stage);
    const std::string description =
        "return { " + Settings("SlidesDialog") +
        ", Pages = { { Name = \"Page1\", Events = { [\"On Show\"] = [[log(\"closed \" .. "
        "tostring(DialogEx.Show(\"Shows\")))]] } } },"
        " Dialogs = { { Name = \"Shows\", Width = 200, Height = 150, Objects = {"
        "   { Type = \"SlideShow\", ObjectName = \"D\", Width = 100, Height = 100, Interval = 300, Loop = false,"
        "     ImageFiles = { \"red.png\", \"green.png\", \"blue.png\" }, " +
        LoggingEvents("D", "DialogEx.Close(3)") + " } } } } }";
    stage.WriteProject(description.c_str());
    Program engine = Program::Start(stage.Executable());
    stage.WaitForLog("closed 3\n");
    EXPECT_EQ(LinesOf(stage.Log(), "D "), (std::vector<std::string>{"changed 1 red.png", "play", "changed 2 green.png",
                                                                    "changed 3 blue.png", "finished"}));
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "SlidesDialog");
    ASSERT_NE(frame, nullptr);
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
}

// A show whose worker the system refuses: the failure shows once, in the
// application's box over the page with the stop sign and the system's
// text; the show stays on its first slide, and the program goes on.
TEST(SlideShowEngine, AWorkerTheSystemRefusesShowsItsBoxOnceAndPlayGoesOn)
{
    EngineStage stage("SlidesRefused");
    ASSERT_TRUE(::CopyFileA(TestPath(QZ_ENGINE_REFUSED_THREADS).c_str(), stage.Executable().c_str(), FALSE));
    CopyFixtures(stage);
    const std::string description =
        "return { " + Settings("SlidesRefused") +
        ", Pages = { { Name = \"Page1\", Objects = {"
        " { Type = \"SlideShow\", ObjectName = \"S\", Width = 100, Height = 100, Interval = 300,"
        "   ImageFiles = { \"red.png\", \"green.png\" }, " +
        LoggingEvents("S") + " } } } } }";
    stage.WriteProject(description.c_str());
    Program engine = Program::Start(stage.Executable());
    const MessageBoxInfo box = WaitForMessageBox(engine.Pid());
    ASSERT_NE(box.hwnd, nullptr);
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "SlidesRefused");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(box.caption, "Runtime");
    EXPECT_EQ(box.text, std::system_error(EAGAIN, std::generic_category()).what());
    EXPECT_EQ(::GetWindow(box.hwnd, GW_OWNER), frame);
    Settle(300);
    const Bitmap picture = CaptureClient(box.hwnd);
    picture.SavePng(stage.Folder() + "\\box.png");
    int stopSign = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const COLORREF c = picture.Pixel(x, y);
            stopSign += GetRValue(c) > 160 && GetGValue(c) < 90 && GetBValue(c) < 90;
        }
    }
    EXPECT_GT(stopSign, 100) << "no stop sign in the box (box.png)";
    ASSERT_TRUE(PressButton(box.hwnd, "OK"));
    ASSERT_TRUE(WaitForWindowGone(box.hwnd));
    stage.WaitForLog("S pause\n");
    // Painting the show again does not try the worker again.
    ::RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    Settle(1000);
    EXPECT_TRUE(OpenMessageBoxes(engine.Pid()).empty());
    EXPECT_EQ(LinesOf(stage.Log(), "S "), (std::vector<std::string>{"changed 1 red.png", "play", "pause"}));
    EXPECT_EQ(CentreOf(frame, 50, 50), RGB(255, 0, 0));
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
}
