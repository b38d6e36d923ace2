// Input fields in a published engine, typed into through the driver: the
// fields' scripts write what they see to the log; and what the fields show.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"
#include "tests/script/runner/LuaCheck.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace qzdrv;

namespace {

BOOL CALLBACK CollectEditField(HWND hwnd, LPARAM param)
{
    if (WindowClass(hwnd) == "Edit" && ::IsWindowVisible(hwnd))
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

// The page's edit fields from the top down.
std::vector<HWND> EditFields(HWND frame)
{
    std::vector<HWND> fields;
    ::EnumChildWindows(frame, CollectEditField, reinterpret_cast<LPARAM>(&fields));
    std::sort(fields.begin(), fields.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        ::GetWindowRect(a, &ra);
        ::GetWindowRect(b, &rb);
        return ra.top < rb.top;
    });
    return fields;
}

size_t KeysLogged(const EngineStage& stage)
{
    const std::string log = stage.Log();
    size_t count = 0;
    for (size_t at = log.find("key "); at != std::string::npos; at = log.find("key ", at + 1))
        ++count;
    return count;
}

// Each key as the system posts a press (the program makes the character of
// digits and small letters), one at a time: every field logs its keys, after
// the key and its character are done.
void PressKeys(const EngineStage& stage, HWND hwnd, const std::vector<UINT>& keys)
{
    for (UINT key : keys) {
        const size_t before = KeysLogged(stage);
        PressKey(hwnd, key);
        for (int i = 0; i < 500 && KeysLogged(stage) == before; ++i)
            Sleep(20);
        ASSERT_GT(KeysLogged(stage), before) << "key " << key;
    }
}

void TypeKeys(const EngineStage& stage, HWND hwnd, const std::string& text)
{
    std::vector<UINT> keys;
    for (char c : text)
        keys.push_back(static_cast<UINT>(::VkKeyScanA(c) & 0xFF));
    PressKeys(stage, hwnd, keys);
}

std::vector<HWND> WaitForFields(HWND frame, size_t count)
{
    std::vector<HWND> fields;
    WaitUntil([&] { return (fields = EditFields(frame)).size() == count; });
    return fields;
}

// The dark pixels of a field ('#'; '.' for the others), row by row from its
// first row with any to its last: its line of text as it shows, wherever the
// field puts the line.
std::vector<std::string> InkRows(HWND field)
{
    const Bitmap shot = CaptureClient(field);
    std::vector<std::string> rows;
    for (int y = 0; y < shot.Height(); ++y) {
        std::string row;
        for (int x = 0; x < shot.Width(); ++x)
            row += ColorNear(shot.Pixel(x, y), RGB(255, 255, 255), 96) ? '.' : '#';
        if (!rows.empty() || row.find('#') != std::string::npos)
            rows.push_back(row);
    }
    while (!rows.empty() && rows.back().find('#') == std::string::npos)
        rows.pop_back();
    return rows;
}

const char kPages[] =
    " Pages = {"
    "  { Name = \"Page1\", Objects = {"
    "   { Type = \"Input\", ObjectName = \"Masked\", X = 10, Y = 10, Width = 200, Height = 23, TabIndex = 1,"
    "     InputStyle = 2, MaskText = \"###-####\","
    "     Events = { [\"On Key\"] = [[log('key ' .. e_Key .. ' ' .. Input.GetText(this))]],"
    "                [\"On Focus\"] = [[log('focus ' .. this)]] } },"
    "   { Type = \"Input\", ObjectName = \"Shown\", X = 10, Y = 50, Width = 200, Height = 23, TabIndex = 2,"
    "     InputStyle = 2, MaskText = \"###-####\", MaskReturnMode = 1,"
    "     Events = { [\"On Key\"] = [[log('key ' .. e_Key .. ' ' .. Input.GetText(this))]],"
    "                [\"On Focus\"] = [[log('focus ' .. this)]] } },"
    "   { Type = \"Input\", ObjectName = \"Multi\", X = 10, Y = 90, Width = 200, Height = 60, TabIndex = 3,"
    "     Multiline = 1, Events = { [\"On Key\"] = [[log('key ' .. e_Key)]],"
    "                               [\"On Focus\"] = [[log('focus ' .. this)]] } },"
    "   { Type = \"Hotspot\", ObjectName = \"Away\", X = 300, Y = 10, Width = 50, Height = 50,"
    "     Events = { [\"On Click\"] = [[Page.Jump('Page2')]] } } },"
    "   Events = { [\"On Show\"] = [[shows = (shows or 0) + 1 log('shown ' .. shows)]] } },"
    "  { Name = \"Page2\", Objects = {"
    "   { Type = \"Hotspot\", ObjectName = \"Back\", X = 300, Y = 10, Width = 50, Height = 50,"
    "     Events = { [\"On Click\"] = [[Page.Jump('Page1')]] } } },"
    "   Events = { [\"On Show\"] = [[log('away')]] } } } }";

}  // namespace

