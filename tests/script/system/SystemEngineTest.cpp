// The System and Window libraries inside the running engine: what Wine's
// version setting makes of the system's name, the pointer and keys as the
// page sees them, the main window closed through Window.Close, and another
// program's window ordered into the topmost band.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;

std::string Project(const char* title, const std::string& pageEvents, const std::string& projectEvents = "")
{
    return std::string("return { Settings = { Title = \"") + title + "\", PageWidth = 300, PageHeight = 200, " +
           "GlobalFunctions = [[" + EngineStage::kLogFunction + "]], Events = { " + projectEvents +
           " } }, Pages = { { Name = \"Page1\", Events = { " + pageEvents + " } } } }";
}

// A Wine setting for one executable name while the object lives.
class WineVersionFor
{
public:
    WineVersionFor(const std::string& executable, const char* version)
        : m_key("Software\\Wine\\AppDefaults\\" + executable)
    {
        ::RegSetKeyValueA(HKEY_CURRENT_USER, m_key.c_str(), "Version", REG_SZ, version, DWORD(strlen(version) + 1));
    }
    ~WineVersionFor() { ::RegDeleteTreeA(HKEY_CURRENT_USER, m_key.c_str()); }

private:
    std::string m_key;
};

// Waits as WaitUntil does, answering meanwhile the messages that other
// programs send this test's windows.
bool AnsweringUntil(const std::function<bool()>& done)
{
    return WaitUntil([&] {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&message);
        return done();
    });
}

}  // namespace

TEST(SystemInTheEngine, TheSystemsNameFollowsWinesVersion)
{
    // What Wine 8 reports under each setting, as measured: its win7 is a
    // server product and its win2008r2 a workstation; win10 gives the
    // engine, whose manifest names no later Windows, version 6.2.
    const struct
    {
        const char* version;
        const char* expected;
    } cases[] = {
        {"winxp", "Windows XP 0 5.1 1"},
        {"win2003", "Windows Server 2003 0 5.2 3"},
        {"win7", "Windows Server 2008 R2 0 6.1 3"},
        {"win2008r2", "Windows 7 0 6.1 1"},
        {"win10", " 0 6.2 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        EngineStage stage(std::string("OSName_") + c.version);
        WineVersionFor setting(std::string("OSName_") + c.version + ".exe", c.version);
        stage.WriteProject(Project("Names", R"lua(["On Show"] = [[
            local name = System.GetOSName()
            local code = Application.GetLastError()
            local v = System.GetOSVersionInfo()
            log(name .. " " .. code .. " " .. v.MajorVersion .. "." .. v.MinorVersion .. " " .. v.ProductType)
            Application.Exit()]])lua")
                               .c_str());
        Program engine = Program::Start(stage.Executable());
        EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
        EXPECT_EQ(stage.Log(), std::string(c.expected) + "\n");
    }
}

TEST(SystemInTheEngine, PointerKeysClockAndCloseOfTheMainWindow)
{
    EngineStage stage("SystemFacts");
    stage.WriteProject(Project("Facts", R"lua(
        ["On Show"] = [[
            local before = os.time()
            local date, time = System.GetDate(2), System.GetTime(0)
            local after = os.time()
            log("clock " .. tostring(date == os.date("%Y-%m-%d", before) or date == os.date("%Y-%m-%d", after))
                .. " " .. tostring(time == os.date("%H:%M:%S", before) or time == os.date("%H:%M:%S", after)))
            local display = System.GetDisplayInfo()
            log("display " .. tostring(display.Width > 0 and display.Height > 0 and display.ColorDepth >= 8))
            log("shown")]],
        ["On Key"] = [[
            log("key " .. e_Key .. " " .. tostring(System.IsKeyDown(e_Key)))
            local client, screen = System.GetMousePosition(), System.GetMousePosition(true, 12345)
            log(string.format("pointer %d,%d %d,%d", client.X, client.Y, screen.X, screen.Y))
            for handle, title in pairs(Window.EnumerateTitles()) do
                if title == "Facts" then Window.Close(tonumber(handle), 1) end
            end
            log("closing " .. Application.GetLastError())]],
        ["On Close"] = [[log("On Close")]])lua",
                               R"lua(["On Shutdown"] = [[log("On Shutdown")]])lua")
                           .c_str());
    // The pointer is the X server's: a program that reads it asks the server
    // (the system's own note of it serves only for a moment after a move),
    // and a move another program asked for lands there only once the
    // server gets to it, late on a loaded machine. Moved before the engine
    // starts, it is there before the engine can ask.
    ::SetCursorPos(300, 200);
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Facts");
    ASSERT_NE(frame, nullptr);
    HWND view = FindChild(frame, nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    stage.WaitForLog("shown");
    POINT client = {300, 200};
    ::ScreenToClient(frame, &client);
    PressKeyWith(view, 0, 'K');
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
    EXPECT_EQ(stage.Log(), "clock true true\ndisplay true\nshown\nkey 75 true\npointer " + std::to_string(client.x) +
                               "," + std::to_string(client.y) + " 300,200\nclosing 0\nOn Close\nOn Shutdown\n");
}

