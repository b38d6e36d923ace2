-- Application over the project's definitions, in a document without a main
-- window: pages "Home", "Archive" and "Plain", dialog "Options" (see
-- ApplicationDocumentTest.cpp). `scratchFolder` is an empty folder.
check{"Application.GetPages", {}, {{"Home", "Archive", "Plain"}}, 0}
check{"Application.GetDialogs", {}, {{"Options"}}, 0}
check{"Application.GetCurrentPage", {}, {""}, 2800}
check{"Application.GetWndHandle", {}, {-1}, 2803}
check{"Application.SetMenuBarActive", {false}, {}, 0}
check{"Application.SetRedraw", {}, {}, 0}
check{"Application.Minimize", {}, {}, 0}
check{"Application.Restore", {}, {}, 0}
-- Without a tray icon of the window's own only a missing file is told apart.
check{"Application.SetSysTrayIcon", {""}, {false}, 2806}
check{"Application.SetSysTrayIcon", {scratchFolder, 3}, {false}, 2806}
check{"Application.SetSysTrayIcon", {scratchFolder .. "\\missing.ico"}, {false}, 2804}

-- Properties: the page is found without regard to case; Keywords only
-- with keywords.
check{"Application.GetPageProperties", {"home"}, {{
    UseCustomSettings = false, BackgroundType = 0, BackgroundColor = 16777215, GradientColorTop = 16711680,
    ImageFilename = "", ImageStretchMode = 0, Description = "The first page", Keywords = {"Lua", "Menus", "Lua"}}}, 0}
check{"Application.GetPageProperties", {"Plain"}, {{
    UseCustomSettings = false, BackgroundType = 0, BackgroundColor = 16777215, GradientColorTop = 16711680,
    ImageFilename = "", ImageStretchMode = 0, Description = ""}}, 0}
check{"Application.GetPageProperties", {"Missing"}, {nil, n = 1}, 1300}

-- Keywords: matches in keyword order; the index lists a page once under a
-- keyword its text repeats, in page order or sorted.
check{"Application.SearchKeywords", {"Lua"}, {{Home = {"Lua", "Lua"}, Archive = {"Lua"}}}, 0}
check{"Application.SearchKeywords", {"lu", true, false}, {{Home = {"Lua", "Lua"}, Archive = {"lua", "Lua"}}}, 0}
check{"Application.SearchKeywords", {"lu", false}, {nil, n = 1}, 0}
check{"Application.SearchKeywords", {"tools", false, false}, {{Archive = {"Tools"}}}, 0}
check{"Application.MakeKeywordIndex", {}, {{Lua = {"Home", "Archive"}, Menus = {"Home"}, lua = {"Archive"},
    Tools = {"Archive"}}}, 0}
check{"Application.MakeKeywordIndex", {true}, {{Lua = {"Archive", "Home"}, Menus = {"Home"}, lua = {"Archive"},
    Tools = {"Archive"}}}, 0}

-- Setting: wrong types and unknown keys are passed over, a type outside
-- 0-2 is ignored, colours keep their low 32 bits.
check{"Application.SetPageProperties", {"ARCHIVE", {BackgroundType = 5, BackgroundColor = 2 ^ 40 + 255,
    GradientColorTop = -1, Description = 12, Keywords = {"Lua", {}, "Keywords", 2}, Unknown = 1,
    UseCustomSettings = "yes", ImageStretchMode = 2.9, ImageFilename = "back.png"}}, {}, 0}
check{"Application.GetPageProperties", {"Archive"}, {{
    UseCustomSettings = false, BackgroundType = 0, BackgroundColor = 255, GradientColorTop = 4294967295,
    ImageFilename = "back.png", ImageStretchMode = 2, Description = "12", Keywords = {"Lua", "Keywords", "2"}}}, 0}
check{"Application.SetPageProperties", {"Missing", {}}, {}, 1300}
check{"Application.SetPageProperties", {"Home", {Keywords = {}}}, {}, 0}
check{"Application.SetPageProperties", {"Archive", {Keywords = {}, UseCustomSettings = true, BackgroundType = 1}}, {}, 0}
check{"Application.MakeKeywordIndex", {}, {nil, n = 1}, 0}
check{"Application.SearchKeywords", {""}, {nil, n = 1}, 0}

