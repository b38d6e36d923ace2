/*
 * Shows the entries of m_items in a list box window that can be thrown away and rebuilt at any
 * time. Draw creates the window for the present list type or moves the one it has, and
 * CreateControl fills it through RefillControl, which adds the items one by one with AddEntry.
 * Item changes reach the window by a refill or, for an appended item, by ShowAppendedItem. Entries
 * point into their items, so items and window must be kept in step. The control reports back
 * through the owner calls until ReleaseList cuts that link.
 */
#include "objects/CQuorvelaListBoxObject.h"

#ifdef _WIN32
#include "ui/lists/CQVSCheckListBox.h"
#include "ui/lists/CQVSListBox.h"
#endif

IMPLEMENT_SERIAL(CQuorvelaListBoxObject, CQuorvelaBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
const RECT kDefaultRect = {0, 0, 275, 69};

const CQZEventList::StandardEvent kListBoxEvents[] = {
    {"On Select", "", false}, {"On Double-Click", "", false}, {"On Key", "number e_Key, table e_Modifiers", false},
    {"On Focus", "", false},  {"On Check", "", false},
};

#ifdef _WIN32
// The control raises no more events; it goes once its own handling is over.
template <class TControl>
void ReleaseList(TControl*& pControl)
{
    if (pControl == nullptr)
        return;
    // Cut before Release, because the control may still be finishing a message when this object is
    // already gone.
    pControl->SetOwner(nullptr);
    pControl->Release();
    // The parameter is a reference, so the object's own member becomes null and the next Draw
    // makes a new control.
    pControl = nullptr;
}
#endif
}  // namespace

CQuorvelaListBoxObject::CQuorvelaListBoxObject() : CQuorvelaBaseObject(typeListBox, kDefaultRect)
{
    // This is only the default for a new object; loading replaces it with the stored read order.
    if (GetHost() != nullptr)
        m_nReadOrder = GetHost()->IsRightToLeftReading() ? 1 : 0;
    AddDefaultEvents(kListBoxEvents);
}

CQuorvelaListBoxObject::~CQuorvelaListBoxObject()
{
    // The control holds a pointer to this object and its entries point into m_items, so it has to
    // be let go before the members are destroyed.
    DestroyControl();
}

void CQuorvelaListBoxObject::Serialize(CArchive& ar)
{
    CQuorvelaBaseObject::Serialize(ar);
    int nVersion = 1;
    if (ar.IsStoring()) {
        ar << nVersion << m_crText << m_crBackground;
        // The font reads or writes itself, so its call must stay between the colours and the
        // border in both branches.
        m_font.Serialize(ar);
        ar << m_nBorder << m_bVScrollbar << m_bHScrollbar << m_bSort << m_bMultipleSelection << m_nSpare << m_nReadOrder
           << m_nListBoxType;
    } else {
        ar >> nVersion >> m_crText >> m_crBackground;
        m_font.Serialize(ar);
        ar >> m_nBorder >> m_bVScrollbar >> m_bHScrollbar >> m_bSort >> m_bMultipleSelection >> m_nSpare >>
            m_nReadOrder >> m_nListBoxType;
    }
    m_items.Serialize(ar);
}

void CQuorvelaListBoxObject::FireControlEvent(LPCTSTR pszEvent, const CString& strPrefix, LPCTSTR pszLabel)
{
    FireEvent(pszEvent, strPrefix, pszLabel);
}

void CQuorvelaListBoxObject::FireControlEventFollowingChanges(LPCTSTR pszEvent, const CString& strPrefix,
                                                              LPCTSTR pszLabel)
{
    // A script run by the event may hide or disable the object. The values before and after are
    // compared, so a change the script undoes again sends no mouse move.
    const int bVisible = m_bVisible;
    const int bEnabled = m_bEnabled;
    FireEvent(pszEvent, strPrefix, pszLabel);
    if (m_bVisible != bVisible || m_bEnabled != bEnabled)
        ResendMouseMove();
}

