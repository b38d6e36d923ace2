-- Run before the check files of the file libraries: files written and read
-- as bytes through Lua's own io library, bypassing the libraries.
function ReadFileBytes(path)
    local file = io.open(path, "rb")
    if file == nil then return nil end
    local text = file:read("*a")
    file:close()
    return text
end

function WriteFileBytes(path, text)
    local file = assert(io.open(path, "wb"))
    file:write(text)
    file:close()
end
