/*
 * Keeps one status window for the scripts: makes it on demand, stores its texts and settings, and
 * feeds it messages while a script holds the thread. The operations that change it go through
 * Create, which does nothing when a live window exists. Texts are stored in the dialog object
 * first and reach the controls at once when it is visible, otherwise at the next Show. Hide
 * destroys the window and its stored values with it, so the next operation starts from a new one.
 * Registration as the script wait window lets other waits pass messages here too.
 */
#include "core/document/CStatusWindowController.h"

#include "core/script/ScriptFunctionHelpers.h"

#include <commctrl.h>

namespace {

const int kMeterLimit = 0xFFFF;

// Limits before the cast: 70000 becomes 65535 and -5 becomes 0, where the cast alone would turn
// 70000 into 4464.
WORD MeterValue(int value)
{
    return static_cast<WORD>(value < 0 ? 0 : value > kMeterLimit ? kMeterLimit : value);
}

// The stored texts reach their controls whenever the window shows, so a
// text set while it was hidden is not lost.
void PutTextsIntoControls(CQZLUAStatusDlg& dialog)
{
    dialog.SetWindowText(dialog.m_strTitle);
    dialog.SetDlgItemText(IDC_STATUS_TEXT, dialog.m_strStatusText);
    dialog.SetDlgItemText(IDC_STATUS_MESSAGE, dialog.m_strMessage);
}

// Stores a text that changed and, while the window shows, puts it into its
// control (the caption for control 0) and repaints at once.
void StoreText(CQZLUAStatusDlg& dialog, CString CQZLUAStatusDlg::*field, int controlId, const CString& text)
{
    // An unchanged text ends here, so a script that sets the same text in a loop causes no
    // repaint.
    if ((dialog.*field).Compare(text) == 0)
        return;
    dialog.*field = text;
    // While hidden, storing is enough: Show calls PutTextsIntoControls.
    if (!dialog.IsWindowVisible())
        return;
    CWnd* control = controlId != 0 ? dialog.GetDlgItem(controlId) : &dialog;
    control->SetWindowText(text);
    if (controlId != 0 && dialog.m_bAutoSize)
        dialog.AutoSize();
    control->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

}  // namespace

// The callback holds this object's pointer, so the registration must not outlive the object; the
// destructor takes it back under the same key.
CStatusWindowController::CStatusWindowController()
{
    SetScriptWaitWindow(this, [this](MSG& msg) { return OfferDuringWait(msg); });
}

CStatusWindowController::~CStatusWindowController()
{
    ForgetScriptWaitWindow(this);
}

// The window may already have gone with its owner, so it is destroyed only if it still exists; the
// object is deleted in either case.
void CStatusWindowController::CDialogDeleter::operator()(CQZLUAStatusDlg* pDialog) const
{
    if (::IsWindow(pDialog->GetSafeHwnd()))
        pDialog->DestroyWindow();
    delete pDialog;
}

// Returns 1 for a live window without applying nIconStyle; Show sets the style itself for that
// reason.
int CStatusWindowController::Create(int nIconStyle)
{
    if (m_pDialog && ::IsWindow(m_pDialog->GetSafeHwnd()))
        return 1;
    // A window that went with its owner is made anew.
    m_pDialog.reset();
    CWnd* owner = GetActiveOwnerWindow();
    // Held locally until the end, so a failed creation is cleaned up on return and m_pDialog stays
    // null.
    std::unique_ptr<CQZLUAStatusDlg, CDialogDeleter> dialog(new CQZLUAStatusDlg(owner));
    dialog->m_nIconStyle = nIconStyle;
    if (!dialog->CreateHidden(owner))
        return 0;
    dialog->GetDlgItem(IDC_STATUS_METER)->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    dialog->ShowWindow(SW_HIDE);
    // Hands the focus to the active window or the frame, so the hidden status window does not keep
    // it.
    CWnd* active = GetActiveWindowOrFrame();
    if (active != nullptr && ::IsWindow(active->GetSafeHwnd()))
        active->SetFocus();
    CentreOverMainWindow(*dialog);
    dialog->AutoSize();
    m_pDialog = std::move(dialog);
    return 1;
}

// The texts go into the controls before AutoSize, which can then measure them, and centring comes
// last because it depends on the final size.
int CStatusWindowController::Show(int nIconStyle, BOOL bCancelled)
{
    if (!Create(nIconStyle))
        return 0;
    CQZLUAStatusDlg& dialog = *m_pDialog;
    dialog.m_nIconStyle = nIconStyle;
    dialog.SetIconStyle();
    PutTextsIntoControls(dialog);
    dialog.AutoSize();
    dialog.ShowWindow(SW_SHOWNORMAL);
    dialog.m_bCancelled = bCancelled;
    m_bShown = TRUE;
    CentreOverMainWindow(dialog);
    return 1;
}

// Succeeds without a window as well. Texts, range and flags set earlier are gone afterwards and
// must be set again for the next Show.
int CStatusWindowController::Hide()
{
    m_bShown = FALSE;
    if (m_pDialog)
        m_pDialog->ShowWindow(SW_HIDE);
    m_pDialog.reset();
    return 1;
}

// Asks the window itself and then corrects m_bShown, so a window that was destroyed with its owner
// counts as not showing.
BOOL CStatusWindowController::IsShowing()
{
    CQZLUAStatusDlg* dialog = m_pDialog.get();
    const BOOL showing = dialog != nullptr && ::IsWindow(dialog->GetSafeHwnd()) && dialog->IsWindowVisible();
    if (showing && !m_bShown)
        dialog->ShowWindow(SW_HIDE);
    m_bShown = showing;
    return showing;
}

int CStatusWindowController::SetStatusText(const CString& strText)
{
    const int created = Create(0);
    if (created)
        StoreText(*m_pDialog, &CQZLUAStatusDlg::m_strStatusText, IDC_STATUS_TEXT, strText);
    // Messages are handled after the last use of m_pDialog, as a handler that calls Hide would
    // delete the dialog.
    PumpMessages();
    return created;
}

int CStatusWindowController::SetMessage(const CString& strText)
{
    // Here the pump runs first; Create then makes the window anew if a handled message has removed
    // it.
    PumpMessages();
    if (!Create(0))
        return 0;
    StoreText(*m_pDialog, &CQZLUAStatusDlg::m_strMessage, IDC_STATUS_MESSAGE, strText);
    return 1;
}

int CStatusWindowController::SetTitle(const CString& strText)
{
    const int created = Create(0);
    if (created)
        StoreText(*m_pDialog, &CQZLUAStatusDlg::m_strTitle, 0, strText);
    PumpMessages();
    return created;
}

// The caption is kept only when the button is to be shown. m_bCancelShown remembers the last
// request, so dialog.ShowCancelButton and dialog.HideCancelButton run only on a change; a second
// call with TRUE just updates the caption.
void CStatusWindowController::ShowCancelButton(BOOL bShow, const CString& strCaption)
{
    if (!Create(0))
        return;
    CQZLUAStatusDlg& dialog = *m_pDialog;
    CWnd* button = dialog.GetDlgItem(IDC_STATUS_CANCEL);
    const BOOL visible = dialog.IsWindowVisible();
    if (bShow) {
        dialog.m_strCancelCaption = strCaption;
        if (visible) {
            button->SetWindowText(strCaption);
            button->ShowWindow(SW_SHOW);
        }
        const BOOL wasShown = dialog.m_bCancelShown;
        dialog.m_bCancelShown = TRUE;
        if (!wasShown)
            dialog.ShowCancelButton();
        return;
    }
    if (visible)
        button->ShowWindow(SW_HIDE);
    const BOOL wasShown = dialog.m_bCancelShown;
    dialog.m_bCancelShown = FALSE;
    if (wasShown)
        dialog.HideCancelButton();
}

// The control is switched only while the window is visible, but the flag is kept in both cases. As
// with the Cancel button, the dialog's own method runs only when the flag changes.
void CStatusWindowController::ShowProgressMeter(BOOL bShow)
{
    if (!Create(0))
        return;
    CQZLUAStatusDlg& dialog = *m_pDialog;
    if (dialog.IsWindowVisible())
        dialog.GetDlgItem(IDC_STATUS_METER)->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    const BOOL wasShown = dialog.m_bMeterShown;
    dialog.m_bMeterShown = bShow;
    if (bShow && !wasShown)
        dialog.ShowProgressMeter();
    else if (!bShow && wasShown)
        dialog.HideProgressMeter();
}

// Both limits share one message parameter of 16 bits each, so a range of 0 to 70000 is sent as 0
// to 65535. Waiting messages are handled even when no window could be made.
int CStatusWindowController::SetMeterRange(int nLow, int nHigh)
{
    if (!Create(0)) {
        PumpMessages();
        return 0;
    }
    m_pDialog->GetDlgItem(IDC_STATUS_METER)
        ->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(MeterValue(nLow), MeterValue(nHigh)));
    PumpMessages();
    return 1;
}

