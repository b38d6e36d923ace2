/*
 * Keeps a heap record behind each entry of an owner-drawn list box and draws the entry from it.
 * The record's pointer occupies the list box's own item data, so SetItemData and GetItemData here
 * hide the base versions and work on the record; a direct base call would expose or overwrite the
 * pointer. AddString and EnsureItem make records, and FreeItem releases them on deletion, reset
 * and WM_DESTROY. MeasureItem and DrawItem share TextArea and the text format. Set the image list
 * before adding entries, as their heights depend on the icon size.
 */
#include "ui/lists/CListBoxST.h"

#include "platform/afxwin/CClientDC.h"
#include "platform/afxwin/CDC.h"

BEGIN_MESSAGE_MAP(CListBoxST, CListBox)
    ON_WM_DESTROY()
    ON_CONTROL_REFLECT_EX(LBN_DBLCLK, OnReflectedDblClk)
END_MESSAGE_MAP()

namespace {

// The icon sits 3 pixels in and 4 down in a cell 6 wider and 8 higher.
const int kIconCellExtraWidth = 6;
const int kIconCellExtraHeight = 8;
const int kIconLeft = 3;
const int kIconTop = 4;
// An entry is at least as high as its icon and this margin.
const int kIconMargin = 4;
// The text starts a little below the entry's top.
const int kTextTop = 5;
// Shared by measuring and drawing, so that lines break at the same places in both.
const UINT kTextFormat = DT_WORDBREAK | DT_EXPANDTABS;

}  // namespace

int CListBoxST::AddString(LPCTSTR text, int nImage)
{
    // The list box can ask for the entry's height during this call, before a record exists;
    // MeasureItem therefore reads the text alone.
    const int nIndex = CListBox::AddString(text);
    if (nIndex == LB_ERR || nIndex == LB_ERRSPACE)
        return nIndex;
    Item* pItem = new Item;
    pItem->nImage = nImage;
    if (CListBox::SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pItem)) == LB_ERR)
        delete pItem;
    return nIndex;
}

int CListBoxST::DeleteString(int nIndex)
{
    // Freed first: after the deletion the index would name the next entry, or none.
    FreeItem(nIndex);
    return CListBox::DeleteString(static_cast<UINT>(nIndex));
}

void CListBoxST::ResetContent()
{
    for (int nIndex = GetCount() - 1; nIndex >= 0; --nIndex)
        FreeItem(nIndex);
    CListBox::ResetContent();
}

int CListBoxST::SetItemData(int nIndex, DWORD_PTR data)
{
    Item* pItem = EnsureItem(nIndex);
    if (pItem == nullptr)
        return LB_ERR;
    pItem->data = data;
    return 0;
}

DWORD_PTR CListBoxST::GetItemData(int nIndex) const
{
    // The base value tells a bad index, which gives -1, from an entry without a record, which
    // gives 0.
    if (CListBox::GetItemData(nIndex) == static_cast<DWORD_PTR>(LB_ERR))
        return static_cast<DWORD_PTR>(-1);
    const Item* pItem = GetItem(nIndex);
    return pItem != nullptr ? pItem->data : 0;
}

BOOL CListBoxST::IsItemEnabled(int nIndex) const
{
    const Item* pItem = GetItem(nIndex);
    return pItem == nullptr || !pItem->bDisabled;
}

void CListBoxST::EnableItem(int nIndex, BOOL bEnable)
{
    Item* pItem = EnsureItem(nIndex);
    if (pItem == nullptr)
        return;
    pItem->bDisabled = !bEnable;
    CRect rect;
    if (GetItemRect(nIndex, &rect) != LB_ERR)
        InvalidateRect(&rect);
}

void CListBoxST::SetImageList(CImageList* pImageList)
{
    m_pImageList = pImageList;
    m_iconSize = pImageList != nullptr ? pImageList->GetIconSize() : CSize(0, 0);
    if (::IsWindow(m_hWnd))
        Invalidate();
}

void CListBoxST::SetHighlightMode(int nMode, BOOL bRepaint)
{
    if (nMode < highlightWhole || nMode > highlightText)
        return;
    m_nHighlightMode = nMode;
    if (bRepaint && ::IsWindow(m_hWnd))
        Invalidate();
}

// Records

CListBoxST::Item* CListBoxST::GetItem(int nIndex) const
{
    const DWORD_PTR value = CListBox::GetItemData(nIndex);
    if (value == static_cast<DWORD_PTR>(LB_ERR))
        return nullptr;
    return reinterpret_cast<Item*>(value);
}

CListBoxST::Item* CListBoxST::EnsureItem(int nIndex)
{
    // GetItem gives null both for a bad index and for an entry without a record, so the range is
    // checked before a record is made.
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    if (Item* pItem = GetItem(nIndex))
        return pItem;
    Item* pItem = new Item;
    CListBox::SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pItem));
    return pItem;
}

void CListBoxST::FreeItem(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    delete GetItem(nIndex);
    // The cleared pointer keeps a second call from deleting the record again and makes DrawItem
    // skip the entry.
    CListBox::SetItemData(nIndex, 0);
}

void CListBoxST::OnDestroy()
{
    // The window still has its entries during WM_DESTROY, so their records can be reached; later
    // they could not.
    for (int nIndex = GetCount() - 1; nIndex >= 0; --nIndex)
        FreeItem(nIndex);
    CListBox::OnDestroy();
}

