-- The SlideShow library on Page1's slide show "S" (empty, no auto start, no loop, 10, 10, 100 x 100)
-- and hotspot "H". The show's events append to `events`; Test.Pump delivers them.
events = {}
local function taken()
    Test.Pump()
    local list = events
    events = {}
    return list
end
local red, green, blue = Test.Fixture("red.png"), Test.Fixture("green.png"), Test.Fixture("blue.png")

-- Before the first draw: the list is kept, nothing is shown and nothing reports.
check{"SlideShow.GetSlideCount", {"S"}, {0}, 0}
check{"SlideShow.GetCurrentSlide", {"S"}, {-1}, 0}
expect(SlideShow.GetProperties("S").ImageFiles, nil, "no ImageFiles while empty")
check{"SlideShow.AddSlide", {"S", "red.png"}, {1}, 0}
check{"SlideShow.AddSlide", {"S", "green.png", 1}, {1}, 0}
check{"SlideShow.GetImagePath", {"S", 1}, {green}, 0}
check{"SlideShow.AddSlide", {"S", "blue.png", 0}, {3}, 0}
check{"SlideShow.AddSlide", {"S", "blue.png", -1}, {4}, 0}
check{"SlideShow.AddSlide", {"S", "x.png", -2}, {-1}, 4400}
check{"SlideShow.AddSlide", {"S", "x.png", 7}, {7}, 0}
check{"SlideShow.GetImagePath", {"S", 6}, {""}, 0}
check{"SlideShow.GetImagePath", {"S", 8}, {""}, 0}
check{"SlideShow.GetSlideCount", {"S"}, {7}, 0}
check{"SlideShow.DeleteSlide", {"S", 9}, {}, 0}
check{"SlideShow.GetSlideCount", {"S"}, {7}, 0}
check{"SlideShow.DeleteSlide", {"S", 0}, {}, 0}
check{"SlideShow.GetSlideCount", {"S"}, {0}, 0}
check{"SlideShow.GetCurrentSlide", {"S"}, {-1}, 0}
check{"SlideShow.GoToSlide", {"S", 1}, {false}, 0}

-- A folder: all BMP files before all JPEG files; a missing folder adds nothing.
check{"SlideShow.FillFromFolder", {"S", "fill"}, {}, 0}
check{"SlideShow.GetImagePath", {"S", 1}, {Test.Fixture("fill\\a.bmp")}, 0}
check{"SlideShow.GetImagePath", {"S", 2}, {Test.Fixture("fill\\b.jpg")}, 0}
check{"SlideShow.FillFromFolder", {"S", "nothing here", true, true}, {}, 0}
check{"SlideShow.GetSlideCount", {"S"}, {0}, 0}
check{"SlideShow.FillFromFolder", {"S", "fill", 1}, error = "Argument 3 must be of type boolean."}

-- The properties table: styles read 0 or 1, the resize mode only 0 to 2, the list replaced whole.
check{"SlideShow.SetProperties", {"S", {BackgroundStyle = 5, ResizeMode = 7, Interval = 300,
                                        ImageFiles = {red, green, nil, blue}}}, {}, 0}
local properties = SlideShow.GetProperties("S")
expect({properties.BackgroundStyle, properties.ResizeMode, properties.Interval, properties.ImageFiles},
       {1, 0, 300, {red, green}}, "read back")
-- Its redraw was the show's first draw: the first slide is shown, without auto start nothing plays.
expect(Test.IsInitialised("S"), true, "set up by the redraw")
expect(taken(), {"changed 1 " .. red}, "the first slide shown")
for _, interval in ipairs{0, -1, 0 / 0} do
    check{"SlideShow.SetProperties", {"S", {Interval = interval}}, {}, 0}
end
expect(SlideShow.GetProperties("S").Interval, 0, "NaN reads as 0")
-- A minute per slide: the worker that Play starts changes no slide while the checks run.
check{"SlideShow.SetProperties", {"S", {Interval = 60000, HighlightSound = 3, HighlightSoundFile = "x.wav"}}, {}, 0}
expect({SlideShow.GetProperties("S").HighlightSound, SlideShow.GetProperties("S").HighlightSoundFile}, {0, ""},
       "a sound choice of 3 is ignored, and its file with it")

