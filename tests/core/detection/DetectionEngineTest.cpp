// The missing-technology dialog of the running engine: what it lists, its
// buttons and keys, its checks while it shows, and what each outcome lets
// happen; and the main window that a mask shapes.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/Bitmap.h"
#include "tests/driver/GuiDriver.h"
#include "tests/driver/Program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;
const char kDialogTitle[] = "Needs tech";

// One page; the project's events and the page's log what runs. `globals`
// defines the detection functions; `detection` is the Detection table.
std::string DetectionProject(const std::string& globals, const std::string& detection, const std::string& settings = "")
{
    // The settings text lands in the middle of the Settings table, so whatever is passed must end
    // with a comma, as the mask test's does. The scripts sit in [==[ ]==] brackets, which let them
    // hold quotes, line breaks and plain ]] without escaping.
    return std::string("return {\n"
                       "  Settings = { Title = \"Needs\", PageWidth = 320, PageHeight = 240, ") +
           settings + "\n    GlobalFunctions = [==[" + EngineStage::kLogFunction + "\n" + globals +
           "]==],\n"
           "    Events = { [\"On Startup\"] = [==[log(\"startup\")]==], [\"On Shutdown\"] = [==[log(\"shutdown\")]==] "
           "} },\n"
           "  Pages = { { Name = \"Page1\", Events = { [\"On Show\"] = [==[log(\"show Page1\")]==],\n"
           "    [\"On Close\"] = [==[log(\"close Page1\")]==] } } },\n"
           "  Detection = " +
           detection + ",\n}";
}

// An entry's text. Across processes the system copies it as wide
// characters, into a buffer with room to spare.
std::string ListText(HWND list, int index)
{
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return "<none>";
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 4096, L'\0');
    const LRESULT copied =
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    std::string text;
    // Cutting each wide character to one byte is exact for the ASCII texts these tests use. If
    // LB_GETTEXT fails, copied is -1, the loop does not run and the text stays empty.
    for (LRESULT i = 0; i < copied; ++i)
        text += static_cast<char>(buffer[static_cast<size_t>(i)]);
    return text;
}

std::vector<std::string> ListTexts(HWND list)
{
    std::vector<std::string> texts;
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i)
        texts.push_back(ListText(list, i));
    return texts;
}

