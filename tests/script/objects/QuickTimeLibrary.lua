-- The QuickTime library on Page1's "Q" (100, 50, 200 x 150; its movie movie.mov lies in Test.Folder, the source
-- folder; each event keeps its locals in `got`), with the fake QuickTime control, run as Page1's "On Show".
-- Test.Log() gives the calls on the control, its movie ("movie ..."), the movie's listener collection
-- ("listeners ...") and event parameters ("params ...") since the last look; Test.Fake sets what they answer.
local folder = Test.Folder
local STAT, RATE, MEND = 1937006964, 1918989413, 1835363940
local listeners = {"movie get 721170",
                   "listeners call 659457 I4:" .. STAT .. " I4:" .. RATE .. " I4:0 I4:0",
                   "listeners call 659457 I4:" .. STAT .. " I4:" .. MEND .. " I4:0 I4:0"}
local function opened(file)
    return {"put 52 BSTR:" .. folder .. "\\" .. file, "get 4", listeners[1], listeners[2], listeners[3]}
end
local function join(...)
    local all = {}
    for _, list in ipairs{...} do
        for _, line in ipairs(list) do
            all[#all + 1] = line
        end
    end
    return all
end
local function last(lines)
    return lines[#lines]
end

-- Only the movie's calls here: the PDF object goes first.
check{"Page.DeleteObject", {"P"}, {}, 0}
Test.Log()

-- Before the first paint: no control, 7000.
check{"QuickTime.Play", {"Q"}, {false}, 7000}
check{"QuickTime.GetLength", {"Q"}, {0}, 7000}
check{"QuickTime.GetProperties", {"Q"}, {{
    MovieFile = folder .. "\\movie.mov", SizingMode = 2, BorderStyle = 1, Autostart = false, Loop = false,
    ShowControls = false, UseBackgroundColor = false, BackgroundColor = 0, ObjectName = "Q", Enabled = true,
    Visible = true, X = 100, Y = 50, Width = 200, Height = 150, TooltipText = "", HighlightSound = 0,
    HighlightSoundFile = "", ClickSound = 0, ClickSoundFile = "", ResizeLeft = false, ResizeRight = false,
    ResizeTop = false, ResizeBottom = false, WindowHandle = 0}}, 0}

-- The first paint makes the control: the first call, the movie opened with its listeners once, the set-up last.
Test.Paint()
expect(Test.Log(), join({"call 1 I4:0 I4:0", "put 21 I4:2", "put -504 I4:1"}, opened("movie.mov"),
       {"movie put 1012 BOOL:0", "movie put 1049 BOOL:0", "put 12 BOOL:0", "put 21 I4:2", "put -504 I4:1",
        "put 19 I4:1", "movie put 721169 I4:1"}), "what a new control is given")
expect(QuickTime.GetProperties("Q").WindowHandle ~= 0, true, "Q has a window")

-- Seconds through the time scale; seeks by type, within the movie.
Test.Fake("movie|600|6000")
check{"QuickTime.GetLength", {"Q"}, {10}, 0}
Test.Log()
check{"QuickTime.Seek", {"Q", 4, 1.5}, {true}, 0}
expect(last(Test.Log()), "movie put 1081 I4:900", "1.5 s at 600 a second")
check{"QuickTime.GetCurrentPos", {"Q"}, {1.5}, 0}
local seeks = {{2, 99, 6000}, {3, 4.25, 3450}, {1, 0, 6000}, {0, 0, 0}, {4, -5, 0}, {4, 1e300, 6000},
               {4, 0/0, 0}, {2.7, 1, 600}}
for _, seek in ipairs(seeks) do
    check{"QuickTime.Seek", {"Q", seek[1], seek[2]}, {true}, 0}
    expect(last(Test.Log()), "movie put 1081 I4:" .. seek[3], "seek " .. seek[1] .. " by " .. tostring(seek[2]))
end
check{"QuickTime.Seek", {"Q", 9, 1}, {false}, 0}
check{"QuickTime.Seek", {"Q", -1}, {false}, 0}
for _, line in ipairs(Test.Log()) do
    expect(line:match("^movie put") == nil, true, "other types move nothing: " .. line)
end

-- Play, pause, rate, volume and mute on the movie.
check{"QuickTime.Play", {"Q", 2}, {true}, 0}
expect(Test.Log(), {"movie call 10023 R8:2"}, "play at a rate")
check{"QuickTime.Play", {"Q"}, {true}, 0}
expect(Test.Log(), {"movie call 10023 R8:1"}, "play at rate 1")
check{"QuickTime.Pause", {"Q"}, {true}, 0}
expect(Test.Log(), {"movie call 10022"}, "pause")
check{"QuickTime.GetVolume", {"Q"}, {1}, 0}
check{"QuickTime.SetVolume", {"Q", 0.5}, {true}, 0}
check{"QuickTime.GetVolume", {"Q"}, {0.5}, 0}
check{"QuickTime.SetMute", {"Q", true}, {true}, 0}
check{"QuickTime.GetMute", {"Q"}, {true}, 0}
expect(Test.Log(), {"movie get 1010", "movie put 1010 R4:0.5", "movie get 1010", "movie put 1008 BOOL:1",
       "movie get 1008"}, "volume and mute")
check{"QuickTime.SetMute", {"Q", 1}, error = "Argument 2 must be of type boolean."}
-- Volumes past a float's range are its largest; not a number is silence, never the loudest.
for _, v in ipairs{{1e300, "R4:3.40282e+38"}, {-1e300, "R4:-3.40282e+38"}, {0 / 0, "R4:0"}} do
    check{"QuickTime.SetVolume", {"Q", v[1]}, {true}, 0}
    expect(Test.Log(), {"movie put 1010 " .. v[2]}, "the volume put for " .. tostring(v[1]))
end
check{"QuickTime.SetVolume", {"Q"}, error = "2 arguments required."}

-- A call the movie refuses: 1115 and the failure value, and the script goes on.
Test.Fake("answer|1010|get|F:80020009")
check{"QuickTime.GetVolume", {"Q"}, {0}, 1115}
Test.Fake("answer|10023|call|F:80004005")
check{"QuickTime.Play", {"Q"}, {false}, 1115}
Test.Fake("answer|1082|get|S:slow")
check{"QuickTime.GetLength", {"Q"}, {0}, 1115}
Test.Fake("forget")
Test.Fake("movie|600|6000")
Test.Log()

-- Full screen: the flags, sizing and monitor, then the switch with the sizing mode 4.
check{"QuickTime.SetFullScreen", {"Q", true, false, 7}, {}, 0}
expect(Test.Log(), {"put 23 I4:6", "put 51 I4:2", "put 50 I4:0", "put 21 I4:4", "put 18 BOOL:1"}, "full screen")
check{"QuickTime.GetFullScreen", {"Q"}, {true}, 0}
check{"QuickTime.SetFullScreen", {"Q", false, nil, 3, 1}, {}, 0}
expect(Test.Log(), {"put 23 I4:7", "put 51 I4:3", "put 50 I4:1", "put 21 I4:4", "put 18 BOOL:0"}, "and back")
check{"QuickTime.SetFullScreen", {"Q"}, error = "2 arguments required."}

-- Properties: the setters' rules, values outside a key's range ignored.
check{"QuickTime.SetProperties", {"Q", {SizingMode = 0, BorderStyle = 5}}, {}, 0}
local props = QuickTime.GetProperties("Q")
expect({props.SizingMode, props.BorderStyle}, {1, 1}, "sizing 0 reads 1, border 5 is ignored")
check{"QuickTime.SetProperties", {"Q", {SizingMode = 7, BorderStyle = 2, ShowControls = true,
      BackgroundColor = -1, HighlightSound = 2, HighlightSoundFile = "over.wav", ClickSoundFile = "click.wav"}}, {}, 0}
props = QuickTime.GetProperties("Q")
expect({props.SizingMode, props.BorderStyle, props.ShowControls, props.BackgroundColor, props.HighlightSoundFile,
        props.ClickSoundFile}, {1, 2, true, 4294967295, "over.wav", ""}, "more keys")
expect(Test.Log(), {"movie get 1066", "movie get 1066", "put 12 BOOL:1"},
       "only the controller bar reaches the control")

-- A new movie file by SetProperties: with autostart on, the new movie takes over the old one's play state.
check{"QuickTime.SetProperties", {"Q", {Autostart = true}}, {}, 0}
check{"QuickTime.Play", {"Q", 1.5}, {true}, 0}
Test.Log()
check{"QuickTime.SetProperties", {"Q", {MovieFile = "b.mov"}}, {}, 0}
expect(Test.Log(), join({"movie get 1066"}, opened("b.mov"), {"movie call 10023 R8:1.5"}), "b plays at 1.5")
check{"QuickTime.GetFile", {"Q"}, {folder .. "\\b.mov"}, 0}
check{"QuickTime.Pause", {"Q"}, {true}, 0}
Test.Log()
check{"QuickTime.SetProperties", {"Q", {MovieFile = "movie.mov"}}, {}, 0}
expect(last(Test.Log()), "movie call 10022", "paused before, paused after")
check{"QuickTime.SetProperties", {"Q", {Autostart = false}}, {}, 0}
check{"QuickTime.Play", {"Q", 1.5}, {true}, 0}
Test.Log()
check{"QuickTime.SetProperties", {"Q", {MovieFile = "b.mov", Autostart = true}}, {}, 0}
expect(Test.Log(), join({"movie get 1066"}, opened("b.mov")), "autostart off before: neither play nor pause")
check{"QuickTime.SetProperties", {"Q", {Autostart = false, MovieFile = "movie.mov"}}, {}, 0}
expect(last(Test.Log()), listeners[3], "switched off in the same table: neither")

-- LoadFile: autoplay, play at 1 and loop; a movie the control cannot open is false with 0.
check{"QuickTime.LoadFile", {"Q", "b.mov", true, true}, {true}, 0}
expect(Test.Log(), join(opened("b.mov"), {"movie put 1012 BOOL:1", "movie call 10023 R8:1",
       "movie put 1049 BOOL:1"}), "load, play and loop")
check{"QuickTime.LoadFile", {"Q", "unplayable.mov"}, {false}, 0}
check{"QuickTime.GetLength", {"Q"}, {0}, 7001}
check{"QuickTime.Play", {"Q"}, {false}, 7001}
check{"QuickTime.Seek", {"Q", 0}, {false}, 7001}
check{"QuickTime.GetMute", {"Q"}, {false}, 7001}
check{"QuickTime.LoadFile", {"Q", "movie.mov"}, {true}, 0}
Test.Log()

-- The control's events reach the object's scripts.
Test.Fake("select|quicktime")
local events = {
    {"raise|1|I:" .. STAT .. "|I:" .. RATE .. "|I:0|P:F4:1.5|RB", {event = "rate", rate = 1.5}},
    {"raise|1|I:" .. STAT .. "|I:" .. RATE .. "|I:0|P:F4:0.25", {event = "rate", rate = 0.25}},
    {"raise|1|I:" .. STAT .. "|I:" .. MEND .. "|I:0|N|RB", {event = "end", this = "Q"}},
    {"raise|3|I:65535|I:2", {event = "error", code = -1, origin = 2}},
    {"raise|3|I:70000|I:-3", {event = "error", code = 4464, origin = -3}},
    {"raise|5|H:1|H:3|H:10|H:20", {event = "down", button = 1, ctrl = true, alt = false, shift = true, xo = 10,
                                   yo = 20, x = 110, y = 70}},
    {"raise|6|H:2|H:4|H:-5|H:0", {event = "up", button = 2, ctrl = false, alt = true, shift = false, xo = -5,
                                  yo = 0, x = 95, y = 50}},
    -- what does not fit runs nothing
    {"raise|1|I:" .. STAT .. "|I:" .. RATE .. "|I:0|P:S:fast|RB", nil},
    {"raise|1|I:" .. STAT .. "|I:" .. RATE .. "|I:0|P:I:2|RB", nil},
    {"raise|1|I:" .. STAT .. "|I:1234|I:0|N|RB", nil},
    {"raise|1|I:" .. STAT .. "|I:" .. MEND, nil},
    {"raise|1|S:a|S:b|S:c|S:d|RB", nil},
    {"raise|3|I:1", nil},
    {"raise|5|S:x|H:0|H:0|H:0", nil},
    {"raise|2|I:1|I:2", nil},
    {"raise|7|H:0|H:0|H:5|H:5", nil},
    {"raise|7|H:1|H:0|H:5|H:6", {event = "move", button = 1, ctrl = false, alt = false, shift = false, xo = 5,
                                 yo = 6, x = 105, y = 56}},
}
for i, event in ipairs(events) do
    got = nil
    Test.Fake(event[1])
    expect(got, event[2], "event " .. i .. ": " .. event[1])
end

-- Full-screen notifications: entering hides the object, leaving shows it and puts the sizing mode back.
Test.Log()
Test.Fake("raise|4|I:0|I:4097|S:")
check{"QuickTime.IsVisible", {"Q"}, {false}, 0}
check{"QuickTime.GetFullScreen", {"Q"}, {true}, 0}
Test.Fake("raise|4|I:0|I:4098|S:")
check{"QuickTime.IsVisible", {"Q"}, {true}, 0}
check{"QuickTime.GetFullScreen", {"Q"}, {false}, 0}
Test.Fake("raise|4|I:0|I:5|S:")
check{"QuickTime.IsVisible", {"Q"}, {true}, 0}
expect(Test.Log(), {"put 21 I4:1"}, "the sizing mode back after full screen")

-- The same events reach the object through a dialog window's sink.
local dialogEvents = {
    {{3, 65535, 2}, {event = "error", code = -1, origin = 2}},
    {{5, 1, 3, 10, 20}, {event = "down", button = 1, ctrl = true, alt = false, shift = true, xo = 10, yo = 20,
                         x = 110, y = 70}},
    {{6, 1, 0, 1, 2}, {event = "up", button = 1, ctrl = false, alt = false, shift = false, xo = 1, yo = 2, x = 101,
                       y = 52}},
    {{7, 0, 0, 3, 4}, {event = "move", button = 0, ctrl = false, alt = false, shift = false, xo = 3, yo = 4, x = 103,
                       y = 54}},
    {{1, STAT, MEND, 0, nil, n = 5}, {event = "end", this = "Q"}},
    {{3, 1}, nil},
    {{5, "x", 0, 0, 0}, nil},
}
for i, event in ipairs(dialogEvents) do
    got = nil
    Test.DialogEvent(5600, unpack(event[1], 1, event[1].n or #event[1]))
    expect(got, event[2], "dialog event " .. i)
end
Test.DialogEvent(5600, 4, 0, 4097, "")
check{"QuickTime.IsVisible", {"Q"}, {false}, 0}
Test.DialogEvent(5600, 4, 0, 4098, "")
check{"QuickTime.IsVisible", {"Q"}, {true}, 0}
Test.Log()

-- An explicit nil shows the object; SetVisible and SetEnabled reach the window.
check{"QuickTime.SetVisible", {"Q", false}, {}, 0}
check{"QuickTime.SetVisible", {"Q", nil, n = 2}, {}, 0}
check{"QuickTime.IsVisible", {"Q"}, {true}, 0}

-- No QuickTime object of that exact name: the failure value and 1100.
for _, name in ipairs{"Gone", "q", "Next", 12} do
    check{"QuickTime.Play", {name}, {false}, 1100}
    check{"QuickTime.GetLength", {name}, {0}, 1100}
    check{"QuickTime.GetFile", {name}, {""}, 1100}
    check{"QuickTime.GetFullScreen", {name}, {false}, 1100}
    check{"QuickTime.SetFullScreen", {name, true}, {}, 1100}
    check{"QuickTime.LoadFile", {name, "b.mov"}, {false}, 1100}
    check{"QuickTime.Seek", {name, 1}, {false}, 1100}
    check{"QuickTime.SetProperties", {name, {}}, {}, 1100}
end

-- Deleting the object gives its id back: no later event can reach it.
local _, before = Test.NextIds()
expect(before, 5601, "Q holds 5600")
check{"Page.DeleteObject", {"Q"}, {}, 0}
local _, after = Test.NextIds()
expect(after, 5600, "the id is free again")
got = nil
Test.DialogEvent(5600, 3, 1, 1)
Test.DialogEvent(5700, 3, 1, 1)
expect(got, nil, "no event for an id no object holds")

-- Object creation's store-only application: the keys that ask for the movie to be drawn again. A sizing mode or
-- border style out of range changes nothing, yet still asks.
Test.Add("QuickTime", "Stored")
for _, case in ipairs{
    {{}, false}, {{Loop = true}, false}, {{Autostart = false}, false}, {{SizingMode = 3}, true},
    {{SizingMode = 9}, true}, {{BorderStyle = 5}, true}, {{UseBackgroundColor = true}, true},
    {{BackgroundColor = 255}, true}, {{Visible = true}, true},
} do
    local key = next(case[1]) or "nothing"
    expect({Test.StoreOnly("QuickTime", "Stored", case[1])}, {0, case[2]}, key .. " asks for a redraw")
end
