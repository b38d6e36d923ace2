-- The Grid library on Page1's grids, run as Page1's "On Show": "Grid" (10 x 10, one fixed row and column; its
-- "On Cell Changed" logs {row, column, old, new, this} into `changes` and sets "inner" when the new text is
-- "again"; its "On Selection Changed" logs {row, column} into `selections`), "Far" (never shown: no grid) and
-- "DataFirst", "FileShape", "Missing" over GridData.txt (a heading line and 3 rows of 4 fields; "Missing" names
-- no file).
local function last(list) return list[#list] end

-- Shape and counts.
check{"Grid.GetRowCount", {"Grid"}, {10}, 0}
check{"Grid.GetColumnCount", {"Grid"}, {10}, 0}
check{"Grid.GetFixedRowCount", {"Grid"}, {1}, 0}
check{"Grid.GetFixedColumnCount", {"Grid"}, {1}, 0}
check{"Grid.SetRowCount", {"Grid", 12}, {}, 0}
check{"Grid.GetRowCount", {"Grid"}, {12}, 0}
for _, bad in ipairs{-1, 1e300, -1e300} do
    check{"Grid.SetRowCount", {"Grid", bad}, {}, 12400}
    expect(Grid.GetProperties("Grid").Rows, 12, "a refused count keeps the grid's count")
end
-- NaN reads as 0, as every script number does; no rows take the fixed row with them.
check{"Grid.SetRowCount", {"Grid", 0 / 0}, {}, 0}
check{"Grid.GetRowCount", {"Grid"}, {0}, 0}
check{"Grid.GetFixedRowCount", {"Grid"}, {0}, 0}
check{"Grid.SetRowCount", {"Grid", 10}, {}, 0}
check{"Grid.SetFixedRowCount", {"Grid", 1}, {}, 0}
check{"Grid.SetColumnCount", {"Grid", 20000}, {}, 12400}

-- The data file decides the shape unless it comes first; a missing one changes nothing.
check{"Grid.GetRowCount", {"DataFirst"}, {10}, 0}
check{"Grid.GetColumnCount", {"DataFirst"}, {2}, 0}
check{"Grid.GetCellText", {"DataFirst", 1, 1}, {"31"}, 0}
check{"Grid.GetRowCount", {"FileShape"}, {4}, 0}
check{"Grid.GetColumnCount", {"FileShape"}, {4}, 0}
check{"Grid.GetFixedRowCount", {"FileShape"}, {0}, 0}
check{"Grid.GetCellText", {"FileShape", 3, 3}, {"c"}, 0}
check{"Grid.GetRowCount", {"Missing"}, {10}, 0}
check{"Grid.GetColumnCount", {"Missing"}, {2}, 0}

-- Cell texts raise "On Cell Changed" with the texts intact, a change inside it raises none.
check{"Grid.SetCellText", {"Grid", 1, 1, "[x]abc"}, {}, 0}
check{"Grid.GetCellText", {"Grid", 1, 1}, {"abc"}, 0}
expect(last(changes), {1, 1, "", "abc", "Grid"}, "the change event")
check{"Grid.SetCellText", {"Grid", 2, 2, 'a"b\\c'}, {}, 0}
expect(last(changes), {2, 2, "", 'a"b\\c', "Grid"}, "quotes and backslashes arrive unchanged")
local count = #changes
check{"Grid.SetCellText", {"Grid", 2, 2, 'a"b\\c'}, {}, 0}
expect(#changes, count + 1, "the same text raises the event")
expect(last(changes), {2, 2, 'a"b\\c', 'a"b\\c', "Grid"}, "with equal texts")
count = #changes
check{"Grid.SetCellText", {"Grid", 3, 3, "again"}, {}, 0}
expect(#changes, count + 1, "the change made inside the event raises nothing")
check{"Grid.GetCellText", {"Grid", 3, 3}, {"inner"}, 0}
check{"Grid.SetCellText", {"Grid", 10, 0, "x"}, {}, 12400}
check{"Grid.GetCellText", {"Grid", 99, 0}, {""}, 0}
-- Out of view: set, yet the redraw fails; without a redraw nothing fails.
check{"Grid.SetCellText", {"Grid", 9, 9, "far"}, {}, 12400}
check{"Grid.GetCellText", {"Grid", 9, 9}, {"far"}, 0}
check{"Grid.SetCellText", {"Grid", 9, 9, "far", false}, {}, 0}

-- Cell facts.
check{"Grid.IsCellValid", {"Grid", 9, 9}, {true}, 0}
check{"Grid.IsCellValid", {"Grid", 10, 0}, {false}, 0}
check{"Grid.IsCellFixed", {"Grid", 0, 5}, {true}, 0}
check{"Grid.IsCellFixed", {"Grid", 5, 5}, {false}, 0}
check{"Grid.IsCellEditable", {"Grid", 5, 5}, {true}, 0}
check{"Grid.IsCellVisible", {"Grid", 1, 1}, {true}, 0}
check{"Grid.IsCellVisible", {"Grid", 9, 9}, {false}, 0}
check{"Grid.GetCellState", {"Grid", 0, 0}, {{Focused = false, Selected = false, DropHighlighted = false,
    ReadOnly = false, Fixed = true, FixedRow = true, FixedCol = true, Modified = false}}, 0}
check{"Grid.GetCellState", {"Grid", 10, 0}, {nil, n = 1}, 12402}
check{"Grid.GetModified", {"Grid", 1, 1}, {true}, 0}
check{"Grid.GetModified", {"Grid", 1}, {true}, 0}
check{"Grid.SetModified", {"Grid", false}, {}, 0}
check{"Grid.GetModified", {"Grid", 1, 1}, {false}, 0}

-- Selection: a range raises one event for its last cell; false alone deselects; a first row of -1 clears.
selections = {}
check{"Grid.SetSelectedRange", {"Grid", 1, 1, 3, 3, false, true}, {}, 0}
check{"Grid.GetSelectedCount", {"Grid"}, {9}, 0}
expect(selections, {{3, 3}}, "one event for the range")
check{"Grid.IsCellSelected", {"Grid", 2, 2}, {true}, 0}
check{"Grid.GetNextItem", {"Grid", -1, -1, 2, 3584}, {{Row = 1, Column = 1}}, 0}
check{"Grid.SetSelectedRange", {"Grid", 1, 1, 2, 3, false}, {}, 0}
check{"Grid.GetSelectedCount", {"Grid"}, {3}, 0}
check{"Grid.SetSelectedRange", {"Grid", -1, 1, 3, 3}, {}, 0}
check{"Grid.GetSelectedCount", {"Grid"}, {0}, 0}
expect(#selections, 3, "clearing raises too")
check{"Grid.GetNextItem", {"Grid", -1, -1, 2, 3584}, {nil, n = 1}, 0}

-- Focus, the keys, the mouse.
selections = {}
Test.Click("Grid", 2, 3)
expect(last(selections), {2, 3}, "a click reports its cell")
check{"Grid.GetFocusCell", {"Grid"}, {{Row = 2, Column = 3}}, 0}
Test.Click("Grid", 4, 4, 4)
check{"Grid.GetSelectedCount", {"Grid"}, {6}, 0}
Test.Click("Grid", 6, 1, 8)
check{"Grid.GetSelectedCount", {"Grid"}, {7}, 0}
Test.Key("Grid", 0x28)
check{"Grid.GetFocusCell", {"Grid"}, {{Row = 7, Column = 1}}, 0}
Test.Key("Grid", 0x09)
check{"Grid.GetFocusCell", {"Grid"}, {{Row = 7, Column = 2}}, 0}
Test.Click("Grid", 0, 2)
check{"Grid.GetSelectedCount", {"Grid"}, {9}, 0}
check{"Grid.IsCellSelected", {"Grid", 9, 2}, {true}, 0}

-- An "On Selection Changed" that selects again ends, at the grid's depth, as that script's error; the call
-- that started it goes on.
local logSelection = Page.GetObjectScript("Grid", "On Selection Changed")
check{"Page.SetObjectScript", {"Grid", "On Selection Changed", "Grid.SetSelectedRange(this, 1, 1, 1, 1)"}, {}, 0}
Test.WatchBox()
check{"Grid.SetSelectedRange", {"Grid", 1, 1, 2, 2}, {}, 0}
local box = Test.TakeBox() or ""
expect(box:find('"On Selection Changed" selects again 16 times deep.', 1, true) ~= nil, true, "the error: " .. box)
check{"Page.SetObjectScript", {"Grid", "On Selection Changed", logSelection}, {}, 0}

-- Editing in place: the typed text arrives whole.
Test.DoubleClick("Grid", 4, 2)
Test.Type('a"b\\c\r')
expect(last(changes), {4, 2, "", 'a"b\\c', "Grid"}, "the edited text")

-- The clipboard: tabs between cells, CR LF after rows.
check{"Grid.SetCellText", {"Grid", 1, 1, "a"}, {}, 0}
check{"Grid.SetCellText", {"Grid", 1, 2, "b"}, {}, 0}
check{"Grid.SetCellText", {"Grid", 2, 1, "c"}, {}, 0}
check{"Grid.SetCellText", {"Grid", 2, 2, "d"}, {}, 0}
check{"Grid.SetSelectedRange", {"Grid", 1, 1, 2, 2}, {}, 0}
check{"Grid.EditCopy", {"Grid"}, {}, 0}
expect(Test.Clipboard(), "a\tb\r\nc\td\r\n", "the copied block")
check{"Grid.SetSelectedRange", {"Grid", 5, 5, 5, 5}, {}, 0}
check{"Grid.EditPaste", {"Grid"}, {}, 0}
check{"Grid.GetCellText", {"Grid", 6, 6}, {"d"}, 0}
check{"Grid.SetProperties", {"Grid", {Editable = false}}, {}, 0}
check{"Grid.EditCut", {"Grid"}, {}, 0}
check{"Grid.GetCellText", {"Grid", 5, 5}, {"a"}, 0}
check{"Grid.SetSelectedRange", {"Grid", 7, 7, 7, 7}, {}, 0}
check{"Grid.EditPaste", {"Grid"}, {}, 0}
expect({Grid.GetCellText("Grid", 7, 7), Grid.GetCellText("Grid", 8, 8)}, {"", ""}, "no paste into a grid not editable")
check{"Grid.SetSelectedRange", {"Grid", 5, 5, 5, 5}, {}, 0}
check{"Grid.SetProperties", {"Grid", {Editable = true}}, {}, 0}
check{"Grid.EditCut", {"Grid"}, {}, 0}
check{"Grid.GetCellText", {"Grid", 5, 5}, {""}, 0}

-- Drag and drop moves the selected block, only while allowed.
check{"Grid.SetSelectedRange", {"Grid", 1, 1, 1, 2}, {}, 0}
Test.Drag("Grid", 1, 1, 3, 3)
check{"Grid.GetCellText", {"Grid", 3, 3}, {"inner"}, 0}
check{"Grid.GetSelectedCount", {"Grid"}, {9}, 0}
check{"Grid.SetProperties", {"Grid", {CellDragAndDrop = true}}, {}, 0}
check{"Grid.SetSelectedRange", {"Grid", 1, 1, 1, 2}, {}, 0}
Test.Drag("Grid", 1, 1, 3, 3)
expect({Grid.GetCellText("Grid", 3, 3), Grid.GetCellText("Grid", 3, 4), Grid.GetCellText("Grid", 1, 1)},
    {"a", "b", ""}, "the block moved")
check{"Grid.GetSelectedCount", {"Grid"}, {2}, 0}
check{"Grid.GetFocusCell", {"Grid"}, {{Row = 3, Column = 3}}, 0}
check{"Grid.SetProperties", {"Grid", {CellDragAndDrop = false}}, {}, 0}

-- Resizing by the divider, only while allowed.
local width = Test.ColumnWidth("Grid", 1)
Test.DragDivider("Grid", 1, 30)
expect(Test.ColumnWidth("Grid", 1), width + 30, "the column widened")
check{"Grid.SetProperties", {"Grid", {ResizableColumns = false}}, {}, 0}
Test.DragDivider("Grid", 1, 30)
expect(Test.ColumnWidth("Grid", 1), width + 30, "not while columns may not be resized")

-- Inserting, deleting, sorting.
check{"Grid.InsertRow", {"Grid", -1}, {10}, 0}
check{"Grid.InsertRow", {"Grid", 0}, {-1}, 12400}
check{"Grid.InsertColumn", {"Grid", 10}, {10}, 0}
check{"Grid.DeleteRow", {"Grid", 0}, {}, 0}
check{"Grid.GetFixedRowCount", {"Grid"}, {0}, 0}
check{"Grid.DeleteRow", {"Grid", 99}, {}, 12400}
check{"Grid.SetFixedRowCount", {"Grid", 1}, {}, 0}
check{"Grid.DeleteNonFixedRows", {"Grid"}, {}, 0}
check{"Grid.GetRowCount", {"Grid"}, {1}, 0}
for _, text in ipairs{"b", "a", "c", "a"} do
    local row = Grid.InsertRow("Grid", -1)
    Grid.SetCellText("Grid", row, 1, text)
    Grid.SetCellText("Grid", row, 2, tostring(row))
end
check{"Grid.SortTextItems", {"Grid", 1, true}, {}, 0}
expect({Grid.GetCellText("Grid", 1, 1), Grid.GetCellText("Grid", 2, 1), Grid.GetCellText("Grid", 3, 1),
    Grid.GetCellText("Grid", 4, 1)}, {"a", "a", "b", "c"}, "sorted")
expect({Grid.GetCellText("Grid", 1, 2), Grid.GetCellText("Grid", 2, 2)}, {"2", "4"}, "equal texts in order")
check{"Grid.GetSortColumn", {"Grid"}, {1}, 0}
check{"Grid.SortTextItems", {"Grid", 40, true}, {}, 12400}
check{"Grid.SetHeaderSort", {"Grid", true}, {}, 0}
check{"Grid.GetHeaderSort", {"Grid"}, {true}, 0}
Test.Click("Grid", 0, 1)
check{"Grid.GetSortAscending", {"Grid"}, {false}, 0}
check{"Grid.GetCellText", {"Grid", 1, 1}, {"c"}, 0}
check{"Grid.DeleteAllItems", {"Grid"}, {}, 0}
check{"Grid.GetRowCount", {"Grid"}, {0}, 0}
check{"Grid.GetFocusCell", {"Grid"}, {{Row = -1, Column = -1}}, 0}

-- EnsureVisible clamps into the grid.
check{"Grid.SetRowCount", {"Grid", 10}, {}, 0}
check{"Grid.SetColumnCount", {"Grid", 10}, {}, 0}
check{"Grid.EnsureVisible", {"Grid", 1000, -5}, {}, 0}
check{"Grid.IsCellVisible", {"Grid", 9, 0}, {true}, 0}

-- Properties: live values, flags, and a font that makes a new grid.
local props = Grid.GetProperties("Grid")
expect({props.Rows, props.Columns, props.GridLines, props.Editable, props.ObjectName},
    {10, 10, 3, true, "Grid"}, "live properties")
check{"Grid.SetProperties", {"Grid", {GridLines = 9, TextColor = 255}}, {}, 0}
expect(Grid.GetProperties("Grid").GridLines, 3, "an unknown grid-line mode changes nothing")
expect(Grid.GetProperties("Grid").TextColor, 255, "the colour")
check{"Grid.SetCellText", {"FileShape", 1, 1, "script"}, {}, 0}
local handle = Grid.GetProperties("FileShape").WindowHandle
check{"Grid.SetProperties", {"FileShape", {FontName = "Arial"}}, {}, 0}
Test.Pump()
local after = Grid.GetProperties("FileShape")
expect(after.WindowHandle ~= 0 and after.WindowHandle ~= handle, true, "a new window")
check{"Grid.GetCellText", {"FileShape", 1, 1}, {"31"}, 0}

-- A grid that is not shown: the settings work, the grid functions give 12403.
check{"Grid.GetRowCount", {"Far"}, {0}, 12403}
check{"Grid.SetRowCount", {"Far", 5}, {}, 0}
expect(Grid.GetProperties("Far").Rows, 5, "stored at once")
check{"Grid.SetRowCount", {"Far", -3}, {}, 12400}
expect(Grid.GetProperties("Far").Rows, 5, "a negative count is not stored")
check{"Grid.GetCellText", {"Far", 1, 1}, {""}, 12403}
-- The cells' cap holds before the grid exists, in any order of the counts: 4,000,000 cells, fixed ones
-- included.
check{"Grid.SetColumnCount", {"Far", 10}, {}, 0}
check{"Grid.SetRowCount", {"Far", 1000000}, {}, 12400}
expect(Grid.GetProperties("Far").Rows, 5, "too many cells are not stored")
check{"Grid.SetRowCount", {"Far", 400000}, {}, 0}
for _, call in ipairs{{"SetColumnCount", 11}, {"SetFixedColumnCount", 11}, {"SetFixedRowCount", 400001}} do
    check{"Grid." .. call[1], {"Far", call[2]}, {}, 12400}
end
expect(Grid.GetProperties("Far").Columns, 10, "the columns kept")
check{"Grid.SetRowCount", {"Far", 5}, {}, 0}
check{"Grid.InsertRow", {"Far", -1}, {-1}, 12403}
check{"Grid.GetFocusCell", {"Far"}, {nil, n = 1}, 12403}
check{"Grid.GetHeaderSort", {"Far"}, {false}, 12403}
check{"Grid.GetSortAscending", {"Far"}, {true}, 12403}
for _, name in ipairs{"IsCellValid", "IsCellEditable", "IsCellFixed", "IsCellSelected", "IsCellVisible"} do
    check{"Grid." .. name, {"Far", 1, 1}, {false}, 12403}
    check{"Grid." .. name, {"Gone", 1, 1}, {false}, 1100}
end

-- No grid of that exact name: the failure values and 1100.
for _, name in ipairs{"Gone", "grid", 12} do
    check{"Grid.SetRowCount", {name, 1}, {}, 1100}
    check{"Grid.GetRowCount", {name}, {0}, 1100}
    check{"Grid.SetCellText", {name, 1, 1, "x"}, {}, 1100}
    check{"Grid.GetCellText", {name, 1, 1}, {""}, 1100}
    check{"Grid.GetHeaderSort", {name}, {false}, 1100}
    check{"Grid.GetSortAscending", {name}, {true}, 1100}
    check{"Grid.InsertColumn", {name, -1}, {-1}, 1100}
    check{"Grid.GetNextItem", {name, -1, -1, 2, 3584}, {nil, n = 1}, 1100}
    check{"Grid.GetCellState", {name, 1, 1}, {nil, n = 1}, 1100}
    check{"Grid.GetModified", {name}, {true}, 1100}
    check{"Grid.GetProperties", {name}, {nil, n = 1}, 1100}
    check{"Grid.SetProperties", {name, {Rows = 1}}, {}, 1100}
end
check{"Grid.SetCellText", {"Grid", 1, 1}, error = "4 arguments required."}
check{"Grid.SetSelectedRange", {"Grid", 1, 1, 1}, error = "5 arguments required."}

-- Object creation's store-only application on "Far": counts, colours and Enabled ask for the grid to be drawn
-- again; the switches and the grid lines do not, nor does a font while nothing is live.
for _, case in ipairs{
    {{}, false}, {{Rows = 6}, true}, {{FixedColumns = 1}, true}, {{TextColor = 255}, true},
    {{TitleTipTextColor = 0}, true}, {{Enabled = true}, true}, {{Visible = true}, true}, {{Editable = false}, false},
    {{Selectable = true}, false}, {{CellDragAndDrop = false}, false}, {{ResizableRows = true}, false},
    {{ResizableColumns = true}, false}, {{GridLines = 1}, false}, {{FontWeight = 700}, false},
} do
    local key = next(case[1]) or "nothing"
    expect({Test.StoreOnly("Far", case[1])}, {0, case[2]}, key .. " asks for a redraw")
end
