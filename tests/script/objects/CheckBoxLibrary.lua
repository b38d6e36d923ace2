-- The CheckBox library on Page1's check boxes "C" (10, 20, 200 x 17, "Agree") and "D", beside the radio
-- buttons "R1" to "R3" and "S"; the page is not shown until Test.Show() paints it.
local cProperties = {
    Checked = false, Text = "Agree", FontName = "Arial", FontSize = 10, FontStrikeout = false,
    FontUnderline = false, FontItalic = false, FontAntiAlias = true, FontWeight = 400, FontScript = 0,
    TextAlignment = 0, ButtonAlignment = 0, ReadOrder = 0, ColorNormal = 0, ColorHighlight = 0,
    ColorDisabled = 12632256, ColorDown = 0, ObjectName = "C", Enabled = true, Visible = true, X = 10, Y = 20,
    Width = 200, Height = 17, TooltipText = "", Cursor = 0, HighlightSound = 0, HighlightSoundFile = "",
    ClickSound = 0, ClickSoundFile = "", ResizeLeft = false, ResizeRight = false, ResizeTop = false,
    ResizeBottom = false, WindowHandle = 0,
}
check{"CheckBox.GetProperties", {"C"}, {cProperties}, 0}
expect(Test.Handle("C"), 0, "no control before the page is painted")
check{"CheckBox.GetChecked", {"C"}, {false}, 0}
check{"CheckBox.GetText", {"C"}, {"Agree"}, 0}
check{"CheckBox.GetPos", {"C"}, {{X = 10, Y = 20}}, 0}
check{"CheckBox.GetSize", {"C"}, {{Width = 200, Height = 17}}, 0}
check{"CheckBox.IsVisible", {"C"}, {true}, 0}
check{"CheckBox.IsEnabled", {"C"}, {true}, 0}

-- The keys come in the library's order.
local order = {"Checked", "Text", "FontName", "FontSize", "FontStrikeout", "FontUnderline", "FontItalic",
               "FontAntiAlias", "FontWeight", "FontScript", "TextAlignment", "ButtonAlignment", "ReadOrder",
               "ColorNormal", "ColorHighlight", "ColorDisabled", "ColorDown", "ObjectName", "Enabled", "Visible",
               "X", "Y", "Width", "Height", "TooltipText", "Cursor", "HighlightSound", "HighlightSoundFile",
               "ClickSound", "ClickSoundFile", "ResizeLeft", "ResizeRight", "ResizeTop", "ResizeBottom",
               "WindowHandle"}
