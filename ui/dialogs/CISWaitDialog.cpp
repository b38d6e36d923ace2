#include "ui/dialogs/CISWaitDialog.h"

#include "support/strings/TextLines.h"
#include "ui/dialogs/ControlText.h"
#include "ui/dialogs/DialogIcons.h"

#include <algorithm>

namespace {

const int kTextMargin = 5;

}  // namespace

CISWaitDialog::CISWaitDialog(CWnd* parent) : CDialog(IDD, parent) {}

CRect CISWaitDialog::ScreenRectOf(int id) const
{
    CRect rect;
    GetDlgItem(id)->GetWindowRect(&rect);
    return rect;
}

void CISWaitDialog::MeasureText(const CString& text, CRect& rect)
{
    int lines = 0;
    const CString longest = LongestLine(text, lines);
    int lineHeight = 0;
    const CSize size = MeasureInControlFont(*GetDlgItem(IDC_WAIT_TEXT), longest, lineHeight);
    rect.right = rect.left + size.cx + kTextMargin;
    rect.bottom = rect.top + lines * lineHeight;
}

BOOL CISWaitDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    const CRect text = ScreenRectOf(IDC_WAIT_TEXT);
    CRect measured = text;
    MeasureText(m_strText, measured);
    const CRect icon = ScreenRectOf(IDC_WAIT_ICON);
    const int height = std::max(measured.Height(), icon.Height());

    CRect window;
    GetWindowRect(&window);
    window.right -= text.Width() - measured.Width();
    window.bottom -= text.Height() - height;
    CRect textRect(text.left, text.top, text.left + measured.Width(), text.top + height);

    HICON systemIcon = LoadDialogIcon(m_nIconStyle);
    if (systemIcon != nullptr) {
        GetDlgItem(IDC_WAIT_ICON)->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(systemIcon));
    } else {
        GetDlgItem(IDC_WAIT_ICON)->ShowWindow(SW_HIDE);
        textRect.OffsetRect(-icon.Width(), 0);
        window.right -= icon.Width();
    }
    MoveWindow(&window);
    ScreenToClient(&textRect);
    CWnd* textControl = GetDlgItem(IDC_WAIT_TEXT);
    textControl->MoveWindow(&textRect);
    textControl->SetWindowText(m_strText);
    return TRUE;
}
