/*
 * Shows one text in a pop-up with the caller's font and colours. Show creates the window on first
 * use, stores the text, the colours and a private font, sizes the window from the measured text
 * and invalidates it; OnPaint later draws from those stored members alone. Hide keeps the window
 * and the font for the next Show.
 */
#include "platform/gridkit/CGridTitleTip.h"

#include "platform/afxwin/CPaintDC.h"

BEGIN_MESSAGE_MAP(CGridTitleTip, CWnd)
    ON_WM_PAINT()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

namespace {
const int kMargin = 3;
}  // namespace

BOOL CGridTitleTip::EnsureWindow()
{
    if (GetSafeHwnd() != nullptr)
        return TRUE;
    LPCTSTR pszClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW));
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, pszClass, "", WS_POPUP | WS_BORDER, 0, 0, 0, 0, nullptr, nullptr);
}

CGridTitleTip::~CGridTitleTip()
{
    TakeFont(nullptr);
}

void CGridTitleTip::TakeFont(HFONT hFont)
{
    // A null hFont just frees the copy, which is how the destructor uses it.
    if (m_hFont != nullptr)
        ::DeleteObject(m_hFont);
    m_hFont = nullptr;
    LOGFONTA lf;
    if (hFont != nullptr && ::GetObjectA(hFont, sizeof(lf), &lf) == sizeof(lf))
        m_hFont = ::CreateFontIndirectA(&lf);
}

void CGridTitleTip::Show(const RECT& rcCell, const CString& strText, HFONT hFont, COLORREF crBack, COLORREF crText)
{
    if (!EnsureWindow())
        return;
    m_strText = strText;
    // Must come before the measuring below, which selects this copy.
    TakeFont(hFont);
    m_crBack = crBack;
    m_crText = crText;
    HDC hdc = ::GetDC(m_hWnd);
    HGDIOBJ hOld = ::SelectObject(hdc, m_hFont);
    SIZE size = {};
    ::GetTextExtentPoint32A(hdc, strText, strText.GetLength(), &size);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(m_hWnd, hdc);
    // The width adds a margin on each side and 2 for the border: a text 100 wide gives 100 + 6 + 2
    // = 108.
    const int nHeight = rcCell.bottom - rcCell.top;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rcCell.left, rcCell.top, size.cx + 2 * kMargin + 2, nHeight,
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate();
}

void CGridTitleTip::Hide()
{
    m_strText.Empty();
    if (GetSafeHwnd() != nullptr)
        ShowWindow(SW_HIDE);
}

void CGridTitleTip::OnPaint()
{
    CPaintDC dc(this);
    RECT rect;
    GetClientRect(&rect);
    HBRUSH hBrush = ::CreateSolidBrush(m_crBack);
    ::FillRect(dc.m_hDC, &rect, hBrush);
    ::DeleteObject(hBrush);
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, m_hFont);
    ::SetBkMode(dc.m_hDC, TRANSPARENT);
    ::SetTextColor(dc.m_hDC, m_crText);
    rect.left += kMargin;
    ::DrawTextA(dc.m_hDC, m_strText, m_strText.GetLength(), &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc.m_hDC, hOld);
}

// The pointer stays the grid's: moves and clicks go through the tip.
LRESULT CGridTitleTip::OnNcHitTest(CPoint)
{
    return HTTRANSPARENT;
}
