// The PDF and QuickTime objects in the running engine, one run: the fake
// reader and movie controls registered only while the test runs, the driver
// making them raise their events in a dialog and on the page under it, and
// the reader asking its host to move the focus on. The objects' scripts
// write what they see to the log.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"
#include "tests/script/objects/EngineFakeControls.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace qzdrv;

namespace {

const char kPDFClassId[] = "{CA8A9780-280D-11CF-A24D-444553540000}";
const char kQuickTimeClassId[] = "{24BA3CAF-4BE8-4AEC-A7C8-6F47D5684602}";
const char kStat[] = "1937006964";
const char kRate[] = "1918989413";
const char kMovieEnd[] = "1835363940";

// Each movie logs its events with its name; the error event also tells
// whether the object shows, and the end of the dialog's movie ends the
// dialog.
const char kMovieEvents[] = R"(Events = {
  ["On Rate Change"] = [==[log(this .. " rate " .. e_Rate)]==],
  ["On Movie End"] = [==[log(this .. " end") if this == "DQ" then DialogEx.Close(1) end]==],
  ["On Error"] = [==[log(("%s error %d %d %s"):format(this, e_ErrorCode, e_ErrorOrigin,
    tostring(QuickTime.IsVisible(this))))]==],
  ["On Mouse Button Down"] = [==[log(("%s down %d %s %s %s %d %d %d %d"):format(this, e_Button,
    tostring(e_Modifiers.ctrl), tostring(e_Modifiers.alt), tostring(e_Modifiers.shift), e_XObject, e_YObject,
    e_X, e_Y))]==],
  ["On Mouse Move"] = [==[log(("%s move %d %d %d %d"):format(this, e_Button, e_XObject, e_X, e_Y))]==],
})";

std::string Movie(const char* name, const std::string& file)
{
    return std::string("{ Type = \"QuickTime\", ObjectName = \"") + name +
           "\", X = 100, Y = 50, Width = 150, Height = 120, MovieFile = [[" + file + "]], " + kMovieEvents + " },";
}

void WriteFile(const std::string& path)
{
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fputs("data", file);
        std::fclose(file);
    }
}

// The events the driver has the movie's control raise, and the lines its
// object logs for them (the full-screen notifications log nothing; the
// error after each shows what they did; the first move runs no script).
struct Raised
{
    std::string command;
    const char* logged;
};

std::vector<Raised> MovieEvents()
{
    const std::string stat = std::string("raise|1|I:") + kStat + "|I:";
    return {
        {stat + kRate + "|I:0|P:F4:1.5|RB", "rate 1.5"},
        {"raise|3|I:65535|I:2", "error -1 2 true"},
        {"raise|4|I:0|I:4097|S:", nullptr},
        {"raise|3|I:1|I:1", "error 1 1 false"},
        {"raise|4|I:0|I:4098|S:", nullptr},
        {"raise|3|I:2|I:2", "error 2 2 true"},
        {"raise|5|H:1|H:3|H:10|H:20", "down 1 true false true 10 20 110 70"},
        {"raise|7|H:0|H:0|H:5|H:5", nullptr},
        {"raise|7|H:1|H:0|H:5|H:6", "move 1 5 105 56"},
        {stat + kMovieEnd + "|I:0|N|RB", "end"},
    };
}

// Raises the events on the movie's control; each logged line is waited
// for, so that the next event comes after it.
void RaiseMovieEvents(const EngineStage& stage, HWND control, const char* name)
{
    for (const Raised& raised : MovieEvents()) {
        SendFakeCommand(control, raised.command);
        if (raised.logged != nullptr)
            stage.WaitForLog(std::string(name) + " " + raised.logged + "\n");
    }
}

// The window with the keyboard focus in the engine's thread of the window.
HWND FocusOf(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info))
        return nullptr;
    return info.hwndFocus;
}

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

bool Holds(HWND outer, HWND inner)
{
    return inner != nullptr && (inner == outer || ::IsChild(outer, inner));
}

