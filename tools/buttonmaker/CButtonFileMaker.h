// Makes button files for tests from a description written as a Lua table:
//
//   return {
//     Width = 175, Height = 50,     -- size of the solid-colour images
//     Circle = true,                -- alpha 0 outside the inscribed circle
//     HitThreshold = 200, CenterY = 50,   -- written only when given
//     States = {                    -- Up Normal, Up Highlight, Up Disabled,
//       { Color = {255, 0, 0} },    -- Down Normal, Down Highlight, Down Disabled
//       { File = "a.png", Entry = "b.png", FontColor = "FF8000", DeltaY = 5 },
//       ...                         -- a missing state has no Image element
//     },
//     Leave = { "Up\\Highlight" },  -- manifest elements left out, by path
//     Manifest = "<not xml",        -- written instead of the made manifest
//     NoManifest = true,            -- no _manifest.xml at all
//     Entries = { ["x.png"] = "bytes" },  -- further entries as given
//   }
//
// A state's entry is "Entry", else the name of its File, else a name of
// its own ("up_normal.png" ...); the first state with a File or a Color
// naming an entry (letter case ignored) writes it; a state with neither
// only names its entry. Solid colours are written as 32-bit PNG. A File is
// found in the description's folder unless its path is rooted ("Z:/pics/
// a.png"), and is refused where the engine could not show it. An entry
// written is a plain file name (no folder, device or trailing dot).
#pragma once

#include "platform/afx/Afx.h"

// FALSE with the reason when the description or the writing fails; an
// older button file then stays as it was. pszFolder is the description's
// folder with its separator ("" for the current folder).
BOOL MakeButtonFile(const char* pszDescription, const char* pszPath, CString& strError, const char* pszFolder = "");
