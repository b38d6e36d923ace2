// The common controls (tree, trackbar, progress bar, tooltips ...) are
// registered when the first window needs them, not at start: a program whose
// first windows need none starts without their library.
#pragma once

#include <windows.h>

// Registers the common controls' classes once.
void AfxInitCommonControls();
// Before a window of the class is made: a class nobody has registered yet
// may be one of the common controls'.
void AfxInitCommonControlsFor(LPCSTR className);