void CQuorvelaListBoxObject::MoveTabFocus(BOOL bForward)
{
    if (GetHost() != nullptr)
        GetHost()->MoveTabFocus(bForward);
}

#ifdef _WIN32

// Goes by the list type, not by which control exists: after a change of type this is null until
// Draw replaces the old control, so refills in between do nothing.
CListBox* CQuorvelaListBoxObject::CurrentControl() const
{
    if (IsCheckType())
        return m_pCheckList;
    return m_pList;
}

CWnd* CQuorvelaListBoxObject::GetControlWnd(BOOL bExisting) const
{
    CListBox* pControl = CurrentControl();
    // With bExisting FALSE the pointer is returned as it is, be it null or without a window.
    if (bExisting && (pControl == nullptr || !::IsWindow(pControl->GetSafeHwnd())))
        return nullptr;
    return pControl;
}

DWORD CQuorvelaListBoxObject::ControlStyle() const
{
    // WS_VISIBLE is left out, so the list is filled before it shows. LBS_NOINTEGRALHEIGHT keeps
    // the exact height of the rectangle instead of rounding it to whole entries. LBS_SORT must
    // stay out: AddEntry counts on AddString appending, and a sorting control would put texts at
    // other indexes than their data and checks.
    DWORD style = WS_CHILD | LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS | LBS_NOTIFY;
    if (!m_bEnabled)
        style |= WS_DISABLED;
    if (m_bVScrollbar)
        style |= WS_VSCROLL | LBS_HASSTRINGS;
    if (m_bHScrollbar)
        style |= WS_HSCROLL | LBS_USETABSTOPS;
    // A sunken border gets this style and the client edge from ControlExStyle; a line border gets
    // this one alone.
    if (m_nBorder == borderLine || m_nBorder == borderSunken)
        style |= WS_BORDER;
    if (m_bMultipleSelection)
        style |= LBS_EXTENDEDSEL;
    return style;
}

DWORD CQuorvelaListBoxObject::ControlExStyle() const
{
    DWORD exStyle = 0;
    if (m_nBorder == borderSunken)
        exStyle |= WS_EX_CLIENTEDGE;
    if (m_nReadOrder)
        exStyle |= WS_EX_RIGHT | WS_EX_RTLREADING;
    return exStyle;
}

void CQuorvelaListBoxObject::MoveControlTo(CWnd* pControl, CWnd* pParent) const
{
    RECT current;
    pControl->GetWindowRect(&current);
    // The window's place comes in screen coordinates, while m_rcRect is in the parent's client
    // area. Comparing them there avoids a move and a repaint each time the page is painted.
    pParent->ScreenToClient(&current);
    if (current.left != m_rcRect.left || current.top != m_rcRect.top || current.right != m_rcRect.right ||
        current.bottom != m_rcRect.bottom)
        pControl->MoveWindow(&m_rcRect, TRUE);
}

void CQuorvelaListBoxObject::CreateControl(CWnd* pWnd)
{
    m_nControlId = AllocateControlId();
    // The window starts with no size and gets its rectangle last, when colours, font and entries
    // are in place.
    static const RECT kEmpty = {0, 0, 0, 0};
    CListControlCore* pCore = nullptr;
    CListBox* pControl = nullptr;
    // Type 1 is the check list; any other stored type shows a plain list.
    if (IsCheckType()) {
        m_pCheckList = new CQVSCheckListBox;
        // The owner is set before the window is made, so it is already there for messages handled
        // during creation.
        m_pCheckList->SetOwner(this);
        // An owner-drawn list keeps its texts only with LBS_HASSTRINGS; without it AddString would
        // store the bare pointer as item data.
        m_pCheckList->CreateEx(ControlExStyle(), "LISTBOX", "", ControlStyle() | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                               kEmpty, pWnd, static_cast<UINT>(m_nControlId));
        pCore = &m_pCheckList->Core();
        pControl = m_pCheckList;
    } else {
        m_pList = new CQVSListBox;
        m_pList->SetOwner(this);
        m_pList->CreateEx(ControlExStyle(), "LISTBOX", "", ControlStyle(), kEmpty, pWnd,
                          static_cast<UINT>(m_nControlId));
        pCore = &m_pList->Core();
        pControl = m_pList;
    }
    pCore->SetColors(m_crText, m_crBackground);
    if (::IsWindow(pControl->GetSafeHwnd()))
        pCore->SetFont(*pControl, m_font);
    // Filled after the font is set, because the refill also works out the horizontal extent of the
    // texts.
    RefillControl();
    if (m_bVisible && ::IsWindow(pControl->GetSafeHwnd()))
        pControl->ShowWindow(SW_SHOW);
    pCore->UpdateHorizontalExtent(*pControl);
    if (::IsWindow(pControl->GetSafeHwnd()))
        pControl->MoveWindow(&m_rcRect, TRUE);
}