-- Later draws only paint.
Test.Paint()
expect(taken(), {}, "painted again")
check{"SlideShow.Play", {"S"}, {}, 0}
expect(events, {}, "events follow the call")
expect(taken(), {"changed 1 " .. red, "play"}, "playing from the current slide")
check{"SlideShow.Navigate", {"S", 7}, {}, 0}
expect(taken(), {"changed 2 " .. green}, "direction 7 is next")
check{"SlideShow.GoToSlide", {"S", 3}, {false}, 0}
check{"SlideShow.GoToSlide", {"S", 0}, {false}, 0}
check{"SlideShow.GoToSlide", {"S", 1}, {true}, 0}
expect(taken(), {"changed 1 " .. red}, "shown")
check{"SlideShow.Navigate", {"S", 1}, {}, 0}
check{"SlideShow.GetCurrentSlide", {"S"}, {2}, 0}
taken()

-- A new list while playing: the show pauses, then plays on with it.
check{"SlideShow.SetProperties", {"S", {ImageFiles = {blue, red}}}, {}, 0}
expect(Test.IsPlaying("S"), true, "plays on")
expect(taken(), {"pause", "changed 2 " .. red, "play"}, "paused and played again")
check{"SlideShow.GetSlideCount", {"S"}, {2}, 0}
check{"SlideShow.Pause", {"S"}, {}, 0}
expect(taken(), {"pause"}, "paused")
check{"SlideShow.Pause", {"S"}, {}, 0}
expect(taken(), {}, "a paused show reports no second pause")

-- Common functions: an explicit nil shows the show.
check{"SlideShow.SetVisible", {"S", false}, {}, 0}
check{"SlideShow.IsVisible", {"S"}, {false}, 0}
check{"SlideShow.SetVisible", {"S", nil, n = 2}, {}, 0}
check{"SlideShow.IsVisible", {"S"}, {true}, 0}

-- Object creation's way: the flags are stored in the object, the list replaced.
expect({Test.ApplyStored("S", {Visible = false, Enabled = false, ImageFiles = {red}})}, {0, true, true}, "stored")
check{"SlideShow.IsVisible", {"S"}, {false}, 0}
check{"SlideShow.IsEnabled", {"S"}, {false}, 0}
check{"SlideShow.GetSlideCount", {"S"}, {1}, 0}
-- The look's keys ask for the show to be drawn again, whatever they are given; timing and playing keys do not.
for _, case in ipairs{
    {{}, false}, {{BackgroundStyle = 1}, true}, {{BackgroundColor = 255}, true}, {{BorderStyle = 0}, true},
    {{BorderColor = 0}, true}, {{ResizeMode = 9}, true}, {{Interval = 500}, false}, {{AutoStart = false}, false},
    {{Loop = true, Shuffle = false, Transitions = false, NoEnlarge = false}, false},
} do
    local key = next(case[1]) or "nothing"
    expect({Test.ApplyStored("S", case[1])}, {0, false, case[2]}, key .. " asks for a redraw")
end

-- Bad calls and other kinds.
check{"SlideShow.AddSlide", {"S"}, error = "2 arguments required."}
check{"SlideShow.GetProperties", {"H"}, {nil, n = 1}, 1100}
check{"SlideShow.AddSlide", {"H", "red.png"}, {-1}, 1100}
check{"SlideShow.GetSlideCount", {"H"}, {0}, 1100}
check{"SlideShow.GetCurrentSlide", {"H"}, {-1}, 1100}
check{"SlideShow.GetImagePath", {"H", 1}, {""}, 1100}
check{"SlideShow.GoToSlide", {"H", 1}, {false}, 1100}
check{"SlideShow.Play", {"H"}, {}, 1100}
check{"SlideShow.SetProperties", {"H", {}}, {}, 1100}
