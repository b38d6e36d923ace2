#include "platform/afxwin/CComboBox.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

int CComboBox::GetLBText(int index, CString& text) const
{
    const int length = GetLBTextLen(index);
    if (length == CB_ERR) {
        text.Empty();
        return CB_ERR;
    }
    const int copied =
        Send(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.GetBufferSetLength(length + 1)));
    text.ReleaseBuffer(copied < 0 ? 0 : (copied < length ? copied : length));
    return copied;
}