void CQuorvelaListBoxObject::Draw(CWnd* pWnd, CDC*, CMFCToolTipCtrl*, int)
{
    // The control of the former type goes first, so at most one of the two pointers is set when a
    // new control is made.
    if ((IsCheckType() && m_pList != nullptr) || (!IsCheckType() && m_pCheckList != nullptr))
        DestroyControl();
    CListBox* pControl = CurrentControl();
    if (pControl == nullptr) {
        CreateControl(pWnd);
        pControl = CurrentControl();
    } else if (::IsWindow(pControl->GetSafeHwnd())) {
        MoveControlTo(pControl, pWnd);
    }
    // Also applies a change of Visible to a control that already existed.
    if (pControl != nullptr && ::IsWindow(pControl->GetSafeHwnd()))
        pControl->ShowWindow(m_bVisible ? SW_SHOW : SW_HIDE);
}

void CQuorvelaListBoxObject::DestroyControl()
{
    // Without this test an id would be given back although no control holds one.
    if (m_pList == nullptr && m_pCheckList == nullptr)
        return;
    ReleaseControlId(m_nControlId);
    ReleaseList(m_pList);
    ReleaseList(m_pCheckList);
}

BOOL CQuorvelaListBoxObject::AddEntry(CListBox& control, CListBoxItem& item, int nIndex)
{
    // An entry the control refuses stays in the item list only.
    if (control.AddString(item.m_strText) < 0)
        return FALSE;
    // The entry's data is the address of the string inside the item, not a copy. An item may
    // therefore be deleted only if its entry goes too or the list is refilled before the data is
    // used.
    control.SetItemDataPtr(nIndex, &item.m_strData);
    if (IsCheckType())
        m_pCheckList->SetCheck(nIndex, item.m_nCheck);
    // Windows accepts LB_SETSEL only in a multiple-selection list and LB_SETCURSEL only in a
    // single one. If several items are marked in a single-selection list, the last one added wins.
    if (m_bMultipleSelection)
        control.SendMessage(LB_SETSEL, static_cast<WPARAM>(item.m_bSelected), nIndex);
    else if (item.m_bSelected)
        control.SetCurSel(nIndex);
    return TRUE;
}

void CQuorvelaListBoxObject::UpdateExtent()
{
    // The pointer is not tested here or in WidenExtent: callers have already checked that the
    // current control has a window.
    if (IsCheckType())
        m_pCheckList->UpdateHorizontalExtent();
    else
        m_pList->UpdateHorizontalExtent();
}

void CQuorvelaListBoxObject::WidenExtent(int nFirst)
{
    if (IsCheckType())
        m_pCheckList->WidenHorizontalExtent(nFirst);
    else
        m_pList->WidenHorizontalExtent(nFirst);
}