TEST(PDFQuickTimeEngine, MovieEventsReachTheirObjectsAndTheReaderMovesTheFocusOn)
{
    FakeControlRegistration reader(kPDFClassId, TestPath(QZ_FAKE_CONTROLS_DLL).c_str());
    FakeControlRegistration player(kQuickTimeClassId, TestPath(QZ_FAKE_CONTROLS_DLL).c_str());
    EngineStage stage("PDFQuickTime");
    const std::string movie = stage.Folder() + "\\movie.mov";
    const std::string document = stage.Folder() + "\\doc.pdf";
    WriteFile(movie);
    WriteFile(document);
    const std::string project =
        "return { Settings = { Title = \"PDFQuickTime\", PageWidth = 500, PageHeight = 400, GlobalFunctions = [==[" +
        std::string(EngineStage::kLogFunction) + "]==] }, Pages = { { Name = \"Page1\", Objects = { " +
        Movie("Q", movie) +
        "{ Type = \"PDF\", ObjectName = \"P\", X = 300, Y = 10, Width = 150, Height = 100, TabIndex = 1, "
        "File = [[" +
        document +
        "]] },"
        "{ Type = \"Input\", ObjectName = \"Next\", X = 300, Y = 200, Width = 120, Height = 25, TabIndex = 2, "
        "Events = { [\"On Focus\"] = [==[log(\"Next focus\")]==] } },"
        " }, Events = { [\"On Show\"] = [==[log(\"closed \" .. DialogEx.Show(\"D\")) Page.SetFocus(\"P\")"
        " log(\"page ready\")]==] } } },"
        " Dialogs = { { Name = \"D\", Width = 400, Height = 300, DialogTitle = \"D\", Objects = { " +
        Movie("DQ", movie) + " }, Events = { [\"On Show\"] = [==[log(\"dialog shown\")]==] } } } }";
    stage.WriteProject(project.c_str());
    Program engine = Program::Start(stage.Executable());
    stage.WaitForLog("dialog shown\n");
    HWND dialog = WaitForWindow(engine.Pid(), "#32770", "D");
    ASSERT_NE(dialog, nullptr);
    HWND dialogMovie = WaitForChild(dialog, "FakeQuickTime");
    ASSERT_NE(dialogMovie, nullptr) << DescribeScreen(engine.Pid());
    RaiseMovieEvents(stage, dialogMovie, "DQ");
    stage.WaitForLog("closed 1\npage ready\n");

    HWND frame = WaitForWindow(engine.Pid(), nullptr, "PDFQuickTime");
    ASSERT_NE(frame, nullptr);
    HWND pageMovie = WaitForChild(frame, "FakeQuickTime");
    HWND pageReader = WaitForChild(frame, "FakePDF");
    ASSERT_NE(pageMovie, nullptr) << DescribeScreen(engine.Pid());
    ASSERT_NE(pageReader, nullptr) << DescribeScreen(engine.Pid());
    RaiseMovieEvents(stage, pageMovie, "Q");
    // Each event ran once, and only in the object whose control raised it.
    const std::string log = "\n" + stage.Log();
    for (const Raised& raised : MovieEvents()) {
        if (raised.logged == nullptr)
            continue;
        for (const char* name : {"Q", "DQ"})
            EXPECT_EQ(1, Count(log, "\n" + std::string(name) + " " + raised.logged + "\n")) << log;
    }

    // The reader's message 5200 moves the focus from it to the next object
    // in the tab order.
    HWND readerHost = ::GetParent(pageReader);
    ASSERT_TRUE(WaitUntil([&] { return Holds(readerHost, FocusOf(frame)); })) << stage.Log();
    const size_t before = stage.Log().size();
    SendFakeCommand(pageReader, "select|pdf");
    SendFakeCommand(pageReader, "post|5200");
    EXPECT_TRUE(WaitUntil([&] { return stage.Log().find("Next focus\n", before) != std::string::npos; }))
        << stage.Log();
    EXPECT_FALSE(Holds(readerHost, FocusOf(frame)));
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
}

}  // namespace