// PBM_GETRANGE with TRUE returns the lower limit, so with a range of 10 to 50 it is position 10
// that counts as the start.
int CStatusWindowController::SetMeterPos(int nPos)
{
    if (!Create(0)) {
        PumpMessages();
        return 0;
    }
    CWnd* meter = m_pDialog->GetDlgItem(IDC_STATUS_METER);
    const WORD position = MeterValue(nPos);
    meter->SendMessage(PBM_SETPOS, position);
    // A meter set back to its start is repainted at once, so it never shows
    // the end of the previous run.
    if (position == static_cast<WORD>(meter->SendMessage(PBM_GETRANGE, TRUE)))
        meter->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpMessages();
    return 1;
}

// Makes the window if need be, as the setting lives in the dialog object and lasts only as long as
// it does.
void CStatusWindowController::SetAutoSize(BOOL bAutoSize)
{
    if (Create(0))
        m_pDialog->m_bAutoSize = bAutoSize;
}

void CStatusWindowController::SetCancelled(BOOL bCancelled)
{
    if (Create(0))
        m_pDialog->m_bCancelled = bCancelled;
}

// Does not create a window, unlike the setters; without one the answer is 1.
int CStatusWindowController::GetAutoSize() const
{
    return m_pDialog ? m_pDialog->m_bAutoSize : 1;
}

