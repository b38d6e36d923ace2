// List boxes and combo boxes in a published engine under the user's mouse
// and keys: entries clicked, boxes checked, Tab along the tab order, the
// drop-down's entries, and items that outlive a page change.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

#include <string>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;

// Page1: the plain list "L" (tab 1), the check list "C" (tab 2), the
// drop-down list "Combo" (tab 3) and the drop-down with an edit field
// "Edit" (tab 4). Every event logs itself; Page1's "On Show" logs the
// state the items are in, and Page2 only leads back.
const char kPages[] = R"lua(
{ Name = "Page1", Objects = {
  { Type = "ListBox", ObjectName = "L", X = 10, Y = 10, Width = 150, Height = 120, TabIndex = 1,
    Items = { { Text = "a" }, { Text = "b" }, { Text = "c" }, { Text = "d" } },
    Events = { ["On Select"] = [[log("select L " .. table.concat(ListBox.GetSelected("L") or {}, ","))]],
               ["On Key"] = [[log("key L " .. e_Key .. " " .. tostring(e_Modifiers.ctrl) .. " " .. tostring(e_Modifiers.shift))
]],
               ["On Focus"] = [[log("focus L")]] } },
  { Type = "ListBox", ObjectName = "C", X = 200, Y = 10, Width = 150, Height = 120, TabIndex = 2, ListBoxType = 1,
    Items = { { Text = "x" }, { Text = "y", Check = 2 }, { Text = "z" } },
    Events = { ["On Check"] = [[log("check C " .. ListBox.GetItemCheck("C", 1) .. ListBox.GetItemCheck("C", 2) .. ListBox.GetItemCheck("C", 3))]],
               ["On Key"] = [[log("key C " .. e_Key) if e_Key == 116 then Page.Jump("Page2") end]],
               ["On Focus"] = [[log("focus C")]] } },
  { Type = "ComboBox", ObjectName = "Combo", X = 400, Y = 10, Width = 150, Height = 21, TabIndex = 3, LinesToDisplay = 5,
    Items = { { Text = "one" }, { Text = "two" }, { Text = "three" }, { Text = "four" } },
    Events = { ["On Select"] = [[log("select Combo " .. e_Selection)
                                 if e_Selection == 3 then ComboBox.AddItem("Combo", "added", "payload") end]],
               ["On Focus"] = [[log("focus Combo")]] } },
  { Type = "ComboBox", ObjectName = "Edit", X = 400, Y = 200, Width = 150, Height = 21, TabIndex = 4, ComboStyle = 1,
    Events = { ["On Key"] = [[log("key Edit " .. e_Key)]], ["On Focus"] = [[log("focus Edit")]] } } },
  Events = { ["On Show"] = [[
    _AutoTabOrder = true
    shows = (shows or 0) + 1
    if shows == 2 then
      log("items " .. ListBox.GetCount("L") .. " " .. table.concat(ListBox.GetSelected("L") or {}, ",") .. " " ..
          table.concat(ListBox.GetChecked("C") or {}, ",") .. " " .. ComboBox.GetCount("Combo") .. " " ..
          ComboBox.GetSelected("Combo") .. " " .. ComboBox.GetItemText("Combo", -1) .. " " ..
          ComboBox.GetItemData("Combo", -1))
    end
    log("show " .. shows)]] } },
{ Name = "Page2", Events = { ["On Show"] = [[Page.Jump("Page1")]] } }
)lua";

std::string Project(const std::string& title)
{
    return "return { Settings = { Title = \"" + title + "\", PageWidth = 640, PageHeight = 400, GlobalFunctions = [[" +
           EngineStage::kLogFunction + "]] }, Pages = { " + kPages + " } }";
}

HWND ViewOf(HWND frame)
{
    return FindChild(frame, nullptr, nullptr);
}

// The child window of the view at a view point.
HWND ControlAt(HWND view, int x, int y)
{
    POINT point = {x, y};
    return ChildWindowFromPointEx(view, point, CWP_SKIPINVISIBLE);
}

int EntryHeight(HWND list)
{
    return static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
}

