/*
 * Runs the life of an owner-drawn button control for the check and radio objects and turns its
 * reports into stored state, sounds and script events. A derived Draw passes a new control to
 * CreateControl, then calls HandOverColors and ShowControl, and uses FollowRect on later paints.
 * Settings live in the object and are copied to the control, so they outlast it. The control
 * pointer may be set while its window is already gone, which is why most window calls go through
 * GetControlHwnd.
 */
#include "objects/CQuorvelaCheckObject.h"

#ifdef _WIN32
#include "platform/afxwin/AfxWin.h"
#include "ui/checkradio/CQVSCheckControl.h"
#endif

IMPLEMENT_DYNAMIC(CQuorvelaCheckObject, CQuorvelaBaseObject)

namespace {
const RECT kDefaultRect = {0, 0, 200, 17};
const int kDefaultPoints = 10;

// Button styles, spelled out for the portable build.
const DWORD kBaseStyle = 0x4003200B;                // WS_CHILD | WS_GROUP | WS_TABSTOP | BS_MULTILINE | BS_OWNERDRAW
const DWORD kDisabled = 0x08000000;                 // WS_DISABLED
const DWORD kLeftText = 0x20;                       // BS_LEFTTEXT
const DWORD kAlignments[] = {0x100, 0x300, 0x200};  // BS_LEFT, BS_CENTER, BS_RIGHT

// The height depends on the desktop's resolution; the portable build assumes 96 pixels per inch.
int DefaultFontHeight()
{
#ifdef _WIN32
    return FontPointsToHeight(kDefaultPoints, GetDesktopPixelsPerInch());
#else
    return FontPointsToHeight(kDefaultPoints, 96);
#endif
}
}  // namespace

CQuorvelaCheckObject::CQuorvelaCheckObject(int nType, LPCTSTR pszDefaultText)
    : CQuorvelaBaseObject(nType, kDefaultRect), m_strText(pszDefaultText)
{
    m_font.m_nHeight = DefaultFontHeight();
    if (GetHost() != nullptr)
        m_nReadOrder = GetHost()->IsRightToLeftReading() ? 1 : 0;
    AddPointerEvents();
}

CQuorvelaCheckObject::~CQuorvelaCheckObject()
{
    // The kinds' destructors end the control; this one only makes sure.
    CQuorvelaCheckObject::DestroyControl();
}

DWORD CQuorvelaCheckObject::GetWindowStyle() const
{
    DWORD dwStyle = kBaseStyle;
    if (!m_bEnabled)
        dwStyle |= kDisabled;
    if (m_nButtonAlignment == 1)
        dwStyle |= kLeftText;
    // The range test guards the array index. Text alignment 1 with button alignment 0 on an
    // enabled object gives 0x4003200B | 0x300 = 0x4003230B; button alignment 1 adds 0x20 and makes
    // it 0x4003232B.
    if (m_nTextAlignment >= 0 && m_nTextAlignment <= 2)
        dwStyle |= kAlignments[m_nTextAlignment];
    return dwStyle;
}

void CQuorvelaCheckObject::OnControlClicked(int nState)
{
    // The new state is stored before the event runs, so an "On Click" script that reads m_nChecked
    // finds the state after the click.
    m_nChecked = nState;
    PlayObjectSound(m_nClickSound, m_strClickSoundFile, TRUE);
    FireEvent("On Click", ThisPrefix());
}

void CQuorvelaCheckObject::OnControlRightClicked()
{
    FireEvent("On Right-Click", ThisPrefix());
}

void CQuorvelaCheckObject::OnControlEntered()
{
    PlayObjectSound(m_nHighlightSound, m_strHighlightSoundFile, FALSE);
    if (GetHost() != nullptr)
        GetHost()->SetObjectCursor(m_nCursor);
    FireEvent("On Enter", ThisPrefix());
}

void CQuorvelaCheckObject::OnControlLeft()
{
    FireEvent("On Leave", ThisPrefix());
}

void CQuorvelaCheckObject::MoveTabFocus(BOOL bForward)
{
    if (GetHost() != nullptr)
        GetHost()->MoveTabFocus(bForward);
}