-- Scripts: pages by their exact name, events without regard to case.
check{"Application.GetPageScript", {"Home", "on show"}, {"shown = true"}, 0}
check{"Application.GetPageScript", {"home", "On Show"}, {""}, 1300}
check{"Application.GetPageScript", {"Home", "On Nothing"}, {""}, 1128}
check{"Application.SetPageScript", {"Home", "On Show", "shown = false"}, {}, 0}
check{"Application.SetPageScript", {"home", "On Show", "x"}, {}, 1300}
check{"Application.SetPageScript", {"Home", "On Nothing", "x"}, {}, 1128}
check{"Application.GetPageScript", {"Home", "On Show"}, {"shown = false"}, 0}
check{"Application.GetDialogScript", {"Options", "On Show"}, {""}, 0}
check{"Application.SetDialogScript", {"Options", "On Show", "opened = 1"}, {}, 0}
check{"Application.GetDialogScript", {"Options", "ON SHOW"}, {"opened = 1"}, 0}
check{"Application.GetDialogScript", {"Nope", "On Show"}, {""}, 5000}
check{"Application.SetDialogScript", {"Options", "On Nothing", "x"}, {}, 1128}
check{"Application.SetDialogScript", {"Nope", "On Show", "x"}, {}, 5000}

-- The value store; a name of its own so that "never saved" holds.
local store = "QzChecks" .. os.time() .. math.random(1, 1000000)
check{"Application.LoadValue", {store, "Colour"}, {""}, 2801}
check{"Application.SaveValue", {store, "Colour", "blue"}, {}, 0}
check{"Application.LoadValue", {store, "Colour"}, {"blue"}, 0}
check{"Application.SaveValue", {store, "Colour", ""}, {}, 0}
check{"Application.LoadValue", {store, "Colour"}, {""}, 0}
check{"Application.LoadValue", {store, "Other"}, {""}, 2801}

-- Script files run without a message: their failures are codes.
local function write(name, bytes)
    local path = scratchFolder .. "\\" .. name
    local file = assert(io.open(path, "wb"))
    file:write(bytes)
    file:close()
    return path
end
local good = write("good.lua", "ranFile = (ranFile or 0) + 1")
local broken = write("broken.lua", "this is not Lua")
local raising = write("raising.lua", "error('raised')")
local binary = write("binary.dat", "\0\1\2\255\254")
local module = write("module.lua", "loadedModule = (loadedModule or 0) + 1 return {}")
check{"Application.RunScriptFile", {good}, {}, 0}
check{"Application.RunScriptFile", {good}, {}, 0}
expect(ranFile, 2, "the file ran twice")
check{"Application.RunScriptFile", {broken}, {}, 2901}
check{"Application.RunScriptFile", {raising}, {}, 2901}
check{"Application.RunScriptFile", {binary}, {}, 2901}
check{"Application.RunScriptFile", {scratchFolder}, {}, 2901}
check{"Application.RunScriptFile", {scratchFolder .. "\\missing.lua"}, {}, 1000}
local savedDofile = dofile
dofile = nil
check{"Application.RunScriptFile", {good}, {}, 2900}
dofile = savedDofile

-- require takes the path without its extension the second time; it keeps
-- the module once loaded.
local savedPath = package.path
package.path = "?;?.lua"
check{"Application.LoadScript", {module}, {}, 0}
check{"Application.LoadScript", {module}, {}, 0}
expect(loadedModule, 1, "the module loaded once")
check{"Application.LoadScript", {broken}, {}, 2901}
check{"Application.LoadScript", {scratchFolder .. "\\missing.lua"}, {}, 1000}
local savedRequire = require
require = nil
check{"Application.LoadScript", {module}, {}, 2900}
require = savedRequire
package.path = savedPath
for _, path in ipairs{good, broken, raising, binary, module} do
    os.remove(path)
end

-- Arguments.
check{"Application.GetPageScript", {"Home"}, error = "2 arguments required."}
check{"Application.SetPageProperties", {"Home", 1}, error = "Argument 2 must be of type table."}
check{"Application.SearchKeywords", {"x", nil, true, n = 3}, error = "Argument 2 must be of type boolean."}
check{"Application.MakeKeywordIndex", {"yes"}, error = "Argument 1 must be of type boolean."}
check{"Application.LoadValue", {"a"}, error = "2 arguments required."}
check{"Application.Sleep", {}, error = "1 arguments required."}
