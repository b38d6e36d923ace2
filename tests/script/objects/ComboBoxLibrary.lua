-- The ComboBox library on Page1's shown combo boxes: "Combo" a drop-down list holding the stored entries
-- "one" (data "1") and "two", "Edit" an empty drop-down with an edit field. Combo's "On Select" records
-- e_Selection into selections.
selections = {}
check{"ComboBox.GetCount", {"Combo"}, {2}, 0}
check{"ComboBox.GetSelected", {"Combo"}, {1}, 0}
check{"ComboBox.GetSelected", {"Edit"}, {-1}, 0}
check{"ComboBox.GetText", {"Combo"}, {"one"}, 0}

-- Adding, and the data of entries: empty data attaches nothing.
check{"ComboBox.AddItem", {"Combo", "three", "3"}, {3}, 0}
check{"ComboBox.AddItem", {"Combo", "four", ""}, {4}, 0}
check{"ComboBox.GetItemData", {"Combo", 1}, {"1"}, 0}
check{"ComboBox.GetItemData", {"Combo", 4}, {""}, 0}
check{"ComboBox.FindItem", {"Combo", -1, 1, "*"}, {1}, 0}
check{"ComboBox.FindItem", {"Combo", 1, 1, "*"}, {3}, 0}
check{"ComboBox.FindItem", {"Combo", 3, 1, "*"}, {-1}, 0}

-- Indexes: 0 and 1 both name the first entry, -1 the last.
check{"ComboBox.GetItemText", {"Combo", 0}, {"one"}, 0}
check{"ComboBox.GetItemText", {"Combo", 1}, {"one"}, 0}
check{"ComboBox.GetItemText", {"Combo", -1}, {"four"}, 0}
check{"ComboBox.GetItemText", {"Combo", 5}, {""}, 77004}
check{"ComboBox.GetItemData", {"Combo", -2}, {""}, 77004}

-- Search: start 0 tests the first entry, 1 starts at the second; below -1 reads nothing.
check{"ComboBox.FindItem", {"Combo", 0, 0, "ONE"}, {1}, 0}
check{"ComboBox.FindItem", {"Combo", 1, 0, "ONE"}, {-1}, 0}
check{"ComboBox.FindItem", {"Combo", 1, 2, "t*"}, {2}, 0}
check{"ComboBox.FindItem", {"Combo", -5, 0, "*"}, {-1}, 0}
check{"ComboBox.FindItem", {"Combo", 0, 7, "*"}, {-1}, 0}

-- Insertion: count + 1 appends, count + 2 is refused.
check{"ComboBox.InsertItem", {"Combo", 5, "five", "5"}, {5}, 0}
check{"ComboBox.InsertItem", {"Combo", 7, "seven"}, {-1}, 77004}
check{"ComboBox.InsertItem", {"Combo", -1, "six"}, {6}, 0}
check{"ComboBox.InsertItem", {"Combo", 1, "zero"}, {1}, 0}
check{"ComboBox.GetItemText", {"Combo", 2}, {"one"}, 0}

-- Replacing a text keeps the entry's data and place; replacing data keeps the text.
check{"ComboBox.SetItemText", {"Combo", 2, "ONE"}, {}, 0}
check{"ComboBox.GetItemText", {"Combo", 2}, {"ONE"}, 0}
check{"ComboBox.GetItemData", {"Combo", 2}, {"1"}, 0}
check{"ComboBox.SetItemData", {"Combo", 2, "uno"}, {}, 0}
check{"ComboBox.GetItemData", {"Combo", 2}, {"uno"}, 0}
check{"ComboBox.SetItemText", {"Combo", 9, "x"}, {}, 77004}

-- Deleting: 0 and 1 the first, -1 the last.
check{"ComboBox.DeleteItem", {"Combo", 0}, {}, 0}
check{"ComboBox.DeleteItem", {"Combo", 1}, {}, 0}
check{"ComboBox.GetItemText", {"Combo", 1}, {"two"}, 0}
check{"ComboBox.DeleteItem", {"Combo", -1}, {}, 0}
check{"ComboBox.GetItemText", {"Combo", -1}, {"five"}, 0}
check{"ComboBox.GetCount", {"Combo"}, {4}, 0}

-- Selection: -1 is refused; a valid index raises "On Select" at once with the 1-based selection.
check{"ComboBox.SetSelected", {"Combo", -1}, {}, 77008}
check{"ComboBox.GetSelected", {"Combo"}, {-1}, 0}
check{"ComboBox.SetSelected", {"Combo", 3}, {}, 0}
expect(selections[1], 3, "On Select ran before SetSelected returned, with e_Selection 3")
check{"ComboBox.GetSelected", {"Combo"}, {3}, 0}
check{"ComboBox.SetSelected", {"Combo", 9}, {}, 77008}

