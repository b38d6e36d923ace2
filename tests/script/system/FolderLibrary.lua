-- Folder: creating, removing, renaming and finding folders, the current
-- folder, and deleting a tree with its progress callback or the status
-- window. Everything happens below a fresh folder in the temporary folder.
local root = os.getenv("TEMP") .. "\\qz-folder-" .. os.time() .. "-" .. math.random(1000000)

local function write(path)
  local f = assert(io.open(path, "wb"))
  f:write("x")
  f:close()
end

local function exists(path)
  local f = io.open(path, "rb")
  if f then f:close() end
  return f ~= nil
end

-- Creating: every missing level, the current folder left alone; relative,
-- empty, "|"-holding and overlong paths fail and make nothing.
local current = Folder.GetCurrent()
check{"Folder.Create", {root}, {}, 0}
check{"Folder.Create", {root .. "\\a\\b\\c"}, {}, 0}
check{"Folder.GetCurrent", {}, {current}, 0}
check{"Folder.DoesExist", {root .. "\\a\\b\\c"}, {true}, 0}
check{"Folder.Create", {root .. "\\a\\b\\c"}, {}, 0}
check{"Folder.Create", {"abc"}, {}, 2200}
check{"Folder.Create", {""}, {}, 2200}
check{"Folder.Create", {root .. "\\p|q\\r"}, {}, 2200}
check{"Folder.Create", {root .. "\\" .. string.rep("n", 300)}, {}, 2200}
check{"Folder.DoesExist", {root .. "\\" .. string.rep("n", 100)}, {false}, 0}
check{"Folder.Create", {}, error = "1 arguments required."}
check{"Folder.Create", {{}}, error = "Argument 1 must be of type string."}

-- Existence and removal.
write(root .. "\\file.txt")
check{"Folder.DoesExist", {root .. "\\file.txt"}, {false}, 2202}
check{"Folder.DoesExist", {root .. "\\none"}, {false}, 0}
check{"Folder.Delete", {root .. "\\a"}, {}, 2203}
check{"Folder.Delete", {root .. "\\none"}, {}, 2201}
check{"Folder.Delete", {root .. "\\file.txt"}, {}, 2202}
check{"Folder.Delete", {""}, {}, 2201}
check{"Folder.Delete", {root .. "\\a\\b\\c"}, {}, 0}
check{"Folder.DoesExist", {root .. "\\a\\b\\c"}, {false}, 0}

-- Renaming works on files and folders alike.
check{"Folder.Rename", {root .. "\\a", root .. "\\A"}, {}, 0}
check{"Folder.Rename", {root .. "\\a", root .. "\\moved"}, {}, 0}
check{"Folder.DoesExist", {root .. "\\moved\\b"}, {true}, 0}
check{"Folder.Rename", {root .. "\\none", root .. "\\other"}, {}, 2201}
check{"Folder.Rename", {root .. "\\moved", root .. "\\file.txt"}, {}, 2205}
check{"Folder.Rename", {root .. "\\file.txt", root .. "\\renamed.txt"}, {}, 0}
check{"Folder.Rename", {root .. "\\renamed.txt", root .. "\\no\\such\\x.txt"}, {}, 2201}

-- The current folder.
check{"Folder.SetCurrent", {root .. "\\moved"}, {}, 0}
check{"Folder.GetCurrent", {}, {root .. "\\moved"}, 0}
check{"Folder.SetCurrent", {root .. "\\none"}, {}, 2204}
check{"Folder.GetCurrent", {}, {root .. "\\moved"}, 0}
Folder.SetCurrent(current)

-- Finding: the mask matches names in either case; the host lists entries in
-- its own order, so sets are compared sorted.
local find = root .. "\\find"
for _, name in ipairs{"alpha", "Beta", "cherry", "delta", "alpha\\inner", "delta\\Deep"} do
  Folder.Create(find .. "\\" .. name)
