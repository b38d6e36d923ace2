-- The Audio library in a document whose sound kit runs on the null output.
-- Sounds is the folder of the sound fixtures (with a trailing slash).
local function sound(name) return Sounds .. name end
local empty = {TITLE = "", VERSION = "", TRACKNUMBER = "", ARTIST = "", PERFORMER = "", COPYRIGHT = "",
               LICENSE = "", ORGANIZATION = "", DESCRIPTION = "", GENRE = "", DATE = "", LOCATION = "",
               CONTACT = "", ISRC = "", ALBUM = ""}
local function tags(extra)
    local t = {}
    for k, v in pairs(empty) do t[k] = v end
    for k, v in pairs(extra) do t[k] = v end
    return t
end

-- Channels: 0-6 and -3; -1 means all only where the library says so.
check{"Audio.Play", {7}, {}, 1200}
check{"Audio.Stop", {9}, {}, 1200}
check{"Audio.Pause", {-2}, {}, 1200}
check{"Audio.Play", {-1}, {}, 0}
check{"Audio.Play", {3}, {}, 0}
check{"Audio.Load", {0, sound("missing.ogg")}, {}, 1000}
check{"Audio.Load", {-3, sound("short-a.ogg")}, {}, 1204}
check{"Audio.Load", {-1, sound("short-a.ogg")}, {}, 1200}
check{"Audio.Load", {0, Sounds}, {}, 1001}
check{"Audio.Load", {0, sound(".complete")}, {}, 1001}

-- A 5 s stream loaded, not played.
check{"Audio.Load", {0, sound("five-seconds.ogg"), false}, {}, 0}
check{"Audio.GetCurrentPos", {0}, {0}, 0}
check{"Audio.GetLength", {0}, {5}, 0}
check{"Audio.Seek", {0, 4, 2.9}, {}, 0}
check{"Audio.GetCurrentPos", {0}, {2}, 0}
check{"Audio.Seek", {0, 2, 99}, {}, 0}
check{"Audio.GetCurrentPos", {0}, {4.999}, 0}
check{"Audio.Seek", {0, 3, 1.5}, {}, 0}
check{"Audio.GetCurrentPos", {0}, {3.999}, 0}
check{"Audio.Seek", {0, 0}, {}, 0}
check{"Audio.GetCurrentPos", {0}, {0.001}, 0}
check{"Audio.Seek", {0, 1}, {}, 0}
check{"Audio.GetCurrentPos", {0}, {4.999}, 0}
check{"Audio.Seek", {0, 4, -1}, {}, 1104}
check{"Audio.Seek", {0, 5, 1}, {}, 1104}
check{"Audio.Seek", {1, 0}, {}, 1208}
check{"Audio.Seek", {-3, 0}, {}, 1207}
check{"Audio.Seek", {9, 0}, {}, 1200}
check{"Audio.GetLength", {1}, {0}, 0}
check{"Audio.GetLength", {9}, {-1}, 1200}
check{"Audio.GetCurrentPos", {1}, {-1}, 1201}
check{"Audio.GetCurrentPos", {-3}, {-1}, 1206}
check{"Audio.GetCurrentPos", {7}, {-1}, 1200}
check{"Audio.GetFilename", {0}, {sound("five-seconds.ogg")}, 0}
check{"Audio.GetFilename", {1}, {""}, 0}
check{"Audio.GetFilename", {-1}, {""}, 1200}

-- Volumes, clamped; -1 sets every channel.
check{"Audio.GetVolume", {0}, {255}, 0}
check{"Audio.GetVolume", {-3}, {0}, 1205}
check{"Audio.GetVolume", {1}, {0}, 1201}
check{"Audio.GetVolume", {8}, {0}, 1200}
check{"Audio.SetVolume", {0, 300}, {}, 0}
check{"Audio.GetVolume", {0}, {255}, 0}
check{"Audio.SetVolume", {0, -5}, {}, 0}
check{"Audio.GetVolume", {0}, {0}, 0}
check{"Audio.SetVolume", {-1, 128.7}, {}, 0}
check{"Audio.GetVolume", {0}, {128}, 0}
check{"Audio.SetVolume", {1, 10}, {}, 0}
check{"Audio.SetVolume", {8, 10}, {}, 1200}
check{"Audio.ToggleMute", {0}, {}, 0}
check{"Audio.GetVolume", {0}, {0}, 0}
check{"Audio.Play", {0}, {}, 0}
check{"Audio.GetVolume", {0}, {0}, 0}
check{"Audio.ToggleMute", {0}, {}, 0}
check{"Audio.GetVolume", {0}, {128}, 0}
check{"Audio.ToggleMute", {9}, {}, 1200}
check{"Audio.TogglePlay", {9}, {}, 1200}
check{"Audio.TogglePlay", {0}, {}, 0}
check{"Audio.Pause", {0}, {}, 0}
check{"Audio.Stop", {-1}, {}, 0}

