/*
 * Draws a push button from a theme table through an off-screen bitmap, while the system's BUTTON
 * class keeps the press, focus and keyboard logic. WindowProc is the entrance: it answers paint
 * and check messages itself, offers left-button messages to the hyperlinks first and passes the
 * rest to the base class. A paint takes the look from GetLook, then runs PaintFace and
 * PaintContent; the latter parses and lays out the caption's markup, and hyperlink clicks are
 * tested against the layout that paint left behind. Setters store their value and redraw a visible
 * window through Repaint, except that the icon calls let the caller decide.
 */
#include "platform/skinkit/SkinButton.h"

#include "platform/afxwin/AfxWin.h"

namespace skinkit {

IMPLEMENT_DYNAMIC(CSkinButton, CButton)

BEGIN_MESSAGE_MAP(CSkinButton, CButton)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {

// Pixels kept free on each side of the icon and caption: a client area of 80 by 24 leaves 72 by 16
// for them.
const int kMargin = 4;

// One theme: the face as a vertical gradient (top, bottom) and the frame,
// for the normal, hot, pressed and checked looks.
struct Face
{
    COLORREF top, bottom, border;
};
struct Theme
{
    // Indexed by Look, so the order must follow the enum from lookNormal (0) to lookChecked (3).
    // lookDisabled (4) lies past the end and must be handled before indexing.
    Face looks[4];
    BOOL bRaisedEdge;  // classic: a 3-D edge in place of the frame
};

// The row number is the theme number. A row left out would be zero-filled, and so black, without a
// compile error; change kThemeCount and the rows together.
const Theme kThemes[CSkinButton::kThemeCount] = {
    // 0 classic
    {{{RGB(212, 208, 200), RGB(212, 208, 200), RGB(64, 64, 64)},
      {RGB(226, 222, 214), RGB(226, 222, 214), RGB(64, 64, 64)},
      {RGB(190, 186, 178), RGB(190, 186, 178), RGB(64, 64, 64)},
      {RGB(232, 230, 226), RGB(232, 230, 226), RGB(64, 64, 64)}},
     TRUE},
    // 1 flat
    {{{RGB(240, 240, 240), RGB(240, 240, 240), RGB(128, 128, 128)},
      {RGB(229, 241, 251), RGB(229, 241, 251), RGB(0, 120, 215)},
      {RGB(204, 228, 247), RGB(204, 228, 247), RGB(0, 84, 153)},
      {RGB(214, 234, 250), RGB(214, 234, 250), RGB(0, 102, 184)}},
     FALSE},
    // 2 blue
    {{{RGB(227, 239, 255), RGB(175, 210, 255), RGB(101, 147, 207)},
      {RGB(255, 245, 204), RGB(255, 219, 117), RGB(255, 189, 105)},
      {RGB(252, 198, 136), RGB(253, 161, 84), RGB(251, 140, 60)},
      {RGB(253, 224, 171), RGB(255, 205, 125), RGB(251, 140, 60)}},
     FALSE},
    // 3 silver
    {{{RGB(248, 248, 250), RGB(208, 212, 221), RGB(111, 112, 116)},
      {RGB(255, 245, 204), RGB(255, 219, 117), RGB(255, 189, 105)},
      {RGB(252, 198, 136), RGB(253, 161, 84), RGB(251, 140, 60)},
      {RGB(253, 224, 171), RGB(255, 205, 125), RGB(251, 140, 60)}},
     FALSE},
    // 4 black
    {{{RGB(110, 110, 110), RGB(40, 40, 40), RGB(20, 20, 20)},
      {RGB(150, 130, 90), RGB(90, 70, 30), RGB(200, 160, 60)},
      {RGB(200, 140, 60), RGB(140, 80, 20), RGB(230, 150, 40)},
      {RGB(170, 130, 80), RGB(110, 80, 40), RGB(230, 150, 40)}},
     FALSE},
    // 5 green
    {{{RGB(230, 245, 225), RGB(170, 220, 160), RGB(80, 140, 70)},
      {RGB(240, 255, 230), RGB(200, 240, 180), RGB(60, 170, 60)},
      {RGB(150, 210, 140), RGB(110, 180, 100), RGB(40, 110, 40)},
      {RGB(190, 230, 180), RGB(150, 210, 140), RGB(40, 110, 40)}},
     FALSE},
    // 6 white
    {{{RGB(255, 255, 255), RGB(225, 225, 225), RGB(112, 112, 112)},
      {RGB(236, 244, 252), RGB(220, 236, 252), RGB(126, 180, 234)},
      {RGB(218, 236, 252), RGB(196, 224, 252), RGB(86, 157, 229)},
      {RGB(230, 240, 250), RGB(210, 228, 248), RGB(86, 157, 229)}},
     FALSE},
};

// The disabled look is the same in every theme, so it stands outside the table.
const COLORREF kDisabledFace = RGB(244, 244, 244);
const COLORREF kDisabledBorder = RGB(173, 178, 181);

// Computed in int, so a falling channel works too: 255 to 225 at step 5 of 10 is 255 + (-30 * 5 /
// 10) = 240. nSteps must not be zero.
BYTE Mix(BYTE from, BYTE to, int nStep, int nSteps)
{
    return static_cast<BYTE>(from + (to - from) * nStep / nSteps);
}

void FillGradient(HDC hdc, const RECT& rc, COLORREF crTop, COLORREF crBottom)
{
    const int nHeight = rc.bottom - rc.top;
    for (int y = 0; y < nHeight; ++y) {
        // Dividing by the height less one lets the last row reach crBottom exactly: over three
        // rows, 240 to 200 gives 240, 220, 200. A single row divides by 1 instead of 0 and takes
        // crTop.
        const COLORREF cr = RGB(Mix(GetRValue(crTop), GetRValue(crBottom), y, nHeight > 1 ? nHeight - 1 : 1),
                                Mix(GetGValue(crTop), GetGValue(crBottom), y, nHeight > 1 ? nHeight - 1 : 1),
                                Mix(GetBValue(crTop), GetBValue(crBottom), y, nHeight > 1 ? nHeight - 1 : 1));
        // One-pixel row; ETO_OPAQUE without text fills it with the background colour, which saves
        // a brush per row but leaves the DC's background colour changed.
        const RECT row = {rc.left, rc.top + y, rc.right, rc.top + y + 1};
        ::SetBkColor(hdc, cr);
        ::ExtTextOutA(hdc, 0, 0, ETO_OPAQUE, &row, nullptr, 0, nullptr);
    }
}

void FrameWith(HDC hdc, const RECT& rc, COLORREF cr)
{
    const HBRUSH hBrush = ::CreateSolidBrush(cr);
    ::FrameRect(hdc, &rc, hBrush);
    ::DeleteObject(hBrush);
}

// Messages after which the BUTTON class may have painted straight to the screen.
BOOL PaintsDirectly(UINT message)
{
    // A TRUE here makes WindowProc repaint after the base class has run. A message that paints
    // directly and is not listed would leave the system's look on the screen until the next
    // WM_PAINT.
    switch (message) {
    case BM_SETSTATE:
    case BM_SETSTYLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_SETFONT:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CAPTURECHANGED:
    case WM_MOUSELEAVE:
    case WM_UPDATEUISTATE:
    case WM_STYLECHANGED: return TRUE;
    default: return FALSE;
    }
}

}  // namespace

CSkinButton::~CSkinButton()
{
    ReleaseIcons(FALSE);
}

BOOL CSkinButton::SetTheme(int nTheme)
{
    // PaintFace indexes kThemes with m_nTheme unchecked, so this range test is what keeps that
    // access in bounds.
    if (nTheme < 0 || nTheme >= kThemeCount)
        return FALSE;
    m_nTheme = nTheme;
    Repaint();
    return TRUE;
}

void CSkinButton::SetChecked(BOOL bChecked)
{
    m_bChecked = bChecked ? TRUE : FALSE;
    Repaint();
}

void CSkinButton::EnableMarkup(BOOL bEnable)
{
    m_bMarkup = bEnable ? TRUE : FALSE;
    // The parsed text, the layout and the pressed link all depend on the tree, so they go together
    // with it; the next paint builds them anew when markup is on.
    m_strParsed.Empty();
    m_markupView.Clear();
    m_markup.reset();
    m_pPressedLink = nullptr;
    Repaint();
}

void CSkinButton::AddHyperlinkHandler(const void* pKey, HyperlinkHandler handler)
{
    // Keys are compared as addresses and not read through. The first handler under a key stays and
    // a later one is dropped; clicks call the handlers in the order they were added.
    for (const auto& registered : m_handlers) {
        if (registered.first == pKey)
            return;
    }
    m_handlers.emplace_back(pKey, std::move(handler));
}

BOOL CSkinButton::SetIcon(SIZE size, HICON hIcon, HICON hHotIcon, BOOL bRedraw)
{
    if (hIcon == nullptr)
        return FALSE;
    // Comes after the null test, so a refused call keeps the old icons, and before the stores,
    // because it also clears the handles and the size.
    ReleaseIcons(FALSE);
    m_hIcon = hIcon;
    m_hHotIcon = hHotIcon;
    m_iconSize = size;
    if (bRedraw)
        Repaint();
    return TRUE;
}

void CSkinButton::ReleaseIcons(BOOL bRedraw)
{
    // One handle may serve as both icons; it is then destroyed once, by the second test.
    if (m_hHotIcon != nullptr && m_hHotIcon != m_hIcon)
        ::DestroyIcon(m_hHotIcon);
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    m_hIcon = m_hHotIcon = nullptr;
    m_iconSize = {0, 0};
    if (bRedraw)
        Repaint();
}

void CSkinButton::SetImageAlignment(DWORD dwAlignment)
{
    m_dwImageAlignment = dwAlignment & kAlignmentMask;
    Repaint();
}

void CSkinButton::SetImageTextRelation(int nRelation)
{
    m_nImageTextRelation = nRelation;
    Repaint();
}

BOOL CSkinButton::IsPushed() const
{
    // Straight to the class's own procedure: this window's would ask back.
    return (const_cast<CSkinButton*>(this)->DefWindowProc(BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
}

// The order of the tests is the precedence: disabled, pressed, checked, hot. A checked button
// under the pointer therefore shows the checked look and its normal icon. Without a window the
// first two tests are skipped.
CSkinButton::Look CSkinButton::GetLook() const
{
    if (m_hWnd != nullptr && !IsWindowEnabled())
        return lookDisabled;
    if (m_hWnd != nullptr && IsPushed())
        return lookPressed;
    if (m_bChecked)
        return lookChecked;
    return m_bHot ? lookHot : lookNormal;
}

void CSkinButton::OnMouseMove(UINT, CPoint point)
{
    RECT rcClient = {0, 0, 0, 0};
    if (m_hWnd != nullptr)
        GetClientRect(&rcClient);
    // The right and bottom edges count as outside: in a client area 80 wide, x = 79 is in and x =
    // 80 is out. Moves from outside arrive while the button holds the mouse capture.
    const BOOL bHot = ::PtInRect(&rcClient, point);
    // Moves come in streams; only a change of state is worth a repaint.
    if (bHot == m_bHot)
        return;
    m_bHot = bHot;
    Repaint();
}

void CSkinButton::Repaint()
{
    // The tests let setters run before the window exists or while it is hidden. RDW_UPDATENOW
    // paints before the call returns, so the new state shows at once.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd) && IsWindowVisible())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CSkinButton::PaintFace(HDC hdc, const RECT& rc, Look look) const
{
    const Theme& theme = kThemes[m_nTheme];
    // Must precede the table access below, as looks has no entry for lookDisabled.
    if (look == lookDisabled) {
        FillGradient(hdc, rc, kDisabledFace, kDisabledFace);
        FrameWith(hdc, rc, kDisabledBorder);
        return;
    }
    const Face& face = theme.looks[look];
    FillGradient(hdc, rc, face.top, face.bottom);
    if (!theme.bRaisedEdge) {
        FrameWith(hdc, rc, face.border);
        return;
    }
    RECT edge = rc;
    ::DrawEdge(hdc, &edge, look == lookPressed || look == lookChecked ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}

const MarkupElement* CSkinButton::CaptionMarkup(const CString& strCaption)
{
    if (!m_bMarkup)
        return nullptr;
    // Parses only when the text differs from the last one parsed. The null test covers the first
    // paint after EnableMarkup, when an empty caption would equal the emptied m_strParsed.
    if (m_markup == nullptr || strCaption != m_strParsed) {
        // The pressed link points into the old tree, which the assignment below frees; a press
        // begun on the old caption is thereby forgotten.
        m_pPressedLink = nullptr;
        m_markupView.Clear();
        m_markup = ParseMarkup(strCaption, static_cast<size_t>(strCaption.GetLength()));
        m_strParsed = strCaption;
    }
    return m_markup.get();
}

void CSkinButton::PaintContent(HDC hdc, const RECT& rcClient, Look look)
{
    const RECT rcContent = {rcClient.left + kMargin, rcClient.top + kMargin, rcClient.right - kMargin,
                            rcClient.bottom - kMargin};
    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // WM_GETFONT gives null when no font was set. The stock font in its place needs no deletion.
    if (hFont == nullptr)
        hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    const HGDIOBJ hOldFont = ::SelectObject(hdc, hFont);
    const CString strCaption = GetWindowText();
    const DWORD dwTextAlignment = GetStyle() & kAlignmentMask;
    // Two bits hold the horizontal placement: 0x100 is left and 0x200 right, while both or neither
    // mean centred.
    const UINT nAcross = (dwTextAlignment & 0x300) == 0x100   ? DT_LEFT
                         : (dwTextAlignment & 0x300) == 0x200 ? DT_RIGHT
                                                              : DT_CENTER;
    const MarkupElement* pMarkup = CaptionMarkup(strCaption);
    ContentSize text;
    if (pMarkup != nullptr) {
        m_markupView.LayOut(hdc, hFont, *pMarkup);
        text = m_markupView.GetSize();
    } else if (!strCaption.IsEmpty()) {
        // DT_CALCRECT draws nothing and only resizes the rectangle. The other flags match the
        // drawing call below, so the measured size fits what is drawn.
        RECT rcMeasure = {0, 0, rcContent.right - rcContent.left, 0};
        ::DrawTextA(hdc, strCaption, strCaption.GetLength(), &rcMeasure, DT_CALCRECT | nAcross);
        text = {rcMeasure.right - rcMeasure.left, rcMeasure.bottom - rcMeasure.top};
    }
    // Without an icon the image counts as 0 by 0.
    const ContentSize image = {m_hIcon != nullptr ? m_iconSize.cx : 0, m_hIcon != nullptr ? m_iconSize.cy : 0};
    const ContentLayout layout =
        LayOutButtonContent(rcContent, image, text, dwTextAlignment, m_dwImageAlignment, m_nImageTextRelation);
    if (m_hIcon != nullptr) {
        const HICON hShown = look == lookHot && m_hHotIcon != nullptr ? m_hHotIcon : m_hIcon;
        ::DrawIconEx(hdc, layout.image.left, layout.image.top, hShown, image.cx, image.cy, 0, nullptr, DI_NORMAL);
    }
    const COLORREF crText = look == lookDisabled ? ::GetSysColor(COLOR_GRAYTEXT) : GetButtonTextColor();
    if (pMarkup != nullptr) {
        // The memory DC shares its origin with the client area, so these positions can later be
        // compared with mouse points as they come.
        m_markupView.Place(layout.text, dwTextAlignment);
        m_markupView.Draw(hdc, crText);
    } else if (!strCaption.IsEmpty()) {
        RECT rcText = layout.text;
        ::SetBkMode(hdc, TRANSPARENT);
        ::SetTextColor(hdc, crText);
        ::DrawTextA(hdc, strCaption, strCaption.GetLength(), &rcText, nAcross);
    }
    ::SelectObject(hdc, hOldFont);
}

void CSkinButton::Paint(HDC hdc)
{
    RECT rcClient;
    GetClientRect(&rcClient);
    const int nWidth = rcClient.right - rcClient.left;
    const int nHeight = rcClient.bottom - rcClient.top;
    // An empty client area has nothing to show, and no bitmap is made for it.
    if (nWidth <= 0 || nHeight <= 0)
        return;
    const HDC hMem = ::CreateCompatibleDC(hdc);
    // Made from hdc and not from hMem: a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with it would lose the colours.
    const HBITMAP hBitmap = ::CreateCompatibleBitmap(hdc, nWidth, nHeight);
    const HGDIOBJ hOldBitmap = ::SelectObject(hMem, hBitmap);
    // Taken once, so that face and content agree within one paint.
    const Look look = GetLook();
    PaintFace(hMem, rcClient, look);
    PaintContent(hMem, rcClient, look);
    // DrawFocusRect inverts pixels, so drawing it twice would remove it. Each paint starts from a
    // freshly filled bitmap, which keeps it visible.
    if (::GetFocus() == m_hWnd) {
        RECT rcFocus = rcClient;
        ::InflateRect(&rcFocus, -3, -3);
        ::SetTextColor(hMem, RGB(0, 0, 0));
        ::SetBkColor(hMem, RGB(255, 255, 255));
        ::DrawFocusRect(hMem, &rcFocus);
    }
    ::BitBlt(hdc, 0, 0, nWidth, nHeight, hMem, 0, 0, SRCCOPY);
    ::SelectObject(hMem, hOldBitmap);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
}

// A button press on a hyperlink is the link's, not the button's: the press
// is remembered and the release over the same link raises the handlers.
BOOL CSkinButton::OnHyperlinkButton(UINT message, LPARAM lParam)
{
    // The tree is built by painting, so before the first paint a click goes to the button.
    if (!m_bMarkup || m_markup == nullptr)
        return FALSE;
    // Read as signed: with the mouse captured, a point left of the window has a low word such as
    // 0xFFFB, which means -5 and not 65531.
    const POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const MarkupElement* pLink = m_markupView.HyperlinkAt(point);
    // The second press of a double click counts as a new press, so two quick clicks on a link
    // raise the handlers twice.
    if (message != WM_LBUTTONUP) {
        m_pPressedLink = pLink;
        return pLink != nullptr;
    }
    const MarkupElement* pPressed = m_pPressedLink;
    // Cleared before the handlers run, so the press is used up even if one of them brings in
    // further messages.
    m_pPressedLink = nullptr;
    if (pPressed == nullptr)
        return FALSE;
    if (pLink == pPressed) {
        // A handler may change the caption and so the tree: it works on a copy of the list.
        const auto handlers = m_handlers;
        for (const auto& handler : handlers)
            handler.second(*pLink);
    }
    // Swallowed even when the pointer has left the link, since the BUTTON class never saw the
    // press that began there.
    return TRUE;
}

LRESULT CSkinButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint also validates the update region; without it WM_PAINT would keep coming back.
        const HDC hdc = ::BeginPaint(m_hWnd, &paint);
        Paint(hdc);
        ::EndPaint(m_hWnd, &paint);
        return 0;
    }
    // The caller supplies the DC here, so there is no BeginPaint and no update region to validate.
    case WM_PRINTCLIENT: Paint(reinterpret_cast<HDC>(wParam)); return 0;
    // Claims the background as erased: Paint covers the whole client area, and a separate erase
    // would flicker.
    case WM_ERASEBKGND: return 1;
    case BM_GETCHECK: return m_bChecked ? BST_CHECKED : BST_UNCHECKED;
    // Only BST_CHECKED checks the button; the indeterminate value clears it.
    case BM_SETCHECK: SetChecked(wParam == BST_CHECKED); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
        // A message the link takes never reaches the BUTTON class, so the button does not go down
        // and sends no click to its parent.
        if (OnHyperlinkButton(message, lParam))
            return 0;
        break;
    default: break;
    }
    const LRESULT result = CButton::WindowProc(message, wParam, lParam);
    // The message map took the move for the hot look; the class still
    // tracks a held press with it.
    if (message == WM_MOUSEMOVE && m_hWnd != nullptr)
        DefWindowProc(message, wParam, lParam);
    // Has to follow the base class call, so that it covers what the class has just drawn.
    if (PaintsDirectly(message))
        Repaint();
    return result;
}

}  // namespace skinkit
