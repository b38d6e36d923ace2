-- Labels of Page1 in Arial of 21 pixels: "Title" ("Hello" at 0 degrees), "Up" ("Up\nDown" at 90
-- degrees, from 300, 50 to 340, 150) and "Fixed" (not sized to its text). Test.Measure gives the size
-- MeasureObjectText finds for a text in Arial of a pixel height.

check{"Label.GetText", {"Nope"}, {""}, 1100}
check{"Label.GetProperties", {"Nope"}, {nil, n = 1}, 1100}
check{"Label.SetText", {"Nope", "x"}, {}, 1100}
check{"Label.SetProperties", {"Nope", {Text = "x"}}, {}, 1100}
check{"Label.SetText", {"Title"}, error = "2 arguments required."}
check{"Label.GetText", {"Up"}, {"Up\nDown"}, 0}

-- Sized to its text: at 0 degrees from the top-left corner, at 90 from the bottom-left corner.
local w, h = Test.Measure("Hello World", -21)
check{"Label.SetText", {"Title", "Hello World"}, {}, 0}
check{"Label.GetPos", {"Title"}, {{X = 10, Y = 20}}, 0}
check{"Label.GetSize", {"Title"}, {{Width = w, Height = h}}, 0}
local uw, uh = Test.Measure("Up\nDown\nAnd more", -21)
check{"Label.SetText", {"Up", "Up\nDown\nAnd more"}, {}, 0}
check{"Label.GetPos", {"Up"}, {{X = 300, Y = 150 - uw}}, 0}
check{"Label.GetSize", {"Up"}, {{Width = uh, Height = uw}}, 0}

-- With the redraw switch off the rectangle follows the text, but nothing is painted.
Test.Paint()
Test.SetRedraw(false)
local hw, hh = Test.Measure("Hi", -21)
check{"Label.SetText", {"Title", "Hi"}, {}, 0}
expect(Test.TakePaintedRects(), nil, "no paint with the switch off")
check{"Label.GetSize", {"Title"}, {{Width = hw, Height = hh}}, 0}
Test.SetRedraw(true)

-- Back on, the union of the old and the new rectangle is painted.
w, h = Test.Measure("Hello", -21)
check{"Label.SetText", {"Title", "Hello"}, {}, 0}
expect(Test.TakePaintedRects(), {{10, 20, 10 + w, 20 + h}}, "old and new rectangle")

-- Not sized to its text: its rectangle is painted, and the paint sizes it.
local before = Test.Rect("Fixed")
check{"Label.SetText", {"Fixed", "A longer text"}, {}, 0}
expect(Test.TakePaintedRects(), {before}, "the rectangle as it was")
local fw, fh = Test.Measure("A longer text", -21)
expect(Test.Rect("Fixed"), {10, 300, 10 + fw, 300 + fh}, "sized by the paint")

-- Orientation: only the four, only a change turns the rectangle.
check{"Label.SetProperties", {"Title", {Orientation = 45}}, {}, 0}
expect(Label.GetProperties("Title").Orientation, 0, "45 is no orientation")
expect(Test.Rect("Title"), {10, 20, 10 + w, 20 + h}, "not turned by 45")
check{"Label.SetProperties", {"Title", {Orientation = 0}}, {}, 0}
expect(Test.Rect("Title"), {10, 20, 10 + w, 20 + h}, "not turned by the present orientation")
check{"Label.SetProperties", {"Title", {Orientation = 90}}, {}, 0}
expect(Test.Rect("Title"), {10, 20 + h - w, 10 + h, 20 + h}, "turned up from the bottom-left corner")
check{"Label.SetProperties", {"Title", {Orientation = 0}}, {}, 0}
expect(Test.Rect("Title"), {10, 20, 10 + w, 20 + h}, "turned back")

-- Alignment only 0 to 2.
check{"Label.SetProperties", {"Title", {Alignment = 3}}, {}, 0}
expect(Label.GetProperties("Title").Alignment, 0, "3 is no alignment")
check{"Label.SetProperties", {"Title", {Alignment = 2}}, {}, 0}
expect(Label.GetProperties("Title").Alignment, 2, "right")

-- A new width alone refits the font, and the rectangle is the text's, not the width asked for.
check{"Label.SetProperties", {"Title", {Width = 2 * w}}, {}, 0}
local fitted = Test.FontHeight("Title")
expect(fitted < -21, true, "a larger font")
local nw, nh = Test.Measure("Hello", fitted)
check{"Label.GetSize", {"Title"}, {{Width = nw, Height = nh}}, 0}

-- A width together with a font key: the font key holds and the width is dropped.
check{"Label.SetProperties", {"Title", {Width = 10, FontSize = 12}}, {}, 0}
expect(Label.GetProperties("Title").FontSize, 12, "the font size given")
local sh = Test.FontHeight("Title")
local sw, ss = Test.Measure("Hello", sh)
check{"Label.GetSize", {"Title"}, {{Width = sw, Height = ss}}, 0}

-- The text alone: no refit, but the area the new text needs is painted.
Test.TakePaintedRects()
local tw, th = Test.Measure("Hello there, world", sh)
check{"Label.SetProperties", {"Title", {Text = "Hello there, world"}}, {}, 0}
expect(Test.FontHeight("Title"), sh, "the font stays")
expect(Test.TakePaintedRects(), {{10, 20, 10 + tw, 20 + th}}, "the area of the new text")

-- SetSize refits the font like the width key.
check{"Label.SetSize", {"Title", 3 * tw, 3 * th}, {}, 0}
expect(Test.FontHeight("Title") < sh, true, "SetSize makes the font larger")

-- Properties read back.
local p = Label.GetProperties("Up")
expect({p.Text, p.Orientation, p.ColorNormal, p.ColorDisabled, p.FontName, p.ObjectName},
       {"Up\nDown\nAnd more", 90, 10040064, 12632256, "Arial", "Up"}, "Up's properties")

-- A text with a zero byte in it is kept whole, as SetText keeps it.
check{"Label.SetProperties", {"Up", {Text = "Up\0Down"}}, {}, 0}
expect({Label.GetProperties("Up").Text, Label.GetText("Up")}, {"Up\0Down", "Up\0Down"}, "the whole text")
