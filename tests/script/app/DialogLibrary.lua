-- Dialog: the calls that show nothing, and the argument checks. What the
-- dialogs show is read by the GUI driver in the engine tests.
local notFlash = dataDir .. "\\DialogLibrary.lua"

-- A file that is no Flash movie: nothing is shown.
check{"Dialog.SplashFlash", {notFlash}, {}, 1110}
check{"Dialog.SplashFlash", {notFlash, 5, true}, {}, 1110}
-- An image that does not load and a movie that cannot be opened end at
-- once, whatever their time.
check{"Dialog.SplashImage", {notFlash, 1e300, false}, {}, 0}
check{"Dialog.SplashImage", {dataDir .. "\\missing.png", 0/0}, {}, 0}
check{"Dialog.SplashVideo", {notFlash, 0}, {}, 0}
check{"Dialog.SplashVideo", {notFlash, -5, true}, {}, 0}
-- Nothing to wait for: the time is over at once.
check{"Dialog.TimedMessage", {"T", "text", -1}, {}, 0}
check{"Dialog.TimedMessage", {"T", "text", 0/0, 17}, {}, 0}
-- Times and icons that are nil or no number read as 0.
check{"Dialog.TimedMessage", {"T", "text", "x", "x"}, {}, 0}
check{"Dialog.TimedMessage", {"T", "text", nil, nil, n = 4}, {}, 0}
check{"Dialog.SplashImage", {dataDir .. "\\missing.png", nil, n = 2}, {}, 0}
check{"Dialog.SplashImage", {dataDir .. "\\missing.png", {}}, {}, 0}
check{"Dialog.SplashVideo", {notFlash, "x"}, {}, 0}
check{"Dialog.SplashFlash", {notFlash, nil, n = 2}, {}, 1110}

check{"Dialog.PageSearch", {5}, error = "Argument 1 must be of type table."}
check{"Dialog.PageSearch", {"x"}, error = "Argument 1 must be of type table."}
check{"Dialog.FileBrowse", {true, "T"}, error = "3 arguments required."}
check{"Dialog.FileBrowse", {"yes", "T", "."}, error = "Argument 1 must be of type boolean."}
check{"Dialog.FileBrowse", {true, "T", ".", "*.*", "", "", nil, n = 7}, error = "Argument 7 must be of type boolean."}
check{"Dialog.FolderBrowse", {"Pick"}, error = "2 arguments required."}
check{"Dialog.Input", {"T", {}}, error = "Argument 2 must be of type string."}
check{"Dialog.MaskedInput", {"T", "P"}, error = "3 arguments required."}
check{"Dialog.PasswordInput", {"T"}, error = "2 arguments required."}
check{"Dialog.Message", {"T"}, error = "2 arguments required."}
check{"Dialog.TimedMessage", {"T", "text"}, error = "3 arguments required."}
check{"Dialog.SplashImage", {notFlash}, error = "2 arguments required."}
check{"Dialog.SplashImage", {notFlash, 1, nil, n = 3}, error = "Argument 3 must be of type boolean."}
check{"Dialog.SplashFlash", {}, error = "1 arguments required."}
check{"Dialog.ComboBox", {"T", "P", {}}, error = "4 arguments required."}
check{"Dialog.ComboBox", {"T", "P", "items", "d"}, error = "Argument 3 must be of type table."}
check{"Dialog.ComboBox", {"T", "P", {}, "d", 1}, error = "Argument 5 must be of type boolean."}
