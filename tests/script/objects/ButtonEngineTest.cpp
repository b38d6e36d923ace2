// The Button library in a published engine: the check file runs as the "On
// Show" of a page written with its buttons, and reports through the log.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"
#include "tests/script/runner/LuaCheck.h"
#include "tools/buttonmaker/CButtonFileMaker.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

using namespace qzdrv;

// Builds one six-state button file and a project whose four buttons share it, then runs the
// published program as a separate process. The button file and project are written before the
// start, and the check script's report is collected while the window is still open. Closing that
// window must then end the process with exit code 0.
TEST(ButtonEngine, TheLibraryWorksOnThePagesButtons)
{
    const std::string checks = TestPath(QZ_TEST_DATA_DIR "/ButtonLibrary.lua");
    EngineStage stage("Buttons");
    CString error;
    // The file goes into the stage's folder because the objects below name it as plain "six.btn".
    ASSERT_TRUE(MakeButtonFile("return { States = { { Color = {200, 0, 0} }, { Color = {0, 200, 0} },"
                               " { Color = {0, 0, 200} }, { Color = {200, 200, 0} }, { Color = {0, 200, 200} },"
                               " { Color = {200, 0, 200} } } }",
                               (stage.Folder() + "\\six.btn").c_str(), error))
        << static_cast<LPCSTR>(error);
    // The description is itself Lua source, so both embedded scripts pass through LuaLiteral to
    // become string values within it. "T" differs from the others through Style = 1 and
    // ToggleState = 1: a toggle button that starts down.
    const std::string description =
        "return { Settings = { Title = \"Buttons\", GlobalFunctions = " +
        luacheck::LuaLiteral(luacheck::GlobalScript()) +
        " }, Pages = { { Name = \"Page1\", Objects = {"
        " { Type = \"Button\", ObjectName = \"B\", X = 10, Y = 20, Text = \"Go\", ButtonFile = \"six.btn\" },"
        " { Type = \"Button\", ObjectName = \"T\", X = 10, Y = 100, Style = 1, ToggleState = 1, ButtonFile = "
        "\"six.btn\" },"
        " { Type = \"Button\", ObjectName = \"P\", X = 200, Y = 20, ButtonFile = \"six.btn\" },"
        " { Type = \"Button\", ObjectName = \"Q\", X = 200, Y = 100, ButtonFile = \"six.btn\" } },"
        " Events = { [\"On Show\"] = " +
        luacheck::LuaLiteral(luacheck::EventScript(checks)) + " } } } }";
    stage.WriteProject(description.c_str());
    Program engine = Program::Start(stage.Executable());

    EXPECT_LUA_REPORT(stage, checks);

    // "Buttons" matches the Title in Settings; changing one means changing the other.
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Buttons");
    ASSERT_NE(frame, nullptr);
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
}
