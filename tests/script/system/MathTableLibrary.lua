-- Math and Table: forwarding to Lua's math and table with result codes, and
-- the libraries' own functions.

-- The first Math.Random of the run seeds from the clock, even after a seed
-- given to math.randomseed directly.
math.randomseed(7)
local unseeded = {math.random(1000000), math.random(1000000), math.random(1000000)}
math.randomseed(7)
local first = {Math.Random(1000000), Math.Random(1000000), Math.Random(1000000)}
expect(first[1] == unseeded[1] and first[2] == unseeded[2] and first[3] == unseeded[3], false, "seeded from the clock")
check{"Math.RandomSeed", {42}, {0}, 0}
local a = {Math.Random(), Math.Random(5), Math.Random(3, 4)}
check{"Math.RandomSeed", {42}, {0}, 0}
expect({Math.Random(), Math.Random(5), Math.Random(3, 4)}, a, "a seed repeats its sequence")
check{"Math.Random", {4, 4}, {4}, 0}
check{"Math.Random", {nil, 5, n = 2}, {0}, 2901}
check{"Math.Random", {0}, {0}, 2901}
check{"Math.Random", {1e300, 1e300}, {2147483647}, 0}
check{"Math.RandomSeed", {0 / 0}, {0}, 0}

check{"Math.Abs", {-2.5}, {2.5}, 0}
check{"Math.Abs", {"-3"}, {3}, 0}
check{"Math.Abs", {"x"}, {0}, 2901}
check{"Math.Acos", {2}, {0}, 3300}
check{"Math.Acos", {1}, {0}, 0}
check{"Math.Acos", {0 / 0}, {0}, 3300}
check{"Math.Asin", {-1.5}, {0}, 3300}
check{"Math.Asin", {0}, {0}, 0}
check{"Math.Atan2", {1, 0}, {math.pi / 2}, 0}
check{"Math.Ceil", {1.2}, {2}, 0}
check{"Math.Floor", {-1.2}, {-2}, 0}
check{"Math.Floor", {1e300}, {1e300}, 0}
check{"Math.Cos", {0}, {1}, 0}
check{"Math.Deg", {math.pi}, {math.deg(math.pi)}, 0}
check{"Math.Exp", {0}, {1}, 0}
check{"Math.Log", {1}, {0}, 0}
check{"Math.Log10", {1000}, {3}, 0}
check{"Math.Max", {3, 7}, {7}, 0}
check{"Math.Min", {3, 7}, {3}, 0}
check{"Math.Pow", {2, 10}, {1024}, 0}
check{"Math.Rad", {180}, {math.rad(180)}, 0}
check{"Math.Sin", {0}, {0}, 0}
check{"Math.Sqrt", {16}, {4}, 0}
check{"Math.Tan", {0}, {0}, 0}
check{"Math.Ldexp", {0.5, 3}, {4}, 0}
check{"Math.Ldexp", {1, 1e300}, {math.huge}, 0}
check{"Math.Frexp", {8}, {{Mantissa = 0.5, Exponent = 4}}, 0}
check{"Math.Frexp", {"x"}, {nil, n = 1}, 2901}
check{"Math.Mod", {5, 3}, {2}, 0}
local mod = math.mod
math.mod = nil
check{"Math.Mod", {5, 3}, {0}, 2900}
math.mod = mod
local savedMath = math
math = nil
check{"Math.Abs", {-1}, {0}, 2900}
math = savedMath

