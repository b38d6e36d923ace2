-- File: finding, copying, moving, deleting, installing and renaming files,
-- work for the next start of Windows, starting programs and the facts of
-- one file. Everything happens below a fresh folder in the temporary folder;
-- files are written and read through Lua's own io library.
local root = os.getenv("TEMP") .. "\\qz-file-" .. os.time() .. "-" .. math.random(1000000)
Folder.Create(root)

local function path(name) return root .. "\\" .. name end

local function write(name, text)
  local f = assert(io.open(path(name), "wb"))
  f:write(text)
  f:close()
  return path(name)
end

local function read(name)
  local f = io.open(path(name), "rb")
  if not f then return nil end
  local text = f:read("*a")
  f:close()
  return text
end

-- File facts: CRC, size, existence.
write("digits.txt", "123456789")
write("empty.txt", "")
check{"File.GetCRC", {path("digits.txt")}, {3421780262}, 0}
check{"File.GetCRC", {path("empty.txt")}, {0}, 0}
check{"File.GetCRC", {path("none.txt")}, {4294967295}, 1000}
check{"File.GetCRC", {root}, {4294967295}, 1004}
expect(HoldFile(path("digits.txt")), true, "held")
check{"File.GetCRC", {path("digits.txt")}, {4294967295}, 1014}
check{"File.IsInUse", {path("digits.txt")}, {true}, 0}
ReleaseFile()
check{"File.IsInUse", {path("digits.txt")}, {false}, 0}
check{"File.IsInUse", {path("none.txt")}, {false}, 1000}
check{"File.GetSize", {path("digits.txt")}, {9}, 0}
check{"File.GetSize", {path("none.txt")}, {-1}, 1000}
check{"File.GetSize", {path("*.txt")}, {-1}, 1000}
expect(MakeSparseFile(path("sparse.bin"), 5000000000), true, "sparse file made")
check{"File.GetSize", {path("sparse.bin")}, {5000000000}, 0}
os.remove(path("sparse.bin"))
check{"File.DoesExist", {path("digits.txt")}, {true}, 0}
check{"File.DoesExist", {root}, {true}, 0}
check{"File.DoesExist", {path("none.txt")}, {false}, 0}
check{"File.GetCRC", {}, error = "1 arguments required."}

-- Version resources.
local info = File.GetVersionInfo(VERSIONED_PROGRAM)
expect(Application.GetLastError(), 0, "version info read")
expect(info.FileVersion, "1.2.3.4", "FileVersion")
expect(info.ProductVersion, "5.6.7.8", "ProductVersion from the fixed version")
expect(info.CompanyName, "Test Makers", "CompanyName")
expect(info.Comments, "", "a missing string")
check{"File.GetVersionInfo", {path("digits.txt")}, {nil}, 1030}
check{"File.GetVersionInfo", {path("none.exe")}, {nil}, 1030}
check{"File.GetVersionInfo", {root .. "\\" .. string.rep("n", 300) .. ".exe"}, {nil}, 1030}

-- Short names; long paths fail with their code.
write("a long file name.text", "x")
local short = File.GetShortName(path("a long file name.text"))
expect(Application.GetLastError(), 0, "short name read")
expect(File.DoesExist(short), true, "the short name names the file")
check{"File.GetShortName", {path("none.txt")}, {""}, 1000}
check{"File.GetShortName", {root .. "\\" .. string.rep("n", 300)}, {""}, 1000}

-- Attributes: Normal alone clears the others; keys that are no strings or
-- unknown are passed over.
write("attr.txt", "a")
check{"File.SetAttributes", {path("attr.txt"), {ReadOnly = true, Hidden = true, [1] = false, Bogus = true}}, {}, 0}
local attributes = File.GetAttributes(path("attr.txt"))
expect({attributes.ReadOnly, attributes.Hidden, attributes.System, attributes.Directory}, {true, true, false, false},
       "read-only and hidden set")
