/*
 * Hosts a Flash player control on a page and keeps the settings it starts with. Draw is the
 * driver: it places a live control, or else creates one and sets it up, and paints a placeholder
 * when the movie file is missing or the control cannot be created. Play and stop requests wait in
 * two pending flags until set-up uses them. Calls from the movie come back as script events.
 * Outside Windows only the settings and their streaming remain.
 */
#include "objects/CQuorvelaFlashObject.h"

#ifdef _WIN32
#include "objects/CShockwaveFlash.h"
#include "platform/afxwin/COleDispatchException.h"
#include "support/files/CQZFolder.h"
#include "support/strings/CQZLuaLocals.h"
#include "ui/placeholder/CQZBrokenLinkPainter.h"
#endif

IMPLEMENT_SERIAL(CQuorvelaFlashObject, CQuorvelaBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
const RECT kDefaultRect = {0, 0, 200, 150};

}  // namespace

CQuorvelaFlashObject::CQuorvelaFlashObject() : CQuorvelaBaseObject(typeFlash, kDefaultRect)
{
    static const CQZEventList::StandardEvent kEvents[] = {
        {"On FSCommand", "string e_FSCommand, string e_FSArgs", false},
        {"On FlashCall", "string e_FlashCall", false},
    };
    AddDefaultEvents(kEvents);
}

CQuorvelaFlashObject::~CQuorvelaFlashObject()
{
    DestroyControl();
}

void CQuorvelaFlashObject::Serialize(CArchive& ar)
{
    CQuorvelaBaseObject::Serialize(ar);
    int nVersion = 1;
    if (ar.IsStoring()) {
        // The reserved values are carried through unchanged, and the reading branch must keep this
        // exact order. The version is read back but decides nothing.
        ar << nVersion << m_strFlashFile << m_bAutoStart << m_bLoop << m_bMenu << m_bDeviceFont << m_bOverrideBackground
           << m_crBGOverrideColor << m_nAlignment << m_nQuality << m_nScalingMode << m_nReserved6 << m_nReserved7
           << m_strReserved8;
    } else {
        ar >> nVersion >> m_strFlashFile >> m_bAutoStart >> m_bLoop >> m_bMenu >> m_bDeviceFont >>
            m_bOverrideBackground >> m_crBGOverrideColor >> m_nAlignment >> m_nQuality >> m_nScalingMode >>
            m_nReserved6 >> m_nReserved7 >> m_strReserved8;
    }
}

// Maps the stored choice to the control's bit mask. Choices 1 to 4 give one bit each and 5 to 8
// combine two: 5 gives 5, which is 4 | 1, and 8 gives 10, which is 8 | 2. Anything outside 0 to 8
// gives 0, like choice 0.
long CQuorvelaFlashObject::AlignmentMask(int nAlignment)
{
    static const long kMasks[] = {0, 4, 1, 8, 2, 5, 9, 6, 10};
    return nAlignment >= 0 && nAlignment <= 8 ? kMasks[nAlignment] : 0;
}

long CQuorvelaFlashObject::ControlBackground() const
{
    // A converted colour lies between 0 and 0xFFFFFF, so -1 cannot be mistaken for one.
    if (!m_bOverrideBackground)
        return -1;
    const DWORD color = m_crBGOverrideColor;
    // COLORREF keeps red in the lowest byte, while the control takes it in the highest of three,
    // so red and blue change places: 0x0080FF becomes 0xFF8000.
    return static_cast<long>(((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF));
}

// An unknown quality gives null, and SetUpControl then leaves the control's own quality alone.
LPCTSTR CQuorvelaFlashObject::QualityText(int nQuality)
{
    static const LPCTSTR kTexts[] = {"low", "high", "autolow", "autohigh"};
    return nQuality >= 0 && nQuality <= 3 ? kTexts[nQuality] : nullptr;
}

void CQuorvelaFlashObject::EnableObjectWindow(BOOL bEnable)
{
#ifdef _WIN32
    // Without a live window there is nothing to switch; CreateControl reads m_bEnabled when it
    // builds one.
    CWnd* pControl = GetControlWnd(TRUE);
    if (pControl == nullptr)
        return;
    FocusParentBeforeDisabling(pControl, bEnable);
    // This flips the style bit directly, so unlike EnableWindow it sends the control no WM_ENABLE.
    pControl->ModifyStyle(bEnable ? WS_DISABLED : 0, bEnable ? 0 : WS_DISABLED);
    pControl->UpdateWindow();
#else
    (void)bEnable;
#endif
}

void CQuorvelaFlashObject::OnParentResize(int nWidth, int nHeight)
{
    ResizeWithControl(nWidth, nHeight);
}

#ifdef _WIN32

void CQuorvelaFlashObject::Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl*, int)
{
    if (GetLiveControl() != nullptr) {
        PlaceControlWindow(pWnd);
        return;
    }
    // A control whose window went without us is let go before a new one.
    DestroyControl();
    const CPageObjectHost* pHost = GetHost();
    const CString strMovie = pHost != nullptr ? pHost->ResolveSourcePath(m_strFlashFile) : m_strFlashFile;
    // The file is tested again at each Draw without a live control, so a movie that turns up later
    // replaces the placeholder at the next one.
    if (m_strFlashFile.IsEmpty() || !FileExistsNotFolder(strMovie)) {
        PaintPlaceholder(pDC, strMovie, TRUE);
        return;
    }
    if (!CreateControl(pWnd, strMovie))
        PaintPlaceholder(pDC, strMovie, FALSE);
}

