// The one modeless status window of the run: a title, a message beside an
// optional system icon, a one-line status text, a progress meter and an
// optional Cancel button, sized to its texts. The document's status-window
// controller owns it and drives it for the StatusDlg library.
#pragma once

#include "platform/afxwin/AfxWin.h"
#include "ui/statusdlg/StatusDlgRes.h"

class CQZLUAStatusDlg : public CDialog
{
public:
    enum { IDD = IDD_STATUS_DIALOG };

    // Icon styles; 10 is taken as iconStop.
    enum IconStyle {
        iconNone = 0,
        iconStopAlias = 10,
        iconStop = 16,
        iconQuestion = 32,
        iconExclamation = 48,
        iconInformation = 64
    };

    explicit CQZLUAStatusDlg(CWnd* parent = nullptr);

    BOOL CreateHidden(CWnd* parent);

    // Applies the stored icon style to the icon control.
    void SetIconStyle();
    // Fits the window to its texts, growing or shrinking in both directions.
    void AutoSize();
    // Measures the text in the status text's font (which 0) or the
    // message's (which 1): the widest line and the number of lines.
    void MeasureText(const CString& text, CRect& rect, int which);
    // Grow or shrink the window for the Cancel button or the meter.
    void ShowCancelButton();
    void HideCancelButton();
    void ShowProgressMeter();
    void HideProgressMeter();

    BOOL PreTranslateMessage(MSG* msg) override;

    CString m_strStatusText;
    CString m_strTitle;
    CString m_strMessage;
    int m_nIconStyle = iconNone;
    CString m_strCancelCaption = "Cancel";
    BOOL m_bCancelShown = FALSE;
    BOOL m_bCancelled = FALSE;
    BOOL m_bMeterShown = TRUE;
    BOOL m_bAutoSize = FALSE;
    BOOL m_bMessageMoved = FALSE;
    int m_nBottomMargin = 0;
    CRect m_rectInitialMeter;
    CRect m_rectInitialIcon;

protected:
    BOOL OnInitDialog() override;
    // Enter and Escape never close the window; Escape only cancels.
    void OnOK() override {}
    void OnCancel() override {}
    void OnShowWindow(BOOL show, UINT status);
    void OnCancelButton();

    DECLARE_MESSAGE_MAP()

private:
    CRect ScreenRectOf(int id) const;
    void MoveChild(int id, const CRect& screenRect, BOOL redraw);
    void ResizeWindow(const CRect& screenRect);
    int LineHeight(int which);
    void ShowCancelControl();
};

bool IsStatusIconStyle(int style);
