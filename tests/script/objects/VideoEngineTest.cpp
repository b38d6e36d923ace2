// Video objects in a published engine: the player, its bar and the
// placeholder as the page shows them, a masked player over a hotspot on a
// page and in a dialog, and, where the system's graph renders the movies
// written at build time, playing, looping, seeking and full screen.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"
#include "tests/testpaths/TestPaths.h"

#include <objbase.h>
#include <strmif.h>
#include <uuids.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace qzdrv;

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// Logs "button <type>" for each mouse button over a page or dialog.
const char kButtonEvent[] = "[\"On Mouse Button\"] = [[log(\"button \" .. e_Type)]],";

// A project with one red 400 x 300 page holding `objects`, whose "On Show"
// logs "shown" and runs `pageShow`, and with the dialogs given.
std::string Project(const std::string& title, const std::string& objects, const std::string& dialogs = "",
                    const std::string& pageShow = "")
{
    return "return { Settings = { Title = \"" + title +
           "\", PageWidth = 400, PageHeight = 300, GlobalFunctions = [==[" + EngineStage::kLogFunction +
           "]==] }, Pages = { { Name = \"Page1\", UseCustomSettings = true, BackgroundColor = 0x0000FF,"
           " Objects = { " +
           objects + " }, Events = { " + kButtonEvent + " [\"On Show\"] = [==[log(\"shown\") " + pageShow +
           "]==] } } }, Dialogs = { " + dialogs + " } }";
}

// A 160 x 120 video at (x, y) with a green stage and a blue bar, logging
// "<name> <event>" for its events.
std::string Video(const std::string& name, int x, int y, const std::string& more)
{
    std::string events;
    for (const char* event : {"On Play", "On Pause", "On Stop", "On Finish", "On Click"})
        events += std::string(" [\"") + event + "\"] = [[log(\"" + name + " " + (event + 3) + "\")]],";
    return "{ Type = \"Video\", ObjectName = \"" + name + "\", X = " + std::to_string(x) +
           ", Y = " + std::to_string(y) +
           ", Width = 160, Height = 120, StageColor = 0x00FF00, PanelColor = 0xFF0000, CPTime = 0, " + more +
           ", Events = {" + events + " } },";
}

// The visible player window in `container` that covers the point; null when none does.
HWND PlayerAt(HWND container, int x, int y)
{
    struct Search
    {
        HWND container;
        POINT point;
        HWND found;
    } search{container, {x, y}, nullptr};
    ::EnumChildWindows(
        container,
        [](HWND child, LPARAM param) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(param);
            if (WindowText(child) != "VideoWindow" || !::IsWindowVisible(child))
                return TRUE;
            RECT rect;
            ::GetWindowRect(child, &rect);
            ::MapWindowPoints(nullptr, s.container, reinterpret_cast<POINT*>(&rect), 2);
            if (!::PtInRect(&rect, s.point))
                return TRUE;
            s.found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A bitmap file, its left half black and its right half white.
void WriteHalfBlackMask(const std::string& path)
{
    Bitmap mask(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            mask.SetPixel(x, y, RGB(255, 255, 255));
    ASSERT_TRUE(mask.SaveBmp(path));
}

// The lines that begin with the prefix, without it.
std::vector<std::string> LinesOf(const std::string& log, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line.substr(prefix.size()));
    }
    return lines;
}

// When an entry reached the log.
Moment WaitForArrival(const EngineStage& stage, const std::string& entry)
{
    Moment moment;
    EXPECT_TRUE(WaitUntil([&] { return stage.Log().find(entry) != std::string::npos; }, moment))
        << "waiting for \"" << entry << "\" in the log:\n"
        << stage.Log();
    return moment;
}

// How many pixels of a rectangle of the picture are not `colour`.
int CountOther(const Bitmap& picture, const RECT& rect, COLORREF colour)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            count += picture.Pixel(x, y) != colour ? 1 : 0;
    return count;
}

}  // namespace

