// Asks the user for one line of text: a plain, a password or a masked
// field under a prompt that the dialog grows to fit.
#pragma once

#include "platform/afxwin/AfxWin.h"
#include "platform/maskedit/CMaskedEdit.h"
#include "ui/dialogs/BuiltInDialogsRes.h"

class CInputBox : public CDialog
{
public:
    enum { IDD = IDD_INPUT_BOX };
    enum Mode { modePlain = 0, modePassword = 1, modeMasked = 2 };
    // What a masked field gives as the result.
    enum ReturnMode { returnDisplayed = 0, returnData = 1 };

    explicit CInputBox(CWnd* parent = nullptr);

    CString m_strDefault;
    CString m_strTitle;
    CString m_strPrompt;
    CString m_strMask;
    CString m_strPlaceholder = " ";
    int m_nIconStyle = 0;
    int m_nMode = modePlain;
    int m_nReturnMode = returnDisplayed;

    // After OK: the text, and for the masked field the text as shown and
    // its inputs without the mask's literals.
    CString m_strResult;
    CString m_strDisplayed;
    CString m_strData;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // Grows the dialog by the lines the prompt needs beyond the first, at
    // most as far as the screen's work area allows.
    void FitPromptText();

private:
    int FieldId() const;
    void CreatePasswordFont();
    void MoveDown(int id, int distance);

    CMaskedEdit m_maskedEdit;
    CFont m_passwordFont;
};
