// The engine as a user meets it: published beside its data file, it reads
// the project, runs the start-up and global scripts with the built-in
// variables in place, and ends with the exit code the scripts chose; bad
// data files end start-up with one clear message and a failing exit code.
#include "core/records/CProjectStream.h"
#include "core/records/CQZRecordStream.h"
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;

// A project whose start-up script writes a marker file naming itself.
std::string MarkerProject(const char* marker)
{
    // Backslashes are halved twice: four in this literal are two in the Lua text, the long
    // brackets keep both, and the script's own quoted string makes them one.
    return std::string("return { Settings = { Title = \"Marker\" }, StartupScript = [[\n"
                       "local f = io.open(_SourceFolder .. \"\\\\marker.txt\", \"w\") f:write(\"") +
           marker + "\") f:close()\n]] }";
}

// Closes the main window titled `title` and returns the exit code.
long CloseAndWait(Program& engine, const char* title)
{
    // Callers expect 0 or 3, so the -1 for a missing window fails their check.
    HWND frame = WaitForWindow(engine.Pid(), nullptr, title);
    if (frame == nullptr)
        return -1;
    PressCloseBox(frame);
    return engine.WaitForExit(kExitTimeoutMs);
}

// Returns what follows key= up to the line end. For "Args=a|b" and its CR LF, start is 0 and end
// is 8; the value begins at 5 and has 8 - 0 - 4 - 1 = 3 characters, a|b.
std::string Line(const std::string& text, const std::string& key)
{
    // Takes the first match anywhere in the text, not only at a line start: the key Folder would
    // be found inside SourceFolder=. Keys must therefore not be the tail of an earlier key.
    const size_t start = text.find(key + "=");
    // The marker text names the missing key in the failed comparison's output.
    if (start == std::string::npos)
        return "<missing " + key + ">";
    // Scripts write text files: lines end in CR LF.
    const size_t end = text.find("\r\n", start);
    return text.substr(start + key.size() + 1, end - start - key.size() - 1);
}

// A literal passed here becomes a std::string first and so ends at its first zero byte. Data with
// zeros needs a string built with a length, as the detection stream below is.
std::vector<BYTE> Bytes(const std::string& text)
{
    return std::vector<BYTE>(text.begin(), text.end());
}

}  // namespace

// The scripts report through files: the start-up script writes each variable as a key=value line,
// the global functions write a file of their own, and the test compares them once the engine has
// ended.
TEST(Engine, RunsTheStartupScriptAndGlobalsWithTheBuiltInVariablesAndExitsWithTheStoredCode)
{
    EngineStage stage("Tour");
    stage.WriteProject(R"lua(return {
      ProjectFolder = "Tour",
      Settings = {
        Title = "Tour",
        GlobalFunctions = [[local f = io.open("globals.txt", "w") f:write("globals ran") f:close()]],
      },
      Detection = { Title = "" },
      StartupScript = [[
local f = io.open(_SourceFolder .. "\\vars.txt", "w")
f:write("SourceFolder=", _SourceFolder, "\n")
f:write("SourceDrive=", _SourceDrive, "\n")
f:write("SourceFilename=", _SourceFilename, "\n")
f:write("TempFolder=", _TempFolder, "\n")
f:write("Args=", table.concat(_CommandLineArgs, "|"), "\n")
f:write("ArgCount=", #_CommandLineArgs, "\n")
f:write("ProductID=", _QZ_ProductID, "\n")
f:write("Sound=", tostring(_SoundInitialized), "\n")
f:write("NoExit=", tostring(_NoExitScriptOnPageJump), "\n")
f:write("IntroAndTab=", tostring(_ShowIntroVideo), tostring(_AutoTabOrder), "\n")
f:write("LastError=", type(_LastErrorCode), "[", _LastErrorMessage, "]\n")
f:write("AXTitle=", type(_tblNotificationMessages.MissingAXTitle), "\n")
f:close()
Application.Exit(3)
local g = io.open(_SourceFolder .. "\\after.txt", "w") g:write("went on") g:close()
]],
    })lua");

    // The blank in the second argument shows that it arrives as one argument, not two. The third
    // is a switch from which the engine also takes _SourceFilename.
    Program engine = Program::Start(stage.Executable(), {"a", "b c", "/sfxsource:C:\\dl\\setup.exe"});
    // Waiting for the exit first means that the scripts have finished with their files. The 3 is
    // the code the start-up script gave to Application.Exit.
    EXPECT_EQ(CloseAndWait(engine, "Tour"), 3);

    std::string vars;
    ASSERT_TRUE(stage.ReadFile("vars.txt", vars));
    // Folder() has no closing backslash, so the variable must not have one either; its first two
    // characters are the drive, such as C:.
    EXPECT_EQ(Line(vars, "SourceFolder"), stage.Folder());
    EXPECT_EQ(Line(vars, "SourceDrive"), stage.Folder().substr(0, 2));
    EXPECT_EQ(Line(vars, "SourceFilename"), "setup.exe");
    const std::string temp = Line(vars, "TempFolder");
    EXPECT_FALSE(temp.empty());
    EXPECT_NE(temp.back(), '\\');
    // The switch stays in the argument list although the engine has used it, which is why the
    // count is 3.
    EXPECT_EQ(Line(vars, "Args"), "a|b c|/sfxsource:C:\\dl\\setup.exe");
    EXPECT_EQ(Line(vars, "ArgCount"), "3");
    EXPECT_EQ(Line(vars, "ProductID"), "QVS8");
    // The harness offers a null sound device, so the sound kit starts.
    EXPECT_EQ(Line(vars, "Sound"), "true");
    EXPECT_EQ(Line(vars, "NoExit"), "false");
    // The script writes the two values with nothing between them, so true and true read as one
    // word.
    EXPECT_EQ(Line(vars, "IntroAndTab"), "truetrue");
    // The script writes the type of the code, as writing nil itself would raise an error. The
    // brackets make an empty message visible.
    EXPECT_EQ(Line(vars, "LastError"), "nil[]");
    EXPECT_EQ(Line(vars, "AXTitle"), "string");

    std::string text;
    // The file is written after Application.Exit(3), so its presence shows that the call stores
    // the code and lets the script go on; the window still opens and is closed above.
    EXPECT_TRUE(stage.ReadFile("after.txt", text)) << "Application.Exit before the main window ends the script";
    // The global functions open this file by its bare name, so where it lands shows which folder
    // was current when they ran.
    ASSERT_TRUE(stage.ReadFile("globals.txt", text)) << "the global functions run in the executable's folder";
    EXPECT_EQ(text, "globals ran");
}

