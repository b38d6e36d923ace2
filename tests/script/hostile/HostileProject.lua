-- The project of the hostile-argument run: one page with one object of every
-- kind, whose "On Show" runs HostileCalls.lua beside the engine once and
-- then ends the run.
local function object(kind, x, y, extra)
    local t = {Type = kind, ObjectName = kind .. "1", X = x, Y = y, Width = 120, Height = 60}
    for key, value in pairs(extra or {}) do
        t[key] = value
    end
    return t
end

return {
    Settings = {Title = "Hostile", PageWidth = 640, PageHeight = 480},
    Pages = {{
        Name = "Page1",
        Objects = {
            object("Button", 0, 0, {Text = "B", ButtonFile = "none.btn"}),
            object("Label", 130, 0, {Text = "L"}),
            object("Paragraph", 260, 0, {Text = "P"}),
            object("Image", 390, 0),
            object("Input", 0, 70, {Text = "I"}),
            object("Hotspot", 130, 70),
            object("ListBox", 260, 70, {Items = {{Text = "a"}, {Text = "b"}}}),
            object("ComboBox", 390, 70, {Items = {{Text = "a"}, {Text = "b"}}}),
            object("Tree", 0, 140),
            object("Progress", 130, 140),
            object("RichText", 260, 140),
            object("CheckBox", 390, 140, {Text = "C"}),
            object("RadioButton", 0, 210, {Text = "R"}),
            object("PDF", 130, 210, {File = "none.pdf"}),
            object("QuickTime", 260, 210, {MovieFile = "none.mov"}),
        },
        Events = {["On Show"] = [[
            if not hostileRunStarted then
                hostileRunStarted = true
                dofile(_SourceFolder .. "\\HostileCalls.lua")
                Application.Exit(0)
            end]]},
    }},
}
