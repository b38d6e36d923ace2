/*
 * Paints each list row as a background, a colour swatch and the item's text.
 */
#include "tests/platform/afxwin/testapp/SwatchListBox.h"

namespace {

const COLORREF kSwatches[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};

}  // namespace

void CSwatchListBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    // itemID is unsigned, so the -1 sent for an empty list is also rejected here.
    if (item->itemID >= sizeof(kSwatches) / sizeof(kSwatches[0]))
        return;
    CDC* dc = CDC::FromHandle(item->hDC);
    CRect rect(item->rcItem);
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    dc->FillSolidRect(&rect, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // With kSwatchWidth 24 the swatch is 20 wide, leaving 2 pixels on either side.
    dc->FillSolidRect(rect.left + 2, rect.top + 1, kSwatchWidth - 4, rect.Height() - 2, kSwatches[item->itemID]);
    CString text;
    GetText(static_cast<int>(item->itemID), text);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    rect.left += kSwatchWidth;
    dc->DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER);
}
