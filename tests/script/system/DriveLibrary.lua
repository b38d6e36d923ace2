-- Drive: the drives of the machine (C: and Z: here, no CD), their types,
-- sizes and volume facts. Free space moves while other programs write, so
-- sizes are compared by their totals.
check{"Drive.GetSize", {""}, {-1}, 2102}
check{"Drive.GetFreeSpace", {""}, {-1}, 2101}
check{"Drive.GetUsedSpace", {""}, {-1}, 2103}
check{"Drive.GetSize", {"Q:\\"}, {-1}, 2102}
check{"Drive.GetFreeSpace", {"Q"}, {-1}, 2101}
check{"Drive.GetUsedSpace", {"Q:\\x"}, {-1}, 2103}
check{"Drive.GetSize", {}, error = "1 arguments required."}
check{"Drive.GetSize", {{}}, error = "Argument 1 must be of type string."}

-- Every spelling of drive C asks about the same root.
local size = Drive.GetSize("C")
expect(size > 0, true, "drive C has a size")
for _, spelling in ipairs{"C:", "C:\\", "C:\\windows", "c:\\no\\such\\folder"} do
  check{"Drive.GetSize", {spelling}, {size}, 0}
end
local free = Drive.GetFreeSpace("C:\\")
local used = Drive.GetUsedSpace("C")
expect(free >= 0 and used >= 0, true, "free and used bytes")
expect(math.abs(free + used - size) < 256 * 1024 * 1024, true, "free and used make the size")
expect(math.floor(size) == size, true, "whole bytes")

check{"Drive.GetType", {"C"}, {3}, 0}
check{"Drive.GetType", {"Q"}, {1}, 0}
check{"Drive.GetType", {"Q:\\folder"}, {1}, 0}

local drives = Drive.Enumerate()
local listed = {}
for _, drive in ipairs(drives) do listed[drive:upper()] = true end
expect(listed["C:\\"] and listed["Z:\\"], true, "C: and Z: are listed")

local info = Drive.GetInformation("C:\\")
expect(type(info), "table", "volume facts of C")
expect(type(info.Label), "string", "label")
expect(type(info.FileSystem), "string", "file system")
expect(type(info.SerialNumber), "number", "serial number")
expect(info.SerialNumber >= -2147483648 and info.SerialNumber < 2147483648, true, "serial read as signed 32 bits")
expect(type(info.DisplayName) == "string" and #info.DisplayName > 0, true, "display name")
check{"Drive.GetInformation", {"Q"}, {nil}, 2104}
check{"Drive.GetInformation", {""}, {nil}, 2104}

-- No CD drive: the door cannot be opened.
check{"Drive.Eject", {""}, {}, 2100}
check{"Drive.Eject", {"Q"}, {}, 2100}
check{"Drive.Eject", {"\255"}, {}, 2100}
