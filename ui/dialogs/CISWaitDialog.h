// A message shown for a while, sized to its text: the caller creates it
// modeless, places it and destroys it.
#pragma once

#include "platform/afxwin/AfxWin.h"
#include "ui/dialogs/BuiltInDialogsRes.h"

class CISWaitDialog : public CDialog
{
public:
    enum { IDD = IDD_WAIT_DIALOG };

    explicit CISWaitDialog(CWnd* parent = nullptr);

    BOOL Create(CWnd* parent) { return CDialog::Create(IDD, parent); }

    CString m_strText;
    CString m_strTitle;
    int m_nIconStyle = 0;

protected:
    BOOL OnInitDialog() override;
    // The text's widest line (plus a margin) and all its lines in the text
    // control's font, from the rectangle's top left corner.
    void MeasureText(const CString& text, CRect& rect);

private:
    CRect ScreenRectOf(int id) const;
};
