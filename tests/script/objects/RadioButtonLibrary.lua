-- The RadioButton library on Page1's radio buttons "R1", "R2", "R3" (group "g", values "1" to "3",
-- captions "One" to "Three", at 10, 60 / 80 / 100, 200 x 17) and "S" (group "G"); "C" is a check box.
local r1 = {
    GroupID = "g", Value = "1", Checked = false, Text = "One", FontName = "Arial", FontSize = 10,
    FontStrikeout = false, FontUnderline = false, FontItalic = false, FontAntiAlias = true, FontWeight = 400,
    FontScript = 0, TextAlignment = 0, ButtonAlignment = 0, ReadOrder = 0, ColorNormal = 0, ColorHighlight = 0,
    ColorDisabled = 12632256, ColorDown = 0, ObjectName = "R1", Enabled = true, Visible = true, X = 10, Y = 60,
    Width = 200, Height = 17, TooltipText = "", Cursor = 0, HighlightSound = 0, HighlightSoundFile = "",
    ClickSound = 0, ClickSoundFile = "", ResizeLeft = false, ResizeRight = false, ResizeTop = false,
    ResizeBottom = false,
}
check{"RadioButton.GetProperties", {"R1"}, {r1}, 0}
check{"RadioButton.GetText", {"R1"}, {"One"}, 0}
check{"RadioButton.GetPos", {"R1"}, {{X = 10, Y = 60}}, 0}

local order = {"GroupID", "Value", "Checked", "Text", "FontName", "FontSize", "FontStrikeout", "FontUnderline",
               "FontItalic", "FontAntiAlias", "FontWeight", "FontScript", "TextAlignment", "ButtonAlignment",
               "ReadOrder", "ColorNormal", "ColorHighlight", "ColorDisabled", "ColorDown", "ObjectName", "Enabled",
               "Visible", "X", "Y", "Width", "Height", "TooltipText", "Cursor", "HighlightSound",
               "HighlightSoundFile", "ClickSound", "ClickSoundFile", "ResizeLeft", "ResizeRight", "ResizeTop",
               "ResizeBottom"}
local inOrder, walked, expected = {}, {}, {}
for _, key in ipairs(order) do inOrder[key] = r1[key] end
for key in pairs(RadioButton.GetProperties("R1")) do walked[#walked + 1] = key end
for key in pairs(inOrder) do expected[#expected + 1] = key end
expect(walked, expected, "GetProperties key order")

for _, name in ipairs{"Gone", "r1", "C"} do
    check{"RadioButton.GetChecked", {name}, {false}, 0}
    check{"RadioButton.SetChecked", {name}, {}, 0}
    check{"RadioButton.GetText", {name}, {""}, 1100}
    check{"RadioButton.SetText", {name, "x"}, {}, 1100}
    check{"RadioButton.GetProperties", {name}, {nil, n = 1}, 1100}
    check{"RadioButton.SetProperties", {name, {Text = "x"}}, {}, 1100}
    check{"RadioButton.SetSize", {name, 1, 1}, {}, 1100}
end
check{"RadioButton.SetChecked", {"R1", nil, n = 2}, error = "Argument 2 must be of type boolean."}
check{"RadioButton.SetText", {"R1"}, error = "2 arguments required."}
check{"RadioButton.SetProperties", {"R1"}, error = "2 arguments required."}

local function states()
    return {RadioButton.GetChecked("R1"), RadioButton.GetChecked("R2"), RadioButton.GetChecked("R3"),
            RadioButton.GetChecked("S")}
end

-- Checking selects within the group; unchecking touches the one button.
check{"RadioButton.SetChecked", {"R2"}, {}, 0}
expect(states(), {false, true, false, false}, "R2 selected")
check{"RadioButton.SetChecked", {"R2", false}, {}, 0}
expect(states(), {false, false, false, false}, "all three off")
-- "g" and "G" are separate groups.
check{"RadioButton.SetChecked", {"S", true}, {}, 0}
check{"RadioButton.SetChecked", {"R1"}, {}, 0}
expect(states(), {true, false, false, true}, "groups by case")

-- Shown: the checked member's control is checked; a click selects in the group.
Test.Show()
expect(Test.Control("R1").Check, 1, "R1's control")
expect(Test.Control("R2").Check, 0, "R2's control")
Test.Click("R3")
expect(states(), {false, false, true, true}, "R3 clicked")
expect(Test.Control("R1").Check, 0, "R1's control follows")
Test.Click("R3")
expect(states(), {false, false, true, true}, "R3 clicked again")

-- Checked waits for the whole table: the group is the one the table leaves.
check{"RadioButton.SetProperties", {"R1", {Checked = true, GroupID = "G"}}, {}, 0}
expect(states(), {true, false, true, false}, "R1 selected in G")
check{"RadioButton.SetProperties", {"R1", {GroupID = "g", Value = "one"}}, {}, 0}
local p = RadioButton.GetProperties("R1")
expect({p.GroupID, p.Value}, {"g", "one"}, "group and value")

-- Out of range, of the wrong type or in another case: skipped without a code.
check{"RadioButton.SetProperties", {"R2", {ReadOrder = 2, TextAlignment = 5, ButtonAlignment = -1,
      groupID = "x", Value = {}, Checked = "yes"}}, {}, 0}
p = RadioButton.GetProperties("R2")
expect({p.ReadOrder, p.TextAlignment, p.ButtonAlignment, p.GroupID, p.Value, p.Checked},
       {0, 0, 0, "g", "2", false}, "skipped values")
-- Alignments restyle the shown control at once.
check{"RadioButton.SetProperties", {"R2", {TextAlignment = 2, ButtonAlignment = 1, ReadOrder = 1}}, {}, 0}
expect(Test.Control("R2").Style, 8747, "BS_RIGHT | BS_LEFTTEXT")
expect(RadioButton.GetProperties("R2").ReadOrder, 1, "read order")

check{"RadioButton.SetText", {"R2", "Deux"}, {}, 0}
check{"RadioButton.GetText", {"R2"}, {"Deux"}, 0}
expect(Test.Control("R2").Text, "Deux", "the control's caption")
check{"RadioButton.SetProperties", {"R2", {Text = "Zwei", X = 50}}, {}, 0}
expect(Test.Control("R2").Text, "Zwei", "the caption through the table")
expect(Test.Control("R2").Rect, {50, 80, 250, 97}, "moved")

check{"RadioButton.SetProperties", {"R2", {HighlightSound = 2, HighlightSoundFile = "h.wav"}}, {}, 0}
expect(RadioButton.GetProperties("R2").HighlightSoundFile, "h.wav", "mode 2 takes the file")
check{"RadioButton.SetEnabled", {"R2", false}, {}, 0}
expect(Test.Control("R2").Enabled, false, "disabled")
check{"RadioButton.IsEnabled", {"R2"}, {false}, 0}
