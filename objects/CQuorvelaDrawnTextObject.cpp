/*
 * Turns the visual state of text painted straight onto the page into a colour and a set of
 * DrawText flags. The enabled flag sets the resting state, the state selects one of four colour
 * slots, and a changed look repaints the object's own rectangle.
 */
#include "objects/CQuorvelaDrawnTextObject.h"

#ifdef _WIN32
#include "platform/afxwin/AfxWin.h"
#endif

IMPLEMENT_DYNAMIC(CQuorvelaDrawnTextObject, CQuorvelaPointerObject)

namespace {
const COLORREF kDisabledGrey = 12632256;  // 192, 192, 192
const CQuorvelaPointerObject::PointerStyle kDrawnTextPointer = {CQuorvelaDrawnTextObject::statePressed, TRUE, TRUE,
                                                                FALSE};
}  // namespace

// One colour fills the normal, highlight and down slots, so hovering or pressing leaves the text
// colour alone until a slot is set separately.
CQuorvelaDrawnTextObject::CQuorvelaDrawnTextObject(int nType, const RECT& rcDefault, COLORREF crText, int nFontHeight)
    : CQuorvelaPointerObject(nType, rcDefault, kDrawnTextPointer), m_crColors{crText, crText, crText, kDisabledGrey}
{
    m_font.m_nHeight = nFontHeight;
}

void CQuorvelaDrawnTextObject::ResetVisualState()
{
    m_nVisualState = m_bEnabled ? stateIdle : stateDisabled;
}

COLORREF CQuorvelaDrawnTextObject::GetStateColor() const
{
    switch (m_nVisualState) {
    case 1: return m_crColors[colorHighlight];
    case 2:
    case 5: return m_crColors[colorDisabled];
    case 3:
    case 4: return m_crColors[colorDown];
    default: return m_crColors[colorNormal];
    }
}

UINT CQuorvelaDrawnTextObject::GetTextFormat() const
{
#ifdef _WIN32
    UINT nFormat = DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX;
    // DT_LEFT is zero, so adding one alignment flag is enough.
    if (m_nAlignment == 1)
        nFormat |= DT_CENTER;
    else if (m_nAlignment == 2)
        nFormat |= DT_RIGHT;
    if (GetHost() != nullptr && GetHost()->IsRightToLeftReading())
        nFormat |= DT_RTLREADING;
    return nFormat;
#else
    return 0;
#endif
}

void CQuorvelaDrawnTextObject::RepaintLook(CWnd* pWnd) const
{
#ifdef _WIN32
    // InvalidateRect with a null handle would redraw every window, so a missing window ends the
    // call here.
    if (pWnd == nullptr || !::IsWindow(pWnd->GetSafeHwnd()))
        return;
    ::InvalidateRect(pWnd->GetSafeHwnd(), &m_rcRect, TRUE);
    ::UpdateWindow(pWnd->GetSafeHwnd());
#else
    (void)pWnd;
#endif
}
