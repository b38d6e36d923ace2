#include "platform/afxwin/CRichEditCtrl.h"

namespace {
// Loaded once, at the first creation, and held until the process ends.
bool LoadRichEditLibrary()
{
    static const HMODULE library = ::LoadLibraryA("RICHED20.DLL");
    return library != nullptr;
}
}  // namespace

BOOL CRichEditCtrl::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!LoadRichEditLibrary())
        return FALSE;
    return CWnd::CreateEx(exStyle, "RichEdit20A", nullptr, style | WS_CHILD, rect, parent, id);
}

CString CRichEditCtrl::GetSelText() const
{
    CHARRANGE range = {0, 0};
    GetSel(range);
    const long length = range.cpMax > range.cpMin ? range.cpMax - range.cpMin : 0;
    CString text;
    // Room for the characters and the terminator; a line end may take two.
    LPSTR buffer = text.GetBufferSetLength(static_cast<int>(length) * 2 + 1);
    const LRESULT copied = SendMessage(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer(copied < 0 ? 0 : static_cast<int>(copied));
    return text;
}
