-- The Input library on Page1's inputs, run as Page1's "On Show": the masked "I" (10, 10, 200 x 23, mask
-- "###-###", placeholder "_"), the multi-line "M" (10, 50, 200 x 60) and the password field "P". No field
-- exists until Test.Paint().

-- Not shown: the stored text is the model, the control functions do nothing and report success.
expect(Test.HasField("I"), false, "no field before the paint")
check{"Input.SetText", {"M", "stored"}, {}, 0}
check{"Input.GetText", {"M"}, {"stored"}, 0}
check{"Input.CanUndo", {"M"}, {false}, 0}
check{"Input.GetSelection", {"M"}, {nil, n = 1}, 0}
for _, name in ipairs{"Copy", "Cut", "Paste", "Delete", "Undo"} do
    check{"Input." .. name, {"M"}, {}, 0}
end
check{"Input.ScrollLines", {"M", 3}, {}, 0}
check{"Input.ScrollToLine", {"M", 1}, {}, 0}
check{"Input.SetSelection", {"M", 1, -1}, {}, 0}
check{"Input.SetText", {"M", ""}, {}, 0}

local iProperties = {
    Text = "", FontName = "Arial", FontSize = 12, FontStrikeout = false, FontUnderline = false, FontItalic = false,
    FontAntiAlias = true, FontWeight = 400, FontScript = 0, FontColor = 0, Multiline = false, VScrollbar = true,
    HScrollbar = false, InputStyle = 2, MaskText = "###-###", Placeholder = "_", MaskReturnMode = 0, Border = 2,
    ReadOrder = 0, BackgroundColor = 0xFFFFFF, ReadOnly = false, Alignment = 0, ObjectName = "I", Enabled = true,
    Visible = true, X = 10, Y = 10, Width = 200, Height = 23, TooltipText = "", ResizeLeft = false,
    ResizeRight = false, ResizeTop = false, ResizeBottom = false, WindowHandle = 0,
}
check{"Input.GetProperties", {"I"}, {iProperties}, 0}

-- No input of that exact name: the failure values and 1100.
for _, name in ipairs{"Gone", "i", 12} do
    check{"Input.GetText", {name}, {""}, 1100}
    check{"Input.SetText", {name, "x"}, {}, 1100}
    check{"Input.GetSelection", {name}, {nil, n = 1}, 1100}
    check{"Input.SetSelection", {name, 1, 2}, {}, 1100}
    check{"Input.CanUndo", {name}, {false}, 1100}
    for _, command in ipairs{"Copy", "Cut", "Paste", "Delete", "Undo"} do
        check{"Input." .. command, {name}, {}, 1100}
    end
    check{"Input.ScrollLines", {name, 1}, {}, 1100}
    check{"Input.ScrollToLine", {name, 1}, {}, 1100}
    check{"Input.GetProperties", {name}, {nil, n = 1}, 1100}
    check{"Input.SetProperties", {name, {Text = "x"}}, {}, 1100}
    check{"Input.GetPos", {name}, {nil, n = 1}, 1100}
end

-- Arguments.
check{"Input.ScrollLines", {"M"}, error = "2 arguments required."}
check{"Input.ScrollToLine", {"M"}, error = "2 arguments required."}
check{"Input.SetSelection", {"M", 1}, error = "3 arguments required."}
check{"Input.SetText", {"M", {}}, error = "Argument 2 must be of type string."}
check{"Input.SetProperties", {"M", "Text"}, error = "Argument 2 must be of type table."}
check{"Input.GetText", {}, error = "1 arguments required."}

-- Shown: the prompt fills the inputs; a placeholder of two characters gives blanks.
Test.Paint()
expect(Test.HasField("I"), true, "the paint made the field")
expect(Input.GetProperties("I").WindowHandle ~= 0, true, "WindowHandle names the field")
check{"Input.SetText", {"I", ""}, {}, 0}
expect(Test.WindowText("I"), "___-___", "the prompt in every input")
check{"Input.SetProperties", {"I", {Placeholder = "__"}}, {}, 0}
expect(Test.WindowText("I"), "   -   ", "blanks for a placeholder of two characters")
check{"Input.SetProperties", {"I", {Placeholder = "_"}}, {}, 0}

