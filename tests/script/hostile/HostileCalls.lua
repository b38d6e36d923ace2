-- Every function of every script library, called inside pcall with a fixed
-- set of hostile argument lists and a few more drawn from the seed. Run by
-- the page's "On Show" (see HostileProject.lua) in the folder the runner
-- prepared: seed.txt holds the seed and "print" when each call is to be
-- written to the output as well.
--
-- Before each call its text goes to calls.log, unbuffered, so that after a
-- crash or a hang the log ends with the call that caused it. At the end
-- result.txt holds "done <calls>" and one line per call whose error was not
-- a script error with its location, or after which the last error was not a
-- number.

local folder = _SourceFolder
local settings = io.open(folder .. "\\seed.txt"):read("*a")
local seed = tonumber(settings:match("%d+"))
local printing = settings:find("print") ~= nil
-- "from Library.Function" starts the run there, for a look at one finding.
local from = settings:match("from ([%w.]+)")

-- Left out, each for its reason; everything else is called.
local leftOut = {
    -- end the run, leave the page or wait for the user
    ["Application.Exit"] = "ends the run",
    ["Application.ExitScript"] = "ends this script",
    ["Application.Sleep"] = "waits as long as it is told",
    ["Application.ShowPopupMenu"] = "waits for the user",
    ["Page.Jump"] = "leaves the page",
    ["Page.Navigate"] = "leaves the page",
    ["DialogEx.Show"] = "waits for the user",
    -- without a printer the system's box asks the user to install one
    ["Page.Print"] = "waits for the user",
    ["Dialog.ComboBox"] = "waits for the user",
    ["Dialog.FileBrowse"] = "waits for the user",
    ["Dialog.FolderBrowse"] = "waits for the user",
    ["Dialog.Input"] = "waits for the user",
    ["Dialog.MaskedInput"] = "waits for the user",
    ["Dialog.Message"] = "waits for the user",
    ["Dialog.PageSearch"] = "waits for the user",
    ["Dialog.PasswordInput"] = "waits for the user",
    ["Dialog.SplashFlash"] = "waits as long as it is told",
    ["Dialog.SplashImage"] = "waits as long as it is told",
    ["Dialog.SplashVideo"] = "waits as long as it is told",
    ["Dialog.TimedMessage"] = "waits as long as it is told",
    ["Page.DeleteObject"] = "removes the objects the calls are made on",
    -- destructive: the machine, processes, programs, services, DLL code
    ["System.Reboot"] = "restarts the machine",
    ["System.TerminateProcess"] = "ends processes",
    ["System.RegisterActiveX"] = "runs code of a DLL",
    -- Wine's srclient.dll exports it as a stub that ends the process
    ["System.RemoveRestorePoint"] = "an entry point the platform only names",
    ["System.UnregisterActiveX"] = "runs code of a DLL",
    ["DLL.CallFunction"] = "runs code of a DLL",
    ["File.Run"] = "runs programs",
    ["File.Open"] = "runs programs",
    ["File.OpenURL"] = "runs programs",
    ["File.OpenEmail"] = "runs programs",
    ["File.Print"] = "runs programs",
    ["File.ExploreFolder"] = "runs programs",
    ["Shell.Execute"] = "runs programs",
    ["File.RunAsUser"] = "runs programs",
    ["File.Install"] = "asks the user",
    ["File.Delete"] = "deletes files, the engine's own among them",
    ["File.Move"] = "moves files, the engine's own among them",
    ["File.Rename"] = "renames files, the engine's own among them",
    ["Folder.Delete"] = "deletes folders, the engine's own among them",
    ["Folder.DeleteTree"] = "deletes folders, the engine's own among them",
    ["MSI.RunMsiexec"] = "runs programs",
    ["MSI.InstallProduct"] = "installs software",
    ["MSI.ConfigureProduct"] = "installs software",
    ["MSI.ConfigureFeature"] = "installs software",
    ["MSI.ReinstallProduct"] = "installs software",
    ["MSI.ReinstallFeature"] = "installs software",
    ["MSI.ApplyPatch"] = "installs software",
    ["MSI.InstallMissingFile"] = "installs software",
    ["MSI.InstallMissingComponent"] = "installs software",
    ["MSI.ProvideComponent"] = "installs software",
    ["MSI.ProvideQualifiedComponent"] = "installs software",
    ["MSI.ProvideQualifiedComponentEx"] = "installs software",
    ["MSI.UseFeature"] = "installs software",
    ["MSI.CollectUserInfo"] = "asks the user",
    ["MSI.ProvideAssembly"] = "installs software",
    ["MSI.ConfigureProductEx"] = "installs software",
    ["MSI.InstallFromFile"] = "installs software",
    ["MSI.RunInstall"] = "installs software",
}
for name in pairs(leftOut) do
    local library = name:match("^[^.]+")
    if type(_G[library]) ~= "table" then
        leftOut[name] = nil
    end
