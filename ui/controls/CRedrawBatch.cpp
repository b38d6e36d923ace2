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

BOOL CRedrawBatch::Open(CWnd& control)
{
    if (m_bHeld)
        return TRUE;
    if (!::IsWindow(control.GetSafeHwnd()) || !::PostMessageA(control.GetSafeHwnd(), WM_QZ_REDRAWBATCHEND, 0, 0))
        return FALSE;
    m_bHeld = TRUE;
    return TRUE;
}

void CRedrawBatch::Hold(CWnd& control)
{
    if (!Open(control) || m_bOff || m_bScriptOff)
        return;
    SwitchRedraw(control, FALSE);
    m_bOff = TRUE;
}

void CRedrawBatch::HoldChange(CWnd& control)
{
    if (m_bHeld)
        Hold(control);
    else
        Open(control);
}

void CRedrawBatch::Settle(CWnd& control)
{
    if (!m_bOff || m_bScriptOff || !::IsWindow(control.GetSafeHwnd()))
        return;
    SwitchRedraw(control, TRUE);
    SwitchRedraw(control, FALSE);
}

void CRedrawBatch::End(CWnd& control)
{
    const BOOL bOff = m_bOff;
    m_bHeld = FALSE;
    m_bOff = FALSE;
    if (!bOff || m_bScriptOff || !::IsWindow(control.GetSafeHwnd()))
        return;
    SwitchRedraw(control, TRUE);
    control.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CRedrawBatch::SetScriptRedraw(CWnd& control, BOOL bOn)
{
    const BOOL bWasOff = m_bScriptOff;
    m_bScriptOff = !bOn;
    // On inside a batch, while redraw is off, waits for the batch's end.
    if (bOn && m_bHeld && (m_bOff || bWasOff)) {
        m_bOff = TRUE;
        return;
    }
    control.SendMessage(WM_SETREDRAW, static_cast<WPARAM>(bOn));
}
