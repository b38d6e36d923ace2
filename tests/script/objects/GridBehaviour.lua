-- How grids behave and look, their text files and printing, on Page1's grids as GridLibrary.lua describes them:
-- "Grid" (10 x 10, one fixed row and column, logging "On Cell Changed" into `changes`), "Far" (never shown) and
-- no grid named "Gone". Test.TextWidth gives the width the grid's font needs for a text on the screen plus the
-- grid's cell margins (3 pixels each side and 2 for the lines).
local function last(list) return list[#list] end
local function readFile(path)
    local file = assert(io.open(path, "rb"))
    local bytes = file:read("*a")
    file:close()
    return bytes
end
local function writeFile(path, bytes)
    local file = assert(io.open(path, "wb"))
    file:write(bytes)
    file:close()
end
local function fill(name, rows)
    Grid.SetRowCount(name, #rows)
    Grid.SetColumnCount(name, #rows[1])
    for r, row in ipairs(rows) do
        for c, text in ipairs(row) do
            Grid.SetCellText(name, r - 1, c - 1, text, false)
        end
    end
end
local function rowsOf(name)
    local rows = {}
    for r = 0, Grid.GetRowCount(name) - 1 do
        rows[r + 1] = {}
        for c = 0, Grid.GetColumnCount(name) - 1 do
            rows[r + 1][c + 1] = Grid.GetCellText(name, r, c)
        end
    end
    return rows
end

-- Colours need no object.
check{"Grid.MakeColorRGB", {300, -5, 128.9}, {8388863}, 0}
check{"Grid.MakeColorRGB", {0 / 0, 1e300, -1e300}, {65280}, 0}
check{"Grid.MakeColorRGB", {1, 2}, error = "3 arguments required."}

-- The switches a grid starts with; missing grid true and 1100, unshown true and 12403.
local switches = {ListMode = false, SingleRowSelection = false, SingleColumnSelection = false,
    ToolTipsEnabled = true, TrackFocusCell = true, FrameFocusCell = true, TabEnabled = true,
    FixedRowSelection = true, FixedColumnSelection = true, UnhideColumn = true, UnhideRow = true,
    ColumnHiding = true, RowHiding = true}
for name, start in pairs(switches) do
    check{"Grid.Get" .. name, {"Grid"}, {start}, 0}
    check{"Grid.Get" .. name, {"Gone"}, {true}, 1100}
    check{"Grid.Get" .. name, {"Far"}, {true}, 12403}
    check{"Grid.Set" .. name, {"Far", false}, {}, 12403}
    check{"Grid.Set" .. name, {"Gone", false}, {}, 1100}
    if name ~= "ListMode" and name ~= "SingleRowSelection" and name ~= "TabEnabled" then
        check{"Grid.Set" .. name, {"Grid", not start}, {}, 0}
        check{"Grid.Get" .. name, {"Grid"}, {not start}, 0}
        check{"Grid.Set" .. name, {"Grid", start}, {}, 0}
        check{"Grid.Set" .. name, {"Grid", 1}, error = "Argument 2 must be of type boolean."}
    end
end
-- The Tab key: only a real false turns it off.
check{"Grid.SetTabEnabled", {"Grid", false}, {}, 0}
check{"Grid.GetTabEnabled", {"Grid"}, {false}, 0}
check{"Grid.SetTabEnabled", {"Grid", 1}, {}, 0}
check{"Grid.GetTabEnabled", {"Grid"}, {true}, 0}
check{"Grid.SetTabEnabled", {"Grid", false}, {}, 0}
check{"Grid.SetTabEnabled", {"Grid"}, {}, 0}
check{"Grid.GetTabEnabled", {"Grid"}, {true}, 0}

-- Settings the object keeps work unshown; their getters need no grid either.
local settings = {"Editable", "Selectable", "ColumnResize", "RowResize", "DragAndDrop"}
for _, name in ipairs(settings) do
    local start = Grid["Get" .. name]("Far")
    check{"Grid.Set" .. name, {"Far", not start}, {}, 0}
    check{"Grid.Get" .. name, {"Far"}, {not start}, 0}
    check{"Grid.Set" .. name, {"Gone", true}, {}, 1100}
    check{"Grid.Get" .. name, {"Gone"}, {true}, 1100}
end
check{"Grid.SetGridLines", {"Grid", 4}, {}, 0}
check{"Grid.GetGridLines", {"Grid"}, {3}, 0}
check{"Grid.SetGridLines", {"Far", 1}, {}, 0}
check{"Grid.GetGridLines", {"Far"}, {1}, 0}
check{"Grid.GetGridLines", {"Gone"}, {0}, 1100}

-- List mode: no sort column, no column selection by the headings, whole rows by click.
check{"Grid.SortTextItems", {"Grid", 2, true}, {}, 0}
check{"Grid.SetSingleRowSelection", {"Grid", true}, {}, 0}
check{"Grid.GetSingleRowSelection", {"Grid"}, {false}, 0}
check{"Grid.SetListMode", {"Grid", true}, {}, 0}
check{"Grid.GetListMode", {"Grid"}, {true}, 0}
check{"Grid.GetSingleRowSelection", {"Grid"}, {true}, 0}
check{"Grid.GetSortColumn", {"Grid"}, {-1}, 0}
check{"Grid.GetFixedRowSelection", {"Grid"}, {false}, 0}
Test.Click("Grid", 3, 4)
check{"Grid.GetSelectedCount", {"Grid"}, {9}, 0}
check{"Grid.IsCellSelected", {"Grid", 3, 1}, {true}, 0}
Test.Click("Grid", 5, 2, 8)
check{"Grid.GetSelectedCount", {"Grid"}, {9}, 0}
check{"Grid.IsCellSelected", {"Grid", 3, 1}, {false}, 0}
check{"Grid.SetSingleRowSelection", {"Grid", false}, {}, 0}
Test.Click("Grid", 3, 2, 8)
check{"Grid.GetSelectedCount", {"Grid"}, {18}, 0}
check{"Grid.SetListMode", {"Grid", false}, {}, 0}
-- Outside a list, single-column selection keeps a drag in one column.
check{"Grid.SetSingleColumnSelection", {"Grid", true}, {}, 0}
Test.Drag("Grid", 1, 1, 3, 3)
check{"Grid.GetSelectedCount", {"Grid"}, {3}, 0}
check{"Grid.SetSingleColumnSelection", {"Grid", false}, {}, 0}

-- Sizes.
check{"Grid.GetRowHeight", {"Grid", -1}, {-1}, 0}
check{"Grid.GetColumnWidth", {"Grid", 10}, {-1}, 0}
check{"Grid.GetRowHeight", {"Far", 1}, {0}, 12403}
check{"Grid.GetColumnWidth", {"Gone", 1}, {0}, 1100}
check{"Grid.SetRowHeight", {"Grid", 1, -5}, {}, 12400}
check{"Grid.SetColumnWidth", {"Grid", 10, 30}, {}, 12400}
check{"Grid.SetRowHeight", {"Grid", 1, 31}, {}, 0}
check{"Grid.GetRowHeight", {"Grid", 1}, {31}, 0}
check{"Grid.SetColumnWidth", {"Grid", 1, 70, false}, {}, 0}
check{"Grid.GetColumnWidth", {"Grid", 1}, {70}, 0}
check{"Grid.SetRowHeight", {"Far", 1, 20}, {}, 12403}
check{"Grid.Refresh", {"Grid"}, {}, 0}
check{"Grid.Refresh", {"Far"}, {}, 12403}

-- A column drags to width 0 only with hiding, and opens again only with unhiding.
check{"Grid.SetColumnWidth", {"Grid", 2, 60}, {}, 0}
check{"Grid.SetColumnHiding", {"Grid", false}, {}, 0}
Test.DragDivider("Grid", 2, -100)
check{"Grid.GetColumnWidth", {"Grid", 2}, {1}, 0}
check{"Grid.SetColumnHiding", {"Grid", true}, {}, 0}
check{"Grid.SetColumnWidth", {"Grid", 2, 60}, {}, 0}
Test.DragDivider("Grid", 2, -100)
check{"Grid.GetColumnWidth", {"Grid", 2}, {0}, 0}
check{"Grid.SetUnhideColumn", {"Grid", false}, {}, 0}
local before = Grid.GetColumnWidth("Grid", 1)
Test.DragDivider("Grid", 1, 25)
check{"Grid.GetColumnWidth", {"Grid", 2}, {0}, 0}
check{"Grid.GetColumnWidth", {"Grid", 1}, {before + 25}, 0}
check{"Grid.SetUnhideColumn", {"Grid", true}, {}, 0}
check{"Grid.SetColumnWidth", {"Grid", 1, before}, {}, 0}
Test.DragDivider("Grid", 1, 25)
check{"Grid.GetColumnWidth", {"Grid", 2}, {25}, 0}
check{"Grid.GetColumnWidth", {"Grid", 1}, {before}, 0}

-- Auto-size: style 1 the fixed rows, 2 the others, 3 all, anything else as 3.
check{"Grid.SetCellText", {"Grid", 0, 1, "A heading that is widest"}, {}, 0}
check{"Grid.SetCellText", {"Grid", 3, 1, "body"}, {}, 0}
check{"Grid.SetCellText", {"Grid", 5, 1, "a longer body"}, {}, 0}
local styles = {{1, "A heading that is widest"}, {2, "a longer body"}, {3, "A heading that is widest"},
    {0, "A heading that is widest"}, {7, "A heading that is widest"}}
for _, case in ipairs(styles) do
    check{"Grid.SetColumnWidth", {"Grid", 1, 5}, {}, 0}
    check{"Grid.AutoSizeColumn", {"Grid", 1, case[1]}, {}, 0}
    expect(Grid.GetColumnWidth("Grid", 1), Test.TextWidth("Grid", case[2]), "style " .. case[1])
end
check{"Grid.AutoSizeColumn", {"Grid", 2}, {}, 0}
check{"Grid.SetColumnWidth", {"Grid", 2, 0}, {}, 0}
check{"Grid.AutoSizeColumn", {"Grid", 2}, {}, 12400}
check{"Grid.AutoSizeColumn", {"Grid", 99}, {}, 12400}
check{"Grid.AutoSizeColumn", {"Far", 1}, {}, 12403}
check{"Grid.AutoSizeColumns", {"Grid", 2}, {}, 0}
expect(Grid.GetColumnWidth("Grid", 1), Test.TextWidth("Grid", "a longer body"), "every column by the style")
check{"Grid.GetColumnWidth", {"Grid", 2}, {0}, 0}
check{"Grid.AutoSize", {"Grid"}, {}, 0}
expect(Grid.GetColumnWidth("Grid", 1), Test.TextWidth("Grid", "A heading that is widest"), "all rows")
check{"Grid.GetColumnWidth", {"Grid", 2}, {0}, 0}
-- Rows: a bigger font makes its row taller; hidden and missing rows are refused.
check{"Grid.SetCellFont", {"Grid", 4, 4, {Height = 24}}, {}, 0}
local height = Grid.GetRowHeight("Grid", 4)
check{"Grid.AutoSizeRow", {"Grid", 4}, {}, 0}
expect(Grid.GetRowHeight("Grid", 4) > height, true, "the tall font's row grew")
check{"Grid.SetRowHeight", {"Grid", 6, 0}, {}, 0}
check{"Grid.AutoSizeRow", {"Grid", 6}, {}, 12400}
check{"Grid.AutoSizeRow", {"Grid", 10}, {}, 12400}
check{"Grid.AutoSizeRows", {"Grid"}, {}, 0}
check{"Grid.GetRowHeight", {"Grid", 6}, {0}, 0}
check{"Grid.SetCellFont", {"Grid", 4, 4}, {}, 0}

-- Expanding fills the client area; without the fixed ones only the others change.
check{"Grid.SetColumnCount", {"Grid", 3}, {}, 0}
check{"Grid.SetRowCount", {"Grid", 4}, {}, 0}
for c = 0, 2 do Grid.SetColumnWidth("Grid", c, 40) end
local clientWidth, clientHeight = Test.ClientSize("Grid")
check{"Grid.ExpandColumnsToFit", {"Grid", false}, {}, 0}
check{"Grid.GetColumnWidth", {"Grid", 0}, {40}, 0}
expect(Grid.GetColumnWidth("Grid", 1) + Grid.GetColumnWidth("Grid", 2) + 40, clientWidth, "the others fill it")
for c = 0, 2 do Grid.SetColumnWidth("Grid", c, 40) end
check{"Grid.ExpandColumnsToFit", {"Grid"}, {}, 0}
expect(Grid.GetColumnWidth("Grid", 0) > 40, true, "the fixed column grew too")
expect(Grid.GetColumnWidth("Grid", 0) + Grid.GetColumnWidth("Grid", 1) + Grid.GetColumnWidth("Grid", 2),
    clientWidth, "all of them fill it")
for c = 0, 2 do Grid.SetColumnWidth("Grid", c, 40) end
check{"Grid.ExpandLastColumn", {"Grid"}, {}, 0}
check{"Grid.GetColumnWidth", {"Grid", 2}, {clientWidth - 80}, 0}
check{"Grid.ExpandRowsToFit", {"Grid"}, {}, 0}
local rowsTall = 0
for r = 0, 3 do rowsTall = rowsTall + Grid.GetRowHeight("Grid", r) end
expect(rowsTall, clientHeight, "the rows fill the height")
check{"Grid.ExpandToFit", {"Grid"}, {}, 0}
check{"Grid.ExpandToFit", {"Far"}, {}, 12403}
check{"Grid.SetColumnCount", {"Grid", 10}, {}, 0}
check{"Grid.SetRowCount", {"Grid", 10}, {}, 0}
for c = 0, 9 do Grid.SetColumnWidth("Grid", c, 64) end
for r = 0, 9 do Grid.SetRowHeight("Grid", r, 20) end

-- While a cell is typed into, sizing takes the typed text, which "On Cell Changed" reports.
Test.DoubleClick("Grid", 2, 3)
Test.Type("typed but not entered yet")
check{"Grid.AutoSizeColumn", {"Grid", 3, 2}, {}, 0}
expect(last(changes), {2, 3, "", "typed but not entered yet", "Grid"}, "the typed text arrived")
expect(Grid.GetColumnWidth("Grid", 3), Test.TextWidth("Grid", "typed but not entered yet"), "and was measured")
check{"Grid.SetColumnWidth", {"Grid", 3, 64}, {}, 0}

-- Grid colours: eight numbers, the same as the properties' colours.
local colours = Grid.GetGridColors("Grid")
local props = Grid.GetProperties("Grid")
expect(colours, {Text = props.TextColor, TextBackground = props.TextBackgroundColor,
    FixedText = props.FixedTextColor, FixedTextBackground = props.FixedBackgroundColor,
    GridLines = props.GridLineColor, GridBackground = props.GridBackgroundColor,
    TooltipBackground = props.TitleTipBackgroundColor, TooltipText = props.TitleTipTextColor}, "the colours")
expect(props.GridLines, 3, "the properties' GridLines is the mode")
check{"Grid.SetGridColors", {"Grid", {GridLines = 255, x = 1, Text = "a", [1] = 7}}, {}, 0}
colours.GridLines = 255
check{"Grid.GetGridColors", {"Grid"}, {colours}, 0}
check{"Grid.SetGridColors", {"Grid", "red"}, {}, 0}
check{"Grid.GetGridColors", {"Grid"}, {colours}, 0}
check{"Grid.SetGridColors", {"Grid", {Text = 0 / 0, TextBackground = "12"}}, {}, 0}
colours.Text, colours.TextBackground = 0, 12
check{"Grid.GetGridColors", {"Grid"}, {colours}, 0}
check{"Grid.GetGridColors", {"Far"}, {nil, n = 1}, 12403}
check{"Grid.GetGridColors", {"Gone"}, {nil, n = 1}, 1100}
check{"Grid.SetGridColors", {"Far", {}}, {}, 12403}

-- Cell colours: the default marker until set; red text shows red.
local marker = 4278190080
check{"Grid.SetGridColors", {"Grid", {Text = 0, TextBackground = 16777215, GridLines = 12632256}}, {}, 0}
check{"Grid.GetCellColors", {"Grid", 2, 2}, {{Background = marker, Text = marker}}, 0}
check{"Grid.SetCellText", {"Grid", 2, 2, "WWWW"}, {}, 0}
expect(Test.CellShows("Grid", 2, 2, 255), false, "no red before")
check{"Grid.SetCellColors", {"Grid", 2, 2, {Text = 255}}, {}, 0}
check{"Grid.GetCellColors", {"Grid", 2, 2}, {{Background = marker, Text = 255}}, 0}
expect(Test.CellShows("Grid", 2, 2, 255), true, "red text")
check{"Grid.GetCellColors", {"Grid", 3, 3}, {{Background = marker, Text = marker}}, 0}
check{"Grid.SetCellColors", {"Grid", 2, 2, {Background = 0 / 0, Text = "x"}}, {}, 0}
check{"Grid.GetCellColors", {"Grid", 2, 2}, {{Background = 0, Text = 255}}, 0}
check{"Grid.SetCellColors", {"Grid", 2, 2, "red"}, {}, 0}
check{"Grid.GetCellColors", {"Grid", 10, 2}, {nil, n = 1}, 12402}
check{"Grid.SetCellColors", {"Grid", 2, -1, {}}, {}, 12402}
check{"Grid.SetCellColors", {"Far", 2, 2, {}}, {}, 12403}
check{"Grid.GetCellColors", {"Gone", 2, 2}, {nil, n = 1}, 1100}

-- Cell fonts: points at the screen's 96 dpi, the face cut to 31 characters, a non-table removes it.
local faceName = string.rep("F", 300)
local fonts = {
    {{Height = 12, Weight = 700}, {-16, 700}},
    {{Height = 0, Italic = 1, Weight = "bold"}, {0, 400}},
    {{Height = -5}, {7, 400}},
    {{Height = 1e9}, {-2048, 400}},
    {{FaceName = faceName}, {nil, 400, string.rep("F", 31)}},
}
for _, case in ipairs(fonts) do
    check{"Grid.SetCellFont", {"Grid", 1, 1, case[1]}, {}, 0}
    local height, weight, face = Test.CellFont("Grid", 1, 1)
    expect({case[2][1] and height, weight, case[2][3] and face}, case[2], "the cell font")
end
check{"Grid.SetCellFont", {"Grid", 1, 1, "none"}, {}, 0}
expect(Test.CellFont("Grid", 1, 1), nil, "the cell's font removed")
check{"Grid.SetCellFont", {"Grid", 10, 1, {}}, {}, 12400}
check{"Grid.SetCellFont", {"Far", 1, 1, {}}, {}, 12403}

-- Redrawing: out of view fails, partly out fails but draws the rest; drawing off refuses redraws.
check{"Grid.RedrawCell", {"Grid", 9, 9}, {}, 12400}
check{"Grid.RedrawCell", {"Grid", 1, 1}, {}, 0}
check{"Grid.RedrawRow", {"Grid", 1}, {}, 12400}
check{"Grid.RedrawColumn", {"Grid", 10}, {}, 12400}
check{"Grid.RedrawCell", {"Far", 1, 1}, {}, 12403}
local shown = Test.Capture("Grid")
check{"Grid.SetRedraw", {"Grid", false}, {}, 0}
check{"Grid.SetCellText", {"Grid", 1, 1, "WWWWWWWW"}, {}, 12400}
check{"Grid.RedrawCell", {"Grid", 1, 1}, {}, 12400}
expect(Test.Capture("Grid"), shown, "nothing drawn while off")
check{"Grid.SetRedraw", {"Grid", true, true}, {}, 0}
expect(Test.Capture("Grid") ~= shown, true, "drawn again")
check{"Grid.SetRedraw", {"Grid", 1}, error = "Argument 2 must be of type boolean."}
check{"Grid.SetRedraw", {"Far", true}, {}, 12403}

-- Printing: without a printer nothing is printed and nothing stays open.
local windows = Test.WindowCount()
check{"Grid.Print", {"Grid"}, {}, 0}
check{"Grid.Print", {"Grid", true, false, {LeftMargin = 1e9, Gap = "x", TopMargin = -1}}, {}, 0}
expect(Test.WindowCount(), windows, "no window left")
check{"Grid.Print", {"Far"}, {}, 12403}
check{"Grid.Print", {"Gone"}, {}, 1100}

-- Grid text files.
local dir = Test.TempDir()
local path = dir .. "\\grid.txt"
fill("Grid", {{"a", "b", "c"}, {"d", "e", "f"}})
check{"Grid.SetFixedRowCount", {"Grid", 1}, {}, 0}
check{"Grid.SetFixedColumnCount", {"Grid", 1}, {}, 0}
check{"Grid.SaveToFile", {"Grid", path, ";"}, {true}, 0}
expect(readFile(path), "a;b;c\r\nd;e;f\r\n", "the saved bytes")
check{"Grid.SetCellText", {"Grid", 0, 0, "x"}, {}, 0}
check{"Grid.LoadFromFile", {"Grid", path, ";"}, {true}, 0}
expect(rowsOf("Grid"), {{"a", "b", "c"}, {"d", "e", "f"}}, "loaded back")
check{"Grid.GetFixedRowCount", {"Grid"}, {0}, 0}
check{"Grid.GetFixedColumnCount", {"Grid"}, {0}, 0}
-- Separators: the first character, numbers as text; an empty one touches nothing.
for _, case in ipairs{{";x", "a;b;c\r\nd;e;f\r\n"}, {5, "a5b5c\r\nd5e5f\r\n"},
    {string.rep("|", 65536), "a|b|c\r\nd|e|f\r\n"}, {"\0", "a\0b\0c\r\nd\0e\0f\r\n"}} do
    check{"Grid.SaveToFile", {"Grid", path, case[1]}, {true}, 0}
    expect(readFile(path), case[2], "separator " .. string.sub(tostring(case[1]), 1, 2))
    check{"Grid.LoadFromFile", {"Grid", path, case[1]}, {true}, 0}
    expect(rowsOf("Grid"), {{"a", "b", "c"}, {"d", "e", "f"}}, "read with it")
end
check{"Grid.SaveToFile", {"Grid", path, ""}, {false}, 12404}
check{"Grid.LoadFromFile", {"Grid", dir .. "\\none.txt", ""}, {false}, 12404}
expect(rowsOf("Grid"), {{"a", "b", "c"}, {"d", "e", "f"}}, "untouched")
check{"Grid.SaveToFile", {"Far", path}, {false}, 12403}
check{"Grid.LoadFromFile", {"Gone", path}, {false}, 1100}
-- No quoting: a comma in a cell makes two cells.
check{"Grid.SetCellText", {"Grid", 1, 0, "x,y"}, {}, 0}
check{"Grid.SaveToFile", {"Grid", path}, {true}, 0}
check{"Grid.LoadFromFile", {"Grid", path}, {true}, 0}
expect(rowsOf("Grid"), {{"a", "b", "c"}, {"x", "y", "e"}}, "the comma split the cell")
-- A long data line is one row; without auto-size every size is the default.
writeFile(path, "h1,h2\r\n" .. string.rep("x", 1500) .. ",y\r\n")
check{"Grid.LoadFromFile", {"Grid", path, ",", false}, {true}, 0}
check{"Grid.GetRowCount", {"Grid"}, {2}, 0}
expect(#Grid.GetCellText("Grid", 1, 0), 1500, "the whole field")
check{"Grid.GetCellText", {"Grid", 1, 1}, {"y"}, 0}
local defaultWidth, defaultHeight = Test.DefaultCellSize("Grid")
expect({Grid.GetColumnWidth("Grid", 0), Grid.GetColumnWidth("Grid", 1), Grid.GetRowHeight("Grid", 1)},
    {defaultWidth, defaultWidth, defaultHeight}, "default sizes")
check{"Grid.LoadFromFile", {"Grid", path}, {true}, 0}
expect(Grid.GetColumnWidth("Grid", 1), Test.TextWidth("Grid", "h2"), "auto-sized")
-- An empty file empties the grid; binary bytes load as texts.
writeFile(path, "")
check{"Grid.LoadFromFile", {"Grid", path}, {true}, 0}
check{"Grid.GetRowCount", {"Grid"}, {0}, 0}
writeFile(path, "\0\1\2,\255\254\r\n\0,\0,\0\n")
check{"Grid.LoadFromFile", {"Grid", path}, {true}, 0}
check{"Grid.GetColumnCount", {"Grid"}, {2}, 0}
-- What cannot be opened: the file-error box, false, code 0.
local failures = {dir .. "\\none.txt", dir .. "\\no\\such\\grid.txt", dir}
for _, bad in ipairs(failures) do
    Test.WatchBox()
    check{"Grid.LoadFromFile", {"Grid", bad}, {false}, 0}
    expect(Test.TakeBox() ~= nil, true, "a box for loading " .. bad)
end
fill("Grid", {{"new"}})
writeFile(path, "old,file\r\n")
Test.SetReadOnly(path, true)
for _, bad in ipairs{path, dir .. "\\no\\such\\grid.txt", dir} do
    Test.WatchBox()
    check{"Grid.SaveToFile", {"Grid", bad}, {false}, 0}
    expect(Test.TakeBox() ~= nil, true, "a box for saving " .. bad)
end
Test.SetReadOnly(path, false)
expect(readFile(path), "old,file\r\n", "the read-only file kept")
