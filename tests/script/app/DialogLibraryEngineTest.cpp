// The Dialog library's dialogs in the running engine: a page's "On Show"
// asks, the GUI driver answers, and the answers come back through the log.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/Bitmap.h"
#include "tests/driver/GuiDriver.h"
#include "ui/dialogs/BuiltInDialogsRes.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

using namespace qzdrv;

namespace {

// The text of a tree view's selected item in another process, read through a
// block of that process's memory (the item and its text buffer).
std::string SelectedItemText(HWND tree)
{
    const LRESULT item = SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
    DWORD pid = 0;
    GetWindowThreadProcessId(tree, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (item == 0 || process == nullptr)
        return {};
    std::string text;
    constexpr size_t kTextSize = 520;
    auto* remote =
        static_cast<char*>(VirtualAllocEx(process, nullptr, sizeof(TVITEMA) + kTextSize, MEM_COMMIT, PAGE_READWRITE));
    if (remote != nullptr) {
        TVITEMA query = {};
        query.mask = TVIF_TEXT;
        query.hItem = reinterpret_cast<HTREEITEM>(item);
        query.pszText = remote + sizeof(TVITEMA);
        query.cchTextMax = kTextSize;
        WriteProcessMemory(process, remote, &query, sizeof(query), nullptr);
        char buffer[kTextSize] = {};
        if (SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote)) &&
            ReadProcessMemory(process, remote + sizeof(TVITEMA), buffer, kTextSize - 1, nullptr))
            text = buffer;
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return text;
}

const DWORD kExitTimeoutMs = 20000;

// A project whose first page's "On Show" runs `script`; its pages are
// keyed "red", the second with a description, the third with quotes in
// its name, and log when they show.
std::string Project(const std::string& script)
{
    return "return { Settings = { Title = \"Asks\", PageWidth = 500, PageHeight = 400, GlobalFunctions = [==[" +
           std::string(EngineStage::kLogFunction) +
           "]==] }, Pages = { { Name = \"Page1\", Keywords = { \"red\" }, Events = { [\"On Show\"] = [==[" + script +
           "]==] } }, { Name = \"Page2\", Keywords = { \"red\", \"blue\" }, Description = \"The second\", Events = { "
           "[\"On Show\"] = [==[log(\"shown Page2\")]==] } }, { Name = [[Say \"Hi\"]], Keywords = "
           "{ \"red\" }, Events = { [\"On Show\"] = [==[log('shown Say \"Hi\"')]==] } } } }";
}

// The engine's main frame: a splash window carries the project's title too.
HWND WaitForFrame(DWORD pid, const char* title)
{
    HWND found = nullptr;
    WaitUntil([&] {
        for (HWND hwnd : TopLevelWindows(pid)) {
            if (WindowText(hwnd) == title && WindowClass(hwnd) != "QZSplashWindow") {
                found = hwnd;
                return true;
            }
        }
        return false;
    });
    return found;
}

struct Engine
{
    Engine(EngineStage& stage, const std::string& script) : stage(stage)
    {
        stage.WriteProject(Project(script).c_str());
        SetCursorPos(0, 0);
        program = Program::Start(stage.Executable());
        frame = WaitForFrame(program.Pid(), "Asks");
    }
    HWND WaitForDialog(const char* title, DWORD timeoutMs = kDefaultTimeoutMs) const
    {
        return WaitForWindow(program.Pid(), "#32770", title, timeoutMs);
    }
    void Close()
    {
        PressCloseBox(frame);
        EXPECT_EQ(program.WaitForExit(kExitTimeoutMs), 0);
    }

    EngineStage& stage;
    Program program;
    HWND frame = nullptr;
};

int Height(HWND hwnd)
{
    RECT rect = {};
    GetWindowRect(hwnd, &rect);
    return rect.bottom - rect.top;
}

int Top(HWND hwnd)
{
    RECT rect = {};
    GetWindowRect(hwnd, &rect);
    return rect.top;
}

// A red picture of the size.
void WriteBitmap(const std::string& path, int width, int height)
{
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, RGB(255, 0, 0));
    }
    ASSERT_TRUE(picture.SaveBmp(path));
}

}  // namespace