-- Looping.
check{"Audio.IsLooping", {0}, {false}, 0}
check{"Audio.SetLooping", {0}, {}, 0}
check{"Audio.IsLooping", {0}, {true}, 0}
check{"Audio.SetLooping", {0, false}, {}, 0}
check{"Audio.IsLooping", {0}, {false}, 0}
check{"Audio.SetLooping", {-1}, {}, 1200}
check{"Audio.IsLooping", {-1}, {false}, 1200}
check{"Audio.IsLooping", {-3}, {false}, 0}
check{"Audio.Load", {4, sound("short-a.ogg"), false, true}, {}, 0}
check{"Audio.IsLooping", {4}, {true}, 0}

-- Ogg comments: the fifteen standard names and the raw text.
check{"Audio.GetOggTags", {0}, {tags{TITLE = "a", VERSION = "b", RAWTAGS = "TITLE=a,VERSION=b"}}, 0}
check{"Audio.Load", {1, sound("lower-case.ogg"), false}, {}, 0}
check{"Audio.GetOggTags", {1}, {tags{artist = "x", RAWTAGS = "artist=x"}}, 0}
check{"Audio.Load", {1, sound("no-comments.ogg"), false}, {}, 0}
check{"Audio.GetOggTags", {1}, {tags{}}, 0}
check{"Audio.Load", {1, sound("tagged.mp3"), false}, {}, 0}
check{"Audio.GetOggTags", {1}, {nil}, 1212}
check{"Audio.GetOggTags", {2}, {nil}, 1201}
check{"Audio.GetOggTags", {-3}, {nil}, 1210}
check{"Audio.GetOggTags", {9}, {nil}, 1200}

-- Arguments.
check{"Audio.Load", {0}, error = "2 arguments required."}
check{"Audio.Play", {}, error = "1 arguments required."}
check{"Audio.SetVolume", {0}, error = "2 arguments required."}
check{"Audio.Load", {0, {}}, error = "Argument 2 must be of type string."}
-- An optional argument present as nil is passed, and so must have its type.
check{"Audio.Load", {2, sound("short-a.ogg"), nil, n = 3}, error = "Argument 3 must be of type boolean."}
check{"Audio.Load", {2, sound("short-a.ogg"), false, nil, n = 4}, error = "Argument 4 must be of type boolean."}
check{"Audio.SetLooping", {2, nil, n = 2}, error = "Argument 2 must be of type boolean."}
check{"Audio.GetFilename", {2}, {""}, 0}

-- Numbers: a value that is no number reads 0, so the channel is channel 0
-- (the 5 s stream, volume 128, not looping), the volume 0, the seek type
-- "start" and the seek amount none.
for _, v in notNumbers() do
    check{"Audio.GetVolume", {v, n = 1}, {128}, 0}
    check{"Audio.GetLength", {v, n = 1}, {5}, 0}
    check{"Audio.GetFilename", {v, n = 1}, {sound("five-seconds.ogg")}, 0}
    check{"Audio.IsLooping", {v, n = 1}, {false}, 0}
    check{"Audio.GetOggTags", {v, n = 1}, {tags{TITLE = "a", VERSION = "b", RAWTAGS = "TITLE=a,VERSION=b"}}, 0}
    check{"Audio.SetVolume", {0, v, n = 2}, {}, 0}
    check{"Audio.GetVolume", {0}, {0}, 0}
    check{"Audio.SetVolume", {v, 128, n = 2}, {}, 0}
    check{"Audio.GetVolume", {0}, {128}, 0}
    check{"Audio.Seek", {v, 4, 2, n = 3}, {}, 0}
    check{"Audio.GetCurrentPos", {v, n = 1}, {2}, 0}
    check{"Audio.Seek", {0, 2, v, n = 3}, {}, 0}
    check{"Audio.GetCurrentPos", {0}, {2}, 0}
    check{"Audio.Seek", {0, v, n = 2}, {}, 0}
    check{"Audio.GetCurrentPos", {0}, {0.001}, 0}
    check{"Audio.SetLooping", {v, n = 1}, {}, 0}
    check{"Audio.IsLooping", {0}, {true}, 0}
    check{"Audio.SetLooping", {0, false}, {}, 0}
    check{"Audio.Play", {v, n = 1}, {}, 0}
    check{"Audio.TogglePlay", {v, n = 1}, {}, 0}
    check{"Audio.Pause", {v, n = 1}, {}, 0}
    check{"Audio.ToggleMute", {v, n = 1}, {}, 0}
    check{"Audio.GetVolume", {0}, {0}, 0}
    check{"Audio.ToggleMute", {v, n = 1}, {}, 0}
    check{"Audio.Stop", {v, n = 1}, {}, 0}
    check{"Audio.Load", {v, sound("five-seconds.ogg"), false, n = 3}, {}, 0}
    check{"Audio.GetFilename", {0}, {sound("five-seconds.ogg")}, 0}
end
