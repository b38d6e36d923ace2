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

-- Wine's Tahoma with its family renamed QZTest, written to the path: the
-- system takes it as a font of its own, not as a copy of one it has.
function WineFontCopy(path)
    local tahoma = assert(ReadFileBytes("Z:\\usr\\share\\wine\\fonts\\tahoma.ttf"))
    WriteFileBytes(path, (tahoma:gsub("Tahoma", "QZTest"):gsub("%zT%za%zh%zo%zm%za", "\0Q\0Z\0T\0e\0s\0t")))
    return path
end
