// The status window.
#include "ui/statusdlg/CQZLUAStatusDlg.h"

#include "support/strings/TextLines.h"

#include <algorithm>
#include <commctrl.h>

namespace {

// Null means no icon. It is also the answer for 10, which SetIconStyle turns into 16 before it
// asks.
LPCTSTR SystemIconOf(int style)
{
    switch (style) {
    case CQZLUAStatusDlg::iconStop: return IDI_HAND;
    case CQZLUAStatusDlg::iconQuestion: return IDI_QUESTION;
    case CQZLUAStatusDlg::iconExclamation: return IDI_EXCLAMATION;
    case CQZLUAStatusDlg::iconInformation: return IDI_ASTERISK;
    default: return nullptr;
    }
}

}  // namespace

bool IsStatusIconStyle(int style)
{
    return SystemIconOf(style) != nullptr;
}

BEGIN_MESSAGE_MAP(CQZLUAStatusDlg, CDialog)
    ON_WM_SHOWWINDOW()
    ON_COMMAND(IDC_STATUS_CANCEL, OnCancelButton)
END_MESSAGE_MAP()

CQZLUAStatusDlg::CQZLUAStatusDlg(CWnd* parent) : CDialog(IDD, parent) {}

// The template has no visible style: the window stays hidden until the
// document shows it.
BOOL CQZLUAStatusDlg::CreateHidden(CWnd* parent)
{
    return Create(IDD, parent);
}

// Texts go in first, then the template's layout is recorded, and after that the window may change
// size.
BOOL CQZLUAStatusDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    SetDlgItemText(IDC_STATUS_TEXT, m_strStatusText);
    SetDlgItemText(IDC_STATUS_MESSAGE, m_strMessage);
    // Taken before anything moves: AutoSize uses the meter's width as its lower limit and the
    // icon's width as the icon's share of the message row.
    m_rectInitialMeter = ScreenRectOf(IDC_STATUS_METER);
    m_rectInitialIcon = ScreenRectOf(IDC_STATUS_ICON);
    CRect window;
    GetWindowRect(&window);
    // ShowCancelButton puts the button back by this distance. With the window's bottom at 300 and
    // a button from 260 to 285 it is 15; hiding the button leaves the bottom at 275, and 275 - 15
    // gives the old top, 260.
    m_nBottomMargin = window.bottom - ScreenRectOf(IDC_STATUS_CANCEL).bottom;
    if (IsStatusIconStyle(m_nIconStyle))
        SetIconStyle();
    // The window starts out with room for the button, so the hidden case alone has to change its
    // size.
    if (m_bCancelShown) {
        ShowCancelControl();
    } else {
        GetDlgItem(IDC_STATUS_CANCEL)->ShowWindow(SW_HIDE);
        HideCancelButton();
    }
    return TRUE;
}

// Each time the window appears the button is brought in line with m_bCancelShown and gets the
// caption stored by then. The window's size is not touched.
void CQZLUAStatusDlg::OnShowWindow(BOOL show, UINT status)
{
    CDialog::OnShowWindow(show, status);
    if (!show)
        return;
    if (m_bCancelShown)
        ShowCancelControl();
    else
        GetDlgItem(IDC_STATUS_CANCEL)->ShowWindow(SW_HIDE);
}

// Records the request and leaves the window open; the flag stays set until other code clears it.
void CQZLUAStatusDlg::OnCancelButton()
{
    m_bCancelled = TRUE;
}

// Escape cancels only while the Cancel button is part of the window; the
// key is swallowed otherwise.
BOOL CQZLUAStatusDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        if (!m_bCancelShown)
            return TRUE;
        m_bCancelled = TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CQZLUAStatusDlg::SetIconStyle()
{
    // Written back to the field, because IsStatusIconStyle and AutoSize do not count 10 as an
    // icon.
    if (m_nIconStyle == iconStopAlias)
        m_nIconStyle = iconStop;
    CWnd* icon = GetDlgItem(IDC_STATUS_ICON);
    LPCTSTR systemIcon = SystemIconOf(m_nIconStyle);
    if (systemIcon != nullptr) {
        icon->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(::LoadIconA(nullptr, systemIcon)));
        icon->ShowWindow(SW_SHOW);
        return;
    }
    // Asked before the icon is hidden: if one was visible, the next AutoSize has to slide the
    // message left into its place again.
    if (m_nIconStyle == iconNone && icon->IsWindowVisible())
        m_bMessageMoved = FALSE;
    icon->ShowWindow(SW_HIDE);
}

int CQZLUAStatusDlg::LineHeight(int which)
{
    CRect bar(0, 0, 0, 0);
    MeasureText("|", bar, which);
    return bar.Height();
}

