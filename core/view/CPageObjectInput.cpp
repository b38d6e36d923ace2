/*
 * Routes mouse input on a window to the objects of the container the host shows, and serves their
 * captured scroll bars, radio groups and tooltips. PressLeftButton notes the pressed object in
 * m_pressed, and ReleaseLeftButton completes the click only on an object noted there, then empties
 * the list. BeginCapture holds one object, whose bar operations PassToCaptured and RepeatCaptured
 * forward until EndCapture. Objects are held as plain pointers, so one about to go away has to be
 * reported through Forget, or ForgetAll for the whole set, while it still exists.
 */
#include "core/view/CPageObjectInput.h"

#include "core/records/CQuorvelaMenuPage.h"
#include "core/records/CQuorvelaProjectInfo.h"
#include "objects/CQuorvelaBaseObject.h"
#include "objects/CQuorvelaWebObject.h"
#include "platform/afxwin/CMFCToolTipCtrl.h"
#include "platform/afxwin/CWnd.h"

#include <algorithm>

namespace {

const UINT_PTR kCaptureTimer = 2;
const UINT kCaptureRepeatMs = 100;
// Tooltip texts are cut to this many characters.
const int kToolTipTextMax = 259;

}  // namespace

CPageObjectInput::CPageObjectInput(CWnd& wnd, Host& host, CMFCToolTipCtrl& toolTip)
    : m_wnd(wnd), m_host(host), m_toolTip(toolTip)
{}

// Objects

std::vector<CQuorvelaBaseObject*> CPageObjectInput::ObjectsFromTheTop() const
{
    // The list's tail is the top. Callers walk this copy, so a handler that changes the list
    // cannot upset their loop, though it can leave entries that are no longer shown.
    std::vector<CQuorvelaBaseObject*> objects;
    CQuorvelaMenuPage* pContainer = m_host.GetShownContainer();
    if (pContainer == nullptr)
        return objects;
    for (POSITION pos = pContainer->m_objects.GetTailPosition(); pos != nullptr;)
        objects.push_back(static_cast<CQuorvelaBaseObject*>(pContainer->m_objects.GetPrev(pos)));
    return objects;
}

BOOL CPageObjectInput::IsShown(const CQuorvelaBaseObject* pObject) const
{
    // Compares addresses only, so a pointer from an old snapshot can be asked about before it is
    // used.
    CQuorvelaMenuPage* pContainer = m_host.GetShownContainer();
    return pContainer != nullptr && pContainer->m_objects.Find(const_cast<CQuorvelaBaseObject*>(pObject)) != nullptr;
}

CQuorvelaBaseObject* CPageObjectInput::ObjectAt(CPoint point) const
{
    for (CQuorvelaBaseObject* pObject : ObjectsFromTheTop()) {
        if (pObject->HitTestInView(point, &m_wnd))
            return pObject;
    }
    return nullptr;
}

// Mouse

// The press goes to the first object from the top that is hit, or to the
// scroll bars of a Paragraph, drawn beside its hit area.
BOOL CPageObjectInput::PressObjects(CPoint point)
{
    for (CQuorvelaBaseObject* pObject : ObjectsFromTheTop()) {
        if (pObject->HitTestInView(point, &m_wnd)) {
            // Noted before the handler runs, so a Forget made during it can still take the pointer
            // out.
            m_pressed.push_back(pObject);
            pObject->OnLButtonDown(&m_wnd, point.x, point.y);
            return TRUE;
        }
        // Bits 1 and 2 are handled one after the other: an answer of 3 calls OnBarButtonDown
        // twice. A press on a bar counts as taken but is not put in m_pressed, so no click
        // follows.
        const int nBars = pObject->m_bVisible && pObject->m_bEnabled ? pObject->ScrollBarsAt(point) : 0;
        if (nBars == 0)
            continue;
        for (int nBar = 1; nBar <= 2; nBar <<= 1) {
            if ((nBars & nBar) != 0)
                pObject->OnBarButtonDown(&m_wnd, point.x, point.y);
        }
        return TRUE;
    }
    return FALSE;
}

