-- The Window library on the test window program's windows: Visible, Hidden,
-- Owned and Untitled are their handles, TestWindowsPath its executable; Own
-- is a shown window of the test itself.
-- WindowState, RegionBox and WriteMask read and make what the library acts
-- on without it.
local function key(window) return string.format("%d", window) end

-- Listings: handle texts as keys; the untitled window never, the hidden and
-- owned ones only when asked for.
local all = Window.EnumerateTitles(false)
expect(Application.GetLastError(), 0, "listing sets 0")
expect({all[key(Visible)], all[key(Hidden)], all[key(Owned)], all[key(Untitled)]},
       {"QZ Test Visible", "QZ Test Hidden", "QZ Test Owned", nil}, "every titled window")
for _, visibleOnly in ipairs({true, nil}) do
    local shown = Window.EnumerateTitles(visibleOnly)
    expect({shown[key(Visible)], shown[key(Hidden)], shown[key(Owned)], shown[key(Untitled)]},
           {"QZ Test Visible", nil, nil, nil}, "shown windows without an owner")
end
local programs = Window.EnumerateProcesses(false)
expect(programs[key(Hidden)], TestWindowsPath, "the program of a hidden window")
expect(Window.EnumerateProcesses()[key(Visible)], TestWindowsPath, "the program of a shown window")
expect(Window.EnumerateProcesses()[key(Hidden)], nil, "the hidden window left out")
check{"Window.EnumerateTitles", {1}, error = "Argument 1 must be of type boolean."}

-- Handles that name no window: 2000 and nothing else. A value that is no
-- number (nil, a text, a table, a boolean) reads as 0.
local badHandles = {0, -1, 2^40, 2^32 + tonumber(key(Visible)) % 2^32, Visible + 2^33, nil, "x", {}, true}
for i = 1, 9 do
    local bad = badHandles[i]
    check{"Window.GetPos", {bad, n = 1}, {nil, n = 1}, 2000}
    check{"Window.GetSize", {bad, n = 1}, {nil, n = 1}, 2000}
    check{"Window.Hide", {bad, n = 1}, {}, 2000}
    check{"Window.Maximize", {bad, n = 1}, {}, 2000}
    check{"Window.Minimize", {bad, n = 1}, {}, 2000}
    check{"Window.Restore", {bad, n = 1}, {}, 2000}
    check{"Window.Show", {bad, n = 1}, {}, 2000}
    check{"Window.SetText", {bad, "x"}, {}, 2000}
    check{"Window.SetPos", {bad, 1, 1}, {}, 2000}
    check{"Window.SetSize", {bad, 1, 1}, {}, 2000}
    check{"Window.SetOrder", {bad, -1}, {}, 2000}
    check{"Window.SetMask", {bad, ""}, {}, 2000}
    check{"Window.Close", {bad, 0}, {}, 2000}
end
check{"Window.GetPos", {}, {nil, n = 1}, 2000}
check{"Window.GetSize", {}, error = "1 arguments required."}
check{"Window.SetPos", {Visible, 1}, error = "3 arguments required."}
expect(WindowState(Visible).visible, true, "no bad call touched the window")

-- Show commands: a window hidden before gets the command's own code.
check{"Window.Hide", {Visible}, {}, 0}
check{"Window.Hide", {Visible}, {}, 2001}
expect(WindowState(Visible).visible, false, "hidden")
check{"Window.Show", {Visible}, {}, 0}
check{"Window.Show", {Visible}, {}, 0}
expect(WindowState(Visible).visible, true, "shown")
check{"Window.Maximize", {Hidden}, {}, 2002}
expect(WindowState(Hidden), {exists = true, visible = true, zoomed = true, iconic = false, topmost = false},
       "shown zoomed although it was hidden")
check{"Window.Minimize", {Hidden}, {}, 0}
expect(WindowState(Hidden).iconic, true, "minimised")
check{"Window.Restore", {Hidden}, {}, 0}
expect(WindowState(Hidden).iconic, false, "restored")
check{"Window.Hide", {Owned}, {}, 0}
check{"Window.Minimize", {Owned}, {}, 2003}
check{"Window.Hide", {Owned}, {}, 0}
check{"Window.Restore", {Owned}, {}, 2004}

