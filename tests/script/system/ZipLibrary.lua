-- Zip: adding, listing and extracting, with passwords, progress callbacks,
-- the status window, hostile and damaged archives. ZipFixtures names the
-- folder of the archives that Info-ZIP and python's zipfile made at build
-- time; everything else happens below a fresh folder in the temporary folder.
local root = os.getenv("TEMP") .. "\\qz-zip-" .. os.time() .. "-" .. math.random(1000000)
local fixtures = ZipFixtures
Folder.Create(root .. "\\src\\tree\\sub")

local function write(path, text)
  local f = assert(io.open(path, "wb"))
  f:write(text)
  f:close()
end

local function read(path)
  local f = io.open(path, "rb")
  if not f then return nil end
  local text = f:read("*a")
  f:close()
  return text
end

-- The compression method of the archive's first entry, from its local header.
local function method(path)
  local data = read(path)
  return data:byte(9) + 256 * data:byte(10)
end

local bytes = {}
for i = 0, 255 do bytes[#bytes + 1] = string.char(i) end
local f1, f2 = root .. "\\src\\one.txt", root .. "\\src\\two.bin"
write(f1, string.rep("one line of text\r\n", 2000))
write(f2, string.rep(table.concat(bytes), 40))
write(root .. "\\src\\tree\\t.txt", "in tree")
write(root .. "\\src\\tree\\sub\\s.txt", "in sub")

-- Adding: encrypted at level 9, back equal with the password; a nil level
-- stores, 12 deflates.
local a = root .. "\\a.zip"
check{"Zip.Add", {a, {f1, f2}, false, "pw", 9}, {}, 0}
check{"Zip.GetContents", {a}, {{"one.txt", "two.bin"}}, 0}
check{"Zip.Extract", {a, {"*.*"}, root .. "\\back", true, true, "pw", 2}, {}, 0}
expect(read(root .. "\\back\\one.txt"), read(f1), "one.txt back")
expect(read(root .. "\\back\\two.bin"), read(f2), "two.bin back")
check{"Zip.Add", {root .. "\\stored.zip", {f1}, false, "", nil, n = 5}, {}, 0}
expect(method(root .. "\\stored.zip"), 0, "a nil level stores")
check{"Zip.Add", {root .. "\\level12.zip", {f1}, false, "", 12}, {}, 0}
expect(method(root .. "\\level12.zip"), 8, "level 12 deflates")
expect(#read(root .. "\\level12.zip") < #read(f1) / 10, true, "at the highest level")

-- Folder names with recursion keep each file's folders, listed with "\".
local t = root .. "\\tree.zip"
check{"Zip.Add", {t, {root .. "\\src\\tree"}, true, "", 5, nil, true}, {}, 0}
local kept = {}
for _, name in pairs(Zip.GetContents(t, false)) do
  kept[#kept + 1] = name:match("\\src\\(.*)$") or ("lost: " .. name)
end
table.sort(kept)
expect(kept, {"tree\\sub\\s.txt", "tree\\t.txt"}, "stored with their folders")
expect(#Zip.GetContents(t, true) > #kept, true, "folder entries too")

-- What Add refuses leaves the archive as it was: a missing file, an empty
-- list, a quote that would name other files, an overlong path or password.
local before = read(a)
local cases = {
  {{a, {f1, root .. "\\missing.txt"}}, 2617},
  {{a, {}}, 2611},
  {{a, {"x\" \"" .. f1}}, 2615},
  {{a, {root .. "\\" .. string.rep("p", 260)}}, 2615},
  {{a, {f1}, false, string.rep("w", 66)}, 2615},
  {{a .. string.rep("z", 260), {f1}}, 2615},
}
for _, case in ipairs(cases) do
  check{"Zip.Add", case[1], {}, case[2]}
  expect(read(a), before, "archive unchanged after " .. case[2])
end
-- Values that are neither strings nor numbers are skipped.
check{"Zip.Add", {root .. "\\mixed.zip", {f1, {}, true, f2}}, {}, 0}
check{"Zip.GetContents", {root .. "\\mixed.zip"}, {{"one.txt", "two.bin"}}, 0}

-- Argument rules: nil is an error for booleans and strings, 0 for numbers.
check{"Zip.Add", {a}, error = "2 arguments required."}
check{"Zip.Add", {a, "not a table"}, error = "Argument 2 must be of type table."}
check{"Zip.Add", {a, {f1}, nil, n = 3}, error = "Argument 3 must be of type boolean."}
check{"Zip.Add", {a, {f1}, false, nil, n = 4}, error = "Argument 4 must be of type string."}
check{"Zip.Add", {a, {f1}, false, "", 5, nil, "yes"}, error = "Argument 7 must be of type boolean."}
check{"Zip.Extract", {a, {"*"}}, error = "3 arguments required."}
check{"Zip.Extract", {a, {"*"}, root .. "\\nilpw", true, true, nil, n = 6}, error = "Argument 6 must be of type string."}
expect(Folder.DoesExist(root .. "\\nilpw"), false, "an argument error makes no folder")
check{"Zip.Extract", {a, {"*"}, root .. "\\nilrec", nil, n = 4}, error = "Argument 4 must be of type boolean."}
check{"Zip.GetContents", {a, nil, n = 2}, error = "Argument 2 must be of type boolean."}

-- The callback: items, percents 0-100, both kinds; false, errors and a
-- value that is no function stop with the hook's code, archive unchanged.
local calls, kinds = {}, {}
local function record(item, percent, kind)
  calls[#calls + 1] = {item, percent, kind}
  kinds[kind] = true
end
check{"Zip.Add", {root .. "\\cb.zip", {f1, f2}, false, "", 5, record}, {}, 0}
expect(kinds, {[0] = true, [1] = true}, "major and minor reports")
for _, call in ipairs(calls) do
  expect(type(call[1]) == "string" and call[2] >= 0 and call[2] <= 100, true, "item and percent")
end
expect(calls[1][1], "one.txt", "the first item")
before = read(a)
write(f1, "changed")
check{"Zip.Add", {a, {f1, f2}, false, "pw", 9, function() return false end}, {}, 1027}
check{"Zip.Add", {a, {f1, f2}, false, "pw", 9, function() error("__NOREPORT__", 0) end}, {}, 1028}
check{"Zip.Add", {a, {f1, f2}, false, "pw", 9, function() return nil end, false}, {}, 0}
expect(read(a) ~= before, true, "a callback returning nothing goes on")
before = read(a)
check{"Zip.Add", {a, {f1}, false, "pw", 9, "not a function"}, {}, 0}
-- A callback followed by the recurse flag is still called.
local seen = 0
check{"Zip.Add", {root .. "\\cbrec.zip", {root .. "\\src\\tree"}, false, "", 5, function() seen = seen + 1 end, true}, {}, 0}
expect(seen > 0, true, "callback before the recurse flag")

-- A call on the same kit engine while one runs gets its busy code; the
-- running one goes on.
local inner
check{"Zip.Add", {root .. "\\outer.zip", {f2}, false, "", 5, function()
  if inner == nil then
    Zip.Add(root .. "\\inner.zip", {f2})
    inner = Application.GetLastError()
  end
end}, {}, 0}
expect(inner, 2600, "zip engine busy")
expect(read(root .. "\\inner.zip"), nil, "nothing made by the refused call")
inner = nil
check{"Zip.Extract", {a, {"*"}, root .. "\\busy", true, true, "pw", 2, function()
  if inner == nil then
    inner = {Zip.GetContents(a), Application.GetLastError()}
  end
end}, {}, 0}
expect(inner, {nil, 2635}, "unzip engine busy")

-- Listing: folders left out leave gaps in the keys; missing, empty and
-- broken archives give nil.
check{"Zip.GetContents", {fixtures .. "\\dirfirst.zip", false}, {{[2] = "dir\\file.txt"}}, 0}
check{"Zip.GetContents", {fixtures .. "\\dirfirst.zip"}, {{"dir\\", "dir\\file.txt"}}, 0}
check{"Zip.GetContents", {root .. "\\missing.zip"}, {nil}, 2624}
check{"Zip.GetContents", {fixtures .. "\\empty.zip"}, {nil}, 0}
check{"Zip.GetContents", {fixtures .. "\\notazip.zip"}, {nil}, 2622}
check{"Zip.GetContents", {fixtures .. "\\truncated.zip"}, {nil}, 2622}
check{"Zip.GetContents", {fixtures .. "\\damaged.zip"}, {nil}, 2622}
check{"Zip.GetContents", {string.rep("q", 300)}, {nil}, 2637}

-- Extracting: every missing level of the destination is made; a file in
-- its place gives 2641.
local deep = root .. "\\missing\\one\\two\\three"
check{"Zip.Extract", {fixtures .. "\\tree-pw.zip", {"*"}, deep, true, true, "pw"}, {}, 0}
expect(read(deep .. "\\tree\\numbers.txt"), read(fixtures .. "\\src\\tree\\numbers.txt"), "zip -P -r entry")
expect(read(deep .. "\\tree\\sub\\deeper\\noise.bin"), read(fixtures .. "\\src\\tree\\sub\\deeper\\noise.bin"), "binary entry")
check{"Zip.Extract", {fixtures .. "\\tree-pw.zip", {"*.txt"}, root .. "\\flat", true, false, "pw"}, {}, 0}
expect(read(root .. "\\flat\\a.txt"), "in sub\n", "no folder names")
check{"Zip.Extract", {fixtures .. "\\tree-pw.zip", {"tree\\*.txt"}, root .. "\\norec", false, true, "pw"}, {}, 0}
expect({read(root .. "\\norec\\tree\\numbers.txt") ~= nil, read(root .. "\\norec\\tree\\sub\\a.txt")}, {true, nil}, "without recursion")
check{"Zip.Extract", {fixtures .. "\\tree-pw.zip", {"*"}, f1, true, true, "pw"}, {}, 2641}

-- Overwrite modes: 0 keeps, 1 replaces only by a newer entry, 2 always.
local ow = root .. "\\ow"
local modes = {{0, "mine", "mine"}, {1, "mine", "new entry"}, {2, "old entry", "new entry"}}
for _, mode in ipairs(modes) do
  Folder.Create(ow)
  write(ow .. "\\old.txt", "mine")
  write(ow .. "\\new.txt", "mine")
  check{"Zip.Extract", {fixtures .. "\\dated.zip", {"*"}, ow, true, true, "", mode[1]}, {}, 0}
  expect({read(ow .. "\\old.txt"), read(ow .. "\\new.txt")}, {mode[2], mode[3]}, "mode " .. mode[1])
end

-- Wrong or overlong passwords and quoted items do nothing.
Folder.Create(ow .. "\\tree")
write(ow .. "\\tree\\numbers.txt", "mine")
check{"Zip.Extract", {fixtures .. "\\tree-pw.zip", {"*"}, ow, true, true, "guess", 2}, {}, 2634}
expect(read(ow .. "\\tree\\numbers.txt"), "mine", "kept after a wrong password")
check{"Zip.Extract", {fixtures .. "\\tree-pw.zip", {"*"}, ow, true, true, string.rep("w", 66), 2}, {}, 2637}
check{"Zip.Extract", {fixtures .. "\\tree-pw.zip", {"x\" \"*"}, ow, true, true, "pw", 2}, {}, 2637}
expect(read(ow .. "\\tree\\numbers.txt"), "mine", "nothing extracted")
check{"Zip.Extract", {fixtures .. "\\tree-pw.zip", {"*"}, ow .. string.rep("d", 260), true, true, "pw"}, {}, 2641}

-- Hostile names never leave the destination: only ok.txt arrives.
local hx = root .. "\\hostile\\out"
check{"Zip.Extract", {fixtures .. "\\hostile.zip", {"*"}, hx}, {}, 2628}
expect(read(hx .. "\\ok.txt"), "written by ok.txt", "the safe entry")
expect(Folder.Find(hx, "*"), nil, "no folder made")
expect(read(root .. "\\hostile\\evil.txt"), nil, "nothing above the destination")
expect(read("C:\\abs.txt"), nil, "nothing at the root")
expect(read("C:\\x.txt"), nil, "nothing on the drive")

-- Broken archives: nothing extracted, the mapped code.
for _, broken in ipairs{{"missing.zip", 2624}, {"notazip.zip", 2622}, {"truncated.zip", 2622}, {"damaged.zip", 2622}} do
  local path = (broken[1] == "missing.zip" and root or fixtures) .. "\\" .. broken[1]
  check{"Zip.Extract", {path, {"*"}, root .. "\\broken", true, true, "pw"}, {}, broken[2]}
end
expect(Folder.Find(root .. "\\broken", "*"), nil, "nothing from broken archives")
check{"Zip.Extract", {fixtures .. "\\empty.zip", {"*"}, root .. "\\broken"}, {}, 2625}

-- The extraction callback: false stops with 1027.
check{"Zip.Extract", {a, {"*"}, root .. "\\cbx", true, true, "pw", 2, function() return false end}, {}, 1027}
expect(read(root .. "\\cbx\\one.txt"), nil, "stopped before the first entry")
calls, kinds = {}, {}
check{"Zip.Extract", {a, {"*"}, root .. "\\cbx", true, true, "pw", 2, record}, {}, 0}
expect(kinds, {[0] = true, [1] = true}, "major and minor reports")

-- The status window: used only while it shows and no callback is given,
-- through the project's own StatusDlg functions.
local saved, log = {}, {}
for _, name in ipairs{"SetTitle", "SetStatusText", "SetMessage", "SetMeterPos", "IsCancelled"} do
  saved[name] = StatusDlg[name]
  StatusDlg[name] = function(value) log[#log + 1] = name .. "=" .. tostring(value) end
end
check{"Zip.Add", {root .. "\\quiet.zip", {f2}}, {}, 0}
check{"Zip.Extract", {root .. "\\quiet.zip", {"*"}, root .. "\\quiet", true, true, "", 2}, {}, 0}
expect(log, {}, "no StatusDlg call without the status window")
StatusDlg.Show()
check{"Zip.Add", {root .. "\\shown.zip", {f2}, false, "", 5, record}, {}, 0}
expect(log, {}, "the callback takes precedence")
check{"Zip.Add", {root .. "\\shown.zip", {f2}}, {}, 0}
expect({log[1], log[2], log[3], log[4], log[5]},
       {"SetTitle=Zipping", "SetStatusText=two.bin", "SetMessage=", "SetMeterPos=0", "IsCancelled=nil"}, "a major report")
local minor
for i, entry in ipairs(log) do
  if entry == "SetMessage=two.bin" then minor = i end
end
expect(minor ~= nil and log[minor - 1] == "SetTitle=Zipping" and log[minor + 1]:match("^SetMeterPos=") ~= nil, true, "a minor report")
log = {}
check{"Zip.Extract", {root .. "\\shown.zip", {"*"}, root .. "\\shown", true, true, "", 2}, {}, 0}
local extracting = false
for _, entry in ipairs(log) do
  if entry == "SetMessage=Extracting: two.bin" then extracting = true end
end
expect({log[1], extracting}, {"SetTitle=Extracting", true}, "extraction texts")
StatusDlg.IsCancelled = function() return true end
before = read(root .. "\\shown.zip")
check{"Zip.Add", {root .. "\\shown.zip", {f1}}, {}, 1027}
expect(read(root .. "\\shown.zip"), before, "cancelled in the status window")
check{"Zip.Extract", {root .. "\\shown.zip", {"*"}, root .. "\\shown2"}, {}, 1027}
for name, fn in pairs(saved) do StatusDlg[name] = fn end
StatusDlg.Hide()

check{"Folder.DeleteTree", {root}, {}, 0}
