/*
 * Measures text in a control's device context with the font the control reports, then puts the old
 * font back and releases the context.
 */
#include "ui/dialogs/ControlText.h"

CSize MeasureInControlFont(CWnd& control, const CString& text, int& lineHeight)
{
    HWND hwnd = control.GetSafeHwnd();
    HDC dc = ::GetDC(hwnd);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessageA(hwnd, WM_GETFONT, 0, 0));
    // No font from WM_GETFONT means the system font, which the context already has.
    HGDIOBJ previous = font != nullptr ? ::SelectObject(dc, font) : nullptr;
    SIZE size = {};
    ::GetTextExtentPoint32A(dc, text, text.GetLength(), &size);
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    lineHeight = metrics.tmHeight;
    if (previous != nullptr)
        ::SelectObject(dc, previous);
    ::ReleaseDC(hwnd, dc);
    return CSize(size.cx, size.cy);
}
