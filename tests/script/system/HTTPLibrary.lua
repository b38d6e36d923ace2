-- The HTTP library against the test's own server.
local u, p = HttpBase, HttpPort
local dir = ScratchFolder

-- Sizes and statuses.
check{"HTTP.GetFileSize", {u .. "/file20000", 0, 20, p}, {20000}, 0}
check{"HTTP.GetFileSize", {u .. "/404", 0, 20, p}, {-1}, 2515}
local info = HTTP.GetHTTPErrorInfo()
expect({info.Number, info.Status, type(info.Message)}, {0, 404, "string"}, "404 error info")
check{"HTTP.GetFileSize", {u .. "/nolength", 0, 20, p}, {-1}, 0}
check{"HTTP.GetFileSize", {u .. "/400", 0, 20, p}, {-1}, 2513}
check{"HTTP.GetFileSize", {u .. "/403", 0, 20, p}, {-1}, 2514}
check{"HTTP.GetFileSize", {u .. "/405", 0, 20, p}, {-1}, 2505}
check{"HTTP.GetFileSize", {u .. "/500", 0, 20, p}, {-1}, 2516}
check{"HTTP.GetFileSize", {u .. "/503", 0, 20, p}, {-1}, 2517}
check{"HTTP.GetFileSize", {u .. "/big", 0, 20, p}, {3000000000}, 0}
check{"HTTP.GetFileSize", {"http://127.0.0.1:1/file10", 0, 20, p}, {10}, 0}
check{"HTTP.GetFileSize", {"127.0.0.1/file10", nil, nil, p}, {10}, 0}
local requests = NewRequests()
expect(requests[#requests], "GET /file10 UA=Quorvela 8.0", "the request and the client's name")
check{"HTTP.GetFileSize", {"http://127.0.0.1/file10", 0, 20, DeadPort}, {-1}, 2502}
expect(HTTP.GetHTTPErrorInfo().Number, 12029, "no server at the port")
expect(HTTP.GetHTTPErrorInfo().Status, 200, "no status was read")

-- Bad addresses and peers end with a code.
check{"HTTP.GetFileSize", {"", 0, 20, p}, {-1}, 2502}
HTTP.GetFileSize(u .. "/" .. string.rep("a", 3000), 0, 20, p)
expect(Application.GetLastError() ~= 0, true, "3000-character URL")
local started = os.time()
check{"HTTP.GetFileSize", {u .. "/silent", 0, 2, p}, {-1}, 2502}
expect(HTTP.GetHTTPErrorInfo().Number ~= 0, true, "silent peer times out")
expect(os.time() - started < 15, true, "silent peer within the time-out")

-- Downloads.
local target = dir .. "\\new1\\new2\\file.bin"
check{"HTTP.Download", {u .. "/file20000", target, 0, 20, p}, {}, 0}
expect(ReadFileBytes(target) == Pattern(20000), true, "downloaded bytes")
info = HTTP.GetHTTPErrorInfo()
expect({info.Number, info.Status}, {0, 200}, "download error info")
check{"HTTP.Download", {u .. "/short", dir .. "\\short.bin", 0, 20, p}, {}, 2506}
expect(ReadFileBytes(dir .. "\\short.bin") == Pattern(4000), true, "the part received is kept where no file stood")
WriteFileBytes(dir .. "\\keep.bin", "earlier")
check{"HTTP.Download", {u .. "/short", dir .. "\\keep.bin", 0, 20, p}, {}, 2506}
check{"HTTP.Download", {u .. "/404", dir .. "\\keep.bin", 0, 20, p}, {}, 2515}
expect(ReadFileBytes(dir .. "\\keep.bin"), "earlier", "a file that stood survives failures")
check{"HTTP.Download", {u .. "/file10", dir .. "\\keep.bin", 0, 20, p}, {}, 0}
expect(ReadFileBytes(dir .. "\\keep.bin") == Pattern(10), true, "success replaces it")
check{"HTTP.Download", {u .. "/file10", dir .. "\\keep.bin\\x\\y.bin", 0, 20, p}, {}, 2504}

-- Progress through the callback.
local calls, record = Recorder(true)
check{"HTTP.Download", {u .. "/file20000", dir .. "\\cb.bin", 0, 20, p, nil, nil, record}, {}, 0}
expect(calls[1][6], "Initializing...", "first report")
local last = calls[#calls]
expect({last[1], last[2], last[5], last[6]}, {20000, 20000, "00:00", ""}, "last report")
calls, record = Recorder(true)
check{"HTTP.Download", {u .. "/nolength", dir .. "\\nolength.bin", 0, 20, p, nil, nil, record}, {}, 0}
last = calls[#calls]
expect({last[1], last[2], last[4]}, {0, 0, 4294967295}, "last report without a length")
expect(#ReadFileBytes(dir .. "\\nolength.bin"), 3000, "body without a length")

-- Stopping: false, an error, a closing application.
WriteFileBytes(dir .. "\\old.bin", "old")
calls, record = Recorder(function(done, total, rate, left, text, message) return message ~= "" end)
check{"HTTP.Download", {u .. "/slow", dir .. "\\old.bin", 0, 20, p, nil, nil, record}, {}, 1027}
expect(ReadFileBytes(dir .. "\\old.bin"), "old", "a cancelled download leaves the earlier file")
check{"HTTP.Download", {u .. "/slow", dir .. "\\old.bin", 0, 20, p, nil, nil,
                        function() error("__NOREPORT__", 0) end}, {}, 1028}
calls, record = Recorder(function(done) if done > 0 then RequestExit() end return true end)
check{"HTTP.Download", {u .. "/slow", dir .. "\\old.bin", 0, 20, p, nil, nil, record}, {}, 2508}
expect(HTTP.GetHTTPErrorInfo().Number, 12017, "closing cancels the transfer")
CancelExit()
expect(ReadFileBytes(dir .. "\\old.bin"), "old", "after the close")
check{"HTTP.Download", {u .. "/file10", dir .. "\\s.bin", 0, 20, p, nil, nil, "not a function"}, {}, 0}

-- Submits.
check{"HTTP.Submit", {u .. "/echo", {a = "1"}, 0, 20, p}, {"a=1"}, 0}
NewRequests()
check{"HTTP.Submit", {u .. "/echo", {a = "1"}, nil, 20, p}, {"a=1"}, 0}
expect(NewRequests()[1], "GET /echo?a=1 UA=Quorvela 8.0", "the default method")
check{"HTTP.Submit", {u .. "/echo?z=2", {a = "1"}, 1, 20, p}, {"z=2&a=1"}, 0}
check{"HTTP.Submit", {u .. "/echo", {v = "x;"}, 0, 20, p}, {"v=x%3b"}, 0}
check{"HTTP.Submit", {u .. "/echo", {v = "a;;b"}, 0, 20, p}, {"v=a%3b%3bb"}, 0}
check{"HTTP.Submit", {u .. "/echo", {"x"}, 0, 20, p}, {"1=x"}, 0}
check{"HTTP.Submit", {u .. "/echo", {}, 0, 20, p}, {""}, 0}
check{"HTTP.Submit", {u .. "/404", {a = "1"}, 0, 20, p}, {""}, 2515}
check{"HTTP.Submit", {u .. "/endless", {}, 1, 20, p}, {""}, 2510}
check{"HTTP.Submit", {u .. "/echo", "a=1"}, error = "Argument 2 must be of type table."}

-- Logins and proxies.
NewRequests()
-- A refused login first: the system keeps a login that worked for the run.
check{"HTTP.GetFileSize", {u .. "/auth", 0, 20, p, {UserName = "u", Password = "wrong"}}, {-1}, 2505}
expect(HTTP.GetHTTPErrorInfo().Status, 401, "refused login")
local sends = CountMatching(NewRequests(), "^GET /auth")
expect(sends <= 22, true, "requests of a refused login: " .. sends)
check{"HTTP.GetFileSize", {u .. "/auth", 0, 20, p, {UserName = "u", Password = "p"}}, {7}, 0}
NewRequests()
check{"HTTP.GetFileSize", {u .. "/auth", 0, 20, p, "u:p"}, error = "Argument 5 must be of type table."}
check{"HTTP.GetFileSize", {u .. "/file10", 0, 20, p, nil, {PServerAddress = "127.0.0.1:" .. ProxyPort}}, {10}, 0}
expect(NewRequests()[1], "PROXY GET http://127.0.0.1:" .. p .. "/file10", "through the proxy")

-- Connection tests and state.
check{"HTTP.TestConnection", {u .. "/500", 20, p}, {false}, 0}
expect(HTTP.GetHTTPErrorInfo().Status, 500, "test of a failing page")
check{"HTTP.TestConnection", {u .. "/file10", 20, p}, {true}, 0}
local state = HTTP.GetConnectionState()
expect({type(state), type(state.Connected), type(state.LAN)}, {"table", "boolean", "boolean"}, "connection state")
info = HTTP.GetHTTPErrorInfo()
expect({info.Number, info.Status}, {0, 0}, "the state leaves the error info clear")

-- HTTPS to the peers' self-signed certificate, let through by the script.
local securePort = tonumber(os.getenv("QZ_HTTPS_PORT"))
_IgnoreInvalidCertificate = true
check{"HTTP.DownloadSecure", {"127.0.0.1/file20000", dir .. "\\secure.bin", 0, 20, securePort}, {}, 0}
expect(ReadFileBytes(dir .. "\\secure.bin") == Pattern(20000), true, "bytes over TLS")
check{"HTTP.GetFileSizeSecure", {"https://127.0.0.1/file10", 0, 20, securePort}, {10}, 0}
_IgnoreInvalidCertificate = nil