// The two data files differ only in the word their script writes, so marker.txt tells which one
// was loaded. Both use the title Marker, so the window is found either way. With both files
// present, the one in the folder must win.
TEST(Engine, FindsItsDataFileInTheQuorvelaFolderFirstThenBesideItself)
{
    const struct
    {
        bool inFolder;
        bool beside;
        const char* expected;
    } cases[] = {
        {true, true, "folder"},
        {false, true, "beside"},
        {true, false, "folder"},
    };
    for (const auto& c : cases) {
        // A new stage for each case keeps an earlier marker.txt from answering for a later run.
        EngineStage stage("setup");
        if (c.inFolder)
            stage.WriteProject(MarkerProject("folder").c_str(), EngineStage::inQuorvelaFolder);
        if (c.beside)
            stage.WriteProject(MarkerProject("beside").c_str(), EngineStage::besideExecutable);
        Program engine = Program::Start(stage.Executable());
        EXPECT_EQ(CloseAndWait(engine, "Marker"), 0);
        std::string marker;
        EXPECT_TRUE(stage.ReadFile("marker.txt", marker));
        EXPECT_EQ(marker, c.expected);
    }
}

TEST(Engine, WithoutADataFileSaysSoAndWhereItLookedAndFails)
{
    EngineStage stage("Lonely");
    Program engine = Program::Start(stage.Executable());
    MessageBoxInfo box = WaitForMessageBox(engine.Pid());
    EXPECT_EQ(box.caption, "Runtime");
    // The paths are spelled out in search order. Calling DataFile for the first would create the
    // Quorvela folder, and this test is to run without it.
    EXPECT_EQ(box.text, "Error: Could not find data file.\n\nLooked for:\n" + stage.Folder() +
                            "\\Quorvela\\Lonely.cdd\n" + stage.Folder() + "\\Lonely.cdd\n");
    EXPECT_TRUE(PressButton(box.hwnd, "OK"));
    const long code = engine.WaitForExit(kExitTimeoutMs);
    // The exact failing code is left open here; only 0 and -1 are ruled out.
    EXPECT_NE(code, 0);
    EXPECT_NE(code, -1);
}

