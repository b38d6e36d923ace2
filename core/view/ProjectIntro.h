// The project's intro: after "On Startup" and before the first page, a
// window of its own plays the intro's video, Flash movie or image. The
// window stays until the view's first paint removes it.
#pragma once

#include "platform/afx/Afx.h"
#include "platform/afxwin/CSize.h"

#include <memory>

class CIntroVideoSettings;
class CIntroVideoWnd;
class CRuntimeDoc;

// The intro window's client size: by the window mode (0, and any mode
// above 2, the screen; 1 the media size by the layout mode; 2 the
// settings' window size) where the layout mode scales the media size (0
// half, 2 double, 4 the content size fields, others unchanged).
CSize IntroClientSize(const CIntroVideoSettings& intro, const CSize& media, const CSize& screen);

// Plays the intro when the script variable _ShowIntroVideo is true, the
// intro is on with a file, and the run is no preview; returns when it has
// ended, with the window (null when none played) for the caller to destroy.
std::unique_ptr<CIntroVideoWnd> PlayProjectIntro(CRuntimeDoc& doc);