void CQZLUAStatusDlg::MeasureText(const CString& text, CRect& rect, int which)
{
    CWnd* control = GetDlgItem(which == 0 ? IDC_STATUS_TEXT : IDC_STATUS_MESSAGE);
    HDC dc = ::GetDC(m_hWnd);
    // Extents depend on the selected font, and a window's DC does not come with the control's
    // font. The old font goes back before the DC is released.
    HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<HFONT>(control->SendMessage(WM_GETFONT)));
    int lines = 0;
    const CString longest = LongestLine(text, lines);
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(dc, longest, longest.GetLength(), &size);
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
    // Five pixels of slack in width. A longest line of 100 pixels and 3 lines of a 13-pixel font
    // give 105 by 39. The top left corner stays as passed in.
    rect.right = rect.left + size.cx + 5;
    rect.bottom = rect.top + lines * metrics.tmHeight;
}

// Every rectangle below is in screen pixels. Positive changes shrink the
// window, negative ones grow it.
void CQZLUAStatusDlg::AutoSize()
{
    CRect status = ScreenRectOf(IDC_STATUS_TEXT);
    CRect message = ScreenRectOf(IDC_STATUS_MESSAGE);
    CRect icon = ScreenRectOf(IDC_STATUS_ICON);
    CRect meter = ScreenRectOf(IDC_STATUS_METER);
    CRect cancel = ScreenRectOf(IDC_STATUS_CANCEL);
    CRect window;
    GetWindowRect(&window);

    // The least height for both texts, so an empty one still keeps a line of its own.
    const int lineHeight = LineHeight(0);
    CRect measuredStatus = status;
    MeasureText(m_strStatusText, measuredStatus, 0);
    measuredStatus.bottom = measuredStatus.top + std::max(measuredStatus.Height(), lineHeight);
    CRect measuredMessage = message;
    MeasureText(m_strMessage, measuredMessage, 1);
    measuredMessage.bottom = measuredMessage.top + std::max(measuredMessage.Height(), lineHeight);
    // Without an icon the rectangle has no width, and its height stays 2 below the message's, so
    // the message alone decides the height of the row.
    if (m_nIconStyle == iconNone) {
        icon.right = icon.left;
        icon.bottom = icon.top + measuredMessage.Height() - 2;
    }

    // The row needs the message, the icon and a gap of 4 between them.
    const int need = measuredMessage.Width() + icon.Width() + 4;
    // What the row has now. A message already moved to the icon's left edge spans the row alone;
    // otherwise the icon's place and the gap count too: 32 + 200 + 4 = 236.
    const int have = m_bMessageMoved ? message.Width() : m_rectInitialIcon.Width() + message.Width() + 4;
    // The top row's surplus moves what lies below it; dy adds the status text's own surplus. A
    // message control 40 high that needs 52 gives dyTop -12, so the status text moves down by 12.
    const int dyTop = message.Height() - std::max(measuredMessage.Height(), icon.Height());
    const int dy = dyTop + status.Height() - measuredStatus.Height();
    const int widest = std::max(status.Width(), have);
    int dx = 0;
    // When both texts are narrower than the meter was at first, the window shrinks to that width
    // at most and does not grow: a widest row of 340 against a meter of 300 gives dx 40. Otherwise
    // the wider of the two decides: a status text of 360 in a control of 300 gives dx -60.
    if (std::max(measuredStatus.Width(), need) < m_rectInitialMeter.Width())
        dx = widest > m_rectInitialMeter.Width() ? widest - m_rectInitialMeter.Width() : 0;
    else if (measuredStatus.Width() > need)
        dx = status.Width() - measuredStatus.Width();
    else
        dx = have - need;

    status.top -= dyTop;
    status.bottom -= dy;
    status.right -= dx;
    meter.OffsetRect(0, -dy);
    meter.right -= dx;
    cancel.OffsetRect(-dx, -dy);
    window.bottom -= dy;
    window.right -= dx;
    message.right -= dx;
    message.bottom -= dyTop;
    // Without an icon the message takes over the icon's place once, and the flag makes the next
    // run count its width as the whole row. With an icon the message starts 4 pixels right of it
    // and the flag is cleared.
    if (!IsStatusIconStyle(m_nIconStyle) && !m_bMessageMoved) {
        message.left = icon.left;
        m_bMessageMoved = TRUE;
    } else {
        if (IsStatusIconStyle(m_nIconStyle))
            m_bMessageMoved = FALSE;
        if (m_nIconStyle != iconNone)
            message.left = icon.right + 4;
    }

    MoveChild(IDC_STATUS_TEXT, status, TRUE);
    MoveChild(IDC_STATUS_METER, meter, TRUE);
    GetDlgItem(IDC_STATUS_METER)->UpdateWindow();
    // A hidden button is moved as well, because ShowCancelButton later keeps its right edge.
    MoveChild(IDC_STATUS_CANCEL, cancel, m_bCancelShown);
    if (m_bCancelShown)
        GetDlgItem(IDC_STATUS_CANCEL)->UpdateWindow();
    MoveChild(IDC_STATUS_MESSAGE, message, TRUE);
    ResizeWindow(window);
}

