-- The PDF library on Page1's "P" (320, 200, 200 x 150; its document doc.pdf lies in Test.Folder, the source
-- folder), with the fake reader control, run as Page1's "On Show". "Next", an input field, follows "P" in the
-- tab order. Test.Log() gives the dispatch calls since the last look; Test.Fake sets what the control answers.
local folder = Test.Folder

-- The reader's calls among the others (the QuickTime object's control is on the page too).
local function readerCalls(lines)
    local calls = {}
    for _, line in ipairs(lines) do
        if (line:match("^call %d+") and not line:match("^call 1 ")) or line:match("^put 1 ") then
            calls[#calls + 1] = line
        end
    end
    return calls
end

-- Before the first paint there is no control, and a relative document reads back absolute.
check{"PDF.GetProperties", {"P"}, {{
    ObjectName = "P", File = folder .. "\\doc.pdf", ShowScrollbars = true, ShowToolbar = true, ShowBorder = true,
    Layout = "SinglePage", Page = "none", View = "FitH", ViewOffset = 0, Enabled = true, Visible = true, X = 320,
    Y = 200, Width = 200, Height = 150, ResizeLeft = false, ResizeRight = false, ResizeTop = false,
    ResizeBottom = false, WindowHandle = 0}}, 0}

-- The first paint makes the control, hands it the document and the settings, and gives it the focus.
Test.Paint()
expect(readerCalls(Test.Log()), {"call 2 BSTR:" .. folder .. "\\doc.pdf", "call 25 BOOL:1", "call 3 BOOL:1",
       "call 12 BSTR:SinglePage", "call 11 BSTR:none", "call 19 BSTR:FitH R4:0"}, "what a new control is given")
expect(Test.Focus(), "P", "the new control has the focus")
expect(Test.ControlRect("P", 18), {321, 201, 519, 349}, "the control lies inside its frame")
expect(PDF.GetProperties("P").WindowHandle ~= 0, true, "P has a window")
check{"PDF.GetFile", {"P"}, {folder .. "\\doc.pdf"}, 0}

-- LoadFile: a load answered false puts the path into the source; the same path sends nothing; a missing file
-- changes nothing.
Test.Fake("answer|2|call|B:0")
check{"PDF.LoadFile", {"P", "other.pdf"}, {}, 0}
expect(Test.Log(), {"call 2 BSTR:" .. folder .. "\\other.pdf", "put 1 BSTR:" .. folder .. "\\other.pdf"},
       "a refused load falls back to the source")
check{"PDF.LoadFile", {"P", "other.pdf"}, {}, 0}
expect(Test.Log(), {}, "the same path again")
Test.Fake("answer|2|call|B:1")
check{"PDF.LoadFile", {"P", folder .. "\\doc.pdf"}, {}, 0}
expect(Test.Log(), {"call 2 BSTR:" .. folder .. "\\doc.pdf"}, "a load the control takes")
check{"PDF.LoadFile", {"P", "missing.pdf"}, {}, 1000}
check{"PDF.LoadFile", {"P", ""}, {}, 1000}
expect(Test.Log(), {}, "nothing for a missing file")
check{"PDF.GetFile", {"P"}, {folder .. "\\doc.pdf"}, 0}

-- Navigation, pages, zoom, destinations and printing, each one call.
local moves = {4, 5, 6, 7, 9, 10}
for kind = 0, 5 do
    check{"PDF.Navigate", {"P", kind}, {}, 0}
    expect(Test.Log(), {"call " .. moves[kind + 1]}, "navigation " .. kind)
end
check{"PDF.Navigate", {"P", 6}, {}, 0}
check{"PDF.Navigate", {"P", -1}, {}, 0}
expect(Test.Log(), {}, "other directions send nothing")
check{"PDF.Navigate", {"P", 2.9}, {}, 0}
expect(Test.Log(), {"call 6"}, "a direction is truncated")
check{"PDF.GoToPage", {"P", 2}, {}, 0}
check{"PDF.GoToPage", {"P", 1e12}, {}, 0}
check{"PDF.GoToPage", {"P", 0/0}, {}, 0}
expect(Test.Log(), {"call 8 I4:2", "call 8 I4:2147483647", "call 8 I4:0"}, "pages, huge and NaN converted")
check{"PDF.SetZoomScroll", {"P", 150, 10, 20}, {}, 0}
expect(Test.Log(), {"call 17 R4:150 R4:10 R4:20"}, "zoom and scroll as floats")
check{"PDF.SetZoomScroll", {"P", 1e300, -1e300, "x"}, {}, 0}
local zoom = Test.Log()
expect(#zoom == 1 and zoom[1]:match("^call 17 R4:3.40282e%+0*38 R4:%-3.40282e%+0*38 R4:0$") ~= nil, true,
       "huge zooms become the largest float: " .. tostring(zoom[1]))
check{"PDF.SetNamedDest", {"P", "chapter 1"}, {}, 0}
check{"PDF.PrintWithDialog", {"P"}, {}, 0}
check{"PDF.Print", {"P", 1, -1, true}, {}, 0}
check{"PDF.Print", {"P", 2, 3, false}, {}, 0}
expect(Test.Log(), {"call 13 BSTR:chapter 1", "call 15", "call 24 BOOL:1", "call 22 I4:2 I4:3 BOOL:0"},
       "destination and printing")
check{"PDF.Print", {"P", 2, 3}, error = "4 arguments required."}
check{"PDF.Print", {"P", 2, 3, 1}, error = "Argument 4 must be of type boolean."}

-- A call the reader refuses sets 1115; the stored setting keeps its new value.
Test.Fake("answer|8|call|F:80020009")
check{"PDF.GoToPage", {"P", 3}, {}, 1115}
Test.Fake("answer|12|call|F:80004005")
check{"PDF.SetProperties", {"P", {Layout = "OneColumn"}}, {}, 1115}
expect(PDF.GetProperties("P").Layout, "OneColumn", "kept although refused")
Test.Fake("forget")
Test.Log()

-- SetProperties: the view goes once after all keys, "ActualSize" (exactly) as a zoom of 100; unchanged values
-- send nothing.
check{"PDF.SetProperties", {"P", {View = "ActualSize", ViewOffset = 3}}, {}, 0}
expect(Test.Log(), {"call 16 R4:100"}, "actual size zooms and ignores the offset")
check{"PDF.SetProperties", {"P", {View = "actualsize"}}, {}, 0}
expect(Test.Log(), {"call 19 BSTR:actualsize R4:3"}, "another spelling is a view")
check{"PDF.SetProperties", {"P", {ViewOffset = 5}}, {}, 0}
expect(Test.Log(), {"call 19 BSTR:actualsize R4:5"}, "the offset alone sends the stored view")
check{"PDF.SetProperties", {"P", {ShowScrollbars = true, ShowToolbar = true, Layout = "OneColumn", Page = "none",
      View = "actualsize"}}, {}, 0}
expect(Test.Log(), {}, "unchanged values send nothing")
check{"PDF.SetProperties", {"P", {ShowScrollbars = false, ShowToolbar = false, Layout = "TwoColumnLeft",
      Page = "bookmarks", ShowScrollbars2 = true}}, {}, 0}
expect(Test.Log(), {"call 25 BOOL:0", "call 3 BOOL:0", "call 12 BSTR:TwoColumnLeft", "call 11 BSTR:bookmarks"},
       "in the kind's order")
check{"PDF.SetProperties", {"P", {ShowScrollbars = 1, Layout = {}, ViewOffset = "x"}}, {}, 0}
expect(Test.Log(), {}, "values of the wrong type are skipped")

-- The border: the control goes, and the redraw the change asks for makes it again without the frame.
local before = PDF.GetProperties("P").WindowHandle
check{"PDF.SetProperties", {"P", {ShowBorder = false}}, {}, 0}
expect(PDF.GetProperties("P").WindowHandle ~= before, true, "a new control")
expect(Test.ControlRect("P", 18), {320, 200, 520, 350}, "made again over the whole rectangle")
expect(readerCalls(Test.Log()), {"put 1 BSTR:", "call 2 BSTR:" .. folder .. "\\doc.pdf", "call 25 BOOL:0",
       "call 3 BOOL:0", "call 12 BSTR:TwoColumnLeft", "call 11 BSTR:bookmarks", "call 19 BSTR:actualsize R4:5"},
       "the old control's source cleared; the new one gets what was stored")

-- The reader's message 5200 moves the focus on in the tab order, when the project asks for it.
expect(Test.Focus(), "P", "the new control has the focus")
_AutoTabOrder = false
Test.Fake("select|pdf")
Test.Fake("post|5200")
Test.Pump()
expect(Test.Focus(), "P", "no tab order without _AutoTabOrder")
_AutoTabOrder = true
Test.Fake("post|5200")
Test.Pump()
expect(Test.Focus(), "Next", "on to the next object")

-- Object creation stores a table without a control and gives 0; the control made later gets it all.
Test.Add("PDF", "New")
local code, changed = Test.StoreOnly("PDF", "New", {File = "a.pdf", Layout = "TwoColumnLeft", ShowBorder = false,
                                                    Visible = true})
expect({code, changed}, {0, true}, "stored, with 0")
check{"PDF.GetFile", {"New"}, {folder .. "\\a.pdf"}, 0}
Test.Log()
Test.Paint()
local made = readerCalls(Test.Log())
expect({made[1], made[4]}, {"call 2 BSTR:" .. folder .. "\\a.pdf", "call 12 BSTR:TwoColumnLeft"},
       "the new control gets the stored file and layout")
expect(Test.ControlRect("New", 18), {300, 250, 400, 330}, "without its frame")

-- Without a control every operation sets 8000, and the settings wait for one.
Test.Add("PDF", "Late")
check{"PDF.SetProperties", {"Late", {Layout = "SinglePage", Page = "thumbs"}}, {}, 8000}
check{"PDF.SetProperties", {"Late", {Layout = "SinglePage", Page = "thumbs"}}, {}, 0}
check{"PDF.GoToPage", {"Late", 1}, {}, 8000}
check{"PDF.Navigate", {"Late", 6}, {}, 8000}
check{"PDF.Print", {"Late", 1, -1, false}, {}, 8000}
check{"PDF.LoadFile", {"Late", "doc.pdf"}, {}, 8000}
check{"PDF.GetFile", {"Late"}, {folder .. "\\doc.pdf"}, 0}

-- No PDF object of that exact name: the failure value and 1100.
for _, name in ipairs{"Gone", "p", "Q", 12} do
    check{"PDF.GetFile", {name}, {""}, 1100}
    check{"PDF.GetProperties", {name}, {nil}, 1100}
    check{"PDF.GoToPage", {name, 1}, {}, 1100}
    check{"PDF.LoadFile", {name, "doc.pdf"}, {}, 1100}
    check{"PDF.Navigate", {name, 1}, {}, 1100}
    check{"PDF.Print", {name, 1, 2, true}, {}, 1100}
    check{"PDF.PrintWithDialog", {name}, {}, 1100}
    check{"PDF.SetNamedDest", {name, "d"}, {}, 1100}
    check{"PDF.SetProperties", {name, {}}, {}, 1100}
    check{"PDF.SetZoomScroll", {name, 1, 2, 3}, {}, 1100}
end
check{"PDF.LoadFile", {"P"}, error = "2 arguments required."}
check{"PDF.SetNamedDest", {"P", 5, n = 2}, {}, 0}
check{"PDF.SetProperties", {"P", 5}, error = "Argument 2 must be of type table."}
