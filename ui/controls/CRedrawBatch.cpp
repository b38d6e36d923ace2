#include "ui/controls/CRedrawBatch.h"

namespace {

// Some controls pass the switch on to the default handling, which also
// takes the window's visible flag away while redraw is off and gives it
// back when it comes on: a window its object hid or showed in between
// would change again. The flag stays as it was.
void SwitchRedraw(CWnd& control, BOOL bOn)
{
    const HWND hWnd = control.GetSafeHwnd();
    const LONG_PTR visible = ::GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_VISIBLE;
    ::SendMessageA(hWnd, WM_SETREDRAW, static_cast<WPARAM>(bOn), 0);
    const LONG_PTR style = ::GetWindowLongPtrA(hWnd, GWL_STYLE);
    if ((style & WS_VISIBLE) != visible)
        ::SetWindowLongPtrA(hWnd, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_VISIBLE)) | visible);
}

}  // namespace

void CRedrawBatch::Hold(CWnd& control)
{
    if (m_bHeld || !::IsWindow(control.GetSafeHwnd()) ||
        !::PostMessageA(control.GetSafeHwnd(), WM_QZ_REDRAWBATCHEND, 0, 0))
        return;
    if (!m_bScriptOff)
        SwitchRedraw(control, FALSE);
    m_bHeld = TRUE;
}

void CRedrawBatch::Settle(CWnd& control)
{
    if (!m_bHeld || m_bScriptOff || !::IsWindow(control.GetSafeHwnd()))
        return;
    SwitchRedraw(control, TRUE);
    SwitchRedraw(control, FALSE);
}

void CRedrawBatch::End(CWnd& control)
{
    if (!m_bHeld)
        return;
    m_bHeld = FALSE;
    if (m_bScriptOff || !::IsWindow(control.GetSafeHwnd()))
        return;
    SwitchRedraw(control, TRUE);
    control.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CRedrawBatch::SetScriptRedraw(CWnd& control, BOOL bOn)
{
    m_bScriptOff = !bOn;
    if (m_bHeld && bOn)
        return;
    control.SendMessage(WM_SETREDRAW, static_cast<WPARAM>(bOn));
}
