// The Flash and Web objects' events in the running engine, in a dialog and
// on the page under it. The Flash control is the fake of the tests,
// registered only while this test runs (the system has none to shadow), and
// the driver makes it raise its events; the browser is the system's own.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"
#include "tests/script/objects/EngineFakeControls.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

using namespace qzdrv;

namespace {

const char kFlashClassId[] = "{D27CDB6E-AE6D-11CF-96B8-444553540000}";

// Each object logs its kind's events with its name; a quoted FSCommand
// keeps its texts (%q shows them whole), "close" ends the dialog.
const char kFlashEvents[] = R"(Events = {
  ["On FSCommand"] = [==[log(this .. " fscommand " .. ("%q %q"):format(e_FSCommand, e_FSArgs))
    if e_FSCommand == "close" then DialogEx.Close(1) end]==],
})";
const char kWebEvents[] = R"(Events = {
  ["On Navigate"] = [==[log(this .. " navigate " .. ("%q"):format(e_URL))]==],
  ["On Loaded"] = [==[log(this .. " loaded " .. e_URL)]==],
})";

std::string Player(const char* type, const char* name, int x, const std::string& source)
{
    const char* pszEvents = std::string(type) == "Flash" ? kFlashEvents : kWebEvents;
    return std::string("{ Type = \"") + type + "\", ObjectName = \"" + name + "\", X = " + std::to_string(x) +
           ", Y = 10, Width = 120, Height = 90, " + source + ", " + pszEvents + " },";
}

TEST(PlayerEvents, FlashAndWebEventsReachTheirObjectsInADialogAndOnThePage)
{
    FakeControlRegistration fake(kFlashClassId, TestPath(QZ_FAKE_CONTROLS_DLL).c_str());
    EngineStage stage("PlayerEvents");
    const std::string movie = stage.Folder() + "\\movie.swf";
    if (FILE* file = std::fopen(movie.c_str(), "wb")) {
        std::fputs("FWS", file);
        std::fclose(file);
    }
    const std::string flash = "FlashFile = [[" + movie + "]]";
    const std::string web = "URL = \"about:blank\"";
    const std::string project =
        "return { Settings = { Title = \"PlayerEvents\", PageWidth = 500, PageHeight = 400, GlobalFunctions = [==[" +
        std::string(EngineStage::kLogFunction) + "]==] }, Pages = { { Name = \"Page1\", Objects = { " +
        Player("Flash", "PF", 10, flash) + Player("Web", "PW", 200, web) +
        " }, Events = { [\"On Show\"] = [==[log(\"closed \" .. DialogEx.Show(\"D\"))]==] } } },"
        " Dialogs = { { Name = \"D\", Width = 400, Height = 300, DialogTitle = \"D\", Objects = { " +
        Player("Flash", "DF", 10, flash) + Player("Web", "DW", 200, web) +
        " }, Events = { [\"On Show\"] = [==[log(\"dialog shown\")]==] } } } }";
    stage.WriteProject(project.c_str());
    Program engine = Program::Start(stage.Executable());
    stage.WaitForLog("dialog shown\n");
    HWND dialog = WaitForWindow(engine.Pid(), "#32770", "D");
    ASSERT_NE(dialog, nullptr);
    HWND dialogFlash = WaitForChild(dialog, "FakeFlash");
    ASSERT_NE(dialogFlash, nullptr) << DescribeScreen(engine.Pid());

    SendFakeCommand(dialogFlash, "raise|150|S:say \"hi\" \\|S:a\r\nb");
    stage.WaitForLog("DF fscommand \"say \\\"hi\\\" \\\\\" \"a\\r\\\nb\"\n");
    // Wine's browser (without its HTML engine) tells its container of the
    // first navigation, not of a finished document.
    stage.WaitForLog("DW navigate \"about:blank\"\n");
    SendFakeCommand(dialogFlash, "raise|150|S:close|S:");
    stage.WaitForLog("closed 1\n");

    HWND frame = WaitForWindow(engine.Pid(), nullptr, "PlayerEvents");
    ASSERT_NE(frame, nullptr);
    HWND pageFlash = WaitForChild(frame, "FakeFlash");
    ASSERT_NE(pageFlash, nullptr) << DescribeScreen(engine.Pid());
    SendFakeCommand(pageFlash, "raise|150|S:page|S:x");
    stage.WaitForLog("PF fscommand \"page\" \"x\"\n");
    stage.WaitForLog("PW navigate \"about:blank\"\n");
    // Only the object whose control raised an event ran a script.
    const std::string log = stage.Log();
    EXPECT_EQ(std::string::npos, log.find("DF fscommand \"page\"")) << log;
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
}

}  // namespace
