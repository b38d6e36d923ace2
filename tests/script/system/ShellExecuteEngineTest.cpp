// Shell.Execute waiting for a program inside the running engine: the page
// keeps its timers while keys aimed at it are dropped, and an exit asked for
// during the wait ends the engine once the program has ended.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;

std::string WaitingProject()
{
    return std::string(R"lua(return {
      Settings = {
        Title = "Waiting", PageWidth = 200, PageHeight = 100,
        Events = { ["On Startup"] = [==[)lua") +
           EngineStage::kLogFunction + "\nProgram = [=[" + TestPath(QZ_EXIT_WITH_EXE) + "]=]" + R"lua(]==] },
      },
      Pages = {
        { Name = "Page1",
          Events = {
            ["On Show"] = [[
              Page.StartTimer(100, 1)
              log("waiting")
              log("done " .. Shell.Execute(Program, "open", "5 2000", "", 1, true))]],
            ["On Timer"] = [[
              ticks = (ticks or 0) + 1
              if ticks == 1 then log("On Timer") end
              if exitOnTick then exitOnTick = false log("exit asked") Application.Exit() end]],
            ["On Key"] = [[
              log("On Key " .. e_Key)
              exitOnTick = true
              log("second done " .. Shell.Execute(Program, "open", "0 1500", "", 1, true))]],
            ["On Close"] = [[log("close")]],
          } },
      },
    })lua";
}

}  // namespace

TEST(ShellExecuteWait, TheWaitRunsTimersDropsKeysAndKeepsTheExitForAfterTheProgram)
{
    EngineStage stage("Waiting");
    stage.WriteProject(WaitingProject().c_str());
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Waiting");
    ASSERT_NE(frame, nullptr);
    HWND view = FindChild(frame, nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    stage.WaitForLog("On Timer");
    PressKey(view, 'A');  // during the wait: lost
    stage.WaitForLog("done 5");
    PressKey(view, 'B');  // after it: a key like any other, whose script waits again
    stage.WaitForLog("exit asked");
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
    EXPECT_EQ(stage.Log(), "waiting\nOn Timer\ndone 5\nOn Key 66\nexit asked\nclose\nsecond done 0\n");
}
