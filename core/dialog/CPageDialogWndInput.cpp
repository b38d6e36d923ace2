// The dialog client window's mouse and keys: the objects take the input
// as on the page view, and the dialog raises its own events.
#include "core/dialog/CPageDialogWnd.h"

#include "core/document/CRuntimeDoc.h"
#include "core/records/CQuorvelaMenuDialog.h"
#include "core/script/CLUAEngine.h"
#include "objects/CQuorvelaBaseObject.h"
#include "objects/CQuorvelaWebObject.h"
#include "ui/messages/EngineMessages.h"
#include "support/strings/CQZLuaLocals.h"

#include <windowsx.h>

namespace {
BOOL IsKeyDown(int nKey)
{
    return ::GetKeyState(nKey) < 0;
}
}  // namespace

CQuorvelaMenuPage* CPageDialogWnd::GetShownContainer() const
{
    return m_pShownDefinition;
}

BOOL CPageDialogWnd::TakesObjectInput() const
{
    return m_pShownDefinition != nullptr && HasDocument() && !m_pDocument->IsStatusDialogShowing();
}

void CPageDialogWnd::RunMouseButtonEvent(int nType, CPoint point)
{
    // An object's script may have closed the dialog meanwhile.
    if (m_pShownDefinition == nullptr)
        return;
    CQZLuaLocals locals;
    locals.AddNumber("e_Type", nType).AddPoint(point.x, point.y).AddThis(m_pShownDefinition->m_strName);
    RunDialogEvent("On Mouse Button", locals.GetText());
}

// Mouse

void CPageDialogWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_objectInput.PassToCaptured(&CQuorvelaBaseObject::OnBarDrag, point))
        return;
    if (!TakesObjectInput()) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    m_objectInput.HoverObjects(point);
    if (m_pShownDefinition != nullptr && m_nMouseMoveScript == -1)
        m_nMouseMoveScript = m_pShownDefinition->GetEventScript("On Mouse Move").IsEmpty() ? 0 : 1;
    if (m_pShownDefinition != nullptr && m_nMouseMoveScript == 1) {
        const CQZLuaLocals locals = CQZLuaLocals().AddPoint(point.x, point.y).AddThis(m_pShownDefinition->m_strName);
        RunDialogEvent("On Mouse Move", locals.GetText());
    }
    CWnd::OnMouseMove(nFlags, point);
}

// A press on the bare dialog may move a borderless one.
void CPageDialogWnd::OnLButtonDown(UINT, CPoint point)
{
    if (m_objectInput.PressLeftButton(point) || !::IsWindow(m_hWnd))
        return;
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->PostMessage(WM_QZ_BEGINDIALOGDRAG, 0, MAKELPARAM(point.x, point.y));
}

void CPageDialogWnd::OnLButtonUp(UINT, CPoint point)
{
    if (!m_objectInput.PassToCaptured(&CQuorvelaBaseObject::OnBarButtonUp, point))
        m_objectInput.ReleaseLeftButton(point);
}

void CPageDialogWnd::OnRButtonDown(UINT, CPoint point)
{
    m_objectInput.ClickRightButton(point, TRUE);
}

void CPageDialogWnd::OnRButtonUp(UINT, CPoint point)
{
    m_objectInput.ClickRightButton(point, FALSE);
}

// A press on an object's window presses the object, as on the page view: a
// Video's window then clicks it with its own release. The dialog's "On Mouse
// Button" for the press comes from RelayChildButton.
void CPageDialogWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    CWnd::OnParentNotify(message, lParam);
    if (LOWORD(message) == WM_LBUTTONDOWN && TakesObjectInput())
        m_objectInput.PressObjects(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
}

BOOL CPageDialogWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint point)
{
    m_objectInput.ScrollByWheel(zDelta, point);
    return CWnd::OnMouseWheel(nFlags, zDelta, point);
}

// Keys

BOOL CPageDialogWnd::RunKeyEvent(const MSG& msg)
{
    CQZLuaLocals locals;
    locals.AddThis(m_pShownDefinition->m_strName)
        .AddKey(static_cast<long long>(msg.wParam), IsKeyDown(VK_CONTROL), IsKeyDown(VK_MENU), IsKeyDown(VK_SHIFT));
    return RunDialogEvent("On Key", locals.GetText());
}

// A button over a child control counts as a button over the dialog; a
// Video's window sends its left button up on itself.
void CPageDialogWnd::RelayChildButton(const MSG& msg)
{
    int nType = -1;
    switch (msg.message) {
    case WM_LBUTTONDOWN: nType = 0; break;
    case WM_LBUTTONUP: nType = 1; break;
    case WM_RBUTTONDOWN: nType = 2; break;
    case WM_RBUTTONUP: nType = 3; break;
    default: return;
    }
    if (msg.hwnd == m_hWnd || m_pShownDefinition == nullptr)
        return;
    CPoint point(msg.pt);
    ScreenToClient(&point);
    const CQuorvelaBaseObject* pObject = m_objectInput.ObjectAt(point);
    if (nType == 1 && pObject != nullptr && pObject->m_nType == CQuorvelaBaseObject::typeVideo)
        return;
    RunMouseButtonEvent(nType, point);
}

BOOL CPageDialogWnd::PreTranslateMessage(MSG* pMsg)
{
    if (::IsWindow(m_toolTip.m_hWnd))
        m_toolTip.RelayEvent(pMsg);
    // A key inside a web page is the page's; the radio buttons' arrow keys
    // move within their group.
    CQuorvelaWebObject* pWeb = nullptr;
    if (pMsg->message == WM_KEYDOWN && m_pShownDefinition != nullptr) {
        pWeb = m_objectInput.FindWebHolding(pMsg->hwnd);
        if (pWeb == nullptr && MoveInRadioGroup(*pMsg))
            return TRUE;
    }
    const BOOL bKeyDown = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    if (pWeb == nullptr && bKeyDown && pMsg->hwnd == m_hWnd && m_pShownDefinition != nullptr && RunKeyEvent(*pMsg))
        return FALSE;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && m_pShownDefinition != nullptr && HasDocument() &&
        m_pDocument->GetScriptEngine().GetGlobalBoolean("_AutoTabOrder")) {
        // Taken here: the control that has the focus would move it again.
        m_pDocument->HandleTabKey(::GetKeyState(VK_SHIFT) >= 0);
        return TRUE;
    }
    if (pWeb != nullptr && pWeb->TranslateKey(pMsg))
        return TRUE;
    RelayChildButton(*pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

// An arrow key on a RadioButton's window moves within its group (TRUE).
BOOL CPageDialogWnd::MoveInRadioGroup(const MSG& msg)
{
    for (CQuorvelaBaseObject* pObject : m_objectInput.ObjectsFromTheTop()) {
        if (pObject->m_nType != CQuorvelaBaseObject::typeRadioButton)
            continue;
        CWnd* pControl = pObject->GetControlWnd(TRUE);
        if (pControl == nullptr || pControl->GetSafeHwnd() != msg.hwnd)
            continue;
        const UINT nKey = static_cast<UINT>(msg.wParam);
        if (nKey != VK_LEFT && nKey != VK_UP && nKey != VK_RIGHT && nKey != VK_DOWN)
            return FALSE;
        m_objectInput.MoveInRadioGroup(nKey, pObject);
        return TRUE;
    }
    return FALSE;
}
