-- The Flash library on Page1's "Movie" (10, 10, 160 x 120; its movie exists, so its control is live; "On FSCommand"
-- keeps e_FSCommand and e_FSArgs in `command` and `args`, "On FlashCall" keeps e_FlashCall in `request`) and
-- "Missing" (its movie does not exist: no control), with the fake Flash control, run as Page1's "On Show".
-- Test.Log() gives the control's dispatch calls since the last look; Test.Fake sets what it answers.
Test.Log()
local movie = Flash.GetProperties("Movie")
expect(movie.WindowHandle ~= 0, true, "Movie has a window")
check{"Flash.GetProperties", {"Movie"}, {{
    FlashFile = Test.Movie, Alignment = 0, Menu = 1, Quality = 3, ScalingMode = 0, OverrideBackground = false,
    BGOverrideColor = 16777215, DeviceFont = false, AutoStart = true, Loop = true, ObjectName = "Movie",
    Enabled = true, Visible = true, X = 10, Y = 10, Width = 160, Height = 120, TooltipText = "",
    ResizeLeft = false, ResizeRight = false, ResizeTop = false, ResizeBottom = false,
    WindowHandle = movie.WindowHandle}}, 0}
check{"Flash.GetFilename", {"Movie"}, {Test.Movie}, 0}

-- Without a live control: "", -1, no FlashFile, code 0, and no call.
check{"Flash.GetFilename", {"Missing"}, {""}, 0}
check{"Flash.GetState", {"Missing"}, {-1}, 0}
expect(Flash.GetProperties("Missing").FlashFile, nil, "no FlashFile while not live")
expect(Flash.GetProperties("Missing").WindowHandle, 0, "Missing has no window")
check{"Flash.Play", {"Missing"}, {}, 0}
check{"Flash.Stop", {"Missing"}, {}, 0}
check{"Flash.GetFlashVariable", {"Missing", "v"}, {""}, 0}
check{"Flash.CallFunction", {"Missing", "r"}, {""}, 0}
check{"Flash.Seek", {"Missing", 7}, {}, 0}
check{"Flash.SetProperties", {"Missing", {Quality = 2, Loop = false}}, {}, 0}
local missing = Flash.GetProperties("Missing")
expect({missing.Quality, missing.Loop}, {3, true}, "live-only keys change nothing without a control")
expect(Test.Log(), {}, "no call without a control")

-- Seek reads the total and the current frame first.
Test.Fake("answer|124|get|I:100")
Test.Fake("answer|128|call|I:95")
check{"Flash.Seek", {"Movie", 2, 10}, {}, 0}
expect(Test.Log(), {"get 124", "call 128"}, "at 95, ten on is past the end")
Test.Fake("answer|128|call|I:80")
check{"Flash.Seek", {"Movie", 2, 10}, {}, 0}
expect(Test.Log(), {"get 124", "call 128", "call 127 I4:90"}, "at 80, ten on")
check{"Flash.Seek", {"Movie", 4, -5.7}, {}, 0}
expect(Test.Log(), {"get 124", "call 128", "call 127 I4:-5"}, "type 4 as given, truncated")
check{"Flash.Seek", {"Movie", 7}, {}, 1104}
expect(Test.Log(), {"get 124", "call 128"}, "a bad type after both frames")
check{"Flash.Seek", {"Movie", 0}, {}, 0}
expect(Test.Log(), {"get 124", "call 128", "call 116"}, "type 0 to the start")
check{"Flash.Seek", {"Movie", 1}, {}, 0}
expect(Test.Log(), {"get 124", "call 128", "call 127 I4:100"}, "type 1 to the last frame")
Test.Fake("answer|128|call|I:5")
check{"Flash.Seek", {"Movie", 3, 10}, {}, 0}
Test.Fake("answer|128|call|I:30")
check{"Flash.Seek", {"Movie", 3, 10}, {}, 0}
expect(Test.Log(), {"get 124", "call 128", "get 124", "call 128", "call 127 I4:20"}, "type 3 within the movie")
Test.Fake("answer|124|get|S:many")
check{"Flash.Seek", {"Movie", 0}, {}, 1115}
expect(Test.Log(), {"get 124"}, "a mistyped total ends the seek")

-- Variables, external calls and the ready state; refused or mistyped answers give 1115 and the failure value.
Test.Fake("answer|152|call|S:a \"b\" \\ \r\n")
check{"Flash.GetFlashVariable", {"Movie", "v"}, {"a \"b\" \\ \r\n"}, 0}
Test.Fake("answer|152|call|F:80020009")
check{"Flash.GetFlashVariable", {"Movie", "v"}, {""}, 1115}
Test.Fake("answer|-525|get|I:4")
check{"Flash.GetState", {"Movie"}, {4}, 0}
Test.Fake("answer|-525|get|S:not a number")
check{"Flash.GetState", {"Movie"}, {-1}, 1115}
Test.Fake("answer|198|call|S:<string>r</string>")
check{"Flash.CallFunction", {"Movie", "<invoke name=\"f\"/>"}, {"<string>r</string>"}, 0}
Test.Fake("answer|198|call|F:80004005")
check{"Flash.CallFunction", {"Movie", "<invoke/>"}, {""}, 1115}
Test.Log()
check{"Flash.SetFlashVariable", {"Movie", "v", "w"}, {}, 0}
check{"Flash.SetReturnValue", {"Movie", "r"}, {}, 0}
check{"Flash.Play", {"Movie"}, {}, 0}
check{"Flash.Stop", {"Movie"}, {}, 0}
expect(Test.Log(), {"call 151 BSTR:v BSTR:w", "call 199 BSTR:r", "call 112", "call 113"}, "one call each")
Test.Fake("answer|112|call|F:80004005")
check{"Flash.Play", {"Movie"}, {}, 1115}
Test.Fake("forget")

