// Plug-ins in a published engine: the test plug-ins (tests/support/plugins/
// fixtures) in the project's Plugins folder, one run. Transitions between
// two pages, object plug-ins on the first page with their slots, events,
// window and placeholders, the Plugin and Page functions that reach them,
// action plug-ins at start and on request, a plug-in's script error and the
// order at exit. The plug-ins log into the scripts' log, so the order of
// their calls and of the scripts shows in one file.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

using namespace qzdrv;

namespace {

// Runs one engine process against a project written for the occasion and checks it by its log,
// pixels and window rectangles. The Lua text hangs the work on keys: Page1's "On Key" looks the
// key code up in the table steps, and on Page2 any key jumps back. The test presses a key, waits
// for the log line that ends the step, then asserts. Folders, plug-ins, project and the log
// variable must all be in place before the process starts.
const DWORD kExitTimeoutMs = 20000;
const COLORREF kGrey = RGB(0x80, 0x80, 0x80);
const COLORREF kGreen = RGB(0, 0xFF, 0);
const COLORREF kRed = RGB(0xFF, 0, 0);
const COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);

// The raw string needs its lua delimiter, because the text itself holds a parenthesis followed by
// a quote. The keys of steps are character codes: 65 is 'A', 66 is 'B', 70 is 'F'. startupSaw is
// set by the startup script and logged only from the global functions, as log() is defined there.
const char kProject[] = R"lua(return {
  ProjectFolder = "Proj",
  StartupScript = "startupSaw = type(TestAction)",
  Settings = {
    Title = "Plugins", PageWidth = 790, PageHeight = 545, ActionPlugins = { "act.dll", "missing.dll", "act2.dll" },
    GlobalFunctions = [[@LOG@
      function where() return string.match(debug.getinfo(2, 'S').source, '%-%-@@([^\r\n]*)') end
      log('startup saw ' .. startupSaw .. ', globals see ' .. type(TestAction))
      steps = {}
      steps[65] = function()
        local ptr = Page.GetPluginObjectPtr('P')
        log(string.format('ptr %.0f', ptr))
        PluginFire(ptr)
        log('unknown ' .. tostring(Page.GetPluginObjectPtr('nothing')) .. ' ' .. Application.GetLastError())
        for _, bad in ipairs({0, -1, 0/0, 12345}) do Page.FireEvent(bad, 'On Ping', 'local e_Msg=1;') end
        log('add ' .. TestAction.Add(2, 3))
        local folder = _SourceFolder .. '\\Proj\\Plugins\\'
        for _, name in ipairs({'act.dll', 'noregister.dll', 'old_act.dll', 'missing.dll', 'text.dll'}) do
          Application.LoadActionPlugin(folder .. name)
          log('load ' .. name .. ' ' .. Application.GetLastError())
        end
        log('registrations ' .. TestAction.Registrations())
        Plugin.SetSize('W', 100, 50)
        Plugin.SetSize('W', 100, 50)
        Plugin.SetPos('W', 300, 20)
        local pos, size = Plugin.GetPos('W'), Plugin.GetSize('W')
        log('W ' .. pos.X .. ' ' .. pos.Y .. ' ' .. size.Width .. ' ' .. size.Height)
        log('other kind ' .. tostring(Plugin.GetPos('Go')) .. ' ' .. Application.GetLastError())
        Plugin.SetVisible('P', false)
        log('visible ' .. tostring(Plugin.IsVisible('P')) .. ' ' .. tostring(Plugin.IsEnabled('P')))
        messages = PluginMessages()
        log('A done')
      end
      steps[66] = function()
        log('more messages ' .. tostring(PluginMessages() > messages))
        Plugin.SetVisible('P', true)
        Page.Jump('Page2')
      end
      steps[70] = function() TestAction.Fail() end
    ]],
  },
  Pages = {
    { Name = "Page1", UseCustomSettings = true, BackgroundColor = 0x808080,
      TransitionName = "Wipe", TransitionSettings = "dir=1",
      Objects = {
        { Type = "Plugin", ObjectName = "P", X = 20, Y = 20, Width = 100, Height = 60, PluginFile = "object.dll",
          Settings = "color=red", Events = { ["On Ping"] = "log('ping ' .. e_Msg .. ' at ' .. where())" } },
        { Type = "Plugin", ObjectName = "W", X = 200, Y = 20, Width = 80, Height = 40, PluginFile = "OBJECT.dll",
          Settings = "window" },
        { Type = "Plugin", ObjectName = "M", X = 20, Y = 200, Width = 160, Height = 100, PluginFile = "missing.dll" },
        { Type = "Plugin", ObjectName = "O", X = 220, Y = 200, Width = 160, Height = 100, PluginFile = "old.dll" },
        { Type = "Hotspot", ObjectName = "Go", X = 600, Y = 400, Width = 50, Height = 50 },
      },
      Events = {
        ["On Preload"] = "log('preload Page1')",
        ["On Show"] = "log('show Page1')",
        ["On Close"] = "log('close Page1')",
        ["On Key"] = "if steps[e_Key] then steps[e_Key]() end",
      } },
    { Name = "Page2", UseCustomSettings = true, BackgroundColor = 0x00FF00,
      Events = {
        ["On Preload"] = "log('preload Page2')",
        ["On Show"] = "log('show Page2')",
        ["On Key"] = "Page.Jump('Page1')",
      } },
  },
})lua";