// The visible top-level dialogs of the process other than `except`.
std::vector<HWND> OtherDialogs(DWORD pid, HWND except)
{
    // EnumWindows takes a plain function pointer, so the lambda cannot capture anything. What it
    // needs and what it finds travel in this struct through the LPARAM.
    struct Search
    {
        DWORD pid;
        HWND except;
        std::vector<HWND> found;
    } search = {pid, except, {}};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            // #32770 is the window class Windows gives to dialogs, message boxes included, so this
            // finds error boxes as well as the detection dialog. That is why the caller names the
            // dialog to leave out.
            if (owner == s.pid && hwnd != s.except && IsWindowVisible(hwnd) && WindowClass(hwnd) == "#32770")
                s.found.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The message box that comes up over the detection dialog.
HWND WaitForBoxOver(DWORD pid, HWND dialog)
{
    // Set anew on each look, so it is null when no box came up in time; callers have to check for
    // that.
    HWND box = nullptr;
    WaitUntil([&] {
        const std::vector<HWND> found = OtherDialogs(pid, dialog);
        box = found.empty() ? nullptr : found.front();
        return box != nullptr;
    });
    return box;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST(Detection, ListsWhatIsMissingKeepsIgnoreForARequiredItemAndAbortEndsTheRunWithoutEvents)
{
    EngineStage stage("Needs");
    // SQLite3 becomes a userdata whose close function only logs, so the log can tell that an
    // aborted run still closes the database. QueryAllowProjectClose would refuse to close; it must
    // not even be asked.
    stage.WriteProject(
        DetectionProject(R"lua(
checks = 0
raised = 0
function DetectA()
  checks = checks + 1
  log("check " .. checks .. " A=" .. tostring(verA) .. " B=" .. tostring(verB) .. " D=" .. tostring(verD) .. " E=" .. tostring(verE))
  return nil
end
function DetectB() return "10.0.1.0" end
function DetectC() return "true" end
function DetectD() return "5" end
function DetectE() if raised < 2 then raised = raised + 1 error("E fails") end return nil end
function QueryAllowProjectClose() log("asked") return false end
SQLite3 = newproxy(true)
getmetatable(SQLite3).__index = { close = function() log("database closed") end }
)lua",
                         R"lua({ Title = "Needs tech", Message = "Get these:", Abort = "Stop", Ignore = "Skip",
        Help = "More", HelpShown = false,
        Items = {
          { Name = "Alpha", Function = "DetectA", RequiredVersion = "1.0", Required = true, VersionVariable = "verA",
            Link = "", Description = "first" },
          { Name = "Beta", Function = "DetectB", RequiredVersion = "9.0", VersionVariable = "verB" },
          { Name = "Gamma", Function = "DetectC", RequiredVersion = "1" },
          { Name = "Delta", Function = "DetectD", RequiredVersion = "", VersionVariable = "verD",
            Link = "http://example.invalid/d", Description = "fourth" },
          { Name = "Epsilon", Function = "DetectE", RequiredVersion = "1", VersionVariable = "verE" },
        } })lua")
            .c_str());

    Program engine = Program::Start(stage.Executable());
    // E raises in the first fill, before the dialog shows.
    MessageBoxInfo box = WaitForMessageBox(engine.Pid());
    ASSERT_NE(box.hwnd, nullptr);
    EXPECT_TRUE(Contains(box.text, "E fails")) << box.text;
    // Its box stays up past a check: no second box, no second check.
    Sleep(2500);
    // The wait is longer than the two seconds between checks, so a check running behind the open
    // box would have raised E's second error and logged "check 2".
    EXPECT_EQ(OtherDialogs(engine.Pid(), box.hwnd).size(), 0u);
    EXPECT_EQ(stage.Log(), "check 1 A=nil B=nil D=nil E=nil\n");
    PressButton(box.hwnd, "OK");

    HWND dialog = WaitForWindow(engine.Pid(), "#32770", kDialogTitle);
    ASSERT_NE(dialog, nullptr);
    // 1015 is the list, 1000 the message and 1016 the abort button. Ignore has IDCANCEL, and 3 is
    // the help button, although Windows names that value IDABORT.
    HWND list = GetDlgItem(dialog, 1015);
    // An entry is name, required version, link and description, joined by line ends. Empty parts
    // keep their line: Delta has nothing between its name and its link, and Epsilon ends with two
    // line ends.
    EXPECT_EQ(ListTexts(list),
              (std::vector<std::string>{"Alpha\n1.0\n\nfirst", "Delta\n\nhttp://example.invalid/d\nfourth",
                                        "Epsilon\n1\n\n"}));
    EXPECT_EQ(WindowText(GetDlgItem(dialog, 1000)), "Get these:");
    HWND abort = GetDlgItem(dialog, 1016);
    HWND ignore = GetDlgItem(dialog, IDCANCEL);
    EXPECT_EQ(WindowText(abort), "Stop");
    EXPECT_EQ(WindowText(ignore), "Skip");
    EXPECT_TRUE(IsWindowEnabled(abort));
    EXPECT_FALSE(IsWindowEnabled(ignore)) << "a required item is missing";
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 3)));

    // The hidden help button leaves the pair centred.
    RECT client, a, i;
    GetClientRect(dialog, &client);
    GetWindowRect(abort, &a);
    GetWindowRect(ignore, &i);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&a), 2);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&i), 2);
    // The space left of Abort must equal the space right of Ignore; one pixel is allowed because
    // an odd remainder cannot be halved.
    EXPECT_LE(std::abs((a.left - client.left) - (client.right - i.right)), 1);

    // The second check's box, then the versions the first check left.
    HWND second = WaitForBoxOver(engine.Pid(), dialog);
    // E raises only while raised is below 2: once in the first fill and once here. Later checks
    // stay quiet, so no further box gets in the way of the keys and the button below.
    ASSERT_NE(second, nullptr);
    const std::string log = stage.WaitForLog("check 2");
    PressButton(second, "OK");
    ASSERT_TRUE(WaitForWindowGone(second));
    EXPECT_TRUE(Contains(log, "check 2 A=0.0.0.0 B=10.0.1.0 D=5 E=0.0.0.0\n")) << log;

    // Escape and Enter do not pass a missing required item.
    PressKey(dialog, VK_ESCAPE);
    PressKey(dialog, VK_RETURN);
    // The keys need time to take effect; without the wait the dialog would pass as still visible
    // before it had handled them.
    Settle(500);
    EXPECT_TRUE(IsWindowVisible(dialog));

    PressButton(dialog, "Stop");
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
    // Read after the program has ended, so an event missing from the log can no longer turn up
    // late.
    const std::string end = stage.Log();
    EXPECT_TRUE(Contains(end, "database closed")) << end;
    for (const char* never : {"startup", "show Page1", "close Page1", "shutdown", "asked"})
        EXPECT_FALSE(Contains(end, never)) << never << " in " << end;
}

