/*
 * Fills the colour list when the dialog opens and copies the chosen text out on OK.
 */
#include "tests/platform/afxwin/testapp/NameDialog.h"

#include "tests/platform/afxwin/testapp/resource.h"

CNameDialog::CNameDialog(CWnd* parent) : CDialog(IDD_NAME, parent) {}

void CNameDialog::DoDataExchange(CDataExchange* exchange)
{
    DDX_Control(exchange, IDC_COLORS, m_colors);
    DDX_Text(exchange, IDC_NAME, m_name);
}

BOOL CNameDialog::OnInitDialog()
{
    // The base call runs the data exchange that attaches m_colors, so it must precede AddString.
    CDialog::OnInitDialog();
    m_colors.AddString("Red");
    m_colors.AddString("Green");
    m_colors.AddString("Blue");
    m_colors.SetCurSel(1);
    return TRUE;
}

void CNameDialog::OnOK()
{
    m_colors.GetText(m_colors.GetCurSel(), m_color);
    CDialog::OnOK();
}
