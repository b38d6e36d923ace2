/*
 * Keeps a progress bar's settings and builds the Windows control from them when it is needed. Draw
 * drives this: without a bar it calls CreateControl, otherwise it moves the existing one, and then
 * it applies Visible. CreateControl takes an id, makes the window and has SetUpControl copy the
 * fields, which happens once per bar. DestroyControl undoes all of it and may be called
 * repeatedly. Clicks come back through the Owner interface.
 */
#include "objects/CQuorvelaProgressObject.h"

#ifdef _WIN32
#include "platform/afxwin/CWnd.h"
#endif

IMPLEMENT_SERIAL(CQuorvelaProgressObject, CQuorvelaBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
const RECT kDefaultRect = {0, 0, 355, 15};
}  // namespace

CQuorvelaProgressObject::CQuorvelaProgressObject() : CQuorvelaBaseObject(typeProgress, kDefaultRect)
{
    static const CQZEventList::StandardEvent kEvents[] = {{"On Click", "", false}};
    AddDefaultEvents(kEvents);
}

CQuorvelaProgressObject::~CQuorvelaProgressObject()
{
    DestroyControl();
}

void CQuorvelaProgressObject::Serialize(CArchive& ar)
{
    CQuorvelaBaseObject::Serialize(ar);
    int nVersion = 1;
    if (ar.IsStoring()) {
        // The custom colour flag is one byte on both sides; a wider type in either branch would
        // shift the font that follows.
        ar << nVersion << m_nOrientation << m_nStyle << m_nMaxRange << m_nMinRange << m_nStep << m_crBarColor
           << m_crBackgroundColor << m_crTextColor << m_strText << m_bXPStyle
           << static_cast<BYTE>(m_bUseCustomColors ? 1 : 0);
    } else {
        ar >> nVersion >> m_nOrientation >> m_nStyle >> m_nMaxRange >> m_nMinRange >> m_nStep >> m_crBarColor >>
            m_crBackgroundColor >> m_crTextColor >> m_strText >> m_bXPStyle >> m_bUseCustomColors;
    }
    m_font.Serialize(ar);
}

#ifdef _WIN32

void CQuorvelaProgressObject::Draw(CWnd* pWnd, CDC*, CMFCToolTipCtrl*, int)
{
    if (m_pControl == nullptr) {
        if (!CreateControl(pWnd))
            return;
    } else {
        PlaceControlWindow(pWnd);
    }
    // Needed after creation too, since CreateControl always asks for a visible window.
    ShowControl(m_bVisible);
}

BOOL CQuorvelaProgressObject::CreateControl(CWnd* pParent)
{
    m_nControlId = AllocateControlId();
    m_pControl = new CQZProgressCtrl(m_bUseCustomColors);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    if (m_nStyle == styleSmooth)
        style |= PBS_SMOOTH;
    if (m_nOrientation == orientVertical)
        style |= PBS_VERTICAL;
    // The id and the bar object exist before the window does, so a failure goes through
    // DestroyControl to give both back.
    if (pParent == nullptr || !m_pControl->Create(style, m_rcRect, pParent, static_cast<UINT>(m_nControlId))) {
        DestroyControl();
        return FALSE;
    }
    SetUpControl();
    return TRUE;
}

// The stored settings into a new bar; the bar starts at the system's own
// position.
void CQuorvelaProgressObject::SetUpControl()
{
    CQZProgressCtrl& bar = *m_pControl;
    if (!bar.m_bFontCreated) {
        // The font is kept in the bar, because a window uses the font it is given without copying
        // it.
        m_font.CreateFont(&bar.m_font, CQZFont::kAutomaticQuality);
        bar.SetFont(&bar.m_font, TRUE);
        bar.m_bFontCreated = 1;
    }
    bar.m_pOwner = this;
    // MAKELPARAM keeps the low 16 bits of each limit, so a maximum of 70000 arrives as 4464.
    bar.SendMessage(PBM_SETRANGE, 0, MAKELPARAM(m_nMinRange, m_nMaxRange));
    bar.SetStep(m_nStep);
    bar.m_crBar = m_crBarColor;
    bar.m_crBackground = m_crBackgroundColor;
    bar.m_bShaded = m_bXPStyle;
    bar.m_crText = m_crTextColor;
    bar.m_strText = m_strText;
}

void CQuorvelaProgressObject::DestroyControl()
{
    if (m_pControl == nullptr)
        return;
    ReleaseControlId(m_nControlId);
    // The bar can outlive this call while it handles its own click, so it must lose the pointer to
    // this object first.
    m_pControl->m_pOwner = nullptr;
    m_pControl->Release();
    m_pControl = nullptr;
    m_nControlId = 0;
}

CQZProgressCtrl* CQuorvelaProgressObject::GetLiveControl() const
{
    return m_pControl != nullptr && ::IsWindow(m_pControl->GetSafeHwnd()) ? m_pControl : nullptr;
}

CWnd* CQuorvelaProgressObject::GetControlWnd(BOOL bExisting) const
{
    // With bExisting FALSE the bar is returned even if its window is gone.
    return bExisting ? GetLiveControl() : m_pControl;
}

void CQuorvelaProgressObject::ShowControl(BOOL bShow)
{
    if (CQZProgressCtrl* pBar = GetLiveControl())
        pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CQuorvelaProgressObject::OnProgressClick()
{
    FireEvent("On Click", ThisPrefix());
}

#else

void CQuorvelaProgressObject::Draw(CWnd*, CDC*, CMFCToolTipCtrl*, int) {}
void CQuorvelaProgressObject::DestroyControl() {}
CWnd* CQuorvelaProgressObject::GetControlWnd(BOOL) const
{
    return nullptr;
}
void CQuorvelaProgressObject::ShowControl(BOOL) {}

#endif

void CQuorvelaProgressObject::OnParentResize(int nWidth, int nHeight)
{
    ResizeWithControl(nWidth, nHeight);
}
