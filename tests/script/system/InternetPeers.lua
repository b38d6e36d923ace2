-- Run before the HTTP and FTPWI check files: where the test's own peers
-- listen (internet_peers.py) and what they logged.
HttpPort = tonumber(os.getenv("QZ_HTTP_PORT"))
HttpBase = "http://127.0.0.1:" .. HttpPort
FtpPort = tonumber(os.getenv("QZ_FTP_PORT"))
FtpBase = "ftp://127.0.0.1"
FtpRoot = os.getenv("QZ_FTP_ROOT")
ProxyPort = tonumber(os.getenv("QZ_PROXY_PORT"))
DeadPort = tonumber(os.getenv("QZ_DEAD_PORT"))

-- The bytes the peers serve for a size: byte i is i mod 251.
function Pattern(size)
    local bytes = {}
    for i = 0, size - 1 do bytes[#bytes + 1] = string.char(i % 251) end
    return table.concat(bytes)
end

-- The requests logged since the last call.
local seen = 0
function NewRequests()
    local lines = {}
    local n = 0
    for line in io.lines(os.getenv("QZ_PEER_LOG")) do
        n = n + 1
        if n > seen then lines[#lines + 1] = line end
    end
    seen = n
    return lines
end

function CountMatching(lines, pattern)
    local count = 0
    for _, line in ipairs(lines) do
        if string.find(line, pattern) then count = count + 1 end
    end
    return count
end

-- A callback that keeps every report it gets and answers as told.
function Recorder(answer)
    local calls = {}
    return calls, function(...)
        calls[#calls + 1] = {...}
        if type(answer) == "function" then return answer(...) end
        return answer
    end
end
