-- String: forwarded functions, the engine's own ones and their result codes.
_tblNotificationMessages = {MSG_SIZE_BYTES = "bytes", MSG_SIZE_KILOBYTES = "KB",
                            MSG_SIZE_MEGABYTES = "MB", MSG_SIZE_GIGABYTES = "GB"}

-- Positions are 1-based; the search ignores case unless asked not to.
check{"String.Find", {"Hello", "L"}, {3}, 0}
check{"String.Find", {"Hello", "L", 1, true}, {-1}, 0}
check{"String.Find", {"abcabc", "c", 4}, {6}, 0}
check{"String.Find", {"abcabc", "c", 0}, {3}, 0}
check{"String.Find", {"abcabc", "c", nil, true, n = 4}, {3}, 0}
check{"String.Find", {"a.c", "."}, {2}, 0}  -- plain, no patterns
check{"String.Find", {"abc", "b", 1e300}, {-1}, 0}
check{"String.Find", {"a\0b\0c", "\0c"}, {4}, 0}
check{"String.ReverseFind", {"a.b.c", "."}, {4}, 0}
check{"String.ReverseFind", {"a.b.c", ""}, {6}, 0}
check{"String.ReverseFind", {"xAbxab", "AB"}, {5}, 0}
check{"String.ReverseFind", {"xAbxab", "Ab", true}, {2}, 0}
check{"String.ReverseFind", {"abc", "z"}, {-1}, 0}

check{"String.Mid", {"abcdef", 2, 3}, {"bcd"}, 0}
check{"String.Mid", {"abcdef", 2, -1}, {"bcdef"}, 0}
check{"String.Mid", {"abcdef", 2, -2}, {""}, 3000}
check{"String.Mid", {"abcdef", 2, 0}, {""}, 0}
check{"String.Mid", {"abcdef", 1e300, 1e300}, {""}, 0}
check{"String.Mid", {"abcdef", 3, 1e300}, {"cdef"}, 0}
check{"String.Left", {"abcdef", 3}, {"abc"}, 0}
check{"String.Left", {"abc", 10}, {"abc"}, 0}
check{"String.Right", {"abcdef", 2}, {"ef"}, 0}
check{"String.Right", {"abc", 5}, {"abc"}, 0}
check{"String.Right", {"abc", 0}, {""}, 0}
check{"String.Right", {"abc", -1e300}, {""}, 0}
check{"String.Length", {"a\0b"}, {3}, 0}
check{"String.Length", {12.5}, {4}, 0}
check{"String.Asc", {"A"}, {65}, 0}
check{"String.Asc", {""}, {0}, 0}
check{"String.Char", {66}, {"B"}, 0}
check{"String.Char", {300}, {""}, 2901}
check{"String.Lower", {"AbC"}, {"abc"}, 0}
check{"String.Upper", {"aBc"}, {"ABC"}, 0}
check{"String.Repeat", {"ab", 3}, {"ababab"}, 0}
check{"String.Repeat", {"ab", 0}, {""}, 0}
check{"String.Repeat", {"ab", 1e9}, {""}, 2902}
check{"String.Concat", {"a\0", "b"}, {"a\0b"}, 0}
check{"String.ToNumber", {"0x10"}, {16}, 0}
check{"String.ToNumber", {" 2.5 "}, {2.5}, 0}
check{"String.ToNumber", {"abc"}, {0}, 0}
check{"String.ToNumber", {"12\0x"}, {0}, 0}

check{"String.Replace", {"aAa", "a", "b"}, {"bbb"}, 0}
check{"String.Replace", {"aAa", "a", "b", true}, {"bAb"}, 0}
check{"String.Replace", {"aaa", "aa", "b"}, {"ba"}, 0}
check{"String.Replace", {"abc", "", "x"}, {"abc"}, 0}
check{"String.Replace", {"a\0a", "\0", "-"}, {"a-a"}, 0}

check{"String.Compare", {"a", "b"}, {-1}, 0}
check{"String.Compare", {"b", "a"}, {1}, 0}
check{"String.Compare", {"a", "a"}, {0}, 0}
check{"String.Compare", {"a", "A"}, {1}, 0}
check{"String.Compare", {"\200", "a"}, {1}, 0}  -- bytes compare unsigned
check{"String.Compare", {"a\0b", "a\0c"}, {-1}, 0}
check{"String.CompareNoCase", {"ABC", "abc"}, {0}, 0}
check{"String.CompareNoCase", {"abd", "ABC"}, {1}, 0}
check{"String.CompareFileVersions", {"1.10", "1.9"}, {1}, 0}
check{"String.CompareFileVersions", {"1.2", "1.2.0"}, {0}, 0}
check{"String.CompareFileVersions", {"1.2", "1.2.1"}, {-1}, 0}

check{"String.TrimLeft", {" \t x y "}, {"x y "}, 0}
check{"String.TrimRight", {" x y \r\n"}, {" x y"}, 0}
check{"String.TrimLeft", {"xxyzx", "xy"}, {"zx"}, 0}
check{"String.TrimRight", {"xxyzx", "xy"}, {"xxyz"}, 0}
check{"String.TrimRight", {"   "}, {""}, 0}
check{"String.TrimLeft", {"ab", nil, n = 2}, {"ab"}, 0}

