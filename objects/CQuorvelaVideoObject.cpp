/*
 * Shows a video on a page in a child player window laid over the object's rectangle. The first
 * Draw creates the player and loads the file, later ones only place and show it, and a placeholder
 * is painted when the file is missing or the player cannot be made. The mouse handlers move
 * between idle, over and pressed and fire script events on the changes. A mask image can shape the
 * window, and hit testing then follows that shape. Outside Windows the drawing, control and mask
 * methods do nothing.
 */
#include "objects/CQuorvelaVideoObject.h"

#ifdef _WIN32
#include "objects/CDirectShowPlayerWnd.h"
#include "objects/CDirectShowWnd.h"
#include "platform/afxwin/CWnd.h"
#include "support/files/CQZFolder.h"
#include "ui/image/CISImageEx.h"
#include "ui/placeholder/CQZBrokenLinkPainter.h"
#endif

IMPLEMENT_SERIAL(CQuorvelaVideoObject, CQuorvelaBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
const RECT kDefaultRect = {0, 0, 200, 150};

COLORREF SystemColor(int nIndex)
{
#ifdef _WIN32
    return ::GetSysColor(nIndex);
#else
    // Without system colours the constructor gets grey for the panel, index 15, and black for the
    // text, index 18.
    return nIndex == 15 ? 0xC0C0C0 : 0;
#endif
}

}  // namespace

CQuorvelaVideoObject::CQuorvelaVideoObject()
    : CQuorvelaBaseObject(typeVideo, kDefaultRect), m_crPanelColor(SystemColor(15)), m_crTextColor(SystemColor(18))
{
    static const CQZEventList::StandardEvent kEvents[] = {
        {"On Click", "", false}, {"On Enter", "", false}, {"On Leave", "", false},  {"On Play", "", false},
        {"On Pause", "", false}, {"On Stop", "", false},  {"On Finish", "", false},
    };
    AddDefaultEvents(kEvents);
}

// Destroying the control also clears the windows' pointers to this object, so they cannot call
// back into it once it is gone.
CQuorvelaVideoObject::~CQuorvelaVideoObject()
{
    DestroyControl();
}

void CQuorvelaVideoObject::Serialize(CArchive& ar)
{
    CQuorvelaBaseObject::Serialize(ar);
    int nVersion = 1;
    // The two lists must name the same fields in the same order; a field put into just one of them
    // shifts everything read after it.
    if (ar.IsStoring()) {
        ar << nVersion << m_strVideoFile << m_bAutoStart << m_nHighlightSound << m_strHighlightSoundFile
           << m_nClickSound << m_strClickSoundFile << m_bLoop << m_nCPStyle << m_strSkinFile << m_nScalingMode
           << m_bControlButtons << m_bSlider << m_nCPTime << m_crStageColor << m_crPanelColor << m_crTextColor
           << m_bBorder << m_strMaskFile << m_bFitToObject << m_bApplyCustomMask;
    } else {
        ar >> nVersion >> m_strVideoFile >> m_bAutoStart >> m_nHighlightSound >> m_strHighlightSoundFile >>
            m_nClickSound >> m_strClickSoundFile >> m_bLoop >> m_nCPStyle >> m_strSkinFile >> m_nScalingMode >>
            m_bControlButtons >> m_bSlider >> m_nCPTime >> m_crStageColor >> m_crPanelColor >> m_crTextColor >>
            m_bBorder >> m_strMaskFile >> m_bFitToObject >> m_bApplyCustomMask;
    }
}

void CQuorvelaVideoObject::OnSizeSet()
{
    // The mask is rebuilt even without a player, because CreatePlayer reuses a region that is
    // already there and would otherwise apply one made for the old size.
    if (!m_bApplyCustomMask)
        return;
    ApplyMask();
    ApplyMaskToPlayer();
}

// ------------------------------------------------------------------ mouse

void CQuorvelaVideoObject::OnMouseOver(CWnd*, int, int)
{
    if (!m_bVisible) {
        m_nVisualState = stateIdle;
        return;
    }
    if (GetHost() != nullptr)
        GetHost()->SetObjectCursor(m_nCursor);
    // Mouse moves over the object keep coming here; this makes the sound and On Enter happen once
    // per entry.
    if (m_nVisualState == stateOver || m_nVisualState == statePressed)
        return;
    m_nVisualState = stateOver;
    PlayObjectSound(m_nHighlightSound, m_strHighlightSoundFile, FALSE);
    // The script may hide or disable the object. The flags are compared afterwards, and a change
    // sends the mouse move again, since the pointer may now be over something else.
    const int bVisible = m_bVisible;
    const int bEnabled = m_bEnabled;
    FireEvent("On Enter", ThisPrefix());
    if (m_bVisible != bVisible || m_bEnabled != bEnabled)
        ResendMouseMove();
}

void CQuorvelaVideoObject::OnMouseNotOver(CWnd*, int, int)
{
    // A hidden object goes back to idle without On Leave, and one already idle does not fire it
    // again.
    if (!m_bVisible || m_nVisualState == stateIdle) {
        m_nVisualState = stateIdle;
        return;
    }
    m_nVisualState = stateIdle;
    FireEvent("On Leave", ThisPrefix());
}