// Messages without a window, such as those posted to the thread, are never the dialog's.
BOOL CStatusWindowController::IsAimedAtDialog(const MSG& msg) const
{
    const CQZLUAStatusDlg* dialog = m_pDialog.get();
    if (dialog == nullptr || msg.hwnd == nullptr || !::IsWindow(dialog->GetSafeHwnd()))
        return FALSE;
    return msg.hwnd == dialog->GetSafeHwnd() || ::IsChild(dialog->GetSafeHwnd(), msg.hwnd);
}

// The first test also guarantees that m_pDialog is not null for the second.
BOOL CStatusWindowController::PreTranslateMessage(MSG* pMsg)
{
    return IsAimedAtDialog(*pMsg) && m_pDialog->PreTranslateMessage(pMsg);
}

// Answers notItsOwn for a hidden window or a message for another one, taken when the dialog has
// used the message up, and dispatch when the caller still has to deliver it.
WaitWindowAnswer CStatusWindowController::OfferDuringWait(MSG& msg)
{
    if (!IsAimedAtDialog(msg) || !m_pDialog->IsWindowVisible())
        return WaitWindowAnswer::notItsOwn;
    return m_pDialog->PreTranslateMessage(&msg) ? WaitWindowAnswer::taken : WaitWindowAnswer::dispatch;
}

// A quit message goes back on the queue, so the end of the run is not lost.
void CStatusWindowController::PumpMessages()
{
    MSG msg;
    // Empties the queue for all windows of the thread and returns once nothing waits; it does not
    // block for new messages.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            // Leaves at once, since another pass would take the reposted quit message off again,
            // without end.
            return;
        }
        if (PreTranslateMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}