end
local function sorted(t) if t then table.sort(t) end return t end
expect(sorted(Folder.Find(find, "[A-C]*")), {find .. "\\Beta", find .. "\\alpha", find .. "\\cherry"}, "a set of capitals")
expect(sorted(Folder.Find(find .. "\\\\", "delt?")), {find .. "\\delta"}, "one more character")
check{"Folder.Find", {find, "del?"}, {nil}, 0}
check{"Folder.Find", {find, "[A-C*"}, {nil}, 0}
check{"Folder.Find", {find .. "\\cherry", "*"}, {nil}, 0}
check{"Folder.Find", {find .. "\\none", "*"}, {nil}, 0}
check{"Folder.Find", {"", "*"}, {nil}, 0}
check{"Folder.Find", {find}, error = "2 arguments required."}
check{"Folder.Find", {find, "*", "yes"}, error = "Argument 3 must be of type boolean."}

-- Recursion lists each folder before its own sub-folders.
local all = Folder.Find(find, "*", true)
local at = {}
for i, path in ipairs(all) do at[path] = i end
expect(#all, 6, "every folder of the tree")
expect(at[find .. "\\alpha"] < at[find .. "\\alpha\\inner"], true, "parent before child")
expect(at[find .. "\\delta"] < at[find .. "\\delta\\Deep"], true, "parent before child")

-- The callback sees every folder met, shortened to 47 characters; false
-- ends only the listing of the folder at hand.
local met = {}
Folder.Find(find, "*", true, function(path) met[#met + 1] = path end)
expect(#met, 6, "one call per folder met")
for _, path in ipairs(met) do expect(#path <= 47, true, "shortened " .. path) end
local stopped = Folder.Find(find, "*", false, function() return false end)
expect(#stopped, 1, "the folder at hand is still listed")
check{"Folder.Find", {find, "*", false, function() error("__NOREPORT__", 0) end}, {{stopped[1]}}, 0}

-- Deleting a tree: d\sub\a.txt and d\b.txt.
local function makeTree()
  local d = root .. "\\tree"
  Folder.Create(d .. "\\sub")
  write(d .. "\\sub\\a.txt")
  write(d .. "\\b.txt")
  return d
end

local d = makeTree()
local calls = {}
check{"Folder.DeleteTree", {d, function(path, done, total) calls[#calls + 1] = done .. "/" .. total end}, {}, 0}
expect(calls, {"1/3", "2/3", "3/3"}, "one call per entry before it goes")
check{"Folder.DoesExist", {d}, {false}, 0}

d = makeTree()
check{"Folder.DeleteTree", {d, function() return false end}, {}, 1027}
expect(exists(d .. "\\sub\\a.txt") and exists(d .. "\\b.txt"), true, "false deletes nothing")
check{"Folder.DeleteTree", {d, function() error("__NOREPORT__", 0) end}, {}, 1028}
check{"Folder.DeleteTree", {d, function() end, "extra"}, {}, 1029}
expect(exists(d .. "\\b.txt"), true, "nothing deleted by a stopped run")
check{"Folder.DeleteTree", {d, "not a function"}, {}, 0}
check{"Folder.DoesExist", {d}, {false}, 0}

-- The status window takes the progress when no callback is given; a
-- project's own IsCancelled is the one asked.
d = makeTree()
StatusDlg.Show()
local isCancelled = StatusDlg.IsCancelled
StatusDlg.IsCancelled = function() return true end
check{"Folder.DeleteTree", {d}, {}, 1027}
StatusDlg.IsCancelled = isCancelled
StatusDlg.Hide()
expect(exists(d .. "\\b.txt"), true, "the cancelled run deleted nothing")

check{"Folder.DeleteTree", {root .. "\\file.txt"}, {}, 2202}
check{"Folder.DeleteTree", {root .. "\\none"}, {}, 2202}
check{"Folder.DeleteTree", {""}, {}, 2202}
check{"Folder.DeleteTree", {root .. "\\p|q"}, {}, 2202}

check{"Folder.DeleteTree", {root}, {}, 0}
check{"Folder.DoesExist", {root}, {false}, 0}
