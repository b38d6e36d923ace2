// The Hotspot library in a published engine: the check file runs as the
// "On Show" of a page written with its hotspots, and reports through the log.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

using namespace qzdrv;

TEST(HotspotEngine, TheLibraryWorksOnThePagesHotspots)
{
    const std::string checks = TestPath(QZ_TEST_DATA_DIR "/HotspotLibrary.lua");
    EngineStage stage("Hotspots");
    const std::string description =
        "return { Settings = { Title = \"Hotspots\", GlobalFunctions = " +
        luacheck::LuaLiteral(luacheck::GlobalScript()) +
        " }, Pages = { { Name = \"Page1\", Objects = {"
        " { Type = \"Hotspot\", ObjectName = \"Go\", X = 10, Y = 20, Width = 100, Height = 50, TooltipText = \"Next\","
        "   Cursor = 3, HighlightSound = 2, HighlightSoundFile = \"over.ogg\" },"
        " { Type = \"Hotspot\", ObjectName = \"Spare\", X = 200, Y = 100, Width = 40, Height = 30 } },"
        " Events = { [\"On Show\"] = " +
        luacheck::LuaLiteral(luacheck::EventScript(checks)) + " } } } }";
    stage.WriteProject(description.c_str());
    Program engine = Program::Start(stage.Executable());

    EXPECT_LUA_REPORT(stage, checks);

    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Hotspots");
    ASSERT_NE(frame, nullptr);
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
}