-- Mode 0 keeps the inputs, mode 1 the text as shown; a shown text goes back position for position.
check{"Input.SetText", {"I", "123456"}, {}, 0}
expect(Test.WindowText("I"), "123-456", "the inputs around the literal")
check{"Input.GetText", {"I"}, {"123456"}, 0}
check{"Input.SetText", {"I", "12"}, {}, 0}
check{"Input.GetText", {"I"}, {"12____"}, 0}
check{"Input.SetText", {"I", "555-123"}, {}, 0}
expect(Test.WindowText("I"), "555-123", "a shown text in mode 0")
check{"Input.GetText", {"I"}, {"555123"}, 0}
check{"Input.SetProperties", {"I", {MaskReturnMode = 1}}, {}, 0}
check{"Input.SetText", {"I", "555-123"}, {}, 0}
expect(Test.WindowText("I"), "555-123", "a shown text in mode 1")
check{"Input.GetText", {"I"}, {"555-123"}, 0}
check{"Input.SetProperties", {"I", {MaskReturnMode = 2}}, {}, 0}
expect(Input.GetProperties("I").MaskReturnMode, 1, "MaskReturnMode 2 is ignored")
check{"Input.SetProperties", {"I", {MaskReturnMode = 0, Text = "98", MaskText = "#-#"}}, {}, 0}
expect(Test.WindowText("I"), "9-8", "the text keys apply to the shown field")
check{"Input.GetText", {"I"}, {"98"}, 0}

-- Selection: 1-based; (1, -1) all, (-1, 0) none, made when the queue runs.
check{"Input.SetText", {"M", "abcdef"}, {}, 0}
Test.Select("M", 3, 3)
check{"Input.GetSelection", {"M"}, {{Start = 4, End = 4, LineNum = 1}}, 0}
check{"Input.SetSelection", {"M", 1, -1}, {}, 0}
Test.Pump()
check{"Input.GetSelection", {"M"}, {{Start = 1, End = 7, LineNum = 1}}, 0}
check{"Input.SetSelection", {"M", -1, 0}, {}, 0}
Test.Pump()
local selection = Input.GetSelection("M")
expect(selection.Start, selection.End, "(-1, 0) selects nothing")

-- Scrolling.
local lines = {}
for i = 1, 30 do lines[i] = "line " .. i end
check{"Input.SetText", {"M", table.concat(lines, "\r\n")}, {}, 0}
check{"Input.ScrollLines", {"M", 5}, {}, 0}
expect(Test.FirstVisibleLine("M"), 5, "five lines down")
check{"Input.ScrollToLine", {"M", 1}, {}, 0}
expect(Test.FirstVisibleLine("M"), 0, "line 1 on top")
check{"Input.ScrollLines", {"M", nil, n = 2}, {}, 0}
expect(Test.FirstVisibleLine("M"), 0, "nil scrolls by 0 lines")
check{"Input.ScrollToLine", {"M", -1}, {}, 0}
expect(Test.FirstVisibleLine("M") > 20, true, "-1 goes to the end")
check{"Input.ScrollLines", {"M", -2^40}, {}, 0}
expect(Test.FirstVisibleLine("M"), 0, "a huge count scrolls to the top")
check{"Input.ScrollLines", {"M", 2^40}, {}, 0}
check{"Input.ScrollToLine", {"M", 2^40}, {}, 0}

-- Positions beyond 65,535 characters.
check{"Input.SetText", {"M", string.rep("abcdefgh\r\n", 7000)}, {}, 0}
Test.Select("M", 70000, 70000)
check{"Input.GetSelection", {"M"}, {{Start = 70001, End = 70001, LineNum = 7001}}, 0}