// Each case spoils the data file at a different point of start-up and expects the message of that
// point. The sound project's script would write marker.txt, so a missing marker shows that no
// script ran before the failure.
TEST(Engine, ABadDataFileEndsStartupWithOneMessageAndWritesNothing)
{
    CProjectStream marked;
    marked.m_settings.m_strTitle = "Marker";
    marked.m_strStartupScript =
        "local f = io.open(_SourceFolder .. \"\\\\marker.txt\", \"w\") f:write(\"ran\") f:close()";
    const std::vector<BYTE> project = CQZRecordStream::Write(marked);
    CProjectStream tooManyPages;
    // The <= adds one page more than allowed: with a limit of 3 it would run for 0 to 3 and add
    // four.
    for (int i = 0; i <= CProjectStream::kMaxPages; ++i)
        tooManyPages.m_pages.push_back(std::make_unique<CQuorvelaMenuPage>());
    // Gives the archive without _proj.dat an entry, so that it is a readable zip and fails only
    // for the missing project.
    const std::vector<BYTE> detection = Bytes(std::string(8, '\0'));

    // Empty streams stand for a file that is no archive at all, and a null password for the
    // packer's usual one. The expected text is only the start of the message.
    const struct
    {
        const char* what;
        std::vector<std::pair<const char*, std::vector<BYTE>>> streams;
        const char* password;
        const char* expected;
    } cases[] = {
        {"not a zip", {}, nullptr, "Failed to get archive directory listing."},
        {"no _proj.dat", {{"_detect.dat", detection}}, nullptr, "Failed to find project file in archive."},
        {"wrong password",
         {{"_proj.dat", project}},
         "not the password",
         "Failed to extract project file to memory.\n\nThe data file is not locked with this engine's password"},
        {"corrupt _proj.dat", {{"_proj.dat", Bytes("\x01\x02\x03")}}, nullptr, "Failed to read _proj.dat"},
        {"too many pages", {{"_proj.dat", CQZRecordStream::Write(tooManyPages)}}, nullptr, "Failed to read _proj.dat"},
        {"no _detect.dat", {{"_proj.dat", project}}, nullptr, "Failed to find detect file in archive."},
        {"corrupt _detect.dat",
         {{"_proj.dat", project}, {"_detect.dat", Bytes("\x05")}},
         nullptr,
         "Failed to read _detect.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EngineStage stage("Broken");
        if (c.streams.empty())
            stage.WriteBytes("This is not a zip archive.");
        else
            stage.WriteStreams(c.streams, EngineStage::inQuorvelaFolder, c.password);
        Program engine = Program::Start(stage.Executable());
        MessageBoxInfo box = WaitForMessageBox(engine.Pid());
        EXPECT_EQ(box.caption, "Runtime");
        // rfind from position 0 can match only at the very start, so this tests a prefix and
        // leaves the details after it free.
        EXPECT_EQ(box.text.rfind(c.expected, 0), 0u) << box.text;
        EXPECT_TRUE(PressButton(box.hwnd, "OK"));
        EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 1);
        std::string marker;
        EXPECT_FALSE(stage.ReadFile("marker.txt", marker));
    }
}