TEST(InputEngine, TypedTextKeysFocusAndPageChangesWorkAsAUserExpects)
{
    EngineStage stage("Inputs");
    const std::string project =
        "return { Settings = { Title = \"Inputs\", GlobalFunctions = " +
        luacheck::LuaLiteral(std::string("_AutoTabOrder = true\r\n") + EngineStage::kLogFunction) + " }," + kPages;
    stage.WriteProject(project.c_str());
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Inputs");
    ASSERT_NE(frame, nullptr);
    stage.WaitForLog("shown 1\n");
    std::vector<HWND> fields = WaitForFields(frame, 3);
    ASSERT_EQ(fields.size(), 3u) << DescribeScreen(engine.Pid());
    const HWND view = ::GetParent(fields[0]);

    // A refused letter, then digits around the literal: the stored text is the
    // inputs in mode 0, the shown text in mode 1.
    Click(fields[0], 5, 5);
    stage.WaitForLog("focus Masked\n");
    TypeKeys(stage, fields[0], "a5551234");
    stage.WaitForLog("key 52 5551234\n");
    EXPECT_EQ(WindowText(fields[0]), "555-1234");
    Click(fields[1], 5, 5);
    stage.WaitForLog("focus Shown\n");
    TypeKeys(stage, fields[1], "a5551234");
    stage.WaitForLog("key 52 555-1234\n");

    // Enter inserts nothing in one line; Tab moves on, inserts nothing and is
    // a key of the field it leaves.
    PressKeys(stage, fields[1], {VK_RETURN});
    stage.WaitForLog("key 13 555-1234\n");
    PressKeys(stage, fields[1], {VK_TAB});
    stage.WaitForLog("focus Multi\n");
    stage.WaitForLog("key 9 555-1234\n");
    EXPECT_EQ(WindowText(fields[1]), "555-1234");

    // Several lines take Enter; Ctrl+A selects everything, which the next
    // key replaces.
    TypeKeys(stage, fields[2], "a");
    PressKeys(stage, fields[2], {VK_RETURN});
    TypeKeys(stage, fields[2], "b");
    Settle();
    EXPECT_EQ(WindowText(fields[2]), "a\r\nb");
    const size_t keysBefore = KeysLogged(stage);
    PressKeyWith(fields[2], kCtrl, 'A');
    EXPECT_TRUE(WaitUntil([&] { return KeysLogged(stage) >= keysBefore + 2; }));
    TypeKeys(stage, fields[2], "z");
    Settle();
    EXPECT_EQ(WindowText(fields[2]), "z");

    // Away and back: the fields are made again from the stored texts.
    // The way back is clicked once the other page shows: the fields go while
    // the page is still being left, and a click before its "On Show" can
    // reach the page on its way out instead of the one coming in.
    Click(view, 320, 30);
    ASSERT_TRUE(WaitForWindowGone(fields[0]));
    stage.WaitForLog("away\n");
    Click(view, 320, 30);
    stage.WaitForLog("shown 2\n");
    fields = WaitForFields(frame, 3);
    ASSERT_EQ(fields.size(), 3u) << DescribeScreen(engine.Pid());
    EXPECT_EQ(WindowText(fields[0]), "555-1234");
    EXPECT_EQ(WindowText(fields[1]), "555-1234");
    EXPECT_EQ(WindowText(fields[2]), "z");

    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
}

