// The Flash and Web objects' events in the running engine, in a dialog and
// on the page under it. The Flash control is the fake of the tests,
// registered only while this test runs (the system has none to shadow), and
// the driver makes it raise its events; the browser is the system's own.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

using namespace qzdrv;

namespace {

// Wine reads classes from the machine's key only, not the user's.
const char kFlashClassKey[] = "Software\\Classes\\CLSID\\{D27CDB6E-AE6D-11CF-96B8-444553540000}";

// The fake server answers the Flash class id for every process while the
// object lives.
class FakeFlashRegistered
{
public:
    FakeFlashRegistered()
    {
        HKEY server = nullptr;
        const std::string path = std::string(kFlashClassKey) + "\\InprocServer32";
        if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &server, nullptr) !=
            ERROR_SUCCESS)
            return;
        ::RegSetValueExA(server, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(QZ_FAKE_CONTROLS_DLL),
                         sizeof QZ_FAKE_CONTROLS_DLL);
        ::RegSetValueExA(server, "ThreadingModel", 0, REG_SZ, reinterpret_cast<const BYTE*>("Apartment"),
                         sizeof "Apartment");
        ::RegCloseKey(server);
    }
    FakeFlashRegistered(const FakeFlashRegistered&) = delete;
    FakeFlashRegistered& operator=(const FakeFlashRegistered&) = delete;
    ~FakeFlashRegistered() { ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kFlashClassKey); }
};

// What the driver asks of a fake control, as another process does.
void Raise(HWND control, const std::string& command)
{
    COPYDATASTRUCT data{0, static_cast<DWORD>(command.size()), const_cast<char*>(command.data())};
    ::SendMessageA(control, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

HWND WaitForChild(HWND parent, const char* text)
{
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindChild(parent, nullptr, text)) != nullptr; });
    return found;
}

// Each object logs its events with its name; a quoted FSCommand keeps its
// texts (%q shows them whole), "close" ends the dialog.
const char kEvents[] = R"(Events = {
  ["On FSCommand"] = [==[log(this .. " fscommand " .. ("%q %q"):format(e_FSCommand, e_FSArgs))
    if e_FSCommand == "close" then DialogEx.Close(1) end]==],
  ["On Navigate"] = [==[log(this .. " navigate " .. ("%q"):format(e_URL))]==],
  ["On Loaded"] = [==[log(this .. " loaded " .. e_URL)]==],
})";

std::string Player(const char* type, const char* name, int x, const std::string& source)
{
    return std::string("{ Type = \"") + type + "\", ObjectName = \"" + name + "\", X = " + std::to_string(x) +
           ", Y = 10, Width = 120, Height = 90, " + source + ", " + kEvents + " },";
}

TEST(PlayerEvents, FlashAndWebEventsReachTheirObjectsInADialogAndOnThePage)
{
    FakeFlashRegistered fake;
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

    Raise(dialogFlash, "raise|150|S:say \"hi\" \\|S:a\r\nb");
    stage.WaitForLog("DF fscommand \"say \\\"hi\\\" \\\\\" \"a\\r\\\nb\"\n");
    // Wine's browser (without its HTML engine) tells its container of the
    // first navigation, not of a finished document.
    stage.WaitForLog("DW navigate \"about:blank\"\n");
    Raise(dialogFlash, "raise|150|S:close|S:");
    stage.WaitForLog("closed 1\n");

    HWND frame = WaitForWindow(engine.Pid(), nullptr, "PlayerEvents");
    ASSERT_NE(frame, nullptr);
    HWND pageFlash = WaitForChild(frame, "FakeFlash");
    ASSERT_NE(pageFlash, nullptr) << DescribeScreen(engine.Pid());
    Raise(pageFlash, "raise|150|S:page|S:x");
    stage.WaitForLog("PF fscommand \"page\" \"x\"\n");
    stage.WaitForLog("PW navigate \"about:blank\"\n");
    // Only the object whose control raised an event ran a script.
    const std::string log = stage.Log();
    EXPECT_EQ(std::string::npos, log.find("DF fscommand \"page\"")) << log;
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
}

}  // namespace