end
for _, library in ipairs{"Service"} do
    if type(_G[library]) == "table" then
        for name in pairs(_G[library]) do
            leftOut[library .. "." .. name] = "services"
        end
    end
end

-- Registry changes stay under a key of the current user's: the root is
-- that hive's number and a key text goes below Software\Hostile.
local function inOwnKey(args)
    args[1] = 2
    if type(args[2]) == "string" then
        args[2] = "Software\\Hostile\\" .. args[2]
    end
    args.n = math.max(args.n, 1)
end
local guards = {
    ["Registry.CreateKey"] = inOwnKey,
    ["Registry.DeleteKey"] = inOwnKey,
    ["Registry.DeleteValue"] = inOwnKey,
    ["Registry.SetValue"] = inOwnKey,
}

-- The libraries the engine registers: global tables whose name starts in
-- upper case and that hold C functions.
local libraries = {}
for name, value in pairs(_G) do
    if type(name) == "string" and name:match("^%u") and type(value) == "table" then
        for _, f in pairs(value) do
            if type(f) == "function" and debug.getinfo(f, "S").what == "C" then
                libraries[#libraries + 1] = name
                break
            end
        end
    end
end
table.sort(libraries)

local objects = {"Button1", "Label1", "Paragraph1", "Image1", "Input1", "Hotspot1", "ListBox1", "ComboBox1",
                 "Tree1", "Progress1", "RichText1", "CheckBox1", "RadioButton1"}

local big = string.rep("A", 100000)
local selfTable = {1, 2, "three"}
selfTable.self = selfTable
selfTable[4] = selfTable
local properties = {X = 1e308, Y = -2 ^ 53, Width = 2 ^ 31, Text = big, FontName = "%s%n"}
local pool = {
    false, true, 0, -1, 1, 0 / 0, math.huge, -math.huge, 2 ^ 31, -2 ^ 31, 2 ^ 32, -2 ^ 53, 1e308, 0.5,
    "", big, string.rep("M", 600), "\"quoted\" 'text'", "line\nbreak\r\n", "zero\0byte", "%s%n%s%n%d", "..\\..\\..", "*", "C:\\",
    "nul", selfTable, {}, properties,
    function() return true end, print,
}
for _, name in ipairs(objects) do
    pool[#pool + 1] = name
end

local function show(value)
    local kind = type(value)
    if kind == "string" then
        if #value > 40 then
            return string.format("string(%d)", #value)
        end
        return string.format("%q", value):gsub("\n", "n"):gsub("%z", "0")
    elseif kind == "number" or kind == "boolean" or kind == "nil" then
        return tostring(value)
    elseif value == selfTable then
        return "selftable"
    elseif value == properties then
        return "properties"
    end
    return kind
end

local function showCall(name, args)
    local parts = {}
    for i = 1, args.n do
        parts[i] = show(args[i])
    end
    return name .. "(" .. table.concat(parts, ", ") .. ")"
end

local function list(...)
    return {n = select("#", ...), ...}
end

-- The values most often at fault, repeated in every position.
local worst = {0 / 0, 2 ^ 31, -2 ^ 53, 1e308, "", big, "%s%n%s%n%d", selfTable, function() return true end}

-- The argument lists of one function: the fixed ones, then the seed's.
local function argumentLists(library, random)
    local lists = {list(), list(nil), list(nil, nil, nil, nil)}
    local own = library .. "1"
    local isObjectLibrary = false
    for _, name in ipairs(objects) do
        isObjectLibrary = isObjectLibrary or name == own
    end
    for _, value in ipairs(pool) do
        lists[#lists + 1] = isObjectLibrary and list(own, value) or list(value)
    end
    for _, value in ipairs(worst) do
        lists[#lists + 1] = list(value, value, value, value, value)
        if isObjectLibrary then
            lists[#lists + 1] = list(own, value, value, value)
        end
    end
    for _ = 1, 6 do
        local args = {n = random(1, 6)}
        for i = 1, args.n do
            args[i] = pool[random(1, #pool + 1)]  -- one past the end is nil
        end
        if isObjectLibrary and random(1, 2) == 1 then
            args[1] = own
        end
        lists[#lists + 1] = args
    end
    return lists
end

local log = io.open(folder .. "\\calls.log", "w")
log:setvbuf("no")
local failures = {}
local calls = 0

-- An error raised by a library function must be a script error with its
-- location: "<location>, Line <n>: <message>".
local function isScriptError(message)
    return type(message) == "string" and message:find("^.-, Line %-?%d+: .") ~= nil
end

-- The platform's rich edit lays a paragraph out in a time that grows with
-- the square of its length (10,000 characters 5 s, 20,000 20 s under Wine):
-- its texts are cut to a length it shows at once.
local longestText = {RichText = 4000}

local function callOne(name, f, args)
    if guards[name] then
        guards[name](args)
    end
    local longest = longestText[name:match("^[^.]+")]
    for i = 1, longest and args.n or 0 do
        if type(args[i]) == "string" and #args[i] > longest then
            args[i] = args[i]:sub(1, longest)
        elseif args[i] == properties then
            args[i] = {X = properties.X, Y = properties.Y, Width = properties.Width,
                       Text = properties.Text:sub(1, longest), FontName = properties.FontName}
        end
    end
    local text = showCall(name, args)
    log:write(text, "\n")
    if printing then
        Debug.Print(text .. "\r\n")
    end
    calls = calls + 1
    local ok, message = pcall(f, unpack(args, 1, args.n))
    local lastError = Application.GetLastError()
    if not ok and not isScriptError(message) then
        failures[#failures + 1] = text .. ": error without location: " .. show(message)
    end
    if type(lastError) ~= "number" then
        failures[#failures + 1] = text .. ": last error " .. show(lastError)
    end
end

-- What a call may have changed that would slow or stop the calls after it.
local function settle()
    Debug.SetTraceMode(false)
    StatusDlg.Hide()
    Application.ResetLastError()
end

-- Only the folders of the test's own prefix are reachable: no drive but C:.
local function isolated()
    local drives = Drive.Enumerate() or {}
    for _, drive in pairs(drives) do
        if drive:upper():sub(1, 1) ~= "C" then
            return false, "drive " .. drive
        end
    end
    if Folder.DoesExist("Z:\\") then
        return false, "Z:"
    end
    return true
end

-- The seed's own numbers (Park and Miller's generator), untouched by the
-- Math functions under test, which seed Lua's.
local function generator(start)
    local state = start % 2147483646 + 1
    return function(low, high)
        state = state * 16807 % 2147483647
        return low + state % (high - low + 1)
    end
end

-- Sequences that once crashed or hung the engine, each call checked like
-- the others.
local long = string.rep("L", 600)
local scenarios = {
    {"INIFile.SetValue", "C:\\hostile\\a.ini", big, "Label1", big},
    {"INIFile.SetValue", 0 / 0, big, "Label1", big},
    {"INIFile.DeleteValue", "C:\\hostile\\a.ini", "", big},
    {"ComboBox.AddItem", "ComboBox1", long},
    {"ComboBox.GetItemText", "ComboBox1", -1},
    {"ComboBox.GetItemText", "ComboBox1", 3},
    {"ComboBox.FindItem", "ComboBox1", 0, 0, "*"},
    {"ComboBox.AddItem", "ComboBox1", big, "ComboBox1", 0},
    {"ComboBox.GetItemText", "ComboBox1", {1, 2, 3}},
    {"ListBox.AddItem", "ListBox1", long},
    {"ListBox.GetItemText", "ListBox1", -1},
    {"ListBox.FindItem", "ListBox1", 0, 0, "*"},
    {"Table.Insert", {1, 2}, -2 ^ 53, "v"},
    {"XML.SetXML", "<r><z>9</z><p>text</p><m/></r>"},
    {"XML.InsertXML", "r/p", "<a><b></a>", 1},
    {"XML.InsertXML", "r/p", "<a><b></a>", 2},
}

local function runScenarios()
    for _, call in ipairs(scenarios) do
        local library, name = call[1]:match("^(.-)%.(.*)$")
        if type(_G[library]) == "table" and type(_G[library][name]) == "function" then
            callOne(call[1], _G[library][name], list(unpack(call, 2, table.maxn(call))))
            settle()
        end
    end
end

local startTime = os.time()

local function run()
    local ok, why = isolated()
    if not ok then
        return "not isolated: " .. why
    end
    if not from then
        runScenarios()
    end
    local random = generator(seed)
    for _, library in ipairs(libraries) do
        local names = {}
        for name, f in pairs(_G[library]) do
            if type(f) == "function" and not leftOut[library .. "." .. name] then
                names[#names + 1] = name
            end
        end
        table.sort(names)
        log:write(string.format("-- %s at %d s\n", library, os.time() - startTime))
        for _, name in ipairs(names) do
            if from == library .. "." .. name then
                from = nil
            end
            local f = from == nil and _G[library][name]
            for _, args in ipairs(argumentLists(library, random)) do
                if f then
                    callOne(library .. "." .. name, f, args)
                    settle()
                end
            end
        end
    end
end

local result = io.open(folder .. "\\result.txt", "w")
local ok, stopped = pcall(run)
if not ok or stopped then
    result:write("stopped: ", tostring(stopped), "\n")
end
result:write("done ", calls, "\n")
for _, failure in ipairs(failures) do
    result:write(failure, "\n")
end
result:close()
log:close()
