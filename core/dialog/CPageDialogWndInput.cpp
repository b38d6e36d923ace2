// The dialog client window's mouse and keys: the objects take the input
// as on the page view, and the dialog raises its own events.
#include "core/dialog/CPageDialogWnd.h"

#include "core/document/CRuntimeDoc.h"
#include "core/records/CQuorvelaMenuDialog.h"
#include "core/script/CLUAEngine.h"
#include "core/view/ViewMessages.h"
#include "objects/CQuorvelaBaseObject.h"

#include <windowsx.h>

#include <algorithm>

namespace {
const UINT_PTR kCaptureTimer = 2;
const UINT kCaptureRepeatMs = 100;

LPCSTR TrueOrFalse(int nKey)
{
    return ::GetKeyState(nKey) < 0 ? "true" : "false";
}
}  // namespace

std::vector<CQuorvelaBaseObject*> CPageDialogWnd::ObjectsFromTheTop() const
{
    std::vector<CQuorvelaBaseObject*> objects;
    if (m_pShownDefinition == nullptr)
        return objects;
    for (POSITION pos = m_pShownDefinition->m_objects.GetTailPosition(); pos != nullptr;)
        objects.push_back(static_cast<CQuorvelaBaseObject*>(m_pShownDefinition->m_objects.GetPrev(pos)));
    return objects;
}

BOOL CPageDialogWnd::IsShownObject(const CQuorvelaBaseObject* pObject) const
{
    return m_pShownDefinition != nullptr &&
           m_pShownDefinition->m_objects.Find(const_cast<CQuorvelaBaseObject*>(pObject)) != nullptr;
}

CQuorvelaBaseObject* CPageDialogWnd::ObjectAt(CPoint point) const
{
    for (CQuorvelaBaseObject* pObject : ObjectsFromTheTop()) {
        if (pObject->HitTestInView(point, const_cast<CPageDialogWnd*>(this)))
            return pObject;
    }
    return nullptr;
}

void CPageDialogWnd::ForgetObject(const CQuorvelaBaseObject* pObject)
{
    m_pressed.erase(std::remove(m_pressed.begin(), m_pressed.end(), pObject), m_pressed.end());
    if (pObject == m_pCaptureObject)
        EndObjectCapture();
}

BOOL CPageDialogWnd::TakesInput() const
{
    return m_pShownDefinition != nullptr && HasDocument() && !g_pRuntimeDoc->IsStatusDialogShowing();
}

void CPageDialogWnd::RunMouseButtonEvent(LPCTSTR pszFormat, int nType, CPoint point)
{
    // An object's script may have closed the dialog meanwhile.
    if (m_pShownDefinition == nullptr)
        return;
    CString strPrefix;
    strPrefix.Format(pszFormat, nType, static_cast<int>(point.x), static_cast<int>(point.y),
                     EscapeLuaString(m_pShownDefinition->m_strName).GetString());
    RunDialogEvent("On Mouse Button", strPrefix);
}

// Mouse

void CPageDialogWnd::HoverObjects(CPoint point)
{
    const std::vector<CQuorvelaBaseObject*> objects = ObjectsFromTheTop();
    CQuorvelaBaseObject* pHit = nullptr;
    if (::GetFocus() != nullptr) {
        for (CQuorvelaBaseObject* pObject : objects) {
            if (pObject->HitTestInView(point, this)) {
                pHit = pObject;
                break;
            }
        }
    }
    for (CQuorvelaBaseObject* pObject : objects) {
        if (pObject != pHit && IsShownObject(pObject))
            pObject->OnMouseNotOver(this, point.x, point.y);
    }
    if (pHit == nullptr || !IsShownObject(pHit))
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    else
        pHit->OnMouseOver(this, point.x, point.y);
}

void CPageDialogWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_pCaptureObject != nullptr) {
        m_pCaptureObject->OnBarDrag(this, point.x, point.y);
        return;
    }
    if (!TakesInput()) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    HoverObjects(point);
    if (m_pShownDefinition != nullptr && m_nMouseMoveScript == -1)
        m_nMouseMoveScript = m_pShownDefinition->GetEventScript("On Mouse Move").IsEmpty() ? 0 : 1;
    if (m_pShownDefinition != nullptr && m_nMouseMoveScript == 1) {
        CString strPrefix;
        strPrefix.Format("local e_X = %d; local e_Y = %d;local this=\"%s\";", static_cast<int>(point.x),
                         static_cast<int>(point.y), EscapeLuaString(m_pShownDefinition->m_strName).GetString());
        RunDialogEvent("On Mouse Move", strPrefix);
    }
    CWnd::OnMouseMove(nFlags, point);
}