BOOL CQuorvelaFlashObject::CreateControl(CWnd* pParent, const CString& strMovie)
{
    const int nId = AllocateControlId();
    // Either half of the test can fail alone, so an id that was obtained goes back when only the
    // parent is missing.
    if (nId == -1 || pParent == nullptr) {
        ReleaseControlId(nId);
        return FALSE;
    }
    DWORD dwStyle = WS_CHILD;
    if (m_bVisible)
        dwStyle |= WS_VISIBLE;
    if (!m_bEnabled)
        dwStyle |= WS_DISABLED;
    auto* pControl = new CShockwaveFlash;
    if (!pControl->Create("FlashWindow", dwStyle, m_rcRect, pParent, static_cast<UINT>(nId))) {
        // The id goes back, or every paint of a page without the player
        // would take another.
        ReleaseControlId(nId);
        delete pControl;
        return FALSE;
    }
    // SetUpControl works through m_pControl, so the pointer is stored first. Its outcome does not
    // alter the result: a control that refused a setting still counts as created.
    m_pControl = pControl;
    m_nControlId = nId;
    SetUpControl(strMovie);
    return TRUE;
}

// A call the control refuses ends the set-up; the control stays with what
// it took.
void CQuorvelaFlashObject::SetUpControl(const CString& strMovie)
{
    CShockwaveFlash& control = *m_pControl;
    try {
        if (LPCTSTR pszQuality = QualityText(m_nQuality))
            control.SetQuality2(pszQuality);
        control.SetScaleMode(m_nScalingMode);
        control.SetAlignmentMask(AlignmentMask(m_nAlignment));
        control.SetBackgroundColor(ControlBackground());
        control.SetMenu(m_bMenu);
        control.SetDeviceFont(m_bDeviceFont);
        control.SetMovie(strMovie);
        control.SetLoop(m_bLoop);
        // A pending stop wins over everything else. Without one, AutoStart 0 stops the movie
        // unless a play is pending, and AutoStart 1 plays it. The flag is cleared before the call,
        // so a refused call does not leave the request behind.
        if ((!m_bAutoStart && !m_bPendingPlay) || m_bPendingStop) {
            m_bPendingStop = 0;
            control.Stop();
        } else {
            m_bPendingPlay = 0;
            control.Play();
        }
    } catch (COleDispatchException* e) {
        // MFC exceptions caught by pointer must be deleted by the handler. Other exception types
        // pass on to the caller.
        e->Delete();
    }
}

void CQuorvelaFlashObject::PaintPlaceholder(CDC* pDC, const CString& strName, BOOL bMissing) const
{
    if (!m_bVisible || pDC == nullptr)
        return;
    CQZBrokenLinkPainter painter;
    const CRect rect(m_rcRect);
    painter.SetTarget(typeFlash, &rect, strName);
    // 1 marks a file that is not there, 0 a file that exists but whose control could not be
    // created.
    painter.m_nReason = bMissing ? 1 : 0;
    painter.Paint(pDC);
}

void CQuorvelaFlashObject::DestroyControl()
{
    // A failed creation has already returned its id, so without a control there is nothing to give
    // back.
    if (m_pControl == nullptr)
        return;
    ReleaseControlId(m_nControlId);
    CShockwaveFlash* pControl = m_pControl;
    // Cleared before the window is destroyed, so calls arriving during the teardown find no
    // control.
    m_pControl = nullptr;
    m_nControlId = 0;
    pControl->DestroyWindow();
    delete pControl;
}

void CQuorvelaFlashObject::OnFSCommand(LPCTSTR pszCommand, LPCTSTR pszArgs)
{
    // Both texts are stored before the event fires, so they already hold the new command while the
    // script runs.
    m_strLastFSCommand = pszCommand;
    m_strLastFSArgs = pszArgs;
    CQZLuaLocals locals;
    locals.AddThis(m_strObjectName).AddText("e_FSCommand", pszCommand).AddText("e_FSArgs", pszArgs);
    FireEvent("On FSCommand", locals.GetText());
}

void CQuorvelaFlashObject::OnFlashCall(LPCTSTR pszRequest)
{
    FireEvent("On FlashCall", CQZLuaLocals().AddThis(m_strObjectName).AddText("e_FlashCall", pszRequest).GetText());
}

CShockwaveFlash* CQuorvelaFlashObject::GetLiveControl() const
{
    // The pointer can outlast its window; this test is what lets Draw notice that and build a new
    // control.
    return m_pControl != nullptr && ::IsWindow(m_pControl->GetSafeHwnd()) ? m_pControl : nullptr;
}

CWnd* CQuorvelaFlashObject::GetControlWnd(BOOL bExisting) const
{
    return bExisting ? GetLiveControl() : m_pControl;
}

#else

void CQuorvelaFlashObject::Draw(CWnd*, CDC*, CMFCToolTipCtrl*, int) {}
void CQuorvelaFlashObject::DestroyControl() {}
CWnd* CQuorvelaFlashObject::GetControlWnd(BOOL) const
{
    return nullptr;
}

#endif
