-- The xButton library on Page1's push button "X" (10, 20, 100 x 30) and toggle button "T" (10, 60); the
-- page is not shown until Test.Show() paints it. FIXTURES is the folder of the picture fixtures.
local xProperties = {
    ObjectName = "X", Text = "Click Here", FontName = "Microsoft Sans Serif", FontSize = 8, FontStrikeout = false,
    FontUnderline = false, FontItalic = false, FontAntiAlias = true, FontWeight = 700, FontScript = 0,
    TextColor = 0, EnableMarkup = false, ButtonImage = "", TextAlignment = 2, ImageAlignment = 0,
    ImageTextRelation = 3, Theme = 6, Style = 0, ToggleState = 0, Enabled = true, Visible = true, X = 10, Y = 20,
    Width = 100, Height = 30, TooltipText = "", Cursor = 0, HighlightSound = 0, HighlightSoundFile = "",
    ClickSound = 0, ClickSoundFile = "", ResizeLeft = false, ResizeRight = false, ResizeTop = false,
    ResizeBottom = false, WindowHandle = 0,
}
check{"xButton.GetProperties", {"X"}, {xProperties}, 0}
check{"xButton.GetText", {"X"}, {"Click Here"}, 0}
check{"xButton.GetImage", {"X"}, {""}, 0}
check{"xButton.GetState", {"X"}, {0}, 0}
check{"xButton.GetPos", {"X"}, {{X = 10, Y = 20}}, 0}
check{"xButton.GetSize", {"X"}, {{Width = 100, Height = 30}}, 0}
check{"xButton.IsVisible", {"X"}, {true}, 0}
check{"xButton.IsEnabled", {"X"}, {true}, 0}

-- The keys come in the library's order.
local order = {"ObjectName", "Text", "FontName", "FontSize", "FontStrikeout", "FontUnderline", "FontItalic",
               "FontAntiAlias", "FontWeight", "FontScript", "TextColor", "EnableMarkup", "ButtonImage",
               "TextAlignment", "ImageAlignment", "ImageTextRelation", "Theme", "Style", "ToggleState", "Enabled",
               "Visible", "X", "Y", "Width", "Height", "TooltipText", "Cursor", "HighlightSound",
               "HighlightSoundFile", "ClickSound", "ClickSoundFile", "ResizeLeft", "ResizeRight", "ResizeTop",
               "ResizeBottom", "WindowHandle"}
