-- The Paragraph library in the running engine, as Page1's "On Show": "S" (skinned, "Short", its vertical
-- bar always shown) and "Q" (forty lines in 200 x 60, classic).
check{"Paragraph.GetScrollPos", {"Missing"}, {-1}, 1100}
check{"Paragraph.GetScrollRange", {"Missing"}, {nil, n = 1}, 1100}
check{"Paragraph.GetText", {"Missing"}, {""}, 1100}
check{"Paragraph.GetProperties", {"Missing"}, {nil, n = 1}, 1100}
check{"Paragraph.GetScrollPos", {"Q", nil, n = 2}, error = "Argument 2 must be of type boolean."}
check{"Paragraph.GetText", {"S"}, {"Short"}, 0}

-- SetScrollPos repaints at once, and the paint keeps a shown bar's position to the last page.
check{"Paragraph.SetScrollPos", {"Q", 9999}, {}, 0}
local last = Paragraph.GetScrollPos("Q")
local range = Paragraph.GetScrollRange("Q")
expect(range.Min, 0, "the range starts at 0")
expect(last > 0 and last < range.Max, true, "the last page: the maximum less a page")
check{"Paragraph.SetScrollPos", {"Q", -5}, {}, 0}
check{"Paragraph.GetScrollPos", {"Q"}, {0}, 0}
-- A shown bar over a text that fits: nothing to scroll.
check{"Paragraph.SetScrollPos", {"S", 9999}, {}, 0}
check{"Paragraph.GetScrollPos", {"S"}, {0}, 0}
local p = Paragraph.GetProperties("S")
expect({p.ScrollStyle, p.SkinFile, p.ScrollVertical, p.ScrollHorizontal, p.BGStyle}, {1, "t20", 1, 2, 0}, "S")
