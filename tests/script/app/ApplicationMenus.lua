-- Menus of the Application library in a main frame without a menu (see
-- ApplicationMenuTest.cpp for the Test functions).
check{"Application.GetMenu", {}, {nil, n = 1}, 0}

-- The bar from a table: the walk stops at the third entry, IDs are
-- truncated, only booleans switch; the client area keeps its size.
local width, height = Test.ClientSize()
local bar = {
    {Text = "File", SubMenu = {
        {Text = "Open\tCtrl+O", ID = 10, IconID = 0}, {Text = "---"},
        {Text = "Exit", ID = 11, Enabled = false}, {Text = "Mark", ID = 12.9, Checked = true, Enabled = 0}}},
    {Text = "Help", ID = 20},
    5,
    {Text = "Never", ID = 30},
}
check{"Application.SetMenu", {bar}, {}, 0}
local shownWidth, shownHeight = Test.ClientSize()
expect(shownWidth, width, "client width with the bar")
expect(shownHeight, height, "client height with the bar")
check{"Application.GetMenu", {}, {{
    {Text = "File", ID = -1, Enabled = true, Checked = false, IconID = -1, SubMenu = {
        {Text = "Open\tCtrl+O", ID = 10, Enabled = true, Checked = false, IconID = -1},
        {Text = "---", Enabled = true, Checked = false, IconID = -1},
        {Text = "Exit", ID = 11, Enabled = false, Checked = false, IconID = -1},
        {Text = "Mark", ID = 12, Enabled = true, Checked = true, IconID = -1}}},
    {Text = "Help", ID = 20, Enabled = true, Checked = false, IconID = -1}}}, 0}

-- Entry updates: the script's booleans gray and check; nil, other values
-- and a silent error keep what the menu shows.
local updates = ""
function g_OnUpdateMenuEnabled(id, info)
    updates = updates .. id .. " " .. info.Text .. " " .. info.ID .. " " .. info.IconID .. " " ..
        tostring(info.Enabled) .. " " .. tostring(info.Checked) .. ";"
    if id == 10 then return false end
    if id == 12 then error("__NOREPORT__", 0) end
end
function g_OnUpdateMenuCheck(id)
    if id == 10 then return true end
    return "yes"
end
Test.UpdatePopup(0)
expect(updates, "10 Open\tCtrl+O 10 0 true false;11 Exit 11 -1 false false;12 Mark 12 -1 true true;",
    "what the updates were told")
local file = Application.GetMenu()[1].SubMenu
expect(file[1].Enabled, false, "grayed by the script")
expect(file[1].Checked, true, "checked by the script")
expect(file[3].Enabled, false, "nil keeps the entry grayed")
expect(file[4].Enabled, true, "a silent error keeps the entry enabled")
expect(file[4].Checked, true, "a string keeps the check")
g_OnUpdateMenuEnabled, g_OnUpdateMenuCheck = nil, nil

-- "On Menu" tells the entry as the menu shows it, not as it was stored:
-- "Exit" stored disabled and "Mark" stored checked, both turned over by
-- the updates.
function g_OnUpdateMenuEnabled(id) return id == 11 end
function g_OnUpdateMenuCheck(id) return id == 11 end
Test.UpdatePopup(0)
g_OnUpdateMenuEnabled, g_OnUpdateMenuCheck = nil, nil
Test.PostCommand(11)
Test.PostCommand(12)
expect(Test.Commands(), "11 12", "the updated entries' commands")
expect(menuLog, "project 11 Exit 11 true true -1;Page1 11;project 12 Mark 12 false false -1;Page1 12;",
    "On Menu for the updated entries")
menuLog = nil

-- Each new bar frees the one it replaces, with its popups, fonts and
-- bitmaps.
local liveMenus = Test.LiveMenus()
local gdi, user = Test.LiveHandles()
for round = 1, 1000 do
    local old = Test.MenuHandle()
    local oldPopup = Test.SubMenuHandle(old, 0)
    Application.SetMenu(bar)
    if Test.IsMenu(old) or Test.IsMenu(oldPopup) then
        expect(round, 0, "a replaced menu still lives")
        break
    end
end
expect(Test.LiveMenus(), liveMenus, "menu objects alive after 1000 bars")
local gdiAfter, userAfter = Test.LiveHandles()
expect(gdiAfter, gdi, "GDI objects alive after 1000 bars")
expect(userAfter, user, "USER objects alive after 1000 bars")
-- A choice on the bar is told to the scripts as well; a project command
-- of no entry (1 to 32000) is told without one.
Test.PostCommand(10)
Test.PostCommand(99)
Test.PostCommand(32000)
expect(Test.Commands(), "10 99 32000", "the commands")
expect(menuLog, "project 10 Open\tCtrl+O 10 false true 0;Page1 10;project 99 no entry;Page1 99;" ..
    "project 32000 no entry;Page1 32000;", "On Menu for the bar's entry and for none")