// A script that fails or asks to end must stop at that point, with a box for real errors and
// without one for the two silent endings. In either case the main window must still open and close
// with 0.
TEST(Engine, ReportsScriptErrorsInTheirBoxAndEndsScriptsSilentlyWhenAsked)
{
    const struct
    {
        const char* what;
        const char* script;
        const char* boxStart;     // null: no box
        const char* boxContains;  // with a box
    } cases[] = {
        {"syntax error", "x = = 1", "Error: ", "unexpected symbol"},
        // Lines count from the script's own first line, not the chunk's.
        {"unfinished block", "if x then", "Error: ", "(to close 'if' at line 1)"},
        {"run-time error", "local t = nil\r\nt.x = 1", "Error: ", "\nStack Traceback:\n"},
        {"wrong argument count", "Debug.SendToFile()", "Error: ", "Startup, Line 1: 1 arguments required."},
        {"__NOREPORT__", "error(\"__NOREPORT__\", 0)", nullptr, nullptr},
        {"Application.ExitScript", "Application.ExitScript()", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EngineStage stage("Errors");
        // The added second line would create after.txt if the script went on. It also serves the
        // unfinished block: Lua names the opening line only when the error is found on another
        // line, here 1 against 2. A case's script must not contain two closing square brackets in
        // a row, which would end the long string early.
        const std::string description = std::string("return { Settings = { Title = \"Errors\" }, StartupScript = [[") +
                                        c.script + "\r\nio.open(_SourceFolder .. \"\\\\after.txt\", \"w\"):close()]] }";
        stage.WriteProject(description.c_str());
        Program engine = Program::Start(stage.Executable());
        if (c.boxStart != nullptr) {
            MessageBoxInfo box = WaitForMessageBox(engine.Pid());
            EXPECT_EQ(box.caption, "Error");
            EXPECT_EQ(box.text.rfind(c.boxStart, 0), 0u) << box.text;
            EXPECT_NE(box.text.find(c.boxContains), std::string::npos) << box.text;
            EXPECT_TRUE(PressButton(box.hwnd, "OK"));
        }
        // A script that ends does not end the start-up.
        EXPECT_EQ(CloseAndWait(engine, "Errors"), 0);
        std::string after;
        EXPECT_FALSE(stage.ReadFile("after.txt", after)) << "the rest of the script ran";
    }
}

// Each style number is checked by the window's caption and popup bits and by its size. Only the
// first case passes a position, with one switch in upper and one in lower case.
TEST(Engine, StylesSizesAndPlacesTheMainWindowFromTheProjectAndTheCommandLine)
{
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const struct
    {
        int windowStyle;
        std::vector<std::string> args;
        bool caption;
        bool popup;
        bool fullScreen;
    } cases[] = {
        {0, {"/X:10", "/y:20"}, true, false, false},
        {1, {}, false, true, false},
        {2, {}, false, true, false},
        {3, {}, false, true, true},
        {7, {}, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowStyle);
        EngineStage stage("Styled");
        const std::string description =
            "return { Settings = { Title = \"Styled\", WindowStyle = " + std::to_string(c.windowStyle) +
            ", PageWidth = 320, PageHeight = 200 } }";
        stage.WriteProject(description.c_str());
        Program engine = Program::Start(stage.Executable(), c.args);
        HWND frame = WaitForWindow(engine.Pid(), nullptr, "Styled");
        ASSERT_NE(frame, nullptr);
        const LONG_PTR style = GetWindowLongPtrA(frame, GWL_STYLE);
        // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a test for
        // non-zero would accept a window that has only a border.
        EXPECT_EQ((style & WS_CAPTION) == WS_CAPTION, c.caption);
        EXPECT_EQ((style & WS_POPUP) != 0, c.popup);
        RECT window, client;
        GetWindowRect(frame, &window);
        GetClientRect(frame, &client);
        // A full-screen window is measured by its outer size against the screen, the others by the
        // client area the page gets. A client rectangle starts at 0, 0, so right and bottom are
        // its width and height.
        if (c.fullScreen) {
            EXPECT_EQ(window.right - window.left, screenWidth);
            EXPECT_EQ(window.bottom - window.top, screenHeight);
        } else {
            // The decorations are estimated from system metrics, so the
            // page may get a few pixels more than it asked for.
            EXPECT_GE(client.right, 320);
            // Widths from 320 to 335 pass and 336 fails; heights likewise from 200 to 215.
            EXPECT_LT(client.right, 320 + 16);
            EXPECT_GE(client.bottom, 200);
            EXPECT_LT(client.bottom, 200 + 16);
        }
        // Arguments are taken to mean the position 10, 20, so another case with arguments would
        // need its own expected values.
        if (!c.args.empty()) {
            EXPECT_EQ(window.left, 10);
            EXPECT_EQ(window.top, 20);
        }
        PressCloseBox(frame);
        EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
    }
}

// The network, sound and shell libraries load at their first use. One that
// cannot be loaded then is named in one box, and the run ends with a failing
// code instead of crashing in the middle of the script call.
TEST(Engine, ALibraryThatCannotLoadAtItsFirstUseIsNamedAndEndsTheRun)
{
    // The name gives the copy its file name, NoSockets.exe, which must match the last part of the
    // registry path below.
    EngineStage stage("NoSockets");
    stage.WriteProject("return { Settings = { Title = \"NoSockets\" }, StartupScript = [[System.GetLANInfo()]] }");
    // Wine's per-program library choices: an empty one for Winsock means
    // this program cannot load it.
    const char* const kChoices = "Software\\Wine\\AppDefaults\\NoSockets.exe";
    HKEY key = nullptr;
    // Written before the engine starts, so that the choice is in place when the script's call
    // first needs the library.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kChoices) + "\\DllOverrides").c_str(), 0, nullptr, 0,
                              KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "ws2_32", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
    RegCloseKey(key);
    Program engine = Program::Start(stage.Executable());

    MessageBoxInfo box = WaitForMessageBox(engine.Pid());
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.text, "Error: Could not load WS2_32.dll.");
    EXPECT_TRUE(PressButton(box.hwnd, "OK"));
    // Unlike after a script error, no window is closed here: the run must end by itself once the
    // box is answered.
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 1);
    // Removes the program's whole key, so the choice does not outlast the test. Only EXPECT checks
    // stand between its creation and this line; a failing ASSERT there would return early and
    // leave it behind.
    RegDeleteTreeA(HKEY_CURRENT_USER, kChoices);
}
