-- Paragraphs of Page1 in the classic look, 200 x 100 each: "P" at 10, 20 ("Short", which fits) and "Long"
-- at 250, 20 (forty lines; its background and border styles stored as 7 and 3). The view paints the
-- objects, so every repaint keeps a shown bar's position in range.

check{"Paragraph.GetText", {"Nope"}, {""}, 1100}
check{"Paragraph.GetScrollPos", {"Nope"}, {-1}, 1100}
check{"Paragraph.GetScrollRange", {"Nope"}, {nil, n = 1}, 1100}
check{"Paragraph.GetProperties", {"Nope"}, {nil, n = 1}, 1100}
check{"Paragraph.SetText", {"Nope", "x"}, {}, 1100}
check{"Paragraph.SetScrollPos", {"Nope", 3}, {}, 1100}
check{"Paragraph.SetProperties", {"Nope", {Text = "x"}}, {}, 1100}
check{"Paragraph.GetText", {"P"}, {"Short"}, 0}
check{"Paragraph.GetPos", {"P"}, {{X = 10, Y = 20}}, 0}
check{"Paragraph.GetSize", {"Long"}, {{Width = 200, Height = 100}}, 0}
check{"Paragraph.IsVisible", {"P"}, {true}, 0}
check{"Paragraph.SetScrollPos", {"P"}, error = "2 arguments required."}
check{"Paragraph.GetScrollPos", {"P", nil, n = 2}, error = "Argument 2 must be of type boolean."}
check{"Paragraph.GetScrollRange", {"P", 1}, error = "Argument 2 must be of type boolean."}
check{"Paragraph.SetText", {"P", 5, n = 2}, {}, 0}
check{"Paragraph.GetText", {"P"}, {"5"}, 0}
check{"Paragraph.SetText", {"P", {}}, error = "Argument 2 must be of type string."}

-- A text that fits shows no bar, so nothing clamps what a script stores.
check{"Paragraph.SetScrollPos", {"P", 9999}, {}, 0}
check{"Paragraph.GetScrollPos", {"P"}, {9999}, 0}
check{"Paragraph.SetScrollPos", {"P", 77, false}, {}, 0}
check{"Paragraph.GetScrollPos", {"P", false}, {77}, 0}
check{"Paragraph.GetScrollPos", {"P", true}, {9999}, 0}

-- With a shown bar the repaint of the setter keeps the position to the last page.
Test.Paint()
local range = Paragraph.GetScrollRange("Long")
expect(range.Min, 0, "the range starts at 0")
expect(range.Max > 10, true, "forty lines make a range")
check{"Paragraph.SetScrollPos", {"Long", 9999}, {}, 0}
local last = Paragraph.GetScrollPos("Long")
expect(last > 0 and last < range.Max, true, "the last page: the maximum less a page")
check{"Paragraph.SetScrollPos", {"Long", 2^31 - 1}, {}, 0}
check{"Paragraph.GetScrollPos", {"Long"}, {last}, 0}
check{"Paragraph.SetScrollPos", {"Long", -5}, {}, 0}
check{"Paragraph.GetScrollPos", {"Long"}, {0}, 0}
check{"Paragraph.SetScrollPos", {"Long", 2.9}, {}, 0}
check{"Paragraph.GetScrollPos", {"Long"}, {2}, 0}
-- A wrapping paragraph has no horizontal bar: its range is the one it started with.
check{"Paragraph.GetScrollRange", {"Long", false}, {{Min = 0, Max = 100}}, 0}

-- SetText and SetScrollPos repaint even with the redraw switch off; SetProperties does not.
Test.SetRedraw(false)
Test.TakePaintedRects()
check{"Paragraph.SetText", {"P", "Changed"}, {}, 0}
expect(Test.TakePaintedRects(), {{10, 20, 210, 120}}, "SetText repaints")
check{"Paragraph.SetScrollPos", {"P", 1}, {}, 0}
expect(Test.TakePaintedRects(), {{10, 20, 210, 120}}, "SetScrollPos repaints")
check{"Paragraph.SetProperties", {"P", {BGColor = 255}}, {}, 0}
expect(Test.TakePaintedRects(), nil, "SetProperties with the switch off")
Test.SetRedraw(true)
check{"Paragraph.GetText", {"P"}, {"Changed"}, 0}
check{"Paragraph.SetProperties", {"P", {X = 20}}, {}, 0}
expect(Test.TakePaintedRects(), {{10, 20, 210, 120}, {20, 20, 220, 120}}, "moved: old, then new")
check{"Paragraph.SetProperties", {"P", {X = 10}}, {}, 0}
Test.TakePaintedRects()

-- Values out of range are skipped key by key; the styles read back as 0 or 1.
local p = Paragraph.GetProperties("Long")
expect({p.BGStyle, p.BorderStyle}, {1, 1}, "7 and 3 read as 1")
check{"Paragraph.SetProperties", {"P", {BGStyle = 2, BorderStyle = 5, ScrollStyle = 2, Alignment = 3,
      ScrollVertical = 3, ScrollHorizontal = -1, BorderColor = 65280}}, {}, 0}
p = Paragraph.GetProperties("P")
expect({p.BGStyle, p.BorderStyle, p.ScrollStyle, p.Alignment, p.ScrollVertical, p.ScrollHorizontal,
        p.BorderColor, p.BGColor}, {1, 0, 0, 0, 0, 2, 65280, 255}, "out of range: kept")
check{"Paragraph.SetProperties", {"P", {BGStyle = 0, BorderStyle = 1, Alignment = 2, ScrollVertical = 1,
      Text = "New", ColorDown = 5}}, {}, 0}
p = Paragraph.GetProperties("P")
expect({p.BGStyle, p.BorderStyle, p.Alignment, p.ScrollVertical, p.Text, p.ColorDown, p.ColorDisabled, p.ObjectName},
       {0, 1, 2, 1, "New", 5, 12632256, "P"}, "in range: taken")

-- SkinFile waits for the scroll style the table leaves, whichever key the walk meets first.
check{"Paragraph.SetProperties", {"P", {SkinFile = "t20"}}, {}, 0}
expect(Paragraph.GetProperties("P").SkinFile, "Windows7", "dropped under the classic style")
expect(Test.SkinLoaded("P"), false, "nothing loaded")
check{"Paragraph.SetProperties", {"P", {SkinFile = "t20", ScrollStyle = 1}}, {}, 0}
expect(Paragraph.GetProperties("P").SkinFile, "t20", "a skin name stays a name")
expect({Test.SkinLoaded("P"), Test.Thickness("P")}, {true, 20}, "sb_t20.png of the Plugins folder")
check{"Paragraph.SetProperties", {"P", {ScrollStyle = 0}}, {}, 0}
check{"Paragraph.SetProperties", {"P", {ScrollStyle = 1, SkinFile = "sb_w400.png"}}, {}, 0}
expect(Paragraph.GetProperties("P").SkinFile, Test.Fixture("sb_w400.png"), "a file beside the executable, resolved")
expect({Test.SkinLoaded("P"), Test.Thickness("P")}, {false, 20}, "twenty cells are no skin")

-- A text with a zero byte in it is kept whole, as SetText keeps it.
check{"Paragraph.SetProperties", {"P", {Text = "New\0Line"}}, {}, 0}
expect({Paragraph.GetProperties("P").Text, Paragraph.GetText("P")}, {"New\0Line", "New\0Line"}, "the whole text")
