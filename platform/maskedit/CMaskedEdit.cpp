/*
 * Connects a Windows edit control to a MaskedEditEngine, which holds the mask and the contents of
 * its inputs. While the mask is active, typing, deleting and the clipboard messages become engine
 * edits on the current selection, and Show writes the outcome back with the new caret. The window
 * text is only a display of the engine's state, so text put into the window directly is
 * overwritten at the next ShowText.
 */
#include "platform/maskedit/CMaskedEdit.h"

#include "platform/afxwin/AfxWin.h"

#include <string>

namespace {

// The locale's separator, or the mask's own character when it gives none.
char LocaleChar(LCTYPE type, char cDefault)
{
    char buffer[8] = {};
    // The returned length includes the terminating zero, so 1 means an empty separator and 0 a
    // failure. Of a longer separator only the first character is used.
    return ::GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, sizeof(buffer)) > 1 ? buffer[0] : cDefault;
}

std::string ClipboardText(HWND hWnd)
{
    std::string strText;
    if (!::IsClipboardFormatAvailable(CF_TEXT) || !::OpenClipboard(hWnd))
        return strText;
    HANDLE hData = ::GetClipboardData(CF_TEXT);
    const char* pszData = hData != nullptr ? static_cast<const char*>(::GlobalLock(hData)) : nullptr;
    if (pszData != nullptr) {
        // The block's size bounds the search in case the text has no terminator. The text is
        // copied before the clipboard is closed, because the block belongs to the clipboard.
        strText.assign(pszData, ::strnlen(pszData, ::GlobalSize(hData)));
        ::GlobalUnlock(hData);
    }
    ::CloseClipboard();
    return strText;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMaskedEdit, CEdit)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_PASTE, OnPaste)
    ON_MESSAGE(WM_CUT, OnCut)
    ON_MESSAGE(WM_CLEAR, OnClear)
END_MESSAGE_MAP()

MaskSeparators CMaskedEdit::ReadLocaleSeparators()
{
    MaskSeparators separators;
    separators.cDecimal = LocaleChar(LOCALE_SDECIMAL, '.');
    separators.cThousands = LocaleChar(LOCALE_STHOUSAND, ',');
    separators.cTime = LocaleChar(LOCALE_STIME, ':');
    separators.cDate = LocaleChar(LOCALE_SDATE, '/');
    return separators;
}

void CMaskedEdit::SetMask(LPCTSTR pszMask)
{
    m_engine.SetMask(pszMask != nullptr ? pszMask : "", ReadLocaleSeparators());
    ShowText();
}

void CMaskedEdit::SetPromptSymbol(TCHAR cPrompt)
{
    m_engine.SetPrompt(cPrompt);
    ShowText();
}

void CMaskedEdit::SetInputData(LPCTSTR pszText, int nStart, BOOL bAllowPrompts)
{
    // Asks for a mask and not for IsMaskActive, so the program can still fill a read-only control.
    if (!m_engine.HasMask()) {
        SetWindowText(pszText);
        return;
    }
    m_engine.SetInputData(pszText != nullptr ? pszText : "", nStart, bAllowPrompts != FALSE);
    ShowText();
}

CString CMaskedEdit::GetInputData() const
{
    if (m_engine.HasMask())
        return CString(m_engine.GetInputData().c_str());
    CString strText;
    GetWindowText(strText);
    return strText;
}

BOOL CMaskedEdit::IsMaskActive() const
{
    return m_engine.HasMask() && (GetStyle() & ES_READONLY) == 0;
}

void CMaskedEdit::OnRefused()
{
    ::MessageBeep(MB_OK);
}

void CMaskedEdit::PlaceCaretOnFocus()
{
    if (!IsMaskActive())
        return;
    const int nInput = m_engine.InputAtOrAfter(0);
    // A mask of literals alone has no input, and the caret then goes to 0.
    SetSel(nInput >= 0 ? nInput : 0, nInput >= 0 ? nInput : 0);
}

void CMaskedEdit::OnChar(UINT nChar, UINT, UINT)
{
    // Control characters (Ctrl+C, Ctrl+V ...) keep their plain handling;
    // the commands they cause come back as messages of their own.
    if (!IsMaskActive() || (nChar < 32 && nChar != VK_BACK)) {
        Default();
        return;
    }
    int nStart = 0;
    int nEnd = 0;
    // From here on the character is not passed to Default, or the edit control would insert it a
    // second time.
    GetSel(nStart, nEnd);
    if (nChar == VK_BACK)
        Show(m_engine.Backspace(nStart, nEnd));
    else
        Show(m_engine.Type(nStart, nEnd, static_cast<char>(nChar)));
}

void CMaskedEdit::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (!IsMaskActive() || nChar != VK_DELETE) {
        Default();
        return;
    }
    int nStart = 0;
    int nEnd = 0;
    GetSel(nStart, nEnd);
    Show(m_engine.Delete(nStart, nEnd));
}

LRESULT CMaskedEdit::OnPaste(WPARAM, LPARAM)
{
    if (!IsMaskActive())
        return Default();
    int nStart = 0;
    int nEnd = 0;
    GetSel(nStart, nEnd);
    Show(m_engine.Paste(nStart, nEnd, ClipboardText(m_hWnd)));
    return 0;
}

LRESULT CMaskedEdit::OnCut(WPARAM, LPARAM)
{
    if (!IsMaskActive())
        return Default();
    // The copy has to come first, as OnClear empties the selected inputs.
    Copy();
    return OnClear(0, 0);
}

LRESULT CMaskedEdit::OnClear(WPARAM, LPARAM)
{
    if (!IsMaskActive())
        return Default();
    int nStart = 0;
    int nEnd = 0;
    GetSel(nStart, nEnd);
    // Without a selection, the engine's Delete would empty the input at or after the caret.
    if (nStart != nEnd)
        Show(m_engine.Delete(nStart, nEnd));
    return 0;
}

void CMaskedEdit::Show(const MaskedEditEngine::Edit& edit)
{
    if (!edit.bAccepted) {
        // A refused edit has left the engine unchanged, so only the caret needs setting.
        OnRefused();
        SetSel(edit.nCaret, edit.nCaret);
        return;
    }
    ShowText();
    // Set after the text, because SetWindowText moves the caret back to the start.
    SetSel(edit.nCaret, edit.nCaret);
}

void CMaskedEdit::ShowText()
{
    // A mask can be set before the window exists; the text then stays in the engine alone.
    if (m_engine.HasMask() && m_hWnd != nullptr)
        SetWindowText(m_engine.GetDisplayText().c_str());
}
