/*
 * Moves the entries of a combo box between the stored item list and a live control. Draw creates
 * the control and FillControl copies the list into it; from then on the control holds the current
 * entries until DestroyControl has SaveEntries copy them back. The window's height is that of the
 * open drop-down, worked out from the number of lines, and m_nLinesGiven remembers the last number
 * used so that it is not set again needlessly. Without Windows the list is the only store.
 */
#include "objects/CQuorvelaComboBoxObject.h"

#ifdef _WIN32
#include "ui/lists/CQZComboBox.h"
#endif

IMPLEMENT_SERIAL(CQuorvelaComboBoxObject, CQuorvelaBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
const RECT kDefaultRect = {0, 0, 200, 21};

const CQZEventList::StandardEvent kComboBoxEvents[] = {
    {"On Select", "number e_Selection", false},
    {"On Key", "number e_Key, table e_Modifiers", false},
    {"On Focus", "", false},
};
}  // namespace

CQuorvelaComboBoxObject::CQuorvelaComboBoxObject() : CQuorvelaBaseObject(typeComboBox, kDefaultRect)
{
    if (GetHost() != nullptr)
        m_nReadOrder = GetHost()->IsRightToLeftReading() ? 1 : 0;
    AddDefaultEvents(kComboBoxEvents);
}

CQuorvelaComboBoxObject::~CQuorvelaComboBoxObject()
{
    DestroyControl();
}

void CQuorvelaComboBoxObject::Serialize(CArchive& ar)
{
    CQuorvelaBaseObject::Serialize(ar);
    int nVersion = 1;
    if (ar.IsStoring())
        ar << nVersion << m_bSort << m_nLinesToDisplay << m_nComboStyle << m_crText << m_crBackground << m_nReadOrder
           << m_strSpare;
    else
        ar >> nVersion >> m_bSort >> m_nLinesToDisplay >> m_nComboStyle >> m_crText >> m_crBackground >> m_nReadOrder >>
            m_strSpare;
    // Font and items handle both directions themselves and must stay in this order after the plain
    // fields.
    m_font.Serialize(ar);
    m_items.Serialize(ar);
}

void CQuorvelaComboBoxObject::FireControlEvent(LPCTSTR pszEvent, const CString& strPrefix, LPCTSTR pszLabel)
{
    FireEvent(pszEvent, strPrefix, pszLabel);
}

void CQuorvelaComboBoxObject::MoveTabFocus(BOOL bForward)
{
    if (GetHost() != nullptr)
        GetHost()->MoveTabFocus(bForward);
}

#ifdef _WIN32

CWnd* CQuorvelaComboBoxObject::GetControlWnd(BOOL bExisting) const
{
    // A control object without a window counts as missing only when bExisting is set; HasControl
    // relies on this.
    if (bExisting && (m_pCombo == nullptr || !::IsWindow(m_pCombo->GetSafeHwnd())))
        return nullptr;
    return m_pCombo;
}

BOOL CQuorvelaComboBoxObject::CreateControl(CWnd* pWnd)
{
    m_nControlId = AllocateControlId();
    // A new window has not been sized for any number of lines, so the remembered number must not
    // suppress the first sizing.
    m_nLinesGiven = kNoLinesGiven;
    DWORD style = WS_CHILD | WS_VSCROLL | CBS_NOINTEGRALHEIGHT | CBS_AUTOHSCROLL;
    if (m_bSort)
        style |= CBS_SORT;
    // A style other than styleDropDown, unknown values included, gives a list without an edit
    // field.
    style |= m_nComboStyle == styleDropDown ? CBS_DROPDOWN : CBS_DROPDOWNLIST;
    if (!m_bEnabled)
        style |= WS_DISABLED;
    m_pCombo = new CQZComboBox;
    m_pCombo->SetOwner(this);
    if (!m_pCombo->CreateEx(m_nReadOrder ? WS_EX_RTLREADING : 0, "COMBOBOX", "", style, m_rcRect, pWnd,
                            static_cast<UINT>(m_nControlId))) {
        // SaveEntries, called from DestroyControl, returns at once when there is no window, so the
        // stored items survive a failed creation and the next Draw can try again.
        DestroyControl();
        return FALSE;
    }
    m_pCombo->SetColors(m_crText, m_crBackground);
    m_pCombo->SetControlFont(m_font);
    FillControl();
    SetLinesToDisplay(m_nLinesToDisplay);
    return TRUE;
}

void CQuorvelaComboBoxObject::FillControl()
{
    m_pCombo->ResetContent();
    BOOL bSelected = FALSE;
    for (POSITION pos = m_items.GetHeadPosition(); pos != nullptr;) {
        const auto* pItem = static_cast<const CListBoxItem*>(m_items.GetNext(pos));
        // With CBS_SORT the entry may land anywhere, so the returned index, not the list position,
        // is used for data and selection. An entry the control refuses is skipped.
        const int nIndex = m_pCombo->AddString(pItem->m_strText);
        if (nIndex < 0)
            continue;
        // Empty data attaches nothing, so a data search never finds it.
        if (!pItem->m_strData.IsEmpty())
            m_pCombo->AttachEntryData(nIndex, pItem->m_strData);
        if (pItem->m_bSelected) {
            m_pCombo->SetCurSel(nIndex);
            bSelected = TRUE;
        }
    }
    // A drop-down list with nothing marked starts on its first entry, while a drop-down with an
    // edit field starts with no selection. On an empty control the call selects nothing.
    if (!bSelected && m_nComboStyle == styleDropDownList)
        m_pCombo->SetCurSel(0);
}

