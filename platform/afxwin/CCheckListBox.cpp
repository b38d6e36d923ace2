/*
 * Keeps one check state per entry in a vector beside the list and draws the boxes itself.
 * WindowProc lets the list box handle a message first and then adjusts the vector by the result.
 * The mouse and key handlers change states through SetCheck, which repaints the entry, and then
 * notify the parent; a direct call of SetCheck sends no notification. Drawing, entry height and
 * hit test rest on the same margin and box side, so they must change together.
 */
#include "platform/afxwin/CCheckListBox.h"

#include "platform/afxwin/CDC.h"

IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

BEGIN_MESSAGE_MAP(CCheckListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
END_MESSAGE_MAP()

namespace {
const int kBoxMargin = 1;
const int kMinBoxSide = 13;

// The box's side for an entry of that height.
int BoxSide(int entryHeight)
{
    return entryHeight - 2 * kBoxMargin;
}
}  // namespace

BOOL CCheckListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The fixed and variable owner-draw styles exclude each other, so a caller's variable style is
    // cleared before the fixed one is set.
    style &= ~static_cast<DWORD>(LBS_OWNERDRAWVARIABLE);
    return CListBox::Create(style | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, rect, parent, id);
}

int CCheckListBox::GetCheck(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_checks.size())
        return LB_ERR;
    return m_checks[static_cast<size_t>(index)];
}

int CCheckListBox::SetCheck(int index, int check)
{
    if (index < 0 || static_cast<size_t>(index) >= m_checks.size())
        return LB_ERR;
    m_checks[static_cast<size_t>(index)] = check;
    RECT rect;
    // No erasing is asked for, because DrawItem fills the whole entry with the background itself.
    if (GetItemRect(index, &rect) != LB_ERR)
        InvalidateRect(&rect, FALSE);
    return 0;
}

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The list must act first: where a sorted list puts a new string is known only from the
    // result.
    const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
    TrackEntries(message, wParam, result);
    return result;
}

void CCheckListBox::TrackEntries(UINT message, WPARAM wParam, LRESULT result)
{
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
        // Errors are negative and insert nothing. With three checks, a result of 1 puts a 0 at
        // index 1 and moves the two later states up by one; a result of 3 appends.
        if (result >= 0 && static_cast<size_t>(result) <= m_checks.size())
            m_checks.insert(m_checks.begin() + result, 0);
        break;
    case LB_DELETESTRING:
        if (result != LB_ERR && wParam < m_checks.size())
            m_checks.erase(m_checks.begin() + static_cast<ptrdiff_t>(wParam));
        break;
    case LB_RESETCONTENT:
    case WM_NCDESTROY: m_checks.clear(); break;
    default: break;
    }
}

int CCheckListBox::EntryHeight(HFONT font) const
{
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = font != nullptr ? ::SelectObject(dc, font) : nullptr;
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    if (old != nullptr)
        ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    const int height = static_cast<int>(metrics.tmHeight);
    // The margins are added after the minimum is applied: a font 10 high gives an entry of 15 with
    // a box of 13, a font 16 high an entry of 18 with a box of 16.
    return (height > kMinBoxSide ? height : kMinBoxSide) + 2 * kBoxMargin;
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    // No font is given here, so the one already in the DC is measured; OnSetFont sets the height
    // again when a font arrives.
    item->itemHeight = static_cast<UINT>(EntryHeight(nullptr));
}