TEST(SystemInTheEngine, AFontRegisteredInTheRunUnregisters)
{
    // Fonts of a family of their own, and a plain copy of a font the system
    // already holds (it takes the file without a face of its own); each file
    // named whole, through "..", with forward slashes, or relative to the
    // source folder for the permanent registration.
    EngineStage stage("FontsInTheRun");
    stage.WriteProject(Project("Fonts", R"lua(["On Show"] = [[
            local fontsKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts"
            local source = io.open("Z:\\usr\\share\\wine\\fonts\\tahoma.ttf", "rb")
            local bytes = source:read("*a")
            source:close()
            local function copy(name, family)
                local f = io.open(_SourceFolder .. "\\" .. name, "wb")
                local wide = "\0" .. family:gsub(".", "%0\0"):sub(1, -2)
                f:write((bytes:gsub("Tahoma", family):gsub("%zT%za%zh%zo%zm%za", wide)))
                f:close()
            end
            local function step(f, ...)
                f(...)
                return Application.GetLastError()
            end
            local cases = {{"Own1.ttf", "QZOwn1", ""}, {"Plain.ttf", "Tahoma", ""}, {"Own2.ttf", "QZOwn2", "sub\\..\\"},
                           {"Own3.ttf", "QZOwn3", "/"}}
            for _, case in ipairs(cases) do
                local name, family, way = case[1], case[2], case[3]
                copy(name, family)
                local file = _SourceFolder .. "\\" .. way .. name
                if way == "/" then file = (_SourceFolder .. "\\" .. name):gsub("\\", "/") end
                local value = name .. " (QZ test)"
                log(table.concat({name, step(System.RegisterFont, file, "", false),
                                  step(System.UnregisterFont, file, "", false),
                                  step(System.RegisterFont, name, value),
                                  tostring(Registry.GetValue(3, fontsKey, value, false) ~= ""),
                                  step(System.UnregisterFont, name, value),
                                  tostring(Registry.GetValue(3, fontsKey, value, false) ~= ""),
                                  step(System.UnregisterFont, name, value)}, " "))
            end
            Application.Exit()]])lua")
                           .c_str());
    Program engine = Program::Start(stage.Executable());
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
    // Each: added and removed; added with its value, removed with it; a
    // second removal finds nothing.
    EXPECT_EQ(stage.Log(), "Own1.ttf 0 0 0 true 0 false 1811\n"
                           "Plain.ttf 0 0 0 true 0 false 1811\n"
                           "Own2.ttf 0 0 0 true 0 false 1811\n"
                           "Own3.ttf 0 0 0 true 0 false 1811\n");
}

// A page's script puts a window of another program (this test's) into the
// topmost band and out again; this program sees it so itself.
TEST(SystemInTheEngine, WindowSetOrderMovesAnotherProgramsWindowInAndOutOfTheTopmostBand)
{
    HWND window = ::CreateWindowExA(0, "STATIC", "QZ Order Target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 200, 100,
                                    nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const auto topmost = [window] { return (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    const std::string handle = std::to_string(static_cast<long>(reinterpret_cast<LONG_PTR>(window)));
    EngineStage stage("WindowOrder");
    stage.WriteProject(Project("Order", "[\"On Show\"] = [[Window.SetOrder(" + handle +
                                            ", -1) log('topmost ' .. Application.GetLastError())]],"
                                            " [\"On Key\"] = [[Window.SetOrder(" +
                                            handle + ", -2) Application.Exit()]]")
                           .c_str());
    Program engine = Program::Start(stage.Executable());
    EXPECT_TRUE(AnsweringUntil([&] { return stage.Log() == "topmost 0\n"; }));
    EXPECT_TRUE(topmost());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Order");
    ASSERT_NE(frame, nullptr);
    PressKeyWith(FindChild(frame, nullptr, nullptr), 0, 'K');
    EXPECT_TRUE(AnsweringUntil([&] { return !topmost(); }));
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
    ::DestroyWindow(window);
}
