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
    // The icon goes in before anything is measured: its control takes the
    // icon's own size then. Before, an icon control without an icon is no
    // measure of it (the system sizes it to nothing), and a box laid out by
    // it cut the icon off at the bottom.
    CWnd* iconControl = GetDlgItem(IDC_WAIT_ICON);
    HICON systemIcon = LoadDialogIcon(m_nIconStyle);
    if (systemIcon != nullptr)
        iconControl->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(systemIcon));
    const CRect text = ScreenRectOf(IDC_WAIT_TEXT);
    CRect measured = text;
    MeasureText(m_strText, measured);
    const CRect icon = ScreenRectOf(IDC_WAIT_ICON);
    const int height = std::max(measured.Height(), systemIcon != nullptr ? icon.Height() : 0);

    CRect window;
    GetWindowRect(&window);
    window.right -= text.Width() - measured.Width();
    window.bottom -= text.Height() - height;
    CRect textRect(text.left, text.top, text.left + measured.Width(), text.top + height);
    if (systemIcon == nullptr) {
        // Without an icon the text takes the icon's place.
        iconControl->ShowWindow(SW_HIDE);
        const int iconColumn = text.left - icon.left;
        textRect.OffsetRect(-iconColumn, 0);
        window.right -= iconColumn;
    }
    MoveWindow(&window);
    ScreenToClient(&textRect);
    CWnd* textControl = GetDlgItem(IDC_WAIT_TEXT);
    textControl->MoveWindow(&textRect);
    textControl->SetWindowText(m_strText);
    return TRUE;
}