-- Sizes: the unit chosen by size or given; digits grouped with the sign first.
check{"String.GetFormattedSize", {1536}, {"1.5 KB"}, 0}
check{"String.GetFormattedSize", {1234567, 2}, {"1,234,567 bytes"}, 0}
check{"String.GetFormattedSize", {123456, 2}, {"123,456 bytes"}, 0}
check{"String.GetFormattedSize", {1048576}, {"1.00 MB"}, 0}
check{"String.GetFormattedSize", {1023}, {"1,023 bytes"}, 0}
check{"String.GetFormattedSize", {1023, 1, false}, {"1023 bytes"}, 0}
check{"String.GetFormattedSize", {2048000, 3}, {"2,000 KB"}, 0}
check{"String.GetFormattedSize", {52428800}, {"50.0 MB"}, 0}
check{"String.GetFormattedSize", {5368709120}, {"5.00 GB"}, 0}
check{"String.GetFormattedSize", {1536, 9}, {"0.00 GB"}, 0}
check{"String.GetFormattedSize", {1536, "x"}, {"1.5 KB"}, 0}
check{"String.GetFormattedSize", {-123456, 2}, {"-123,456 bytes"}, 0}
check{"String.GetFormattedSize", {0}, {"0 bytes"}, 0}
expect(String.GetFormattedSize(1e300, 2, false), string.format("%.0f", 1e300) .. " bytes", "every digit of 1e300")
expect(#String.GetFormattedSize(1e300, 2), 301 + 100 + 6, "1e300 grouped")

-- Paths.
check{"String.AbbreviateFilePath", {"C:\\Program Files\\Company\\Product\\Data\\file.txt", 30},
      {"C:\\Program Files\\...\\file.txt"}, 0}
check{"String.AbbreviateFilePath", {"C:\\dir\\file.txt", 5}, {"C:\\...\\file.txt"}, 0}
check{"String.AbbreviateFilePath", {"\\\\server\\share\\dir\\sub\\file.txt", 27}, {"\\\\server\\share\\...\\file.txt"}, 0}
check{"String.AbbreviateFilePath", {"C:\\file.txt", 5}, {"C:\\file.txt"}, 0}
check{"String.AbbreviateFilePath", {"C:\\a\\b\\c\\d\\file.txt", 20}, {"C:\\a\\b\\c\\d\\file.txt"}, 0}
check{"String.AbbreviateFilePath", {"C:\\a\\b\\c\\dd\\file.txt", 19}, {"C:\\a\\b\\...\\file.txt"}, 0}
check{"String.AbbreviateFilePath", {"C:\\a\\b\\c\\d\\file.txt", 18}, {"C:\\a\\...\\file.txt"}, 0}
check{"String.SplitPath", {"C:\\dir\\name.ext"},
      {{Drive = "C:", Folder = "\\dir\\", Filename = "name", Extension = ".ext"}}, 0}
check{"String.SplitPath", {"a/b.c/name"}, {{Drive = "", Folder = "a/b.c/", Filename = "name", Extension = ""}}, 0}
check{"String.SplitPath", {"C:\\" .. string.rep("x", 300)},
      {{Drive = "", Folder = "", Filename = "", Extension = ""}}, 0}
check{"String.MakePath", {{Drive = "C", Folder = "\\dir", Filename = "name", Extension = "ext", "x", "y"}},
      {"C:\\dir\\name.ext"}, 0}
check{"String.MakePath", {{Drive = "C:", Folder = "\\dir\\", Extension = ".ext", [1.5] = "z", drive = "D"}},
      {"C:\\dir\\.ext"}, 0}
check{"String.MakePath", {{Filename = string.rep("x", 300)}}, {""}, 3001}

-- Forwarding looks string's functions up at each call.
local saved = string.find
string.find = nil
check{"String.Find", {"Hello", "l"}, {-1}, 2900}
check{"String.ReverseFind", {"Hello", "l"}, {-1}, 2900}
string.find = function() error("broken") end
check{"String.Find", {"Hello", "l"}, {-1}, 2901}
string.find = saved
check{"String.Find", {"Hello", "l"}, {3}, 0}
local savedSub = string.sub
string.sub = function() return 42 end
check{"String.Left", {"abc", 1}, {"42"}, 0}
string.sub = function() return {} end
check{"String.Mid", {"abc", 1, 1}, {""}, 0}
string.sub = savedSub

-- Script-argument errors.
check{"String.Left", {"abc"}, error = "2 arguments required."}
check{"String.Find", {{}, "a"}, error = "Argument 1 must be of type string."}
check{"String.Find", {"a", "a", 1, "yes"}, error = "Argument 4 must be of type boolean."}
check{"String.Replace", {"a", "a", "b", 1}, error = "Argument 4 must be of type boolean."}
check{"String.MakePath", {"C:"}, error = "Argument 1 must be of type table."}
check{"String.TrimLeft", {"a", {}}, error = "Argument 2 must be of type string."}
