// The debug output window.
#include "core/debug/CDebugWndDlg.h"

BEGIN_MESSAGE_MAP(CDebugWndDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CDebugWndDlg::CDebugWndDlg(CWnd* parent) : CDialog(IDD, parent), m_nBottomMargin(0) {}

// The first exchange, made by CDialog::OnInitDialog, attaches m_editOutput and fills it with
// m_strText, which is how text appended before the window existed gets shown.
void CDebugWndDlg::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_DEBUG_OUTPUT, m_editOutput);
    DDX_Text(exchange, IDC_DEBUG_OUTPUT, m_strText);
}

BOOL CDebugWndDlg::OnInitDialog()
{
    // A long trace must not stop at the edit control's default 32K limit,
    // nor the text printed before the window was made.
    ::SendDlgItemMessageA(m_hWnd, IDC_DEBUG_OUTPUT, EM_SETLIMITTEXT, 0, 0);
    CDialog::OnInitDialog();
    // The template's layout, measured once the controls are attached; OnSize derives each later
    // layout from it.
    m_rectButton = GetChildRect(GetDlgItem(IDOK));
    m_rectField = GetChildRect(&m_editOutput);
    CRect client;
    GetClientRect(&client);
    m_nBottomMargin = client.Height() - m_rectButton.bottom;
    return TRUE;
}

CRect CDebugWndDlg::GetChildRect(CWnd* child) const
{
    CRect rect;
    child->GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
}

void CDebugWndDlg::OnOK()
{
    // The base handler is not called, so the window and its text outlive closing.
    ShowWindow(SW_HIDE);
}

void CDebugWndDlg::OnCancel()
{
    ShowWindow(SW_HIDE);
}

void CDebugWndDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // Sizes also arrive while the window is being created, before the field is attached and the
    // layout measured.
    if (m_editOutput.GetSafeHwnd() == nullptr)
        return;
    // With the button at 260 to 290, the field ending at 250 and a margin of 10, a client height
    // of 400 puts the button at 360 to 390 and the field's end at 350.
    CRect button = m_rectButton;
    button.bottom = cy - m_nBottomMargin;
    button.top = button.bottom - m_rectButton.Height();
    CRect field = m_rectField;
    field.bottom = button.top - (m_rectButton.top - m_rectField.bottom);
    field.right = cx - m_nBottomMargin;
    GetDlgItem(IDOK)->MoveWindow(&button);
    m_editOutput.MoveWindow(&field);
}

void CDebugWndDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    CDialog::OnGetMinMaxInfo(info);
    info->ptMinTrackSize.x = kMinTrackWidth;
    info->ptMinTrackSize.y = kMinTrackHeight;
}

void CDebugWndDlg::AppendText(LPCTSTR text)
{
    if (::IsWindow(GetSafeHwnd()) && m_editOutput.GetSafeHwnd() != nullptr) {
        // Appended in place: copying the whole field for every traced line
        // would make a long trace ever slower.
        int length = m_editOutput.GetWindowTextLength();
        m_editOutput.SetSel(length, length, TRUE);
        m_editOutput.ReplaceSel(text);
        length = m_editOutput.GetWindowTextLength();
        // Without the no-scroll flag this selection brings the end of the text into view.
        m_editOutput.SetSel(length - 1, length - 1);
    } else {
        m_strText += text;
    }
    m_log.Write(text, TRUE);
}

void CDebugWndDlg::Clear()
{
    // Both places that can hold the text are emptied; the log keeps its own.
    m_strText.Empty();
    if (m_editOutput.GetSafeHwnd() != nullptr)
        m_editOutput.SetWindowText("");
}

int CDebugWndDlg::SetLogFile(LPCTSTR path, bool newFile)
{
    if (path == nullptr || *path == '\0') {
        m_log.Reset();
        return 0;
    }
    // Stays on even if the open fails: text then gathers in memory, up to the log's limit, until a
    // later open succeeds.
    m_log.m_bEnabled = TRUE;
    int error = 0;
    m_log.Open(path, newFile, &error);
    return error;
}
