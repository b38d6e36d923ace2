-- The Page library's object functions on Page1: from the head of its list Hotspot "A" (hidden, at
-- 10, 10, 50 x 30), CheckBox "A" (with an extra event "On Custom"), Hotspot "H" (hidden and disabled),
-- Hotspot "N" and the RadioButtons "R1" to "R3" of group "g" (values "1" to "3", texts "One" to
-- "Three"), run as Page1's "On Show".
local all = {"A", "A", "H", "N", "R1", "R2", "R3"}
local function order(names) check{"Page.EnumerateObjects", {}, {names}, 0} end
order(all)

-- Of two objects of one name the one nearer the head answers, hidden or not.
check{"Page.GetObjectType", {"A"}, {8}, 0}
check{"Page.GetObjectType", {"R2"}, {13}, 0}
check{"Page.GetObjectType", {"N"}, {8}, 0}
for _, name in ipairs{"a", "r1", "Gone", "", 12} do
    check{"Page.GetObjectType", {name}, {-1}, 1100}
    check{"Page.GetObjectScript", {name, "On Click"}, {""}, 1100}
    check{"Page.SetObjectScript", {name, "On Click", "x = 1"}, {}, 1100}
    check{"Page.ClickObject", {name}, {}, 1100}
    check{"Page.DeleteObject", {name}, {}, 1100}
end
order(all)
check{"Page.GetObjectType", {}, error = "1 arguments required."}
check{"Page.GetObjectScript", {"A"}, error = "2 arguments required."}
check{"Page.SetObjectScript", {"A", "On Click"}, error = "3 arguments required."}
check{"Page.SetObjectScript", {"A", {}, "x"}, error = "Argument 2 must be of type string."}
check{"Page.ClickObject", {}, error = "1 arguments required."}
check{"Page.DeleteObject", {true}, error = "Argument 1 must be of type string."}

-- Event scripts: the event by its name in any case, on the first object of the name only.
local counting = "clicks = (clicks or 0) + 1 clickedThis = this"
check{"Page.SetObjectScript", {"H", "on click", counting}, {}, 0}
check{"Page.GetObjectScript", {"H", "ON CLICK"}, {counting}, 0}
check{"Page.GetObjectScript", {"H", "On Clack"}, {""}, 1128}
check{"Page.SetObjectScript", {"H", "On Clack", "x"}, {}, 1128}
-- The check box "A" has "On Custom"; the hotspot "A" before it has not.
check{"Page.GetObjectScript", {"A", "On Custom"}, {""}, 1128}
check{"Page.SetObjectScript", {"A", "On Custom", "x"}, {}, 1128}
check{"Page.SetObjectScript", {"A", "On Click", "firstA = true"}, {}, 0}

-- A click runs the script to its end before it returns, hidden and disabled as "H" is; the
-- script's own codes do not outlast the call.
check{"Page.ClickObject", {"H"}, {}, 0}
expect({clicks, clickedThis}, {1, "H"}, "H clicked once")
check{"Page.ClickObject", {"H"}, {}, 0}
expect(clicks, 2, "H clicked twice")
check{"Page.SetObjectScript", {"N", "On Click", "Application.SetLastError(77) clickedThis = this"}, {}, 0}
check{"Page.ClickObject", {"N"}, {}, 0}
expect(clickedThis, "N", "N clicked")
check{"Page.SetObjectScript", {"N", "On Click", ""}, {}, 0}
clickedThis = nil
check{"Page.ClickObject", {"N"}, {}, 0}
expect(clickedThis, nil, "an empty script runs nothing")
check{"Page.ClickObject", {"A"}, {}, 0}
expect(firstA, true, "the first A's script")

-- Stacking: names ignore case here; a position outside 0 to 5 moves nothing.
check{"Page.SetObjectZOrder", {"H", 6}, {}, 1130}
check{"Page.SetObjectZOrder", {"H", -1}, {}, 1130}
check{"Page.SetObjectZOrder", {"Gone", 7}, {}, 1130}
order(all)
check{"Page.SetObjectZOrder", {"R3", 2}, {}, 0}
order(all)
check{"Page.SetObjectZOrder", {"R1", 3.9}, {}, 0}
order{"A", "A", "H", "R1", "N", "R2", "R3"}
check{"Page.SetObjectZOrder", {"r1", "2"}, {}, 0}
order(all)
check{"Page.SetObjectZOrder", {"h", 0}, {}, 0}
order{"A", "A", "N", "R1", "R2", "R3", "H"}
check{"Page.SetObjectZOrder", {"H", 1}, {}, 0}
order{"H", "A", "A", "N", "R1", "R2", "R3"}
check{"Page.SetObjectZOrder", {"H", 4, "n"}, {}, 0}
order{"A", "A", "N", "H", "R1", "R2", "R3"}
check{"Page.SetObjectZOrder", {"H", 5, "A"}, {}, 0}
order{"H", "A", "A", "N", "R1", "R2", "R3"}
check{"Page.SetObjectZOrder", {"H", 5, "N"}, {}, 0}
order(all)
check{"Page.SetObjectZOrder", {"H", 4, "Gone"}, {}, 1100}
check{"Page.SetObjectZOrder", {"H", 4}, {}, 1100}
check{"Page.SetObjectZOrder", {"H", 5, 7}, {}, 1100}
check{"Page.SetObjectZOrder", {"Gone", 0}, {}, 1100}
check{"Page.SetObjectZOrder", {"", 1}, {}, 1100}
order(all)
check{"Page.SetObjectZOrder", {"H"}, error = "2 arguments required."}
check{"Page.SetObjectZOrder", {"H", 4, {}}, error = "Argument 3 must be of type string."}
check{"Page.SetObjectZOrder", {"H", 4, nil, n = 3}, error = "Argument 3 must be of type string."}

