-- The Tree library on Page1's trees "Shown" (its control made first) and "Stored" (its nodes kept in
-- the object), run as Page1's "On Show". Their "On Select", "On Expanded" and "On Check" append to
-- `events`. Every case runs on both trees; where the two states differ the check says so.
events = {}
Test.Paint("Shown")
expect(Test.Shown("Shown"), true, "Shown has its control")
expect(Test.Shown("Stored"), false, "Stored has none")

-- Every node as "text:index", depth first.
local function dump(name, index, out)
    out = out or {}
    for _, node in ipairs(Tree.GetChildren(name, index or "0") or {}) do
        out[#out + 1] = node.Text .. ":" .. node.NodeIndex
        dump(name, node.NodeIndex, out)
    end
    return table.concat(out, " ")
end

-- Top level A, B, C; B has B1, B2, B3.
local threeTopDump = "A:1 B:2 B1:2.1 B2:2.2 B3:2.3 C:3"
local function threeTop(name)
    Tree.RemoveNode(name, "0")
    for _, node in ipairs{{"1", "A"}, {"2", "B"}, {"3", "C"}, {"2.1", "B1"}, {"2.2", "B2"}, {"2.3", "B3"}} do
        check{"Tree.InsertNode", {name, node[1], {Text = node[2]}}, {node[1]}, 0}
    end
end

local insertions = {
    {"2", "2", 0, "A:1 N:2 B:3 B1:3.1 B2:3.2 B3:3.3 C:4"},
    {"1", "1", 0, "N:1 A:2 B:3 B1:3.1 B2:3.2 B3:3.3 C:4"},
    {"9", "4", 0, threeTopDump .. " N:4"},
    {"5.1", "4", 0, threeTopDump .. " N:4"},
    {"2.9", "2.4", 0, "A:1 B:2 B1:2.1 B2:2.2 B3:2.3 N:2.4 C:3"},
    {"1.1", "1.1", 0, "A:1 N:1.1 B:2 B1:2.1 B2:2.2 B3:2.3 C:3"},
    {"1.1.1", "", 3400, threeTopDump},
    {"1.1.1.1", "", 3400, threeTopDump},
    {"0", "", 3400, threeTopDump},
    {"1.0", "", 3400, threeTopDump},
    {"-3", "", 3400, threeTopDump},
    {"x", "", 3400, threeTopDump},
}

for _, name in ipairs{"Shown", "Stored"} do
    local shown = name == "Shown"

    -- An empty tree.
    check{"Tree.GetChildren", {name, "0"}, {nil, n = 1}, shown and 0 or 3400}
    check{"Tree.GetChildCount", {name, "0"}, {0}, 0}
    check{"Tree.GetSelectedNode", {name}, {""}, 0}
    check{"Tree.InsertNode", {name, "1.1", {Text = "N"}}, {""}, 3400}
    check{"Tree.InsertNode", {name, "1", {Text = "N"}}, {"1"}, 0}
    check{"Tree.RemoveNode", {name, "1"}, {}, 0}
    check{"Tree.InsertNode", {name, 1, {}}, {"1"}, 0}
    Tree.InsertNode(name, "2", {Text = "B"})
    check{"Tree.InsertNode", {name, "3.1", {Text = "N"}}, {"3"}, 0}
    check{"Tree.RemoveNode", {name, "0"}, {}, 0}
    check{"Tree.GetChildCount", {name, "0"}, {0}, 0}

    for _, c in ipairs(insertions) do
        threeTop(name)
        check{"Tree.InsertNode", {name, c[1], {Text = "N"}}, {c[2]}, c[3]}
        expect(dump(name), c[4], name .. " after inserting at " .. c[1])
    end

    threeTop(name)
    check{"Tree.RemoveNode", {name, "2"}, {}, 0}
    expect(dump(name), "A:1 C:2", name .. " after removing 2")
    check{"Tree.RemoveNode", {name, "7"}, {}, 3400}
    check{"Tree.RemoveNode", {name, "x"}, {}, 3400}

    -- Node tables.
    threeTop(name)
    check{"Tree.GetNode", {name, "2.2"}, {{Text = "B2", Data = "", Selected = false, Expanded = false,
        NodeIndex = "2.2", ImageIndex = -1, SelectedImageIndex = -1, Checked = false}}, 0}
    check{"Tree.GetNode", {name, "4"}, {nil, n = 1}, 3400}
    check{"Tree.GetNode", {name, "0"}, {nil, n = 1}, 3400}
    check{"Tree.GetChildCount", {name, "2"}, {3}, 0}
    check{"Tree.GetChildCount", {name, "4"}, {-1}, 3400}
    check{"Tree.GetChildren", {name, "1"}, {nil, n = 1}, shown and 0 or 3400}
    check{"Tree.GetChildren", {name, "4"}, {nil, n = 1}, 3400}
    check{"Tree.SetNode", {name, "2.2", {Text = "b2", Data = 'x"y', Checked = true, NodeIndex = "7", ImageIndex = 1}}, {}, 0}
    check{"Tree.GetNode", {name, "2.2"}, {{Text = "b2", Data = 'x"y', Selected = false, Expanded = false,
        NodeIndex = "2.2", ImageIndex = 1, SelectedImageIndex = -1, Checked = false}}, 0}
    if shown then
        expect(Test.ItemText(name, "2.2"), "b2", "the item shows the new text")
    end
    check{"Tree.SetNode", {name, "9", {}}, {}, 3400}

    -- Selection: the control keeps one, the stored tree keeps every flag.
    events = {}
    check{"Tree.SetSelectedNode", {name, "1"}, {}, 0}
    check{"Tree.SetSelectedNode", {name, "2"}, {}, 0}
    check{"Tree.GetSelectedNode", {name}, {shown and "2" or "1"}, 0}
    expect(Tree.GetNode(name, "1").Selected, not shown, name .. ": node 1 flagged")
    expect(Tree.GetNode(name, "2").Selected, true, name .. ": node 2 flagged")
    expect(events, shown and {"Select Shown 1", "Select Shown 2"} or {}, name .. " selection events")
    check{"Tree.SetSelectedNode", {name, "7"}, {}, 3400}
    events = {}
    check{"Tree.SetSelectedNode", {name, ""}, {}, 0}
    check{"Tree.GetSelectedNode", {name}, {""}, 0}
    expect(events, shown and {"Select Shown "} or {}, name .. " clearing the selection")

    -- Expanding and collapsing.
    events = {}
    check{"Tree.InsertNode", {name, "2.1.1", {Text = "D"}}, {"2.1.1"}, 0}
    check{"Tree.ExpandNode", {name, "2"}, {}, 0}
    expect({Tree.GetNode(name, "2").Expanded, Tree.GetNode(name, "2.1").Expanded}, {true, false}, name .. " expand 2")
    check{"Tree.ExpandNode", {name, "2", true}, {}, 0}
    expect(Tree.GetNode(name, "2.1").Expanded, true, name .. " expand 2 with its descendants")
    check{"Tree.CollapseNode", {name, "2", true}, {}, 0}
    expect({Tree.GetNode(name, "2").Expanded, Tree.GetNode(name, "2.1").Expanded}, {false, false}, name .. " collapse")
    check{"Tree.ExpandNode", {name, "8"}, {}, 3400}
    check{"Tree.ExpandNode", {name, "2", nil, n = 3}, {}, 0}
    check{"Tree.ExpandNode", {name, "2", 1}, error = "Argument 3 must be of type boolean."}
    expect(events, {}, name .. ": a script's expansion raises no event")

    -- Finding: from "0" everything, else only below the start node.
    check{"Tree.FindNodeByText", {name, "0", "B3"}, {"2.3"}, 0}
    check{"Tree.FindNodeByText", {name, "0", "b3"}, {""}, 3400}
    check{"Tree.FindNodeByText", {name, "1", "A"}, {""}, 3400}
    check{"Tree.FindNodeByText", {name, "2", "B"}, {""}, 3400}
    check{"Tree.FindNodeByText", {name, "2", "D"}, {"2.1.1"}, 0}
    check{"Tree.FindNodeByData", {name, "0", 'x"y'}, {"2.2"}, 0}
    check{"Tree.FindNodeByText", {name, "9", "A"}, {""}, 3400}

    check{"Tree.EnsureVisible", {name, "2.3"}, {"2.3"}, shown and 0 or 3403}
    check{"Tree.EnsureVisible", {name, "x"}, {"x"}, shown and 3400 or 3403}

    -- Arguments.
    check{"Tree.InsertNode", {name, "1"}, error = "3 arguments required."}
    check{"Tree.InsertNode", {name, "1", "no table"}, error = "Argument 3 must be of type table."}
    check{"Tree.SetNode", {name, "1", 5}, error = "Argument 3 must be of type table."}
    check{"Tree.GetNode", {name, {}}, error = "Argument 2 must be of type string."}
end

-- No tree of that name.
for _, name in ipairs{"Gone", "shown"} do
    check{"Tree.InsertNode", {name, "1", {}}, {""}, 1100}
    check{"Tree.RemoveNode", {name, "1"}, {}, 1100}
    check{"Tree.GetChildCount", {name, "0"}, {-1}, 1100}
    check{"Tree.GetChildren", {name, "0"}, {nil, n = 1}, 1100}
    check{"Tree.GetNode", {name, "1"}, {nil, n = 1}, 1100}
    check{"Tree.GetSelectedNode", {name}, {""}, 1100}
    check{"Tree.SetSelectedNode", {name, "1"}, {}, 1100}
    check{"Tree.SetNode", {name, "1", {}}, {}, 1100}
    check{"Tree.ExpandNode", {name, "1"}, {}, 1100}
    check{"Tree.CollapseNode", {name, "1"}, {}, 1100}
    check{"Tree.FindNodeByText", {name, "0", "A"}, {""}, 1100}
    check{"Tree.FindNodeByData", {name, "0", "A"}, {""}, 1100}
    check{"Tree.EnsureVisible", {name, "1"}, {"1"}, 1100}
    check{"Tree.GetProperties", {name}, {nil, n = 1}, 1100}
end

-- The shown tree's nodes, flags included, survive leaving the page and coming back.
Tree.SetSelectedNode("Shown", "2.1")
Tree.ExpandNode("Shown", "2")
local before = dump("Shown")
Test.Hide("Shown")
expect(Test.Shown("Shown"), false, "left")
expect(dump("Shown"), before, "the stored nodes after leaving")
check{"Tree.GetSelectedNode", {"Shown"}, {"2.1"}, 0}
Test.Paint("Shown")
expect(Test.Shown("Shown"), true, "shown again")
expect(dump("Shown"), before, "the nodes shown again")
check{"Tree.GetSelectedNode", {"Shown"}, {"2.1"}, 0}
expect(Tree.GetNode("Shown", "2").Expanded, true, "still expanded")

-- Properties: a changed look makes the control again, the nodes kept.
local properties = Tree.GetProperties("Stored")
expect({properties.ShowCheckBoxes, properties.HasLines, properties.LinesAtRoot, properties.HasButtons,
        properties.EditLabels, properties.AlwaysShowSelection, properties.BackgroundColor, properties.TextColor,
        properties.BorderMode, properties.UseImageList, properties.ImageList, properties.ImageListTransColor,
        properties.FontSize, properties.WindowHandle, properties.ObjectName},
       {false, true, true, true, false, true, 16777215, 0, 2, false, "", 16777215, 9, 0, "Stored"}, "Stored's properties")
expect(Tree.GetProperties("Shown").WindowHandle ~= 0, true, "Shown's window handle")
check{"Tree.SetNode", {"Shown", "1", {Checked = true}}, {}, 0}
expect(Tree.GetNode("Shown", "1").Checked, false, "no check boxes: never checked")
check{"Tree.SetProperties", {"Shown", {ShowCheckBoxes = true, BorderMode = 7}}, {}, 0}
expect(Tree.GetProperties("Shown").BorderMode, 2, "a border mode out of range is ignored")
Test.Paint("Shown")
expect(Test.Shown("Shown"), true, "made again")
expect(dump("Shown"), before, "the nodes after making the control again")
check{"Tree.SetNode", {"Shown", "1", {Checked = true}}, {}, 0}
expect(Tree.GetNode("Shown", "1").Checked, true, "with check boxes")

-- Every font key alone makes the control again with the new font; an empty face is ignored and keeps it.
check{"Tree.SetProperties", {"Shown", {FontName = ""}}, {}, 0}
expect(Test.Shown("Shown"), true, "an ignored face keeps the control")
for _, font in ipairs{{FontName = "Courier New"}, {FontSize = 14}, {FontWeight = 700}, {FontItalic = true},
                      {FontUnderline = true}, {FontStrikeout = true}, {FontAntiAlias = false}, {FontScript = 2}} do
    local key = next(font)
    check{"Tree.SetProperties", {"Shown", font}, {}, 0}
    expect(Test.Shown("Shown"), false, key .. " ends the control")
    Test.Paint("Shown")
    expect(Tree.GetProperties("Shown")[key], font[key], key .. " on the new control")
end
expect(dump("Shown"), before, "the nodes after the font changes")