// A pressed object hit by the release completes its click. Scripts run by
// one may change the list: the snapshot decides who is asked, the list as it
// is now who still may be.
void CPageObjectInput::ReleaseObjects(CPoint point)
{
    // Copied because a handler may reach Forget, which erases from m_pressed.
    const std::vector<CQuorvelaBaseObject*> pressed = m_pressed;
    for (CQuorvelaBaseObject* pObject : ObjectsFromTheTop()) {
        if (!IsShown(pObject))
            continue;
        const BOOL bHit = pObject->HitTestInView(point, &m_wnd);
        if (bHit && std::find(pressed.begin(), pressed.end(), pObject) != pressed.end())
            pObject->OnLButtonUp(&m_wnd, point.x, point.y);
        else if (!bHit && pObject->m_bVisible && pObject->m_bEnabled && (pObject->ScrollBarsAt(point) & 1) != 0)
            pObject->OnBarButtonUp(&m_wnd, point.x, point.y);
    }
}

BOOL CPageObjectInput::PressLeftButton(CPoint point)
{
    if (!m_host.TakesObjectInput()) {
        m_wnd.Default();
        return TRUE;
    }
    const BOOL bTaken = PressObjects(point);
    // Objects come first, then the host's event, then the default handling. Event numbers are 0
    // and 1 for left down and up, 2 and 3 for right.
    m_host.RunMouseButtonEvent(0, point);
    m_wnd.Default();
    if (bTaken)
        return TRUE;
    // The press hit nothing, so presses noted earlier must not turn a later release into a click.
    m_pressed.clear();
    return FALSE;
}

void CPageObjectInput::ReleaseLeftButton(CPoint point)
{
    if (m_host.TakesObjectInput()) {
        ReleaseObjects(point);
        m_host.RunMouseButtonEvent(1, point);
        m_pressed.clear();
    }
    m_wnd.Default();
}

// The topmost object hit gets the button, down or up, and is pressed.
void CPageObjectInput::ClickRightButton(CPoint point, BOOL bDown)
{
    if (m_host.TakesObjectInput()) {
        CQuorvelaBaseObject* pObject = ObjectAt(point);
        if (pObject != nullptr) {
            m_pressed.push_back(pObject);
            if (bDown)
                pObject->OnRButtonDown(&m_wnd, point.x, point.y);
            else
                pObject->OnRButtonUp(&m_wnd, point.x, point.y);
        }
        m_host.RunMouseButtonEvent(bDown ? 2 : 3, point);
    }
    m_wnd.Default();
}

// While a window of the program has the focus, the object under the mouse
// hovers, after every other object (from the top) was told it is not under
// it; over the bare container, or without the focus, the arrow shows.
void CPageObjectInput::HoverObjects(CPoint point)
{
    const std::vector<CQuorvelaBaseObject*> objects = ObjectsFromTheTop();
    CQuorvelaBaseObject* pHit = nullptr;
    // Without the focus pHit stays null, so the loop below tells every object still shown that the
    // mouse is not over it.
    if (::GetFocus() != nullptr) {
        for (CQuorvelaBaseObject* pObject : objects) {
            if (pObject->HitTestInView(point, &m_wnd)) {
                pHit = pObject;
                break;
            }
        }
    }
    for (CQuorvelaBaseObject* pObject : objects) {
        // An OnMouseNotOver call may change the list, so each object is looked up again before its
        // own call.
        if (pObject != pHit && IsShown(pObject))
            pObject->OnMouseNotOver(&m_wnd, point.x, point.y);
    }
    if (pHit == nullptr || !IsShown(pHit))
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    else
        pHit->OnMouseOver(&m_wnd, point.x, point.y);
}

void CPageObjectInput::ScrollByWheel(short zDelta, CPoint screenPoint)
{
    CPoint client = screenPoint;
    m_wnd.ScreenToClient(&client);
    // One line per message, towards the user for a negative turn; only a
    // Paragraph scrolls.
    for (CQuorvelaBaseObject* pObject : ObjectsFromTheTop()) {
        const CRect rect(pObject->m_rcRect);
        if (!pObject->m_bVisible || !pObject->m_bEnabled || !rect.PtInRect(client))
            continue;
        // A delta of -120 gives 1 and +120 gives -1. An object that does not scroll lets the
        // search go on beneath it.
        if (pObject->ScrollByLine(zDelta < 0 ? 1 : -1)) {
            m_wnd.InvalidateRect(&rect, TRUE);
            return;
        }
    }
}

