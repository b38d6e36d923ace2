-- Page1's "On Show" in the full-screen run of CreateObjectPreload.lua, after the first paint: the page's origin
-- is (117, 111). Creation's arguments, codes, defaults and value rules on the page. Left for the test: "B" at
-- (300, 300) runs "On Click"; "In" logs its field's handle, its focus and its keys; "Tip2" at (380, 150) shows
-- "second"; "Push" at (500, 300) and "Toggle" at (500, 400) show the button file "six.btn" up and down.
local function count(name)
    local n = 0
    for _, each in ipairs(Page.EnumerateObjects() or {}) do
        if each == name then
            n = n + 1
        end
    end
    return n
end

-- The paint puts the controls of the windowed kinds at the page's corner: (117, 111) of the full-screen view,
-- which covers the screen.
local function expectControlsAtCorner(prefix)
    for _, type in ipairs(windowedKinds) do
        local name = prefix .. type
        local handle = _G[creatableLibraries[type]].GetProperties(name).WindowHandle
        expect(handle ~= 0 and Window.GetPos(handle), {X = 117, Y = 111}, name .. "'s control")
    end
end

-- Every kind made at 0, 0 by the given prefix reads 0, 0 back.
local function createAtCorner(prefix)
    for type = 0, 20 do
        check{"Page.CreateObject", {type, prefix .. type, {X = 0, Y = 0}}, {}, 0}
        check{creatableLibraries[type] .. ".GetPos", {prefix .. type}, {{X = 0, Y = 0}}, 0}
    end
end

local function deleteAll(prefix)
    for type = 0, 20 do
        check{"Page.DeleteObject", {prefix .. type}, {}, 0}
    end
end

-- The preload objects: still where they were made, and the paint made their controls there. The same for every
-- kind made on the shown page. They go, leaving "Corner".
for type = 0, 20 do
    check{creatableLibraries[type] .. ".GetPos", {"P" .. type}, {{X = 0, Y = 0}}, 0}
end
expectControlsAtCorner("P")
deleteAll("P")
createAtCorner("S")
Page.Redraw()
expectControlsAtCorner("S")
deleteAll("S")

-- Arguments.
check{"Page.CreateObject", {0, "B"}, error = "3 arguments required."}
check{"Page.CreateObject", {0, "B", 5}, error = "Argument 3 must be of type table."}
check{"DialogEx.CreateObject", {0, "B", {}}, {}, 5001}
-- A type that is no number is 0.
for i, v in notNumbers() do
    check{"Page.CreateObject", {v, "NotNumber" .. i, {}, n = 3}, {}, 0}
    check{"Page.GetObjectType", {"NotNumber" .. i}, {0}, 0}
    check{"Page.DeleteObject", {"NotNumber" .. i}, {}, 0}
    check{"DialogEx.CreateObject", {v, "B", {}, n = 3}, {}, 5001}
end

