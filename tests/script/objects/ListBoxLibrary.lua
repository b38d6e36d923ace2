-- The ListBox library on Page1's list boxes, run once before the page shows its controls ("On Preload") and
-- once with them shown: "L" plain and empty, "S" sorted, "C" a check list, "M" of multiple selection. The item
-- list is the model, so the results are the same both times; only the shown page raises events. Each list's
-- "On Select" and "On Check" count into selects[name] and checks[name].
local shown = Test.Shown()
selects, checks = {}, {}

-- Sorted adds place by the exact text; InsertItem on a sorted list ignores its index.
check{"ListBox.AddItem", {"S", "b"}, {1}, 0}
check{"ListBox.AddItem", {"S", "a"}, {1}, 0}
check{"ListBox.AddItem", {"S", "c", "data c", 2}, {3}, 0}
check{"ListBox.InsertItem", {"S", 1, "bb"}, {3}, 0}
for i, text in ipairs{"a", "b", "bb", "c"} do check{"ListBox.GetItemText", {"S", i}, {text}, 0} end
check{"ListBox.GetItemData", {"S", 4}, {"data c"}, 0}
check{"ListBox.GetItemCheck", {"S", -1}, {2}, 0}

-- Positional insertion on an unsorted list.
for _, text in ipairs{"abc", "xyz", "Abd"} do ListBox.AddItem("L", text) end
check{"ListBox.InsertItem", {"L", 4, "no"}, {-1}, 1701}
check{"ListBox.InsertItem", {"L", 0, "no"}, {-1}, 1701}
check{"ListBox.InsertItem", {"L", -1, "last"}, {4}, 0}
check{"ListBox.InsertItem", {"L", 1, "first", "d1", 1}, {1}, 0}
check{"ListBox.GetCount", {"L"}, {5}, 0}
check{"ListBox.GetItemText", {"L", 1}, {"first"}, 0}
check{"ListBox.GetItemText", {"L", -1}, {"last"}, 0}

-- Search: after the start, case ignored, by kind; starts outside the list are refused.
check{"ListBox.FindItem", {"L", 1, 0, "a*"}, {2}, 0}
check{"ListBox.FindItem", {"L", 2, 0, "a*"}, {4}, 0}
check{"ListBox.FindItem", {"L", -1, 1, "d?"}, {1}, 0}
check{"ListBox.FindItem", {"L", -1, 2, "D1"}, {1}, 0}
check{"ListBox.FindItem", {"L", -1, 3, "*"}, {-1}, 0}
check{"ListBox.FindItem", {"L", 5, 0, "*"}, {-1}, 0}
check{"ListBox.FindItem", {"L", 6, 0, "*"}, {-1}, 1702}
check{"ListBox.FindItem", {"L", 0, 0, "*"}, {-1}, 1702}

-- Indexes: -1 the last, every item for delete and (de)selection; others outside the list are refused.
check{"ListBox.GetItemText", {"L", 6}, {""}, 1702}
check{"ListBox.GetItemData", {"L", 0}, {""}, 1702}
check{"ListBox.GetItemCheck", {"L", -2}, {-1}, 1702}
check{"ListBox.IsItemSelected", {"L", 9}, {false}, 1702}
check{"ListBox.SetItemText", {"L", 2, "ABC"}, {}, 0}
check{"ListBox.GetItemText", {"L", 2}, {"ABC"}, 0}
check{"ListBox.SetItemData", {"L", -1, "tail"}, {}, 0}
check{"ListBox.GetItemData", {"L", 5}, {"tail"}, 0}
check{"ListBox.SetItemText", {"L", 7, "x"}, {}, 1702}

-- Selection: nothing selected is nil, not an empty table; a single-selection list keeps one.
check{"ListBox.GetSelected", {"L"}, {nil, n = 1}, 0}
check{"ListBox.GetSelectedCount", {"L"}, {0}, 0}
check{"ListBox.SelectItem", {"L", 2}, {}, 0}
check{"ListBox.SelectItem", {"L", 3}, {}, 0}
check{"ListBox.GetSelected", {"L"}, {{3}}, 0}
check{"ListBox.IsItemSelected", {"L", 3}, {true}, 0}
for _, text in ipairs{"m1", "m2", "m3"} do ListBox.AddItem("M", text) end
check{"ListBox.SelectItem", {"M", -1}, {}, 0}
check{"ListBox.DeselectItem", {"M", 2}, {}, 0}
check{"ListBox.GetSelected", {"M"}, {{1, 3}}, 0}
check{"ListBox.DeselectItem", {"M", -1}, {}, 0}
check{"ListBox.GetSelectedCount", {"M"}, {0}, 0}
check{"ListBox.SelectItem", {"L", 0}, {}, 1702}
expect(selects.L, shown and 2 or nil, "On Select of L runs before SelectItem returns, on the shown page only")
expect(selects.M, shown and 1 or nil, "On Select of M")

