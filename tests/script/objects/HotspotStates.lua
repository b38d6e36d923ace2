-- What only the test sees: visual states, the view's repaints and the focus. Page1 also holds EDIT
-- objects of a test kind (type Input) with tab indices 5, 1, 2, -1, a hidden 3 and a disabled 4.

-- A name only the test kind bears is no hotspot.
check{"Hotspot.GetPos", {"Tab1"}, {nil, n = 1}, 1100}
check{"Hotspot.IsEnabled", {"Tab1"}, {false}, 1100}
check{"Hotspot.SetEnabled", {"Tab1", false}, {}, 1100}
expect(Test.Rect("Tab1"), {300, 180, 400, 200}, "the test object stays")

-- Disabled while pressed, a hotspot shows pressed and disabled; enabled again, pressed.
Test.SetVisualState("Spare", 4)
check{"Hotspot.SetEnabled", {"Spare", false}, {}, 0}
expect(Test.VisualState("Spare"), 5, "disabled while pressed")
check{"Hotspot.SetEnabled", {"Spare", false}, {}, 0}
expect(Test.VisualState("Spare"), 5, "disabled again")
check{"Hotspot.SetEnabled", {"Spare", true}, {}, 0}
expect(Test.VisualState("Spare"), 3, "enabled again")
Test.SetVisualState("Spare", 1)
check{"Hotspot.SetProperties", {"Spare", {Enabled = false}}, {}, 0}
expect(Test.VisualState("Spare"), 2, "disabled by its properties")
check{"Hotspot.SetProperties", {"Spare", {Enabled = true}}, {}, 0}
expect(Test.VisualState("Spare"), 0, "enabled by its properties")

-- Hotspot setters repaint nothing; moving one moves its rectangle at once.
Test.TakePaintedRects()
check{"Hotspot.SetPos", {"Spare", 210, 110}, {}, 0}
check{"Hotspot.SetSize", {"Spare", 50, 40}, {}, 0}
check{"Hotspot.SetEnabled", {"Spare", false}, {}, 0}
check{"Hotspot.SetProperties", {"Spare", {X = 200, Y = 100, Width = 40, Height = 30, Enabled = true}}, {}, 0}
expect(Test.TakePaintedRects(), nil, "no repaint by the Hotspot setters")
expect(Test.Rect("Spare"), {200, 100, 240, 130}, "Spare's rectangle")

-- Page.RedrawObject repaints the object of any kind grown by 10, and nothing for no object.
check{"Page.RedrawObject", {"Go"}, {}, 0}
expect(Test.TakePaintedRects(), {{0, 10, 120, 80}}, "Go grown by 10")
check{"Page.RedrawObject", {"Tab2"}, {}, 0}
expect(Test.TakePaintedRects(), {{290, 200, 410, 240}}, "Tab2 grown by 10")
Application.SetLastError(5)
check{"Page.RedrawObject", {"Gone"}, {}, 0}
expect(Test.TakePaintedRects(), nil, "nothing for no object")
check{"Page.RedrawObject", {}, error = "1 arguments required."}
check{"Page.RedrawObject", {{}}, error = "Argument 1 must be of type string."}

-- Page.DoAutoTab walks the tab indices present: forward 5 to 1, back 1 to 5, never -1, the hidden
-- and the disabled skipped; nothing unless _AutoTabOrder is true.
_AutoTabOrder = true
Test.Focus("Tab5")
check{"Page.DoAutoTab", {true}, {}, 0}
expect(Test.FocusName(), "Tab1", "forward from 5")
check{"Page.DoAutoTab", {true}, {}, 0}
expect(Test.FocusName(), "Tab2", "forward from 1")
check{"Page.DoAutoTab", {true}, {}, 0}
expect(Test.FocusName(), "Tab5", "forward from 2 past the hidden 3 and the disabled 4")
check{"Page.DoAutoTab", {false}, {}, 0}
expect(Test.FocusName(), "Tab2", "back from 5")
check{"Page.DoAutoTab", {false}, {}, 0}
expect(Test.FocusName(), "Tab1", "back from 2")
check{"Page.DoAutoTab", {false}, {}, 0}
expect(Test.FocusName(), "Tab5", "back from 1")
Test.Focus("NoTab")
check{"Page.DoAutoTab", {true}, {}, 0}
expect(Test.FocusName(), "Tab1", "from no owner, the first")
_AutoTabOrder = nil
check{"Page.DoAutoTab", {true}, {}, 0}
expect(Test.FocusName(), "Tab1", "without _AutoTabOrder")
_AutoTabOrder = 1
check{"Page.DoAutoTab", {true}, {}, 0}
expect(Test.FocusName(), "Tab1", "_AutoTabOrder must be the boolean true")
_AutoTabOrder = true
check{"Page.DoAutoTab", {}, error = "1 arguments required."}
check{"Page.DoAutoTab", {1}, error = "Argument 1 must be of type boolean."}
