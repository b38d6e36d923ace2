-- The Button library on Page1's buttons, run as Page1's "On Show": "B" (10, 20, 175 x 50, caption "Go"),
-- the toggle button "T" (down) and the push buttons "P" and "Q", all of one button file.
local file = Button.GetProperties("B").ButtonFile
local bProperties = {
    ButtonFile = file, Text = "Go", FontName = "Arial", FontSize = 12, FontStrikeout = false, FontUnderline = false,
    FontItalic = false, FontAntiAlias = true, FontWeight = 400, FontScript = 0, XOffset = 0, YOffset = 0,
    LeftMargin = 0, RightMargin = 0, Alignment = 1, Style = 0, ToggleState = 0, ColorNormal = 0, ColorHighlight = 0,
    ColorDisabled = 0, ColorDown = 0, ObjectName = "B", Enabled = true, Visible = true, X = 10, Y = 20, Width = 175,
    Height = 50, TooltipText = "", Cursor = 1, HighlightSound = 1, HighlightSoundFile = "", ClickSound = 1,
    ClickSoundFile = "", ResizeLeft = false, ResizeRight = false, ResizeTop = false, ResizeBottom = false,
}
expect(file ~= "", true, "the button file is named")
check{"Button.GetProperties", {"B"}, {bProperties}, 0}
check{"Button.GetText", {"B"}, {"Go"}, 0}
check{"Button.GetState", {"B"}, {0}, 0}
check{"Button.GetPos", {"B"}, {{X = 10, Y = 20}}, 0}
check{"Button.GetSize", {"B"}, {{Width = 175, Height = 50}}, 0}
check{"Button.IsVisible", {"B"}, {true}, 0}
check{"Button.IsEnabled", {"B"}, {true}, 0}

-- The keys come in the library's order.
local order = {"ButtonFile", "Text", "FontName", "FontSize", "FontStrikeout", "FontUnderline", "FontItalic",
               "FontAntiAlias", "FontWeight", "FontScript", "XOffset", "YOffset", "LeftMargin", "RightMargin",
               "Alignment", "Style", "ToggleState", "ColorNormal", "ColorHighlight", "ColorDisabled", "ColorDown",
               "ObjectName", "Enabled", "Visible", "X", "Y", "Width", "Height", "TooltipText", "Cursor",
               "HighlightSound", "HighlightSoundFile", "ClickSound", "ClickSoundFile", "ResizeLeft", "ResizeRight",
               "ResizeTop", "ResizeBottom"}
local inOrder, walked, expected = {}, {}, {}
for _, key in ipairs(order) do inOrder[key] = bProperties[key] end
for key in pairs(Button.GetProperties("B")) do walked[#walked + 1] = key end
for key in pairs(inOrder) do expected[#expected + 1] = key end
expect(walked, expected, "GetProperties key order")

-- No button of that exact name: the failure values and 1100.
for _, name in ipairs{"Gone", "b", 12} do
    check{"Button.GetState", {name}, {-1}, 1100}
    check{"Button.GetText", {name}, {""}, 1100}
    check{"Button.GetProperties", {name}, {nil, n = 1}, 1100}
    check{"Button.GetPos", {name}, {nil, n = 1}, 1100}
    check{"Button.IsVisible", {name}, {false}, 1100}
    check{"Button.SetState", {name, 1}, {}, 1100}
    check{"Button.SetText", {name, "x"}, {}, 1100}
    check{"Button.SetProperties", {name, {Text = "x"}}, {}, 1100}
    check{"Button.SetVisible", {name, false}, {}, 1100}
end
check{"Button.GetProperties", {"B"}, {bProperties}, 0}

-- Arguments.
check{"Button.SetText", {"B"}, error = "2 arguments required."}
check{"Button.SetText", {"B", {}}, error = "Argument 2 must be of type string."}
check{"Button.GetState", {}, error = "1 arguments required."}
check{"Button.SetState", {{}}, error = "Argument 1 must be of type string."}
check{"Button.SetProperties", {"B", "Text"}, error = "Argument 2 must be of type table."}

-- States: a toggle button takes any number; a push button none.
check{"Button.GetState", {"T"}, {1}, 0}
check{"Button.SetState", {"T"}, {}, 0}
check{"Button.GetState", {"T"}, {0}, 0}
check{"Button.SetState", {"T", 2}, {}, 0}
check{"Button.GetState", {"T"}, {2}, 0}
check{"Button.SetState", {"T", "1.9"}, {}, 0}
check{"Button.GetState", {"T"}, {1}, 0}
check{"Button.SetState", {"P", 1}, {}, 0}
check{"Button.GetState", {"P"}, {0}, 0}

-- A toggle state waits for the style the whole table leaves.
check{"Button.SetProperties", {"P", {ToggleState = 1}}, {}, 0}
check{"Button.GetState", {"P"}, {0}, 0}
check{"Button.SetProperties", {"P", {Style = 1, ToggleState = 1}}, {}, 0}
check{"Button.GetState", {"P"}, {1}, 0}
check{"Button.SetProperties", {"Q", {ToggleState = 1, Style = 1}}, {}, 0}
check{"Button.GetState", {"Q"}, {1}, 0}

-- Values out of their range are skipped key by key.
check{"Button.SetProperties", {"B", {Alignment = 3, Style = 2, XOffset = 7}}, {}, 0}
local changed = Button.GetProperties("B")
expect({changed.Alignment, changed.Style, changed.XOffset}, {1, 0, 7}, "Alignment 3 and Style 2 skipped")
check{"Button.SetProperties", {"B", {Alignment = 2, XOffset = 0}}, {}, 0}
expect(Button.GetProperties("B").Alignment, 2, "Alignment 2 taken")
-- Fractions are truncated before the range check, as every script number: 0.5 is 0, 1.9 is 1, -0.5 is 0.
for _, case in ipairs{{0.5, 1.9, 0, 1}, {2.9, -0.5, 2, 0}, {"1.5", "0.2", 1, 0}} do
    check{"Button.SetProperties", {"B", {Alignment = case[1], Style = case[2]}}, {}, 0}
    changed = Button.GetProperties("B")
    expect({changed.Alignment, changed.Style}, {case[3], case[4]}, "Alignment " .. case[1] .. ", Style " .. case[2])
end
check{"Button.SetProperties", {"B", {Alignment = 2}}, {}, 0}

-- Its own table changes nothing.
local before = Button.GetProperties("B")
check{"Button.SetProperties", {"B", before}, {}, 0}
check{"Button.GetProperties", {"B"}, {before}, 0}

check{"Button.SetText", {"B", "New"}, {}, 0}
check{"Button.GetText", {"B"}, {"New"}, 0}
check{"Button.SetPos", {"B", 30, 40}, {}, 0}
check{"Button.GetPos", {"B"}, {{X = 30, Y = 40}}, 0}
check{"Button.SetSize", {"B", 100, 40}, {}, 0}
check{"Button.GetSize", {"B"}, {{Width = 100, Height = 40}}, 0}
check{"Button.SetVisible", {"B", false}, {}, 0}
check{"Button.IsVisible", {"B"}, {false}, 0}
check{"Button.SetVisible", {"B"}, {}, 0}
check{"Button.SetEnabled", {"B", false}, {}, 0}
check{"Button.IsEnabled", {"B"}, {false}, 0}
check{"Button.SetEnabled", {"B", true}, {}, 0}
