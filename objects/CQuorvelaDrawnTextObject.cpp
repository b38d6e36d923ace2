#include "objects/CQuorvelaDrawnTextObject.h"

#ifdef _WIN32
#include "platform/afxwin/AfxWin.h"
#endif

IMPLEMENT_DYNAMIC(CQuorvelaDrawnTextObject, CQuorvelaBaseObject)

namespace {
const COLORREF kDisabledGrey = 12632256;  // 192, 192, 192
}  // namespace

CQuorvelaDrawnTextObject::CQuorvelaDrawnTextObject(int nType, const RECT& rcDefault, COLORREF crText,
                                                   int nFontHeight)
    : CQuorvelaBaseObject(nType, rcDefault), m_crColors{crText, crText, crText, kDisabledGrey}
{
    m_font.m_nHeight = nFontHeight;
    m_nReserved4 = 1;
    AddPointerEvents();
}

void CQuorvelaDrawnTextObject::ResetVisualState()
{
    m_nVisualState = m_bEnabled ? stateIdle : stateDisabled;
}

COLORREF CQuorvelaDrawnTextObject::GetStateColor() const
{
    switch (m_nVisualState) {
    case 1:
        return m_crColors[colorHighlight];
    case 2:
    case 5:
        return m_crColors[colorDisabled];
    case 3:
    case 4:
        return m_crColors[colorDown];
    default:
        return m_crColors[colorNormal];
    }
}

UINT CQuorvelaDrawnTextObject::GetTextFormat() const
{
#ifdef _WIN32
    UINT nFormat = DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX;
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

void CQuorvelaDrawnTextObject::OnMouseOver(CWnd* pWnd, int, int)
{
    if (!m_bVisible) {
        ResetVisualState();
        return;
    }
    if (!m_bEnabled)
        return;
    if (GetHost() != nullptr)
        GetHost()->SetObjectCursor(m_nCursor);
    if (m_nVisualState == statePressed || m_nVisualState == stateOver)
        return;
    m_nVisualState = stateOver;
    PlayObjectSound(m_nHighlightSound, m_strHighlightSoundFile, FALSE);
    RepaintNow(pWnd);
    RunEventFollowingChanges("On Enter", EnterEventLabel());
}

void CQuorvelaDrawnTextObject::OnMouseNotOver(CWnd* pWnd, int, int)
{
    if (!m_bVisible) {
        ResetVisualState();
        return;
    }
    if (!m_bEnabled || m_nVisualState == stateIdle)
        return;
    m_nVisualState = stateIdle;
    if (GetHost() != nullptr)
        GetHost()->SetObjectCursor(0);
    RepaintNow(pWnd);
    FireEvent("On Leave", ThisPrefix());
}

void CQuorvelaDrawnTextObject::OnLButtonDown(CWnd* pWnd, int, int)
{
    if (!m_bVisible) {
        ResetVisualState();
        return;
    }
    if (!m_bEnabled || m_nVisualState == statePressed)
        return;
    m_nVisualState = statePressed;
    PlayObjectSound(m_nClickSound, m_strClickSoundFile, TRUE);
    RepaintNow(pWnd);
}

void CQuorvelaDrawnTextObject::OnLButtonUp(CWnd* pWnd, int, int)
{
    if (!m_bVisible) {
        ResetVisualState();
        return;
    }
    if (!m_bEnabled)
        return;
    m_nVisualState = stateOver;
    RepaintNow(pWnd);
    const int bVisible = m_bVisible;
    const int bEnabled = m_bEnabled;
    FireEvent("On Click", ThisPrefix());
    if (m_bEnabled)
        m_nVisualState = stateOver;
    if (m_bVisible != bVisible || m_bEnabled != bEnabled)
        ResendMouseMove();
}

void CQuorvelaDrawnTextObject::OnRButtonUp(CWnd*, int, int)
{
    FireEvent("On Right-Click", ThisPrefix());
}

void CQuorvelaDrawnTextObject::RepaintNow(CWnd* pWnd) const
{
#ifdef _WIN32
    if (pWnd == nullptr || !::IsWindow(pWnd->GetSafeHwnd()))
        return;
    ::InvalidateRect(pWnd->GetSafeHwnd(), &m_rcRect, TRUE);
    ::UpdateWindow(pWnd->GetSafeHwnd());
#else
    (void)pWnd;
#endif
}
