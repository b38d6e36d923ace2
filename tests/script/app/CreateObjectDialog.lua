-- The dialog "D" (300 x 200, no objects of its own) on its first show: an object made in it while its redrawing
-- is off reads back where it was made; its name is taken in the dialog from then on.
check{"DialogEx.SetRedraw", {false}, {}, 0}
check{"DialogEx.CreateObject", {8, "H", {X = 5, Y = 6, Width = 20, Height = 10, TooltipText = "in D"}}, {}, 0}
check{"Hotspot.GetPos", {"H"}, {{X = 5, Y = 6}}, 0}
check{"Hotspot.GetSize", {"H"}, {{Width = 20, Height = 10}}, 0}
check{"DialogEx.CreateObject", {8, "H", {}}, {}, 1120}
check{"DialogEx.CreateObject", {40, "Plugin", {}}, {}, 1123}
check{"DialogEx.SetRedraw", {true}, {}, 0}
check{"DialogEx.EnumerateObjects", {}, {{"H"}}, 0}
check{"DialogEx.CreateObject", {8, "H"}, error = "3 arguments required."}