// The press goes to the first object from the top that is hit, or to the
// scroll bars of a Paragraph, drawn beside its hit area; FALSE when none
// takes it.
BOOL CPageDialogWnd::PressObjects(CPoint point)
{
    for (CQuorvelaBaseObject* pObject : ObjectsFromTheTop()) {
        if (pObject->HitTestInView(point, this)) {
            m_pressed.push_back(pObject);
            pObject->OnLButtonDown(this, point.x, point.y);
            return TRUE;
        }
        const int nBars = pObject->m_bVisible && pObject->m_bEnabled ? pObject->ScrollBarsAt(point) : 0;
        if (nBars == 0)
            continue;
        for (int nBar = 1; nBar <= 2; nBar <<= 1) {
            if ((nBars & nBar) != 0)
                pObject->OnBarButtonDown(this, point.x, point.y);
        }
        return TRUE;
    }
    return FALSE;
}

void CPageDialogWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!TakesInput()) {
        Default();
        return;
    }
    const BOOL bTaken = PressObjects(point);
    RunMouseButtonEvent("local e_Type = %d; local e_X = %d; local e_Y = %d;local this=\"%s\";", 0, point);
    CWnd::OnLButtonDown(nFlags, point);
    if (bTaken || !::IsWindow(m_hWnd))
        return;
    // A press on the bare dialog may move a borderless one.
    m_pressed.clear();
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->PostMessage(WM_QZ_BEGINDIALOGDRAG, 0, MAKELPARAM(point.x, point.y));
}

// A pressed object hit by the release completes its click. Scripts run by
// one may change the list: the snapshot decides who is asked, the list as it
// is now who still may be.
void CPageDialogWnd::ReleaseObjects(CPoint point)
{
    const std::vector<CQuorvelaBaseObject*> pressed = m_pressed;
    for (CQuorvelaBaseObject* pObject : ObjectsFromTheTop()) {
        if (!IsShownObject(pObject))
            continue;
        const BOOL bHit = pObject->HitTestInView(point, this);
        if (bHit && std::find(pressed.begin(), pressed.end(), pObject) != pressed.end())
            pObject->OnLButtonUp(this, point.x, point.y);
        else if (!bHit && pObject->m_bVisible && pObject->m_bEnabled && (pObject->ScrollBarsAt(point) & 1) != 0)
            pObject->OnBarButtonUp(this, point.x, point.y);
    }
}

void CPageDialogWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_pCaptureObject != nullptr) {
        m_pCaptureObject->OnBarButtonUp(this, point.x, point.y);
        return;
    }
    if (!TakesInput()) {
        Default();
        return;
    }
    ReleaseObjects(point);
    RunMouseButtonEvent("local e_Type = %d; local e_X = %d; local e_Y = %d; local this=\"%s\";", 1, point);
    m_pressed.clear();
    CWnd::OnLButtonUp(nFlags, point);
}

void CPageDialogWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (!TakesInput()) {
        Default();
        return;
    }
    CQuorvelaBaseObject* pObject = ObjectAt(point);
    if (pObject != nullptr) {
        m_pressed.push_back(pObject);
        pObject->OnRButtonDown(this, point.x, point.y);
    }
    RunMouseButtonEvent("local e_Type = %d; local e_X = %d; local e_Y = %d;local this=\"%s\"", 2, point);
    CWnd::OnRButtonDown(nFlags, point);
}

void CPageDialogWnd::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (!TakesInput()) {
        Default();
        return;
    }
    CQuorvelaBaseObject* pObject = ObjectAt(point);
    if (pObject != nullptr) {
        m_pressed.push_back(pObject);
        pObject->OnRButtonUp(this, point.x, point.y);
    }
    RunMouseButtonEvent("local e_Type = %d; local e_X = %d; local e_Y = %d;local this=\"%s\"", 3, point);
    CWnd::OnRButtonUp(nFlags, point);
}

BOOL CPageDialogWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint point)
{
    CPoint client = point;
    ScreenToClient(&client);
    // One line per message, towards the user for a negative turn.
    for (CQuorvelaBaseObject* pObject : ObjectsFromTheTop()) {
        const CRect rect(pObject->m_rcRect);
        if (!pObject->m_bVisible || !pObject->m_bEnabled || !rect.PtInRect(client) ||
            pObject->m_nType != CQuorvelaBaseObject::typeParagraph)
            continue;
        if (pObject->ScrollByLine(zDelta < 0 ? 1 : -1))
            InvalidateRect(&rect, TRUE);
        break;
    }
    return CWnd::OnMouseWheel(nFlags, zDelta, point);
}

