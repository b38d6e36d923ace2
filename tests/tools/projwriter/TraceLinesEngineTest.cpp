// A description's scripts in a preview's line trace: the writer stores them
// with the line ends the engine splits lines at, so a script written with LF
// line ends, as a Lua file gives them, is traced line by line in the debug
// window.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

#include <string>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;

// Pixels of the picture that are dark: text.
int DarkPixels(const Bitmap& shot)
{
    int count = 0;
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x)
            count += GetRValue(shot.Pixel(x, y)) < 100 && GetGValue(shot.Pixel(x, y)) < 100 ? 1 : 0;
    }
    return count;
}

}  // namespace

TEST(TraceLines, AScriptWrittenWithLfLineEndsIsTracedLineByLine)
{
    EngineStage stage("Trace");
    // The "On Show" script's line ends are the description's own: LF.
    stage.WriteProject("return { RunMode = 1, Debug = true, Settings = { Title = \"Trace\", PageWidth = 320, "
                       "PageHeight = 200 }, Pages = { { Name = \"Home\", Events = { [\"On Show\"] = [[\n"
                       "first = 1\nsecond = 2\nthird = 3\n]] } } } }");
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Trace");
    ASSERT_NE(frame, nullptr);
    HWND debug = WaitForWindow(engine.Pid(), "#32770", "Debug");
    ASSERT_NE(debug, nullptr) << DescribeScreen(engine.Pid());
    HWND output = FindChild(debug, "Edit", nullptr);
    ASSERT_NE(output, nullptr);
    const std::string lines = "[1]: first = 1\r\n[2]: second = 2\r\n[3]: third = 3\r\n";
    std::string text;
    EXPECT_TRUE(WaitUntil([&] {
        text = WindowText(output);
        return text.find(lines) != std::string::npos;
    })) << text;
    EXPECT_NE(text.find("*** LOCATION: Home -> On Show\r\n" + lines), std::string::npos) << text;

    Settle(300);
    const Bitmap shot = CaptureClient(output);
    ASSERT_FALSE(shot.Empty());
    // Four lines of text at the least: the location and the three of the script.
    EXPECT_GT(DarkPixels(shot), 200);
    EXPECT_LT(DarkPixels(shot), shot.Width() * shot.Height() / 4);
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
}