void CQZLUAStatusDlg::ShowCancelControl()
{
    CWnd* button = GetDlgItem(IDC_STATUS_CANCEL);
    button->SetWindowText(m_strCancelCaption);
    button->ShowWindow(SW_SHOW);
}

// Leaves m_bCancelShown to the caller, though AutoSize and the meter methods go by it. Each call
// makes the window one button taller, so calls must alternate with HideCancelButton.
void CQZLUAStatusDlg::ShowCancelButton()
{
    ShowCancelControl();
    CRect window;
    GetWindowRect(&window);
    CRect button = ScreenRectOf(IDC_STATUS_CANCEL);
    const int height = button.Height();
    button.top = window.bottom - m_nBottomMargin;
    button.bottom = button.top + height;
    window.bottom += height;

    CRect caption(0, 0, 0, 0);
    MeasureText(m_strCancelCaption, caption, 0);
    const int captionWidth = caption.Width();
    // The button widens to the left and stops at the window's width less 10. A caption measured at
    // 70 on a button of 50 asks for 75; in a window 80 wide it gets 70.
    if (button.Width() < captionWidth) {
        button.left = button.right - (captionWidth + 5);
        if (button.Width() >= window.Width() - 10)
            button.left = button.right - (window.Width() - 10);
    }
    MoveChild(IDC_STATUS_CANCEL, button, TRUE);
    ResizeWindow(window);
    if (m_bAutoSize)
        AutoSize();
    RedrawWindow();
}

void CQZLUAStatusDlg::HideCancelButton()
{
    GetDlgItem(IDC_STATUS_CANCEL)->ShowWindow(SW_HIDE);
    CRect window;
    GetWindowRect(&window);
    // A hidden control still has its rectangle, so the height can be read after the hide.
    window.bottom -= ScreenRectOf(IDC_STATUS_CANCEL).Height();
    ResizeWindow(window);
    if (m_bAutoSize)
        AutoSize();
}

void CQZLUAStatusDlg::ShowProgressMeter()
{
    CWnd* meterControl = GetDlgItem(IDC_STATUS_METER);
    meterControl->ShowWindow(SW_SHOW);
    CRect window;
    GetWindowRect(&window);
    CRect meter = ScreenRectOf(IDC_STATUS_METER);
    const int height = meter.Height();
    window.bottom += height;
    // The meter spans the window at its present width, 10 pixels inside either edge.
    meter.left = window.left + 10;
    meter.right = window.right - 10;
    MoveChild(IDC_STATUS_METER, meter, TRUE);
    // The button lies below the meter and moves down by the height the window gains;
    // HideProgressMeter takes the same height back.
    if (m_bCancelShown) {
        CRect button = ScreenRectOf(IDC_STATUS_CANCEL);
        button.OffsetRect(0, height);
        MoveChild(IDC_STATUS_CANCEL, button, TRUE);
    }
    ResizeWindow(window);
    if (m_bAutoSize)
        AutoSize();
    RedrawWindow();
}

void CQZLUAStatusDlg::HideProgressMeter()
{
    GetDlgItem(IDC_STATUS_METER)->ShowWindow(SW_HIDE);
    const int height = ScreenRectOf(IDC_STATUS_METER).Height();
    CRect window;
    GetWindowRect(&window);
    window.bottom -= height;
    if (m_bCancelShown) {
        CRect button = ScreenRectOf(IDC_STATUS_CANCEL);
        button.OffsetRect(0, -height);
        MoveChild(IDC_STATUS_CANCEL, button, TRUE);
    }
    ResizeWindow(window);
    if (m_bAutoSize)
        AutoSize();
}

CRect CQZLUAStatusDlg::ScreenRectOf(int id) const
{
    CRect rect;
    GetDlgItem(id)->GetWindowRect(&rect);
    return rect;
}

// The layout is worked out in screen pixels, but MoveWindow places a child in its parent's client
// coordinates.
void CQZLUAStatusDlg::MoveChild(int id, const CRect& screenRect, BOOL redraw)
{
    CRect client = screenRect;
    ScreenToClient(&client);
    GetDlgItem(id)->MoveWindow(&client, redraw);
}

// Takes just the size from the rectangle. The top left corner stays, so child positions worked out
// before the resize still hold.
void CQZLUAStatusDlg::ResizeWindow(const CRect& screenRect)
{
    SetWindowPos(nullptr, 0, 0, screenRect.Width(), screenRect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
