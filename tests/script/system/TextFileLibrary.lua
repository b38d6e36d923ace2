-- The TextFile library on files of a scratch folder (ScratchFolder); files
-- are written and read as bytes by ReadFileBytes and WriteFileBytes.
local dir = ScratchFolder
local f = dir .. "\\lines.txt"
WriteFileBytes(f, "a\r\n\r\nb")
check{"TextFile.ReadToTable", {f}, {{"a", "", "b"}}, 0}
check{"TextFile.ReadToString", {f}, {"a\r\n\r\nb"}, 0}
WriteFileBytes(f, "a\nb")
check{"TextFile.ReadToTable", {f}, {{"a\nb"}}, 0}
WriteFileBytes(f, "")
check{"TextFile.ReadToTable", {f}, {nil}, 0}
check{"TextFile.ReadToString", {f}, {""}, 0}
check{"TextFile.ReadToString", {dir .. "\\missing.txt"}, {""}, 1000}
check{"TextFile.ReadToTable", {dir .. "\\missing.txt"}, {nil}, 1000}
check{"TextFile.ReadToString", {dir}, {""}, 1900}

local zero = "a\0b" .. string.rep("c", 9000) .. "\0d"
WriteFileBytes(f, zero)
check{"TextFile.ReadToString", {f}, {zero}, 0}

local w = dir .. "\\written.txt"
check{"TextFile.WriteFromTable", {w, {"x", "y"}}, {}, 0}
expect(ReadFileBytes(w), "x\r\ny", "no line break at the end")
check{"TextFile.WriteFromTable", {w, {"z"}, true}, {}, 0}
expect(ReadFileBytes(w), "x\r\nyz", "appended directly")
check{"TextFile.WriteFromTable", {w, {1.5, true, "q", "\r\n"}}, {}, 0}
expect(ReadFileBytes(w), "1.5\r\n\r\nq", "numbers as text, other values as nothing")
check{"TextFile.WriteFromString", {w, "abc"}, {}, 0}
check{"TextFile.WriteFromString", {w, "def", true}, {}, 0}
expect(ReadFileBytes(w), "abcdef", "string appended")
check{"TextFile.WriteFromString", {w, "n\0", false}, {}, 0}
expect(ReadFileBytes(w), "n\0", "replaced, zero byte kept")
check{"TextFile.WriteFromString", {dir .. "\\new.txt", "t", true}, {}, 0}
expect(ReadFileBytes(dir .. "\\new.txt"), "t", "appending to a missing file makes it")
check{"TextFile.WriteFromString", {dir, "x"}, {}, 1902}

local big = dir .. "\\big.txt"
WriteFileBytes(big, string.rep("b", 10485760))
check{"TextFile.ReadToString", {big}, {string.rep("b", 10485760)}, 0}
WriteFileBytes(big, string.rep("b", 10485761))
check{"TextFile.ReadToString", {big}, {""}, 1901}
check{"TextFile.WriteFromString", {big, "s", true}, {}, 1901}
expect(#ReadFileBytes(big), 10485761, "an unreadable file is not replaced when appending")
check{"TextFile.WriteFromTable", {big, {"s"}, true}, {}, 1901}
check{"TextFile.WriteFromString", {big, "small"}, {}, 0}
expect(ReadFileBytes(big), "small", "a large file is replaced")

check{"TextFile.WriteFromString", {w, "x", nil, n = 3}, error = "Argument 3 must be of type boolean."}
check{"TextFile.WriteFromTable", {w, "x"}, error = "Argument 2 must be of type table."}
check{"TextFile.ReadToString", {}, error = "1 arguments required."}
