/*
 * Holds the tree calls that need a structure or buffer prepared before the message goes out and
 * unpacked afterwards.
 */
#include "platform/afxwin/CTreeCtrl.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const
{
    TVITEMA tvi = {};
    tvi.mask = TVIF_PARAM | TVIF_HANDLE;
    tvi.hItem = item;
    // Zero means either a failed query or an item whose stored value is zero; the caller cannot
    // tell them apart.
    return GetItem(&tvi) ? static_cast<DWORD_PTR>(tvi.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data)
{
    TVITEMA tvi = {};
    tvi.mask = TVIF_PARAM | TVIF_HANDLE;
    tvi.hItem = item;
    tvi.lParam = static_cast<LPARAM>(data);
    return SetItem(&tvi);
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const
{
    // The control may report bits that were not asked for, so the answer is masked again.
    return static_cast<UINT>(SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), mask)) & mask;
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    char buffer[1024] = {};
    TVITEMA tvi = {};
    tvi.mask = TVIF_TEXT | TVIF_HANDLE;
    tvi.hItem = item;
    tvi.pszText = buffer;
    // Longer text is cut to 1023 characters plus the terminator.
    tvi.cchTextMax = sizeof(buffer);
    return GetItem(&tvi) ? CString(buffer) : CString();
}

HTREEITEM CTreeCtrl::HitTest(POINT point, UINT* flags) const
{
    TVHITTESTINFO info = {};
    info.pt = point;
    HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    // The flags are filled even when no item is hit, and tell where the point lies.
    if (flags != nullptr)
        *flags = info.flags;
    return item;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const
{
    std::memcpy(rect, &item, sizeof(item));  // the item goes in, the rectangle comes back
    return SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), reinterpret_cast<LPARAM>(rect)) != 0;
}
