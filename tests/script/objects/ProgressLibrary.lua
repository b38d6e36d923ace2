-- The Progress library on Page1's bars "Bar" (10, 20, 200 x 20, custom colours, bar colour 0xFF0000, caption
-- "Half", tooltip "Done so far"; its "On Click" counts in `clicks` and sets Step = 7), "Plain" and "Far" (never
-- shown: no bar), run as Page1's "On Show".
local bar = Progress.GetProperties("Bar")
expect(bar.WindowHandle ~= 0, true, "Bar has a window")
check{"Progress.GetProperties", {"Bar"}, {{
    Text = "Half", FontName = "Arial", FontSize = 12, FontStrikeout = false, FontUnderline = false,
    FontItalic = false, FontAntiAlias = true, FontWeight = 400, FontScript = 0, Style = 0, Orientation = 0,
    MinRange = 0, MaxRange = 100, Step = 10, UseCustomColors = true, BackgroundColor = 16777215,
    BarColor = 16711680, TextColor = 0, XPStyle = false, ObjectName = "Bar", Enabled = true, Visible = true,
    X = 10, Y = 20, Width = 200, Height = 20, TooltipText = "Done so far", ResizeLeft = false, ResizeRight = false,
    ResizeTop = false, ResizeBottom = false, WindowHandle = bar.WindowHandle}}, 0}
expect(Progress.GetProperties("Far").WindowHandle, 0, "Far has no window")
check{"Progress.GetText", {"Bar"}, {"Half"}, 0}
check{"Progress.GetPos", {"Bar"}, {{X = 10, Y = 20}}, 0}
check{"Progress.GetSize", {"Bar"}, {{Width = 200, Height = 20}}, 0}

-- Position, range and step go to the bar; the stored values stay.
check{"Progress.GetCurrentPos", {"Bar"}, {0}, 0}
check{"Progress.GetRange", {"Bar"}, {{Begin = 0, End = 100}}, 0}
check{"Progress.SetCurrentPos", {"Bar", 40.9}, {}, 0}
check{"Progress.GetCurrentPos", {"Bar"}, {40}, 0}
check{"Progress.SetStep", {"Bar", "5"}, {}, 0}
check{"Progress.StepIt", {"Bar"}, {}, 0}
check{"Progress.GetCurrentPos", {"Bar"}, {45}, 0}
check{"Progress.SetRange", {"Bar", 0, 70000}, {}, 0}
check{"Progress.GetRange", {"Bar"}, {{Begin = 0, End = 4464}}, 0}
check{"Progress.SetCurrentPos", {"Bar", 4464}, {}, 0}
check{"Progress.GetCurrentPos", {"Bar"}, {4464}, 0}
local stored = Progress.GetProperties("Bar")
expect({stored.MinRange, stored.MaxRange, stored.Step}, {0, 100, 10}, "stored range and step")

-- A bar that is not shown: no position, range or step, code 0, nothing stored.
check{"Progress.GetCurrentPos", {"Far"}, {-1}, 0}
check{"Progress.GetRange", {"Far"}, {nil, n = 1}, 0}
check{"Progress.SetCurrentPos", {"Far", 3}, {}, 0}
check{"Progress.SetRange", {"Far", 3, 9}, {}, 0}
check{"Progress.SetStep", {"Far", 3}, {}, 0}
check{"Progress.StepIt", {"Far"}, {}, 0}
local far = Progress.GetProperties("Far")
expect({far.MinRange, far.MaxRange, far.Step}, {0, 100, 10}, "Far keeps its values")
check{"Progress.SetText", {"Far", "Later"}, {}, 0}
check{"Progress.GetText", {"Far"}, {"Later"}, 0}

-- No bar of that exact name: the failure value and 1100.
for _, name in ipairs{"Gone", "bar", 12} do
    check{"Progress.GetCurrentPos", {name}, {-1}, 1100}
    check{"Progress.GetRange", {name}, {nil, n = 1}, 1100}
    check{"Progress.GetText", {name}, {""}, 1100}
    check{"Progress.SetCurrentPos", {name, 1}, {}, 1100}
    check{"Progress.SetRange", {name, 1, 2}, {}, 1100}
    check{"Progress.SetStep", {name, 1}, {}, 1100}
    check{"Progress.SetText", {name, "x"}, {}, 1100}
    check{"Progress.StepIt", {name}, {}, 1100}
    check{"Progress.GetProperties", {name}, {nil, n = 1}, 1100}
    check{"Progress.SetProperties", {name, {Step = 1}}, {}, 1100}
    check{"Progress.GetPos", {name}, {nil, n = 1}, 1100}
    check{"Progress.IsVisible", {name}, {false}, 1100}
end

-- Argument errors end the script.
check{"Progress.SetRange", {"Bar", 1}, error = "3 arguments required."}
check{"Progress.SetCurrentPos", {"Bar"}, error = "2 arguments required."}
check{"Progress.GetCurrentPos", {}, error = "1 arguments required."}
check{"Progress.SetText", {"Bar", {}}, error = "Argument 2 must be of type string."}
check{"Progress.GetRange", {{}}, error = "Argument 1 must be of type string."}
check{"Progress.SetProperties", {"Bar", 5}, error = "Argument 2 must be of type table."}

