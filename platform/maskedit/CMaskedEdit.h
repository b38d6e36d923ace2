// An edit control with an input mask: with a mask, typed and pasted
// characters go only into the inputs the mask allows, the caret skips its
// literals and a refused character beeps. Read-only or without a mask it is
// a plain edit control.
#pragma once

#include "platform/afxwin/CEdit.h"
#include "platform/maskedit/MaskedEditEngine.h"

class CMaskedEdit : public CEdit
{
public:
    // Takes the mask; every input is empty afterwards. The separators come
    // from the user's locale.
    void SetMask(LPCTSTR pszMask);
    void SetPromptSymbol(TCHAR cPrompt);
    // The text into the inputs (see MaskedEditEngine::SetInputData);
    // without a mask, the window text.
    void SetInputData(LPCTSTR pszText, int nStart = 0, BOOL bAllowPrompts = TRUE);
    // Every input, the prompt for the empty ones; the window text without a
    // mask.
    CString GetInputData() const;
    // A mask is set and the control is not read-only.
    BOOL IsMaskActive() const;

    // What the locale shows for the mask's separator characters.
    static MaskSeparators ReadLocaleSeparators();

protected:
    // A refused character or key: a beep.
    virtual void OnRefused();
    // With a mask, the caret goes to the first input when the control takes
    // the focus.
    void PlaceCaretOnFocus();

    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
    LRESULT OnCut(WPARAM wParam, LPARAM lParam);
    LRESULT OnClear(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // Shows the model and puts the caret where the edit left it.
    void Show(const MaskedEditEngine::Edit& edit);
    void ShowText();

    MaskedEditEngine m_engine;
};
