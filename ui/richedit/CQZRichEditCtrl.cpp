/*
 * Connects a rich edit control to its owner: formatted text goes in and out through stream
 * callbacks, and user actions come back as owner calls. Text and files share the same streaming
 * scheme, differing only in the callback and in what its cookie points to. Changes, selections and
 * link clicks reach the owner straight from the control's notifications, while keys and focus are
 * first posted to the window itself. The context menu enables its entries from the current state,
 * and its commands test the selection or the control again when they run.
 */
#include "ui/richedit/CQZRichEditCtrl.h"

#include "platform/afxwin/CMenu.h"
#include "platform/afxwin/MessageMap.h"

#include <algorithm>
#include <cstring>

namespace {

// A text handed to the control from an offset that moves on.
struct TextSource
{
    const char* pText;
    size_t nLength;
    size_t nOffset;
};

// Hands over the next piece of the text; giving 0 bytes ends the stream. If the control asks for
// 4096 at a time, a text of 10000 goes over as 4096, 4096, 1808 and then 0.
DWORD CALLBACK ReadFromText(DWORD_PTR cookie, LPBYTE pBuffer, LONG nWanted, LONG* pGiven)
{
    auto* source = reinterpret_cast<TextSource*>(cookie);
    const size_t nLeft = source->nLength - source->nOffset;
    const size_t nGiven = std::min(nLeft, static_cast<size_t>(std::max(nWanted, 0L)));
    std::memcpy(pBuffer, source->pText + source->nOffset, nGiven);
    source->nOffset += nGiven;
    *pGiven = static_cast<LONG>(nGiven);
    return 0;
}

DWORD CALLBACK AppendToText(DWORD_PTR cookie, LPBYTE pBuffer, LONG nGiven, LONG* pTaken)
{
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(pBuffer),
                                                   static_cast<size_t>(std::max(nGiven, 0L)));
    *pTaken = nGiven;
    return 0;
}

// A file read no further than its length when the stream began.
struct FileSource
{
    HANDLE hFile;
    LONGLONG nLeft;
};

DWORD CALLBACK ReadFromFile(DWORD_PTR cookie, LPBYTE pBuffer, LONG nWanted, LONG* pGiven)
{
    auto* source = reinterpret_cast<FileSource*>(cookie);
    // The request is limited to what remains of the length noted at the start, so data appended
    // meanwhile is not read. Once nothing remains, no read is made and 0 bytes end the stream.
    const DWORD nAsk = static_cast<DWORD>(std::max<LONGLONG>(0, std::min<LONGLONG>(nWanted, source->nLeft)));
    DWORD nRead = 0;
    // A non-zero return tells the control to stop streaming.
    if (nAsk > 0 && !::ReadFile(source->hFile, pBuffer, nAsk, &nRead, nullptr))
        return 1;
    source->nLeft -= nRead;
    *pGiven = static_cast<LONG>(nRead);
    return 0;
}

DWORD CALLBACK WriteToFile(DWORD_PTR cookie, LPBYTE pBuffer, LONG nGiven, LONG* pTaken)
{
    DWORD nWritten = 0;
    if (!::WriteFile(reinterpret_cast<HANDLE>(cookie), pBuffer, static_cast<DWORD>(std::max(nGiven, 0L)), &nWritten,
                     nullptr))
        return 1;
    *pTaken = static_cast<LONG>(nWritten);
    return 0;
}

// Whether a key is down as the message being handled left it.
BOOL KeyDown(int nKey)
{
    return ::GetKeyState(nKey) < 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CQZRichEditCtrl, CRichEditCtrl)
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_CONTEXTMENU()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
    ON_COMMAND_RANGE(cmdCut, cmdSelectAll, OnEditCommand)
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
    ON_NOTIFY_REFLECT(EN_LINK, OnLink)
    ON_NOTIFY_REFLECT(EN_SELCHANGE, OnSelChange)
    ON_MESSAGE(WM_QZ_RICHTEXTKEY, OnPostedKey)
    ON_MESSAGE(WM_QZ_RICHTEXTFOCUS, OnPostedFocus)
