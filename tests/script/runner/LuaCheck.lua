-- The Lua side of the check runner, loaded into the engine's own state before
-- a check file runs (in-process by LuaCheck.cpp, in a published engine as part
-- of the project's global functions).
--
--   check{"String.Left", {"abcdef", 3}, {"abc"}, 0}
--   check{"Hotspot.SetPos", {"Go", 1}, error = "3 arguments required."}
--   expect(actual, expected, "what")
--   for _, value in notNumbers() do check{"Audio.Play", {value, n = 1}, {}, 0} end
--
-- A check calls the global function its dotted name gives with the arguments
-- and compares the results (count and value, tables deeply) and, when given,
-- the last error afterwards. With `error` the call must raise that text after
-- its "<location>, Line <n>: " prefix; `location` (optional) compares that
-- prefix without the ": ". Trailing nils of a table constructor are lost, so
-- an argument or result list that ends in nil gives its length as `n`:
-- {"Go", nil, n = 2}. Without `n` trailing nil results are not counted.
--
-- luacheck.run(name, text) runs a check file and returns its report:
--   LUACHECK <name>: <checks> checks, <failures> failed
--   <name>:<line>: <what failed>       (one line per failure)
--   LUACHECK <name> END

luacheck = {}

local fileName, header, checks, failures, callers

local function pack(...)
    return {n = select("#", ...), ...}
end

local function count(list)
    if type(list.n) == "number" then
        return list.n
    end
    return table.maxn(list)
end

local show

local function showTable(value, seen)
    if seen[value] then
        return "<cycle>"
    end
    seen[value] = true
    local parts, keys = {}, {}
    local length = #value
    for i = 1, length do
        parts[#parts + 1] = show(value[i], seen)
    end
    for key in pairs(value) do
        if not (type(key) == "number" and key >= 1 and key <= length and key % 1 == 0) then
            keys[#keys + 1] = key
        end
    end
    table.sort(keys, function(a, b) return show(a, {}) < show(b, {}) end)
    for _, key in ipairs(keys) do
        local shownKey = type(key) == "string" and key:match("^[%a_][%w_]*$") and key or "[" .. show(key, seen) .. "]"
        parts[#parts + 1] = shownKey .. " = " .. show(value[key], seen)
    end
    seen[value] = nil
    return "{" .. table.concat(parts, ", ") .. "}"
end

-- One line of Lua-like text for a value.
show = function(value, seen)
    local kind = type(value)
    if kind == "string" then
        return (string.format("%q", value):gsub("\\\n", "\\n"))
    elseif kind == "number" then
        local text = tostring(value)
        if tonumber(text) ~= value and value == value then
            text = string.format("%.17g", value)
        end
        return text
    elseif kind == "table" then
        return showTable(value, seen or {})
    end
    return tostring(value)
end

local function showList(list, first, last)
    local parts = {}
    for i = first, last do
        parts[#parts + 1] = show(list[i])
    end
    return table.concat(parts, ", ")
end

-- Deep equality: tables by their keys and values, NaN equal to NaN.
local function same(a, b, seen)
    if a == b or (a ~= a and b ~= b) then
        return true
    end
    if type(a) ~= "table" or type(b) ~= "table" then
        return false
    end
    seen = seen or {}
    if seen[a] == b then
        return true
    end
    seen[a] = b
    for key, value in pairs(a) do
        if not same(value, rawget(b, key), seen) then
            return false
        end
    end
    for key in pairs(b) do
        if rawget(a, key) == nil then
            return false
        end
    end
    return true
end

local function fail(line, text)
    failures[#failures + 1] = fileName .. ":" .. line .. ": " .. text
end

-- The line of the check file that called check or expect. The file runs
-- behind one header line, as an event script does.
local function callerLine()
    local info = debug.getinfo(3, "l")
    return info and info.currentline > 1 and info.currentline - 1 or 1
end

-- A chunk that makes the call on the check's own line, so that the engine's
-- current line (and the "Line <n>" of an argument error) is the check's. It
-- carries the file's location, which object lookups read.
local function caller(line)
    local chunk = callers[line]
    if chunk == nil then
        chunk = assert(loadstring(header .. string.rep("\n", line - 1) ..
                                  "local f, a, n = ... return f(unpack(a, 1, n))"))
        callers[line] = chunk
    end
    return chunk
end

local function resolve(dottedName)
    local value = _G
    for part in string.gmatch(dottedName, "[^.]+") do
        if type(value) ~= "table" then
            return nil
        end
        value = value[part]
    end
    return value
end

-- "<location>, Line <n>" and the text of an error message; no location when
-- the message has none.
local function splitError(message)
    if type(message) ~= "string" then
        return nil, message
    end
    local where, line, text = message:match("^(.-), Line (%-?%d+): (.*)$")
    if where == nil then
        return nil, message
    end
    return where .. ", Line " .. line, text
end

local function resultsMatch(expected, got)
    local expectedCount = count(expected)
    local gotCount = got.n - 1
    if type(expected.n) ~= "number" then
        while gotCount > 0 and got[gotCount + 1] == nil do
            gotCount = gotCount - 1
        end
    end
    if gotCount ~= expectedCount then
        return false, gotCount
    end
    for i = 1, expectedCount do
        if not same(expected[i], got[i + 1]) then
            return false, gotCount
        end
    end
    return true, gotCount
end

function check(spec)
    local line = callerLine()
    checks = checks + 1
    if type(spec) ~= "table" or type(spec[1]) ~= "string" then
        fail(line, "check needs a table whose first entry names the function")
        return
    end
    local arguments = spec[2] or {}
    local argumentCount = count(arguments)
    local call = spec[1] .. "(" .. showList(arguments, 1, argumentCount) .. ")"
    local f = resolve(spec[1])
    if type(f) ~= "function" then
        fail(line, call .. ": no such function")
        return
    end

    local got = pack(pcall(caller(line), f, arguments, argumentCount))
    local lastError = Application.GetLastError()

    local ok, expectedText, gotText
    if spec.error ~= nil then
        expectedText = "error " .. show(spec.error)
        if spec.location ~= nil then
            expectedText = expectedText .. " at " .. show(spec.location)
        end
        local where, text = splitError(got[2])
        ok = not got[1] and text == spec.error and (spec.location == nil or where == spec.location)
    else
        local expected = spec[3] or {}
        expectedText = "(" .. showList(expected, 1, count(expected)) .. ")"
        if got[1] then
            ok = resultsMatch(expected, got)
        end
    end
    if got[1] then
        local _, gotCount = resultsMatch(spec[3] or {}, got)
        gotText = "(" .. showList(got, 2, gotCount + 1) .. ")"
    else
        gotText = "error " .. show(got[2])
    end
    if spec[4] ~= nil then
        expectedText = expectedText .. ", last error " .. show(spec[4])
        gotText = gotText .. ", last error " .. show(lastError)
        ok = ok and lastError == spec[4]
    end
    if not ok then
        fail(line, call .. ": expected " .. expectedText .. ", got " .. gotText)
    end
end

-- The values a number argument may be given that are no number: nil, a
-- text, a table and a boolean, in that order (for i, value in notNumbers()).
-- Give the argument list its n, as the value may be nil.
function notNumbers()
    local values = {nil, "x", {}, true}
    local i = 0
    return function()
        i = i + 1
        if i <= 4 then
            return i, values[i]
        end
    end
end

function expect(actual, expected, what)
    local line = callerLine()
    checks = checks + 1
    if not same(actual, expected) then
        fail(line, (what or "expect") .. ": expected " .. show(expected) .. ", got " .. show(actual))
    end
end

-- Lua's "[string "..."]:<n>:" position of the file's chunk as "<file>:<line>:".
local function filePosition(message)
    if type(message) ~= "string" then
        return show(message)
    end
    return (message:gsub("^%[string \".-\"%]:(%d+):", function(n)
        return fileName .. ":" .. (tonumber(n) - 1) .. ":"
    end))
end

-- The location an event chunk names on its first line, as the engine reads it.
local function chunkLocation(level)
    local info = debug.getinfo(level, "S")
    local firstLine = info and info.source:match("^([^\r\n]*)\r\n")
    return firstLine and firstLine:match("%-%-@@(.*)$")
end

-- The file runs under the location given, else that of the event calling
-- this, else its name: its chunk's first line is "--@@<location>", as an
-- event script's is.
function luacheck.run(name, text, location)
    location = location or chunkLocation(3) or name
    fileName, header, checks, failures, callers = name, "--@@" .. location .. "\r\n", 0, {}, {}
    local source = header .. text
    local chunk, compileError = loadstring(source)
    if chunk == nil then
        failures[#failures + 1] = name .. ": does not compile: " .. filePosition(compileError)
    else
        local errorLine
        local ran, runError = xpcall(chunk, function(message)
            for level = 2, 100 do
                local info = debug.getinfo(level, "Sl")
                if info == nil then
                    break
                end
                if info.source == source then
                    errorLine = info.currentline - 1
                    break
                end
            end
            return message
        end)
        if not ran then
            failures[#failures + 1] = name .. ":" .. (errorLine or "?") .. ": raised outside a check: " ..
                                      filePosition(runError)
        elseif checks == 0 then
            failures[#failures + 1] = name .. ": checks nothing"
        end
    end
    local report = {string.format("LUACHECK %s: %d checks, %d failed", name, checks, #failures)}
    for _, failure in ipairs(failures) do
        report[#report + 1] = failure
    end
    report[#report + 1] = "LUACHECK " .. name .. " END"
    return table.concat(report, "\n")
end