-- The control's events reach the object's scripts with their texts intact.
local long = string.rep("q\"\\\r\n", 20000)
Test.Fake("raise|150|S:say \"hi\" \\|S:a\r\nb")
expect({command, args}, {"say \"hi\" \\", "a\r\nb"}, "FSCommand texts")
local _, _, lastCommand, lastArgs = Test.Pending("Movie")
expect({lastCommand, lastArgs}, {"say \"hi\" \\", "a\r\nb"}, "the object keeps the last FSCommand")
Test.Fake("raise|197|S:" .. long)
expect(request == long, true, "a 100 KB FlashCall request")
command = nil
Test.Fake("raise|150|S:too few")
Test.Fake("raise|150|N|S:null")
expect(command, nil, "events that do not fit are ignored")

-- SetProperties: live keys go to the control; a refused call sets 1115 and the walk goes on.
Test.Log()
Test.Fake("answer|135|put|F:80020009")
check{"Flash.SetProperties", {"Movie", {Menu = 0, Loop = false}}, {}, 1115}
local calls = Test.Log()
table.sort(calls)
expect(calls, {"put 106 BOOL:0", "put 135 BOOL:0"}, "both keys reached the control")
Test.Fake("forget")
check{"Flash.SetProperties", {"Movie", {Alignment = 9}}, {}, 0}
expect(Test.Log(), {"put 121 I4:0"}, "alignment 9 centres")
expect(Flash.GetProperties("Movie").Alignment, 9, "alignment stored as given")
check{"Flash.SetProperties", {"Movie", {Menu = true}}, {}, 0}
expect(Test.Log(), {}, "Menu as a boolean is ignored")
check{"Flash.SetProperties", {"Movie", {OverrideBackground = true, BGOverrideColor = 255}}, {}, 0}
expect(Test.Log(), {"put 123 I4:16711680"}, "pure red reaches the control as 0xFF0000")
local props = Flash.GetProperties("Movie")
check{"Flash.SetProperties", {"Movie", props}, {}, 0}
calls = Test.Log()
local background
for _, line in ipairs(calls) do
    background = background or (line:match("^put 123 ") and line)
end
expect(background, "put 123 I4:16711680", "the properties applied again set the same background")
expect(calls[#calls], "call 112", "their FlashFile makes a new control, which plays")
check{"Flash.SetProperties", {"Movie", {OverrideBackground = false, Quality = 0}}, {}, 0}
calls = Test.Log()
table.sort(calls)
expect(calls, {"put 123 I4:-1", "put 141 BSTR:low"}, "the movie's own background and a new quality")

-- Load on the live control: loop and movie go to it, then a new control follows the object's settings and
-- the play argument.
check{"Flash.Load", {"Movie", Test.Movie, false}, {}, 0}
calls = Test.Log()
expect({calls[1], calls[2], calls[#calls]}, {"put 106 BOOL:0", "put 102 BSTR:" .. Test.Movie, "call 113"},
       "the new control ends stopped although AutoStart is on")
expect(Test.Alive(), 1, "the old control went")
check{"Flash.Load", {"Movie", "no such movie.swf", true}, {}, 0}
expect(Flash.GetProperties("Movie").WindowHandle, 0, "no control for a missing movie")
local play, stop = Test.Pending("Movie")
expect({play, stop}, {true, false}, "the play waits for the next control")
check{"Flash.GetFilename", {"Movie"}, {""}, 0}
check{"Flash.Load", {"Movie", Test.Movie}, {}, 0}
expect(Flash.GetProperties("Movie").WindowHandle ~= 0, true, "drawing made a control")
calls = Test.Log()
expect(calls[#calls], "call 112", "the waiting play")
play, stop = Test.Pending("Movie")
expect({play, stop}, {false, false}, "the creation cleared the request it obeyed")

-- No Flash object of that exact name: the failure value and 1100.
for _, name in ipairs{"Gone", "movie", 12} do
    check{"Flash.GetFilename", {name}, {""}, 1100}
    check{"Flash.GetFlashVariable", {name, "v"}, {""}, 1100}
    check{"Flash.GetState", {name}, {-1}, 1100}
    check{"Flash.CallFunction", {name, "r"}, {""}, 1100}
    check{"Flash.Load", {name, "f"}, {}, 1100}
    check{"Flash.Play", {name}, {}, 1100}
    check{"Flash.Stop", {name}, {}, 1100}
    check{"Flash.Seek", {name, 1}, {}, 1100}
    check{"Flash.SetFlashVariable", {name, "v", "w"}, {}, 1100}
    check{"Flash.SetReturnValue", {name, "r"}, {}, 1100}
    check{"Flash.GetProperties", {name}, {nil, n = 1}, 1100}
    check{"Flash.SetProperties", {name, {Loop = true}}, {}, 1100}
    check{"Flash.IsVisible", {name}, {false}, 1100}
end

-- Argument errors end the script.
check{"Flash.Seek", {"Movie"}, error = "2 arguments required."}
check{"Flash.Load", {"Movie"}, error = "2 arguments required."}
check{"Flash.Load", {"Movie", "f", nil, n = 3}, error = "Argument 3 must be of type boolean."}
check{"Flash.Load", {"Movie", "f", true, "yes"}, error = "Argument 4 must be of type boolean."}
check{"Flash.SetFlashVariable", {"Movie", "v"}, error = "3 arguments required."}
check{"Flash.GetFlashVariable", {"Movie", {}}, error = "Argument 2 must be of type string."}
check{"Flash.GetState", {}, error = "1 arguments required."}