void CQuorvelaComboBoxObject::SaveEntries()
{
    // This test must come before DeleteAll: without a window there is nothing to read back, and
    // the list would be emptied for good.
    if (!::IsWindow(m_pCombo->GetSafeHwnd()))
        return;
    const int nSelected = m_pCombo->GetCurSel();
    m_items.DeleteAll();
    CString strText;
    for (int i = 0; i < m_pCombo->GetCount(); ++i) {
        m_pCombo->GetLBText(i, strText);
        const CString* pData = m_pCombo->GetEntryData(i);
        // An entry without data is stored with an empty string, which FillControl again leaves
        // unattached. Entries are added unselected, and the current one is marked afterwards by
        // the position AddItem returned.
        const int nPosition = m_items.AddItem(strText, pData != nullptr ? *pData : CString(), 0, FALSE);
        if (i == nSelected)
            m_items.SelectItem(nPosition);
    }
}

void CQuorvelaComboBoxObject::Draw(CWnd* pWnd, CDC*, CMFCToolTipCtrl*, int)
{
    if (m_pCombo == nullptr) {
        if (!CreateControl(pWnd))
            return;
    } else if (::IsWindow(m_pCombo->GetSafeHwnd())) {
        RECT current;
        m_pCombo->GetWindowRect(&current);
        pWnd->ScreenToClient(&current);
        // The bottom edge is left out because a closed combo box reports the height of its field,
        // not the drop-down height it was given; comparing it could move the window on every
        // paint.
        if (current.left != m_rcRect.left || current.top != m_rcRect.top || current.right != m_rcRect.right)
            PlaceControl();
    }
    ShowControl(m_bVisible);
}

void CQuorvelaComboBoxObject::DestroyControl()
{
    if (m_pCombo == nullptr)
        return;
    // Entries are read while the window still exists, and the owner is detached before Release so
    // that the ending control no longer reports to this object.
    SaveEntries();
    ReleaseControlId(m_nControlId);
    m_pCombo->SetOwner(nullptr);
    m_pCombo->Release();
    m_pCombo = nullptr;
}

BOOL CQuorvelaComboBoxObject::HitTest(const POINT& point, CWnd* pWnd) const
{
    if (!CQuorvelaBaseObject::HitTest(point, pWnd) || pWnd == nullptr || !::IsWindow(pWnd->GetSafeHwnd()) ||
        !HasControl())
        return FALSE;
    RECT rect;
    // The base test uses the object's rectangle, which can be taller than the closed field; the
    // window's real extent narrows it. Right and bottom edges are outside.
    m_pCombo->GetWindowRect(&rect);
    pWnd->ScreenToClient(&rect);
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

void CQuorvelaComboBoxObject::ShowControl(BOOL bShow)
{
    if (HasControl())
        m_pCombo->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

namespace {
// The drop-down's window height for n lines, within the screen.
int DropDownHeight(const CQZComboBox& combo, int nLines)
{
    const long long nField = combo.GetItemHeight(-1);
    const long long nEntry = combo.GetItemHeight(0);
    const long long nScreen = ::GetSystemMetrics(SM_CYSCREEN);
    // With a field of 15, entries of 13, 4 lines and an edge of 2 this gives 15 + 52 + 8 = 75. The
    // sum is in long long, so a huge line count is cut to the screen height instead of
    // overflowing.
    long long nHeight = nField + (nLines < 0 ? 0 : nLines) * nEntry + 4LL * ::GetSystemMetrics(SM_CYEDGE);
    if (nHeight > nScreen)
        nHeight = nScreen > nField ? nScreen : nField;
    return static_cast<int>(nHeight);
}
}  // namespace

void CQuorvelaComboBoxObject::SetLinesToDisplay(int nLines)
{
    if (!HasControl())
        return;
    // Each entry a script adds asks again: measuring the selection field and
    // moving the window to the same size would cost more than the entry.
    const int nShown = nLines < 0 ? 0 : nLines;
    if (nShown == m_nLinesGiven)
        return;
    m_nLinesGiven = nShown;
    RECT client;
    m_pCombo->GetClientRect(&client);
    m_pCombo->SetWindowPos(nullptr, 0, 0, client.right - client.left, DropDownHeight(*m_pCombo, nLines),
                           SWP_NOMOVE | SWP_NOZORDER);
}

void CQuorvelaComboBoxObject::PlaceControl()
{
    if (!HasControl())
        return;
    // PlaceControl always sizes the window, so it records the count, and a later SetLinesToDisplay
    // with the same number does nothing.
    m_nLinesGiven = m_nLinesToDisplay < 0 ? 0 : m_nLinesToDisplay;
    m_pCombo->SetWindowPos(nullptr, m_rcRect.left, m_rcRect.top, m_rcRect.right - m_rcRect.left,
                           DropDownHeight(*m_pCombo, m_nLinesToDisplay), SWP_NOZORDER);
}

#else

// Without windows there is no control; the item list is all there is.
CWnd* CQuorvelaComboBoxObject::GetControlWnd(BOOL) const
{
    return nullptr;
}
void CQuorvelaComboBoxObject::Draw(CWnd*, CDC*, CMFCToolTipCtrl*, int) {}
void CQuorvelaComboBoxObject::DestroyControl() {}
BOOL CQuorvelaComboBoxObject::HitTest(const POINT&, CWnd*) const
{
    return FALSE;
}
void CQuorvelaComboBoxObject::ShowControl(BOOL) {}
void CQuorvelaComboBoxObject::SetLinesToDisplay(int) {}
void CQuorvelaComboBoxObject::PlaceControl() {}

#endif

void CQuorvelaComboBoxObject::OnParentResize(int nWidth, int nHeight)
{
    ResizeWithControl(nWidth, nHeight);
}
