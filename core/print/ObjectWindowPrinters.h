// The printers of the windowed kinds whose windows do not print themselves
// as they show: each paints its object into the off-screen picture of the
// parent's client area. FALSE ends the object pass.
#pragma once

#include "platform/afx/Afx.h"

#include <climits>

class CDC;
class CQuorvelaBaseObject;
class CWnd;

// Draws the window's border and scroll bars at its place in `parent`'s
// client area as the screen shows them: not every system's WM_PRINT draws
// the non-client area.
void PrintWindowFrame(CDC& dc, CWnd& window, CWnd& parent);
// Prints the window's client area (WM_PRINT with `flags`) at its place in
// `parent`'s client area. The window prints into a memory DC of its own
// holding what lies beneath it, so that the clip regions controls leave
// behind, or set from their client rectangle in device units, never touch
// `dc`; of that picture the top `rows` rows are kept.
void PrintWindowClient(CDC& dc, CWnd& window, CWnd& parent, DWORD flags, LONG rows = LONG_MAX);

BOOL PrintFlashObject(CDC& dc, CQuorvelaBaseObject& object, CWnd& parent);
BOOL PrintVideoObject(CDC& dc, CQuorvelaBaseObject& object, CWnd& parent);
BOOL PrintWebObject(CDC& dc, CQuorvelaBaseObject& object, CWnd& parent);
BOOL PrintRichTextObject(CDC& dc, CQuorvelaBaseObject& object, CWnd& parent);
BOOL PrintGridObject(CDC& dc, CQuorvelaBaseObject& object, CWnd& parent);
