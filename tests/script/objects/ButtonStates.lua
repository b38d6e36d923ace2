-- What the Button library does to the looks, the redraws and the button file of Page1's buttons: "T" a toggle
-- button that is down, "P" a push button, "B" a push button whose rectangle is {10, 20, 185, 70}.
Test.TakePaintedRects()
check{"Button.SetState", {"T"}, {}, 0}
expect(Test.VisualState("T"), 0, "raised toggle: Up Normal")
expect(Test.TakePaintedRects(), {Test.Rect("T")}, "the toggle redrawn")
check{"Button.SetState", {"T", 1}, {}, 0}
expect(Test.VisualState("T"), 3, "lowered toggle: Down Normal")
check{"Button.SetState", {"T", 2}, {}, 0}
expect(Test.VisualState("T"), 3, "state 2 keeps the look")

-- The redraw switch off: SetState paints nothing, SetText paints all the same.
Test.SetRedraw(false)
Test.TakePaintedRects()
check{"Button.SetState", {"T", 0}, {}, 0}
expect(Test.TakePaintedRects(), nil, "no redraw of the state")
check{"Button.SetText", {"B", "Changed"}, {}, 0}
expect(Test.TakePaintedRects(), {{10, 20, 185, 70}}, "the caption redrawn")
Test.SetRedraw(true)

-- A push button made a toggle that is down; the next click raises it.
check{"Button.SetProperties", {"P", {Style = 1, ToggleState = 1}}, {}, 0}
expect(Test.VisualState("P"), 3, "made a lowered toggle")
Test.Click("P")
check{"Button.GetState", {"P"}, {0}, 0}
expect(Test.VisualState("P"), 1, "raised under the mouse")

-- SetProperties loads the button file again, named or not.
Test.Unload("B")
expect(Test.Loaded("B"), false, "released")
check{"Button.SetProperties", {"B", {Text = "Again"}}, {}, 0}
expect(Test.Loaded("B"), true, "loaded again without ButtonFile")
local file = Button.GetProperties("B").ButtonFile
check{"Button.SetProperties", {"B", {ButtonFile = "no such.btn"}}, {}, 0}
expect(Test.Loaded("B"), false, "a file that does not load")
check{"Button.SetProperties", {"B", {ButtonFile = ""}}, {}, 0}
expect(Test.Loaded("B"), false, "an empty name")
check{"Button.SetProperties", {"B", {ButtonFile = file}}, {}, 0}
expect(Test.Loaded("B"), true, "the file again")

-- Enabling and disabling map the looks.
check{"Button.SetEnabled", {"T", false}, {}, 0}
expect(Test.VisualState("T"), 2, "disabled up")
check{"Button.SetEnabled", {"T", true}, {}, 0}
expect(Test.VisualState("T"), 0, "enabled up")