local inOrder, walked, expected = {}, {}, {}
for _, key in ipairs(order) do inOrder[key] = xProperties[key] end
for key in pairs(xButton.GetProperties("X")) do walked[#walked + 1] = key end
for key in pairs(inOrder) do expected[#expected + 1] = key end
expect(walked, expected, "GetProperties key order")

-- No skinned button of that exact name: the failure value and 1100.
for _, name in ipairs{"Gone", "x"} do
    check{"xButton.GetState", {name}, {-1}, 1100}
    check{"xButton.GetText", {name}, {""}, 1100}
    check{"xButton.GetImage", {name}, {""}, 1100}
    check{"xButton.GetProperties", {name}, {nil, n = 1}, 1100}
    check{"xButton.SetState", {name, 1}, {}, 1100}
    check{"xButton.SetText", {name, "t"}, {}, 1100}
    check{"xButton.SetImage", {name, ""}, {}, 1100}
    check{"xButton.SetProperties", {name, {Text = "t"}}, {}, 1100}
    check{"xButton.GetPos", {name}, {nil, n = 1}, 1100}
end

-- Arguments.
check{"xButton.GetState", {}, error = "1 arguments required."}
check{"xButton.SetText", {"X"}, error = "2 arguments required."}
check{"xButton.SetText", {"X", {}}, error = "Argument 2 must be of type string."}
check{"xButton.SetImage", {"X", {}}, error = "Argument 2 must be of type string."}
check{"xButton.SetProperties", {"X", "Text"}, error = "Argument 2 must be of type table."}

-- Values out of range are stored as the object corrects them.
check{"xButton.SetProperties", {"X", {Style = 5, Theme = 9, TextAlignment = 12, ImageTextRelation = 7}}, {}, 0}
local p = xButton.GetProperties("X")
expect({p.Style, p.Theme, p.TextAlignment, p.ImageTextRelation}, {0, 0, 2, 1}, "corrected")
check{"xButton.SetProperties", {"X", {ImageTextRelation = 5}}, {}, 0}
expect(xButton.GetProperties("X").ImageTextRelation, 1, "relation 5")
check{"xButton.SetProperties", {"X", {ImageTextRelation = 0, Theme = "4", FontScript = 300, FontName = ""}}, {}, 0}
p = xButton.GetProperties("X")
expect({p.ImageTextRelation, p.Theme, p.FontScript, p.FontName}, {0, 4, 44, ""}, "relation 0, theme 4, script, name")

-- An image that does not exist is stored without a code and read back absolute.
check{"xButton.SetProperties", {"X", {ButtonImage = "img\\missing.png"}}, {}, 0}
check{"xButton.GetImage", {"X"}, {Test.Resolve("img\\missing.png")}, 0}
expect(xButton.GetProperties("X").ButtonImage, Test.Resolve("img\\missing.png"), "ButtonImage absolute")

-- Sounds: a mode outside 0-2 is ignored; a file is kept only with mode 2.
check{"xButton.SetProperties", {"X", {HighlightSound = 3, HighlightSoundFile = "a.wav"}}, {}, 0}
p = xButton.GetProperties("X")
expect({p.HighlightSound, p.HighlightSoundFile}, {0, ""}, "mode 3 ignored, file dropped")
check{"xButton.SetProperties", {"X", {HighlightSoundFile = "a.wav", HighlightSound = 2}}, {}, 0}
check{"xButton.SetProperties", {"X", {ClickSound = 2, ClickSoundFile = "c.wav"}}, {}, 0}
p = xButton.GetProperties("X")
expect({p.HighlightSound, p.HighlightSoundFile, p.ClickSound, p.ClickSoundFile}, {2, "a.wav", 2, "c.wav"}, "files")

-- A table read back changes nothing.
local before = xButton.GetProperties("X")
check{"xButton.SetProperties", {"X", before}, {}, 0}
check{"xButton.GetProperties", {"X"}, {before}, 0}

-- The state of a push button is the stored one.
check{"xButton.SetState", {"X"}, {}, 0}
check{"xButton.GetState", {"X"}, {0}, 0}
check{"xButton.SetState", {"X", 1}, {}, 0}
check{"xButton.GetState", {"X"}, {1}, 0}
check{"xButton.SetState", {"X", "on"}, {}, 0}
check{"xButton.GetState", {"X"}, {0}, 0}

-- Object creation's way: stored, flags cleared and set, no code.
local code, changed, moved, resized, rectChanged = Test.ApplyStored("X", {Text = "Made", X = 30, Enabled = false})
expect({code, changed, moved, resized, rectChanged}, {0, 1, 1, 0, 1}, "stored applier")
check{"xButton.IsEnabled", {"X"}, {false}, 0}
check{"xButton.SetProperties", {"X", {Text = "Click Here", X = 10, Enabled = true, Theme = 6}}, {}, 0}

-- Shown: one control id for both, the style, the caption's alignment bits.
Test.Show()
local x, t = Test.Window("X"), Test.Window("T")
expect({x.Id, t.Id}, {7756, 7756}, "both ids")
expect(x.Style, 0x46010000 + 0xF00, "style and centred caption")
expect(xButton.GetProperties("X").WindowHandle ~= 0, true, "WindowHandle")
check{"xButton.SetProperties", {"X", {TextAlignment = 4}}, {}, 0}
expect(Test.Window("X").Style, 0x46010000 + 0x600, "top right")
check{"xButton.SetProperties", {"X", {Theme = 7}}, {}, 0}
expect(Test.Window("X").Theme, 0, "theme 7 stores 0")
check{"xButton.SetText", {"X", "Go"}, {}, 0}
expect(Test.Window("X").Text, "Go", "window text")

-- Toggle: a click flips the state before "On Click"; ToggleState is never set.
expect(Test.Window("T").Toggle, true, "toggle mode")
Test.Click("T")
check{"xButton.GetState", {"T"}, {1}, 0}
expect(Test.Stored("T"), 0, "stored state untouched")
Test.Click("T")
check{"xButton.GetState", {"T"}, {0}, 0}
Test.Click("T")
check{"xButton.SetProperties", {"T", {Style = 0}}, {}, 0}
expect({Test.Window("T").Check, Test.Window("T").Toggle}, {0, false}, "Style 0 unchecks")
check{"xButton.SetProperties", {"T", {Style = 1, ToggleState = 1}}, {}, 0}
expect(Test.Window("T").Check, 1, "checked as stored")
Test.Click("X")
check{"xButton.GetState", {"X"}, {0}, 0}

-- Images: a missing file keeps the icon, an empty path removes it.
check{"xButton.SetImage", {"X", FIXTURES .. "\\btn_red.ico"}, {}, 0}
expect(Test.Window("X").HasIcon, true, "icon shown")
check{"xButton.SetImage", {"X", FIXTURES .. "\\nothing.ico"}, {}, 1000}
expect(Test.Window("X").HasIcon, true, "icon kept")
check{"xButton.GetImage", {"X"}, {FIXTURES .. "\\btn_red.ico"}, 0}
check{"xButton.SetImage", {"X", ""}, {}, 0}
expect(Test.Window("X").HasIcon, false, "icon gone")
check{"xButton.GetImage", {"X"}, {""}, 0}
for _, file in ipairs{"btn_red.png", "btn_red.bmp", "btn_red.gif", "btn_half.ico"} do
    check{"xButton.SetImage", {"X", FIXTURES .. "\\" .. file}, {}, 0}
    expect(Test.Window("X").HasIcon, true, file)
end
check{"xButton.SetImage", {"X", FIXTURES .. "\\notapicture.png"}, {}, 0}
expect(Test.Window("X").HasIcon, true, "an unreadable picture keeps the last")

-- Hidden again, the settings stay in the object.
Test.Hide("X")
expect(Test.Window("X"), nil, "no window")
check{"xButton.SetProperties", {"X", {Text = "Later"}}, {}, 0}
check{"xButton.GetText", {"X"}, {"Later"}, 0}
