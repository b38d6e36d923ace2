-- The Hotspot library on Page1's hotspots "Go" (10, 20, 100 x 50, tooltip "Next", cursor 3, its own
-- highlight sound "over.ogg") and "Spare" (200, 100, 40 x 30), run as Page1's "On Show".
local goProperties = {
    ObjectName = "Go", Enabled = true, X = 10, Y = 20, Width = 100, Height = 50, TooltipText = "Next", Cursor = 3,
    HighlightSound = 2, HighlightSoundFile = "over.ogg", ClickSound = 0, ClickSoundFile = "",
    ResizeLeft = false, ResizeRight = false, ResizeTop = false, ResizeBottom = false,
}
check{"Hotspot.GetPos", {"Go"}, {{X = 10, Y = 20}}, 0}
check{"Hotspot.GetSize", {"Go"}, {{Width = 100, Height = 50}}, 0}
check{"Hotspot.IsEnabled", {"Go"}, {true}, 0}
check{"Hotspot.GetProperties", {"Go"}, {goProperties}, 0}
expect(Hotspot.IsVisible, nil, "no Hotspot.IsVisible")
expect(Hotspot.SetVisible, nil, "no Hotspot.SetVisible")

-- The keys come in the library's order: a table given them in that order walks alike.
local inOrder, walked, expected = {}, {}, {}
for _, key in ipairs{"ObjectName", "Enabled", "X", "Y", "Width", "Height", "TooltipText", "Cursor",
                     "HighlightSound", "HighlightSoundFile", "ClickSound", "ClickSoundFile",
                     "ResizeLeft", "ResizeRight", "ResizeTop", "ResizeBottom"} do
    inOrder[key] = goProperties[key]
