/*
 * Draws a check box or radio button and keeps its check state in a member, from which BM_GETCHECK
 * is answered. Mouse, timer, focus and check messages change the hover, focus or check fields and
 * then repaint; DrawItem derives the glyph and the colours from those fields and the item state. A
 * click runs ApplyClick first and then reports the resulting state through OnCheckClicked.
 */
#include "ui/checkradio/CQZRadioButton.h"

#include "platform/skinkit/SkinManager.h"
#include "ui/image/CDIBSMemDC.h"
#include "ui/theme/CQZThemeHelperST.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CQZRadioButton, CButton)

namespace {
// RDW_UPDATENOW paints before the call returns, so whatever a paint reads must be stored before
// Redraw().
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
}  // namespace

BEGIN_MESSAGE_MAP(CQZRadioButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_MESSAGE(BM_SETCHECK, OnSetCheck)
    ON_MESSAGE(BM_GETCHECK, OnGetCheck)
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
END_MESSAGE_MAP()

CQZRadioButton::CQZRadioButton(BOOL bCheckBoxMode)
    : m_bCheckBoxMode(bCheckBoxMode), m_crNormal(::GetSysColor(COLOR_WINDOWTEXT)),
      m_crHighlight(::GetSysColor(COLOR_WINDOWTEXT)), m_crDown(::GetSysColor(COLOR_WINDOWTEXT)),
      m_crDisabled(::GetSysColor(COLOR_GRAYTEXT))
{
    // The negative height asks for characters of 13 units without internal leading. DrawItem only
    // measures with this font; the glyph itself comes from the skin, the visual style or the frame
    // control.
    m_glyphFont.CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                           ANTIALIASED_QUALITY, FF_DECORATIVE | 0x04, "Marlett");
}

CQZRadioButton::~CQZRadioButton() = default;

// Settings

void CQZRadioButton::Redraw()
{
    RedrawWindow(nullptr, nullptr, kRedrawFlags);
}

void CQZRadioButton::SetText(LPCTSTR pszText, BOOL bRedraw)
{
    m_strText = pszText;
    if (bRedraw)
        Redraw();
}

void CQZRadioButton::SetReadOrder(BOOL bRightToLeft, BOOL bRedraw)
{
    m_bRightToLeft = bRightToLeft;
    if (bRedraw)
        Redraw();
}

// Drawing

void CQZRadioButton::GetDrawStates(UINT nItemState, UINT& nFrameFlags, int& nThemeState) const
{
    const BOOL bPressed = (nItemState & ODS_SELECTED) != 0;
    const BOOL bDisabled = (nItemState & ODS_DISABLED) != 0;
    const BOOL bChecked = m_nCheckState != 0;
    nFrameFlags = m_bCheckBoxMode ? DFCS_BUTTONCHECK : DFCS_BUTTONRADIO;
    if (bDisabled)
        nFrameFlags |= DFCS_INACTIVE;
    if (bPressed)
        nFrameFlags |= DFCS_PUSHED;
    if (bChecked)
        nFrameFlags |= DFCS_CHECKED;
    // States 1 to 4 are unchecked normal, hot, pressed and disabled, and 5 to 8 are the same four
    // checked, for both parts. Pressed is tested first, then disabled, then hovering: a checked
    // button under the pointer gets 6, and 8 once it is disabled.
    if (bPressed)
        nThemeState = bChecked ? 7 : 3;
    else if (bChecked)
        nThemeState = bDisabled ? 8 : m_bHovering ? 6 : 5;
    else
        nThemeState = bDisabled ? 4 : m_bHovering ? 2 : 1;
}