// No file: a player with its bar, the stage above the bar; a file that is
// missing: no player but the placeholder; bar style 0: the stage down to
// the bottom edge.
TEST(VideoEngine, ThePageShowsAPlayerThePlaceholderOrAPlayerWithoutBar)
{
    EngineStage stage("VideoLook");
    const std::string objects = Video("Empty", 0, 0, "VideoFile = \"\", CPStyle = 1, AutoStart = false") +
                                Video("Missing", 200, 0, "VideoFile = \"missing.avi\", CPStyle = 1") +
                                Video("Bare", 0, 150, "VideoFile = \"\", CPStyle = 0, AutoStart = false");
    stage.WriteProject(Project("VideoLook", objects).c_str());
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "VideoLook");
    ASSERT_NE(frame, nullptr);
    stage.WaitForLog("shown");
    ASSERT_TRUE(WaitUntil([&] { return PlayerAt(frame, 80, 60) != nullptr; }));
    // The players paint in their own time: the first one's stage tells.
    WaitUntil([&] { return CaptureClient(frame).Pixel(80, 40) == kGreen; });
    const Bitmap client = CaptureClient(frame);

    EXPECT_EQ(client.Pixel(80, 40), kGreen);
    EXPECT_EQ(client.Pixel(4, 116), kBlue) << "the bar";
    EXPECT_EQ(PlayerAt(frame, 280, 60), nullptr);
    EXPECT_GT(CountOther(client, RECT{200, 0, 360, 120}, kRed), 100) << "the placeholder";
    EXPECT_EQ(CountOther(client, RECT{200, 0, 360, 120}, kGreen), 160 * 120) << "no stage";
    ASSERT_NE(PlayerAt(frame, 80, 210), nullptr);
    EXPECT_EQ(client.Pixel(80, 190), kGreen);
    EXPECT_EQ(client.Pixel(4, 266), kGreen) << "no bar";
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
}

// A player cut by a half-black mask over a hotspot: the page shows through
// the black half and clicks there reach the hotspot; the white half is the
// player's, whose click runs its "On Click". Each press and release raises
// the container's "On Mouse Button" once. On a page and in a dialog.
TEST(VideoEngine, AMaskedPlayerLeavesItsBlackHalfToThePageBelow)
{
    const std::string objects = "{ Type = \"Hotspot\", ObjectName = \"Below\", X = 0, Y = 0, Width = 160,"
                                " Height = 120, Events = { [\"On Click\"] = [[log(\"Below Click\")]] } }," +
                                Video("V", 0, 0,
                                      "VideoFile = \"\", CPStyle = 0, AutoStart = false, MaskFile = \"mask.bmp\","
                                      " ApplyCustomMask = true, FitToObject = true");
    const std::string dialog = "{ Name = [[D]], Width = 300, Height = 200, DialogTitle = [[D]],"
                               " UseCustomSettings = true, BackgroundColor = 0x0000FF, Events = { " +
                               std::string(kButtonEvent) + " }, Objects = { " + objects + " } },";
    struct Case
    {
        const char* name;
        bool inDialog;
    };
    for (const Case& c : {Case{"VideoMaskPage", false}, Case{"VideoMaskDialog", true}}) {
        SCOPED_TRACE(c.name);
        EngineStage stage(c.name);
        WriteHalfBlackMask(stage.Folder() + "\\mask.bmp");
        const std::string project =
            c.inDialog ? Project(c.name, "", dialog, "DialogEx.Show(\"D\")") : Project(c.name, objects);
        stage.WriteProject(project.c_str());
        ::SetCursorPos(0, 0);
        Program engine = Program::Start(stage.Executable());
        HWND frame = WaitForWindow(engine.Pid(), nullptr, c.name);
        ASSERT_NE(frame, nullptr);
        HWND page = frame;
        if (c.inDialog) {
            HWND dialogWnd = WaitForWindow(engine.Pid(), "#32770", "D");
            ASSERT_NE(dialogWnd, nullptr);
            page = FindChild(dialogWnd, nullptr, "Flash");
            ASSERT_NE(page, nullptr);
        }
        ASSERT_TRUE(WaitUntil([&] { return PlayerAt(page, 120, 60) != nullptr; }));
        WaitUntil([&] { return CaptureClient(page).Pixel(130, 60) == kGreen; });
        const Bitmap client = CaptureClient(page);
        EXPECT_EQ(client.Pixel(30, 60), kRed) << "the page through the mask";
        EXPECT_EQ(client.Pixel(130, 60), kGreen) << "the stage";

        ClickHeld(page, 30, 60);
        stage.WaitForLog("Below Click\n");
        ClickHeld(page, 130, 60);
        stage.WaitForLog("V Click\n");
        EXPECT_EQ(LinesOf(stage.Log(), "Below "), std::vector<std::string>{"Click"});
        EXPECT_EQ(LinesOf(stage.Log(), "V "), std::vector<std::string>{"Click"});
        EXPECT_EQ(LinesOf(stage.Log(), "button "), (std::vector<std::string>{"0", "1", "0", "1"}));

        if (c.inDialog)
            PressKey(page, VK_ESCAPE);
        PressCloseBox(frame);
        EXPECT_EQ(engine.WaitForExit(20000), 0);
    }
}

