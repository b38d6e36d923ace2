// The main window as a user and a project meet it: the close sequence with
// its refusals, events and database unloading, keys, resizing, size limits
// and page timers. Scripts append what they see to log.txt beside the
// engine, one entry per line.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;

std::string Project(const std::string& settings, const std::string& pages, const std::string& globals = "")
{
    return std::string("return { Settings = { Title = \"Frame\", GlobalFunctions = [[") + EngineStage::kLogFunction +
           "\n" + globals + "]], " + settings + " }, Pages = { " + pages + " } }";
}

struct EngineRun
{
    EngineStage stage;
    Program engine;
    HWND frame = nullptr;

    EngineRun(const char* name, const std::string& description) : stage(name)
    {
        stage.WriteProject(description.c_str());
        engine = Program::Start(stage.Executable());
        frame = WaitForWindow(engine.Pid(), nullptr, "Frame");
    }
};

}  // namespace

TEST(MainFrame, CloseIsRefusedOnlyWhileQueryAllowProjectCloseReturnsFalse)
{
    const struct
    {
        const char* answer;
        bool refused;
    } cases[] = {{"false", true}, {"nil", false}, {"true", false}, {"0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The first close asks and gets the answer; a second one is allowed.
        EngineRun run("QueryClose",
                      Project("Events = { [\"On Shutdown\"] = [[log('shutdown')]] }", "{ Name = \"Main\" }",
                              std::string("local asked = 0\nfunction QueryAllowProjectClose() "
                                          "asked = asked + 1 log('asked') if asked == 1 then return ") +
                                  c.answer + " end end"));
        ASSERT_NE(run.frame, nullptr);
        PressCloseBox(run.frame);
        run.stage.WaitForLog("asked");
        if (c.refused) {
            EXPECT_TRUE(IsWindowVisible(run.frame));
            PressCloseBox(run.frame);
        }
        EXPECT_EQ(run.engine.WaitForExit(kExitTimeoutMs), 0);
        EXPECT_EQ(run.stage.Log(), c.refused ? "asked\nasked\nshutdown\n" : "asked\nshutdown\n");
    }
}

TEST(MainFrame, ClosesWithPageCloseThenShutdownThenDatabasesAndTheExitCodeOfShutdown)
{
    // SQLite3 is a handle with a close method; MySQL only looks like one
    // and must not be called. Application.Exit in "On Shutdown" asks to
    // close again while the close is under way.
    EngineRun run("CloseOrder",
                  Project("Events = { [\"On Shutdown\"] = [[log('Project -> On Shutdown') Application.Exit(7) "
                          "log('not reached')]] }",
                          "{ Name = \"Main\", Events = { [\"On Close\"] = [[log(this .. ' -> On Close')]] } }",
                          "MySQL = { close = function() log('MySQL table closed') end }\n"
                          "SQLite3 = newproxy(true)\n"
                          "getmetatable(SQLite3).__index = { close = function(self) log('SQLite3 closed') end }"));
    ASSERT_NE(run.frame, nullptr);
    PressCloseBox(run.frame);
    EXPECT_EQ(run.engine.WaitForExit(kExitTimeoutMs), 7);
    EXPECT_EQ(run.stage.Log(), "Main -> On Close\nProject -> On Shutdown\nSQLite3 closed\n");
}

TEST(MainFrame, ACloseDuringARunningScriptWaitsForItToEnd)
{
    // The error box of "On Show" keeps its script running; the close
    // arrives through the box's message loop.
    EngineRun run("CloseWaits", Project("Events = { [\"On Shutdown\"] = [[log('shutdown')]] }",
                                        "{ Name = \"Main\", Events = { [\"On Show\"] = [[error('held open')]] } }"));
    ASSERT_NE(run.frame, nullptr);
    MessageBoxInfo box = WaitForMessageBox(run.engine.Pid());
    ASSERT_NE(box.hwnd, nullptr);
    PostMessageA(run.frame, WM_CLOSE, 0, 0);
    run.stage.WaitForLog("shutdown");
    EXPECT_TRUE(IsWindow(box.hwnd)) << "the close took the script's box down";
    EXPECT_TRUE(PressButton(box.hwnd, "OK"));
    EXPECT_EQ(run.engine.WaitForExit(kExitTimeoutMs), 0);
    EXPECT_EQ(run.stage.Log(), "shutdown\n");
}

TEST(MainFrame, APageShownWhileACloseWaitsKeepsTheProjectRunning)
{
    // While "On Show"'s box holds the close, a page timer shows page Two;
    // the project goes on and only the next close ends it. The timer starts
    // in the first "On Shutdown", so it cannot fire before the close arrives
    // however slowly the test finds the box, and after the close timer
    // has first found the script running.
    EngineRun run("CloseAbandoned",
                  Project("Events = { [\"On Shutdown\"] = [[log('shutdown')"
                          " if not timerStarted then timerStarted = true Page.StartTimer(300, 5) end]] }",
                          "{ Name = \"One\", Events = {"
                          " [\"On Show\"] = [[error('held open')]],"
                          " [\"On Timer\"] = [[Page.Jump('Two')]] } },"
                          "{ Name = \"Two\", Events = { [\"On Show\"] = [[log('Two shown')]] } }"));
    ASSERT_NE(run.frame, nullptr);
    MessageBoxInfo box = WaitForMessageBox(run.engine.Pid());
    ASSERT_NE(box.hwnd, nullptr);
    PostMessageA(run.frame, WM_CLOSE, 0, 0);
    run.stage.WaitForLog("Two shown");
    EXPECT_TRUE(PressButton(box.hwnd, "OK"));
    HWND frame = WaitForWindow(run.engine.Pid(), nullptr, "Frame");
    ASSERT_EQ(frame, run.frame) << "the abandoned close hid the window";
    PressCloseBox(frame);
    EXPECT_EQ(run.engine.WaitForExit(kExitTimeoutMs), 0);
    EXPECT_EQ(run.stage.Log(), "shutdown\nTwo shown\nshutdown\n");
}

TEST(MainFrame, KeysRunThePageOnKeyWithTheKeyAndModifiers)
{
    EngineRun run("Keys", Project("", "{ Name = \"Main\", Events = { [\"On Show\"] = [[log('shown')]],"
                                      " [\"On Key\"] = [[log(this .. ' ' .. e_Key .. ' ' .. "
                                      "tostring(e_Modifiers.ctrl) .. tostring(e_Modifiers.alt) .. "
                                      "tostring(e_Modifiers.shift))]] } }"));
    ASSERT_NE(run.frame, nullptr);
    run.stage.WaitForLog("shown");
    PressKey(run.frame, 'A');
    PressKey(run.frame, VK_F5);
    run.stage.WaitForLog("Main 116 ");
    EXPECT_EQ(run.stage.Log(), "shown\nMain 65 falsefalsefalse\nMain 116 falsefalsefalse\n");
    PressCloseBox(run.frame);
    EXPECT_EQ(run.engine.WaitForExit(kExitTimeoutMs), 0);
}

TEST(MainFrame, ResizingRunsTheSizeEventsOfAResizableProjectOnly)
{
    for (const bool resizable : {true, false}) {
        SCOPED_TRACE(resizable);
        EngineRun run(
            "Sizes",
            Project(std::string("Resizable = ") + (resizable ? "true" : "false") +
                        ", PageWidth = 320, PageHeight = 200, Events = { [\"On Size\"] = [[log('Project ' .. "
                        "e_WindowWidth .. 'x' .. e_WindowHeight .. ' ' .. e_PageWidth .. 'x' .. e_PageHeight .. "
                        "' ' .. e_Type)]] }",
                    "{ Name = \"Main\", Events = { [\"On Size\"] = [[log(this .. ' ' .. e_PageWidth)]] } }"));
        ASSERT_NE(run.frame, nullptr);
        // Sent, so the events have run when the call returns.
        MoveWindow(run.frame, 10, 10, 500, 400, TRUE);
        RECT client;
        GetClientRect(run.frame, &client);
        const std::string projectLine = "Project 500x400 " + std::to_string(client.right) + "x" +
                                        std::to_string(client.bottom) + " 0\nMain " + std::to_string(client.right) +
                                        "\n";
        const std::string log = run.stage.Log();
        if (resizable)
            EXPECT_NE(log.find(projectLine), std::string::npos) << log;
        else
            EXPECT_EQ(log, "");
        PressCloseBox(run.frame);
        EXPECT_EQ(run.engine.WaitForExit(kExitTimeoutMs), 0);
    }
}

TEST(MainFrame, SizeLimitsComeFromTheProjectMinimumAndGOnGetMinMaxInfo)
{
    const struct
    {
        const char* function;
        bool scriptWidth;  // the width is 300 from the script
    } cases[] = {
        {"", false},
        {"function g_OnGetMinMaxInfo() return { MinX = 300 } end", true},
        {"function g_OnGetMinMaxInfo() return { MinX = 300.9 } end", true},
        {"function g_OnGetMinMaxInfo() return { MinX = '300' } end", false},
        {"function g_OnGetMinMaxInfo() return 300 end", false},
        {"function g_OnGetMinMaxInfo() error('__NOREPORT__', 0) end", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        EngineRun run("MinMax",
                      Project("Resizable = true, PageWidth = 320, PageHeight = 200, MinWidth = 100, MinHeight = 80",
                              "{ Name = \"Main\" }", c.function));
        ASSERT_NE(run.frame, nullptr);
        RECT window, client;
        GetWindowRect(run.frame, &window);
        GetClientRect(run.frame, &client);
        const LONG extraWidth = window.right - window.left - client.right;
        MoveWindow(run.frame, 10, 10, 20, 20, TRUE);
        GetWindowRect(run.frame, &window);
        GetClientRect(run.frame, &client);
        EXPECT_EQ(window.right - window.left, c.scriptWidth ? 300 : 100 + extraWidth);
        EXPECT_EQ(client.bottom, 80) << "the height is the project's minimum";
        PressCloseBox(run.frame);
        EXPECT_EQ(run.engine.WaitForExit(kExitTimeoutMs), 0);
    }
}

TEST(MainFrame, PageTimersTickIntoOnTimerUntilStopped)
{
    // Timer 7 ticks twice, then stops itself and starts timer 1 (the close
    // timer's number), whose tick exits with its id.
    EngineRun run("Timers",
                  Project("",
                          "{ Name = \"Main\", Events = {"
                          " [\"On Show\"] = [[ticks = 0 Page.StartTimer(30, 7)]],"
                          " [\"On Timer\"] = [[log(this .. ' ' .. e_ID)"
                          " if e_ID == 1 then Application.Exit(e_ID + 10) end"
                          " ticks = ticks + 1 if ticks == 2 then Page.StopTimer(7) Page.StartTimer(30, 1) end]] } }"));
    ASSERT_NE(run.frame, nullptr);
    EXPECT_EQ(run.engine.WaitForExit(kExitTimeoutMs), 11);
    EXPECT_EQ(run.stage.Log(), "Main 7\nMain 7\nMain 1\n");
}