// Object capture

void CPageObjectInput::BeginCapture(CQuorvelaBaseObject* pObject, int nMode)
{
    if (pObject == nullptr)
        return;
    m_pCaptureObject = pObject;
    m_nCaptureMode = nMode;
    pObject->ClearBarTracking();
    // The thumb (0) and the track's middle (5) do not repeat.
    if (m_nCaptureMode != 0 && m_nCaptureMode != 5)
        m_nCaptureTimer = m_wnd.SetTimer(kCaptureTimer, kCaptureRepeatMs, nullptr);
    // With the capture, a drag that leaves the window still sends its mouse messages here.
    m_wnd.SetCapture();
}

BOOL CPageObjectInput::PassToCaptured(void (CQuorvelaBaseObject::*pfnBarOperation)(CWnd*, int, int), CPoint point)
{
    if (m_pCaptureObject == nullptr)
        return FALSE;
    (m_pCaptureObject->*pfnBarOperation)(&m_wnd, point.x, point.y);
    return TRUE;
}

void CPageObjectInput::RepeatCaptured(UINT_PTR nIDEvent)
{
    // Timers other than the capture's are ignored; 0 means that none is running.
    if (m_nCaptureTimer == 0 || nIDEvent != m_nCaptureTimer)
        return;
    if (m_pCaptureObject != nullptr)
        m_pCaptureObject->OnBarRepeat(&m_wnd);
    else
        EndCapture();
}

void CPageObjectInput::EndCapture()
{
    if (m_pCaptureObject == nullptr && m_nCaptureTimer == 0)
        return;
    // The capture is given back only if this window still has it, not taken from another.
    if (::GetCapture() == m_wnd.m_hWnd)
        ::ReleaseCapture();
    // Tested again: ReleaseCapture sends WM_CAPTURECHANGED before it returns, so these fields may
    // have changed by now.
    if (m_pCaptureObject != nullptr)
        m_pCaptureObject->ClearBarTracking();
    m_pCaptureObject = nullptr;
    m_nCaptureMode = -1;
    // A window already destroyed has lost its timers, so only the number is reset.
    if (m_nCaptureTimer != 0 && ::IsWindow(m_wnd.m_hWnd))
        m_wnd.KillTimer(m_nCaptureTimer);
    m_nCaptureTimer = 0;
}

void CPageObjectInput::ForgetAll()
{
    m_pressed.clear();
    EndCapture();
}

void CPageObjectInput::Forget(const CQuorvelaBaseObject* pObject)
{
    // Presses are added without a look for duplicates, so each occurrence is removed.
    m_pressed.erase(std::remove(m_pressed.begin(), m_pressed.end(), pObject), m_pressed.end());
    // The captured object must still exist at this point, because EndCapture calls
    // ClearBarTracking on it.
    if (pObject != nullptr && pObject == m_pCaptureObject)
        EndCapture();
}

// Radio groups

void CPageObjectInput::CheckRadio(const CQuorvelaBaseObject* pObject)
{
    CQuorvelaMenuPage* pContainer = m_host.GetShownContainer();
    CString strGroup, strValue, strText;
    // Only the group name is used of the three fields; an object for which GetRadioFields fails is
    // left alone.
    if (pObject != nullptr && pContainer != nullptr && pObject->GetRadioFields(strGroup, strValue, strText))
        pContainer->SetRadioGroupValue(strGroup, pObject->m_strObjectName, 1);
}

void CPageObjectInput::MoveInRadioGroup(UINT nKey, const CQuorvelaBaseObject* pObject)
{
    CQuorvelaMenuPage* pContainer = m_host.GetShownContainer();
    CString strGroup, strValue, strText;
    if (pObject != nullptr && pContainer != nullptr && pObject->GetRadioFields(strGroup, strValue, strText))
        pContainer->SelectNextRadioInGroup(nKey, strGroup, pObject->m_strObjectName);
}

