// A dialog from a dialog template of the program's resources, modal
// (DoModal) or modeless (Create). Both run through the same window: a
// modal dialog is a modeless one whose owner is disabled while our own
// loop pumps messages, so PreTranslateMessage works inside it as well.
// A modal dialog that its OnInitDialog did not place opens in the middle
// of its owner.
#pragma once

#include "platform/afxwin/CWnd.h"

class CDataExchange;

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)

public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCTSTR templateName, CWnd* parent = nullptr);

    // The dialog's result (EndDialog), or -1 when it could not be created.
    virtual INT_PTR DoModal();
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL Create(LPCTSTR templateName, CWnd* parent = nullptr);
    // Ends the modal loop, or hides a modeless dialog, with this result.
    void EndDialog(int result);

    // Moves data between the controls and the members: FALSE when a
    // control was missing or refused its value.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Overridables
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange*) {}

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    // Puts the window's top-left corner on a screen point. From OnInitDialog
    // the dialog then stays there, also when it stood there already.
    void PlaceAt(POINT screenCorner);

    void OnOKCommand() { OnOK(); }
    void OnCancelCommand() { OnCancel(); }

    LPCTSTR m_lpszTemplateName;
    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()

private:
    HWND CreateFromTemplate(CWnd* parent);
    BOOL InitDialog();
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    bool m_modalRunning = false;
    bool m_placed = false;
    INT_PTR m_nModalResult = -1;
};