// End, "c", OK gives "abc"; Escape gives "CANCEL" (an icon that is no
// number is none); a prompt three times as wide as its line grows the box
// by two lines and moves the field down.
TEST(DialogLibraryEngine, InputTakesTheTypedTextAndGrowsForALongPrompt)
{
    EngineStage stage("DialogInput");
    Engine engine(stage, "log(\"got \" .. Dialog.Input(\"T\", \"Name?\", \"ab\"))"
                         "log(\"got \" .. Dialog.Input(\"T\", \"Name?\", \"ab\", \"x\"))"
                         "log(\"got \" .. Dialog.Input(\"T\", string.rep(\"Wide prompt \", 12), \"\", 32))");
    HWND box = engine.WaitForDialog("T");
    ASSERT_NE(box, nullptr);
    HWND field = GetDlgItem(box, 1001);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(box, 1002)));
    const int shortHeight = Height(box);
    const int shortFieldTop = Top(field) - Top(box);
    PressKey(field, VK_END);
    TypeText(field, "c");
    ASSERT_TRUE(PressButton(box, "OK"));
    stage.WaitForLog("got abc");

    box = engine.WaitForDialog("T");
    ASSERT_NE(box, nullptr);
    stage.WaitForLog("got abc");
    EXPECT_EQ(SendMessageA(GetDlgItem(box, 1017), STM_GETICON, 0, 0), 0);
    PressKey(GetDlgItem(box, 1001), VK_ESCAPE);
    stage.WaitForLog("got CANCEL");

    ASSERT_TRUE(WaitUntil([&] {
        box = engine.WaitForDialog("T", 200);
        return box != nullptr && IsWindowVisible(GetDlgItem(box, 1017));
    }));
    const int grown = Height(box) - shortHeight;
    EXPECT_GT(grown, 0);
    EXPECT_EQ(Top(GetDlgItem(box, 1001)) - Top(box) - shortFieldTop, grown);
    PressButton(box, "Cancel");
    stage.WaitForLog("got CANCEL\ngot CANCEL");
    engine.Close();
}

// Typing "a5551234" into "###-####": the letter is refused, the table
// holds the text as shown and the data; cancelling gives nil.
TEST(DialogLibraryEngine, MaskedInputGivesDisplayedTextAndData)
{
    EngineStage stage("DialogMasked");
    Engine engine(stage, "local r = Dialog.MaskedInput(\"M\", \"Phone\", \"###-####\")"
                         "log(\"got \" .. r.Displayed .. \" \" .. r.Data)"
                         "log(\"got \" .. tostring(Dialog.MaskedInput(\"M\", \"Phone\", \"###-####\")))");
    HWND box = engine.WaitForDialog("M");
    ASSERT_NE(box, nullptr);
    HWND field = GetDlgItem(box, 1002);
    ASSERT_TRUE(IsWindowVisible(field));
    TypeText(field, "a5551234");
    ASSERT_TRUE(PressButton(box, "OK"));
    stage.WaitForLog("got 555-1234 5551234");
    box = engine.WaitForDialog("M");
    ASSERT_NE(box, nullptr);
    stage.WaitForLog("got 555-1234 5551234");
    ASSERT_TRUE(PressButton(box, "Cancel"));
    stage.WaitForLog("got nil");
    engine.Close();
}

// Yes and No with No the default: Enter answers 7. A nil icon is none and
// the box still shows.
TEST(DialogLibraryEngine, MessageAnswersWithTheButtonPressed)
{
    EngineStage stage("DialogMessage");
    Engine engine(stage, "log(\"got \" .. Dialog.Message(\"Q\", \"Sure?\", 4, 32, 256) .. \" \" .."
                         " Application.GetLastError())"
                         "log(\"got \" .. Dialog.Message(\"R\", \"Plain\", 0, nil))");
    MessageBoxInfo box = WaitForMessageBox(engine.program.Pid());
    ASSERT_NE(box.hwnd, nullptr);
    EXPECT_EQ(box.caption, "Q");
    EXPECT_EQ(box.text, "Sure?");
    PressKey(box.hwnd, VK_RETURN);
    stage.WaitForLog("got 7 0");
    ASSERT_TRUE(WaitForWindowGone(box.hwnd));
    box = WaitForMessageBox(engine.program.Pid());
    ASSERT_NE(box.hwnd, nullptr);
    EXPECT_EQ(box.caption, "R");
    PressKey(box.hwnd, VK_RETURN);
    stage.WaitForLog("got 7 0\ngot 1");
    engine.Close();
}