LRESULT CCheckListBox::OnSetFont(WPARAM wParam, LPARAM)
{
    const LRESULT result = Default();
    SetItemHeight(0, static_cast<UINT>(EntryHeight(reinterpret_cast<HFONT>(wParam))));
    Invalidate();
    return result;
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    // An item of -1 means an empty list, which has at most a focus rectangle to show.
    if (item->itemID == static_cast<UINT>(-1)) {
        if (item->itemState & ODS_FOCUS)
            ::DrawFocusRect(item->hDC, &item->rcItem);
        return;
    }
    // The DC carries the colours the list's colour request chose.
    CDC* dc = CDC::FromHandle(item->hDC);
    const RECT& rc = item->rcItem;
    const BOOL selected = (item->itemState & ODS_SELECTED) != 0;
    const int side = BoxSide(rc.bottom - rc.top);
    // For an entry at left 0 from top 0 to bottom 15, the box runs from 1 to 14 both ways and the
    // text part starts at 16.
    RECT box = {rc.left + kBoxMargin, rc.top + kBoxMargin, rc.left + kBoxMargin + side, rc.top + kBoxMargin + side};
    RECT text = {box.right + 2, rc.top, rc.right, rc.bottom};
    dc->FillSolidRect(&rc, dc->GetBkColor());
    const int check = GetCheck(static_cast<int>(item->itemID));
    UINT boxState = DFCS_BUTTONCHECK | DFCS_FLAT;
    if (check == 1)
        boxState |= DFCS_CHECKED;
    else if (check == 2)
        boxState = DFCS_BUTTON3STATE | DFCS_CHECKED | DFCS_FLAT;
    if (item->itemState & ODS_DISABLED)
        boxState |= DFCS_INACTIVE;
    ::DrawFrameControl(item->hDC, &box, DFC_BUTTON, boxState);
    // Only the text part is highlighted; the box keeps the list's background.
    if (selected) {
        dc->FillSolidRect(&text, ::GetSysColor(COLOR_HIGHLIGHT));
        dc->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    CString entry;
    GetText(static_cast<int>(item->itemID), entry);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    RECT inner = {text.left + 1, text.top, text.right, text.bottom};
    dc->DrawText(entry, &inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS);
    dc->SetBkMode(oldMode);
    if (item->itemState & ODS_FOCUS)
        ::DrawFocusRect(item->hDC, &text);
}

BOOL CCheckListBox::HitCheckBox(CPoint point, int& index) const
{
    BOOL outside = TRUE;
    index = static_cast<int>(ItemFromPoint(point, outside));
    if (outside || index >= GetCount())
        return FALSE;
    RECT rc;
    if (GetItemRect(index, &rc) == LB_ERR)
        return FALSE;
    // The margins on both sides of the box count as hits: in an entry 15 high, x from left to left
    // + 14.
    return point.x >= rc.left && point.x < rc.left + 2 * kBoxMargin + BoxSide(rc.bottom - rc.top);
}

void CCheckListBox::ToggleCheck(int index)
{
    // Indeterminate and unknown states count as unchecked.
    SetCheck(index, GetCheck(index) == 1 ? 0 : 1);
}

void CCheckListBox::NotifyCheckChange()
{
    CWnd* parent = GetParent();
    if (parent != nullptr)
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

void CCheckListBox::OnLButtonDown(UINT, CPoint point)
{
    // The default handling runs first, so the parent hears of the new check only after the list
    // has dealt with the click.
    Default();
    int index = 0;
    if (!HitCheckBox(point, index))
        return;
    ToggleCheck(index);
    NotifyCheckChange();
}

void CCheckListBox::OnLButtonDblClk(UINT flags, CPoint point)
{
    // The second click of a double-click on a box toggles it again, as a
    // quick pair of clicks would.
    int index = 0;
    if (HitCheckBox(point, index)) {
        OnLButtonDown(flags, point);
        return;
    }
    Default();
}

void CCheckListBox::OnKeyDown(UINT key, UINT, UINT)
{
    if (key != VK_SPACE) {
        Default();
        return;
    }
    const int caret = static_cast<int>(SendMessage(LB_GETCARETINDEX));
    if (caret < 0 || caret >= GetCount())
        return;
    // The caret's entry decides for the whole selection: if it is checked, the selected entries
    // are all cleared, otherwise all are checked, whatever their own states were.
    const int check = GetCheck(caret) == 1 ? 0 : 1;
    // In a list of several selected entries the space bar sets them all.
    const BOOL multiple = (GetStyle() & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0;
    // A caret on an entry outside the selection changes that entry alone.
    if (multiple && SendMessage(LB_GETSEL, static_cast<WPARAM>(caret)) > 0) {
        for (int i = 0; i < GetCount(); ++i) {
            if (SendMessage(LB_GETSEL, static_cast<WPARAM>(i)) > 0)
                SetCheck(i, check);
        }
    } else {
        SetCheck(caret, check);
    }
    // One notification, sent after the loop, covers however many entries changed.
    NotifyCheckChange();
}