TEST(Detection, AllPresentShowsNoDialogAndTheRunStarts)
{
    EngineStage stage("Present");
    stage.WriteProject(DetectionProject("function Found() log(\"detected\") return \"2.0\" end",
                                        R"lua({ Title = "Needs tech", Items = {
          { Name = "One", Function = "Found", RequiredVersion = "1.5", Required = true },
        } })lua")
                           .c_str());
    Program engine = Program::Start(stage.Executable());
    const std::string log = stage.WaitForLog("show Page1");
    // The exact text fixes both order and number: the function ran once, before On Startup, and
    // its 2.0 meets the required 1.5.
    EXPECT_EQ(log, "detected\nstartup\nshow Page1\n");
    // Page1 is already showing at this point, and the dialog would have had to come before it.
    EXPECT_EQ(FindWindowA("#32770", kDialogTitle), nullptr);
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Needs");
    ASSERT_NE(frame, nullptr);
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
}

TEST(Detection, AnInstalledTechnologyLeavesTheListAndTheLastOneStartsTheRun)
{
    EngineStage stage("Install");
    const std::string marker = stage.Folder() + "\\installed.txt";
    // Each function looks for a file in the source folder, so the test "installs" a technology by
    // creating that file while the dialog is up.
    stage.WriteProject(DetectionProject(R"lua(
function Installed(name)
  local f = io.open(_SourceFolder .. "\\" .. name, "r")
  if f then f:close() return "1.0" end
  return nil
end
function DetectOne() return Installed("one.txt") end
function DetectTwo() return Installed("two.txt") end
)lua",
                                        R"lua({ Title = "Needs tech", Items = {
          { Name = "One", Function = "DetectOne", RequiredVersion = "1.0", Required = true },
          { Name = "Two", Function = "DetectTwo", RequiredVersion = "1.0" },
        } })lua")
                           .c_str());
    Program engine = Program::Start(stage.Executable());
    HWND dialog = WaitForWindow(engine.Pid(), "#32770", kDialogTitle);
    ASSERT_NE(dialog, nullptr);
    HWND list = GetDlgItem(dialog, 1015);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);

    // The list is checked again every two seconds: what the test's looks
    // tell of when it changed, their own lateness aside, comes within them.
    {
        std::ofstream(stage.Folder() + "\\one.txt") << "x";
    }
    // Taken once the file is closed, so the time counts from when the function could first find
    // it.
    DWORD written = GetTickCount();
    Moment changed;
    EXPECT_TRUE(WaitUntil([&] { return SendMessageA(list, LB_GETCOUNT, 0, 0) == 1; }, changed));
    // The cast keeps the difference signed. Had the list changed just before the time was taken,
    // say 5 ms earlier, the result is -5 and passes; unsigned it would be 4294967291. It also
    // holds when the tick count wraps.
    EXPECT_LT(static_cast<LONG>(changed.notYet - written), 2500);
    EXPECT_EQ(ListText(list, 0), "Two\n1.0\n\n");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDCANCEL))) << "only an optional item is missing";
    // The run waits behind the dialog: as long as Two is missing, not even On Startup has been
    // logged.
    EXPECT_EQ(stage.Log(), "");

    {
        std::ofstream(stage.Folder() + "\\two.txt") << "x";
    }
    written = GetTickCount();
    Moment gone;
    // Nobody presses a button here. The check that finds nothing missing closes the dialog by
    // itself, and the run goes on as if all had been present from the start.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, gone));
    EXPECT_LT(static_cast<LONG>(gone.notYet - written), 2500);
    EXPECT_EQ(stage.WaitForLog("show Page1"), "startup\nshow Page1\n");
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Needs");
    ASSERT_NE(frame, nullptr);
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
}

