-- Page1's "On Preload" in a full-screen run: the 790 x 545 page will sit at (117, 111) of the 1024 x 768 screen,
-- but the first paint has not laid it out yet. An object of every kind made now reads back the X and Y it was
-- given, now and (CreateObject.lua) after the layout; the kinds with their own appliers keep their keys; no
-- control window exists before the paint. The objects are named "P<type>"; `creatableLibraries` (by type code)
-- and `windowedKinds` are left for CreateObject.lua. No PDF reader or QuickTime control exists here: those two keep
-- their tables for the control made later.
creatableLibraries = {[0] = "Button", "Label", "Paragraph", "Image", "Flash", "Video", "Web", "Input", "Hotspot",
    "ListBox", "ComboBox", "Progress", "Tree", "RadioButton", "RichText", "CheckBox", "SlideShow", "Grid", "PDF",
    "QuickTime", "xButton"}
-- The kinds whose paint makes a control window, left for CreateObject.lua too.
windowedKinds = {5, 6, 7, 9, 10, 11, 12, 14, 15, 17, 20}

local tables = {
    [16] = {X = 0, Y = 0, ImageFiles = {"a.png", "b.png"}},
    [17] = {X = 0, Y = 0, Rows = 3, Columns = 2},
    [18] = {X = 0, Y = 0, File = "a.pdf", Layout = "TwoColumnLeft"},
    [19] = {X = 0, Y = 0, SizingMode = 0},
    [20] = {X = 0, Y = 0, Style = 5, Theme = 9},
}
for type = 0, 20 do
    local library = creatableLibraries[type]
    if library then
        check{"Page.CreateObject", {type, "P" .. type, tables[type] or {X = 0, Y = 0}}, {}, 0}
        check{library .. ".GetPos", {"P" .. type}, {{X = 0, Y = 0}}, 0}
    end
end

local grid = Grid.GetProperties("P17")
expect({grid.Rows, grid.Columns}, {3, 2}, "the grid's rows and columns")
local button = xButton.GetProperties("P20")
expect({button.Style, button.Theme}, {0, 0}, "the xButton's style and theme out of range")
expect(#SlideShow.GetProperties("P16").ImageFiles, 2, "the slide show's images")
expect(PDF.GetProperties("P18").Layout, "TwoColumnLeft", "the PDF's stored layout")
expect(QuickTime.GetProperties("P19").SizingMode, 1, "the QuickTime sizing mode out of range")
for _, type in ipairs(windowedKinds) do
    local name = "P" .. type
    local properties = _G[creatableLibraries[type]].GetProperties(name)
    expect(properties.WindowHandle, 0, "no control of " .. name .. " before the paint")
end

-- A drawn object at the page's corner, which the test reads off the screen.
check{"Page.CreateObject", {2, "Corner", {X = 0, Y = 0, Width = 50, Height = 40, BGStyle = 0, BGColor = 255,
    Text = ""}}, {}, 0}
