-- The Registry library on a scratch key of the current user (ScratchKey),
-- with raw reads (RawRegistryValue: type and bytes) that bypass the library.
local CU = 2
local k = ScratchKey

check{"Registry.SetValue", {CU, k .. "\\A\\B", "b", "00 ff 10", 3}, {}, 0}
expect({RawRegistryValue(k .. "\\A\\B", "b")}, {3, "\0\255\16"}, "both keys made, three bytes stored")
check{"Registry.GetValue", {CU, k .. "\\A\\B", "b"}, {"00 FF 10"}, 0}
check{"Registry.SetValue", {CU, k, "bin", " 0A  0B ", 3}, {}, 0}
expect({RawRegistryValue(k, "bin")}, {3, "\10\0\11"}, "two blanks make a zero byte")
check{"Registry.SetValue", {CU, k, "multi", "a|b|c", 7}, {}, 0}
expect({RawRegistryValue(k, "multi")}, {7, "a\0b\0c\0\0"}, "list of three strings")
check{"Registry.GetValue", {CU, k, "multi"}, {"a|b|c"}, 0}
check{"Registry.SetValue", {CU, k, "n", "99999999", 4}, {}, 0}
check{"Registry.GetValue", {CU, k, "n"}, {"99999999"}, 0}
check{"Registry.SetValue", {CU, k, "neg", "-1", 4}, {}, 0}
check{"Registry.GetValue", {CU, k, "neg"}, {"4294967295"}, 0}
check{"Registry.SetValue", {CU, k, "s", "text", nil, n = 5}, {}, 0}
expect({RawRegistryValue(k, "s")}, {1, "text\0"}, "a nil type writes a string")
check{"Registry.SetValue", {CU, k, "t0", "1", 0}, {}, 1608}
check{"Registry.SetValue", {CU, k, "t5", "1", 5}, {}, 1608}
check{"Registry.SetValue", {CU, k, "t6", "1", 6}, {}, 1608}
check{"Registry.SetValue", {CU, k, "t11", "1", 11}, {}, 1608}
expect(RawRegistryValue(k, "t11"), nil, "no value of an unhandled type")

check{"Registry.SetValue", {CU, k, "e", "%TEMP%\\x", 2}, {}, 0}
check{"Registry.GetValue", {CU, k, "e"}, {os.getenv("TEMP") .. "\\x"}, 0}
check{"Registry.GetValue", {CU, k, "e", false}, {"%TEMP%\\x"}, 0}
check{"Registry.GetValue", {CU, k, "missing"}, {""}, 1605}
check{"Registry.GetValue", {CU, k .. "\\missing", "s"}, {""}, 1605}
check{"Registry.GetValue", {CU, k, "s", nil, n = 4}, error = "Argument 4 must be of type boolean."}

check{"Registry.GetValueType", {CU, k, "n"}, {4}, 0}
check{"Registry.GetValueType", {CU, k, "missing"}, {0}, 0}
check{"Registry.GetValueType", {CU, k .. "\\missing", "n"}, {-1}, 1607}

check{"Registry.GetKeyNames", {CU, k .. "\\A"}, {{"B"}}, 0}
check{"Registry.GetKeyNames", {CU, k .. "\\A\\B"}, {nil}, 0}
check{"Registry.GetKeyNames", {CU, k .. "\\missing"}, {nil}, 1603}
check{"Registry.GetValueNames", {CU, k .. "\\A\\B"}, {{"b"}}, 0}
check{"Registry.GetValueNames", {CU, k .. "\\A"}, {nil}, 0}
check{"Registry.GetValueNames", {CU, k .. "\\missing"}, {nil}, 1603}
check{"Registry.SetValue", {CU, k .. "\\A", "", "unnamed"}, {}, 0}
check{"Registry.GetValueNames", {CU, k .. "\\A"}, {{"(Default)"}}, 0}
check{"Registry.GetValue", {CU, k .. "\\A", "NoName"}, {"unnamed"}, 0}