TEST(Detection, IgnoreAndEscapePassAnOptionalItem)
{
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Ignore");
        EngineStage stage(escape ? "Escape" : "Ignore");
        // The Globals script changes the texts before the dialog opens.
        stage.WriteProject(DetectionProject("function Missing() return nil end\n"
                                            "_tblNotificationMessages.MissingAXTitle = \"From globals\"\n"
                                            "_tblNotificationMessages.MissingAXCancel = nil\n",
                                            R"lua({ Title = "Needs tech", Items = {
          { Name = "Optional", Function = "Missing", RequiredVersion = "1" },
        } })lua")
                               .c_str());
        Program engine = Program::Start(stage.Executable());
        // Waiting for this title is itself a check: the project table says "Needs tech", and the
        // script's text must win over it.
        HWND dialog = WaitForWindow(engine.Pid(), "#32770", "From globals");
        ASSERT_NE(dialog, nullptr);
        HWND owner = GetWindow(dialog, GW_OWNER);
        ASSERT_NE(owner, nullptr);
        EXPECT_EQ(WindowText(owner), "From globals");
        // An absent key of the table gives an empty text.
        EXPECT_EQ(WindowText(GetDlgItem(dialog, IDCANCEL)), "");
        // The button's caption is empty here, so it is clicked by its handle; PressButton goes by
        // caption. Both ways out must lead to the same log.
        if (escape)
            PressKey(dialog, VK_ESCAPE);
        else
            PostMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        EXPECT_EQ(stage.WaitForLog("show Page1"), "startup\nshow Page1\n");
        HWND frame = WaitForWindow(engine.Pid(), nullptr, "Needs");
        ASSERT_NE(frame, nullptr);
        PressCloseBox(frame);
        EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
    }
}

TEST(Detection, PreviewsOfOnePageOrDialogShowNoDialog)
{
    EngineStage stage("Preview");
    std::string project = DetectionProject("function Missing() log(\"detect\") return nil end",
                                           R"lua({ Title = "Needs tech", Items = {
          { Name = "Required", Function = "Missing", RequiredVersion = "1", Required = true },
        } })lua");
    // The 8 is the length of "return {", with which the project text begins, so RunMode becomes
    // the first entry of the returned table.
    project.replace(project.find("return {"), 8, "return { RunMode = 2,");
    stage.WriteProject(project.c_str());
    Program engine = Program::Start(stage.Executable());
    // Neither "detect" nor "startup" comes before the page: this run mode skips the detection
    // although a required item is missing, and On Startup as well.
    EXPECT_EQ(stage.WaitForLog("show Page1"), "show Page1\n");
    EXPECT_EQ(FindWindowA("#32770", kDialogTitle), nullptr);
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Needs");
    ASSERT_NE(frame, nullptr);
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
}