// The default "BE" selects "beta"; an editable box gives the typed text;
// without an icon the box starts where the icon stood; Cancel "CANCEL".
TEST(DialogLibraryEngine, ComboBoxChoosesByPrefixOrTakesTypedText)
{
    EngineStage stage("DialogCombo");
    Engine engine(stage, "local items = {\"Alpha\", \"beta\", \"Gamma\", {}}"
                         "log(\"got \" .. Dialog.ComboBox(\"C\", \"Pick\", items, \"BE\"))"
                         "log(\"got \" .. Dialog.ComboBox(\"C\", \"Pick\", items, \"\", false, true, 0))"
                         "log(\"got \" .. Dialog.ComboBox(\"C\", \"Pick\", items, \"\"))");
    HWND box = engine.WaitForDialog("C");
    ASSERT_NE(box, nullptr);
    HWND combo = GetDlgItem(box, 1008);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);
    RECT iconRect = {};
    GetWindowRect(GetDlgItem(box, 1017), &iconRect);
    RECT withIconRect = {};
    GetWindowRect(box, &withIconRect);
    ASSERT_TRUE(PressButton(box, "OK"));
    stage.WaitForLog("got beta");

    box = engine.WaitForDialog("C");
    ASSERT_NE(box, nullptr);
    stage.WaitForLog("got beta");
    combo = GetDlgItem(box, 1008);
    RECT comboRect = {};
    GetWindowRect(combo, &comboRect);
    RECT boxRect = {};
    GetWindowRect(box, &boxRect);
    EXPECT_EQ(comboRect.left - boxRect.left, iconRect.left - withIconRect.left);
    HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    TypeText(edit, "Zeta");
    ASSERT_TRUE(PressButton(box, "OK"));
    stage.WaitForLog("got Zeta");

    box = engine.WaitForDialog("C");
    ASSERT_NE(box, nullptr);
    stage.WaitForLog("got Zeta");
    ASSERT_TRUE(PressButton(box, "Cancel"));
    stage.WaitForLog("got CANCEL");
    engine.Close();
}

// Three lines of text make the box taller than one; the call returns after
// the time, and a page timer is not held up meanwhile.
TEST(DialogLibraryEngine, TimedMessageShowsItsLinesForItsTime)
{
    EngineStage stage("DialogTimed");
    Engine engine(stage, "Dialog.TimedMessage(\"One\", \"a\", 1500, 32) log(\"one\")"
                         "Dialog.TimedMessage(\"Three\", \"a\\r\\nb\\r\\nc\", 1500) log(\"three\")");
    HWND one = engine.WaitForDialog("One");
    ASSERT_NE(one, nullptr);
    const int oneHeight = Height(one);
    EXPECT_EQ(stage.Log(), "");
    stage.WaitForLog("one");
    EXPECT_FALSE(IsWindow(one));
    HWND three = engine.WaitForDialog("Three");
    ASSERT_NE(three, nullptr);
    EXPECT_GT(Height(three), oneHeight);
    stage.WaitForLog("three");
    engine.Close();
}

