/*
 * Connects the button's window messages to its owner through virtual hooks. The message handlers
 * update the check and hover state and then call a hook, which forwards to the owner if there is
 * one. Hover state rests on m_bTracked, which is set while a leave message is awaited and cleared
 * by that message or by the window's end.
 */
#include "ui/xbutton/CxButton.h"

#include "platform/afxwin/AfxWin.h"
#include "ui/xbutton/ButtonIconLoader.h"
#include "ui/xbutton/CxButtonOwner.h"

using skinkit::CSkinButton;

IMPLEMENT_DYNAMIC(CxButton, CSkinButton)

BEGIN_MESSAGE_MAP(CxButton, CSkinButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnBnClicked)
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeaveMessage)
    ON_WM_SETCURSOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CxButton::CxButton(COLORREF crText, LPCTSTR pszImageFile, BOOL bToggleMode)
    : m_crText(crText), m_strImageFile(pszImageFile), m_bToggleMode(bToggleMode)
{}

void CxButton::SetToggleMode(BOOL bToggle)
{
    // Any nonzero value becomes TRUE, so that the comparison below does not take 2 and 1 for a
    // change.
    bToggle = bToggle ? TRUE : FALSE;
    if (bToggle == m_bToggleMode)
        return;
    m_bToggleMode = bToggle;
    // OnBnClicked no longer flips the check once the mode is off, so a checked button would stay
    // checked.
    if (!bToggle)
        SetChecked(FALSE);
}

void CxButton::SetImageFile(LPCTSTR pszPath, BOOL bReload)
{
    m_strImageFile = pszPath;
    if (bReload)
        LoadImage();
}

BOOL CxButton::LoadImage()
{
    if (m_strImageFile.IsEmpty()) {
        ReleaseIcons(TRUE);
        return TRUE;
    }
    SIZE size = {0, 0};
    const HICON hIcon = LoadButtonIcon(m_strImageFile, size);
    if (hIcon == nullptr)
        return FALSE;
    return SetIcon(size, hIcon, nullptr, TRUE);
}

void CxButton::EnableMarkup(BOOL bEnable)
{
    CSkinButton::EnableMarkup(bEnable);
    if (bEnable)
        AddHyperlinkHandler(this, [this](const skinkit::MarkupElement& link) { OnHyperlinkClick(link); });
}

void CxButton::OnHyperlinkClick(const skinkit::MarkupElement& link)
{
    if (link.kind != skinkit::MarkupKind::Hyperlink)
        return;
    // The owner receives the text collected from the link element, not its markup.
    OnHyperlink(CString(skinkit::CollectMarkupText(link).c_str()));
}

// Hooks

void CxButton::OnClicked(int nCheck)
{
    if (m_pOwner != nullptr)
        m_pOwner->OnxButtonClicked(nCheck);
}

void CxButton::OnRightClicked(int nCheck)
{
    if (m_pOwner != nullptr)
        m_pOwner->OnxButtonRightClicked(nCheck);
}

void CxButton::OnMouseEnter()
{
    if (m_pOwner != nullptr)
        m_pOwner->OnxButtonEntered();
}

void CxButton::OnMouseLeave()
{
    if (m_pOwner != nullptr)
        m_pOwner->OnxButtonLeft();
}

void CxButton::OnHyperlink(const CString& strText)
{
    if (m_pOwner != nullptr)
        m_pOwner->OnxButtonHyperlink(strText);
}

// Messages

void CxButton::OnBnClicked()
{
    // The flip comes before the hook, so a click on an unchecked toggle button reports 1.
    if (m_bToggleMode)
        SetChecked(!GetChecked());
    OnClicked(static_cast<int>(SendMessage(BM_GETCHECK)));
}

void CxButton::OnRButtonUp(UINT, CPoint)
{
    OnRightClicked(static_cast<int>(SendMessage(BM_GETCHECK)));
    Default();
}

void CxButton::OnMouseMove(UINT nFlags, CPoint point)
{
    CSkinButton::OnMouseMove(nFlags, point);
    RECT rcClient;
    GetClientRect(&rcClient);
    // While the mouse is captured, moves can arrive from outside the client area; these must not
    // count as entering.
    if (!::PtInRect(&rcClient, point) || m_bTracked)
        return;
    OnMouseEnter();
    // The hook may have ended the window.
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return;
    TRACKMOUSEEVENT track = {};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = m_hWnd;
    // TrackMouseEvent posts one leave message and then stops, so tracking is requested again at
    // the next enter.
    m_bTracked = ::TrackMouseEvent(&track);
}

LRESULT CxButton::OnMouseLeaveMessage(WPARAM, LPARAM)
{
    m_bTracked = FALSE;
    OnMouseLeave();
    // The point (-1, -1) lies outside the client area. Calling the base class directly skips this
    // class's enter check.
    CSkinButton::OnMouseMove(0, CPoint(-1, -1));
    return 0;
}

BOOL CxButton::OnSetCursor(CWnd*, UINT, UINT)
{
    if (m_pOwner == nullptr)
        return static_cast<BOOL>(Default());
    m_pOwner->SetxButtonCursor();
    return TRUE;
}

void CxButton::OnDestroy()
{
    Default();
    // The object outlives its window, so a flag left set would suppress the first enter of a
    // window created later.
    m_bTracked = FALSE;
    ReleaseIcons(FALSE);
}
