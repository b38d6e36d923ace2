// The check runner in a published engine: the files run as page events and
// their reports, passing and failing, come back through the stage's log.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

using namespace qzdrv;

// Writes a project as a Lua table, with the runner in its global functions, the failing file in On
// Preload and the passing one in On Show, then starts the published program and reads both reports
// from the stage's log. The passing file must succeed, and the failing one must give its exact
// message. Closing the window at the end lets the process leave with exit code 0.
TEST(LuaCheckEngine, ReportsOfPageEventsComeBackThroughTheLog)
{
    const std::string checks = TestPath(QZ_TEST_DATA_DIR "/Checks.lua");
    const std::string failing = TestPath(QZ_TEST_DATA_DIR "/Failing.lua");
    EngineStage stage("Checks");
    // The scripts are Lua source inside Lua source, so LuaLiteral quotes them to keep their own
    // quotes and line breaks from ending the outer string.
    const std::string description = "return { Settings = { Title = \"Checks\", GlobalFunctions = " +
                                    luacheck::LuaLiteral(luacheck::GlobalScript()) +
                                    " }, Pages = { { Name = \"Page1\", Events = { [\"On Preload\"] = " +
                                    luacheck::LuaLiteral(luacheck::EventScript(failing)) +
                                    ", [\"On Show\"] = " + luacheck::LuaLiteral(luacheck::EventScript(checks)) +
                                    " } } } }";
    stage.WriteProject(description.c_str());
    Program engine = Program::Start(stage.Executable());

    EXPECT_LUA_REPORT(stage, checks);
    const ::testing::AssertionResult failed = luacheck::WaitForReport(stage, failing);
    EXPECT_FALSE(failed);
    EXPECT_STREQ(failed.message(), "Failing.lua: 2 checks, 1 failed\n"
                                   "Failing.lua:3: Application.GetLastError(): expected (4), got (3)\n");

    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Checks");
    ASSERT_NE(frame, nullptr);
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
}