-- An empty table: the class's defaults at the page's corner, on top, with its default events still empty.
check{"Page.CreateObject", {0, "B", {}}, {}, 0}
local names = Page.EnumerateObjects()
expect(names[#names], "B", "the new object on top")
check{"Button.GetPos", {"B"}, {{X = 0, Y = 0}}, 0}
check{"Button.GetSize", {"B"}, {{Width = 175, Height = 50}}, 0}
check{"Page.GetObjectScript", {"B", "On Click"}, {""}, 0}
check{"Page.SetObjectScript", {"B", "On Click", "log('clicked ' .. this)"}, {}, 0}
check{"Button.SetPos", {"B", 300, 300}, {}, 0}
-- A video has the size every object starts with, not a movie's.
check{"Page.CreateObject", {5, "V3", {}}, {}, 0}
check{"Video.GetSize", {"V3"}, {{Width = 200, Height = 150}}, 0}
check{"Page.DeleteObject", {"V3"}, {}, 0}

-- Names compare exactly; type codes outside 0 to 20 make nothing.
check{"Page.CreateObject", {0, "B", {X = 5}}, {}, 1120}
expect(count("B"), 1, "one B")
check{"Button.GetPos", {"B"}, {{X = 300, Y = 300}}, 0}
check{"Page.CreateObject", {8, "b", {X = 600, Y = 10}}, {}, 0}
for _, type in ipairs({21, 40, -1, 1e300}) do
    check{"Page.CreateObject", {type, "Bad", {}}, {}, 1123}
end
expect(count("Bad"), 0, "nothing made of a bad type")

-- Position and size: a left alone keeps the width, a negative size is skipped, the combo box keeps its width,
-- the label fits its text at its place.
check{"Page.CreateObject", {8, "Left", {X = 100}}, {}, 0}
check{"Hotspot.GetPos", {"Left"}, {{X = 100, Y = 0}}, 0}
check{"Hotspot.GetSize", {"Left"}, {{Width = 200, Height = 100}}, 0}
check{"Page.CreateObject", {8, "Sized", {X = 100, Y = 200, Width = -5, Height = "30"}}, {}, 0}
check{"Hotspot.GetSize", {"Sized"}, {{Width = 200, Height = 30}}, 0}
check{"Page.CreateObject", {10, "Combo", {X = 10, Y = 400, Width = 300, Height = 120}}, {}, 0}
check{"ComboBox.GetSize", {"Combo"}, {{Width = 200, Height = 120}}, 0}
check{"Page.CreateObject", {1, "Hello", {Text = "Hello", X = 10, Y = 20}}, {}, 0}
check{"Page.CreateObject", {1, "Measured", {X = 10, Y = 300}}, {}, 0}
check{"Label.SetText", {"Measured", "Hello"}, {}, 0}
check{"Label.GetPos", {"Hello"}, {{X = 10, Y = 20}}, 0}
expect(Label.GetSize("Hello"), Label.GetSize("Measured"), "the label fitted to its text")

-- Toggle states count for toggle buttons only.
check{"Page.CreateObject", {0, "Push", {Style = 0, ToggleState = 1, X = 500, Y = 300, ButtonFile = "six.btn"}},
    {}, 0}
check{"Button.GetState", {"Push"}, {0}, 0}
check{"Page.CreateObject", {0, "Toggle", {Style = 1, ToggleState = 1, X = 500, Y = 400, ButtonFile = "six.btn"}},
    {}, 0}
check{"Button.GetState", {"Toggle"}, {1}, 0}

-- Sound files are kept only for the own-file sound kind, whatever the order the table yields its keys in.
for _, kind in ipairs({{8, "Hotspot"}, {0, "Button"}, {15, "CheckBox"}, {13, "RadioButton"}}) do
    for kindOfSound = 1, 2 do
        local name = kind[2] .. "Sounds" .. kindOfSound
        check{"Page.CreateObject", {kind[1], name, {HighlightSoundFile = "a.ogg", ClickSoundFile = "b.ogg",
            HighlightSound = kindOfSound, ClickSound = kindOfSound, X = 700, Y = 500}}, {}, 0}
        local properties = _G[kind[2]].GetProperties(name)
        local own = kindOfSound == 2
        expect({properties.HighlightSound, properties.HighlightSoundFile, properties.ClickSoundFile},
            {kindOfSound, own and "a.ogg" or "", own and "b.ogg" or ""}, name)
    end
end

-- The kinds' own value rules.
local rules = {
    {4, "Flash", {Menu = false}, "Menu", 1},
    {4, "Flash", {Menu = 0}, "Menu", 1},
    {4, "Flash", {Quality = 9}, "Quality", 3},
    {3, "Image", {Opacity = 250}, "Opacity", 100},
    {3, "Image", {Opacity = -3}, "Opacity", 0},
    {3, "Image", {Tolerance = -8}, "Tolerance", 0},
    {7, "Input", {ReadOrder = 0}, "ReadOrder", 1},
    {7, "Input", {Border = 3, Text = 12}, "Border", 2},
    {7, "Input", {Text = 12}, "Text", "12"},
    {9, "ListBox", {TextColor = 2 ^ 40 + 255}, "TextColor", 255},
    {11, "Progress", {MinRange = 1e300, MaxRange = "7"}, "MaxRange", 7},
    {11, "Progress", {MinRange = 1e300}, "MinRange", 2147483647},
    {13, "RadioButton", {ReadOrder = 2, Checked = 1}, "ReadOrder", 0},
    {13, "RadioButton", {Checked = true, GroupID = "g"}, "Checked", true},
    -- Unlike SetProperties: the text ends at a zero byte.
    {1, "Label", {Text = "Up\0Down"}, "Text", "Up"},
    {2, "Paragraph", {Text = "Up\0Down"}, "Text", "Up"},
}
for index, rule in ipairs(rules) do
    local name = "Rule" .. index
    rule[3].X = 10 * index
    rule[3].Y = 450
    check{"Page.CreateObject", {rule[1], name, rule[3]}, {}, 0}
    local properties = _G[rule[2]].GetProperties(name)
    expect(properties and properties[rule[4]], rule[5], name .. " " .. rule[4])
end
check{"Page.CreateObject", {14, "Rich", {RawRTF = "{\\rtf1 Raw}", Text = "x", X = 600, Y = 200}}, {}, 0}
Page.Redraw()
expect(RichText.GetText("Rich", false), "Raw", "the raw RTF wins over the text, once painted")
check{"Page.CreateObject", {15, "Check", {X = 0, Y = 480, Checked = true, Text = "Yes"}}, {}, 0}
check{"CheckBox.GetPos", {"Check"}, {{X = 0, Y = 480}}, 0}
check{"CheckBox.GetChecked", {"Check"}, {true}, 0}

-- Hostile names and tables: the valid keys apply, the rest is skipped.
local long = string.rep("n", 100 * 1024)
check{"Page.CreateObject", {8, long, {X = 700}}, {}, 0}
check{"Hotspot.GetPos", {long}, {{X = 700, Y = 0}}, 0}
local quoted = "say \"hi\"\r\n'there'"
check{"Page.CreateObject", {8, quoted, {Y = 7}}, {}, 0}
check{"Hotspot.GetPos", {quoted}, {{X = 0, Y = 7}}, 0}
-- Their events know them by their names, escaped into the event's locals.
for _, name in ipairs({long, quoted}) do
    check{"Page.SetObjectScript", {name, "On Click", "clickedName = this"}, {}, 0}
    check{"Page.ClickObject", {name}, {}, 0}
    expect(clickedName, name, "the name in the event")
end
check{"Page.CreateObject", {8, "Odd", {5, [{}] = 1, [true] = 2, [2.5] = 3, X = {}, Y = 0 / 0, Width = 1e300,
    Height = "tall", TooltipText = {nested = {}}, Enabled = 1, Cursor = 4}}, {}, 0}
check{"Hotspot.GetPos", {"Odd"}, {{X = 0, Y = 0}}, 0}
check{"Hotspot.GetSize", {"Odd"}, {{Width = 2147483647 - 117, Height = 100}}, 0}
check{"Hotspot.IsEnabled", {"Odd"}, {true}, 0}
expect(Hotspot.GetProperties("Odd").Cursor, 4, "the valid key of the hostile table")

-- Two tooltips, the second for the test to hover.
check{"Page.CreateObject", {8, "Tip1", {X = 300, Y = 150, Width = 60, Height = 30, TooltipText = "first"}}, {}, 0}
check{"Page.CreateObject", {8, "Tip2", {X = 380, Y = 150, Width = 60, Height = 30, TooltipText = "second"}}, {}, 0}

-- An input field to type into, once the page has painted it.
check{"Page.CreateObject", {7, "In", {X = 500, Y = 100, Width = 120, Height = 24, Text = ""}}, {}, 0}
check{"Page.SetObjectScript", {"In", "On Focus", "log('focus In')"}, {}, 0}
check{"Page.SetObjectScript", {"In", "On Key", "log('key ' .. e_Key .. ' ' .. Input.GetText(this))"}, {}, 0}
Page.Redraw()
log("input " .. string.format("%.0f", Input.GetProperties("In").WindowHandle))
