// A long run of page changes on pages with an object of every kind: the
// engine's page timer jumps from page to page, and after sixty changes
// the process holds the GDI objects, windows, handles and tooltip tools it
// held before, and the page looks as it did. A leak of one object per change shows as
// sixty; the run is kept short enough for a two-core machine under load.
#include "tests/core/app/EngineStage.h"
#include "tests/core/view/EveryKindProject.h"
#include "tests/driver/GuiDriver.h"
#include "tests/driver/ProcessObjects.h"
#include "ui/messages/EngineMessages.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

using namespace qzdrv;

namespace {

const int kWarmUp = 30;   // every page shown ten times: caches and pools are full
const int kChanges = 60;  // a multiple of the three pages: the run stops on the same page
// A change takes a third of a second on two quiet processors; the limit
// holds at a third of a processor with room.
const DWORD kChangeTimeoutMs = 4000;
// The counts read the same this long apart: the page has settled.
const DWORD kSettledMs = 500;

// Each "On Show" counts itself and, but at a stop, starts the timer whose
// tick jumps to the next page; at a stop the test reads the counts and
// jumps to the next page itself to go on.
std::string Globals()
{
    return std::string(EngineStage::kLogFunction) + "\nshown = 0\nStops = { [" + std::to_string(kWarmUp) +
           "] = true, [" + std::to_string(kWarmUp + kChanges) +
           "] = true }\n"
           "function PageShown(page) shown = shown + 1"
           " if Stops[shown] then log('stop ' .. shown .. ' ' .. page) else Page.StartTimer(1) end end\n"
           "function PageTimer(page) Page.StopTimer() Page.Jump(NextPage) end\n";
}

// The project's picture, drawn by the page's first Image object (its cell's
// middle) in its colours: the page still draws after the run. Waited for:
// the page may still be painting.
void ExpectPicture(HWND view)
{
    COLORREF middle = 0;
    WaitUntil([&] {
        middle = CaptureClient(view).Pixel(5 + 3 * 112 + 52, 5 + 40);
        return GetRValue(middle) > 80 && GetBValue(middle) > 80;
    });
    EXPECT_GT(GetRValue(middle), 80) << std::hex << middle;
    EXPECT_GT(GetBValue(middle), 80) << std::hex << middle;
}

bool SameCounts(const ProcessObjects& a, const ProcessObjects& b)
{
    return a.gdi == b.gdi && a.user == b.user && a.handles == b.handles;
}

// What the process holds once the page has settled: the objects of the
// page left behind may still be on their way out, those of the page shown
// on their way in.
ProcessObjects SettledObjects(HANDLE process)
{
    ProcessObjects last = ProcessObjects::Of(process);
    WaitUntil([&] {
        Settle(kSettledMs);
        const ProcessObjects now = ProcessObjects::Of(process);
        const bool settled = SameCounts(now, last);
        last = now;
        return settled;
    });
    return last;
}

// The tools of the process's tooltips, shown or not: a tooltip keeps the
// tool of a control gone with its page until it is deleted.
int TooltipTools(DWORD pid)
{
    int tools = 0;
    for (HWND window : TopLevelWindows(pid, true))
        tools +=
            WindowClass(window) == TOOLTIPS_CLASSA ? static_cast<int>(SendMessageA(window, TTM_GETTOOLCOUNT, 0, 0)) : 0;
    return tools;
}

}  // namespace

TEST(PageChanges, ChangesOnEveryKindLeaveNoObjectsWindowsOrHandlesBehind)
{
    EngineStage stage("EveryKind");
    stage.WriteProject(EveryKindProject("Every Kind", Globals()).c_str());
    const std::string pictures = stage.Folder() + "\\Every";
    CreateDirectoryA(pictures.c_str(), nullptr);
    ASSERT_TRUE(WriteEveryKindFiles(pictures));

    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Every Kind");
    ASSERT_NE(frame, nullptr);
    const auto waitForStop = [&](int shown, int changes) {
        const std::string stop = "stop " + std::to_string(shown) + " Three";
        return WaitUntil([&] { return stage.Log().find(stop) != std::string::npos; }, changes * kChangeTimeoutMs);
    };
    ASSERT_TRUE(waitForStop(kWarmUp, kWarmUp)) << stage.Log();
    HWND view = FindChild(frame, nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    const ProcessObjects start = SettledObjects(engine.Handle());
    ExpectPicture(view);
    const Bitmap before = CaptureClient(view);
    EXPECT_GT(start.gdi, 0u);
    EXPECT_GT(start.user, 0u);
    EXPECT_GT(start.handles, 0u);
    const int startTools = TooltipTools(engine.Pid());
    EXPECT_GT(startTools, 0);

    PostMessageA(view, WM_QZ_JUMPTOPAGE, 0, 1);  // on to page One
    ASSERT_TRUE(waitForStop(kWarmUp + kChanges, kChanges)) << stage.Log();
    const ProcessObjects end = SettledObjects(engine.Handle());
    // A few may come and go with the system's own caches.
    EXPECT_LE(end.gdi, start.gdi + 4) << start.gdi << " GDI objects before";
    EXPECT_LE(end.user, start.user + 2) << start.user << " windows before";
    EXPECT_LE(end.handles, start.handles + 4) << start.handles << " handles before";
    EXPECT_EQ(TooltipTools(engine.Pid()), startTools);
    ExpectPicture(view);
    const Bitmap after = CaptureClient(view);
    // The caret and the slide show may differ; the page may not.
    EXPECT_LT(after.CountDifferences(before, 16), after.Width() * after.Height() / 100);

    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
}