-- The libraries' own numbers.
check{"Math.HexColorToNumber", {"FF0000"}, {255}, 0}
check{"Math.HexColorToNumber", {"#FF0000"}, {0}, 0}
check{"Math.HexColorToNumber", {"0x00FF00"}, {65280}, 0}
check{"Math.HexColorToNumber", {"0000FF"}, {16711680}, 0}
check{"Math.HexColorToNumber", {"FFFFFFFFFF"}, {16777215}, 0}
check{"Math.HexToNumber", {"ff"}, {255}, 0}
check{"Math.HexToNumber", {"FFFFFFFF"}, {4294967295}, 0}
check{"Math.HexToNumber", {"123456789ABC"}, {4294967295}, 0}
check{"Math.HexToNumber", {"xyz"}, {0}, 0}
-- A minus sign negates within 32 bits; a magnitude beyond them still saturates.
check{"Math.HexToNumber", {"-2"}, {4294967294}, 0}
check{"Math.HexToNumber", {" -0x10"}, {4294967280}, 0}
check{"Math.HexToNumber", {"-FFFFFFFF"}, {1}, 0}
check{"Math.HexToNumber", {"-100000000"}, {4294967295}, 0}
check{"Math.HexToNumber", {"--2"}, {0}, 0}
check{"Math.RGBToNumber", {300, 0, 0}, {44}, 0}
check{"Math.RGBToNumber", {1, 2, 3}, {197121}, 0}
check{"Math.RGBToNumber", {-1, 1e300, 0 / 0}, {255}, 0}
check{"Math.Round", {2.345, 2}, {2.35}, 0}
check{"Math.Round", {1234, -2}, {1200}, 0}
check{"Math.Round", {2.5}, {3}, 0}
check{"Math.Round", {-2.5}, {-2}, 0}
check{"Math.Round", {2.5, 400}, {2.5}, 0}
check{"Math.Round", {2.5, -400}, {0}, 0}
check{"Math.Round", {2.5, 1e300}, {2.5}, 0}
check{"Math.Round", {0 / 0, 2}, {0 / 0}, 0}

-- Table.
check{"Table.Count", {{1, 2, x = 3}}, {3}, 0}
check{"Table.Count", {{}}, {0}, 0}
check{"Table.Concat", {{"a", "b", "c"}, ","}, {"a,b,c"}, 0}
check{"Table.Concat", {{"a", "b", "c"}, ",", 2}, {"b,c"}, 0}
check{"Table.Concat", {{"a", "b", "c"}, ",", 1, 2}, {"a,b"}, 0}
check{"Table.Concat", {{"a", "b", "c"}, ",", 2, -1}, {"b,c"}, 0}
check{"Table.Concat", {{"a", "b", "c"}, ",", nil, 2, n = 4}, {""}, 2901}
check{"Table.Concat", {{"a", {}}, ","}, {""}, 2901}
check{"Table.Concat", {{"a"}, ",", 1, 1e300}, {""}, 2901}
local list = {"a", "c"}
check{"Table.Insert", {list, 2, "b"}, {}, 0}
expect(list, {"a", "b", "c"}, "inserted")
check{"Table.Insert", {list, "x", "d"}, {}, 2901}
-- Positions outside 1 .. count + 1 are refused; Lua's own insert would move
-- every entry down to a far negative one, one step at a time.
for _, position in ipairs{-2^53, -1, 0, 0.5, 5, 2^31, 1e308, 0/0, -math.huge} do
    check{"Table.Insert", {list, position, "x"}, {}, 2901}
end
expect(list, {"a", "b", "c"}, "nothing inserted at a refused position")
check{"Table.Insert", {list, 4, "d"}, {}, 0}
expect(list, {"a", "b", "c", "d"}, "appended at count + 1")
table.remove(list)
check{"Table.Remove", {list, 1}, {"a"}, 0}
expect(list, {"b", "c"}, "removed")
check{"Table.Remove", {list, 5}, {nil, n = 1}, 0}
local remove = table.remove
table.remove = nil
check{"Table.Remove", {list, 1}, {nil, n = 1}, 2900}
table.remove = remove
local numbers = {3, 1, 2}
check{"Table.Sort", {numbers}, {}, 0}
expect(numbers, {1, 2, 3}, "sorted")
check{"Table.Sort", {numbers, function(x, y) return x > y end}, {}, 0}
expect(numbers, {3, 2, 1}, "sorted by the function")
check{"Table.Sort", {numbers, "not a function"}, {}, 0}
expect(numbers, {1, 2, 3}, "a compare argument that is no function is left out")
check{"Table.Sort", {{1, "a"}}, {}, 2901}
-- The runner shows tables with table.sort: no check runs while it is gone.
local sort = table.sort
table.sort = nil
Table.Sort(numbers)
local code = Application.GetLastError()
table.sort = sort
expect(code, 2900, "Table.Sort without table.sort")

check{"Math.Atan2", {1}, error = "2 arguments required."}
check{"Math.HexToNumber", {{}}, error = "Argument 1 must be of type string."}
check{"Table.Count", {"x"}, error = "Argument 1 must be of type table."}
check{"Table.Insert", {{}, 1}, error = "3 arguments required."}
