// Service.Stop's wait inside the running engine: while a service takes its
// time to stop, the page's timer keeps ticking.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"

#include "tests/support/services/RemoveService.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using namespace qzdrv;

namespace {

// Runs a page script in a separate engine process that creates, starts, stops and deletes a
// service of its own, then compares the log the scripts leave behind. The script ends the engine
// itself through Application.Exit, so the test waits for the process before it reads the whole
// log.
const DWORD kExitTimeoutMs = 20000;

// The process id keeps this run's service apart from one made by another test process at the same
// time.
std::string Key()
{
    return "qzwait" + std::to_string(::GetCurrentProcessId());
}

std::string WaitingProject(const std::string& logPath)
{
    // Startup text uses [==[ ]==] because it holds [=[ ]=] strings itself; these also keep the
    // backslashes of the paths literal.
    return std::string(R"lua(return {
      Settings = {
        Title = "Service wait", PageWidth = 200, PageHeight = 100,
        Events = { ["On Startup"] = [==[)lua") +
           EngineStage::kLogFunction + "\nKey = [=[" + Key() + "]=]\nProgram = [=[\"" + TestPath(QZ_TEST_SERVICE_EXE) +
           "\" --log \"" + logPath + "\" --stop-delay 3]=]" + R"lua(]==] },
      },
      Pages = {
        { Name = "Page1",
          Events = {
            ["On Show"] = [[
              Service.Create(Program, Key, Key)
              Service.Start(Key)
              for _ = 1, 5000 do if Service.Query(Key) == 4 then break end end
              Page.StartTimer(100)
              log("stopping")
              Service.Stop(Key, "", 10)
              log("stopped " .. Application.GetLastError() .. " " .. Service.Query(Key))
              Service.Delete(Key)
              Application.Exit()]],
            ["On Timer"] = [[
              ticks = (ticks or 0) + 1
              if ticks == 1 then log("On Timer") end]],
          } },
      },
    })lua";
}

}  // namespace

TEST(ServiceStopWait, ThePageTimerTicksWhileTheStopIsPending)
{
    EngineStage stage("ServiceWait");
    stage.WriteProject(WaitingProject(stage.Folder() + "\\service.log").c_str());
    Program engine = Program::Start(stage.Executable());
    stage.WaitForLog("stopping");
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
    RemoveService(Key());
    // Only the first tick is logged, and it has to fall between the two lines around Service.Stop.
    EXPECT_EQ(stage.Log(), "stopping\nOn Timer\nstopped 0 1\n");
}