// The timed message, and the status window shown under it, open in the
// middle of the main window; with the main window at the corner of the work
// area, where the middle lies past the work area's edges, each stops at
// those edges, whole on the screen.
TEST(DialogLibraryEngine, TheTimedMessageAndTheStatusWindowStayInsideTheWorkArea)
{
    EngineStage stage("DialogKeptInside");
    const std::string description =
        "return { Settings = { Title = 'Kept', PageWidth = 500, PageHeight = 400, GlobalFunctions = [==[" +
        std::string(EngineStage::kLogFunction) +
        "\nclicks = 0]==] }, Pages = { { Name = 'Page1', Objects = { { Type = 'Hotspot', ObjectName = 'All',"
        " X = 0, Y = 0, Width = 500, Height = 400, Events = { ['On Click'] = [==[clicks = clicks + 1"
        " StatusDlg.SetTitle('Kept status') StatusDlg.Show() Dialog.TimedMessage('Kept message', 'a', 3000)"
        " StatusDlg.Hide() log('done ' .. clicks)]==] } } }, Events = { ['On Show'] = [==[log('page')]==] } } } }";
    stage.WriteProject(description.c_str());
    SetCursorPos(0, 0);
    Program program = Program::Start(stage.Executable());
    HWND frame = WaitForFrame(program.Pid(), "Kept");
    ASSERT_NE(frame, nullptr);
    stage.WaitForLog("page");
    HWND view = FindChild(frame, nullptr, nullptr);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(frame, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT work = monitor.rcWork;

    for (const bool atCorner : {false, true}) {
        SCOPED_TRACE(atCorner ? "the main window at the work area's corner" : "the main window where it opened");
        if (atCorner) {
            SetWindowPos(frame, nullptr, work.right - 160, work.bottom - 120, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            Settle(300);
        }
        Click(view, 30, 20);
        RECT main = {};
        GetWindowRect(frame, &main);
        for (const char* title : {"Kept status", "Kept message"}) {
            SCOPED_TRACE(title);
            HWND box = WaitForWindow(program.Pid(), "#32770", title);
            ASSERT_NE(box, nullptr) << DescribeScreen(program.Pid());
            RECT rect = {};
            GetWindowRect(box, &rect);
            if (atCorner) {
                EXPECT_EQ(rect.right, work.right);
                EXPECT_EQ(rect.bottom, work.bottom);
            } else {
                EXPECT_NEAR(rect.left + rect.right, main.left + main.right, 2);
                EXPECT_NEAR(rect.top + rect.bottom, main.top + main.bottom, 2);
            }
        }
        stage.WaitForLog(atCorner ? "done 2" : "done 1");
    }
    PressCloseBox(frame);
    EXPECT_EQ(program.WaitForExit(kExitTimeoutMs), 0);
}

namespace {

// The rows of `picture` that hold, between columns `fromX` and `toX`, a pixel
// other than the background's (the colour at the picture's top left corner).
struct Ink
{
    int top = -1;
    int bottom = -1;  // the last inked row
    int bands = 0;    // runs of inked rows, one a text line
};

Ink InkRows(const Bitmap& picture, int fromX, int toX)
{
    const COLORREF background = picture.Pixel(0, 0);
    Ink ink;
    bool inBand = false;
    for (int y = 0; y < picture.Height(); ++y) {
        bool inked = false;
        for (int x = std::max(fromX, 0); x < std::min(toX, picture.Width()) && !inked; ++x)
            inked = !ColorNear(picture.Pixel(x, y), background, 16);
        if (inked && ink.top < 0)
            ink.top = y;
        if (inked)
            ink.bottom = y;
        ink.bands += inked && !inBand ? 1 : 0;
        inBand = inked;
    }
    return ink;
}

}  // namespace

// Each icon shows whole above the box's bottom edge, beside its text, and
// every line of the text shows below the other, from one line to three;
// without an icon the text takes its place.
TEST(DialogLibraryEngine, TimedMessageFitsItsIconAndItsText)
{
    const struct
    {
        int icon;
        const char* text;
        int lines;
    } cases[] = {
        {64, "a", 1}, {16, "One line", 1}, {48, "a\\r\\nb\\r\\nc", 3}, {32, "Second\\r\\nline", 2}, {0, "No icon", 1}};
    std::string script;
    for (const auto& c : cases)
        script += "Dialog.TimedMessage(\"Icon " + std::to_string(c.icon) + "\", \"" + c.text + "\", 1500, " +
                  std::to_string(c.icon) + ") ";
    EngineStage stage("DialogTimedIcon");
    Engine engine(stage, script + "log(\"done\")");
    const int iconHeight = GetSystemMetrics(SM_CYICON);
    for (const auto& c : cases) {
        SCOPED_TRACE("icon " + std::to_string(c.icon));
        HWND box = engine.WaitForDialog(("Icon " + std::to_string(c.icon)).c_str());
        ASSERT_NE(box, nullptr);
        Settle(300);
        const Bitmap picture = CaptureClient(box);
        RECT text = {};
        GetWindowRect(GetDlgItem(box, IDC_WAIT_TEXT), &text);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&text), 2);
        RECT iconRect = {};
        GetWindowRect(GetDlgItem(box, IDC_WAIT_ICON), &iconRect);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&iconRect), 2);
        if (c.icon == 0) {
            // The text stands where the icon would.
            EXPECT_EQ(text.left, iconRect.left);
        } else {
            const Ink icon = InkRows(picture, 0, text.left);
            EXPECT_GE(icon.bottom - icon.top + 1, iconHeight * 3 / 4);
            EXPECT_LT(icon.bottom, picture.Height() - 1);
        }
        const Ink lines = InkRows(picture, text.left, picture.Width());
        EXPECT_EQ(lines.bands, c.lines);
        EXPECT_LT(lines.bottom, picture.Height() - 1);
        EXPECT_LE(text.bottom, picture.Height());
        EXPECT_TRUE(WaitForWindowGone(box));
    }
    stage.WaitForLog("done");
    engine.Close();
}

