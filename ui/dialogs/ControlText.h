// Measuring a text as a dialog control would show it.
#pragma once

#include "platform/afxwin/AfxWin.h"

// The one-line extent of the text in the control's font, and the font's
// line height.
CSize MeasureInControlFont(CWnd& control, const CString& text, int& lineHeight);