// The marker must stay in kProject: without it find() gives npos and replace() throws.
std::string ProjectText()
{
    std::string text = kProject;
    text.replace(text.find("@LOG@"), 5, EngineStage::kLogFunction);
    return text;
}

// The Plugins folder must exist already. A failed copy is reported with the fixture's name and the
// test goes on.
void Copy(const EngineStage& stage, const char* fixture, const char* name)
{
    const std::string from = TestPath(QZ_PLUGIN_FIXTURES) + "\\" + fixture;
    const std::string to = stage.Folder() + "\\Proj\\Plugins\\" + name;
    EXPECT_TRUE(CopyFileA(from.c_str(), to.c_str(), FALSE)) << fixture;
}

// CreateDirectoryA makes one level at a time, so Proj comes before Plugins and Plugins before fx.
void MakePluginsFolder(const EngineStage& stage)
{
    const std::string plugins = stage.Folder() + "\\Proj\\Plugins";
    CreateDirectoryA((stage.Folder() + "\\Proj").c_str(), nullptr);
    CreateDirectoryA(plugins.c_str(), nullptr);
    CreateDirectoryA((plugins + "\\fx").c_str(), nullptr);
    EXPECT_TRUE(CopyFileA(TestPath(QZ_LUA_FORWARDER).c_str(), (stage.Folder() + "\\lua5.1.dll").c_str(), FALSE));
    // The first "Wipe" found is in the sub-folder, and writes into its settings.
    Copy(stage, "wipewriter.tns", "fx\\wipefx.tns");
    Copy(stage, "wipe.tns", "wipe.tns");
    Copy(stage, "longname.tns", "longname.tns");
    Copy(stage, "otherarch.tns", "otherarch.tns");
    Copy(stage, "object.dll", "object.dll");
    // The page's object "O" asks for this name and must end up with a placeholder, not an
    // instance.
    Copy(stage, "object_sdk1.dll", "old.dll");
    Copy(stage, "act.dll", "act.dll");
    // The same plug-in under a second name, listed after missing.dll, so the list has a loadable
    // entry on either side of the one that fails.
    Copy(stage, "act.dll", "act2.dll");
    Copy(stage, "act_noregister.dll", "noregister.dll");
    Copy(stage, "act_sdk1.dll", "old_act.dll");
    // A file with a DLL's name but plain text inside; loading it is expected to give error 1100.
    FILE* text = fopen((plugins + "\\text.dll").c_str(), "w");
    fputs("not a DLL", text);
    fclose(text);
}

