-- The INIFile library on files of a scratch folder (ScratchFolder); files
-- are written and read as bytes by ReadFileBytes and WriteFileBytes.
local dir = ScratchFolder
local new = dir .. "\\new.ini"
check{"INIFile.GetValue", {new, "s", "v"}, {""}, 1000}
check{"INIFile.SetValue", {new, "s", "v", "x"}, {}, 0}
expect(ReadFileBytes(new):find("[s]", 1, true) ~= nil and ReadFileBytes(new):find("v=x", 1, true) ~= nil, true, "file made")
check{"INIFile.GetValue", {new, "s", "v"}, {"x"}, 0}
check{"INIFile.GetValue", {new, "s", "missing"}, {""}, 0}
check{"INIFile.SetValue", {dir .. "\\no\\such.ini", "s", "v", "x"}, {}, 1502}

local f = dir .. "\\f.ini"
WriteFileBytes(f, "[a]\r\nk=1\r\nbare line\r\nj=2\r\n[b]\r\nlong=" .. string.rep("y", 9000) .. "\r\n")
check{"INIFile.GetValue", {f, "b", "long"}, {string.rep("y", 8191)}, 0}
check{"INIFile.GetSectionNames", {f}, {{"a", "b"}}, 0}
check{"INIFile.GetValueNames", {f, "a"}, {{"k", "", "j"}}, 0}
check{"INIFile.GetValueNames", {f, "missing"}, {nil}, 0}
check{"INIFile.DeleteValue", {f, "a", "k"}, {}, 0}
expect(ReadFileBytes(f):find("k=1", 1, true), nil, "value deleted")
check{"INIFile.DeleteSection", {f, "b"}, {}, 0}
expect(ReadFileBytes(f):find("[b]", 1, true), nil, "section deleted")
check{"INIFile.GetSectionNames", {f}, {{"a"}}, 0}

-- Texts the system's profile functions cannot take are refused with the
-- function's code, nothing written.
local big = string.rep("B", 100000)
local kept = ReadFileBytes(f)
for _, call in ipairs{
    {"INIFile.SetValue", {f, big, "Label1", big}, 1502},
    {"INIFile.SetValue", {f, "a", "k", string.rep("v", 32767)}, 1502},
    {"INIFile.SetValue", {0/0, big, "Label1", big}, 1502},
    {"INIFile.DeleteValue", {f, "", big}, 1501},
    {"INIFile.DeleteSection", {f, big}, 1500},
    {"INIFile.GetValue", {f, big, "k"}, {""}, 0},
    {"INIFile.GetValueNames", {f, big}, {nil}, 0},
} do
    local results = #call == 4 and call[3] or {}
    check{call[1], call[2], results, call[#call]}
end
expect(ReadFileBytes(f), kept, "nothing written for a refused text")
check{"INIFile.SetValue", {f, "a", "long", string.rep("v", 32766)}, {}, 0}
check{"INIFile.DeleteValue", {f, "a", "long"}, {}, 0}

local missing = dir .. "\\missing.ini"
check{"INIFile.GetSectionNames", {missing}, {nil}, 1000}
check{"INIFile.GetValueNames", {missing, "a"}, {nil}, 1000}
check{"INIFile.DeleteValue", {missing, "a", "k"}, {}, 1000}
check{"INIFile.DeleteSection", {missing, "a"}, {}, 1000}
expect(ReadFileBytes(missing), nil, "no file made by a deletion")

check{"INIFile.SetValue", {new, "s", "v"}, error = "4 arguments required."}
check{"INIFile.GetValue", {new, {}, "v"}, error = "Argument 2 must be of type string."}
