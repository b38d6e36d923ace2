// The Dialog library's splash windows: an image, a Flash movie or a video
// centred on the screen in an intro window, the active window disabled
// meanwhile.
#pragma once

#include "platform/afx/Afx.h"

class CRuntimeDoc;

// Shows the resolved file of the kind (CIntroVideoWnd's kinds) and returns
// when it has ended; the result code: 0, 1110 for a Flash movie whose size
// cannot be read, 2700 when the window's class or window failed
// unexpectedly, 2702, 2701 or 2703 (image, Flash, video) when the window
// could not be made. An image always has a time limit; the others only for
// seconds above 0. The document measures videos and names the window;
// without one a video counts 100 x 100 and the window has no title.
int ShowSplashWindow(CRuntimeDoc* doc, int kind, const CString& file, double seconds, BOOL skippable);
