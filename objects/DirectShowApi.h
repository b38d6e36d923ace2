// DirectShow's interfaces for the video players. Its headers bring the
// string-safety header, which refuses a later <tchar.h> (so the class
// library's types come first), and windowsx.h's macros, whose names clash
// with members of the class library.
#pragma once

#include "platform/afx/WinTypes.h"

#include <dshow.h>

#undef CopyRgn
#undef SubclassWindow