class ListComboEngine : public ::testing::Test
{
protected:
    void Start(const std::string& title)
    {
        stage.WriteProject(Project(title).c_str());
        engine = Program::Start(stage.Executable());
        frame = WaitForWindow(engine.Pid(), nullptr, title.c_str());
        ASSERT_NE(frame, nullptr);
        stage.WaitForLog("show 1");
        view = ViewOf(frame);
        list = ControlAt(view, 20, 20);
        checks = ControlAt(view, 210, 20);
        combo = ControlAt(view, 410, 15);
        ASSERT_NE(list, view);
        ASSERT_NE(checks, view);
        ASSERT_NE(combo, view);
    }
    void TearDown() override
    {
        if (frame != nullptr) {
            PressCloseBox(frame);
            EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
        }
    }
    EngineStage stage{"Lists"};
    Program engine;
    HWND frame = nullptr;
    HWND view = nullptr;
    HWND list = nullptr;
    HWND checks = nullptr;
    HWND combo = nullptr;
};

TEST_F(ListComboEngine, ClicksBoxesAndKeysRaiseTheListEvents)
{
    Start("Lists");
    const int height = EntryHeight(list);
    ASSERT_GT(height, 0);

    Click(list, 20, height + height / 2);
    EXPECT_NE(stage.WaitForLog("select L 2").find("select L 2"), std::string::npos);

    // The check box of entry 1, then the space bar on it.
    const int checkHeight = EntryHeight(checks);
    Click(checks, 5, checkHeight / 2);
    stage.WaitForLog("check C 120");
    PressKey(checks, VK_SPACE);
    stage.WaitForLog("check C 020");

    // Tab and Shift+Tab move along the tab order and raise no "On Key"; other
    // keys do, with their modifiers.
    Click(list, 20, height / 2);
    stage.WaitForLog("focus L\nselect L 1\n");
    PressKey(list, VK_TAB);
    stage.WaitForLog("select L 1\nfocus C\n");
    // Shift itself is a key of its own.
    PressKeyWith(checks, kShift, VK_TAB);
    stage.WaitForLog("select L 1\nfocus C\nkey C 16\nfocus L\n");
    PressKeyWith(list, kCtrl, VK_F2);
    const std::string log = stage.WaitForLog("focus L\nkey L 17 true false\nkey L 113 true false\n");
    EXPECT_EQ(log.find("key L 9"), std::string::npos) << log;
    EXPECT_EQ(log.find("key C 9"), std::string::npos) << log;
    PressKey(list, VK_TAB);
    stage.WaitForLog("key L 113 true false\nfocus C\n");
    PressKey(list, VK_TAB);
    stage.WaitForLog("focus Combo");
}

TEST_F(ListComboEngine, TheDropDownsEntriesSelectAndItemsSurviveAPageChange)
{
    Start("Combos");
    // A click opens the drop-down, a popup of the engine; its third entry
    // gives one "On Select", which adds an entry with data.
    Click(combo, 140, 10);
    HWND dropped = WaitForWindow(engine.Pid(), "ComboLBox", nullptr);
    ASSERT_NE(dropped, nullptr);
    const int entry = EntryHeight(dropped);
    Click(dropped, 20, 2 * entry + entry / 2);
    std::string log = stage.WaitForLog("select Combo 3");
    Settle(300);
    log = stage.Log();
    EXPECT_EQ(log.find("select Combo 3"), log.rfind("select Combo")) << log;
    // Closed again, the drop-down keeps the height of its five lines: with
    // the closed combo box, the height of the field, five entries and four
    // edges.
    RECT drop = {};
    RECT closed = {};
    SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&drop));
    GetWindowRect(combo, &closed);
    const int field = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    EXPECT_EQ(drop.bottom - drop.top + closed.bottom - closed.top, field + 5 * entry + 4 * GetSystemMetrics(SM_CYEDGE))
        << "drop " << drop.bottom - drop.top << " closed " << closed.bottom - closed.top << " field " << field
        << " entry " << entry;

    // Tab in the edit field of "Edit": "On Key" 9, no character, the focus
    // moves on round the order to L.
    HWND edit = FindChild(ControlAt(view, 410, 205), "Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    Click(edit, 5, 5);
    ASSERT_TRUE(WaitForFocus(edit));
    PressKey(edit, VK_TAB);
    stage.WaitForLog("focus L\nkey Edit 9\n");
    EXPECT_EQ(GetWindowTextLengthA(edit), 0);

    // The list's selection and checks, and the combo's added entry with its
    // data and the selection, are there again after a page change.
    const int height = EntryHeight(list);
    Click(list, 20, height / 2);
    stage.WaitForLog("select L 1");
    Click(checks, 5, EntryHeight(checks) / 2);
    stage.WaitForLog("check C 120");
    PressKey(checks, VK_F5);
    log = stage.WaitForLog("show 2");
    EXPECT_NE(log.find("items 4 1 1 5 3 added payload\nshow 2"), std::string::npos) << log;
}

}  // namespace
