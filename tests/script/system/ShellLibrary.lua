-- The Shell library on a scratch folder (ScratchFolder). Shortcuts are read
-- by ReadShortcut, a .lnk reader of the test program; TestProgram ends with
-- the exit code of its first argument after the milliseconds of its second.
-- AnswerNextBox and AnsweredBox close and read the next box the test shows.
local dir = ScratchFolder
local target = TestProgram

check{"Shell.CreateShortcut", {dir .. "\\a\\b", "t", target, "-x", "", "", 0, 1,
                               {ctrl = true, alt = true, keycode = 65}, "d"}, {}, 0}
local link = ReadShortcut(dir .. "\\a\\b\\t.lnk")
expect(link and link.hotkey, 0x0641, "hot key of ctrl, alt and A")
expect(link and link.icon, target, "an empty icon file means the target")
expect(link and link.arguments, "-x", "arguments")
expect(link and link.description, "d", "description")
check{"Shell.CreateShortcut", {dir, "k", target, "", "", "", 0, 1, {Ctrl = true, SHIFT = true, keycode = 65}}, {}, 0}
expect(ReadShortcut(dir .. "\\k.lnk").hotkey, 0x0041, "keys in another case are ignored")
check{"Shell.CreateShortcut", {dir, "i", target, "", "", target, 3, 7, nil, nil, n = 10}, {}, 0}
expect(ReadShortcut(dir .. "\\i.lnk").iconIndex, 3, "icon index")
expect(ReadShortcut(dir .. "\\i.lnk").show, 7, "show command")

WriteFileBytes(dir .. "\\u.url", "[InternetShortcut]\r\nURL=http://127.0.0.1/\r\n")
check{"Shell.CreateShortcut", {dir, "u", target}, {}, 0}
expect(ReadFileBytes(dir .. "\\u.url"), nil, "the .url shortcut gave way")
expect(ReadShortcut(dir .. "\\u.lnk") ~= nil, true, "a .lnk shortcut took its place")

local long = string.rep("n", 250 - #dir - 5)
check{"Shell.CreateShortcut", {dir, long, target}, {}, 2302}
expect(ReadFileBytes(dir .. "\\" .. long .. ".lnk"), nil, "nothing written for a path of 250 characters")
check{"Shell.CreateShortcut", {dir, long:sub(2), target}, {}, 0}
WriteFileBytes(dir .. "\\file", "x")
check{"Shell.CreateShortcut", {dir .. "\\file\\sub", "t", target}, {}, 2300}

check{"Shell.DeleteShortcut", {dir, "u"}, {}, 0}
expect(ReadFileBytes(dir .. "\\u.lnk"), nil, "deleted")
check{"Shell.DeleteShortcut", {dir, "none"}, {}, 0}

check{"Shell.Execute", {target, "open", "7", "", 1, true}, {7}, 0}
check{"Shell.Execute", {target, "open", "3221225477", "", 1, true}, {3221225477}, 0}
check{"Shell.Execute", {target, "open", "7"}, {0}, 0}
AnswerNextBox()
check{"Shell.Execute", {dir .. "\\missing.exe"}, {0}, 1000}
expect((AnsweredBox():gsub("%s+$", "")), "Error: File not found.", "the shell's own box")
local started = TickCount()
check{"Shell.Execute", {target, "open", "0 400", "", 1, true}, {0}, 0}
expect(TickCount() - started >= 400, true, "the wait lasts until the program ends")
started = TickCount()
check{"Shell.Execute", {target, "open", "0 2000", dir, 0, false}, {0}, 0}
expect(TickCount() - started < 2000, true, "no wait without the flag")

check{"Shell.GetFolder", {38}, {ProgramFilesDir}, 0}
check{"Shell.GetFolder", {1000}, {""}, 2304}
-- A folder number that is no number is 0, the desktop.
check{"Shell.GetFolder", {0}, {os.getenv("USERPROFILE") .. "\\Desktop"}, 0}
for _, v in notNumbers() do
    check{"Shell.GetFolder", {v, n = 1}, {os.getenv("USERPROFILE") .. "\\Desktop"}, 0}
end

check{"Shell.CreateShortcut", {dir, "t"}, error = "3 arguments required."}
check{"Shell.CreateShortcut", {dir, "t", target, nil, n = 4}, error = "Argument 4 must be of type string."}
check{"Shell.CreateShortcut", {dir, "t", target, "", "", "", 0, 1, "keys"}, error = "Argument 9 must be of type table."}
check{"Shell.Execute", {target, nil, n = 2}, error = "Argument 2 must be of type string."}
check{"Shell.Execute", {target, "open", "7", "", 1, "yes"}, error = "Argument 6 must be of type boolean."}
check{"Shell.GetFolder", {}, error = "1 arguments required."}