local inOrder, walked, expected = {}, {}, {}
for _, key in ipairs(order) do inOrder[key] = cProperties[key] end
for key in pairs(CheckBox.GetProperties("C")) do walked[#walked + 1] = key end
for key in pairs(inOrder) do expected[#expected + 1] = key end
expect(walked, expected, "GetProperties key order")

-- No check box of that exact name: unchecked without a code, else 1100.
for _, name in ipairs{"Gone", "c", "R1"} do
    check{"CheckBox.GetChecked", {name}, {false}, 0}
    check{"CheckBox.SetChecked", {name}, {}, 0}
    check{"CheckBox.GetText", {name}, {""}, 1100}
    check{"CheckBox.SetText", {name, "x"}, {}, 1100}
    check{"CheckBox.GetProperties", {name}, {nil, n = 1}, 1100}
    check{"CheckBox.SetProperties", {name, {Text = "x"}}, {}, 1100}
    check{"CheckBox.GetPos", {name}, {nil, n = 1}, 1100}
    check{"CheckBox.SetVisible", {name, false}, {}, 1100}
end

-- Arguments.
check{"CheckBox.SetChecked", {"C", nil, n = 2}, error = "Argument 2 must be of type boolean."}
check{"CheckBox.SetChecked", {"C", 1}, error = "Argument 2 must be of type boolean."}
check{"CheckBox.GetChecked", {}, error = "1 arguments required."}
check{"CheckBox.SetText", {"C"}, error = "2 arguments required."}
check{"CheckBox.SetText", {"C", {}}, error = "Argument 2 must be of type string."}
check{"CheckBox.SetProperties", {"C", "Text"}, error = "Argument 2 must be of type table."}

-- The stored state, then the control's.
check{"CheckBox.SetChecked", {"C"}, {}, 0}
check{"CheckBox.GetChecked", {"C"}, {true}, 0}
check{"CheckBox.SetChecked", {"C", false}, {}, 0}
check{"CheckBox.GetChecked", {"C"}, {false}, 0}
check{"CheckBox.SetProperties", {"C", {Checked = true}}, {}, 0}
check{"CheckBox.GetChecked", {"C"}, {true}, 0}

-- Shown: the control is checked as stored, and its window is the handle.
Test.Show()
local handle = Test.Handle("C")
expect(handle ~= 0, true, "shown")
expect(CheckBox.GetProperties("C").WindowHandle, handle, "WindowHandle")
expect(Test.Control("C").Check, 1, "control checked as stored")
expect(Test.Control("C").Style, 8459, "BS_LEFT | BS_MULTILINE | BS_OWNERDRAW")
Test.Click("C")
check{"CheckBox.GetChecked", {"C"}, {false}, 0}
Test.Click("C")
check{"CheckBox.GetChecked", {"C"}, {true}, 0}
check{"CheckBox.SetChecked", {"C", false}, {}, 0}
expect(Test.Control("C").Check, 0, "SetChecked reaches the control")

check{"CheckBox.SetText", {"C", "Yes"}, {}, 0}
check{"CheckBox.GetText", {"C"}, {"Yes"}, 0}
expect(Test.Control("C").Text, "Yes", "the control's caption")
check{"CheckBox.SetProperties", {"C", {Text = "Sure"}}, {}, 0}
expect(Test.Control("C").Text, "Sure", "the caption through the table")

-- Out of range, of the wrong type or in another case: skipped without a code.
check{"CheckBox.SetProperties", {"C", {TextAlignment = 5, ButtonAlignment = 2, text = "no", Text = {},
      Checked = 1}}, {}, 0}
local p = CheckBox.GetProperties("C")
expect({p.TextAlignment, p.ButtonAlignment, p.Text, p.Checked}, {0, 0, "Sure", false}, "skipped values")
-- Alignments wait for the next control.
check{"CheckBox.SetProperties", {"C", {TextAlignment = 2, ButtonAlignment = 1, ReadOrder = 1}}, {}, 0}
p = CheckBox.GetProperties("C")
expect({p.TextAlignment, p.ButtonAlignment, p.ReadOrder}, {2, 1, 1}, "stored")
expect(Test.Control("C").Style, 8459, "the shown control keeps its style")

-- Sound files follow the mode the table leaves.
check{"CheckBox.SetProperties", {"C", {ClickSoundFile = "c.wav", ClickSound = 2}}, {}, 0}
expect(CheckBox.GetProperties("C").ClickSoundFile, "c.wav", "mode 2 takes the file")
check{"CheckBox.SetProperties", {"C", {ClickSound = 1}}, {}, 0}
check{"CheckBox.SetProperties", {"C", {ClickSoundFile = "d.wav"}}, {}, 0}
expect(CheckBox.GetProperties("C").ClickSoundFile, "c.wav", "mode 1 keeps the file")

-- A new font with redrawing off waits for the next control; with it on, the control is made again.
local oldHeight = Test.Control("C").FontHeight
Test.SetRedraw(false)
check{"CheckBox.SetProperties", {"C", {FontSize = 20}}, {}, 0}
Test.SetRedraw(true)
expect(Test.Control("C").FontHeight, oldHeight, "old font on screen")
expect(CheckBox.GetProperties("C").FontSize, 20, "new font stored")
check{"CheckBox.SetProperties", {"C", {FontSize = 16}}, {}, 0}
Test.Show()
expect(Test.Control("C").FontHeight, -21, "the new control's font")
expect(Test.Control("C").Style, 8747, "the new control's alignments")
expect(Test.Control("C").Check, 0, "the new control's state")

-- A new X moves the control window; the same Y changes nothing else.
check{"CheckBox.SetProperties", {"C", {X = 30, Y = 20}}, {}, 0}
expect(Test.Control("C").Rect, {30, 20, 230, 37}, "moved")
check{"CheckBox.SetPos", {"C", 40, 22}, {}, 0}
expect(Test.Control("C").Rect, {40, 22, 240, 39}, "SetPos moves it")
check{"CheckBox.SetSize", {"C", 150, 20}, {}, 0}
expect(Test.Control("C").Rect, {40, 22, 190, 42}, "SetSize sizes it")

-- State keys go to the window.
check{"CheckBox.SetProperties", {"C", {Enabled = false}}, {}, 0}
expect(Test.Control("C").Enabled, false, "disabled")
check{"CheckBox.SetEnabled", {"C"}, {}, 0}
expect(Test.Control("C").Enabled, true, "enabled")
check{"CheckBox.SetVisible", {"C", false}, {}, 0}
expect(Test.Control("C").Visible, false, "hidden")
check{"CheckBox.IsVisible", {"C"}, {false}, 0}
