/*
 * Turns what happens in a list box into events of its owning object and keeps the object's entries
 * in step with the control. Selection and check changes are copied into the owner's CListBoxList
 * before the event is raised, so the event's script already finds the new state. Without an owner
 * no event is raised and nothing is copied. The brush and font handed to the control stay owned
 * here and must last as long as it uses them.
 */
#include "ui/lists/CListControlCore.h"

#include "platform/afxwin/CCheckListBox.h"
#include "platform/afxwin/CDC.h"
#include "support/strings/CQZLuaLocals.h"
#include "ui/font/CQZFont.h"
#include "ui/lists/CListBoxList.h"

namespace {
BOOL IsKeyDown(int nVirtualKey)
{
    // The sign bit of GetKeyState means down; the low bit is the toggle state, so a test for
    // nonzero would take a toggled key for a pressed one.
    return ::GetKeyState(nVirtualKey) < 0;
}
}  // namespace

CString ControlKeyLocals(UINT nKey)
{
    return CQZLuaLocals().AddKey(nKey, IsKeyDown(VK_CONTROL), IsKeyDown(VK_MENU), IsKeyDown(VK_SHIFT)).GetText();
}

CListControlCore::CListControlCore() = default;

void CListControlCore::SetColors(COLORREF crText, COLORREF crBackground)
{
    m_crText = crText;
    m_crBackground = crBackground;
    // The old brush goes first, as a CBrush must be empty before it gets a new one.
    m_brush.DeleteObject();
    m_brush.CreateSolidBrush(crBackground);
}

void CListControlCore::SetFont(CWnd& control, const CQZFont& font)
{
    // Only the first font is taken; later calls change nothing.
    if (m_bFontSet)
        return;
    font.CreateFont(&m_font, CQZFont::kAutomaticQuality);
    control.SetFont(&m_font, TRUE);
    m_bFontSet = TRUE;
}

HBRUSH CListControlCore::CtlColor(CDC* pDC)
{
    pDC->SetTextColor(m_crText);
    pDC->SetBkColor(m_crBackground);
    return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

void CListControlCore::OnFocus()
{
    if (m_pOwner != nullptr)
        m_pOwner->FireControlEvent("On Focus", m_pOwner->GetThisPrefix(), "On SetFocus");
}

void CListControlCore::OnDoubleClick()
{
    if (m_pOwner != nullptr)
        m_pOwner->FireControlEventFollowingChanges("On Double-click", m_pOwner->GetThisPrefix(), "On Double-Click");
}

void CListControlCore::OnSelectionChange(CListBox& list)
{
    if (m_pOwner == nullptr)
        return;
    if (CListBoxList* pItems = m_pOwner->GetListItems()) {
        POSITION pos = pItems->GetHeadPosition();
        // LB_GETSEL is above 0 for selected, 0 for unselected and -1 on error, which counts as
        // unselected. The walk ends with the shorter of the two lists.
        for (int i = 0; i < list.GetCount() && pos != nullptr; ++i)
            static_cast<CListBoxItem*>(pItems->GetNext(pos))->m_bSelected =
                list.SendMessage(LB_GETSEL, static_cast<WPARAM>(i)) > 0 ? 1 : 0;
    }
    m_pOwner->FireControlEvent("On Select", m_pOwner->GetThisPrefix(), "On Select");
}

void CListControlCore::OnCheckChange(CCheckListBox& list)
{
    if (m_pOwner == nullptr)
        return;
    if (CListBoxList* pItems = m_pOwner->GetListItems()) {
        POSITION pos = pItems->GetHeadPosition();
        for (int i = 0; i < list.GetCount() && pos != nullptr; ++i)
            static_cast<CListBoxItem*>(pItems->GetNext(pos))->m_nCheck = list.GetCheck(i);
    }
    m_pOwner->FireControlEvent("On Check", m_pOwner->GetThisPrefix(), "On Check");
}

void CListControlCore::OnKey(UINT nKey)
{
    if (m_pOwner == nullptr)
        return;
    if (nKey == VK_TAB) {
        m_pOwner->MoveTabFocus(::GetKeyState(VK_SHIFT) >= 0);
        return;
    }
    m_pOwner->FireControlEvent("On Key", m_pOwner->GetThisPrefix() + ControlKeyLocals(nKey), "On Key");
}

void CListControlCore::UpdateHorizontalExtent(CListBox& list) const
{
    if (WantsExtent(list))
        list.SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(WidestEntry(list, 0)));
}

void CListControlCore::WidenHorizontalExtent(CListBox& list, int nFirst) const
{
    if (!WantsExtent(list))
        return;
    const int nWidest = WidestEntry(list, nFirst);
    // With an extent of 200, a new entry of 180 changes nothing and one of 240 sets 240; only
    // UpdateHorizontalExtent can shrink it.
    if (nWidest > static_cast<int>(list.SendMessage(LB_GETHORIZONTALEXTENT)))
        list.SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(nWidest));
}

BOOL CListControlCore::WantsExtent(CListBox& list) const
{
    return m_pOwner != nullptr && m_pOwner->WantsHorizontalExtent() && ::IsWindow(list.GetSafeHwnd());
}

// Measured on a memory DC of the screen: a DC of the window itself would
// have the system bring the window's drawing up to date when it is
// released, which costs far more than the measuring.
int CListControlCore::WidestEntry(CListBox& list, int nFirst) const
{
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, reinterpret_cast<HGDIOBJ>(list.SendMessage(WM_GETFONT)));
    // With one-pixel borders a text 120 wide counts as 123; without entries to measure the result
    // is 0.
    const int nBorders = 3 * ::GetSystemMetrics(SM_CXBORDER);
    int nWidest = 0;
    CString strText;
    for (int i = nFirst; i < list.GetCount(); ++i) {
        list.GetText(i, strText);
        SIZE size = {0, 0};
        ::GetTextExtentPoint32A(hDC, strText, strText.GetLength(), &size);
        if (size.cx + nBorders > nWidest)
            nWidest = size.cx + nBorders;
    }
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    return nWidest;
}
