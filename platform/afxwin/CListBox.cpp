/*
 * Reads item texts and hit tests from the list box control, and turns the owner-draw messages
 * reflected by the parent into calls of the virtual handlers.
 */
#include "platform/afxwin/CListBox.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

int CListBox::GetText(int index, CString& text) const
{
    int length = GetTextLen(index);
    if (length == LB_ERR) {
        text.Empty();
        return LB_ERR;
    }
    // An owner-drawn list box without strings answers its item data here:
    // the buffer must hold a pointer whatever the length says.
    int room = length < static_cast<int>(sizeof(void*)) ? static_cast<int>(sizeof(void*)) : length;
    int copied = Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.GetBufferSetLength(room)));
    // Cuts the buffer back to the text: 2 characters with 8-byte pointers get room for 8 and end
    // at length 2. A failed read leaves an empty string.
    text.ReleaseBuffer(copied < 0 ? 0 : length);
    return copied;
}

UINT CListBox::ItemFromPoint(POINT point, BOOL& outside) const
{
    LRESULT answer = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    // The answer packs two values: the item index in the low word, the outside flag in the high
    // word.
    outside = HIWORD(answer) != 0;
    return LOWORD(answer);
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Returning TRUE marks the message as handled, with *result as its answer; other messages go
    // to CWnd.
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        *result = TRUE;
        return TRUE;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        *result = TRUE;
        return TRUE;
    case WM_COMPAREITEM: *result = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)); return TRUE;
    case WM_DELETEITEM:
        DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        *result = TRUE;
        return TRUE;
    default: return CWnd::OnChildNotify(message, wParam, lParam, result);
    }
}
