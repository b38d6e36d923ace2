-- The RichText library on Page1's "Doc" (10, 20, 300 x 24, editable; "On Key" collects e_Key in `keys` and
-- asks for a new control on F2; "On Link" keeps its locals in `link`) and "Far" (never shown: no control),
-- run as Page1's "On Show".
local doc = RichText.GetProperties("Doc")
expect(doc.WindowHandle ~= 0, true, "Doc has a control")
check{"RichText.GetProperties", {"Far"}, {{Text = "", RawRTF = (Test.Stored("Far")), VScrollbar = true,
      HScrollbar = false, Transparent = 1, BackgroundColor = 16777215, Border = 2, ReadOrder = 0, ReadOnly = true,
      AutoDetectURL = false, ObjectName = "Far", Enabled = true, Visible = true, X = 5000, Y = 20, Width = 300,
      Height = 100, TooltipText = "", ShowContextMenu = true, ResizeLeft = false, ResizeRight = false,
      ResizeTop = false, ResizeBottom = false, WindowHandle = 0}}, 0}
-- A rich text a script makes holds the whole sample document until a paint gives it a control.
check{"Page.CreateObject", {14, "New", {X = 5000}}, {}, 0}
local made = RichText.GetProperties("New").RawRTF
expect(#made, 1046, "a new rich text's document length")
expect(made:sub(1, 41), "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033", "a new rich text's document")
check{"Page.DeleteObject", {"New"}, {}, 0}

-- Two lines of plain text.
check{"RichText.SetText", {"Doc", "Hello world\r\nSecond line", false}, {}, 0}
check{"RichText.GetText", {"Doc", false}, {"Hello world\r\nSecond line"}, 0}
check{"RichText.GetLine", {"Doc", 1}, {"Hello world"}, 0}
check{"RichText.GetLine", {"Doc", -1}, {"Second line"}, 0}
check{"RichText.GetLine", {"Doc", 2.9}, {"Second line"}, 0}
for _, line in ipairs{0, 3, -2, 2^40} do
    check{"RichText.GetLine", {"Doc", line}, {""}, 4300}
end
-- Lines shorter than the four bytes that carry the copy limit.
check{"RichText.SetText", {"Doc", "ab\r\n\r\nc", false}, {}, 0}
check{"RichText.GetLine", {"Doc", 1}, {"ab"}, 0}
check{"RichText.GetLine", {"Doc", 2}, {""}, 0}
check{"RichText.GetLine", {"Doc", 3}, {"c"}, 0}

-- Finding: forward from the start, nothing found, backward from the end.
check{"RichText.SetText", {"Doc", "one two one two", false}, {}, 0}
check{"RichText.FindText", {"Doc", "one"}, {{Start = 1, End = 4}}, 0}
check{"RichText.FindText", {"Doc", "three"}, {nil, n = 1}, 0}
check{"RichText.FindText", {"Doc", "one", 2}, {{Start = 9, End = 12}}, 0}
check{"RichText.FindText", {"Doc", "two", -1}, {{Start = 13, End = 16}}, 0}
check{"RichText.FindText", {"Doc", "ONE", 1, -1, true}, {nil, n = 1}, 0}
check{"RichText.FindText", {"Doc", "tw", 1, -1, false, true}, {nil, n = 1}, 0}

-- Selection: all of it, then a part.
check{"RichText.GetTextLength", {"Doc"}, {15}, 0}
-- Wine's control counts its own closing paragraph mark into a whole selection: End is the length + 2, where
-- a control without that mark gives the length + 1.
check{"RichText.SetSelection", {"Doc", 1, -1}, {}, 0}
check{"RichText.GetSelection", {"Doc"}, {{Start = 1, End = 17}}, 0}
check{"RichText.SetSelection", {"Doc", 5, 8}, {}, 0}
check{"RichText.GetSelection", {"Doc"}, {{Start = 5, End = 8}}, 0}
-- The lowest start there is stays below the text, which removes the selection, and does not wrap to beyond
-- its end, which would select to the end.
check{"RichText.SetSelection", {"Doc", -2^40, 3}, {}, 0}
local removed = RichText.GetSelection("Doc")
expect(removed.Start, removed.End, "no selection")
check{"RichText.SetSelection", {"Doc", 5, 8}, {}, 0}

-- The edit menu: with a selection in an editable control Cut, Copy and Delete; with all selected no Select All.
local undo, cut, copy, paste, delete, all = Test.MenuState("Doc")
expect({cut, copy, delete, all}, {true, true, true, true}, "menu over a selection")
check{"RichText.SetSelection", {"Doc", 1, -1}, {}, 0}
undo, cut, copy, paste, delete, all = Test.MenuState("Doc")
expect(all, false, "Select All with everything selected")
check{"RichText.SetProperties", {"Doc", {ReadOnly = true}}, {}, 0}
expect(RichText.GetProperties("Doc").WindowHandle, doc.WindowHandle, "ReadOnly keeps the control")
undo, cut, copy, paste, delete, all = Test.MenuState("Doc")
expect({cut, copy, paste, delete}, {false, true, false, false}, "menu of a read-only control")
check{"RichText.SetProperties", {"Doc", {ReadOnly = false}}, {}, 0}

-- The clipboard within one document.
check{"RichText.SetText", {"Doc", "abc", false}, {}, 0}
check{"RichText.SetSelection", {"Doc", 1, 2}, {}, 0}
check{"RichText.Copy", {"Doc"}, {}, 0}
check{"RichText.CanPaste", {"Doc"}, {true}, 0}
check{"RichText.SetSelection", {"Doc", 4, 4}, {}, 0}
check{"RichText.Paste", {"Doc"}, {}, 0}
check{"RichText.GetText", {"Doc", false}, {"abca"}, 0}
check{"RichText.CanUndo", {"Doc"}, {true}, 0}
check{"RichText.Undo", {"Doc"}, {}, 0}
check{"RichText.GetText", {"Doc", false}, {"abc"}, 0}
check{"RichText.SetSelection", {"Doc", 1, 2}, {}, 0}
check{"RichText.Cut", {"Doc"}, {}, 0}
check{"RichText.GetText", {"Doc", false}, {"bc"}, 0}
check{"RichText.SetSelection", {"Doc", 1, 2}, {}, 0}
check{"RichText.Delete", {"Doc"}, {}, 0}
check{"RichText.GetText", {"Doc", false}, {"c"}, 0}
check{"RichText.EmptyUndoBuffer", {"Doc"}, {}, 0}
check{"RichText.CanUndo", {"Doc"}, {false}, 0}

-- Formats: over mixed bold Bold is no common attribute; extended members read back.
check{"RichText.SetText", {"Doc", "Bold plain", false}, {}, 0}
check{"RichText.SetSelection", {"Doc", 1, 5}, {}, 0}
check{"RichText.SetSelectionFormat", {"Doc", {Bold = true}}, {}, 0}
check{"RichText.SetSelection", {"Doc", 1, -1}, {}, 0}
expect(RichText.GetSelectionFormat("Doc").Bold, nil, "Bold over mixed text")
expect(type(RichText.GetSelectionFormat("Doc", false).Bold), "boolean", "Bold with valid-only false")
check{"RichText.SetSelection", {"Doc", 7, 11}, {}, 0}
check{"RichText.SetSelectionFormat", {"Doc", {Weight = 700, BackColor = 255, Italic = "yes", Height = "200",
      FaceName = string.rep("F", 40)}}, {}, 0}
local format = RichText.GetSelectionFormat("Doc")
expect({format.Weight, format.BackColor, format.Italic, format.FaceName}, {700, 255, false, string.rep("F", 31)},
       "extended members, ignored types, the face name cut")
check{"RichText.SetSelectionFormat", {"Doc", {Weight = 65536 + 400, Spacing = -2}}, {}, 0}
format = RichText.GetSelectionFormat("Doc")
expect({format.Weight, format.Spacing}, {400, -2}, "numbers keep their low bits")
check{"RichText.SetParagraphFormat", {"Doc", {Tabs = {720, 1440}, SpaceBefore = 120, Alignment = 2}}, {}, 0}
local paragraph = RichText.GetParagraphFormat("Doc")
expect({paragraph.Tabs, paragraph.SpaceBefore, paragraph.Alignment}, {{720, 1440}, 120, 2}, "paragraph format")
local tabs = {}
for i = 1, 40 do tabs[i] = i * 100 end
check{"RichText.SetParagraphFormat", {"Doc", {Tabs = tabs}}, {}, 0}
expect(#RichText.GetParagraphFormat("Doc").Tabs, 32, "at most 32 tabs")
check{"RichText.SetParagraphFormat", {"Doc", {Tabs = {100, 200, "x", 400}}}, {}, 0}
expect(RichText.GetParagraphFormat("Doc").Tabs, {100, 200}, "tabs up to the first non-number")

-- Cut-off and binary RTF are the control's to read: nothing breaks.
local bytes = {}
for i = 0, 255 do bytes[#bytes + 1] = string.char(i) end
for _, text in ipairs{"{\\rtf1 {\\b cut off", "{\\rtf1 " .. table.concat(bytes), table.concat(bytes)} do
    check{"RichText.SetText", {"Doc", text}, {}, 0}
    expect(type(RichText.GetText("Doc")), "string", "RTF after damaged input")
end

-- Files: a missing file leaves the text, a folder cannot be opened, nor a file in a missing folder created.
check{"RichText.SetText", {"Doc", "Kept", false}, {}, 0}
check{"RichText.LoadFromFile", {"Doc", "C:\\no such file.rtf"}, {}, 1000}
check{"RichText.LoadFromFile", {"Doc", "C:\\windows"}, {}, 4302}
check{"RichText.SaveToFile", {"Doc", "C:\\no such folder\\a.rtf"}, {}, 4303}
check{"RichText.GetText", {"Doc", false}, {"Kept"}, 0}
local saved = os.getenv("TEMP") .. "\\richtext-test.rtf"
check{"RichText.SaveToFile", {"Doc", saved}, {}, 0}
check{"RichText.SetText", {"Doc", "Other", false}, {}, 0}
check{"RichText.LoadFromFile", {"Doc", saved}, {}, 0}
check{"RichText.GetText", {"Doc", false}, {"Kept"}, 0}
os.remove(saved)

-- Scrolling: -1 brings the line before the last to the top.
local lines = {}
for i = 1, 10 do lines[i] = "Line " .. i end
check{"RichText.SetText", {"Doc", table.concat(lines, "\r\n"), false}, {}, 0}
check{"RichText.ScrollToLine", {"Doc", -1}, {}, 0}
expect(Test.FirstVisibleLine("Doc"), 8, "line 9 first")
check{"RichText.ScrollToLine", {"Doc", 1}, {}, 0}
expect(Test.FirstVisibleLine("Doc"), 0, "line 1 first")
check{"RichText.ScrollLines", {"Doc", 2}, {}, 0}
expect(Test.FirstVisibleLine("Doc"), 2, "two lines down")

-- Stored text without a control: plain text is stored with its kind, RTF after plain shows as RTF.
check{"RichText.SetProperties", {"Far", {Text = "Plain words"}}, {}, 0}
expect({Test.Stored("Far")}, {"Plain words", false}, "plain text stored")
check{"RichText.GetText", {"Far"}, {"Plain words"}, 0}
check{"RichText.GetText", {"Far", false}, {""}, 1100}
check{"RichText.SetText", {"Far", "{\\rtf1 Rich words}"}, {}, 0}
expect({Test.Stored("Far")}, {"{\\rtf1 Rich words}", true}, "RTF after plain")
check{"RichText.SetProperties", {"Far", {X = 320}}, {}, 0}
check{"RichText.GetText", {"Far", false}, {"Rich words"}, 0}
check{"RichText.SetProperties", {"Far", {X = 5000, VScrollbar = true}}, {}, 0}
expect(RichText.GetProperties("Far").WindowHandle, 0, "Far without a control again")

-- Settings made only at creation give a new control; Border out of range is ignored.
check{"RichText.SetProperties", {"Doc", {Border = 3, Transparent = 1}}, {}, 0}
expect(RichText.GetProperties("Doc").WindowHandle, doc.WindowHandle, "nothing to re-create")
check{"RichText.SetProperties", {"Doc", {VScrollbar = false}}, {}, 0}
local renewed = RichText.GetProperties("Doc").WindowHandle
expect(renewed ~= doc.WindowHandle, true, "a new control")
expect(Test.HasVScroll("Doc"), false, "without the scroll bar")
expect({Test.Window(doc.WindowHandle)}, {false, false}, "the old control is gone")
check{"RichText.GetText", {"Doc", false}, {table.concat(lines, "\r\n")}, 0}

-- Typing updates the stored RTF; each key gives one "On Key".
Test.Pump()
keys = {}
Test.Type("Doc", "Z")
expect(Test.Stored("Doc"):find("Z", 1, true) ~= nil, true, "typed text stored")
Test.Key("Doc", 65)
Test.Pump()
expect(keys, {65}, "one On Key")
-- F2 asks for a new control from inside the control's own key event: it goes after the event.
Test.Key("Doc", 113)
Test.Pump()
Test.Pump()
expect(keys, {65, 113}, "On Key for F2")
expect({Test.Window(renewed)}, {false, false}, "the old control is gone after its event")
expect(RichText.GetProperties("Doc").WindowHandle ~= renewed, true, "another control")

-- A link click gives 1-based positions and the text as it stands.
check{"RichText.SetText", {"Doc", 'say "hi" \\ now', false}, {}, 0}
Test.ClickLink("Doc", 4, 14)
expect(link, {5, 15, '"hi" \\ now', "Doc"}, "On Link locals")
check{"RichText.GetSelection", {"Doc"}, {{Start = 5, End = 15}}, 0}

-- A document that follows a long one goes into a new control in the old one's place, with the settings, the
-- focus (and no "On Focus") and the text; a short one stays in its control.
local long = {}
for i = 1, 4000 do long[i] = "Long line " .. i end
long = table.concat(long, "\r\n")
local longFile = os.getenv("TEMP") .. "\\richtext-long.rtf"
local followers = {
    {"text", function() return RichText.SetText("Doc", "{\\rtf1 Short now}") end},
    {"plain property", function() return RichText.SetProperties("Doc", {Text = "Short now"}) end},
    {"file", function() return RichText.LoadFromFile("Doc", longFile) end, long},
}
for _, follower in ipairs(followers) do
    local name, follow, expected = follower[1], follower[2], follower[3] or "Short now"
    check{"RichText.SetText", {"Doc", long, false}, {}, 0}
    if name == "text" then check{"RichText.SaveToFile", {"Doc", longFile}, {}, 0} end
    check{"RichText.SetSelection", {"Doc", 1, 1}, {}, 0}
    Test.Pump()
    focuses = 0
    local before = RichText.GetProperties("Doc").WindowHandle
    follow()
    Test.Pump()
    local after = RichText.GetProperties("Doc").WindowHandle
    expect(after ~= before, true, name .. ": a new control")
    expect({Test.Window(before)}, {false, false}, name .. ": the old control is gone")
    expect({Test.Window(after)}, {true, true}, name .. ": the new one shows")
    expect(Test.Focused("Doc"), true, name .. ": the focus stays")
    expect(focuses, 0, name .. ": no On Focus")
    expect(Test.HasVScroll("Doc"), false, name .. ": the settings stay")
    check{"RichText.GetText", {"Doc", false}, {expected}, 0}
end
os.remove(longFile)
check{"RichText.SetText", {"Doc", "Short now", false}, {}, 0}
Test.Type("Doc", "Q")
expect(Test.Stored("Doc"):find("Q", 1, true) ~= nil, true, "the new control takes keys and stores its text")
local kept = RichText.GetProperties("Doc").WindowHandle
check{"RichText.SetText", {"Doc", "Again", false}, {}, 0}
expect(RichText.GetProperties("Doc").WindowHandle, kept, "a short text stays in its control")

-- No control or no object: the failure values and 1100.
for _, name in ipairs{"Far", "Gone"} do
    check{"RichText.GetLine", {name, 1}, {""}, 1100}
    check{"RichText.FindText", {name, "x"}, {nil, n = 1}, 1100}
    check{"RichText.GetSelection", {name}, {nil, n = 1}, 1100}
    check{"RichText.GetSelectionFormat", {name}, {nil, n = 1}, 1100}
    check{"RichText.GetParagraphFormat", {name}, {nil, n = 1}, 1100}
    check{"RichText.SetSelectionFormat", {name, {Bold = true}}, {}, 1100}
    check{"RichText.GetTextLength", {name}, {-1}, 1100}
    check{"RichText.CanPaste", {name}, {false}, 1100}
    check{"RichText.Copy", {name}, {}, 1100}
    check{"RichText.ScrollToLine", {name, 1}, {}, 1100}
    check{"RichText.LoadFromFile", {name, "C:\\no such file.rtf"}, {}, 1100}
end
check{"RichText.GetText", {"Gone"}, {""}, 1100}
check{"RichText.SetText", {"Gone", "x"}, {}, 1100}
check{"RichText.GetProperties", {"Gone"}, {nil, n = 1}, 1100}

-- Argument errors end the script.
check{"RichText.SetText", {"Doc"}, error = "2 arguments required."}
check{"RichText.GetText", {"Doc", 1}, error = "Argument 2 must be of type boolean."}
check{"RichText.SetSelectionFormat", {"Doc", 5}, error = "Argument 2 must be of type table."}
check{"RichText.SetSelection", {"Doc", 1}, error = "3 arguments required."}

-- Redraws: a moved text repaints its old place, then its new place (with the old one the control has left),
-- whatever the redraw switch; then the active window repaints the new place with everything on it. An unmoved
-- one repaints only while redrawing is on.
Test.TakePaintedRects()
Test.SetRedraw(false)
check{"RichText.SetProperties", {"Doc", {X = 20, TooltipText = "moved"}}, {}, 0}
expect(Test.TakePaintedRects(), {{10, 20, 310, 44}, {10, 20, 320, 44}, {20, 20, 320, 44}}, "moved, redrawing off")
check{"RichText.SetProperties", {"Doc", {TooltipText = "still"}}, {}, 0}
expect(Test.TakePaintedRects(), nil, "unmoved, redrawing off")
Test.SetRedraw(true)
check{"RichText.SetProperties", {"Doc", {X = 10}}, {}, 0}
expect(Test.TakePaintedRects(), {{20, 20, 320, 44}, {10, 20, 320, 44}, {10, 20, 310, 44}}, "moved back")
check{"RichText.SetProperties", {"Doc", {TooltipText = ""}}, {}, 0}
expect(Test.TakePaintedRects(), {{10, 20, 310, 44}, {10, 20, 310, 44}}, "unmoved, redrawing on")