-- Any key of the kind makes a new bar from the stored values: the position and the range set above are lost.
check{"Progress.SetProperties", {"Bar", {Step = 5}}, {}, 0}
local renewed = Progress.GetProperties("Bar").WindowHandle
expect(renewed ~= bar.WindowHandle, true, "a new bar")
expect({Test.Window(bar.WindowHandle)}, {false, false}, "the old bar is gone")
check{"Progress.GetCurrentPos", {"Bar"}, {0}, 0}
check{"Progress.GetRange", {"Bar"}, {{Begin = 0, End = 100}}, 0}
expect(Progress.GetProperties("Bar").Step, 5, "Step stored")

-- Values of the wrong type or range are skipped; colours keep their low 32 bits, unsigned.
check{"Progress.SetProperties", {"Bar", {Style = 3, Orientation = -1, UseCustomColors = 1, XPStyle = "yes",
      BarColor = "red", FontName = "", Step = {}}}, {}, 0}
check{"Progress.SetProperties", {"Bar", {BarColor = -1, BackgroundColor = 2^32 + 255, TextColor = "65280",
      Text = 42, MinRange = 2.7, MaxRange = 70000, XPStyle = true}}, {}, 0}
local changed = Progress.GetProperties("Bar")
expect({changed.Style, changed.Orientation, changed.UseCustomColors, changed.FontName, changed.Step},
       {0, 0, true, "Arial", 5}, "skipped values")
expect({changed.BarColor, changed.BackgroundColor, changed.TextColor, changed.Text, changed.MinRange,
        changed.MaxRange, changed.XPStyle}, {4294967295, 255, 65280, "42", 2, 70000, true}, "applied values")
-- The bar gets the stored range cut to 16 bits.
check{"Progress.GetRange", {"Bar"}, {{Begin = 2, End = 4464}}, 0}
check{"Progress.SetProperties", {"Bar", {Style = 1, Orientation = 1}}, {}, 0}
expect({Test.Style(Progress.GetProperties("Bar").WindowHandle)}, {true, true}, "smooth and vertical")

-- Values that are ignored change nothing: the bar stays with its position and range.
local current = Progress.GetProperties("Bar").WindowHandle
check{"Progress.SetRange", {"Bar", 0, 50}, {}, 0}
check{"Progress.SetCurrentPos", {"Bar", 33}, {}, 0}
check{"Progress.SetProperties", {"Bar", {Style = 3, Orientation = 2, FontName = ""}}, {}, 0}
expect(Progress.GetProperties("Bar").WindowHandle, current, "the same bar")
check{"Progress.GetCurrentPos", {"Bar"}, {33}, 0}
check{"Progress.GetRange", {"Bar"}, {{Begin = 0, End = 50}}, 0}
-- A fraction is truncated first, like every script number: 1.9 is the style 1 the bar has.
check{"Progress.SetProperties", {"Bar", {Style = 0.9, Orientation = 1.9}}, {}, 0}
expect({Test.Style(Progress.GetProperties("Bar").WindowHandle)}, {false, true}, "style 0, still vertical")

-- With redrawing off the stored values change, the bar stays.
local kept = Progress.GetProperties("Bar").WindowHandle
Test.SetRedraw(false)
check{"Progress.SetProperties", {"Bar", {Step = 9}}, {}, 0}
Test.SetRedraw(true)
expect(Progress.GetProperties("Bar").WindowHandle, kept, "the same bar")
expect(Progress.GetProperties("Bar").Step, 9, "Step stored without redraw")

-- Visible and Enabled reach the window; moves move it.
check{"Progress.SetProperties", {"Bar", {Visible = false}}, {}, 0}
expect({Test.Window(kept)}, {true, false}, "hidden")
check{"Progress.IsVisible", {"Bar"}, {false}, 0}
check{"Progress.SetVisible", {"Bar"}, {}, 0}
expect({Test.Window(kept)}, {true, true}, "shown")
check{"Progress.SetPos", {"Bar", 30, 50}, {}, 0}
check{"Progress.GetPos", {"Bar"}, {{X = 30, Y = 50}}, 0}
check{"Progress.SetEnabled", {"Bar", false}, {}, 0}
check{"Progress.IsEnabled", {"Bar"}, {false}, 0}
check{"Progress.SetEnabled", {"Bar", true}, {}, 0}

-- A click runs "On Click" once. Its script asks for a new bar while the clicked one still handles the click:
-- the old one hides and goes once the click is over.
clicks = 0
Test.Click("Bar")
expect(clicks, 1, "On Click ran once")
local newer = Progress.GetProperties("Bar").WindowHandle
expect(newer ~= kept, true, "a new bar after the click")
expect({Test.Window(kept)}, {true, false}, "the clicked bar waits hidden")
Test.Pump()
expect({Test.Window(kept)}, {false, false}, "the clicked bar is gone")
expect({Test.Window(newer)}, {true, true}, "the new bar shows")
expect(Progress.GetProperties("Bar").Step, 7, "Step from On Click")