#ifdef _WIN32
void CQuorvelaCheckObject::DestroyControl()
{
    if (m_pControl == nullptr)
        return;
    ReleaseControlId(m_nControlId);
    m_nControlId = 0;
    // The member is cleared before Release, so a call that comes back into this object while the
    // control ends finds no control and does not release it twice.
    CQVSCheckControl* pControl = m_pControl;
    m_pControl = nullptr;
    pControl->Release();
}

CWnd* CQuorvelaCheckObject::GetControlWnd(BOOL bExisting) const
{
    // With bExisting FALSE the control object is returned even if its window is gone; callers that
    // need a window must pass TRUE.
    if (bExisting && GetControlHwnd() == nullptr)
        return nullptr;
    return m_pControl;
}

HWND CQuorvelaCheckObject::GetControlHwnd() const
{
    if (m_pControl == nullptr || !::IsWindow(m_pControl->GetSafeHwnd()))
        return nullptr;
    return m_pControl->GetSafeHwnd();
}

void CQuorvelaCheckObject::SetReadOrder(int nReadOrder)
{
    m_nReadOrder = nReadOrder;
    if (m_pControl != nullptr)
        m_pControl->SetReadOrder(nReadOrder != 0, FALSE);
}

void CQuorvelaCheckObject::SetChecked(int nChecked)
{
    // Stored first, so that without a window the value waits for the next control.
    m_nChecked = nChecked;
    if (GetControlHwnd() != nullptr)
        m_pControl->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nChecked));
}

BOOL CQuorvelaCheckObject::CreateControl(CWnd* pParent, CQVSCheckControl* pControl)
{
    m_nControlId = AllocateControlId();
    // Id and pointer are stored before Create, so that on failure DestroyControl can give back the
    // one and release the other. The caller therefore must not free pControl itself.
    m_pControl = pControl;
    if (!pControl->Create(m_strText, GetWindowStyle(), m_rcRect, pParent, static_cast<UINT>(m_nControlId))) {
        DestroyControl();
        return FALSE;
    }
    // The font is made in the control's own member, so it lasts as long as the window that draws
    // with it.
    m_font.CreateFont(&pControl->m_captionFont, CQZFont::kAutomaticQuality);
    pControl->SetFont(&pControl->m_captionFont, TRUE);
    pControl->SetText(m_strText, FALSE);
    pControl->SetThemeHelper(GetHost() != nullptr ? GetHost()->GetThemeHelper() : nullptr);
    pControl->SetButtonRect(m_rcRect);
    pControl->SetReadOrder(m_nReadOrder != 0, FALSE);
    return TRUE;
}

CQVSCheckControl* CQuorvelaCheckObject::GetLiveControl() const
{
    return GetControlHwnd() != nullptr ? m_pControl : nullptr;
}

void CQuorvelaCheckObject::HandOverColors() const
{
    if (GetControlHwnd() == nullptr)
        return;
    m_pControl->SetColorNormal(m_crColors[colorNormal]);
    m_pControl->SetColorDown(m_crColors[colorDown]);
    m_pControl->SetColorDisabled(m_crColors[colorDisabled]);
    m_pControl->SetColorHighlight(m_crColors[colorHighlight]);
}

void CQuorvelaCheckObject::ShowControl() const
{
    if (GetControlHwnd() != nullptr)
        m_pControl->ShowWindow(m_bVisible ? SW_SHOW : SW_HIDE);
}

void CQuorvelaCheckObject::FollowRect() const
{
    // The comparison is with the rectangle last handed to the control, so repeated paints with an
    // unchanged rectangle cause no window move.
    const RECT& rcApplied = m_pControl->GetButtonRect();
    if (::EqualRect(&rcApplied, &m_rcRect))
        return;
    m_pControl->SetButtonRect(m_rcRect);
    m_pControl->MoveWindow(&m_rcRect, TRUE);
}
#else
void CQuorvelaCheckObject::DestroyControl() {}
CWnd* CQuorvelaCheckObject::GetControlWnd(BOOL) const
{
    return nullptr;
}
void CQuorvelaCheckObject::SetReadOrder(int nReadOrder)
{
    m_nReadOrder = nReadOrder;
}
void CQuorvelaCheckObject::SetChecked(int nChecked)
{
    m_nChecked = nChecked;
}
#endif