-- Texts of the window.
check{"ComboBox.SetText", {"Edit", "typed"}, {"typed"}, 0}
check{"ComboBox.GetText", {"Edit"}, {"typed"}, 0}
check{"ComboBox.SetText", {"Nope", "kept"}, {"kept"}, 1100}

-- Emptying the edit combo; its items then read nothing.
check{"ComboBox.AddItem", {"Edit", "e", "data"}, {1}, 0}
check{"ComboBox.ResetContent", {"Edit"}, {}, 0}
check{"ComboBox.GetCount", {"Edit"}, {0}, 0}
check{"ComboBox.SetItemText", {"Edit", -1, "only"}, {}, 0}
check{"ComboBox.GetItemText", {"Edit", 1}, {"only"}, 0}

-- Size: the width alone; the object keeps its height, and SetProperties never applies Height.
local height = ComboBox.GetSize("Combo").Height
check{"ComboBox.SetSize", {"Combo", 200}, {}, 0}
check{"ComboBox.GetSize", {"Combo"}, {{Width = 200, Height = height}}, 0}
check{"ComboBox.SetProperties", {"Combo", {Height = height + 50}}, {}, 0}
check{"ComboBox.GetSize", {"Combo"}, {{Width = 200, Height = height}}, 0}

-- Properties.
local properties = ComboBox.GetProperties("Combo")
expect(properties.ComboStyle, 0, "a drop-down list")
expect(properties.LinesToDisplay, 4, "four lines by default")
expect(properties.WindowHandle ~= 0, true, "the control's window")
expect(properties.ResizeLeft, false, "anchor keys are read")

-- Values that are ignored change nothing; while redrawing is off a new setting is stored and the control stays
-- with its entries.
local handle = properties.WindowHandle
check{"ComboBox.SetProperties", {"Combo", {FontName = "", ComboStyle = 2, LinesToDisplay = -1}}, {}, 0}
expect(ComboBox.GetProperties("Combo").WindowHandle, handle, "ignored values keep the control")
local count = ComboBox.GetCount("Combo")
Test.SetRedraw(false)
check{"ComboBox.SetProperties", {"Combo", {LinesToDisplay = 6, FontSize = 14}}, {}, 0}
Test.SetRedraw(true)
expect(ComboBox.GetProperties("Combo").WindowHandle, handle, "the control stays while redrawing is off")
expect(ComboBox.GetProperties("Combo").LinesToDisplay, 6, "the lines are stored")
check{"ComboBox.GetCount", {"Combo"}, {count}, 0}

-- Long entries read back whole, through a buffer of their own length, from
-- either kind of combo box; beyond the limit of an entry's text they are
-- refused and nothing is added.
for _, combo in ipairs{"Combo", "Edit"} do
    for _, length in ipairs{511, 512, 600, 32766} do
        local text = string.rep("A", length - 1) .. "z"
        local count = ComboBox.GetCount(combo)
        check{"ComboBox.AddItem", {combo, text}, {count + 1}, 0}
        check{"ComboBox.GetItemText", {combo, count + 1}, {text}, 0}
        check{"ComboBox.GetItemText", {combo, -1}, {text}, 0}
        check{"ComboBox.FindItem", {combo, 0, 0, "*z"}, {count + 1}, 0}
        check{"ComboBox.DeleteItem", {combo, -1}, {}, 0}
    end
    local big = string.rep("B", 100000)
    local count = ComboBox.GetCount(combo)
    check{"ComboBox.AddItem", {combo, big, combo, 0}, {-1}, 77001}
    check{"ComboBox.InsertItem", {combo, 1, big}, {-1}, 77006}
    check{"ComboBox.SetItemText", {combo, 1, big}, {}, 77007}
    check{"ComboBox.GetCount", {combo}, {count}, 0}
    check{"ComboBox.GetItemText", {combo, {1, 2, 3}}, {ComboBox.GetItemText(combo, 1)}, 0}
end

-- A name no combo box has; arguments.
check{"ComboBox.AddItem", {"Nope", "x"}, {-1}, 1100}
check{"ComboBox.GetCount", {"Nope"}, {-1}, 1100}
check{"ComboBox.GetItemText", {"Nope", 1}, {""}, 1100}
check{"ComboBox.AddItem", {"Combo", "x", nil, n = 3}, error = "Argument 3 must be of type string."}
