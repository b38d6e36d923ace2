-- The Video library on Page1's videos "Movie" (10, 20, 320 x 240, standard panel, a 30-second movie that seeks),
-- "Stubborn" (a graph that refuses to play, pause, stop and seek) and "Far" (never shown: no player), all three
-- on the file `movieFile`, run as Page1's "On Show". Test.Graph reads a graph's volume, position and state;
-- Test.Next chooses the graph the next player gets.
local movie = Video.GetProperties("Movie")
expect(movie.WindowHandle ~= 0, true, "Movie has a player")
check{"Video.GetProperties", {"Movie"}, {{
    VideoFile = movieFile, StageColor = 0, ScalingMode = 1, CPStyle = 1, SkinFile = "QVS-Gray", CPTime = 1,
    PanelColor = movie.PanelColor, TextColor = movie.TextColor, ControlButtons = true, Slider = true,
    AutoStart = false, Loop = false, Border = false, ObjectName = "Movie", Enabled = true, Visible = true, X = 10,
    Y = 20, Width = 320, Height = 240, Cursor = 0, HighlightSound = 0, HighlightSoundFile = "", ClickSound = 0,
    ClickSoundFile = "", MaskFile = "", ApplyCustomMask = false, FitToObject = true, ResizeLeft = false,
    ResizeRight = false, ResizeTop = false, ResizeBottom = false, WindowHandle = movie.WindowHandle}}, 0}
expect(Video.GetProperties("Far").WindowHandle, 0, "Far has no player")
check{"Video.GetFilename", {"Movie"}, {movieFile}, 0}
check{"Video.GetLength", {"Movie"}, {30}, 0}
check{"Video.GetState", {"Movie"}, {0}, 0}

-- Seeking: relative moves stay inside the movie; the type is truncated; an amount that is no number is 0.
local seeks = {
    {{4, 12.5}, 12.5, 0}, {{2, 1000}, 30, 0}, {{3, 1000}, 0, 0}, {{4, -5}, 0, 0}, {{4, 12.5}, 12.5, 0},
    {{5, 3}, 12.5, 1104}, {{-1, 3}, 12.5, 1104}, {{2.9, 1}, 13.5, 0}, {{3, 0/0}, 13.5, 0}, {{1}, 30, 0},
    {{0, 7}, 0, 0}, {{4, "x"}, 0, 0}, {{4, 2^60}, 30, 0},
}
for _, s in ipairs(seeks) do
    check{"Video.Seek", {"Movie", s[1][1], s[1][2]}, {}, s[3]}
    check{"Video.GetCurrentPos", {"Movie"}, {s[2]}, 0}
end

-- Transport: the graph's own state; a refusing graph gives each call's code.
check{"Video.Play", {"Movie"}, {}, 0}
check{"Video.GetState", {"Movie"}, {2}, 0}
check{"Video.Pause", {"Movie"}, {}, 0}
check{"Video.GetState", {"Movie"}, {1}, 0}
check{"Video.Stop", {"Movie"}, {}, 0}
check{"Video.GetState", {"Movie"}, {0}, 0}
check{"Video.Stop", {"Movie"}, {}, 0}
check{"Video.Seek", {"Stubborn", 4, 3}, {}, 1103}
check{"Video.Play", {"Stubborn"}, {}, 1101}
check{"Video.Pause", {"Stubborn"}, {}, 1102}
Test.SetState("Stubborn", 2)
check{"Video.Stop", {"Stubborn"}, {}, 1105}
Test.SetState("Stubborn", 0)

-- Volume: 0 to 100 for scripts, hundredths of a decibel for the player.
local volumes = {{250, 0, 100}, {100, 0, 100}, {50, -1505, 50}, {1, -9500, 1}, {0, -10000, 0}, {-3, -10000, 0},
                 {"x", -10000, 0}, {0/0, -10000, 0}}
for _, v in ipairs(volumes) do
    check{"Video.SetVolume", {"Movie", v[1]}, {}, 0}
    expect((Test.Graph("Movie")), v[2], "player volume for " .. tostring(v[1]))
    check{"Video.GetVolume", {"Movie"}, {v[3]}, 0}
end

-- Without a player: the failure values with code 0; with no such video: 1100.
for _, name in ipairs{"Far", "Gone"} do
    local code = name == "Far" and 0 or 1100
    check{"Video.GetVolume", {name}, {-1}, code}
    check{"Video.GetCurrentPos", {name}, {-1}, code}
    check{"Video.GetLength", {name}, {0}, code}
    check{"Video.GetState", {name}, {0}, code}
    check{"Video.IsFullScreen", {name}, {false}, code}
    check{"Video.Play", {name}, {}, code}
    check{"Video.Pause", {name}, {}, code}
    check{"Video.Stop", {name}, {}, code}
    check{"Video.Seek", {name, 4, 1}, {}, code}
    check{"Video.SetVolume", {name, 50}, {}, code}
    check{"Video.SetFullScreen", {name, false}, {}, code}
