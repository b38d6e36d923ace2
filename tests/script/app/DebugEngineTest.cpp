// The Debug library in the running engine: a preview with the debug window,
// read by the GUI driver, and the log file beside the engine.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/Bitmap.h"
#include "tests/driver/GuiDriver.h"
#include "tests/driver/Program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;
const int kDebugOutputId = 1001;

// Pixels of the picture that are not near white: the text drawn on it.
int DarkPixels(const Bitmap& picture)
{
    int dark = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x)
            dark += ColorNear(picture.Pixel(x, y), RGB(255, 255, 255), 60) ? 0 : 1;
    }
    return dark;
}

// The engine's main frame: a splash window carries the project's title too.
HWND WaitForFrame(DWORD pid, const char* title)
{
    HWND found = nullptr;
    WaitUntil([&] {
        for (HWND hwnd : TopLevelWindows(pid)) {
            if (WindowText(hwnd) == title && WindowClass(hwnd) != "QZSplashWindow")
                found = hwnd;
        }
        return found != nullptr;
    });
    return found;
}

}  // namespace

// The global functions run before the frame is the main window; a log file
// they ask for still takes what the pages print, and a file that cannot
// open says so.
TEST(DebugEngine, ALogFileAskedForByTheGlobalFunctionsTakesWhatThePagesPrint)
{
    EngineStage stage("DebugLogAtStart");
    std::ofstream(stage.Folder() + "\\debug.log", std::ios::binary) << "before|";
    const std::string description =
        "return { RunMode = 1, Debug = true, Settings = { Title = \"Logged\", GlobalFunctions = [==[" +
        std::string(EngineStage::kLogFunction) +
        "\nlog('missing folder ' .. Debug.SendToFile('No Such Folder\\\\debug.log'))"
        "\nlog('asked ' .. Debug.SendToFile('debug.log', false))]==] },"
        " Pages = { { Name = \"Page1\", Events = { [\"On Show\"] = [==[Debug.Print('shown on Page1')"
        " log('printed')]==] } } } }";
    stage.WriteProject(description.c_str());
    Program program = Program::Start(stage.Executable());
    HWND debug = WaitForWindow(program.Pid(), "#32770", "Debug");
    ASSERT_NE(debug, nullptr) << DescribeScreen(program.Pid());
    EXPECT_EQ(stage.WaitForLog("printed"), "missing folder 3\nasked 0\nprinted\n");

    std::string logged;
    ASSERT_TRUE(stage.ReadFile("debug.log", logged));
    // The preview traces the page's script too; the file holds what the
    // window shows after what it held before.
    EXPECT_EQ(logged.rfind("before|", 0), 0u) << "kept and appended: the flag was false";
    EXPECT_NE(logged.find("shown on Page1"), std::string::npos) << logged;
    HWND output = GetDlgItem(debug, kDebugOutputId);
    EXPECT_EQ("before|" + WindowText(output), logged);
    EXPECT_GT(DarkPixels(CaptureClient(output)), 0) << "the field shows the text";

    HWND frame = WaitForFrame(program.Pid(), "Logged");
    ASSERT_NE(frame, nullptr);
    PressCloseBox(frame);
    EXPECT_EQ(program.WaitForExit(kExitTimeoutMs), 0);
}

// A published run that never shows the debug window still copies to the log
// file what its scripts print from "On Startup" on, and the trace's lines
// while the trace is on; what the global functions print, before the main
// window exists, reaches neither the window nor the file.
TEST(DebugEngine, APublishedRunLogsWhatItPrintsWithoutShowingTheWindow)
{
    EngineStage stage("DebugLogPublished");
    const std::string description =
        "return { Settings = { Title = \"Published\", GlobalFunctions = [==[" + std::string(EngineStage::kLogFunction) +
        "\nlog('asked ' .. Debug.SendToFile(_SourceFolder .. '\\\\debug.log'))"
        "\nDebug.Print('globals|')]==], Events = { [\"On Startup\"] = [==[Debug.Print('startup|')]==] } },"
        " Pages = { { Name = \"Page1\", Events = { [\"On Show\"] = [==[Debug.Print('shown|')\n"
        "Debug.SetTraceMode(true)\nlocal traced = 1\nDebug.SetTraceMode(false)\nlog('printed')]==] } } } }";
    stage.WriteProject(description.c_str());
    Program program = Program::Start(stage.Executable());
    HWND frame = WaitForFrame(program.Pid(), "Published");
    ASSERT_NE(frame, nullptr) << DescribeScreen(program.Pid());
    EXPECT_EQ(stage.WaitForLog("printed"), "asked 0\nprinted\n");

    std::string logged;
    ASSERT_TRUE(stage.ReadFile("debug.log", logged));
    EXPECT_EQ(logged.rfind("startup|shown|", 0), 0u) << logged;
    EXPECT_NE(logged.find("local traced = 1"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("globals|"), std::string::npos) << logged;
    for (HWND window : TopLevelWindows(program.Pid(), true))
        EXPECT_NE(WindowText(window), "Debug") << "the debug window was never shown, nor made";

    PressCloseBox(frame);
    EXPECT_EQ(program.WaitForExit(kExitTimeoutMs), 0);
}