-- Editing commands through the clipboard, and undo.
check{"Input.SetText", {"M", "hello"}, {}, 0}
Test.Select("M", 0, 5)
check{"Input.Cut", {"M"}, {}, 0}
expect(Test.WindowText("M"), "", "cut")
check{"Input.GetText", {"M"}, {""}, 0}
check{"Input.CanUndo", {"M"}, {true}, 0}
check{"Input.Undo", {"M"}, {}, 0}
expect(Test.WindowText("M"), "hello", "undone")
Test.Select("M", 0, 5)
check{"Input.Copy", {"M"}, {}, 0}
Test.Select("M", 5, 5)
check{"Input.Paste", {"M"}, {}, 0}
expect(Test.WindowText("M"), "hellohello", "pasted")
Test.Select("M", 0, 0)
check{"Input.Delete", {"M"}, {}, 0}
check{"Input.GetText", {"M"}, {"ellohello"}, 0}

-- Values that are ignored change nothing: the field stays with its selection.
local kept = Input.GetProperties("I").WindowHandle
Test.Select("I", 0, 2)
check{"Input.SetProperties", {"I", {FontName = "", InputStyle = 3, Border = 7, Alignment = -1}}, {}, 0}
Test.Paint()
expect(Input.GetProperties("I").WindowHandle, kept, "the same field")
check{"Input.GetSelection", {"I"}, {{Start = 1, End = 3, LineNum = 1}}, 0}

-- Keys out of range change nothing; ReadOrder 0 reads left to right.
check{"Input.SetProperties", {"I", {FontName = "", InputStyle = 3, ReadOrder = 0, Border = 7, Alignment = -1}}, {}, 0}
local p = Input.GetProperties("I")
expect({p.FontName, p.InputStyle, p.ReadOrder, p.Border, p.Alignment}, {"Arial", 2, 0, 2, 0}, "out of range")
Test.Paint()
expect(math.floor(Test.ExStyle("I") / 0x2000) % 2, 0, "left to right")

-- A re-creating key while redrawing is off leaves the field; BackgroundColor forces the redraw, and the
-- field is made again, the text kept.
local handle = Input.GetProperties("I").WindowHandle
Test.SetRedraw(false)
check{"Input.SetProperties", {"I", {FontWeight = 700}}, {}, 0}
expect(Input.GetProperties("I").WindowHandle, handle, "the field stays")
expect(Input.GetProperties("I").FontWeight, 700, "the weight is stored")
check{"Input.SetProperties", {"I", {FontWeight = 400, BackgroundColor = 0x00FF00}}, {}, 0}
Test.SetRedraw(true)
Test.Paint()
local newHandle = Input.GetProperties("I").WindowHandle
expect(newHandle ~= 0 and newHandle ~= handle, true, "the field is made again")
expect(Input.GetProperties("I").BackgroundColor, 0x00FF00, "the background")
expect(Test.WindowText("I"), "9-8", "the text survives")

-- Styles: a password field, which is single-line only.
expect(math.floor(Test.Style("P") / 0x20) % 2, 1, "password characters")
check{"Input.SetProperties", {"P", {Multiline = true}}, {}, 0}
Test.Paint()
expect(math.floor(Test.Style("P") / 0x20) % 2, 0, "no password in several lines")
expect(math.floor(Test.Style("P") / 4) % 2, 1, "multi-line")

-- The common functions.
check{"Input.SetPos", {"P", 20, 140}, {}, 0}
check{"Input.GetPos", {"P"}, {{X = 20, Y = 140}}, 0}
check{"Input.GetSize", {"P"}, {{Width = 200, Height = 23}}, 0}
check{"Input.SetEnabled", {"P", false}, {}, 0}
check{"Input.IsEnabled", {"P"}, {false}, 0}
check{"Input.SetVisible", {"P", false}, {}, 0}
check{"Input.IsVisible", {"P"}, {false}, 0}