namespace {

// Why the system's graph cannot render a movie; empty when it can.
std::string WhyTheGraphCannotRender(const std::string& path)
{
    ::CoInitialize(nullptr);
    IGraphBuilder* graph = nullptr;
    HRESULT hr = ::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                    reinterpret_cast<void**>(&graph));
    if (SUCCEEDED(hr)) {
        const std::wstring wide(path.begin(), path.end());
        hr = graph->RenderFile(wide.c_str(), nullptr);
        graph->Release();
    }
    ::CoUninitialize();
    if (SUCCEEDED(hr))
        return "";
    std::ostringstream why;
    why << "the system's graph does not render " << path << ": 0x" << std::hex << static_cast<unsigned long>(hr);
    return why.str();
}

// A top-level window of the process that covers the whole screen.
HWND FullScreenWindow(DWORD pid)
{
    struct Search
    {
        DWORD pid;
        HWND found;
    } search{pid, nullptr};
    ::EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(hwnd, &owner);
            RECT rect;
            if (owner != s.pid || !::IsWindowVisible(hwnd) || !::GetWindowRect(hwnd, &rect))
                return TRUE;
            if (rect.left > 0 || rect.top > 0 || rect.right < ::GetSystemMetrics(SM_CXSCREEN) ||
                rect.bottom < ::GetSystemMetrics(SM_CYSCREEN))
                return TRUE;
            s.found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Whether the movie's stage in the frame comes to show the colour: the
// renderer draws the frame it was sent in its own time.
bool ShowsAtLast(HWND frame, COLORREF colour)
{
    return WaitUntil([&] { return CaptureClient(frame).Pixel(80, 60) == colour; });
}

// A 40 x 30 hotspot at (x, 250) running `click`.
std::string Button(const std::string& name, int x, const std::string& click)
{
    return "{ Type = \"Hotspot\", ObjectName = \"" + name + "\", X = " + std::to_string(x) +
           ", Y = 250, Width = 40, Height = 30, Events = { [\"On Click\"] = [==[" + click + "]==] } },";
}

}  // namespace