namespace {

BOOL CALLBACK NoteFontFound(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

// What to do when the lines differ on a machine without Liberation Sans:
// Wine, which has no Arial, draws it with that face when the system has it
// and with a taller one otherwise. Empty when the face is there.
std::string MissingFontHint()
{
    LOGFONTA wanted = {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpyA(wanted.lfFaceName, "Liberation Sans");
    bool found = false;
    HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExA(screen, &wanted, NoteFontFound, reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, screen);
    return found ? std::string()
                 : "; this machine has no Liberation Sans, so Wine draws Arial with a taller face: install"
                   " Debian's fonts-liberation (tools/setup.sh does)";
}

}  // namespace

// Fields of the default size (the writer's 23 pixels high, Arial of 16) and
// a pixel more show every row of their text that a tall field shows: the
// descenders of g, j, p, q and y, the underscore, and a mask's "_"
// placeholders. A multi-line field, first in the tab order, keeps the caret,
// should the page show one, off the fields compared.
TEST(InputEngine, FieldsOfTheDefaultHeightShowTheirWholeLine)
{
    EngineStage stage("InputLines");
    stage.WriteProject("local text = 'Jumpy gypsy_query'"
                       " local mask = { InputStyle = 2, MaskText = '&&&&&&&&&&', Placeholder = '_' }"
                       " local function input(x, y, height, keys)"
                       "  local field = { Type = 'Input', X = x, Y = y, Height = height }"
                       "  for key, value in pairs(keys) do field[key] = value end"
                       "  return field"
                       " end"
                       " return { Settings = { Title = 'InputLines' }, Pages = { { Name = 'Page1', Objects = {"
                       "  input(10, 200, 60, { Multiline = 1, TabIndex = 1 }),"
                       "  input(10, 10, nil, { Text = text }), input(10, 50, 24, { Text = text }),"
                       "  input(10, 100, 40, { Text = text }),"
                       "  input(250, 10, nil, mask), input(250, 50, 24, mask), input(250, 100, 40, mask) } } } }");
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "InputLines");
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(WaitForFields(frame, 7).size(), 7u) << DescribeScreen(engine.Pid());
    const HWND view = ::GetParent(WaitForFields(frame, 7)[0]);
    auto fieldAt = [view](int x, int y) { return ::ChildWindowFromPointEx(view, {x + 5, y + 5}, CWP_SKIPINVISIBLE); };
    Settle(500);

    const struct
    {
        const char* what;
        int x, y;
    } cases[] = {
        {"text, 23 pixels high", 10, 10},
        {"text, 24 pixels high", 10, 50},
        {"placeholders, 23 pixels high", 250, 10},
        {"placeholders, 24 pixels high", 250, 50},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> tall = InkRows(fieldAt(c.x, 100));
        ASSERT_FALSE(tall.empty()) << c.what;
        const std::vector<std::string> shown = InkRows(fieldAt(c.x, c.y));
        EXPECT_EQ(shown, tall) << c.what << ": " << shown.size() << " rows of ink, " << tall.size()
                               << " in a tall field" << MissingFontHint();
    }
    EXPECT_EQ(WindowText(fieldAt(10, 10)), "Jumpy gypsy_query");
    EXPECT_EQ(WindowText(fieldAt(250, 10)), std::string(10, '_'));

    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
}