TEST(Detection, AMaskShapesTheMainWindowToItsColouredPart)
{
    // The mask is 200 by 100 with its left half black. Stretched to the 790 by 545 page, the
    // coloured half starts at 790 / 2 = 395. At its own size it covers 100 to 200 across and 0 to
    // 100 down, and the rest of the window is cut away. A broken or absent file leaves the window
    // rectangular.
    const struct
    {
        const char* name;
        const char* mask;  // written as a PNG, or bytes that are no image
        bool stretch;
        RECT box;  // the region's bounds; empty: no region
    } cases[] = {
        {"Stretched", "png", true, {395, 0, 790, 545}},
        {"OwnSize", "png", false, {100, 0, 200, 100}},
        {"NoImage", "text", true, {0, 0, 0, 0}},
        {"NoFile", nullptr, true, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineStage stage(c.name);
        std::string project = DetectionProject("", "{ Title = \"\" }",
                                               std::string("WindowStyle = 4, MaskFile = \"mask.png\", StretchMask = ") +
                                                   (c.stretch ? "true" : "false") + ",");
        // 33 is the length of the text being replaced. The two must change together with the text
        // in DetectionProject, or the find fails or the cut falls in the wrong place.
        project.replace(project.find("PageWidth = 320, PageHeight = 240"), 33, "PageWidth = 790, PageHeight = 545");
        stage.WriteProject(project.c_str());
        if (c.mask != nullptr && std::string(c.mask) == "png") {
            // Black on the left half is cut away.
            Bitmap mask(200, 100);
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 200; ++x)
                    mask.SetPixel(x, y, x < 100 ? RGB(0, 0, 0) : RGB(200, 30, 30));
            ASSERT_TRUE(mask.SavePng(stage.Folder() + "\\mask.png"));
        } else if (c.mask != nullptr) {
            std::ofstream(stage.Folder() + "\\mask.png") << "no picture";
        }
        Program engine = Program::Start(stage.Executable());
        stage.WaitForLog("show Page1");
        HWND frame = WaitForWindow(engine.Pid(), nullptr, "Needs");
        ASSERT_NE(frame, nullptr);
        // GetWindowRgn copies into a region that must already exist, hence the empty one. It
        // answers ERROR for a window that has no region, which is what the last two cases expect.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        const int kind = GetWindowRgn(frame, region);
        RECT box = {};
        GetRgnBox(region, &box);
        if (c.box.right == 0) {
            EXPECT_EQ(kind, ERROR) << "rectangular";
        } else {
            // Stretching blends the colours where the halves meet.
            EXPECT_NEAR(box.left, c.box.left, 3);
            EXPECT_EQ(box.top, c.box.top);
            EXPECT_EQ(box.right, c.box.right);
            EXPECT_EQ(box.bottom, c.box.bottom);
            // 8 pixels to either side is well clear of the blended edge, for which 3 are allowed.
            // In the stretched case the points are at 387, cut away, and 403, kept.
            EXPECT_FALSE(PtInRegion(region, c.box.left - 8, 10)) << "the black half is cut away";
            EXPECT_TRUE(PtInRegion(region, c.box.left + 8, 10));
            // A theme change shapes the window again after the shape went.
            SetWindowRgn(frame, nullptr, TRUE);
            // SendMessageA returns only when the window has handled the message, so the region can
            // be read straight afterwards.
            SendMessageA(frame, WM_THEMECHANGED, 0, 0);
            EXPECT_NE(GetWindowRgn(frame, region), ERROR);
        }
        DeleteObject(region);
        PressCloseBox(frame);
        EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
    }
}

TEST(Detection, EntriesShowTheirOwnIconsAndOpenTheirTargets)
{
    EngineStage stage("Icons");
    // Solid icons with a magenta edge, which stays transparent.
    const struct
    {
        const char* file;
        COLORREF colour;
    } icons[] = {{"red.png", RGB(220, 0, 0)}, {"blue.png", RGB(0, 0, 220)}};
    for (const auto& icon : icons) {
        Bitmap picture(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                picture.SetPixel(x, y, x == 0 || y == 0 || x == 31 || y == 31 ? RGB(255, 0, 255) : icon.colour);
        ASSERT_TRUE(picture.SavePng(stage.Folder() + "\\" + icon.file));
    }
    std::ofstream(stage.Folder() + "\\broken.png") << "no picture";
    // The targets: batch files that leave a marker each.
    for (const char* name : {"help", "link"})
        std::ofstream(stage.Folder() + "\\" + name + ".bat")
            << "@echo ran>\"" << stage.Folder() << "\\" << name << "-ran.txt\"\r\n";

    // The three items are optional, so Ignore can end the dialog later on. Red has a link for the
    // double click, and HelpTarget names what the help button opens.
    stage.WriteProject(DetectionProject("function Missing() return nil end",
                                        R"lua({ Title = "Needs tech", Help = "Help", HelpShown = true,
        HelpTarget = "help.bat", Items = {
          { Name = "Red", Function = "Missing", RequiredVersion = "1", IconEntry = "red.png", IconFile = "\\red.png",
            Link = "link.bat" },
          { Name = "Broken", Function = "Missing", RequiredVersion = "1", IconEntry = "broken.png",
            IconFile = "\\broken.png" },
          { Name = "Blue", Function = "Missing", RequiredVersion = "1", IconEntry = "blue.png", IconFile = "\\blue.png" },
        } })lua")
                           .c_str());
    Program engine = Program::Start(stage.Executable());
    HWND dialog = WaitForWindow(engine.Pid(), "#32770", kDialogTitle);
    ASSERT_NE(dialog, nullptr);
    HWND list = GetDlgItem(dialog, 1015);
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
    Settle();

    const Bitmap shot = CaptureClient(list);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    // The picture that cannot be read leaves its place in the window colour, and its entry stays
    // in the list between the other two.
    const COLORREF expected[] = {RGB(220, 0, 0), window, RGB(0, 0, 220)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        RECT item = {};
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        // The icon sits 3 pixels in and 4 down.
        EXPECT_TRUE(ColorNear(shot.Pixel(item.left + 3 + 16, item.top + 4 + 16), expected[i], 8))
            << std::hex << shot.Pixel(item.left + 3 + 16, item.top + 4 + 16);
        // This is the icon's top left pixel, painted magenta in the file. It must show the window
        // colour, while the point 16 pixels further in both ways shows the icon's own.
        EXPECT_TRUE(ColorNear(shot.Pixel(item.left + 3, item.top + 4), window, 8))
            << std::hex << shot.Pixel(item.left + 3, item.top + 4);
    }

    std::string text;
    // Posted, so the test does not wait for the click to be handled. The marker file exists only
    // once the batch file has run; its content does not matter.
    PostMessageA(GetDlgItem(dialog, 3), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return stage.ReadFile("help-ran.txt", text); }, 10000));
    RECT first = {};
    SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    // The icon covers pixels 3 to 34 across, so 60 is to the right of it and the double click
    // lands on the entry itself, whose link is link.bat.
    DoubleClick(list, first.left + 60, first.top + 5);
    EXPECT_TRUE(WaitUntil([&] { return stage.ReadFile("link-ran.txt", text); }, 10000));

    PostMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    stage.WaitForLog("show Page1");
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Needs");
    ASSERT_NE(frame, nullptr);
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
}

