-- The Plugin library on Page1's "P" (the test object plug-in, whose instance makes a window of its own; 10, 10,
-- 100 x 50), "Off" (a DLL that does not exist; 200, 10) and the Hotspot "Go", run as Page1's "On Show".
Test.Paint()
check{"Plugin.GetPos", {"P"}, {{X = 10, Y = 10}}, 0}
check{"Plugin.GetSize", {"P"}, {{Width = 100, Height = 50}}, 0}
expect({Test.WindowRect("P")}, {{10, 10, 110, 60}, true, true}, "the instance's window on the object")

-- The window follows a new size at once, and a new place with the redraw.
check{"Plugin.SetSize", {"P", 120, 40}, {}, 0}
expect(Test.WindowRect("P"), {10, 10, 130, 50}, "after SetSize")
check{"Plugin.SetSize", {"P", 120, 40}, {}, 0}
expect(Test.WindowRect("P"), {10, 10, 130, 50}, "after the same size again")
check{"Plugin.SetPos", {"P", 30, 20}, {}, 0}
Test.Paint()
expect(Test.WindowRect("P"), {30, 20, 150, 60}, "after SetPos")
check{"Plugin.GetPos", {"P"}, {{X = 30, Y = 20}}, 0}

-- Visible and Enabled are the object's, and reach the window.
check{"Plugin.SetVisible", {"P", false}, {}, 0}
check{"Plugin.IsVisible", {"P"}, {false}, 0}
expect(select(2, Test.WindowRect("P")), false, "the window hidden")
check{"Plugin.SetVisible", {"P"}, {}, 0}
expect(select(2, Test.WindowRect("P")), true, "the window shown")
check{"Plugin.SetEnabled", {"P", false}, {}, 0}
check{"Plugin.IsEnabled", {"P"}, {false}, 0}
expect(select(3, Test.WindowRect("P")), false, "the window disabled")
check{"Plugin.SetEnabled", {"P", true}, {}, 0}
expect(select(3, Test.WindowRect("P")), true, "the window enabled")

-- Without an instance the flags are only stored.
check{"Plugin.SetVisible", {"Off", false}, {}, 0}
check{"Plugin.IsVisible", {"Off"}, {false}, 0}
expect(Test.Instance("Off"), 0, "no instance for a DLL that does not load")

-- Names that no Plugin object bears, also that of another kind.
for _, name in ipairs{"Go", "p", "Gone"} do
    check{"Plugin.GetPos", {name}, {nil, n = 1}, 1100}
    check{"Plugin.GetSize", {name}, {nil, n = 1}, 1100}
    check{"Plugin.IsVisible", {name}, {false}, 1100}
    check{"Plugin.IsEnabled", {name}, {false}, 1100}
    check{"Plugin.SetPos", {name, 1, 1}, {}, 1100}
    check{"Plugin.SetSize", {name, 5, 5}, {}, 1100}
    check{"Plugin.SetVisible", {name, true}, {}, 1100}
    check{"Plugin.SetEnabled", {name, true}, {}, 1100}
end
expect(Plugin.GetProperties, nil, "no Plugin.GetProperties")
expect(Plugin.SetProperties, nil, "no Plugin.SetProperties")

-- The instance pointer whole, beyond 32 bits; 0 without an instance, nil for no Plugin object.
local ptr = Page.GetPluginObjectPtr("P")
expect(ptr, Test.Instance("P"), "Page.GetPluginObjectPtr")
expect(ptr > 2 ^ 32, true, "an instance above 4 GiB")
check{"Page.GetPluginObjectPtr", {"Off"}, {0}, 0}
check{"Page.GetPluginObjectPtr", {"Go"}, {nil, n = 1}, 0}
