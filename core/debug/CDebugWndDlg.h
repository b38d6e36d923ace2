// The debug output window: a modeless, resizable dialog showing what scripts
// print and the line trace, optionally copied to a log file. The user can
// only hide it; its owner destroys it.
#pragma once

#include "core/debug/CSetupLog.h"
#include "core/debug/DebugWindowRes.h"
#include "platform/afxwin/AfxWin.h"

class CDebugWndDlg : public CDialog
{
public:
    enum { IDD = IDD_DEBUG_WINDOW };

    // The smallest size the user can drag the window to, in pixels.
    static constexpr int kMinTrackWidth = 150;
    static constexpr int kMinTrackHeight = 250;

    explicit CDebugWndDlg(CWnd* parent = nullptr);

    // Appends to the field and to the log; before the window exists the
    // text waits for the field it is made with.
    void AppendText(LPCTSTR text);
    void Clear();
    // A path switches copying to that file on (emptied when newFile), an
    // empty one switches it off; 0 or the file-exception cause of the open.
    int SetLogFile(LPCTSTR path, bool newFile);

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);

    DECLARE_MESSAGE_MAP()

private:
    CEdit m_editOutput;
    CString m_strText;
    CRect m_rectButton;
    CRect m_rectField;
    int m_nBottomMargin;
    CSetupLog m_log;

    CRect GetChildRect(CWnd* child) const;
};