// A skippable splash ends by a click; one without skip after its second.
TEST(DialogLibraryEngine, SplashImageEndsByClickOrItsTime)
{
    EngineStage stage("DialogSplash");
    // Beside the engine and beside its data file, wherever the source folder is.
    WriteBitmap(stage.Folder() + "\\splash.bmp", 64, 48);
    CreateDirectoryA((stage.Folder() + "\\Quorvela").c_str(), nullptr);
    WriteBitmap(stage.Folder() + "\\Quorvela\\splash.bmp", 64, 48);
    Engine engine(stage, "Dialog.SplashImage(_SourceFolder .. \"\\\\splash.bmp\", 30, true) log(\"clicked\")"
                         "Dialog.SplashImage(_SourceFolder .. \"\\\\splash.bmp\", 1) log(\"timed\")");
    HWND splash = WaitForWindow(engine.program.Pid(), "QZSplashWindow", nullptr);
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(IsWindowEnabled(engine.frame));
    // Centred on the screen, the picture's size and a thin frame.
    RECT window = {};
    GetWindowRect(splash, &window);
    EXPECT_NEAR(window.left + window.right, GetSystemMetrics(SM_CXSCREEN), 8);
    EXPECT_NEAR(window.top + window.bottom, GetSystemMetrics(SM_CYSCREEN), 8);
    EXPECT_NEAR(window.right - window.left, 64, 8);
    Settle(300);
    EXPECT_EQ(stage.Log(), "");
    Click(splash, 10, 10);
    stage.WaitForLog("clicked");
    const DWORD start = GetTickCount();
    stage.WaitForLog("timed");
    EXPECT_LT(GetTickCount() - start, 2500u);
    EXPECT_TRUE(IsWindowEnabled(engine.frame));
    engine.Close();
}

// "red" and Enter list the pages by description, else name, and the box
// stays; a double-click jumps, also to a name with quotes; the title is
// the table's.
TEST(DialogLibraryEngine, PageSearchListsKeyedPagesAndJumps)
{
    const struct
    {
        int item;
        const char* shown;
    } cases[] = {{1, "searched\nshown Page2\n"}, {2, "searched\nshown Say \"Hi\"\n"}};
    for (const auto& c : cases) {
        EngineStage stage("DialogSearch" + std::to_string(c.item));
        Engine engine(stage, "Dialog.PageSearch({DialogTitle = \"Find\", Other = 5, CaseSensitive = {}})"
                             "log(\"searched\")");
        HWND box = engine.WaitForDialog("Find");
        ASSERT_NE(box, nullptr);
        HWND field = GetDlgItem(box, 1025);
        TypeText(field, "red");
        PressKey(field, VK_RETURN);
        HWND list = GetDlgItem(box, 1030);
        ASSERT_TRUE(WaitUntil([&] { return SendMessageA(list, LB_GETCOUNT, 0, 0) == 3; }));
        EXPECT_TRUE(IsWindowVisible(box));
        EXPECT_EQ(WindowText(GetDlgItem(box, 1027)), "&Case sensitive");
        const char* expected[] = {"Page1", "The second", "Say \"Hi\""};
        for (int i = 0; i < 3; ++i) {
            // Across processes the list answers in UTF-16.
            wchar_t wide[64] = {};
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide));
            char text[64] = {};
            WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof(text), nullptr, nullptr);
            EXPECT_STREQ(text, expected[i]);
        }
        SendMessageA(list, LB_SETCURSEL, c.item, 0);
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(1030, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
        EXPECT_EQ(stage.WaitForLog("shown"), c.shown);
        engine.Close();
    }
}

