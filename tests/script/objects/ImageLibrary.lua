-- Images of Page1: "Pic" (white.png, 20 x 20 at 100, 200) and "Shape" (shape.png, 40 x 40). The
-- executable's folder is the fixtures' folder; Test.Fixture gives a fixture's absolute path.

check{"Image.SetOpacity", {"Pic", 150}, {100}, 0}
check{"Image.SetOpacity", {"Pic", -5}, {0}, 0}
check{"Image.SetOpacity", {"Pic"}, {100}, 0}
-- Only an opacity left out is 100: a nil given counts as given, and reads 0.
check{"Image.SetOpacity", {"Pic", nil, n = 2}, {0}, 0}
check{"Image.SetOpacity", {"Pic", "half"}, {0}, 0}
check{"Image.SetOpacity", {"Pic"}, {100}, 0}
check{"Image.SetOpacity", {"Nope", 5}, {-1}, 1100}
check{"Image.GetOpacity", {"Nope"}, {-1}, 1100}
check{"Image.GetFilename", {"Nope"}, {""}, 1100}
check{"Image.GetProperties", {"Nope"}, {nil, n = 1}, 1100}
check{"Image.Load", {"Nope", "white.png"}, {}, 1100}
check{"Image.SetOpacity", {}, error = "1 arguments required."}

-- A hidden image takes the opacity for when it shows again.
Test.Paint()
expect(Test.DrawnAlpha("Pic"), 255, "opaque")
check{"Image.SetVisible", {"Pic", false}, {}, 0}
Test.TakePaintedRects()
check{"Image.SetOpacity", {"Pic", 50}, {50}, 0}
expect(Test.TakePaintedRects(), nil, "nothing painted while hidden")
check{"Image.GetOpacity", {"Pic"}, {50}, 0}
check{"Image.SetVisible", {"Pic", true}, {}, 0}
expect(Test.DrawnAlpha("Pic"), 126, "shown at half opacity")

-- Loading: a missing file keeps the picture, a file that is no picture names it and shows none, a
-- relative path that exists beside the executable becomes absolute.
check{"Image.Load", {"Pic", "missing.png"}, {}, 1109}
expect(Test.Loaded("Pic"), true, "the picture kept")
check{"Image.GetFilename", {"Pic"}, {Test.Fixture("white.png")}, 0}
check{"Image.Load", {"Pic", "notapicture.png"}, {}, 1108}
expect(Test.Loaded("Pic"), false, "no picture")
check{"Image.GetFilename", {"Pic"}, {Test.Fixture("notapicture.png")}, 0}
check{"Image.Load", {"Pic", "white.png"}, {}, 0}
check{"Image.GetFilename", {"Pic"}, {Test.Fixture("white.png")}, 0}
expect(Image.GetProperties("Pic").ImageFile, Test.Fixture("white.png"), "the properties' file")

-- File information.
check{"Image.GetFileInfo", {"rgb24.png"}, {{Height = 5, Width = 7, BitDepth = 24}}, 0}
check{"Image.GetFileInfo", {"rgba32.png"}, {{Height = 5, Width = 7, BitDepth = 24}}, 0}
check{"Image.GetFileInfo", {Test.Fixture("trans.gif")}, {{Height = 20, Width = 20, BitDepth = 8}}, 0}
check{"Image.GetFileInfo", {"missing.png"}, {nil, n = 1}, 1109}
check{"Image.GetFileInfo", {"notapicture.png"}, {nil, n = 1}, 1108}

-- Properties: the hit test takes only 0 and 1, the tolerance no negative value, the key colour 32 bits.
check{"Image.SetProperties", {"Shape", {HitTest = 2}}, {}, 0}
expect(Image.GetProperties("Shape").HitTest, 0, "2 is no hit test")
check{"Image.SetProperties", {"Shape", {HitTest = 1, Tolerance = -3, TransparentColor = 2 ^ 32 + 5}}, {}, 0}
local shape = Image.GetProperties("Shape")
expect({shape.HitTest, shape.Tolerance, shape.TransparentColor, shape.UseTransColor}, {1, 0, 5, false},
       "taken and kept in range")

-- Opacity and tolerance together: one reload that applies both; the key makes white clear.
check{"Image.SetProperties", {"Pic", {Opacity = 50, Tolerance = 5}}, {}, 0}
expect(Test.DrawnAlpha("Pic"), 126, "half opacity after the reload")
check{"Image.SetProperties", {"Pic", {UseTransColor = true, TransparentColor = 0xFFFFFF}}, {}, 0}
expect(Test.DrawnAlpha("Pic"), 0, "white keyed")
check{"Image.SetProperties", {"Pic", {UseTransColor = false, Opacity = 100}}, {}, 0}
expect(Test.DrawnAlpha("Pic"), 255, "opaque again")

-- A new size releases the picture; the next paint loads it at that size.
Test.SetRedraw(false)
check{"Image.SetSize", {"Pic", 30, 30}, {}, 0}
expect(Test.Loaded("Pic"), true, "kept while the switch is off")
Test.SetRedraw(true)
check{"Image.SetSize", {"Pic", 40, 40}, {}, 0}
expect(Test.Loaded("Pic"), true, "loaded again by the paint")
check{"Image.GetSize", {"Pic"}, {{Width = 40, Height = 40}}, 0}