UINT CQZRadioButton::GetCaptionFormat(DWORD dwStyle, BOOL bRightToLeft)
{
    UINT nFormat = DT_LEFT;
    // BS_CENTER is made of the BS_LEFT and BS_RIGHT bits, so both must be compared, and before
    // BS_RIGHT is tested alone; otherwise a centred caption would come out right-aligned.
    if ((dwStyle & BS_CENTER) == BS_CENTER)
        nFormat = DT_CENTER;
    else if (dwStyle & BS_RIGHT)
        nFormat = DT_RIGHT;
    nFormat |= DT_VCENTER;
    // DrawText honours DT_VCENTER only together with DT_SINGLELINE, so a multiline caption starts
    // at the top.
    nFormat |= (dwStyle & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    if (bRightToLeft)
        nFormat |= DT_RTLREADING;
    return nFormat;
}

void CQZRadioButton::LayOut(const RECT& rcClient, DWORD dwStyle, int nBlankWidth, SIZE glyph, RECT& rcGlyph,
                            RECT& rcCaption)
{
    if (dwStyle & BS_LEFTTEXT) {
        rcGlyph.left = rcClient.right - glyph.cx;
        rcGlyph.right = rcClient.right;
        rcCaption.right = rcGlyph.left - nBlankWidth;
        rcCaption.left = rcClient.left;
    } else {
        rcGlyph.left = rcClient.left;
        rcGlyph.right = rcClient.left + glyph.cx;
        rcCaption.left = rcGlyph.right + nBlankWidth;
        rcCaption.right = rcClient.right;
    }
    // Leaves one pixel free at the left, right and bottom of the caption; DrawItem widens the
    // focus rectangle by the same pixel.
    rcCaption.left += 1;
    rcCaption.right -= 1;
    rcCaption.top = rcClient.top;
    rcCaption.bottom = rcClient.bottom - 1;
    // The blank's width is added to the glyph's height. With a client height of 21, a blank of 4
    // and a glyph of 13 the margin is 2, and the box runs from 2 to 19.
    const int nMargin = (rcClient.bottom - rcClient.top - nBlankWidth - glyph.cy) / 2;
    rcGlyph.top = rcClient.top + nMargin;
    rcGlyph.bottom = rcClient.bottom - nMargin;
}

COLORREF CQZRadioButton::GetStateTextColor(UINT nItemState) const
{
    // The order decides: disabled outranks pressed, and pressed outranks hovering.
    if (nItemState & ODS_DISABLED)
        return m_crDisabled;
    if (nItemState & ODS_SELECTED)
        return m_crDown;
    return m_bHovering ? m_crHighlight : m_crNormal;
}

void CQZRadioButton::DrawItem(LPDRAWITEMSTRUCT pItem)
{
    CDC* pDC = CDC::FromHandle(pItem->hDC);
    UINT nFrameFlags = 0;
    int nThemeState = 0;
    GetDrawStates(pItem->itemState, nFrameFlags, nThemeState);
    const DWORD dwStyle = GetStyle();
    const UINT nFormat = GetCaptionFormat(dwStyle, m_bRightToLeft);

    const int nSaved = pDC->SaveDC();
    CFont* pOldFont = pDC->SelectObject(&m_glyphFont);
    const CSize blank = pDC->GetTextExtent(" ");
    SIZE glyph = {0, 0};
    // Measuring the same four characters whatever the state keeps the glyph box, and with it the
    // caption, from shifting when the state changes.
    for (LPCTSTR pszGlyph : {"k", "l", "m", "n"}) {
        const CSize size = pDC->GetTextExtent(pszGlyph);
        glyph.cx = std::max(glyph.cx, size.cx);
        glyph.cy = std::max(glyph.cy, size.cy);
    }
    CRect rcClient;
    GetWindowRect(&rcClient);
    ScreenToClient(&rcClient);
    CRect rcGlyph, rcCaption;
    LayOut(rcClient, dwStyle, blank.cx, glyph, rcGlyph, rcCaption);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    {
        // The surface lives only for this block. The caption and the focus rectangle go straight
        // to the item's DC after it is destroyed.
        CDIBSMemDC surface(pDC, nullptr, nullptr, TRUE, TRUE, TRUE, FALSE);
        if (!surface.IsValid()) {
            pDC->SelectObject(pOldFont);
            pDC->SetBkMode(nOldMode);
            pDC->RestoreDC(nSaved);
            return;
        }
        if (!DrawThemedGlyph(&surface, pItem->itemAction, rcClient, rcGlyph, nThemeState)) {
            // A change of focus alone does not repaint the parent's background.
            if (pItem->itemAction == ODA_DRAWENTIRE || pItem->itemAction == ODA_SELECT)
                PaintParentBackground(&surface, rcClient);
            ::DrawFrameControl(surface.GetSafeHdc(), &rcGlyph, DFC_BUTTON, nFrameFlags);
        }
    }
    pDC->SelectObject(pOldFont);

    CFont* pWindowFont = GetFont();
    if (pWindowFont != nullptr && pWindowFont->GetSafeHandle() != nullptr)
        pDC->SelectObject(pWindowFont);
    pDC->SetTextColor(GetStateTextColor(pItem->itemState));
    pDC->DrawText(m_strText, &rcCaption, nFormat);
    if (m_bHasFocus) {
        CRect rcFocus = rcCaption;
        rcFocus.left -= 1;
        rcFocus.right += 1;
        rcFocus.bottom += 1;
        pDC->SetTextColor(0);
        pDC->DrawFocusRect(&rcFocus);
    }
    pDC->SetBkMode(nOldMode);
    pDC->RestoreDC(nSaved);
}

// Tries the skin first, then the visual style. FALSE has DrawItem fall back to the classic frame
// control.
BOOL CQZRadioButton::DrawThemedGlyph(CDC* pSurface, UINT nAction, const RECT& rcClient, const RECT& rcGlyph,
                                     int nThemeState)
{
    const int nPart = m_bCheckBoxMode ? partCheckBox : partRadioButton;
    // A skinned window's glyph is the skin's, with or without visual styles.
    const skinkit::CSkinManager& skin = skinkit::CSkinManager::Get();
    if (skin.IsSkinned(m_hWnd)) {
        if (nAction == ODA_DRAWENTIRE || nAction == ODA_SELECT)
            PaintParentBackground(pSurface, rcClient);
        return skin.DrawButtonPart(m_hWnd, pSurface->GetSafeHdc(), nPart, nThemeState, rcGlyph);
    }
    if (m_pThemeHelper == nullptr || !m_pThemeHelper->IsAppThemed())
        return FALSE;
    // Opened and closed within one paint, so no theme handle is kept between paints.
    HTHEME hTheme = m_pThemeHelper->OpenThemeData(m_hWnd, L"BUTTON");
    if (hTheme == nullptr)
        return FALSE;
    if (nAction == ODA_DRAWENTIRE || nAction == ODA_SELECT)
        m_pThemeHelper->DrawThemeParentBackground(m_hWnd, pSurface->GetSafeHdc(), &rcClient);
    const BOOL bDrawn = m_pThemeHelper->DrawThemeBackground(hTheme, m_hWnd, pSurface->GetSafeHdc(), nPart, nThemeState,
                                                            &rcGlyph, nullptr) == S_OK;
    m_pThemeHelper->CloseThemeData(hTheme);
    return bDrawn;
}

// Has the parent paint itself into the control's DC, clipped to the rectangle and shifted so that
// the part under the control lands in place.
void CQZRadioButton::PaintParentBackground(CDC* pDC, const RECT& rect)
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    CRect area(rect);
    // For a control at (40, 25) in its parent and a rectangle starting at (0, 0), the area starts
    // at (40, 25). The origin then becomes (-40, -25), and the parent's pixel (40, 25) falls on
    // the control's corner.
    MapWindowPoints(pParent, reinterpret_cast<LPPOINT>(&area), 2);
    HRGN hScratch = ::CreateRectRgn(0, 0, 0, 0);
    // Returns 1 when a clip region was copied and 0 when the DC had none. The two are undone
    // differently below: the copy is selected again, or clipping is removed.
    const int nClip = ::GetClipRgn(pDC->GetSafeHdc(), hScratch);
    if (nClip == -1)
        pParent->GetClientRect(&area);
    else
        pDC->IntersectClipRect(&rect);
    const CPoint oldOrigin = pDC->SetViewportOrg(-area.left, -area.top);
    pParent->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()));
    pParent->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), PRF_CLIENT);
    pDC->SetViewportOrg(oldOrigin.x, oldOrigin.y);
    if (nClip == 0)
        ::SelectClipRgn(pDC->GetSafeHdc(), nullptr);
    else if (nClip == 1)
        ::SelectClipRgn(pDC->GetSafeHdc(), hScratch);
    ::DeleteObject(hScratch);
}