namespace {

// A page with the two-second movie beside the engine as "A" (starting by
// itself), more objects, and the movie's path in the stage.
struct MovieStage
{
    MovieStage(const char* title, const std::string& objects) : stage(title)
    {
        const std::string movie = TestPath(QZ_VIDEO_FIXTURES "/red-blue.avi");
        EXPECT_TRUE(::CopyFileA(movie.c_str(), (stage.Folder() + "\\red-blue.avi").c_str(), FALSE));
        stage.WriteProject(
            Project(title, Video("A", 0, 0, "VideoFile = \"red-blue.avi\", CPStyle = 0") + objects).c_str());
        ::SetCursorPos(0, 0);
        engine = Program::Start(stage.Executable());
        frame = WaitForWindow(engine.Pid(), nullptr, title);
    }
    void Close()
    {
        PressCloseBox(frame);
        EXPECT_EQ(engine.WaitForExit(20000), 0);
    }
    // Whether `entry` reached the log after `input`; when it did not, the
    // failure tells a lost input from an engine that stopped answering its
    // window. Under load on Wine the engine was seen to stop for good while
    // showing or hiding the full-screen window as the looping movie drew:
    // its thread in Wine's X11 driver, the renderer's drawing thread in
    // Xlib's error path, each waiting for the other.
    ::testing::AssertionResult Logged(const std::string& entry, const char* input) const
    {
        std::string log;
        if (WaitUntil([&] { return (log = stage.Log()).find(entry) != std::string::npos; }))
            return ::testing::AssertionSuccess();
        const ::testing::AssertionResult answers = Answers();
        return ::testing::AssertionFailure()
               << "\"" << entry.substr(0, entry.size() - 1) << "\" never came after " << input << ", and "
               << (answers ? "the engine still answers its window" : answers.message()) << "; the log:\n"
               << log;
    }
    // Checked before each press: the driver places and raises the engine's
    // windows with calls that wait for the engine's thread without a limit.
    ::testing::AssertionResult Answers() const
    {
        const UINT kAnswerMs = 10000;
        DWORD_PTR answer = 0;
        if (::SendMessageTimeoutA(frame, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &answer) != 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the engine has stopped: its window has not answered for " << kAnswerMs / 1000 << " s";
    }

    EngineStage stage;
    Program engine;
    HWND frame = nullptr;
};

}  // namespace

// The two-second movie: "A" starts by itself and finishes after about two
// seconds; "L" loops, and each pass ends after the next one has started.
// Full screen covers the screen and Escape leaves it.
TEST(VideoEngine, MoviesPlayLoopAndFillTheScreenWhereTheGraphPlaysThem)
{
    const std::string why = WhyTheGraphCannotRender(TestPath(QZ_VIDEO_FIXTURES "/red-blue.avi"));
    if (!why.empty())
        GTEST_SKIP() << why;
    MovieStage movie(
        "VideoPlay",
        Video("L", 200, 0, "VideoFile = \"red-blue.avi\", CPStyle = 0, Loop = true") +
            Button("Full", 50,
                   "Video.SetFullScreen(\"A\", true) log(\"full \" .. tostring(Video.IsFullScreen(\"A\")))") +
            Button("Ask", 100, "log(\"asked \" .. tostring(Video.IsFullScreen(\"A\")))"));
    ASSERT_NE(movie.frame, nullptr);
    const EngineStage& stage = movie.stage;
    const Moment play = WaitForArrival(stage, "A Play\n");
    const Moment finish = WaitForArrival(stage, "A Finish\n");
    RecordProperty("played ms at least", static_cast<int>(finish.notYet - play.seen));
    RecordProperty("played ms at most", static_cast<int>(finish.seen - play.notYet));
    EXPECT_GT(static_cast<LONG>(finish.seen - play.notYet), 1000);
    EXPECT_LT(static_cast<LONG>(finish.notYet - play.seen), 5000);
    ASSERT_TRUE(WaitUntil([&] { return LinesOf(stage.Log(), "L ").size() >= 3; }));
    const std::vector<std::string> loop = LinesOf(stage.Log(), "L ");
    EXPECT_EQ(std::vector<std::string>(loop.begin(), loop.begin() + 3),
              (std::vector<std::string>{"Play", "Play", "Finish"}));

    ASSERT_TRUE(movie.Answers());
    ClickHeld(movie.frame, 70, 265);
    ASSERT_TRUE(movie.Logged("full true\n", "the press on Full"));
    HWND full = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return (full = FullScreenWindow(movie.engine.Pid())) != nullptr; }));
    if (full != nullptr) {
        PressKeyWith(full, 0, VK_ESCAPE);
        EXPECT_TRUE(WaitUntil([&] { return FullScreenWindow(movie.engine.Pid()) == nullptr; }));
    }
    ASSERT_TRUE(movie.Answers()) << "after Escape";
    ClickHeld(movie.frame, 120, 265);
    ASSERT_TRUE(movie.Logged("asked false\n", "the press on Ask"));
    movie.Close();
}

// Where a capture shows the renderer's frames: red while the first second
// plays, red again once the movie has finished and rests at its start, and
// blue after a seek to 1.5 seconds.
TEST(VideoEngine, CapturesShowTheRestingFrameAndASeekWhereTheRendererDraws)
{
    const std::string why = WhyTheGraphCannotRender(TestPath(QZ_VIDEO_FIXTURES "/red-blue.avi"));
    if (!why.empty())
        GTEST_SKIP() << why;
    MovieStage movie("VideoFrames",
                     Button("Seek", 0, "Video.Seek(\"A\", 4, 1.5) log(\"seeked \" .. Application.GetLastError())"));
    ASSERT_NE(movie.frame, nullptr);
    const EngineStage& stage = movie.stage;
    stage.WaitForLog("A Play\n");
    bool redShown = false;
    while (!redShown && stage.Log().find("A Finish") == std::string::npos)
        redShown = CaptureClient(movie.frame).Pixel(80, 60) == kRed;
    stage.WaitForLog("A Finish\n");
    if (!redShown) {
        movie.Close();
        GTEST_SKIP() << "the movie played, but no capture showed its frames";
    }
    EXPECT_TRUE(ShowsAtLast(movie.frame, kRed)) << "resting on the first frame";
    ClickHeld(movie.frame, 20, 265);
    stage.WaitForLog("seeked 0\n");
    EXPECT_TRUE(ShowsAtLast(movie.frame, kBlue)) << "after the seek";
    movie.Close();
}
