// A project of every page the engine holds, as the writer wrote it: 2,500
// pages of 50 objects with their lists and events, its first page shown
// and then, after a click, its last. The engine holds no bound on a page's
// objects: 2,500 pages of 100 show alike, but take twice as long under Wine
// as this test, which has the same shape.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"
#include "tools/bench/projwriter/LargeDescriptions.h"

#include <gtest/gtest.h>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;
// The engine reads every page before it shows the first.
const DWORD kShowTimeoutMs = 120000;

// The page's bare lower part, below its rows of objects, has the colour.
bool PageShows(HWND view, unsigned colour)
{
    using namespace large_descriptions;
    const Bitmap shot = CaptureClient(view);
    return !shot.Empty() && ColorNear(shot.Pixel(kPageWidth - 20, kPageHeight - 20), colour, 8) &&
           ColorNear(shot.Pixel(20, kPageHeight - 60), colour, 8);
}

}  // namespace

TEST(LargeProjectEngine, TheFirstAndTheLastOfEveryPageTheEngineHoldsAreShown)
{
    using namespace large_descriptions;
    EngineStage stage("LargeProject");
    stage.WriteProject(Description(kAllPagesOf50).c_str());
    ASSERT_FALSE(HasFatalFailure());
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Large", kShowTimeoutMs);
    ASSERT_NE(frame, nullptr) << DescribeScreen(engine.Pid());
    HWND view = FindChild(frame, nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return PageShows(view, kFirstPageColour); }, kShowTimeoutMs));
    // The first Hotspot's "On Click" goes to the last page.
    Click(view, kHotspotX, kHotspotY);
    EXPECT_TRUE(WaitUntil([&] { return PageShows(view, kLastPageColour); }, kShowTimeoutMs))
        << DescribeScreen(engine.Pid());
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
}