// Object capture: the Paragraph's scroll-bar parts hold the mouse.

LRESULT CPageDialogWnd::OnBeginObjectCapture(WPARAM wParam, LPARAM lParam)
{
    auto* pObject = reinterpret_cast<CQuorvelaBaseObject*>(wParam);
    if (pObject == nullptr)
        return 0;
    m_pCaptureObject = pObject;
    m_nCaptureMode = static_cast<int>(lParam);
    pObject->ClearBarTracking();
    // The thumb (0) and the track's middle (5) do not repeat.
    if (m_nCaptureMode != 0 && m_nCaptureMode != 5)
        m_nCaptureTimer = SetTimer(kCaptureTimer, kCaptureRepeatMs, nullptr);
    SetCapture();
    return 0;
}

LRESULT CPageDialogWnd::OnEndObjectCapture(WPARAM, LPARAM)
{
    EndObjectCapture();
    return 0;
}

LRESULT CPageDialogWnd::OnGetCaptureMode(WPARAM, LPARAM)
{
    return m_nCaptureMode;
}

void CPageDialogWnd::EndObjectCapture()
{
    if (m_pCaptureObject == nullptr && m_nCaptureTimer == 0)
        return;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_pCaptureObject != nullptr)
        m_pCaptureObject->ClearBarTracking();
    m_pCaptureObject = nullptr;
    m_nCaptureMode = -1;
    if (m_nCaptureTimer != 0 && ::IsWindow(m_hWnd))
        KillTimer(m_nCaptureTimer);
    m_nCaptureTimer = 0;
}

// Keys

BOOL CPageDialogWnd::RunKeyEvent(const MSG& msg)
{
    CString strPrefix;
    strPrefix.Format("local this=\"%s\";local e_Key=%d;local e_Modifiers = {};e_Modifiers.ctrl=%s;"
                     "e_Modifiers.alt=%s;e_Modifiers.shift=%s",
                     EscapeLuaString(m_pShownDefinition->m_strName).GetString(), static_cast<int>(msg.wParam),
                     TrueOrFalse(VK_CONTROL), TrueOrFalse(VK_MENU), TrueOrFalse(VK_SHIFT));
    return RunDialogEvent("On Key", strPrefix);
}

// A button over a child control counts as a button over the dialog.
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
    RunMouseButtonEvent("local e_Type = %d; local e_X = %d; local e_Y = %d;local this=\"%s\";", nType, point);
}

BOOL CPageDialogWnd::PreTranslateMessage(MSG* pMsg)
{
    if (::IsWindow(m_toolTip.m_hWnd))
        m_toolTip.RelayEvent(pMsg);
    // The radio buttons' arrow keys move within their group. The web
    // browser's keys are handed to it here once web objects are part of the
    // engine.
    if (pMsg->message == WM_KEYDOWN && m_pShownDefinition != nullptr) {
        for (CQuorvelaBaseObject* pObject : ObjectsFromTheTop()) {
            if (pObject->m_nType != CQuorvelaBaseObject::typeRadioButton)
                continue;
            CWnd* pControl = pObject->GetControlWnd(TRUE);
            if (pControl == nullptr || pControl->GetSafeHwnd() != pMsg->hwnd)
                continue;
            const UINT nKey = static_cast<UINT>(pMsg->wParam);
            if (nKey != VK_LEFT && nKey != VK_UP && nKey != VK_RIGHT && nKey != VK_DOWN)
                break;
            CString strGroup, strValue, strText;
            if (pObject->GetRadioFields(strGroup, strValue, strText))
                m_pShownDefinition->SelectNextRadioInGroup(nKey, strGroup, pObject->m_strObjectName);
            return TRUE;
        }
    }
    const BOOL bKeyDown = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    if (bKeyDown && pMsg->hwnd == m_hWnd && m_pShownDefinition != nullptr && RunKeyEvent(*pMsg))
        return FALSE;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && m_pShownDefinition != nullptr && HasDocument() &&
        g_pRuntimeDoc->GetScriptEngine().GetGlobalBoolean("_AutoTabOrder")) {
        // Taken here: the control that has the focus would move it again.
        g_pRuntimeDoc->HandleTabKey(::GetKeyState(VK_SHIFT) >= 0);
        return TRUE;
    }
    RelayChildButton(*pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}