-- Radio groups. Nothing checked: nil with 1302.
check{"Page.GetRadioValue", {"g"}, {nil, n = 1}, 1302}
check{"Page.SetRadioValue", {"2", "g"}, {}, 0}
check{"Page.GetRadioValue", {"g"}, {"2"}, 0}
check{"Page.GetRadioValue", {"g", 1}, {"R2"}, 0}
check{"Page.GetRadioValue", {"g", 2.5}, {"Two"}, 0}
check{"Page.GetRadioValue", {"g", 3}, {"2"}, 0}
check{"Page.GetRadioValue", {"g", -1}, {"2"}, 0}
check{"Page.GetRadioValue", {"G"}, {nil, n = 1}, 1302}
check{"Page.GetRadioValue", {}, {nil, n = 1}, 1302}
check{"Page.SetRadioValue", {"R3", "g", 1}, {}, 0}
check{"Page.GetRadioValue", {"g"}, {"3"}, 0}
check{"Page.SetRadioValue", {"One", "g", 2}, {}, 0}
check{"Page.GetRadioValue", {"g"}, {"1"}, 0}
check{"Page.SetRadioValue", {3, "g"}, {}, 0}
check{"Page.GetRadioValue", {"g", 1}, {"R3"}, 0}
-- A mode outside 0 to 2 compares the value: no button's value is "R2".
check{"Page.SetRadioValue", {"R2", "g", 5}, {}, 0}
check{"Page.GetRadioValue", {"g"}, {nil, n = 1}, 1302}
check{"Page.SetRadioValue", {"2", "g"}, {}, 0}
check{"Page.SetRadioValue", {"9", "g"}, {}, 0}
check{"Page.GetRadioValue", {"g"}, {nil, n = 1}, 1302}
check{"Page.SetRadioValue", {"2"}, {}, 0}
check{"Page.GetRadioValue", {"g"}, {nil, n = 1}, 1302}
check{"Page.SetRadioValue", {}, error = "1 arguments required."}
check{"Page.GetRadioValue", {{}}, error = "Argument 1 must be of type string."}

-- Focus: the first visible object of the name with a control; otherwise the main window.
Test.Show()
local frame = Test.Frame()
check{"Page.SetRadioValue", {"2", "g"}, {}, 0}
check{"Page.SetFocus", {}, {}, 0}
expect(Test.Focus(), frame, "no name: the main window")
check{"Page.GetFocus", {}, {"Page1"}, 0}
check{"Page.SetFocus", {"A"}, {}, 0}
expect(Test.Focus(), Test.Control(2), "the visible A's control")
check{"Page.GetFocus", {}, {"A"}, 0}
check{"Page.SetFocus", {"R3"}, {}, 0}
expect(Test.Focus(), Test.Control(7), "R3's control")
check{"Page.GetFocus", {}, {"R3"}, 0}
for _, name in ipairs{"N", "H", "Gone", "", "a"} do
    check{"Page.SetFocus", {"R3"}, {}, 0}
    check{"Page.SetFocus", {name}, {}, 0}
    expect(Test.Focus(), frame, "the main window for " .. name)
    check{"Page.GetFocus", {}, {"Page1"}, 0}
end

-- Deleting: the first "A" goes and its rectangle is repainted; then the second one answers.
Test.TakePaintedRects()
check{"Page.DeleteObject", {"A"}, {}, 0}
expect(Test.TakePaintedRects(), {{10, 10, 60, 40}}, "the former rectangle")
order{"A", "H", "N", "R1", "R2", "R3"}
check{"Page.GetObjectType", {"A"}, {15}, 0}
check{"Page.GetObjectScript", {"A", "On Custom"}, {""}, 0}
local control = Test.Control(1)
expect(Test.IsWindow(control), true, "the check box's control")
check{"Page.DeleteObject", {"A"}, {}, 0}
expect(Test.IsWindow(control), false, "its control ended with it")
check{"Page.GetObjectType", {"A"}, {-1}, 1100}
for _, name in ipairs{"H", "N", "R1", "R2", "R3"} do
    check{"Page.DeleteObject", {name}, {}, 0}
end
check{"Page.EnumerateObjects", {}, {nil, n = 1}, 0}
check{"Page.GetFocus", {}, {"Page1"}, 0}
check{"Page.Redraw", {}, {}, 0}
