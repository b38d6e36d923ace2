-- The System library on the real system. The test window program runs with
-- its windows (Visible, Hidden ...; TestWindowsPid, TestWindowsPath);
-- ComServer is a COM server that answers by its file name, NoServer a DLL
-- without registration entries. The test program's helpers read what the
-- library does without it.
local dir = ScratchFolder
local HKCU, HKLM, HKCR = 2, 3, 0

-- Processes: ids as keys; ours and the test program's by their full paths.
local processes = System.EnumerateProcesses()
expect(Application.GetLastError(), 0, "listing sets 0")
expect(processes[TestWindowsPid], TestWindowsPath, "the test program's path")
expect(#processes == 0 or processes[1] ~= nil, true, "keyed by id, not a sequence")
check{"System.TerminateProcess", {999999}, {false}, 0}
check{"System.TerminateProcess", {-5}, {false}, 0}
check{"System.TerminateProcess", {}, error = "1 arguments required."}
-- An id that is no number is 0, which no process can be ended by.
for _, v in notNumbers() do
    check{"System.TerminateProcess", {v, n = 1}, {false}, 0}
end

-- Facts.
check{"System.Is64BitOS", {}, {true}, 0}
local memory, raw = System.GetMemoryInfo(), MemoryStatus()
expect({memory.TotalRAM, memory.TotalVirtual, memory.TotalPageFile},
       {raw.TotalRAM, raw.TotalVirtual, raw.TotalPageFile}, "the system's 64-bit figures")
expect(memory.TotalVirtual > 2^32, true, "more than 32 bits of address space")
expect(memory.MemoryLoad >= 0 and memory.MemoryLoad <= 100, true, "load in percent")
local language = System.GetDefaultLangID()
expect(language.Primary + language.Secondary * 1024 > 0, true, "a language")
check{"System.GetDisplayInfo", {}, {nil, n = 1}, 1817}
local lan = System.GetLANInfo()
for _, key in ipairs({"Host", "Domain", "User", "IP", "NIC"}) do
    expect(type(lan[key]) == "string" and lan[key] ~= "", true, "LAN " .. key)
end
expect(lan.User, os.getenv("USERNAME"), "the user's name")
local user = System.GetUserInfo()
expect({type(user.RegOwner), type(user.RegOrganization), type(user.IsAdmin), type(user.IsVistaAdminLimitedToken)},
       {"string", "string", "boolean", "boolean"}, "user facts")
expect(user.IsAdmin and user.IsVistaAdminLimitedToken, false, "never both")
local version = System.GetOSVersionInfo()
expect({type(version.MajorVersion), type(version.ProductType), type(version.Blade)}, {"string", "number", "boolean"},
       "version kinds")
expect(type(System.GetOSProductInfo()), "number", "a product type")
check{"System.IsKeyDown", {0x91}, {false}, 0}
for _, v in notNumbers() do
    check{"System.IsKeyDown", {v, n = 1}, {false}, 0}
end

-- The pointer: screen, a window's client area, a number that names no window.
PlacePointer(300, 200)
check{"System.GetMousePosition", {false}, {{X = 300, Y = 200}}, 0}
check{"System.GetMousePosition", {false, Visible}, {{X = 300, Y = 200}}, 0}
check{"System.GetMousePosition", {true, 12345}, {{X = 300, Y = 200}}, 0}
check{"System.GetMousePosition", {}, {{X = 300, Y = 200}}, 0}
-- A handle that is no number is 0: the main window, which this program has not.
for _, v in notNumbers() do
    check{"System.GetMousePosition", {true, v, n = 2}, {{X = 300, Y = 200}}, 0}
end
local left, top = ClientOrigin(Visible)
check{"System.GetMousePosition", {true, Visible}, {{X = 300 - left, Y = 200 - top}}, 0}

-- COM servers, each copy answering by its name.
local function copy(name)
    WriteFileBytes(dir .. "\\" .. name, ReadFileBytes(ComServer))
    return dir .. "\\" .. name
end
local serverKey = "Software\\QuorvelaTests\\ComServer\\ok.dll"
check{"System.RegisterActiveX", {copy("ok.dll")}, {}, 0}
expect(Registry.DoesKeyExist(HKCU, serverKey), true, "the server's key")
check{"System.UnregisterActiveX", {copy("ok.dll")}, {}, 0}
expect(Registry.DoesKeyExist(HKCU, serverKey), false, "the key gone")
for _, case in ipairs({{"typelib.dll", 1818, 1820}, {"class.dll", 1819, 1821}, {"memory.dll", 1041, 1041},
                       {"fail.dll", 1804, 1822}}) do
    check{"System.RegisterActiveX", {copy(case[1])}, {}, case[2]}
    check{"System.UnregisterActiveX", {copy(case[1])}, {}, case[3]}
end
check{"System.RegisterActiveX", {NoServer}, {}, 1803}
check{"System.UnregisterActiveX", {NoServer}, {}, 1803}
WriteFileBytes(dir .. "\\text.dll", "not a program")
check{"System.RegisterActiveX", {dir .. "\\text.dll"}, {}, 1802}
check{"System.UnregisterActiveX", {dir .. "\\text.dll"}, {}, 1802}
check{"System.RegisterActiveX", {dir .. "\\missing.dll"}, {}, 1000}
check{"System.RegisterActiveX", {}, error = "1 arguments required."}

-- Type libraries.
local typeLibrary = dir .. "\\test.tlb"
expect(MakeTypeLib(typeLibrary), true, "a type library written")
check{"System.RegisterTypeLib", {typeLibrary}, {}, 0}
expect(Registry.DoesKeyExist(HKCR, "TypeLib\\{6A1F0E52-3C1B-4E57-9D0A-2B7C44E1A0F1}\\1.0"), true, "TypeLib key")
WriteFileBytes(dir .. "\\text.tlb", "not a type library")
check{"System.RegisterTypeLib", {dir .. "\\text.tlb"}, {}, 1805}
check{"System.RegisterTypeLib", {dir .. "\\missing.tlb"}, {}, 1000}

-- Fonts: a Wine font under a name of its own (WineFontCopy).
local font = WineFontCopy(dir .. "\\qztest.ttf")
local fontsKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts"
local changes = FontChanges(Visible)
check{"System.RegisterFont", {font, "QZ Test Font"}, {}, 0}
expect(Registry.GetValue(HKLM, fontsKey, "QZ Test Font", false), font, "the font's value")
expect(FontChanges(Visible), changes + 1, "one WM_FONTCHANGE")
check{"System.UnregisterFont", {font, "QZ Test Font"}, {}, 0}
expect(Registry.GetValue(HKLM, fontsKey, "QZ Test Font", false), "", "the value gone")
expect(FontChanges(Visible), changes + 2, "and another")
check{"System.UnregisterFont", {font, "QZ Test Font"}, {}, 1811}
check{"System.RegisterFont", {font, ""}, {}, 1807}
check{"System.UnregisterFont", {font, "", false}, {}, 1811}
check{"System.RegisterFont", {font, "", false}, {}, 0}
expect(FontChanges(Visible), changes + 3, "a passing font announced too")
check{"System.UnregisterFont", {font, "", false}, {}, 0}
check{"System.RegisterFont", {dir .. "\\missing.ttf", "QZ Test Font"}, {}, 1000}
WriteFileBytes(dir .. "\\text.ttf", "not a font")
check{"System.RegisterFont", {dir .. "\\text.ttf", "QZ Test Font"}, {}, 1809}
check{"System.RegisterFont", {font, "QZ Test Font", 1}, error = "Argument 3 must be of type boolean."}
expect(ReadOnlyMachineHive(true), true, "the machine's hive made read-only")
check{"System.RegisterFont", {font, "QZ Test Font"}, {}, 1810}
check{"System.UnregisterFont", {font, "QZ Test Font"}, {}, 1812}
ReadOnlyMachineHive(false)
expect(Registry.GetValue(HKLM, fontsKey, "QZ Test Font", false), "", "nothing written through the read-only hive")

-- Last: the test program ended by its id.
check{"System.TerminateProcess", {TestWindowsPid}, {true}, 0}