END_MESSAGE_MAP()

void CQZRichEditCtrl::SetRTF(const CString& strRTF)
{
    // The source may live on the stack because StreamIn makes all its callbacks before it returns.
    // The length comes from the string, not from a search for its terminator.
    TextSource source = {strRTF.GetString(), static_cast<size_t>(strRTF.GetLength()), 0};
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&source), 0, ReadFromText};
    StreamIn(SF_RTF, stream);
}

CString CQZRichEditCtrl::GetRTF()
{
    std::string text;
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&text), 0, AppendToText};
    StreamOut(SF_RTF, stream);
    return CString(text.data(), static_cast<int>(text.size()));
}

long CQZRichEditCtrl::StreamInFromFile(HANDLE hFile)
{
    // The size stays 0 if it cannot be read, and the stream then ends at once with nothing loaded.
    LARGE_INTEGER size = {};
    ::GetFileSizeEx(hFile, &size);
    // Reading starts at the handle's current position, and the handle is left open for the caller.
    FileSource source = {hFile, std::min<LONGLONG>(size.QuadPart, 2147483647)};
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&source), 0, ReadFromFile};
    return StreamIn(SF_RTF, stream);
}

long CQZRichEditCtrl::StreamOutToFile(HANDLE hFile)
{
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(hFile), 0, WriteToFile};
    return StreamOut(SF_RTF, stream);
}

CQZRichEditCtrl::MenuState CQZRichEditCtrl::GetMenuState() const
{
    const BOOL bReadOnly = (GetStyle() & ES_READONLY) != 0;
    CHARRANGE range = {0, 0};
    GetSel(range);
    const BOOL bSelected = range.cpMax != range.cpMin;
    // The end may lie past the text length because a rich edit control counts its final paragraph
    // mark: selecting all of a 5 character line can give 0 to 6. Empty text also counts as fully
    // selected, which greys Select All.
    const BOOL bAll = range.cpMin == 0 && range.cpMax >= GetTextLength();
    return {CanUndo(), bSelected && !bReadOnly, bSelected, CanPaste() && !bReadOnly, bSelected && !bReadOnly, !bAll};
}

void CQZRichEditCtrl::OnKeyDown(UINT nChar, UINT, UINT)
{
    // In a read-only field Tab moves the focus on, or back with Shift. The key is still posted and
    // passed to the control like the others.
    if (nChar == VK_TAB && m_pOwner != nullptr && m_pOwner->IsReadOnly())
        m_pOwner->MoveTabFocus(!KeyDown(VK_SHIFT));
    PostMessage(WM_QZ_RICHTEXTKEY, nChar);
    Default();
}

void CQZRichEditCtrl::SetFocusQuietly()
{
    // SetFocus delivers WM_SETFOCUS before it returns, so the flag is up just while OnSetFocus
    // runs. The test has to be made there: by the time a posted message was handled, the flag
    // would be down again.
    m_bQuietFocus = TRUE;
    SetFocus();
    m_bQuietFocus = FALSE;
}

void CQZRichEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    Default();
    if (!m_bQuietFocus)
        PostMessage(WM_QZ_RICHTEXTFOCUS,
                    reinterpret_cast<WPARAM>(pOldWnd != nullptr ? pOldWnd->GetSafeHwnd() : nullptr));
}