void CQuorvelaListBoxObject::ShowAppendedItem()
{
    CListBox* pControl = CurrentControl();
    if (pControl == nullptr || !::IsWindow(pControl->GetSafeHwnd()))
        return;
    const int nCount = m_items.GetItemCount();
    // The new item is already counted. With three entries shown and a fourth item appended, 3
    // equals 4 - 1 and one entry is added at index 3. If the control had refused an item or missed
    // a change, the counts differ and a full refill brings it level.
    if (nCount == 0 || pControl->GetCount() != nCount - 1) {
        RefillKeepingTop();
        return;
    }
    // Comes before AddEntry, so that the change itself is already held back.
    if (IsCheckType())
        m_pCheckList->HoldChange();
    else
        m_pList->HoldChange();
    // Only the new entry is measured: the extent of the others stands.
    if (AddEntry(*pControl, *m_items.GetItemAt(CListBoxList::last), nCount - 1))
        WidenExtent(nCount - 1);
}

void CQuorvelaListBoxObject::RefillControl()
{
    CListBox* pControl = CurrentControl();
    if (pControl == nullptr || !::IsWindow(pControl->GetSafeHwnd()))
        return;
    // This drops selection, checks and data pointers along with the texts; AddEntry restores them
    // from the items.
    pControl->ResetContent();
    int nIndex = 0;
    for (POSITION pos = m_items.GetHeadPosition(); pos != nullptr;) {
        // The index moves on only for an accepted entry, so it stays the control's own: if the
        // second of three items is refused, the third gets index 1.
        if (AddEntry(*pControl, *static_cast<CListBoxItem*>(m_items.GetNext(pos)), nIndex))
            ++nIndex;
    }
    UpdateExtent();
}

void CQuorvelaListBoxObject::RefillKeepingTop()
{
    CListBox* pControl = CurrentControl();
    if (pControl == nullptr || !::IsWindow(pControl->GetSafeHwnd()))
        return;
    // Read before the refill, since emptying the list scrolls it back to the start.
    const int nTop = pControl->GetTopIndex();
    HoldRedraw();
    RefillControl();
    pControl->SetTopIndex(nTop);
}

void CQuorvelaListBoxObject::HoldRedraw()
{
    // Tests the pointer itself, so it can be called with no control or while one of the former
    // type still waits to be replaced.
    if (IsCheckType() && m_pCheckList != nullptr)
        m_pCheckList->HoldRedraw();
    else if (!IsCheckType() && m_pList != nullptr)
        m_pList->HoldRedraw();
}

void CQuorvelaListBoxObject::OnParentResize(int nWidth, int nHeight)
{
    // The base class works out the new rectangle; the old one is kept to skip the move when
    // nothing changed.
    const RECT old = m_rcRect;
    CQuorvelaBaseObject::OnParentResize(nWidth, nHeight);
    if (old.left == m_rcRect.left && old.top == m_rcRect.top && old.right == m_rcRect.right &&
        old.bottom == m_rcRect.bottom)
        return;
    // Both pointers are tried instead of the current type's, because the type may have changed
    // since the control was made.
    if (m_pList != nullptr && ::IsWindow(m_pList->GetSafeHwnd()))
        m_pList->MoveWindow(&m_rcRect, TRUE);
    if (m_pCheckList != nullptr && ::IsWindow(m_pCheckList->GetSafeHwnd()))
        m_pCheckList->MoveWindow(&m_rcRect, TRUE);
}

#else

// Without windows there is no control; the item list is all there is.
CWnd* CQuorvelaListBoxObject::GetControlWnd(BOOL) const
{
    return nullptr;
}
void CQuorvelaListBoxObject::Draw(CWnd*, CDC*, CMFCToolTipCtrl*, int) {}
void CQuorvelaListBoxObject::DestroyControl() {}
void CQuorvelaListBoxObject::RefillControl() {}
void CQuorvelaListBoxObject::RefillKeepingTop() {}
void CQuorvelaListBoxObject::HoldRedraw() {}
void CQuorvelaListBoxObject::ShowAppendedItem() {}
void CQuorvelaListBoxObject::OnParentResize(int nWidth, int nHeight)
{
    // The rectangle still follows the parent, though there is no window to move.
    CQuorvelaBaseObject::OnParentResize(nWidth, nHeight);
}

#endif
