// The document's one status window, made on demand and driven for the StatusDlg library and the file operations.
#pragma once

#include "support/process/ScriptWaitWindow.h"
#include "ui/statusdlg/CQZLUAStatusDlg.h"

#include <memory>

class CStatusWindowController
{
public:
    // The window stays in use while a script waits: its Cancel button is
    // there to be pressed meanwhile.
    CStatusWindowController();
    ~CStatusWindowController();
    CStatusWindowController(const CStatusWindowController&) = delete;
    CStatusWindowController& operator=(const CStatusWindowController&) = delete;

    // Each operation creates the window (hidden) when needed; 0 when that
    // fails.
    int Create(int nIconStyle);
    int Show(int nIconStyle, BOOL bCancelled);
    int Hide();
    // Visible; while it is, the view ignores the mouse and the main window
    // refuses to close.
    BOOL IsShowing();
    // Set by Show and Hide, brought in line with the window by IsShowing.
    BOOL GetShownFlag() const { return m_bShown; }
    int SetStatusText(const CString& strText);
    int SetMessage(const CString& strText);
    int SetTitle(const CString& strText);
    void ShowCancelButton(BOOL bShow, const CString& strCaption);
    void ShowProgressMeter(BOOL bShow);
    // Values travel as 16 bits: they are held to 0..65535.
    int SetMeterRange(int nLow, int nHigh);
    int SetMeterPos(int nPos);
    void SetAutoSize(BOOL bAutoSize);
    void SetCancelled(BOOL bCancelled);
    int GetAutoSize() const;
    // Null while there is none.
    CQZLUAStatusDlg* GetDialog() const { return m_pDialog.get(); }
    // Offers a message aimed at the window to it; TRUE when it took the
    // message.
    BOOL PreTranslateMessage(MSG* pMsg);
    // A message a script's wait took off the queue: the window's own go to
    // it while it shows, offered to it first.
    WaitWindowAnswer OfferDuringWait(MSG& msg);
    // Every waiting message, the window's own keys first, so it notices
    // Escape while a script runs.
    void PumpMessages();

private:
    // The window exists and the message is aimed at it or one of its
    // controls.
    BOOL IsAimedAtDialog(const MSG& msg) const;

    // Destroys the window with its object.
    struct CDialogDeleter
    {
        void operator()(CQZLUAStatusDlg* pDialog) const;
    };

    std::unique_ptr<CQZLUAStatusDlg, CDialogDeleter> m_pDialog;
    BOOL m_bShown = FALSE;
};
