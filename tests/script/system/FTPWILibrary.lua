-- The FTPWI library against the test's own FTP server.
local f, p = FtpBase, FtpPort
local dir = ScratchFolder

check{"FTPWI.GetFileSize", {f .. "/file20000.bin", nil, nil, 0, 20, p}, {20000}, 0}
check{"FTPWI.GetFileSize", {f .. "/file20000.bin", nil, nil, 0, 20, p, false}, {20000}, 0}
check{"FTPWI.GetFileSize", {f .. "/missing.bin", nil, nil, 0, 20, p}, {-1}, 0}
check{"FTPWI.GetFileSize", {f .. "/pub%5Csub/x.bin", nil, nil, 0, 20, p}, {700}, 0}
check{"FTPWI.GetFileSize", {f .. "/pub\\sub/x.bin", nil, nil, 0, 20, p}, {700}, 0}
check{"FTPWI.GetFileSize", {f .. "/pub%5csub/x.bin", nil, nil, 0, 20, p}, {-1}, 0}
check{"FTPWI.GetFileSize", {f .. "/file20000.bin", nil, nil, 0, 20, DeadPort}, {-1}, 2501}
expect(FTPWI.GetErrorInfo().Number, 12029, "no server at the port")
check{"FTPWI.GetFileSize", {f .. "/x", nil, nil, 0, 20, p, "yes"}, error = "Argument 7 must be of type boolean."}

-- Downloads in both modes.
for _, passive in ipairs({true, false}) do
    local target = dir .. "\\ftp" .. tostring(passive) .. "\\f.bin"
    check{"FTPWI.Download", {f .. "/file20000.bin", target, nil, nil, 0, 20, p, passive}, {}, 0}
    expect(ReadFileBytes(target) == Pattern(20000), true, "downloaded bytes, passive " .. tostring(passive))
end

-- A missing file in folders the login may create.
check{"FTPWI.Download", {f .. "/a/b/file.txt", dir .. "\\ftp\\file.txt", "writer", "secret", 0, 20, p}, {}, 2509}
expect(ReadFileBytes(dir .. "\\ftp\\file.txt"), nil, "no local file")
expect(Folder.DoesExist(FtpRoot .. "\\a\\b"), true, "remote folders made on the way")
check{"FTPWI.Download", {f .. "/missing.bin", dir .. "\\ftp\\m.bin", nil, nil, 0, 20, p}, {}, 2509}
expect(FTPWI.GetErrorInfo().Number ~= 0, true, "open failure number")

-- Progress and stopping.
local calls, record = Recorder(true)
check{"FTPWI.GetFileSize", {f .. "/file20000.bin", nil, nil, 0, 20, p, true, record}, {20000}, 0}
local messages = {}
for _, call in ipairs(calls) do messages[call[1]] = true end
expect(messages["Creating handle."], true, "handle notices over FTP")
WriteFileBytes(dir .. "\\ftp\\old.bin", "old")
calls, record = Recorder(function(done, total, rate, left, text, message) return message ~= "" end)
check{"FTPWI.Download", {f .. "/slow.bin", dir .. "\\ftp\\old.bin", nil, nil, 0, 20, p, true, record}, {}, 1027}
expect(ReadFileBytes(dir .. "\\ftp\\old.bin"), "old", "a cancelled download leaves the earlier file")
calls, record = Recorder(function(done, total, rate, left, text, message) return message ~= "" end)
check{"FTPWI.Download", {f .. "/slow.bin", dir .. "\\ftp\\new.bin", nil, nil, 0, 20, p, true, record}, {}, 1027}
expect(ReadFileBytes(dir .. "\\ftp\\new.bin"), nil, "nothing of a cancelled download stays")