// Messages

void CQZRadioButton::ApplyClick()
{
    // Goes through the message so that OnSetCheck stores the state and repaints. Any nonzero state
    // turns to 0.
    SendMessage(BM_SETCHECK, GetCheck() ? 0 : 1);
}

void CQZRadioButton::OnClicked()
{
    // The state is read back only after ApplyClick, because an override may leave it unchanged: a
    // click on a checked radio button reports 1 again.
    ApplyClick();
    OnCheckClicked(GetCheck());
}

HBRUSH CQZRadioButton::CtlColor(CDC*, UINT)
{
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

LRESULT CQZRadioButton::OnSetCheck(WPARAM wParam, LPARAM)
{
    // Stored before Redraw(), which paints the new state at once.
    m_nCheckState = static_cast<int>(wParam);
    Redraw();
    return Default();
}

LRESULT CQZRadioButton::OnGetCheck(WPARAM, LPARAM)
{
    return m_nCheckState;
}

LRESULT CQZRadioButton::OnGetDlgCode(WPARAM, LPARAM)
{
    return Default() | DLGC_RADIOBUTTON;
}

void CQZRadioButton::OnLButtonDown(UINT, CPoint)
{
    Default();
    Redraw();
}

void CQZRadioButton::OnLButtonUp(UINT, CPoint)
{
    // The default handling of a click sends BN_CLICKED, so OnClicked and its hooks run inside this
    // call.
    Default();
    Redraw();
}

void CQZRadioButton::OnMouseMove(UINT, CPoint point)
{
    Default();
    CRect rcClient;
    GetClientRect(&rcClient);
    // While the button has the mouse captured, moves outside it arrive here too and must not count
    // as hovering.
    if (!rcClient.PtInRect(point))
        return;
    m_bHovering = TRUE;
    // A running timer means the pointer has been reported already, so OnMouseEnter is not repeated
    // on every move.
    if (m_nHoverTimer != 0)
        return;
    OnMouseEnter();
    m_nHoverTimer = SetTimer(kHoverTimer, kHoverPeriod);
    Redraw();
}

void CQZRadioButton::OnTimer(UINT_PTR)
{
    // No mouse move arrives once the pointer is outside, so the timer compares the cursor with the
    // window, both in screen coordinates.
    POINT cursor;
    ::GetCursorPos(&cursor);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    m_bHovering = rcWindow.PtInRect(cursor);
    if (!m_bHovering) {
        // The timer is stopped and its id cleared before the hook runs, so the next move over the
        // control counts as a new entry.
        KillTimer(kHoverTimer);
        m_nHoverTimer = 0;
        Redraw();
        OnMouseLeave();
    }
    Default();
}

void CQZRadioButton::OnSetFocus(CWnd*)
{
    Default();
    m_bHasFocus = TRUE;
    OnFocusGained(GetCheck());
    Redraw();
}

void CQZRadioButton::OnKillFocus(CWnd*)
{
    Default();
    m_bHasFocus = FALSE;
    OnFocusLost(GetCheck());
    Redraw();
}

void CQZRadioButton::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_TAB)
        OnTabKey((::GetKeyState(VK_SHIFT) & 0x8000) != 0);
    else if (nChar == VK_LEFT || nChar == VK_UP || nChar == VK_RIGHT || nChar == VK_DOWN)
        OnArrowKey(nChar);
    // Tab and arrow keys get the default handling as well, after their hooks.
    Default();
}
