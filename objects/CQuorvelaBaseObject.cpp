/*
 * Holds the behaviour page objects share: the head of the stream record, anchored resizing, event
 * scripts, control ids and the default handling of control windows. Anchoring computes from a
 * snapshot, the reference rectangle and the page size taken with it, instead of from the current
 * rectangle, so repeated resizes do not drift; the two must be taken together. Services outside
 * the object are reached through one static host pointer, and without a host the operations that
 * need it do nothing or return null or -1. The window operations act on a control that already
 * exists and do not create one.
 */
#include "objects/CQuorvelaBaseObject.h"

#include "support/strings/CQZLuaLocals.h"
#include "support/strings/LuaStringLiteral.h"
#include "ui/windowids/CUniqueWindowIDMgr.h"

#ifdef _WIN32
#include "platform/afxwin/CMFCToolTipCtrl.h"
#include "platform/skinkit/SkinManager.h"
#endif

#include <climits>

IMPLEMENT_DYNAMIC(CQuorvelaBaseObject, CObject)

CPageObjectHost* CQuorvelaBaseObject::s_pHost = nullptr;

namespace {
const int kDefaultPageWidth = 790;
const int kDefaultPageHeight = 545;

bool IsInside(const RECT& rect, const POINT& point)
{
    // Right and bottom edges are excluded, so of two objects that touch, one alone owns the shared
    // edge: with left 0 and right 200, x = 199 is inside and x = 200 is not.
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

bool operator!=(const RECT& a, const RECT& b)
{
    return a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom;
}

// The edge kept at its distance from the page's far side: the new page
// extent plus the reference edge less the reference page extent.
LONG AnchoredEdge(int nPageExtent, LONG nReferenceEdge, int nReferenceExtent)
{
    // Widening the first term makes the whole sum 64-bit. With a reference page 790 wide and a
    // reference edge at 700, a page of 1000 gives 1000 + 700 - 790 = 910, still 90 from the far
    // side.
    return ClampCoordinate(static_cast<long long>(nPageExtent) + nReferenceEdge - nReferenceExtent);
}
}  // namespace

LONG ClampCoordinate(long long nValue)
{
    // Out-of-range values stop at the nearest limit instead of wrapping: 3000000000 becomes
    // 2147483647, not a negative coordinate.
    if (nValue < INT_MIN)
        return INT_MIN;
    if (nValue > INT_MAX)
        return INT_MAX;
    return static_cast<LONG>(nValue);
}

CQuorvelaBaseObject::CQuorvelaBaseObject(int nType, const RECT& rcDefault)
    : m_nType(nType), m_rcRect(rcDefault), m_rcReference(rcDefault), m_rcDesign(rcDefault)
{
    TakeReferencePageSize();
    // Objects that scripts create inside a dialog refer to the dialog.
    int nWidth = 0;
    int nHeight = 0;
    // This runs last so that an open dialog's size wins over the project's and the view's. A size
    // with a zero side is ignored, and the size already taken stays.
    if (s_pHost != nullptr && s_pHost->GetOpenDialogSize(nWidth, nHeight) && nWidth != 0 && nHeight != 0)
        SetPageSize(nWidth, nHeight);
}

void CQuorvelaBaseObject::TakeReferencePageSize()
{
    // Sources are tried from weakest to strongest: these constants, the project's page size, then
    // the view's client size if the host reports one. Without a host the constants stand.
    m_nPageWidth = kDefaultPageWidth;
    m_nPageHeight = kDefaultPageHeight;
    if (s_pHost == nullptr)
        return;
    s_pHost->GetProjectPageSize(m_nPageWidth, m_nPageHeight);
    int nWidth = 0;
    int nHeight = 0;
    if (s_pHost->GetViewClientSize(nWidth, nHeight))
        SetPageSize(nWidth, nHeight);
}

void CQuorvelaBaseObject::Serialize(CArchive& ar)
{
    int nVersion = 1;
    if (ar.IsStoring()) {
        // The order of fields is the record format, and the reading branch below must match it
        // exactly. The reserved fields are carried through so that a record read and stored again
        // keeps their values.
        ar << nVersion << m_nType << m_strObjectName << m_rcRect.left << m_rcRect.top << m_rcRect.right
           << m_rcRect.bottom << m_strTooltipText << m_nCursor << m_nReserved1 << m_bVisible << m_nReserved2
           << m_bEnabled << m_nReserved3 << m_nReserved4 << m_nReserved5 << m_nTabIndex << m_nResizeFlags;
        m_events.Serialize(ar);
        return;
    }
    m_events.DeleteAll();
    // The constructor set the class's own code; it is saved here because the next read overwrites
    // m_nType.
    const int nOwnType = m_nType;
    ar >> nVersion >> m_nType;
    // The view and the script libraries treat an object by its code: a
    // record that claims another kind's code than its class is damaged.
    if (m_nType != nOwnType)
        AfxThrowArchiveException(CArchiveException::genericException);
    ar >> m_strObjectName >> m_rcRect.left >> m_rcRect.top >> m_rcRect.right >> m_rcRect.bottom >> m_strTooltipText;
    // Neither the reference nor the design rectangle is in the record. Both start from the stored
    // rectangle, paired with the page size in force at the time of loading.
    m_rcReference = m_rcDesign = m_rcRect;
    TakeReferencePageSize();
    ar >> m_nCursor >> m_nReserved1 >> m_bVisible >> m_nReserved2 >> m_bEnabled >> m_nReserved3 >> m_nReserved4 >>
        m_nReserved5 >> m_nTabIndex >> m_nResizeFlags;
    m_events.Serialize(ar);
}

void CQuorvelaBaseObject::Draw(CWnd*, CDC*, CMFCToolTipCtrl*, int) {}
void CQuorvelaBaseObject::OnMouseOver(CWnd*, int, int) {}
void CQuorvelaBaseObject::OnMouseNotOver(CWnd*, int, int) {}
void CQuorvelaBaseObject::OnLButtonDown(CWnd*, int, int) {}
void CQuorvelaBaseObject::OnLButtonUp(CWnd*, int, int) {}
void CQuorvelaBaseObject::OnRButtonDown(CWnd*, int, int) {}
void CQuorvelaBaseObject::OnRButtonUp(CWnd*, int, int) {}

BOOL CQuorvelaBaseObject::HitTest(const POINT& point, CWnd*) const
{
    return m_bVisible && m_bEnabled && IsInside(m_rcRect, point);
}

void CQuorvelaBaseObject::SaveAnchorReference()
{
    int nWidth = 0;
    int nHeight = 0;
    // Without a view size neither half of the reference changes, so the old rectangle and page
    // size still belong together.
    if (s_pHost == nullptr || !s_pHost->GetViewClientSize(nWidth, nHeight))
        return;
    SetPageSize(nWidth, nHeight);
    m_rcReference = m_rcRect;
}

void CQuorvelaBaseObject::OnParentResize(int nWidth, int nHeight)
{
    if (m_nResizeFlags == 0 || s_pHost == nullptr)
        return;
    const RECT old = m_rcRect;
    ComputeAnchoredRect(m_rcRect, nWidth, nHeight);
    // Both areas are invalidated: the old one to erase the object where it was, the new one to
    // paint it. An unchanged rectangle causes no repaint.
    if (old != m_rcRect) {
        s_pHost->InvalidateActiveRect(old);
        s_pHost->InvalidateActiveRect(m_rcRect);
    }
}

void CQuorvelaBaseObject::ResizeWithControl(int nWidth, int nHeight)
{
    const RECT old = m_rcRect;
    // The qualified name bypasses virtual dispatch. An override of OnParentResize can therefore
    // call this method without being called back endlessly.
    CQuorvelaBaseObject::OnParentResize(nWidth, nHeight);
    if (old != m_rcRect)
        MoveControlWindow();
}

#ifdef _WIN32
void CQuorvelaBaseObject::PlaceControlWindow(CWnd* pParent)
{
    CWnd* pControl = GetControlWnd(TRUE);
    if (pControl == nullptr)
        return;
    CRect rcWindow;
    pControl->GetWindowRect(rcWindow);
    // GetWindowRect answers in screen coordinates while m_rcRect is in the parent's client area,
    // so the two can be compared only after this conversion. An equal rectangle skips the move and
    // its repaint.
    if (pParent != nullptr)
        pParent->ScreenToClient(rcWindow);
    if (!::EqualRect(&rcWindow, &m_rcRect))
        pControl->MoveWindow(&m_rcRect, TRUE);
}
#endif

void CQuorvelaBaseObject::ComputeAnchoredRect(RECT& rect, int nWidth, int nHeight) const
{
    // Each anchor moves its own edge. With the right edge alone anchored the object stretches;
    // with left and right both anchored it keeps its width and shifts.
    if (m_nResizeFlags & resizeLeft)
        rect.left = AnchoredEdge(nWidth, m_rcReference.left, m_nPageWidth);
    if (m_nResizeFlags & resizeRight)
        rect.right = AnchoredEdge(nWidth, m_rcReference.right, m_nPageWidth);
    if (m_nResizeFlags & resizeTop)
        rect.top = AnchoredEdge(nHeight, m_rcReference.top, m_nPageHeight);
    if (m_nResizeFlags & resizeBottom)
        rect.bottom = AnchoredEdge(nHeight, m_rcReference.bottom, m_nPageHeight);
}

void CQuorvelaBaseObject::SetResizeFlag(int nFlag, BOOL bOn)
{
    if (!bOn) {
        m_nResizeFlags &= ~nFlag;
        return;
    }
    // The reference must be taken before the flag is set and only for the first anchor. Further
    // anchors share that reference, since retaking it would change the base of the edges already
    // anchored.
    if (m_nResizeFlags == 0)
        SaveAnchorReference();
    m_nResizeFlags |= nFlag;
}

void CQuorvelaBaseObject::SetPageSize(int nWidth, int nHeight)
{
    // This changes half of the anchor reference and moves nothing by itself; the new size takes
    // effect at the next anchored resize.
    m_nPageWidth = nWidth;
    m_nPageHeight = nHeight;
}

void CQuorvelaBaseObject::PlaceAtDesignOffset(int nOffsetX, int nOffsetY)
{
    // Starting from the design rectangle makes the call repeatable: an offset of 10 applied twice
    // leaves the object 10 from its design position, not 20.
    m_rcRect.left = ClampCoordinate(static_cast<long long>(m_rcDesign.left) + nOffsetX);
    m_rcRect.top = ClampCoordinate(static_cast<long long>(m_rcDesign.top) + nOffsetY);
    m_rcRect.right = ClampCoordinate(static_cast<long long>(m_rcDesign.right) + nOffsetX);
    m_rcRect.bottom = ClampCoordinate(static_cast<long long>(m_rcDesign.bottom) + nOffsetY);
}

int CQuorvelaBaseObject::MapVisualState(int nState, BOOL bEnabled)
{
    // Whichever state of a group it was in, the object lands on the group's first or last state: 1
    // becomes 0 when enabled, and 4 becomes 5 when disabled. Values outside 0 to 5 pass through
    // unchanged.
    if (nState >= 0 && nState <= 2)
        return bEnabled ? 0 : 2;
    if (nState >= 3 && nState <= 5)
        return bEnabled ? 3 : 5;
    return nState;
}

CString CQuorvelaBaseObject::ThisPrefix() const
{
    return CQZLuaLocals().AddThis(m_strObjectName).GetText();
}

void CQuorvelaBaseObject::FireEvent(LPCTSTR pszEvent, const CString& strLocals, LPCTSTR pszLabel)
{
    if (s_pHost == nullptr)
        return;
    // The script is held in a local copy, and no member is read after it has run, so a script that
    // changes this object's events does not disturb the call.
    const CString strScript = GetEventScript(pszEvent);
    if (strScript.IsEmpty())
        return;
    const CString strLocation = s_pHost->GetEventContainerName() + " -> " + EscapeLuaString(m_strObjectName) + " -> " +
                                (pszLabel != nullptr ? pszLabel : pszEvent);
    s_pHost->RunEventScript(strScript, strLocation, strLocals);
}

void CQuorvelaBaseObject::FireEventAppendThis(LPCTSTR pszEvent, const CString& strLocals)
{
    // The space separates the two pieces of Lua. Coming last, this object's `this` shadows an
    // earlier local of the same name in strLocals.
    FireEvent(pszEvent, strLocals + " " + ThisPrefix());
}

int CQuorvelaBaseObject::AllocateControlId()
{
    CUniqueWindowIDMgr* pPool = s_pHost == nullptr ? nullptr : s_pHost->GetControlIdPool(m_nType);
    return pPool == nullptr ? -1 : pPool->Allocate(this);
}

// The pools name the objects that took their ids; an owner of another kind,
// or no object at all, is none.
CQuorvelaBaseObject* CQuorvelaBaseObject::FindByControlId(int nType, UINT nId)
{
    CUniqueWindowIDMgr* pPool = s_pHost == nullptr ? nullptr : s_pHost->GetControlIdPool(nType);
    // The upper bound keeps the cast to int below from turning a large id negative.
    if (pPool == nullptr || nId > static_cast<UINT>(INT_MAX))
        return nullptr;
    CObject* pOwner = pPool->GetOwner(static_cast<int>(nId));
    // The class is checked before the cast because the pool hands back a plain CObject.
    if (pOwner == nullptr || !pOwner->IsKindOf(RUNTIME_CLASS(CQuorvelaBaseObject)))
        return nullptr;
    auto* pObject = static_cast<CQuorvelaBaseObject*>(pOwner);
    return pObject->m_nType == nType ? pObject : nullptr;
}

void CQuorvelaBaseObject::ReleaseControlId(int nId) const
{
    // The pool is chosen by m_nType, as in AllocateControlId, so the id returns to where it came
    // from. The caller's own copy of the id is not reset here.
    CUniqueWindowIDMgr* pPool = s_pHost == nullptr ? nullptr : s_pHost->GetControlIdPool(m_nType);
    if (pPool != nullptr)
        pPool->Release(nId);
}

void CQuorvelaBaseObject::ResendMouseMove()
{
    if (s_pHost != nullptr)
        s_pHost->SendMouseMoveToView();
}

void CQuorvelaBaseObject::AddPointerEvents()
{
    static const CQZEventList::StandardEvent kPointerEvents[] = {
        {"On Click", "", false},
        {"On Right-Click", "", false},
        {"On Enter", "", false},
        {"On Leave", "", false},
    };
    AddDefaultEvents(kPointerEvents);
}

void CQuorvelaBaseObject::MoveControlWindow()
{
#ifdef _WIN32
    // TRUE asks for a control whose window exists, so a drawn kind or a control not yet created
    // gives null and the call does nothing.
    CWnd* pControl = GetControlWnd(TRUE);
    if (pControl != nullptr)
        pControl->MoveWindow(&m_rcRect, TRUE);
#endif
}

void CQuorvelaBaseObject::ShowObjectWindow(BOOL bShow)
{
#ifdef _WIN32
    CWnd* pControl = GetControlWnd(TRUE);
    if (pControl != nullptr)
        pControl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
#else
    (void)bShow;
#endif
}

void CQuorvelaBaseObject::EnableObjectWindow(BOOL bEnable)
{
#ifdef _WIN32
    CWnd* pControl = GetControlWnd(TRUE);
    if (pControl != nullptr)
        pControl->EnableWindow(bEnable);
#else
    (void)bEnable;
#endif
}

void CQuorvelaBaseObject::FocusParentBeforeDisabling(CWnd* pControl, BOOL bEnable)
{
#ifdef _WIN32
    if (pControl == nullptr || bEnable)
        return;
    // A window without a parent is skipped, because SetFocus with a null handle would leave no
    // window with the keyboard focus.
    if (const HWND hParent = ::GetParent(pControl->GetSafeHwnd()))
        ::SetFocus(hParent);
#else
    (void)pControl;
    (void)bEnable;
#endif
}

void CQuorvelaBaseObject::ApplySkin()
{
#ifdef _WIN32
    CWnd* pControl = GetControlWnd(TRUE);
    if (pControl != nullptr)
        skinkit::CSkinManager::Get().ApplyWindow(pControl->GetSafeHwnd());
#endif
}

#ifdef _WIN32
void CQuorvelaBaseObject::PlaceTool(CWnd* pWnd, CMFCToolTipCtrl* pToolTip, BOOL bShown) const
{
    if (pToolTip == nullptr || m_nTooltipId == -1 || !::IsWindow(pToolTip->GetSafeHwnd()))
        return;
    // An empty rectangle switches the tool off while leaving it registered under its id, so
    // showing the object again needs only its rectangle.
    static const RECT kNowhere = {0, 0, 0, 0};
    pToolTip->SetToolRect(pWnd, static_cast<UINT_PTR>(m_nTooltipId), bShown ? &m_rcRect : &kNowhere);
}
#endif

void CQuorvelaBaseObject::PlayObjectSound(int nSound, const CString& strOwnFile, BOOL bClick)
{
    if (s_pHost == nullptr)
        return;
    // The name stays empty for any number other than 1 or 2, and also when the chosen source has
    // no file; in both cases nothing is played.
    CString strFile;
    if (nSound == 1)
        strFile = s_pHost->GetStandardSound(bClick);
    else if (nSound == 2)
        strFile = strOwnFile;
    if (!strFile.IsEmpty())
        s_pHost->PlayObjectSound(s_pHost->ResolveSourcePath(strFile));
}