// Cancel gives {"CANCEL"}; two names typed give both paths.
TEST(DialogLibraryEngine, FileBrowseGivesTheChosenPathsOrCancel)
{
    EngineStage stage("DialogFiles");
    for (const char* name : {"\\a.txt", "\\b.txt"})
        std::ofstream(stage.Folder() + name) << "x";
    const std::string folder = stage.Folder();
    Engine engine(stage, "local r = Dialog.FileBrowse(true, \"Open\", [[" + folder +
                             "]]) log(\"got \" .. #r .. \" \" .. r[1])"
                             "r = Dialog.FileBrowse(true, \"Open\", [[" +
                             folder +
                             "]], \"Text|*.txt|\", \"\", \"\", true)"
                             "log(\"got \" .. #r .. \" \" .. r[1] .. \" \" .. r[2])");
    HWND box = engine.WaitForDialog("Open");
    ASSERT_NE(box, nullptr);
    PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    stage.WaitForLog("got 1 CANCEL");

    box = engine.WaitForDialog("Open");
    ASSERT_NE(box, nullptr);
    stage.WaitForLog("got 1 CANCEL");
    // The name field, the dialog's one edit.
    HWND edit = FindChild(box, "Edit", nullptr);
    ASSERT_NE(edit, nullptr) << DescribeScreen(engine.program.Pid());
    SetWindowTextA(edit, "\"a.txt\" \"b.txt\"");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    const std::string log = stage.WaitForLog("got 2 ");
    EXPECT_NE(log.find("got 2 " + folder + "\\a.txt " + folder + "\\b.txt"), std::string::npos) << log;
    engine.Close();
}

// The picker starts in the folder given with trailing backslashes, and OK
// gives that folder.
TEST(DialogLibraryEngine, FolderBrowseStartsInTheFolderGiven)
{
    EngineStage stage("DialogFolder");
    // A folder on the prefix's own drive: Wine's picker walks down to the
    // folder listing every level, and a build below a crowded folder of the
    // host (/tmp) took it longer than the test waits.
    char temp[MAX_PATH];
    ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
    const std::string folder = std::string(temp) + "QzFolderBrowse" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    Engine engine(stage, "local r repeat r = Dialog.FolderBrowse(\"Pick\", [[" + folder +
                             "]] .. \"\\\\\\\\\") log(\"got \" .. r) until r ~= \"CANCEL\"");
    // The picker opens the tree down to the folder a level at a time, and
    // Wine's picker now and then stops part way down: OK once the folder
    // itself is the selected item, a fresh picker once the selection has
    // stood still short of it for a few seconds.
    const std::string leaf = folder.substr(folder.find_last_of('\\') + 1);
    bool reached = false;
    for (int attempt = 0; attempt < 8 && !reached; ++attempt) {
        HWND box = WaitForWindow(engine.program.Pid(), "#32770", nullptr);
        ASSERT_NE(box, nullptr);
        HWND tree = FindChild(box, "SysTreeView32", nullptr);
        ASSERT_NE(tree, nullptr) << DescribeScreen(engine.program.Pid());
        std::string last;
        DWORD lastChange = GetTickCount();
        WaitUntil(
            [&] {
                const std::string selected = SelectedItemText(tree);
                reached = selected == leaf;
                if (selected != last) {
                    last = selected;
                    lastChange = GetTickCount();
                }
                return reached || GetTickCount() - lastChange > 4000;
            },
            30000);
        PostMessageA(box, WM_COMMAND, reached ? IDOK : IDCANCEL, 0);
        WaitUntil([&] { return !IsWindow(box); }, 10000);
    }
    EXPECT_TRUE(reached);
    const std::string log = stage.WaitForLog("got " + folder + "\n");
    EXPECT_EQ(log.substr(log.rfind("got ")), "got " + folder + "\n");
    engine.Close();
    RemoveDirectoryA(folder.c_str());
}