// The lines, in this order, each found after the one before.
::testing::AssertionResult InOrder(const std::string& log, std::initializer_list<std::string> lines)
{
    // The search position starts at zero in each call, so separate calls say nothing about the
    // order between their lists.
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = log.find(line, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "no \"" << line << "\" after offset " << at << " in:\n" << log;
        // Moving past the match makes a repeated entry need its own occurrence: the transition
        // line listed twice below must be in the log twice.
        at = found + line.size();
    }
    return ::testing::AssertionSuccess();
}

// The log once the pages were shown that many times.
std::string WaitForShows(const EngineStage& stage, int nShows)
{
    // The count runs from the start of the log, not from the call: Page1, Page2, Page1, Page2
    // makes 4. The text returned is the last one the poll read.
    std::string log;
    WaitUntil([&] {
        log = stage.Log();
        int nFound = 0;
        for (size_t at = log.find("show Page"); at != std::string::npos; at = log.find("show Page", at + 1))
            ++nFound;
        return nFound >= nShows;
    });
    return log;
}

TEST(PluginEngine, TransitionsObjectAndActionPluginsInOneRun)
{
    EngineStage stage("Plugins");
    MakePluginsFolder(stage);
    stage.WriteProject(ProjectText().c_str());
    // The child process inherits the environment as it is at its start, so the variable is set
    // before and can be cleared right after without touching the child's copy.
    SetEnvironmentVariableA("QZ_PLUGIN_LOG", (stage.Folder() + "\\log.txt").c_str());
    SetCursorPos(0, 0);
    Program program = Program::Start(stage.Executable());
    SetEnvironmentVariableA("QZ_PLUGIN_LOG", nullptr);

    // A missing action plug-in says so; the others load all the same.
    const MessageBoxInfo box = WaitForMessageBox(program.Pid());
    EXPECT_EQ(box.caption, "Load Error");
    EXPECT_EQ(box.text, "Failed to load plugin: " + stage.Folder() + "\\Proj\\Plugins\\missing.dll (#1)");
    PressButton(box.hwnd, "OK");
    const HWND frame = WaitForWindow(program.Pid(), nullptr, "Plugins");
    stage.WaitForLog("show Page1");
    const HWND view = FindChild(frame, nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    // The startup script ran before TestAction existed; the global functions already found its
    // table.
    EXPECT_TRUE(InOrder(stage.Log(), {"startup saw nil, globals see table"}));
    // Each instance: its events, the state, then the settings.
    EXPECT_TRUE(InOrder(stage.Log(), {"object.dll: create high", "object.dll: 11", "object.dll: 10 0",
                                      "object.dll: 10 1", "object.dll: 12", "object.dll: 8 color=red",
                                      "object.dll: 5 20 20 120 80 visible 1 enabled 1"}));
    // A search of its own from the top, since the order of W's lines against P's is not what is
    // checked.
    EXPECT_TRUE(InOrder(stage.Log(), {"object.dll: 8 window"}));
    EXPECT_EQ(stage.Log().find("old.dll: create"), std::string::npos);
    Settle(300);
    Bitmap shot = CaptureClient(view);
    // Inside P, which covers 20 to 120 across and 20 to 80 down; its settings ask for red.
    EXPECT_EQ(shot.Pixel(60, 50), kRed);
    // The plug-ins that cannot be had show the kind's placeholder.
    EXPECT_EQ(shot.Pixel(175, 295), kWhite);
    // Five pixels inside the lower right corner of "O" (220 + 160, 200 + 100), as the point before
    // is for "M".
    EXPECT_EQ(shot.Pixel(375, 295), kWhite);
    // No object covers this point, so the page's own background shows.
    EXPECT_EQ(shot.Pixel(500, 300), kGrey);
    const HWND window = FindChild(view, "Static", "plug-in");
    ASSERT_NE(window, nullptr);

    PressKey(view, 'A');
    // "A done" is the step's last line, so the returned log holds everything the step wrote.
    const std::string afterA = stage.WaitForLog("A done");
    EXPECT_TRUE(InOrder(afterA, {"ping hi at Page1 -> P -> On Ping"}));
    const size_t ptrAt = afterA.find("ptr ");
    const size_t createAt = afterA.find("object.dll: create high ");
    ASSERT_NE(ptrAt, std::string::npos);
    // Skips the four characters of "ptr " and stops at the line's end.
    const std::string ptr = afterA.substr(ptrAt + 4, afterA.find('\n', ptrAt) - ptrAt - 4);
    // The pointer of the first instance, whole.
    EXPECT_EQ(afterA.substr(createAt + 24, ptr.size()), ptr);
    // 4294967296 is 2 to the 32nd: a larger pointer would not survive being cut to 32 bits on its
    // way through Lua.
    EXPECT_GT(std::stod(ptr), 4294967296.0);
    // The bad pointers 0, -1, NaN and 12345 were fired with e_Msg=1, so a "ping 1" would mean that
    // one of them reached an object.
    EXPECT_EQ(afterA.find("ping 1"), std::string::npos);
    // act.dll was already loaded at start: loading it again succeeds, yet the registrations stay
    // at 1. Hiding P leaves it enabled.
    EXPECT_TRUE(InOrder(afterA, {"unknown nil 0", "add 5", "load act.dll 0", "load noregister.dll 1100",
                                 "load old_act.dll 1140", "load missing.dll 1000", "load text.dll 1100",
                                 "registrations 1", "W 300 20 100 50", "other kind nil 1100",
                                 "object.dll: 5 20 20 120 80 visible 0 enabled 1", "visible false true"}));
    RECT rect = {};
    GetWindowRect(window, &rect);
    // GetWindowRect answers in screen coordinates; the rectangle is mapped as two points into the
    // view's, where SetPos put the window at 300.
    MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 300);
    EXPECT_EQ(rect.right - rect.left, 100);
    EXPECT_EQ(rect.bottom - rect.top, 50);

    // To the second page through the transition, and back, and there again.
    PressKey(view, 'B');
    stage.WaitForLog("show Page2");
    EXPECT_EQ(CaptureClient(view).Pixel(500, 300), kGreen);
    // Page1 has no step for 'C', but Page2 jumps back on any key.
    PressKey(view, 'C');
    WaitForShows(stage, 3);
    PressKey(view, 'B');
    const std::string jumps = WaitForShows(stage, 4);
    // The page's size is the view's client area; the objects let go of
    // their windows before the transition draws.
    RECT client = {};
    GetClientRect(view, &client);
    // The expected text is built from the real client area, as the window need not have a fixed
    // size on every desktop.
    const std::string transition = "wipefx.tns: transition " + std::to_string(client.right) + " " +
                                   std::to_string(client.bottom) + " 0 0 view of \"Plugins\" settings \"dir=1\"";
    EXPECT_TRUE(InOrder(jumps, {"more messages true", "close Page1", "object.dll: 6", transition, "preload Page2",
                                "show Page2", "object.dll: create", "object.dll: 12", "object.dll: delete",
                                "preload Page1", "show Page1", "close Page1", transition, "show Page2"}));

    // A plug-in's script error is any script's error.
    PressKey(view, 'C');
    // The fifth show is Page1 again; only its "On Key" knows the step for 'F'.
    WaitForShows(stage, 5);
    PressKey(view, 'F');
    const MessageBoxInfo error = WaitForMessageBox(program.Pid());
    EXPECT_EQ(error.caption, "Error");
    EXPECT_NE(error.text.find("failed in the plug-in with 42"), std::string::npos) << error.text;
    PressButton(error.hwnd, "OK");

    PressCloseBox(frame);
    EXPECT_EQ(program.WaitForExit(kExitTimeoutMs), 0);
    // The state closed while the object plug-in was still there.
    EXPECT_TRUE(InOrder(stage.Log(), {"object.dll: gc", "object.dll: unloaded"}));
}

}  // namespace