menuLog = nil

-- An id several entries share stands for the first, depth-first: "On
-- Menu" tells its state, and each update tells its text with the state of
-- the entry being updated.
check{"Application.SetMenu", {{
    {Text = "A", SubMenu = {{Text = "Deep", SubMenu = {{Text = "First", ID = 40}}}, {Text = "Second", ID = 40}}},
    {Text = "B", SubMenu = {{Text = "Third", ID = 40, Enabled = false}, {Text = "Other", ID = 41}}}}}, {}, 0}
updates = ""
function g_OnUpdateMenuEnabled(id, info)
    updates = updates .. id .. " " .. info.Text .. " " .. tostring(info.Enabled) .. " " .. tostring(info.Checked) .. ";"
    return id == 40
end
function g_OnUpdateMenuCheck(id) return id == 40 end
Test.UpdatePopup(1)
expect(updates, "40 First false false;41 Other true false;", "the updates of the second drop-down")
Test.PostCommand(40)
Test.Commands()
expect(menuLog, "project 40 First 40 false true -1;Page1 40;", "the first entry, not the one updated")
menuLog = nil
function g_OnUpdateMenuEnabled() return false end
Test.UpdatePopup(0, 0)
g_OnUpdateMenuEnabled, g_OnUpdateMenuCheck = nil, nil
Test.PostCommand(40)
Test.Commands()
expect(menuLog, "project 40 First 40 true false -1;Page1 40;", "the first entry once updated itself")
menuLog = nil

-- Ids above 32000 are the window's own, whatever the bar holds: the
-- tray's Minimize hides the window and Restore shows it, without "On Menu".
check{"Application.SetMenu", {{{Text = "High", ID = 32001}, {Text = "Min", ID = 32776},
    {Text = "Back", ID = 32775}}}, {}, 0}
Test.PostCommand(32001)
Test.PostCommand(32776)
expect(Test.Commands(), "32001 32776", "the commands above 32000")
expect(Test.FrameVisible(), false, "hidden by Minimize")
Test.PostCommand(32775)
Test.Commands()
expect(Test.FrameVisible(), true, "shown by Restore")
expect(menuLog, nil, "no On Menu above 32000")
check{"Application.SetMenu", {{}}, {}, 0}
check{"Application.GetMenu", {}, {nil, n = 1}, 0}
shownWidth, shownHeight = Test.ClientSize()
expect(shownHeight, height, "client height without the bar")

-- Popups: dismissed gives 0, or -1 without the result; a choice is its ID,
-- or goes to the window as a command.
local popup = {{Text = "One", ID = 5}, {Text = "Two", SubMenu = {{Text = "Deep", ID = 9}}},
    {Text = 'Say "seven"\t7', ID = 7, IconID = 2}}
local menusBeforePopups = Test.LiveMenus()
Test.CloseMenuSoon()
check{"Application.ShowPopupMenu", {10, 10, popup}, {0}, 0}
Test.CloseMenuSoon()
check{"Application.ShowPopupMenu", {10, 10, popup, 0, 0, false}, {-1}, 0}
expect(Test.Commands(), "", "no command when dismissed")
Test.ChooseSoon(3)
check{"Application.ShowPopupMenu", {10, 10, popup}, {7}, 0}
Test.ChooseSoon(3)
check{"Application.ShowPopupMenu", {10, 10, popup, 0, 0, false, false}, {-1}, 0}
expect(Test.Commands(), "7", "the choice as a command")
expect(menuLog, 'project 7 Say "seven"\t7 7 false true 2;Page1 7;', "On Menu of the project, then of the page")
menuLog = nil

-- A popup asked for while one is open is refused.
Test.NestSoon()
check{"Application.ShowPopupMenu", {10, 10, popup, "left", {}, "yes"}, {0}, 0}
expect(nested, 0, "the nested popup's answer")
expect(Test.LiveMenus(), menusBeforePopups, "menu objects alive after the popups closed")
-- Each popup is counted exactly: a hundred show a loss as well as a thousand.
gdi, user = Test.LiveHandles()
for round = 1, 100 do
    Test.CancelNextPopup()
    local chosen = Application.ShowPopupMenu(10, 10, popup, 0, 0, round % 2 == 0)
    if chosen ~= (round % 2 == 0 and 0 or -1) then
        expect(chosen, "dismissed", "popup " .. round)
        break
    end
end
expect(Test.LiveMenus(), menusBeforePopups, "menu objects alive after 100 popups")
gdiAfter, userAfter = Test.LiveHandles()
expect(gdiAfter, gdi, "GDI objects alive after 100 popups")
expect(userAfter, user, "USER objects alive after 100 popups")

check{"Application.ShowPopupMenu", {10, 10}, error = "3 arguments required."}
check{"Application.ShowPopupMenu", {10, 10, "menu"}, error = "Argument 3 must be of type table."}
check{"Application.SetMenu", {}, error = "1 arguments required."}
