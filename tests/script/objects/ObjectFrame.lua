-- The frame's shared key groups, both ways of applying a table, its redraws and the applier contract,
-- through test libraries on the hotspot "Spare" (200, 100, 40 x 30), which carries a test font and colours.
check{"Frame.Get", {"Spare"}, {{ObjectName = "Spare", Enabled = true, Visible = true, X = 200, Y = 100, Width = 40,
      Height = 30, TooltipText = "", Cursor = 1, HighlightSound = 0, HighlightSoundFile = "", ClickSound = 0,
      ClickSoundFile = "", FontName = "Arial", FontSize = 12, FontWeight = 400, FontItalic = false,
      FontUnderline = false, FontStrikeout = false, FontAntiAlias = true, FontScript = 0, ColorNormal = 0,
      ColorHighlight = 0, ColorDown = 0, ColorDisabled = 0, ResizeLeft = false, ResizeTop = false,
      ResizeRight = false, ResizeBottom = false, WindowHandle = 0}}, 0}

-- Font: sizes through the screen's resolution, a face only when not empty, the script in 8 bits.
check{"Frame.Walk", {"Spare", {FontName = "Courier New", FontSize = 9, FontWeight = 700.9, FontItalic = true,
      FontUnderline = true, FontStrikeout = true, FontAntiAlias = false, FontScript = 300}}, {}, 0}
local p = Frame.Get("Spare")
expect({p.FontName, p.FontSize, p.FontWeight, p.FontItalic, p.FontUnderline, p.FontStrikeout, p.FontAntiAlias,
        p.FontScript}, {"Courier New", 9, 700, true, true, true, false, 44}, "font keys")
check{"Frame.Walk", {"Spare", {FontName = "", FontSize = "big", FontItalic = 1}}, {}, 0}
p = Frame.Get("Spare")
expect({p.FontName, p.FontSize, p.FontItalic}, {"Courier New", 9, true}, "ignored font values")

-- Colours are 32-bit numbers, read back unsigned.
check{"Frame.Walk", {"Spare", {ColorNormal = 255, ColorHighlight = -1, ColorDown = 2^32 + 5,
      ColorDisabled = "65280"}}, {}, 0}
p = Frame.Get("Spare")
expect({p.ColorNormal, p.ColorHighlight, p.ColorDown, p.ColorDisabled}, {255, 4294967295, 5, 65280}, "colours")

-- Visible goes through the document's setter; ObjectName and WindowHandle are never applied.
check{"Frame.Walk", {"Spare", {Visible = false, WindowHandle = 5, ObjectName = "Other"}}, {}, 0}
check{"Frame.IsVisible", {"Spare"}, {false}, 0}
p = Frame.Get("Spare")
expect({p.ObjectName, p.WindowHandle}, {"Spare", 0}, "read-only keys")
check{"Frame.SetVisible", {"Spare"}, {}, 0}
check{"Frame.IsVisible", {"Spare"}, {true}, 0}
check{"Frame.SetVisible", {"Spare", nil, n = 2}, error = "Argument 2 must be of type boolean."}
check{"Frame.IsVisible", {"Gone"}, {false}, 1100}

-- Anchors set and clear their own bits.
check{"Frame.Walk", {"Spare", {ResizeTop = true, ResizeBottom = true}}, {}, 0}
p = Frame.Get("Spare")
expect({p.ResizeLeft, p.ResizeTop, p.ResizeRight, p.ResizeBottom}, {false, true, false, true}, "anchors set")
check{"Frame.Walk", {"Spare", {ResizeTop = false, ResizeBottom = false}}, {}, 0}
p = Frame.Get("Spare")
expect({p.ResizeTop, p.ResizeBottom}, {false, false}, "anchors cleared")

-- A redrawing key-walk library repaints the old rectangle when it changed, then the new one; nothing
-- while redrawing is off.
Test.TakePaintedRects()
check{"Frame.Walk", {"Spare", {X = 210}}, {}, 0}
expect(Test.TakePaintedRects(), {{200, 100, 240, 130}, {210, 100, 250, 130}}, "moved: old, then new")
check{"Frame.Walk", {"Spare", {Cursor = 2, Width = 40}}, {}, 0}
expect(Test.TakePaintedRects(), {{210, 100, 250, 130}}, "unmoved: the rectangle only")
Test.SetRedraw(false)
check{"Frame.Walk", {"Spare", {X = 200}}, {}, 0}
Test.SetRedraw(true)
expect(Test.TakePaintedRects(), nil, "redrawing off")
expect(Test.Rect("Spare"), {200, 100, 240, 130}, "changed all the same")

-- The key lookup applies the same keys; with the class check another class is no object.
check{"Frame.LookUp", {"Spare", {Cursor = 4, cursor = 5, TooltipText = "tip"}}, {}, 0}
p = Frame.Get("Spare")
expect({p.Cursor, p.TooltipText}, {4, "tip"}, "looked up")
check{"Frame.LookUpOtherClass", {"Spare", {Cursor = 6}}, {}, 1100}
check{"Frame.GetOtherClass", {"Spare"}, {nil, n = 1}, 1100}
expect(Frame.Get("Spare").Cursor, 4, "another class changes nothing")
check{"Frame.LookUp", {"Spare", 5}, error = "Argument 2 must be of type table."}

-- The applier contract: 1126 without an object, flags untouched; the table slot checked; the flags of
-- what changed; Enabled stored directly unless live.
check{"Frame.Apply", {nil, {}, true}, {1126, 7, 7, 7, 7}}
check{"Frame.Apply", {"Spare", "no table", true}, error = "Argument 2 must be of type table."}
check{"Frame.Apply", {"Spare", {}, true}, {0, 0, 0, 0, 0}}
check{"Frame.Apply", {"Spare", {X = 220, Enabled = false}, false}, {0, 0, 1, 0, 1}}
expect(Test.Rect("Spare"), {220, 100, 260, 130}, "applied")
check{"Hotspot.IsEnabled", {"Spare"}, {false}, 0}
check{"Frame.Apply", {"Spare", {Width = 10, Enabled = true}, true}, {0, 0, 0, 1, 1}}
check{"Hotspot.IsEnabled", {"Spare"}, {true}, 0}
-- Visible, stored or set through the document, needs the object redrawn; the keys that leave its look to the
-- kind do not.
check{"Frame.Apply", {"Spare", {Visible = false, Cursor = 5}, false}, {0, 1, 0, 0, 0}}
check{"Frame.IsVisible", {"Spare"}, {false}, 0}
check{"Frame.Apply", {"Spare", {Visible = true}, true}, {0, 1, 0, 0, 0}}
check{"Frame.IsVisible", {"Spare"}, {true}, 0}
check{"Frame.Apply", {"Spare", {Cursor = 4, TooltipText = "tip", Enabled = true, FontSize = 10}, true}, {0, 0, 0, 0, 0}}