void CQuorvelaVideoObject::OnLButtonDown(CWnd*, int, int)
{
    if (!m_bVisible) {
        m_nVisualState = stateIdle;
        return;
    }
    if (m_nVisualState == statePressed)
        return;
    m_nVisualState = statePressed;
    PlayObjectSound(m_nClickSound, m_strClickSoundFile, TRUE);
}

void CQuorvelaVideoObject::OnLButtonUp(CWnd*, int, int)
{
    if (!m_bVisible) {
        m_nVisualState = stateIdle;
        return;
    }
    // Back to over, not idle, as the pointer is still on the object; otherwise the next move would
    // fire On Enter again.
    m_nVisualState = stateOver;
    const int bVisible = m_bVisible;
    const int bEnabled = m_bEnabled;
    FireEvent("On Click", ThisPrefix());
    if (m_bVisible != bVisible || m_bEnabled != bEnabled)
        ResendMouseMove();
}

BOOL CQuorvelaVideoObject::HitTest(const POINT& point, CWnd* pWnd) const
{
    // The rectangle is tested first, so the window's region is fetched only for points the base
    // accepts.
    return CQuorvelaBaseObject::HitTest(point, pWnd) && !IsPointOutsideMask(point.x, point.y);
}

void CQuorvelaVideoObject::OnParentResize(int nWidth, int nHeight)
{
    ResizeWithControl(nWidth, nHeight);
}

#ifdef _WIN32

namespace {
// The colour of a mask's pixels that the shape leaves out: black, as for
// the masks of dialogs.
const COLORREF kMaskTransparent = 0;
}  // namespace

CString CQuorvelaVideoObject::ResolvedVideoFile() const
{
    return GetHost() != nullptr ? GetHost()->ResolveSourcePath(m_strVideoFile) : m_strVideoFile;
}

void CQuorvelaVideoObject::Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl*, int)
{
    if (m_pPlayer != nullptr) {
        PlaceControlWindow(pWnd);
    } else {
        const CString file = ResolvedVideoFile();
        // An empty file name is not treated as missing: the player is still created, with nothing
        // to find. A name that leads to a folder does count as missing. The reason passed on is 1
        // for a missing file and 0 for a player that could not be made.
        if (!FileExistsNotFolder(file) && !m_strVideoFile.IsEmpty()) {
            PaintPlaceholder(pDC, 1);
            return;
        }
        if (!CreatePlayer(pWnd)) {
            PaintPlaceholder(pDC, 0);
            return;
        }
    }
    if (CDirectShowPlayerWnd* player = GetLivePlayer())
        player->ShowWindow(m_bVisible ? SW_SHOW : SW_HIDE);
}

// A player that cannot be made gives its id back at once, so a page that
// keeps failing does not drain the pool one paint at a time.
BOOL CQuorvelaVideoObject::CreatePlayer(CWnd* pParent)
{
    m_nControlId = AllocateControlId();
    m_pPlayer = new CDirectShowPlayerWnd;
    CDirectShowPlayerWnd& player = *m_pPlayer;
    // The settings are filled in before the window is created, so they are in place for whatever
    // its creation triggers.
    player.m_bKeepAspect = m_nScalingMode == 1;
    player.m_bShowButtons = m_bControlButtons;
    player.m_bShowSlider = m_bSlider;
    player.m_nTimeMode = m_nCPTime;
    player.m_crBackground = m_crStageColor;
    player.m_crBar = m_crPanelColor;
    player.m_crText = m_crTextColor;
    player.m_bShowBar = m_nCPStyle != panelNone;
    if (m_nCPStyle == panelSkinned)
        player.m_strSkinName = m_strSkinFile;
    player.m_pOwnerObject = this;
    DWORD style = WS_CHILD | WS_CLIPCHILDREN;
    if (m_bVisible)
        style |= WS_VISIBLE;
    if (m_bBorder)
        style |= WS_BORDER;
    if (!m_bEnabled)
        style |= WS_DISABLED;
    // A null parent fails in the same way as a window that cannot be made, and DestroyControl then
    // undoes the id and the player together.
    if (pParent == nullptr || !player.CreatePlayer(style, m_rcRect, pParent, static_cast<UINT>(m_nControlId))) {
        DestroyControl();
        return FALSE;
    }
    if (m_bApplyCustomMask) {
        // The image is loaded only when there is no region yet. DestroyControl frees the mask, so
        // a player made after that loads it again.
        if (m_mask.GetRegion() == nullptr)
            ApplyMask();
        ApplyMaskToPlayer();
    }
    player.SetFileName(m_bLoop);
    player.LoadMovie(ResolvedVideoFile());
    // Playing is requested only after the movie has been loaded.
    if (m_bAutoStart)
        player.PostPlay();
    player.EnableWindow(m_bEnabled);
    player.Invalidate(FALSE);
    return TRUE;
}