end
check{"Video.GetFilename", {"Gone"}, {""}, 1100}
check{"Video.GetProperties", {"Gone"}, {nil, n = 1}, 1100}
check{"Video.SetProperties", {"Gone", {Loop = true}}, {}, 1100}
check{"Video.Load", {"Gone", "a.avi"}, {}, 1100}

-- Load: the path is kept, resolved, even when the movie does not open or there is no player.
check{"Video.Load", {"Movie", "Z:\\nowhere\\gone.avi", true}, {}, 1001}
check{"Video.GetFilename", {"Movie"}, {"Z:\\nowhere\\gone.avi"}, 0}
check{"Video.GetLength", {"Movie"}, {0}, 0}
check{"Video.Load", {"Movie", movieFile, true, true}, {}, 0}
check{"Video.GetState", {"Movie"}, {2}, 0}
expect(Video.GetProperties("Movie").Loop, true, "Load's loop kept")
check{"Video.Load", {"Far", "Z:\\far.avi", true}, {}, 0}
check{"Video.GetFilename", {"Far"}, {"Z:\\far.avi"}, 0}
Test.Next("Stubborn")
check{"Video.Load", {"Stubborn", movieFile, true}, {}, 1101}
Test.Next("Movie")
check{"Video.Load", {"Movie", movieFile, nil, n = 3}, error = "Argument 3 must be of type boolean."}
check{"Video.Load", {"Movie"}, error = "2 arguments required."}
check{"Video.Seek", {"Movie"}, error = "2 arguments required."}
check{"Video.SetVolume", {"Movie"}, error = "2 arguments required."}
check{"Video.SetFullScreen", {"Movie", nil, n = 2}, error = "Argument 2 must be of type boolean."}
check{"Video.GetVolume", {}, error = "1 arguments required."}
check{"Video.SetProperties", {"Movie", 3}, error = "Argument 2 must be of type table."}

-- SetProperties: Loop only with a player; the skin only for the skinned panel, yet the player is made again.
check{"Video.SetProperties", {"Far", {Loop = true}}, {}, 0}
expect(Video.GetProperties("Far").Loop, false, "Loop ignored without a player")
check{"Video.SetProperties", {"Movie", {SkinFile = "C:\\Skins\\Blue"}}, {}, 0}
local renewed = Video.GetProperties("Movie")
expect(renewed.SkinFile, "QVS-Gray", "no skin for panel style 1")
expect(renewed.WindowHandle ~= movie.WindowHandle and renewed.WindowHandle ~= 0, true, "a new player")
check{"Video.SetProperties", {"Movie", {SkinFile = "C:\\Skins\\Blue", CPStyle = 2}}, {}, 0}
expect(Video.GetProperties("Movie").SkinFile, "C:\\Skins\\Blue", "the skin kept with panel style 2")
check{"Video.SetProperties", {"Movie", {CPTime = "x"}}, {}, 0}
expect(Video.GetProperties("Movie").CPTime, 0, "a time display that is no number")
check{"Video.SetProperties", {"Movie", {CPTime = 4, ScalingMode = 2, CPStyle = -1}}, {}, 0}
local kept = Video.GetProperties("Movie")
expect({kept.CPTime, kept.ScalingMode, kept.CPStyle}, {0, 1, 2}, "values out of range skipped")
check{"Video.SetProperties", {"Movie", {VideoFile = "Z:\\nowhere\\gone.avi"}}, {}, 1001}
expect(Video.GetProperties("Movie").VideoFile, "Z:\\nowhere\\gone.avi", "the file kept")

-- With redrawing off, a new look waits for the next player.
Test.SetRedraw(false)
local before = Video.GetProperties("Movie").WindowHandle
check{"Video.SetProperties", {"Movie", {PanelColor = 255}}, {}, 0}
local after = Video.GetProperties("Movie")
expect({after.PanelColor, after.WindowHandle}, {255, before}, "the colour stored, the player kept")
Test.SetRedraw(true)

-- A fitted mask follows a new size: the cut-away left half of "Stubborn" (160 x 120) grows with it. Scaling
-- blurs the cut by a pixel.
local function shapeFrom(name, left, right)
    local shownLeft, shownRight = Test.ShapeEdges(name)
    return shownLeft ~= nil and math.abs(shownLeft - left) <= 1 and shownRight == right
end
check{"Video.SetProperties", {"Stubborn", {MaskFile = halfMask, FitToObject = true, ApplyCustomMask = true}}, {}, 0}
expect(shapeFrom("Stubborn", 80, 160), true, "the shape at the first size")
check{"Video.SetSize", {"Stubborn", 320, 120}, {}, 0}
expect(shapeFrom("Stubborn", 160, 320), true, "the shape at the new size")

-- The frame size: the movie's, 25 higher with the control bar; 100 x 100 for one that does not open.
expect({Test.FrameSize(movieFile, false)}, {64, 48}, "frame size")
expect({Test.FrameSize(movieFile, true)}, {64, 73}, "frame size with the bar")
expect({Test.FrameSize("Z:\\nowhere\\gone.avi", true)}, {100, 125}, "a movie that does not open")