-- Place, size and text read back.
check{"Window.SetPos", {Visible, 123, 77}, {}, 0}
check{"Window.GetPos", {Visible}, {{X = 123, Y = 77}}, 0}
check{"Window.SetSize", {Visible, 333, 222}, {}, 0}
check{"Window.GetSize", {Visible}, {{Width = 333, Height = 222}}, 0}
check{"Window.GetPos", {Visible}, {{X = 123, Y = 77}}, 0}
check{"Window.SetPos", {Visible, 10.9, -5.9}, {}, 0}
check{"Window.GetPos", {Visible}, {{X = 10, Y = -5}}, 0}
for _, v in notNumbers() do
    check{"Window.SetPos", {Visible, v, 7, n = 3}, {}, 0}
    check{"Window.GetPos", {Visible}, {{X = 0, Y = 7}}, 0}
    check{"Window.SetPos", {Visible, 8, v, n = 3}, {}, 0}
    check{"Window.GetPos", {Visible}, {{X = 8, Y = 0}}, 0}
    check{"Window.SetSize", {Visible, v, 50, n = 3}, {}, 0}
    expect(Window.GetSize(Visible).Height, 50, "the height beside a width that is no number")
    check{"Window.SetSize", {Visible, 160, v, n = 3}, {}, 0}
    expect(Window.GetSize(Visible).Width, 160, "the width beside a height that is no number")
    check{"Window.SetSize", {Visible, 333, 222}, {}, 0}
end
check{"Window.SetText", {Visible, "Renamed"}, {}, 0}
expect(Window.EnumerateTitles()[key(Visible)], "Renamed", "the new title")

-- Order: topmost and back, on a window of the test's own and on windows of
-- another program as that program sees them; Visible owns Owned, and no
-- other window is topmost meanwhile.
check{"Window.SetOrder", {Own, -1}, {}, 0}
expect(WindowState(Own).topmost, true, "topmost")
check{"Window.SetOrder", {Own, -2}, {}, 0}
expect(WindowState(Own).topmost, false, "no longer topmost")
check{"Window.SetOrder", {Untitled, -1}, {}, 0}
expect(SeesItselfTopmost(Untitled), true, "another program's window topmost")
check{"Window.SetOrder", {Untitled, -2}, {}, 0}
expect(SeesItselfTopmost(Untitled), false, "another program's window no longer topmost")
check{"Window.SetOrder", {Visible, -1}, {}, 0}
expect(SeesItselfTopmost(Visible), true, "a window that owns another topmost")
check{"Window.SetOrder", {Visible, -2}, {}, 0}
expect(SeesItselfTopmost(Visible), false, "a window that owns another no longer topmost")
for _, order in ipairs({-1, 1, 0, Hidden}) do
    check{"Window.SetOrder", {Visible, order}, {}, 0}
end
-- An order that is no number is 0, the top of its band.
for _, v in notNumbers() do
    check{"Window.SetOrder", {Own, v, n = 2}, {}, 0}
end

-- Masks: the region of the pixels that are not the transparent colour.
local half = ScratchFolder .. "\\half.bmp"
local clear = ScratchFolder .. "\\clear.bmp"
WriteMask(half, 40, 30, 20)
WriteMask(clear, 40, 30, 0)
check{"Window.SetMask", {Visible, half, false}, {}, 0}
expect({RegionBox(Visible)}, {"simple", 0, 0, 20, 30}, "the red half at the image's size")
check{"Window.SetMask", {Visible, half, false, 255}, {}, 0}
expect({RegionBox(Visible)}, {"simple", 20, 0, 40, 30}, "red as the transparent colour")
for _, v in notNumbers() do
    check{"Window.SetMask", {Visible, half, false, v, n = 4}, {}, 0}
    expect({RegionBox(Visible)}, {"simple", 0, 0, 20, 30}, "a colour that is no number is black")
end
check{"Window.SetMask", {Visible, half}, {}, 0}
local fitted = {RegionBox(Visible)}
expect({fitted[1], fitted[2], fitted[3], fitted[5]}, {"simple", 0, 0, 222}, "fitted to the window")
-- Stretching blends the edge: it may move by up to one pixel of the image.
expect(math.abs(fitted[4] - 333 / 2) <= 333 / 40, true, "half the window's width: " .. tostring(fitted[4]))
check{"Window.SetMask", {Visible, clear, false}, {}, 0}
expect(RegionBox(Visible), "empty", "every pixel transparent")
expect(WindowState(Visible).exists, true, "the window stays open")
check{"Window.SetMask", {Visible, ""}, {}, 0}
expect(RegionBox(Visible), "none", "rectangular again")
check{"Window.SetMask", {Visible, ScratchFolder .. "\\missing.bmp"}, {}, 1000}
WriteFileBytes(ScratchFolder .. "\\text.bmp", "not a picture at all")
check{"Window.SetMask", {Visible, ScratchFolder .. "\\text.bmp"}, {}, 2006}
expect(RegionBox(Visible), "none", "no shape from a failed mask")
check{"Window.SetMask", {Visible, half, "yes"}, error = "Argument 3 must be of type boolean."}