void CQuorvelaVideoObject::PaintPlaceholder(CDC* pDC, int nReason) const
{
    if (!m_bVisible || pDC == nullptr)
        return;
    CQZBrokenLinkPainter painter;
    const CRect rect(m_rcRect);
    painter.SetTarget(typeVideo, &rect, m_strVideoFile);
    painter.m_nReason = nReason;
    painter.Paint(pDC);
}

void CQuorvelaVideoObject::DestroyControl()
{
    if (m_pPlayer == nullptr)
        return;
    m_pPlayer->FreeSkin();
    ReleaseControlId(m_nControlId);
    m_nControlId = 0;
    m_mask.Free();
    CDirectShowPlayerWnd* player = m_pPlayer;
    // Cleared before the owner links are cut and the player is released, so that GetLivePlayer
    // already returns null during the rest.
    m_pPlayer = nullptr;
    // The video window holds its own pointer to this object, so both it and the player's must be
    // cleared in case either window outlasts this call.
    if (CDirectShowWnd* video = player->GetVideoWnd())
        video->m_pOwnerObject = nullptr;
    player->m_pOwnerObject = nullptr;
    player->Release();
}

CDirectShowPlayerWnd* CQuorvelaVideoObject::GetLivePlayer() const
{
    // The player object can still be there after its window has been destroyed with the parent, so
    // the handle is checked as well.
    return m_pPlayer != nullptr && ::IsWindow(m_pPlayer->GetSafeHwnd()) ? m_pPlayer : nullptr;
}

CWnd* CQuorvelaVideoObject::GetControlWnd(BOOL bExisting) const
{
    return bExisting ? GetLivePlayer() : m_pPlayer;
}

BOOL CQuorvelaVideoObject::IsPointOutsideMask(int x, int y) const
{
    const CDirectShowPlayerWnd* player = GetLivePlayer();
    if (player == nullptr)
        return FALSE;
    // GetWindowRgn copies into a region that must already exist, hence the empty one made here and
    // deleted below.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    const int kind = ::GetWindowRgn(player->GetSafeHwnd(), region);
    // A window without a region reports ERROR, and then no point counts as outside. Region
    // coordinates start at the window's corner, so with the rectangle at 50, 40 the point 60, 45
    // is tested as 10, 5.
    const BOOL outside =
        kind != ERROR && kind != NULLREGION && !::PtInRegion(region, x - m_rcRect.left, y - m_rcRect.top);
    ::DeleteObject(region);
    return outside;
}

void CQuorvelaVideoObject::ApplyMask()
{
    // Freed first, so that an empty file name or an image that fails to load leaves no mask
    // instead of the previous one.
    m_mask.Free();
    if (m_strMaskFile.IsEmpty())
        return;
    const CString path = GetHost() != nullptr ? GetHost()->ResolveSourcePath(m_strMaskFile) : m_strMaskFile;
    CISImageEx image;
    if (image.LoadFromFile(path, TRUE, IFT_UNKNOWN, 0) != ISR_OK)
        return;
    const CSize size(m_rcRect.right - m_rcRect.left, m_rcRect.bottom - m_rcRect.top);
    // With m_bFitToObject the mask is made for the rectangle's present size, so it has to be made
    // again when that size changes; otherwise no size is passed.
    m_mask.CreateFromImage(image, m_bFitToObject ? &size : nullptr, kMaskTransparent);
}

// The window owns a region it is given, so it gets a copy.
void CQuorvelaVideoObject::ApplyMaskToPlayer()
{
    CDirectShowPlayerWnd* player = GetLivePlayer();
    CRgn* region = m_mask.GetRegion();
    if (player == nullptr || region == nullptr)
        return;
    HRGN copy = ::CreateRectRgn(0, 0, 0, 0);
    // After a successful SetWindowRgn the handle belongs to the system and must not be deleted. It
    // is deleted only when the copy or the call fails, as it is still ours then.
    if (::CombineRgn(copy, *region, nullptr, RGN_COPY) == ERROR || !player->SetWindowRgn(copy, FALSE))
        ::DeleteObject(copy);
}

void CQuorvelaVideoObject::RemoveMaskFromPlayer()
{
    // A null region gives the window its full rectangle back, and IsPointOutsideMask then excludes
    // nothing.
    if (CDirectShowPlayerWnd* player = GetLivePlayer())
        player->SetWindowRgn(nullptr, FALSE);
    m_mask.Free();
}

#else

void CQuorvelaVideoObject::Draw(CWnd*, CDC*, CMFCToolTipCtrl*, int) {}
void CQuorvelaVideoObject::DestroyControl() {}
CDirectShowPlayerWnd* CQuorvelaVideoObject::GetLivePlayer() const
{
    return nullptr;
}
CWnd* CQuorvelaVideoObject::GetControlWnd(BOOL) const
{
    return nullptr;
}
// No point is masked out here, so HitTest rests on the base's test alone.
BOOL CQuorvelaVideoObject::IsPointOutsideMask(int, int) const
{
    return FALSE;
}
void CQuorvelaVideoObject::ApplyMask() {}
void CQuorvelaVideoObject::ApplyMaskToPlayer() {}
void CQuorvelaVideoObject::RemoveMaskFromPlayer() {}

#endif
