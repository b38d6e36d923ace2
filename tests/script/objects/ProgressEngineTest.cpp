// Progress bars in a published engine: a real click on a full bar whose
// "On Click" asks for a new bar of itself.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

using namespace qzdrv;

// A click with the real mouse runs "On Click" once; the bar it replaces
// goes after the click, and the page lives on.
TEST(ProgressEngine, AClickOnTheBarRunsOnClick)
{
    EngineStage stage("BarClick");
    const std::string description =
        "return { Settings = { Title = \"BarClick\", PageWidth = 400, PageHeight = 300, GlobalFunctions = [[" +
        std::string(EngineStage::kLogFunction) +
        "]] }, Pages = { { Name = \"Page1\", Objects = {"
        " { Type = \"Progress\", ObjectName = \"Bar\", X = 20, Y = 20, Width = 200, Height = 20,"
        "   UseCustomColors = true, BarColor = 255, MaxRange = 10,"
        "   Events = { [\"On Click\"] = [[Progress.SetProperties(this, {Step = 7}) log(\"click\")]] } } },"
        " Events = { [\"On Show\"] = [[Progress.SetCurrentPos(\"Bar\", 10) log(\"show\")]] } } } }";
    stage.WriteProject(description.c_str());
    Program engine = Program::Start(stage.Executable());
    stage.WaitForLog("show");
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "BarClick");
    ASSERT_NE(frame, nullptr);
    HWND bar = FindChild(frame, "msctls_progress32", nullptr);
    ASSERT_NE(bar, nullptr);
    // Full and custom painted: red inside the border.
    const Bitmap full = CaptureClient(bar);
    EXPECT_EQ(full.Pixel(full.Width() / 2, full.Height() / 2), RGB(255, 0, 0));
    Click(bar, 10, 10);
    stage.WaitForLog("click");
    EXPECT_TRUE(WaitForWindowGone(bar));
    EXPECT_EQ(stage.Log(), "show\nclick\n");
    HWND renewed = FindChild(frame, "msctls_progress32", nullptr);
    ASSERT_NE(renewed, nullptr);
    // The new bar starts empty.
    const Bitmap empty = CaptureClient(renewed);
    EXPECT_EQ(empty.Pixel(empty.Width() / 2, empty.Height() / 2), RGB(255, 255, 255));
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
}