expect(type(attributes.WriteDate), "string", "WriteDate")
expect(attributes.WriteDateISO:match("^%d%d%d%d%-%d%d%-%d%dT%d%d:%d%d:%d%d$") ~= nil, true, "WriteDateISO")
expect(attributes.CreationDate:match("^%a+, %a+ %d%d, %d%d%d%d$") ~= nil, true, "CreationDate")
-- (Wine marks every file archived again.)
check{"File.SetAttributes", {path("attr.txt"), {Normal = true}}, {}, 0}
attributes = File.GetAttributes(path("attr.txt"))
expect({attributes.ReadOnly, attributes.Hidden, attributes.System, attributes.Temporary}, {false, false, false, false},
       "Normal clears the others")
expect(File.GetAttributes(root).Directory, true, "a folder")
check{"File.GetAttributes", {path("none.txt")}, {nil}, 1000}
check{"File.SetAttributes", {path("none.txt"), {Hidden = true}}, {}, 1000}
check{"File.SetAttributes", {path("attr.txt"), "Hidden"}, error = "Argument 2 must be of type table."}

-- Copying with a callback: every block, then the closing call.
local big = string.rep("b", 20000)
write("src.bin", big)
Folder.Create(path("out"))
local calls = {}
local function record(...) calls[#calls + 1] = {...} end
check{"File.Copy", {path("src.bin"), path("out"), false, true, false, true, record}, {}, 0}
expect(#calls, 4, "three blocks and the end")
expect(calls[1], {path("src.bin"), path("out\\src.bin"), 8192, 20000, 8192, 20000}, "first block")
expect(calls[3][5], 20000, "last block")
expect(calls[4], {"", "", 20000, 20000, 0, 0}, "closing call")
expect(read("out\\src.bin"), big, "copied")

write("block.bin", string.rep("k", 8192))
calls = {}
check{"File.Copy", {path("block.bin"), path("out"), false, true, false, true, record}, {}, 0}
expect({calls[1][5], calls[2][5], #calls}, {8192, 8192, 3}, "8192 bytes reported twice")

-- Stopping: false, an error, a callback gone missing. Nothing truncated is
-- left and an old file stays as it was.
write("out\\src.bin", "old")
check{"File.Copy", {path("src.bin"), path("out"), false, true, false, true, function() return false end}, {}, 1027}
expect(read("out\\src.bin"), "old", "old file unchanged")
check{"File.Copy", {path("src.bin"), path("out\\new.bin"), false, true, false, true, function() return false end},
      {}, 1027}
expect(read("out\\new.bin"), nil, "no file at the destination")
check{"File.Copy", {path("src.bin"), path("out\\new.bin"), false, true, false, true, function() error("__NOREPORT__", 0) end},
      {}, 1028}
check{"File.Copy", {path("src.bin"), path("out\\new.bin"), false, true, false, true, record, "extra"}, {}, 1029}
-- The engine's closing call asks the failing callback once more.
AnswerNextBox("OK", 2)
check{"File.Copy", {path("src.bin"), path("out\\new.bin"), false, true, false, true, function() error("boom", 0) end},
      {}, 1028}
expect(AnsweredBox(), "Error: Error: boom|Error: Error: boom", "the callback's error reported")
check{"File.Copy", {path("src.bin"), path("out\\new.bin"), false, true, false, true, "not a function"}, {}, 0}
expect(read("out\\new.bin"), big, "a string in place of the callback")

-- Results of the engine; an existing destination without overwrite is done.
check{"File.Copy", {path("src.bin"), path("out"), true, false}, {}, 0}
check{"File.Copy", {"src.bin", path("out")}, {}, 1019}
check{"File.Copy", {path("src.bin"), path("out\\a|b")}, {}, 1020}
check{"File.Copy", {path("*.none"), path("out")}, {}, 1021}
check{"File.Copy", {path("src.bin"), path("missing\\")}, {}, 1022}
Folder.Create(path("out2\\src.bin"))
check{"File.Copy", {path("src.bin"), path("out2")}, {}, 1023}
check{"File.Copy", {path("src.bin"), path("out"), nil, n = 3}, error = "Argument 3 must be of type boolean."}
check{"File.Copy", {path("src.bin")}, error = "2 arguments required."}

-- A tree, and a file copied onto itself in another spelling.
Folder.Create(path("a\\b\\c"))
write("a\\b\\c\\x.txt", "deep")
write("a\\top.txt", "top")
check{"File.Copy", {path("a\\*.txt"), path("t")}, {}, 1020}
check{"File.Copy", {path("a\\*.txt"), path("t") .. "\\"}, {}, 1022}
Folder.Create(path("t"))
check{"File.Copy", {path("a\\*.txt"), path("t")}, {}, 0}
expect(read("t\\b\\c\\x.txt"), "deep", "relative path kept")
check{"File.Copy", {path("a\\top.txt"), path("A\\.\\TOP.TXT")}, {}, 0}
expect(read("a\\top.txt"), "top", "copied onto itself")

-- Moving.
write("a\\b\\move.txt", "m")
check{"File.Move", {path("a\\b\\move.txt"), path("t")}, {}, 0}
expect({read("a\\b\\move.txt"), read("t\\move.txt")}, {nil, "m"}, "moved")

-- The status window without a callback: the project's own functions are
-- the ones called.
local titles, messages, statusTexts = {}, {}, {}
local saved = {SetTitle = StatusDlg.SetTitle, SetMessage = StatusDlg.SetMessage, SetStatusText = StatusDlg.SetStatusText}
StatusDlg.SetTitle = function(text) titles[#titles + 1] = text end
StatusDlg.SetMessage = function(text) messages[#messages + 1] = text end
StatusDlg.SetStatusText = function(text) statusTexts[#statusTexts + 1] = text end
Folder.Create(path("a rather long folder name for the status window"))
local longSource = write("a rather long folder name for the status window\\source file.bin", "s")
StatusDlg.Show()
check{"File.Copy", {longSource, path("out")}, {}, 0}
StatusDlg.Hide()
for name, f in pairs(saved) do StatusDlg[name] = f end
expect(titles[1], "Copying", "title")
expect(messages[1], "From: " .. String.AbbreviateFilePath(longSource, 45), "source line")
expect(statusTexts[1], "To: " .. String.AbbreviateFilePath(path("out\\source file.bin"), 45), "destination line")

-- Finding: a sub-folder, its contents, then the folder's own matches.
Folder.Create(path("f\\sub"))
write("f\\sub\\x.txt", "x")
write("f\\y.txt", "y")
check{"File.Find", {path("f"), "*.txt", true, true}, {{path("f\\sub"), path("f\\sub\\x.txt"), path("f\\y.txt")}}, 0}
check{"File.Find", {path("f") .. "\\", "*.txt"}, {{path("f\\y.txt")}}, 0}
local folders, files = {}, {}
check{"File.Find", {path("f"), "*.txt", true, false,
                    function(p) folders[#folders + 1] = p end, function(p) files[#files + 1] = p end},
      {{path("f\\sub\\x.txt"), path("f\\y.txt")}}, 0}
expect({folders, files}, {{path("f\\sub")}, {path("f\\sub\\x.txt"), path("f\\y.txt")}}, "both callbacks")
folders = {}
check{"File.Find", {path("f"), "*.txt", true, true, function(p) folders[#folders + 1] = p end},
      {{path("f\\sub"), path("f\\sub\\x.txt"), path("f\\y.txt")}}, 0}
expect(folders, {path("f\\sub")}, "folder callback alone")
Folder.Create(path("f\\sub2"))
check{"File.Find", {path("f"), "*", true, true, function() return false end}, {{path("f\\sub")}}, 0}
check{"File.Find", {path("f"), "*.none"}, {nil}, 0}
check{"File.Find", {path("none"), "*"}, {nil}, 1002}
check{"File.Find", {path("f"), "*", nil, n = 3}, error = "Argument 3 must be of type boolean."}

-- Deleting: a hidden file is passed over when not included.
Folder.Create(path("d"))
write("d\\1.txt", "1")
write("d\\2.txt", "2")
write("d\\h.txt", "h")
File.SetAttributes(path("d\\h.txt"), {Hidden = true})
check{"File.Delete", {path("d\\*.txt")}, {}, 0}
expect({read("d\\1.txt"), read("d\\2.txt"), read("d\\h.txt")}, {nil, nil, "h"}, "only the hidden file stays")
check{"File.Delete", {path("d\\*.txt"), false, false, true, function() return false end}, {}, 1027}
expect(read("d\\h.txt"), "h", "stopped before deleting")
check{"File.Delete", {path("d\\*.txt"), false, false, true}, {}, 0}
check{"File.Delete", {"d.txt"}, {}, 1019}

-- Installing.
Folder.Create(path("inst"))
write("inst\\new.dll", "new")
write("inst\\old.dll", "old")
check{"File.Install", {path("inst\\none.dll"), path("inst\\old.dll")}, {false}, 1000}
check{"File.Install", {path("inst\\new.dll"), path("inst\\old.dll"), 3}, {false}, 0}
check{"File.Install", {path("inst\\new.dll"), path("inst\\old.dll"), 99}, {false}, 0}
check{"File.Install", {path("inst\\new.dll"), path("inst\\old.dll"), 2, false, false, function() return false end},
      {false}, 1023}
expect(read("inst\\old.dll"), "old", "old file intact")
check{"File.Install", {path("inst\\new.dll"), path("inst\\old.dll"), 6, false, false, nil,
                       function() return false end}, {false}, 0}
expect(read("inst\\old.dll"), "old", "the overwrite callback said no")
check{"File.Install", {path("inst\\new.dll"), path("INST\\NEW.DLL"), 2}, {false}, 0}
expect(read("inst\\new.dll"), "new", "installed onto itself")
AnswerNextBox("No")
File.SetAttributes(path("inst\\old.dll"), {Normal = true})
check{"File.Install", {path("inst\\new.dll"), path("inst\\old.dll"), 5}, {false}, 0}
local box = AnsweredBox()
expect(box:sub(1, 8), "Notice: ", "box caption")
expect(read("inst\\old.dll"), "old", "answered No")
-- Mode 6 without an overwrite callback acts as mode 0: no versions, replaced.
check{"File.Install", {path("inst\\new.dll"), path("inst\\old.dll"), 6}, {true}, 0}
expect(read("inst\\old.dll"), "new", "installed")
check{"File.Install", {path("inst\\new.dll"), path("inst\\sub\\new.dll"), 0, nil, n = 4},
      error = "Argument 4 must be of type boolean."}
-- A mode that is no number, a nil given among them, is mode 0.
for _, v in notNumbers() do
  write("inst\\old.dll", "old")
  check{"File.Install", {path("inst\\new.dll"), path("inst\\old.dll"), v, n = 3}, {true}, 0}
  expect(read("inst\\old.dll"), "new", "installed in mode 0")
end

-- Renaming.
write("r.txt", "r")
check{"File.Rename", {path("r.txt"), path("R.TXT")}, {}, 0}
check{"File.Rename", {path("r.txt"), path("digits.txt")}, {}, 1033}
check{"File.Rename", {path("none.txt"), path("other.txt")}, {}, 1021}
check{"File.Rename", {path("r.txt"), path("no\\such\\r.txt")}, {}, 1021}
check{"File.Rename", {path("r.txt"), path("r2.txt")}, {}, 0}

-- Work for the next start: a RunOnce value named by the quoted path.
local runOnce = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce"
check{"File.RunOnReboot", {"C:\\qz-test\\p.exe", "-a"}, {}, 0}
check{"Registry.GetValue", {3, runOnce, "\"C:\\qz-test\\p.exe\"", false}, {"\"C:\\qz-test\\p.exe\" -a"}, 0}
check{"File.RunOnReboot", {"\"C:\\qz-test\\p.exe\""}, {}, 0}
check{"Registry.GetValue", {3, runOnce, "\"C:\\qz-test\\p.exe\"", false}, {"\"C:\\qz-test\\p.exe\""}, 0}
Registry.DeleteValue(3, runOnce, "\"C:\\qz-test\\p.exe\"")
check{"File.DeleteOnReboot", {path("r2.txt")}, {}, 0}
expect(PendingRenames():find("r2.txt", 1, true) ~= nil, true, "deletion scheduled")
check{"File.MoveOnReboot", {path("r2.txt"), path("r3.txt")}, {}, 0}

-- Programs: the exit code when waiting, the show state mapped once.
check{"File.Run", {VERSIONED_PROGRAM, "7", "", 1, true}, {7}, 0}
check{"File.Run", {VERSIONED_PROGRAM, "7"}, {0}, 0}
for _, case in ipairs({{0, "0"}, {1, "1"}, {2, "3"}, {3, "3"}, {6, "6"}, {7, "7"}}) do
  os.remove(path("show.txt"))
  check{"File.Run", {VERSIONED_PROGRAM, "0 \"" .. path("show.txt") .. "\"", "", case[1], true}, {0}, 0}
  expect(read("show.txt"), case[2], "show " .. case[1])
end
-- A show state that is no number, a nil given among them, is 0.
for _, v in notNumbers() do
  os.remove(path("show.txt"))
  check{"File.Run", {VERSIONED_PROGRAM, "0 \"" .. path("show.txt") .. "\"", "", v, true, n = 5}, {0}, 0}
  expect(read("show.txt"), "0", "show state")
end
check{"File.Run", {path("none.exe")}, {0}, 1013}
check{"File.Run", {VERSIONED_PROGRAM, string.rep("a", 40000), "", 1, true}, {0}, 1013}
local details = {}
check{"File.RunAs", {path("none.exe"), nil, nil, nil, nil, "nobody", "secret", nil, nil, {NewConsole = true}, details},
      {0}, 1013}
expect(type(details.ErrorCode), "number", "ErrorCode")
expect(details.ErrorMsg ~= "", true, "ErrorMsg")
-- Logon flags of any size are clamped like every script number.
for _, flags in ipairs{-1, 2^40, -2^40, 0/0} do
  check{"File.RunAs", {path("none.exe"), nil, nil, nil, nil, "nobody", "secret", nil, flags}, {0}, 1013}
end
-- A show state or logon flags that are no number are 0 (nil their defaults).
for _, v in notNumbers() do
  check{"File.RunAs", {path("none.exe"), nil, nil, v, nil, "nobody", "secret", nil, v, n = 9}, {0}, 1013}
end

-- The shell through its failures, and the program that opens a file type.
check{"File.Open", {path("none.doc")}, {}, 1000}
for _, v in notNumbers() do
  check{"File.Open", {path("none.doc"), "", v, n = 3}, {}, 1000}
end
check{"File.Print", {path("none.doc")}, {}, 1000}
local viewer = File.GetDefaultViewer("TXT")
local code = Application.GetLastError()
check{"File.GetDefaultViewer", {".txt"}, {viewer}, code}
-- Wine's classes root holds no classes of the current user: the test class
-- goes there itself, and is removed again.
local class = "QZTestFileLibrary.Class"
Registry.SetValue(0, ".qzfiletest", "", "QZTestFileLibrary.Class", 1)
check{"File.GetDefaultViewer", {"qzfiletest"}, {""}, 1016}
Registry.SetValue(0, class .. "\\shell\\open\\command", "", "C:\\windows\\command.com %1", 1)
check{"File.GetDefaultViewer", {"qzfiletest"}, {""}, 1017}
Registry.SetValue(0, class .. "\\shell\\open\\command", "", "C:\\qz\\none.exe %1", 1)
check{"File.GetDefaultViewer", {"qzfiletest"}, {""}, 1018}
Registry.DeleteKey(0, ".qzfiletest")
Registry.DeleteKey(0, class)
check{"File.GetDefaultViewer", {"qzfiletest"}, {""}, 1015}

Folder.DeleteTree(root)