TEST(Detection, HostileListsStayBoundedAndCountWhatCannotBeCheckedAsMissing)
{
    EngineStage stage("Hostile");
    Bitmap wide(30000, 1);
    ASSERT_TRUE(wide.SavePng(stage.Folder() + "\\wide.png"));
    // 1 << 20 is 1,048,576 characters. They are kept in a file and read by the project's Lua code,
    // which keeps the project text itself small.
    std::ofstream(stage.Folder() + "\\big.txt") << std::string(1 << 20, 'x');
    // 10,000 items, among them a megabyte of text, a huge icon, no function
    // and a required version that is no expression.
    std::string items = R"lua(
        { Name = "Huge", Function = "Found", RequiredVersion = "1", Description = big },
        { Name = "Wide", Function = "Missing", RequiredVersion = "1", IconEntry = "wide.png", IconFile = "\\wide.png" },
        { Name = "NoFunction", Function = "", RequiredVersion = "1" },
        { Name = "NoExpression", Function = "Found", RequiredVersion = "((" },
    )lua";
    // The Detection table is built by a function called on the spot: four items are written out
    // and the loop adds 5 to 10000. The added ones use Found, whose "2" meets the required "1", so
    // they never reach the list.
    std::string project = DetectionProject("function Found() return \"2\" end\nfunction Missing() return nil end",
                                           "(function() local items = {" + items +
                                               "} for i = 5, 10000 do items[i] = { Name = \"n\" .. i, Function = "
                                               "\"Found\", RequiredVersion = \"1\" } end return { Title = \"Needs "
                                               "tech\", Items = items } end)()");
    // Goes ahead of the return statement, so that big is a local variable the function building
    // the items can see.
    project.replace(
        0, 0, "local f = io.open([[" + stage.Folder() + "\\big.txt]], 'rb') local big = f:read('*a') f:close()\n");
    stage.WriteProject(project.c_str());

    Program engine = Program::Start(stage.Executable());
    // The first fill checks the 10,000 items before the dialog shows, hence the far longer wait.
    HWND dialog = WaitForWindow(engine.Pid(), "#32770", kDialogTitle, 180000);
    ASSERT_NE(dialog, nullptr);
    HWND list = GetDlgItem(dialog, 1015);
    // Huge is present despite its megabyte of description, so only the other three written-out
    // items remain, in project order.
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(ListText(list, 0).substr(0, 5), "Wide\n");
    EXPECT_EQ(ListText(list, 1), "NoFunction\n1\n\n");
    EXPECT_EQ(ListText(list, 2), "NoExpression\n((\n\n");
    // Longer than the two seconds between checks, so that a later check has its chance to raise a
    // box over the empty function name or the "((".
    Settle(2500);
    EXPECT_TRUE(OtherDialogs(engine.Pid(), dialog).empty()) << "no error box";
    // Posted because the program may be in the middle of a check; the click waits in its queue and
    // the test goes on to the long wait for the exit.
    PostMessageA(GetDlgItem(dialog, 1016), BM_CLICK, 0, 0);
    EXPECT_EQ(engine.WaitForExit(180000), 0);
}
