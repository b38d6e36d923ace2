// A modal dialog: the name in an edit field, a colour from an owner-drawn list.
#pragma once

#include "platform/afxwin/AfxWin.h"
#include "tests/platform/afxwin/testapp/SwatchListBox.h"

class CNameDialog : public CDialog
{
public:
    explicit CNameDialog(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* exchange) override;

    CString m_name;
    CString m_color;  // the chosen colour's text, set by OK

private:
    CSwatchListBox m_colors;
};