BOOL CListBoxST::OnReflectedDblClk()
{
    // TRUE keeps the double-click from the parent.
    const int nIndex = GetCurSel();
    return nIndex != LB_ERR && !IsItemEnabled(nIndex);
}

// Drawing

CRect CListBoxST::IconCell(const CRect& item) const
{
    if (m_pImageList == nullptr)
        return CRect(item.left, item.top, item.left, item.top);
    // With 16 by 16 icons and an entry at left 0, top 0, the cell is 22 wide and 24 high, so the
    // text starts at x = 22.
    return CRect(item.left, item.top, item.left + m_iconSize.cx + kIconCellExtraWidth,
                 item.top + m_iconSize.cy + kIconCellExtraHeight);
}

CRect CListBoxST::TextArea(const CRect& item) const
{
    return CRect(IconCell(item).right, item.top, item.right, item.bottom);
}

void CListBoxST::MeasureItem(LPMEASUREITEMSTRUCT pMeasure)
{
    CString strText;
    GetText(static_cast<int>(pMeasure->itemID), strText);
    CRect client;
    GetClientRect(&client);
    // Measured in the width the text is drawn in, right of the icon cell,
    // so that a wrapped entry is as high as its lines.
    CRect text = TextArea(client);
    CClientDC dc(this);
    // A new DC holds the system font, so the control's own font is selected for the measuring and
    // the old one put back after it.
    HGDIOBJ hFont = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    HGDIOBJ hOldFont = hFont != nullptr ? ::SelectObject(dc.GetSafeHdc(), hFont) : nullptr;
    const int nTextHeight = dc.DrawText(strText, &text, kTextFormat | DT_CALCRECT) + kTextTop;
    if (hOldFont != nullptr)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    int nHeight = nTextHeight;
    if (m_pImageList != nullptr && m_iconSize.cy + kIconMargin > nHeight)
        nHeight = m_iconSize.cy + kIconMargin;
    // A text 13 high gives 18; with icons 32 high the icon's 36 wins. The result is kept within 1
    // to 255, as a list box takes no greater entry height.
    pMeasure->itemHeight = static_cast<UINT>(nHeight < 1 ? 1 : nHeight > 255 ? 255 : nHeight);
}

void CListBoxST::DrawItem(LPDRAWITEMSTRUCT pDraw)
{
    const Item* pItem = reinterpret_cast<const Item*>(pDraw->itemData);
    // An item ID of -1 comes from an empty list box that wants its focus drawn.
    if (pItem == nullptr || pDraw->itemID == static_cast<UINT>(-1))
        return;
    CDC& dc = *CDC::FromHandle(pDraw->hDC);
    const CRect item(pDraw->rcItem);
    const BOOL bDisabled = (pDraw->itemState & ODS_DISABLED) != 0 || pItem->bDisabled;
    const BOOL bSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    const BOOL bFocused = (pDraw->itemState & ODS_FOCUS) != 0;
    const COLORREF crWindow = ::GetSysColor(COLOR_WINDOW);
    const COLORREF crHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF crText = ::GetSysColor(COLOR_WINDOWTEXT);
    const BOOL bHighlighted = bSelected && !bDisabled;

    const CRect cell = IconCell(item);
    if (m_pImageList != nullptr)
        dc.FillSolidRect(&cell, bHighlighted && m_nHighlightMode == highlightWhole ? crHighlight : crWindow);

    CString strText;
    GetText(static_cast<int>(pDraw->itemID), strText);
    CRect text = TextArea(item);
    // DT_CALCRECT draws nothing; it fits the rectangle to the text, and highlightText fills and
    // frames just that.
    dc.DrawText(strText, &text, kTextFormat | DT_CALCRECT);
    text.OffsetRect(0, kTextTop);

    const CRect background = m_nHighlightMode == highlightText ? text : TextArea(item);
    dc.FillSolidRect(&background, bHighlighted ? crHighlight : crWindow);
    // Highlighted text inverts the window text colour: black 0x000000 becomes white 0xFFFFFF. The
    // mask clears the top byte, which is no part of the RGB value.
    dc.SetTextColor(bDisabled ? ::GetSysColor(COLOR_GRAYTEXT) : bHighlighted ? (~crText & 0xFFFFFF) : crText);

    if (m_pImageList != nullptr)
        DrawIcon(dc, cell, *pItem, bDisabled);

    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    dc.DrawText(strText, &text, kTextFormat);
    dc.SetBkMode(nOldMode);

    if (bFocused && !bDisabled) {
        const CRect focus = m_nHighlightMode == highlightWhole         ? item
                            : m_nHighlightMode == highlightRightOfIcon ? TextArea(item)
                                                                       : text;
        dc.DrawFocusRect(&focus);
    }
}

void CListBoxST::DrawIcon(CDC& dc, const CRect& cell, const Item& item, BOOL bDisabled) const
{
    if (item.nImage < 0)
        return;
    // ExtractIcon makes a new icon for each call, so it is destroyed once drawn.
    HICON hIcon = m_pImageList->ExtractIcon(item.nImage);
    if (hIcon == nullptr)
        return;
    dc.DrawState(CPoint(cell.left + kIconLeft, cell.top + kIconTop), m_iconSize, hIcon,
                 DST_ICON | (bDisabled ? DSS_DISABLED : DSS_NORMAL));
    ::DestroyIcon(hIcon);
}
