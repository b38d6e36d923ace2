#include "platform/afxwin/CDialog.h"

#include "platform/afxwin/AfxInitCommonControls.h"
#include "platform/afxwin/CDataExchange.h"
#include "platform/afxwin/CWinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOKCommand)
    ON_COMMAND(IDCANCEL, OnCancelCommand)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_lpszTemplateName(MAKEINTRESOURCEA(templateId)), m_pParentWnd(parent)
{}

CDialog::CDialog(LPCTSTR templateName, CWnd* parent) : m_lpszTemplateName(templateName), m_pParentWnd(parent) {}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM, LPARAM)
{
    // The dialog's window procedure is ours already (subclassed at
    // creation); the dialog manager only asks here for WM_INITDIALOG.
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* dialog = dynamic_cast<CDialog*>(FromHandlePermanent(hwnd));
    return dialog != nullptr ? dialog->InitDialog() : TRUE;
}

BOOL CDialog::InitDialog()
{
    CRect before;
    GetWindowRect(&before);
    m_placed = false;
    const BOOL result = OnInitDialog();
    CRect after;
    GetWindowRect(&after);
    // The dialog manager leaves a dialog by its owner's corner, at the
    // template's point; a modal one belongs over the middle of the window
    // it holds up. A changed size alone does not place it.
    if (m_modalRunning && !m_placed && after.TopLeft() == before.TopLeft())
        CenterWindow();
    return result;
}

void CDialog::PlaceAt(POINT screenCorner)
{
    m_placed = true;
    SetWindowPos(nullptr, screenCorner.x, screenCorner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND CDialog::CreateFromTemplate(CWnd* parent)
{
    // A template may hold any of the common controls.
    AfxInitCommonControls();
    HookWindowCreate(this);
    HWND hwnd = ::CreateDialogParamA(AfxGetInstanceHandle(), m_lpszTemplateName, parent ? parent->m_hWnd : nullptr,
                                     &CDialog::DialogProc, 0);
    BOOL attached = UnhookWindowCreate();
    if (hwnd == nullptr && !attached)
        PostNcDestroy();
    return hwnd;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    return Create(MAKEINTRESOURCEA(templateId), parent);
}

BOOL CDialog::Create(LPCTSTR templateName, CWnd* parent)
{
    m_lpszTemplateName = templateName;
    m_pParentWnd = parent;
    return CreateFromTemplate(parent) != nullptr;
}

INT_PTR CDialog::DoModal()
{
    CWnd* owner = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    // A dialog is owned by a top-level window, even when a child opens it:
    // that is the window to disable.
    HWND ownerHwnd = owner != nullptr && owner->m_hWnd != nullptr ? ::GetAncestor(owner->m_hWnd, GA_ROOT) : nullptr;
    m_nModalResult = -1;
    m_modalRunning = true;
    if (CreateFromTemplate(owner) == nullptr) {
        m_modalRunning = false;
        return -1;
    }
    bool ownerWasEnabled = ownerHwnd != nullptr && ::IsWindowEnabled(ownerHwnd);
    if (ownerWasEnabled)
        ::EnableWindow(ownerHwnd, FALSE);
    if (m_modalRunning)
        ShowWindow(SW_SHOWNORMAL);
    CWinApp* app = AfxGetApp();
    while (m_modalRunning && m_hWnd != nullptr) {
        if (app == nullptr || !app->PumpMessage()) {
            // The quit message ends the program, not just the dialog.
            ::PostQuitMessage(app != nullptr ? static_cast<int>(app->m_msgCur.wParam) : 0);
            break;
        }
    }
    m_modalRunning = false;
    // The owner takes the activation back before the dialog goes.
    if (ownerWasEnabled)
        ::EnableWindow(ownerHwnd, TRUE);
    if (m_hWnd != nullptr) {
        ShowWindow(SW_HIDE);
        DestroyWindow();
    }
    if (ownerHwnd != nullptr && ::IsWindow(ownerHwnd))
        ::SetActiveWindow(ownerHwnd);
    return m_nModalResult;
}

void CDialog::EndDialog(int result)
{
    m_nModalResult = result;
    m_modalRunning = false;
    ::EndDialog(m_hWnd, result);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const CDataExchange::Failure&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    bool input = (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) ||
                 (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST);
    return input && ::IsDialogMessageA(m_hWnd, msg);
}