check{"Registry.CreateKey", {CU, k .. "\\C\\D"}, {}, 0}
check{"Registry.DoesKeyExist", {CU, k .. "\\C\\D"}, {true}, 0}
check{"Registry.DoesKeyExist", {9, k .. "\\C\\D"}, {true}, 0}
check{"Registry.CreateKey", {CU, k .. "\\" .. string.rep("x", 300)}, {}, 1600}
check{"Registry.GetAccess", {CU, k}, {true}, 0}
check{"Registry.GetAccess", {CU, k .. "\\missing"}, {false}, 0}

check{"Registry.DeleteValue", {CU, k, "s"}, {}, 0}
check{"Registry.DeleteValue", {CU, k, "s"}, {}, 1602}
expect(RawRegistryValue(k, "s"), nil, "value deleted")
check{"Registry.DeleteKey", {CU, "\\"}, {}, 1601}
check{"Registry.DeleteKey", {CU, ""}, {}, 1601}
check{"Registry.DeleteKey", {CU, k .. "\\A"}, {}, 0}
check{"Registry.DoesKeyExist", {CU, k .. "\\A\\B"}, {false}, 0}
check{"Registry.DeleteKey", {CU, k .. "\\A"}, {}, 1601}

check{"Registry.SetValue", {CU, k, "x"}, error = "4 arguments required."}

-- A root that is no number names no hive (0 would be the classes root, which
-- the script never named): nothing is touched, each function fails as on a
-- key that does not open. A numeric text is a number.
local function namesNoHive(root, key)
    check{"Registry.CreateKey", {root, key .. "\\N", n = 2}, {}, 1600}
    check{"Registry.SetValue", {root, key, "kept", "2", n = 4}, {}, 1608}
    check{"Registry.DeleteValue", {root, key, "kept", n = 3}, {}, 1602}
    check{"Registry.DeleteKey", {root, key, n = 2}, {}, 1601}
    check{"Registry.DoesKeyExist", {root, key, n = 2}, {false}, 0}
    check{"Registry.GetAccess", {root, key, n = 2}, {false}, 0}
    check{"Registry.GetKeyNames", {root, key, n = 2}, {nil}, 1603}
    check{"Registry.GetValueNames", {root, key, n = 2}, {nil}, 1603}
    check{"Registry.GetValue", {root, key, "kept", n = 3}, {""}, 1605}
    check{"Registry.GetValueType", {root, key, "kept", n = 3}, {-1}, 1607}
end
check{"Registry.SetValue", {CU, k, "kept", "1"}, {}, 0}
for _, v in notNumbers() do
    namesNoHive(v, k)
end
check{"Registry.GetValue", {CU, k, "kept"}, {"1"}, 0}
check{"Registry.DoesKeyExist", {CU, k .. "\\N"}, {false}, 0}
check{"Registry.GetValue", {"2", k, "kept"}, {"1"}, 0}

-- Nor does NaN, though it is a number to Lua (as is the text "nan" where the
-- C library reads it so): it too would read as 0. A key of the classes root
-- stays as it was.
local classes = k:match("[^\\]+$")
check{"Registry.SetValue", {0, classes, "kept", "1"}, {}, 0}
for _, v in ipairs{0 / 0, "nan", " -NaN "} do
    namesNoHive(v, classes)
end
check{"Registry.GetValue", {0, classes, "kept"}, {"1"}, 0}
check{"Registry.DoesKeyExist", {0, classes .. "\\N"}, {false}, 0}
check{"Registry.DeleteKey", {0, classes}, {}, 0}

-- The other numbers: a type that is no number is 0, which is written as
-- nothing (a nil type is the default string); a mask that is no number asks
-- for no access.
for _, v in notNumbers() do
    check{"Registry.SetValue", {CU, k, "typed", "3", v, n = 5}, {}, v == nil and 0 or 1608}
    check{"Registry.GetAccess", {CU, k, v, n = 3}, {true}, 0}
end
expect({RawRegistryValue(k, "typed")}, {1, "3\0"}, "written only as the default string")
check{"Registry.DeleteValue", {CU, k, {}}, error = "Argument 3 must be of type string."}