end
for key in pairs(Hotspot.GetProperties("Go")) do walked[#walked + 1] = key end
for key in pairs(inOrder) do expected[#expected + 1] = key end
expect(walked, expected, "GetProperties key order")

-- No hotspot of that exact name: the failure value and 1100, nothing changes.
for _, name in ipairs{"Gone", "go", "GO", 12} do
    check{"Hotspot.GetPos", {name}, {nil, n = 1}, 1100}
    check{"Hotspot.GetSize", {name}, {nil, n = 1}, 1100}
    check{"Hotspot.GetProperties", {name}, {nil, n = 1}, 1100}
    check{"Hotspot.IsEnabled", {name}, {false}, 1100}
    check{"Hotspot.SetEnabled", {name, false}, {}, 1100}
    check{"Hotspot.SetPos", {name, 1, 2}, {}, 1100}
    check{"Hotspot.SetSize", {name, 1, 2}, {}, 1100}
    check{"Hotspot.SetProperties", {name, {X = 1}}, {}, 1100}
end
check{"Hotspot.GetProperties", {"Go"}, {goProperties}, 0}

-- Arguments: the argument errors end the script; numbers are truncated, numeric strings read.
check{"Hotspot.SetPos", {"Go", 1}, error = "3 arguments required.", location = "Page1 -> On Show, Line 40"}
check{"Hotspot.SetSize", {"Go", 1}, error = "3 arguments required."}
check{"Hotspot.GetPos", {}, error = "1 arguments required."}
check{"Hotspot.SetEnabled", {}, error = "1 arguments required."}
check{"Hotspot.SetEnabled", {"Go", nil, n = 2}, error = "Argument 2 must be of type boolean."}
check{"Hotspot.SetEnabled", {"Go", 1}, error = "Argument 2 must be of type boolean."}
check{"Hotspot.GetPos", {{}}, error = "Argument 1 must be of type string."}
check{"Hotspot.IsEnabled", {true}, error = "Argument 1 must be of type string."}
check{"Hotspot.SetProperties", {"Go"}, error = "2 arguments required."}
check{"Hotspot.SetProperties", {"Go", "X"}, error = "Argument 2 must be of type table."}

-- The setters, on "Spare".
check{"Hotspot.SetPos", {"Spare", 5, 6}, {}, 0}
check{"Hotspot.GetPos", {"Spare"}, {{X = 5, Y = 6}}, 0}
check{"Hotspot.GetSize", {"Spare"}, {{Width = 40, Height = 30}}, 0}
check{"Hotspot.SetSize", {"Spare", 70, 80}, {}, 0}
check{"Hotspot.GetSize", {"Spare"}, {{Width = 70, Height = 80}}, 0}
check{"Hotspot.GetPos", {"Spare"}, {{X = 5, Y = 6}}, 0}
check{"Hotspot.SetPos", {"Spare", 200.9, "100", "ignored"}, {}, 0}
check{"Hotspot.SetSize", {"Spare", "40", -0.5}, {}, 0}
check{"Hotspot.GetProperties", {"Spare"}, {{ObjectName = "Spare", Enabled = true, X = 200, Y = 100, Width = 40,
      Height = 0, TooltipText = "", Cursor = 1, HighlightSound = 0, HighlightSoundFile = "", ClickSound = 0,
      ClickSoundFile = "", ResizeLeft = false, ResizeRight = false, ResizeTop = false, ResizeBottom = false}}, 0}
check{"Hotspot.SetSize", {"Spare", 40, 30}, {}, 0}
check{"Hotspot.SetEnabled", {"Spare", false}, {}, 0}
check{"Hotspot.IsEnabled", {"Spare"}, {false}, 0}
check{"Hotspot.SetEnabled", {"Spare"}, {}, 0}
check{"Hotspot.IsEnabled", {"Spare"}, {true}, 0}
-- Values far out of range are clamped, never wrapped.
check{"Hotspot.SetPos", {"Spare", 2^40, -2^40}, {}, 0}
check{"Hotspot.GetPos", {"Spare"}, {{X = 32767, Y = -32767}}, 0}
check{"Hotspot.SetPos", {"Spare", 200, 100}, {}, 0}
check{"Hotspot.SetSize", {"Spare", 40, 30}, {}, 0}

-- Properties tables: its own table changes nothing; keys in other case, Visible, array entries and
-- values of the wrong type are ignored with code 0.
check{"Hotspot.SetProperties", {"Go", Hotspot.GetProperties("Go")}, {}, 0}
check{"Hotspot.GetProperties", {"Go"}, {goProperties}, 0}
check{"Hotspot.SetProperties", {"Go", {Visible = false, x = 5, visible = false, width = 1, "X", 7, [3] = 9}}, {}, 0}
check{"Hotspot.SetProperties", {"Go", {Enabled = 1, X = "left", Cursor = true, TooltipText = {}, ResizeLeft = 1}},
      {}, 0}
check{"Hotspot.SetProperties", {"Go", {Width = -1, Height = -50, HighlightSound = 3, ClickSound = -1}}, {}, 0}
check{"Hotspot.GetProperties", {"Go"}, {goProperties}, 0}
-- Width alone keeps the left and top edges.
check{"Hotspot.SetProperties", {"Go", {Width = 50}}, {}, 0}
check{"Hotspot.GetPos", {"Go"}, {{X = 10, Y = 20}}, 0}
check{"Hotspot.GetSize", {"Go"}, {{Width = 50, Height = 50}}, 0}
check{"Hotspot.SetProperties", {"Go", {X = "30", Y = 40.7, Height = 20, Width = 100}}, {}, 0}
check{"Hotspot.GetPos", {"Go"}, {{X = 30, Y = 40}}, 0}
check{"Hotspot.GetSize", {"Go"}, {{Width = 100, Height = 20}}, 0}
check{"Hotspot.SetProperties", {"Go", {X = 10, Y = 20, Height = 50}}, {}, 0}
check{"Hotspot.SetProperties", {"Go", {Enabled = false, TooltipText = 42, Cursor = "7.9", ResizeRight = true}}, {}, 0}
check{"Hotspot.GetProperties", {"Go"}, {{ObjectName = "Go", Enabled = false, X = 10, Y = 20, Width = 100,
      Height = 50, TooltipText = "42", Cursor = 7, HighlightSound = 2, HighlightSoundFile = "over.ogg",
      ClickSound = 0, ClickSoundFile = "", ResizeLeft = false, ResizeRight = true, ResizeTop = false,
      ResizeBottom = false}}, 0}
check{"Hotspot.SetProperties", {"Go", goProperties}, {}, 0}
check{"Hotspot.GetProperties", {"Go"}, {goProperties}, 0}

-- Sound files are kept only where the mode the whole table leaves is 2.
check{"Hotspot.SetProperties", {"Spare", {ClickSoundFile = "a.ogg", HighlightSoundFile = "b.ogg"}}, {}, 0}
check{"Hotspot.SetProperties", {"Spare", {ClickSoundFile = "c.ogg", ClickSound = 2, HighlightSound = 1}}, {}, 0}
check{"Hotspot.SetProperties", {"Spare", {HighlightSound = 2}}, {}, 0}
check{"Hotspot.SetProperties", {"Spare", {HighlightSoundFile = "d.ogg", HighlightSound = 0}}, {}, 0}
local spare = Hotspot.GetProperties("Spare")
expect({spare.ClickSound, spare.ClickSoundFile, spare.HighlightSound, spare.HighlightSoundFile},
       {2, "c.ogg", 0, ""}, "sound modes and files")
