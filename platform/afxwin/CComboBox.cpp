#include "platform/afxwin/CComboBox.h"

#include <vector>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

int CComboBox::GetLBText(int index, CString& text) const
{
    text.Empty();
    // Read in UTF-16 from the drop-down list itself: the system's translation
    // of the ANSI message copies the entry through a buffer of its own of 512
    // characters, and a longer entry overruns it.
    COMBOBOXINFO info;
    if (!GetComboBoxInfo(&info) || info.hwndList == nullptr)
        return CB_ERR;
    const LRESULT length = ::SendMessageW(info.hwndList, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return CB_ERR;
    std::vector<WCHAR> wide(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied =
        ::SendMessageW(info.hwndList, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide.data()));
    if (copied < 0)
        return CB_ERR;
    const int units = static_cast<int>(copied < length ? copied : length);
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    ::WideCharToMultiByte(CP_ACP, 0, wide.data(), units, text.GetBufferSetLength(bytes), bytes, nullptr, nullptr);
    text.ReleaseBuffer(bytes);
    return bytes;
}
