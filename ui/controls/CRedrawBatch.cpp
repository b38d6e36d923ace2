#include "ui/controls/CRedrawBatch.h"

namespace {

// Some controls pass the switch on to the default handling, which also
// takes the window's visible flag away while redraw is off and gives it
// back when it comes on: a window its object hid or showed in between
// would change again. The flag stays as it was.
// Redraw comes on with the flag off, as the default handling has it: a
// control that finds itself shown lays out its scroll bars and draws them
// at once, and the repaint that follows draws them again (a list box of
// thousands of entries pays for that twice).
void SwitchRedraw(CWnd& control, BOOL bOn)
{
    const HWND hWnd = control.GetSafeHwnd();
    const LONG_PTR before = ::GetWindowLongPtrA(hWnd, GWL_STYLE);
    const LONG_PTR visible = before & WS_VISIBLE;
    if (bOn && visible != 0)
        ::SetWindowLongPtrA(hWnd, GWL_STYLE, before & ~static_cast<LONG_PTR>(WS_VISIBLE));
    ::SendMessageA(hWnd, WM_SETREDRAW, static_cast<WPARAM>(bOn), 0);
    const LONG_PTR style = ::GetWindowLongPtrA(hWnd, GWL_STYLE);
    if ((style & WS_VISIBLE) != visible)
        ::SetWindowLongPtrA(hWnd, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_VISIBLE)) | visible);
}

}  // namespace

unsigned long CRedrawBatch::s_nTurn = 1;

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
    if (!m_bHeld && m_nChangeTurn != s_nTurn) {
        m_nChangeTurn = s_nTurn;
        return;
    }
    Hold(control);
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
