-- DLL.CallFunction against kernel32 and the tests' own DLL (TestCallee).
-- TickCount reads the system's tick count beside the library.
local before = TickCount()
local ticks = DLL.CallFunction("kernel32.dll", "GetTickCount", "", 0, 1)
local after = TickCount()
local tickValue = tonumber(ticks)
expect(tickValue ~= nil and tickValue >= before and tickValue <= after, true,
       "GetTickCount's text " .. tostring(ticks) .. " lies between " .. before .. " and " .. after)

check{"DLL.CallFunction", {"kernel32.dll", "lstrlenA", "\"a,b\""}, {"3"}, 0}
check{"DLL.CallFunction", {"kernel32.dll", "lstrlenA", " \"x\"", 0, 1}, {"0"}, 0}
check{"DLL.CallFunction", {"kernel32.dll", "lstrlenA", "\"\""}, {"0"}, 0}
check{"DLL.CallFunction", {"kernel32.dll", "MulDiv", "6,7,1,", 0, 1}, {"42"}, 0}
check{"DLL.CallFunction", {"kernel32.dll", "MulDiv", "6,7,1,,,", 1, 0}, {"42"}, 0}
check{"DLL.CallFunction", {"kernel32.dll", "MulDiv", "6,,1"}, {"0"}, 0}
check{"DLL.CallFunction", {"kernel32.dll", "MulDiv", "4294967295,1,1"}, {"2147483647"}, 0}
check{"DLL.CallFunction", {"kernel32.dll", "MulDiv", "-4294967295,1,2"}, {"-1073741824"}, 0}
check{"DLL.CallFunction", {"kernel32.dll", "MulDiv", "0x10,1,1"}, {"0"}, 0}
check{"DLL.CallFunction", {"kernel32.dll", "MulDiv", "6,7,1", 7}, {""}, 0}

-- Twenty arguments arrive in order; a twenty-first loads nothing.
local twenty, sum = {}, 0
for i = 1, 20 do
  local value = i % 3 == 0 and -i * 1000 or i * 7
  twenty[i] = tostring(value)
  sum = (sum * 31 + value % 2^32) % 2^32
end
if sum >= 2^31 then sum = sum - 2^32 end
check{"DLL.CallFunction", {TestCallee, "Checksum20", table.concat(twenty, ",")}, {tostring(sum)}, 0}
check{"DLL.CallFunction", {TestCallee, "Checksum20", table.concat(twenty, ",") .. ",1"}, {""}, 2402}
check{"DLL.CallFunction", {"no-such-library.dll", "f", table.concat(twenty, ",") .. ",1"}, {""}, 2402}
check{"DLL.CallFunction", {TestCallee, "Checksum20", "1,\"open"}, {""}, 2402}

check{"DLL.CallFunction", {TestCallee, "UpperHalf", "-5"}, {"-1"}, 0}
check{"DLL.CallFunction", {TestCallee, "UpperHalf", "5"}, {"0"}, 0}
check{"DLL.CallFunction", {TestCallee, "HighText", "", 2}, {"a text above 4 GiB"}, 0}
check{"DLL.CallFunction", {TestCallee, "NullText", "", 2}, {""}, 0}
check{"DLL.CallFunction", {TestCallee, "AllOnes"}, {"-1"}, 0}
check{"DLL.CallFunction", {TestCallee, "AllOnes", "1,2,3", 1, 1}, {"-1"}, 0}

check{"DLL.CallFunction", {"no-such-library.dll", "f"}, {""}, 2400}
check{"DLL.CallFunction", {"", "f"}, {""}, 2400}
check{"DLL.CallFunction", {TestCallee, "NoSuchFunction"}, {""}, 2401}
check{"DLL.CallFunction", {TestCallee, ""}, {""}, 2401}

check{"DLL.CallFunction", {"kernel32.dll"}, error = "2 arguments required."}
check{"DLL.CallFunction", {{}, "f"}, error = "Argument 1 must be of type string."}
check{"DLL.CallFunction", {"kernel32.dll", "GetTickCount", nil, n = 3}, error = "Argument 3 must be of type string."}
-- A return type or convention that is no number is 0 (nil its default, 0 too).
for _, v in notNumbers() do
  check{"DLL.CallFunction", {TestCallee, "AllOnes", "", v, v, n = 5}, {"-1"}, 0}
end
