// The project's intro in the running engine: after "On Startup" and before
// the first page, its window shows the content until a click, its time or
// its close box ends it; the first paint removes it.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/Bitmap.h"
#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

#include <string>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;
const char kIntroClass[] = "QZIntroWindow";

// A project whose events log their names, with the intro settings given
// (a Lua table's fields) and more "On Startup" script.
std::string Project(const std::string& intro, const std::string& startup = "")
{
    return "return { Settings = { Title = \"Intro\", PageWidth = 300, PageHeight = 200, GlobalFunctions = [==[" +
           std::string(EngineStage::kLogFunction) + "]==], Intro = { " + intro +
           " }, Events = { [\"On Startup\"] = [==[log(\"startup\") " + startup +
           "]==] } }, Pages = { { Name = \"Page1\", Events = { [\"On Preload\"] = [[log(\"preload\")]],"
           " [\"On Show\"] = [[log(\"show\")]] } } } }";
}

// A picture of the size, red with a blue top-left pixel, beside the engine
// and beside its data file.
void WritePicture(const EngineStage& stage, const std::string& name, int width, int height)
{
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, RGB(255, 0, 0));
    }
    picture.SetPixel(0, 0, RGB(0, 0, 255));
    CreateDirectoryA((stage.Folder() + "\\Quorvela").c_str(), nullptr);
    ASSERT_TRUE(picture.SavePng(stage.Folder() + "\\" + name));
    ASSERT_TRUE(picture.SavePng(stage.Folder() + "\\Quorvela\\" + name));
}

struct Engine
{
    Engine(EngineStage& stage, const std::string& project) : stage(stage)
    {
        stage.WriteProject(project.c_str());
        SetCursorPos(0, 0);
        program = Program::Start(stage.Executable());
    }
    HWND WaitForIntro() const { return WaitForWindow(program.Pid(), kIntroClass, nullptr); }
    void Close()
    {
        HWND frame = WaitForWindow(program.Pid(), nullptr, "Intro");
        ASSERT_NE(frame, nullptr);
        PressCloseBox(frame);
        EXPECT_EQ(program.WaitForExit(kExitTimeoutMs), 0);
    }

    EngineStage& stage;
    Program program;
};

}  // namespace

// The picture at the window's top-left corner, no page yet; a click ends
// it, the page's events follow and the window is gone.
TEST(Intro, AnImageIntroShowsUntilAClick)
{
    EngineStage stage("IntroImage");
    WritePicture(stage, "intro.png", 64, 48);
    Engine engine(stage, Project("Show = true, Kind = 2, File = \"intro.png\", WindowMode = 1, LayoutMode = 1,"
                                 " ClickToSkip = true, BackgroundColour = 0x00FF00"));
    HWND intro = engine.WaitForIntro();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return CaptureClient(intro).Pixel(0, 0) == RGB(0, 0, 255); }));
    const Bitmap shown = CaptureClient(intro);
    EXPECT_EQ(shown.Width(), 64);
    EXPECT_EQ(shown.Height(), 48);
    EXPECT_EQ(shown.Pixel(20, 20), RGB(255, 0, 0));
    Settle(300);
    EXPECT_EQ(stage.Log(), "startup\n");
    Click(intro, 10, 10);
    EXPECT_EQ(stage.WaitForLog("show"), "startup\npreload\nshow\n");
    EXPECT_TRUE(WaitForWindowGone(intro));
    engine.Close();
}

// Window mode 1 and layout 0 halve a 641 x 481 picture and centre it on
// the screen; a key ends it.
TEST(Intro, TheWindowIsSizedByModeAndScaleAndCentred)
{
    EngineStage stage("IntroSize");
    WritePicture(stage, "big.png", 641, 481);
    Engine engine(stage, Project("Show = true, Kind = 2, File = \"big.png\", WindowMode = 1, LayoutMode = 0,"
                                 " ClickToSkip = true"));
    HWND intro = engine.WaitForIntro();
    ASSERT_NE(intro, nullptr);
    RECT client = {};
    GetClientRect(intro, &client);
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 240);
    POINT origin = {0, 0};
    ClientToScreen(intro, &origin);
    EXPECT_EQ(origin.x, GetSystemMetrics(SM_CXSCREEN) / 2 - 160);
    EXPECT_EQ(origin.y, GetSystemMetrics(SM_CYSCREEN) / 2 - 120);
    PressKey(intro, VK_SPACE);
    stage.WaitForLog("show");
    engine.Close();
}

// "_ShowIntroVideo" set false in "On Startup", an intro whose picture does
// not load and a movie that cannot be opened: the page shows at once.
TEST(Intro, NoIntroPlaysWhenTurnedOffOrItsContentCannotBeShown)
{
    const struct
    {
        const char* name;
        const char* intro;
        const char* startup;
    } cases[] = {
        {"IntroOff", "Show = true, Kind = 2, File = \"intro.png\", WindowMode = 1", "_ShowIntroVideo = false"},
        {"IntroNoPicture", "Show = true, Kind = 2, File = \"missing.png\", WindowMode = 1", ""},
        {"IntroNoMovie", "Show = true, Kind = 0, File = \"intro.png\", WindowMode = 1", ""},
    };
    for (const auto& c : cases) {
        EngineStage stage(c.name);
        WritePicture(stage, "intro.png", 64, 48);
        Engine engine(stage, Project(c.intro, c.startup));
        EXPECT_EQ(stage.WaitForLog("show"), "startup\npreload\nshow\n") << c.name;
        EXPECT_EQ(FindWindowA(kIntroClass, nullptr), nullptr) << c.name;
        engine.Close();
    }
}

// "Application.Exit" in "On Startup": no intro, no page.
TEST(Intro, AnExitInStartupPlaysNoIntro)
{
    EngineStage stage("IntroExit");
    WritePicture(stage, "intro.png", 64, 48);
    Engine engine(stage, Project("Show = true, Kind = 2, File = \"intro.png\", WindowMode = 1", "Application.Exit()"));
    EXPECT_EQ(engine.program.WaitForExit(kExitTimeoutMs), 0);
    EXPECT_EQ(stage.Log(), "startup\n");
}

// A captioned intro without skip or time ends by its close box.
TEST(Intro, ACaptionedIntroEndsByItsCloseBox)
{
    EngineStage stage("IntroCaption");
    WritePicture(stage, "intro.png", 64, 48);
    Engine engine(stage, Project("Show = true, Kind = 2, File = \"intro.png\", WindowMode = 1, LayoutMode = 1,"
                                 " Caption = true, ClickToSkip = false, Title = \"Welcome\""));
    HWND intro = engine.WaitForIntro();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(WindowText(intro), "Welcome");
    Click(intro, 10, 10);
    Settle(300);
    EXPECT_EQ(stage.Log(), "startup\n");
    PressCloseBox(intro);
    stage.WaitForLog("show");
    engine.Close();
}