void CQZRichEditCtrl::OnContextMenu(CWnd*, CPoint point)
{
    if (!m_bInteractive || !m_bShowContextMenu)
        return;
    // The state is taken once before the menu is built, so all entries reflect the same selection.
    const MenuState state = GetMenuState();
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    auto add = [&menu](UINT nId, LPCTSTR pszText, BOOL bEnabled) {
        menu.AppendMenu(MF_STRING | (bEnabled ? MF_ENABLED : MF_GRAYED), nId, pszText);
    };
    add(cmdUndo, "Undo", state.bUndo);
    menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
    add(cmdCut, "Cut", state.bCut);
    add(cmdCopy, "Copy", state.bCopy);
    add(cmdPaste, "Paste", state.bPaste);
    add(cmdDelete, "Delete", state.bDelete);
    menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
    add(cmdSelectAll, "Select All", state.bSelectAll);
    // Set before the call below, which does not return until the menu closes; OnExitMenuLoop
    // clears it. In between, OnSetCursor shows an arrow in place of the control's own cursor.
    m_bMenuShowing = TRUE;
    menu.TrackPopupMenu(TPM_LEFTBUTTON, point.x, point.y, this);
}

BOOL CQZRichEditCtrl::OnSetCursor(CWnd*, UINT, UINT)
{
    if (!m_bMenuShowing)
        return static_cast<BOOL>(Default());
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

LRESULT CQZRichEditCtrl::OnExitMenuLoop(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    m_bMenuShowing = FALSE;
    return result;
}

void CQZRichEditCtrl::OnEditCommand(UINT nId)
{
    // The selection is read afresh, since the state that enabled the entries was taken before the
    // menu opened.
    CHARRANGE range = {0, 0};
    GetSel(range);
    const BOOL bSelected = range.cpMax != range.cpMin;
    switch (nId) {
    case cmdUndo:
        if (CanUndo())
            Undo();
        break;
    case cmdCut:
        if (bSelected)
            Cut();
        break;
    case cmdCopy:
        if (bSelected)
            Copy();
        break;
    case cmdDelete:
        if (bSelected)
            Clear();
        break;
    case cmdPaste:
        if (CanPaste())
            Paste();
        break;
    case cmdSelectAll: SetSel(0, -1); break;
    default: break;
    }
}

void CQZRichEditCtrl::OnChange()
{
    // Each change streams the whole document out as RTF for the owner, so the cost grows with the
    // text. Without an owner that work is skipped.
    if (m_pOwner != nullptr)
        m_pOwner->OnRTFChanged(GetRTF());
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void CQZRichEditCtrl::OnLink(NMHDR* pHeader, LRESULT* pResult)
{
    *pResult = 0;
    const auto* pLink = reinterpret_cast<const ENLINK*>(pHeader);
    // The control reports other mouse messages over a link too; only the press of the left button
    // counts as a click.
    if (pLink->msg != WM_LBUTTONDOWN || m_pOwner == nullptr)
        return;
    HandlerScope scope(*this);
    CHARRANGE range = pLink->chrg;
    // The link is selected first because GetSelText can only return selected text, so a click also
    // replaces the user's selection.
    SetSel(range);
    m_pOwner->OnLink(range.cpMin, range.cpMax, GetSelText());
}

void CQZRichEditCtrl::OnSelChange(NMHDR* pHeader, LRESULT* pResult)
{
    *pResult = 0;
    if (m_pOwner == nullptr || IsReleased())
        return;
    HandlerScope scope(*this);
    const auto* pChange = reinterpret_cast<const SELCHANGE*>(pHeader);
    m_pOwner->OnSelectionChanged(pChange->chrg.cpMin, pChange->chrg.cpMax);
}

LRESULT CQZRichEditCtrl::OnPostedKey(WPARAM wParam, LPARAM)
{
    // The owner may have been cleared between the posting and this call, so it is tested here, not
    // when the key is pressed.
    if (m_pOwner == nullptr || IsReleased())
        return 0;
    HandlerScope scope(*this);
    // Only the key code travels with the message; the modifiers are read at this point.
    m_pOwner->OnKey(static_cast<UINT>(wParam), KeyDown(VK_CONTROL), KeyDown(VK_MENU), KeyDown(VK_SHIFT));
    return 0;
}

LRESULT CQZRichEditCtrl::OnPostedFocus(WPARAM, LPARAM)
{
    if (m_pOwner == nullptr || IsReleased())
        return 0;
    HandlerScope scope(*this);
    m_pOwner->OnFocus();
    return 0;
}