// Tooltips

void CPageObjectInput::StartToolTips(const CQuorvelaProjectInfo* pSettings)
{
    if (pSettings != nullptr) {
        // The control's defaults, then what the project's tooltip style turns on.
        BOOL params[CQuorvelaProjectInfo::kTooltipParams] = {0, 1, 1, 0, 1, 1, 0, 200, -1, -1, -1, -1, -1};
        pSettings->GetTooltipParams(params);
        CMFCToolTipInfo info;
        info.m_bBoldLabel = params[0];
        info.m_bDrawDescription = params[1];
        info.m_bDrawIcon = params[2];
        info.m_bRoundedCorners = params[3];
        info.m_bDrawSeparator = params[4];
        info.m_bVislManagerTheme = params[5];
        info.m_bMultiline = params[6];
        info.m_nMaxDescrWidth = params[7];
        info.m_nGradientAngle = params[8];
        // The -1 defaults turn into 0xFFFFFFFF, which MFC reads as a colour not set.
        info.m_clrFill = static_cast<COLORREF>(params[9]);
        info.m_clrFillGradient = static_cast<COLORREF>(params[10]);
        info.m_clrText = static_cast<COLORREF>(params[11]);
        info.m_clrBorder = static_cast<COLORREF>(params[12]);
        m_toolTip.SetParams(&info);
    }
    // The control is created even without settings, then with its own parameters.
    m_toolTip.CreateWithFirstTool(&m_wnd);
}

void CPageObjectInput::HandOutToolTipText(NMHDR* pHeader, const CQuorvelaProjectInfo& settings)
{
    CPoint point;
    ::GetCursorPos(&point);
    m_wnd.ScreenToClient(&point);
    // The object is found from where the cursor is now; nothing in the notification is asked for a
    // point.
    const CQuorvelaBaseObject* pObject = ObjectAt(point);
    const QZTooltipText tip = settings.FormatTooltip(pObject != nullptr ? pObject->m_strTooltipText : "");
    if (tip.strText.IsEmpty())
        return;
    if (tip.bSetTitle)
        m_toolTip.SetTitle(0, tip.strTitle);
    if (tip.bSetDescription)
        m_toolTip.SetDescription(tip.strDescription);
    if (pHeader->code == TTN_NEEDTEXTA) {
        // The count includes the terminator: 260 leaves 259 characters of text. The pointer handed
        // out is to a member buffer, as the tooltip reads it after this method has returned.
        lstrcpynA(m_szToolTipText, tip.strText, kToolTipTextMax + 1);
        reinterpret_cast<NMTTDISPINFOA*>(pHeader)->lpszText = m_szToolTipText;
        return;
    }
    const int nWritten =
        ::MultiByteToWideChar(CP_THREAD_ACP, 0, tip.strText, -1, m_wszToolTipText, kToolTipTextMax + 1);
    // A text too long for the 260 places gives 0 and may lack a terminator; one in the last place,
    // index 259, cuts it to 259 characters.
    if (nWritten == 0)
        m_wszToolTipText[kToolTipTextMax] = L'\0';
    reinterpret_cast<NMTTDISPINFOW*>(pHeader)->lpszText = m_wszToolTipText;
}

// ---------------------------------------------------------- player events

CQuorvelaWebObject* CPageObjectInput::FindWebHolding(HWND hWnd) const
{
    const CQuorvelaMenuPage* pContainer = m_host.GetShownContainer();
    if (pContainer == nullptr)
        return nullptr;
    for (POSITION pos = pContainer->m_objects.GetHeadPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CQuorvelaBaseObject*>(pContainer->m_objects.GetNext(pos));
        // The type test comes first because the cast to CQuorvelaWebObject is unchecked.
        if (pObject->m_nType == CQuorvelaBaseObject::typeWeb &&
            static_cast<CQuorvelaWebObject*>(pObject)->HoldsWindow(hWnd))
            return static_cast<CQuorvelaWebObject*>(pObject);
    }
    return nullptr;
}