-- Checks: -2 sets every item, -1 the last; a state outside 0..2 is refused after the index.
for _, text in ipairs{"one", "two", "three"} do ListBox.AddItem("C", text) end
check{"ListBox.SetItemCheck", {"C", -2, 1}, {}, 0}
check{"ListBox.GetChecked", {"C"}, {{1, 2, 3}}, 0}
check{"ListBox.SetItemCheck", {"C", 2, 3}, {}, 1704}
check{"ListBox.SetItemCheck", {"C", 4, 3}, {}, 1702}
check{"ListBox.SetItemCheck", {"C", -1, 2}, {}, 0}
check{"ListBox.GetCheckedCount", {"C"}, {2}, 0}
check{"ListBox.GetCheckedCount", {"C", 2}, {1}, 0}
check{"ListBox.GetCheckedCount", {"C", 7}, {2}, 0}
check{"ListBox.GetChecked", {"C", 0}, {nil, n = 1}, 0}
expect(checks.C, shown and 2 or nil, "On Check runs for each accepted SetItemCheck on a shown check list")
check{"ListBox.SetItemCheck", {"L", 1, 1}, {}, 0}
expect(checks.L, nil, "a plain list raises no On Check")

-- Types: 0 and 1 only; the same type changes nothing.
check{"ListBox.GetType", {"C"}, {1}, 0}
check{"ListBox.SetType", {"L", 2}, {}, 1703}
check{"ListBox.SetType", {"L", 0}, {}, 0}
check{"ListBox.GetType", {"L"}, {0}, 0}

-- Delete: one item, or every item with -1; then -1 names no item and reads empty without an error.
check{"ListBox.DeleteItem", {"L", 1}, {}, 0}
check{"ListBox.GetItemText", {"L", 1}, {"ABC"}, 0}
check{"ListBox.DeleteItem", {"L", -1}, {}, 0}
check{"ListBox.GetCount", {"L"}, {0}, 0}
check{"ListBox.GetItemText", {"L", -1}, {""}, 0}
check{"ListBox.GetItemCheck", {"L", -1}, {0}, 0}
check{"ListBox.IsItemSelected", {"L", -1}, {false}, 0}
check{"ListBox.DeleteItem", {"L", 1}, {}, 1702}

-- Optional arguments count when present, even as nil: a nil text is an error, a nil number 0.
check{"ListBox.AddItem", {"L", "x", "d", nil, n = 4}, {1}, 0}
check{"ListBox.GetItemCheck", {"L", 1}, {0}, 0}
check{"ListBox.AddItem", {"L", "x", nil, n = 3}, error = "Argument 3 must be of type string."}
check{"ListBox.SetUpdate", {"L", nil, n = 2}, error = "Argument 2 must be of type boolean."}
check{"ListBox.AddItem", {"L"}, error = "2 arguments required."}

-- A name no list box has.
check{"ListBox.AddItem", {"Nope", "x"}, {-1}, 1100}
check{"ListBox.GetCount", {"Nope"}, {-1}, 1100}
check{"ListBox.GetSelected", {"Nope"}, {nil, n = 1}, 1100}
check{"ListBox.IsItemSelected", {"Nope", 1}, {false}, 1100}
check{"ListBox.GetItemText", {"Nope", 1}, {""}, 1100}
check{"ListBox.SetType", {"Nope", 1}, {}, 1100}
check{"ListBox.SetUpdate", {"Nope"}, {}, 1100}

-- Properties: every key but the anchors; ListBoxType is stored as given.
local properties = ListBox.GetProperties("S")
expect(properties.Sort, true, "S is sorted")
expect(properties.Border, 2, "the sunken border by default")
expect(properties.ListBoxType, 0, "S is a plain list")
expect(properties.ResizeLeft, nil, "no anchor keys")
expect(properties.WindowHandle ~= 0, shown, "a window handle only while shown")
check{"ListBox.SetProperties", {"S", {ListBoxType = 5, TextColor = 0x1FF0000FF, Border = 3}}, {}, 0}
check{"ListBox.GetType", {"S"}, {5}, 0}
expect(ListBox.GetProperties("S").TextColor, 0xFF0000FF, "colours keep their low 32 bits")
expect(ListBox.GetProperties("S").Border, 2, "a border outside 0..2 is ignored")
check{"ListBox.SetProperties", {"S", {ListBoxType = 0, Sort = true}}, {}, 0}

-- Values that are ignored change nothing: the control stays; a fraction is truncated, like every script number.
local handle = ListBox.GetProperties("M").WindowHandle
check{"ListBox.SetProperties", {"M", {FontName = "", Border = 3}}, {}, 0}
expect(ListBox.GetProperties("M").WindowHandle, handle, "ignored values keep the control")
check{"ListBox.SetProperties", {"M", {Border = 1.5}}, {}, 0}
expect(ListBox.GetProperties("M").Border, 1, "border 1.5 is 1")
