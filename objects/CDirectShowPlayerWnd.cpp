/*
 * Runs a movie window with a hand-drawn control bar. Playback calls go through GetVideoWnd to the
 * child video window, while layout and drawing happen together in OnPaint. The timer posts a tick,
 * OnBarTick invalidates, and the paint that follows recomputes the rectangles, places the children
 * and moves the slider to the current position. The mouse handlers test against those same
 * rectangles, so they act on what was last painted. LoadMovie needs the window to exist, and
 * supplies the slider range and native size that painting works from.
 */
#include "objects/CDirectShowPlayerWnd.h"

#include "objects/CDirectShowWnd.h"
#include "objects/CQuorvelaBaseObject.h"
#include "objects/DirectShowApi.h"
#include "platform/afxwin/AfxWin.h"
#include "platform/afxwin/CPaintDC.h"
#include "platform/afxwin/CPen.h"
#include "support/files/CQZFolder.h"
#include "support/system/GetFitScale.h"
#include "ui/image/CDIBSMemDC.h"

#include <mmsystem.h>

#include <climits>

namespace {
// In milliseconds; used both as the tick interval and as the timer resolution requested.
const UINT kTimerPeriod = 100;
const int kDefaultTileSize = 16;
const int kLargestTileSize = 48;
const int kTileCount = 15;
const int kBarPadding = 8;
// The three ids run in the order of the Button enum, because OnCommand gets the button by
// subtracting kPlayCommand.
const UINT kPlayCommand = 101;
const UINT kPauseCommand = 102;
const UINT kStopCommand = 103;
// TBS_FIXEDLENGTH is what lets SetThumbLength decide the size of the thumb.
const DWORD kSliderStyle = WS_CHILD | WS_VISIBLE | TBS_FIXEDLENGTH | TBS_NOTICKS | TBS_TOP;

// Runs on the multimedia timer's thread: it touches nothing but the handle,
// so a player that is going away is never read from here.
void CALLBACK BarTimerProc(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
{
    ::PostMessageA(reinterpret_cast<HWND>(user), WM_QZ_PLAYERBARTICK, 0, 0);
}

int Milliseconds(double seconds)
{
    const double ms = seconds * 1000.0;
    // Written as a negated test so that NaN also gives 0. Larger values are cut to whole
    // milliseconds and capped at the int maximum: 1.5 seconds gives 1500.
    if (!(ms > 0))
        return 0;
    return ms >= 2147483647.0 ? 2147483647 : static_cast<int>(ms);
}

BOOL IsVisibleWindow(HWND hwnd)
{
    // IsWindowVisible also fails when a parent is hidden, so a player on a hidden parent counts as
    // not visible.
    return ::IsWindow(hwnd) && ::IsWindowVisible(hwnd);
}

// The part of a skin name after its last folder separator.
CString LastPart(const CString& strName)
{
    const int slash = strName.ReverseFind('\\');
    const int forward = strName.ReverseFind('/');
    // ReverseFind gives -1 for a missing separator, so the later of the two wins. In "skins/blue"
    // the results are -1 and 5, which leaves "blue".
    const int last = slash > forward ? slash : forward;
    return last < 0 ? strName : strName.Mid(last + 1);
}

// LineTo leaves out the end point, so a line from x to x + 1 paints one pixel; the glyphs in
// PaintGdiButton count on that.
void Line(CDC& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}
}  // namespace

CDirectShowPlayerWnd::ScriptScope::ScriptScope(CDirectShowPlayerWnd* pPlayer)
{
    // A null player leaves the scope empty, so callers need no check of their own.
    if (pPlayer != nullptr)
        m_scope.emplace(*pPlayer);
}

BEGIN_MESSAGE_MAP(CDirectShowPlayerWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_HSCROLL, OnHScroll)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_QZ_PLAYERBARTICK, OnBarTick)
    ON_MESSAGE(WM_QZ_PLAYERAUTOPLAY, OnAutoPlay)
END_MESSAGE_MAP()

CDirectShowPlayerWnd::~CDirectShowPlayerWnd()
{
    // The window has to go while this class's message map is still in force, so that WM_DESTROY
    // reaches OnDestroy. That handler uses m_pVideo, so the object is deleted only afterwards.
    StopTimer();
    if (::IsWindow(m_hWnd))
        DestroyWindow();
    delete m_pVideo;
    m_pVideo = nullptr;
}

BOOL CDirectShowPlayerWnd::CreatePlayer(DWORD style, const RECT& rect, CWnd* pParent, UINT nId)
{
    // WM_CREATE is handled inside this call, so OnCreate has already read m_bShowSlider, m_crBar
    // and m_pOwnerObject by the time it returns.
    return Create(nullptr, "VideoWindow", style, rect, pParent, nId);
}

// ------------------------------------------------------------- life cycle

int CDirectShowPlayerWnd::OnCreate(LPCREATESTRUCTA)
{
    m_pVideo = new CDirectShowWnd;
    // Both links are set before CreateIn, so they are in place while the video window is being
    // made.
    m_pVideo->m_pPlayer = this;
    m_pVideo->m_pOwnerObject = m_pOwnerObject;
    // Returning -1 from WM_CREATE makes the whole creation fail; m_pVideo stays for the destructor
    // to delete.
    if (!m_pVideo->CreateIn(this))
        return -1;
    if (!m_slider.Create(kSliderStyle, CRect(0, 0, 0, 0), this, kSeekSliderId))
        return -1;
    m_slider.SetThumbLength(kDefaultTileSize);
    // The slider is made even when it is not wanted, then hidden, so m_slider has a window in
    // either case.
    if (!m_bShowSlider)
        m_slider.ShowWindow(SW_HIDE);
    m_barBrush.CreateSolidBrush(m_crBar);
    StartTimer();
    return 0;
}

void CDirectShowPlayerWnd::OnDestroy()
{
    StopTimer();
    if (m_pVideo != nullptr) {
        // The graph is released while the video window still exists. The object itself stays until
        // the destructor, but GetVideoWnd answers null once its window is gone.
        m_pVideo->ReleaseGraph();
        if (::IsWindow(m_pVideo->GetSafeHwnd()))
            m_pVideo->DestroyWindow();
    }
    m_barBrush.DeleteObject();
    Default();
}

void CDirectShowPlayerWnd::StartTimer()
{
    // A second start would overwrite the only id with which the first timer can be killed.
    if (m_nTimerId != 0)
        return;
    ::timeBeginPeriod(kTimerPeriod);
    m_nTimerId =
        ::timeSetEvent(kTimerPeriod, kTimerPeriod, BarTimerProc, reinterpret_cast<DWORD_PTR>(m_hWnd), TIME_PERIODIC);
}

void CDirectShowPlayerWnd::StopTimer()
{
    // Makes a repeated stop harmless: OnDestroy stops the timer, and the destructor calls this
    // again.
    if (m_nTimerId == 0)
        return;
    ::timeKillEvent(m_nTimerId);
    ::timeEndPeriod(kTimerPeriod);
    m_nTimerId = 0;
}

// One tick at a time: ticks that piled up while the UI thread was busy go.
LRESULT CDirectShowPlayerWnd::OnBarTick(WPARAM, LPARAM)
{
    MSG pending;
    while (::PeekMessageA(&pending, m_hWnd, WM_QZ_PLAYERBARTICK, WM_QZ_PLAYERBARTICK, PM_REMOVE)) {
    }
    if (!IsVisibleWindow(m_hWnd) || m_pVideo == nullptr || !IsVisibleWindow(m_pVideo->GetSafeHwnd()))
        return 0;
    // Mode 0 has no time text, so m_rcTime is empty and invalidating it would cause no paint; the
    // whole window is invalidated instead. In the text modes the small rectangle is enough, since
    // any paint runs the full OnPaint, which also moves the slider.
    if (m_nTimeMode == 0)
        Invalidate(FALSE);
    InvalidateRect(&m_rcTime, FALSE);
    return 0;
}

LRESULT CDirectShowPlayerWnd::OnAutoPlay(WPARAM, LPARAM)
{
    Play();
    return 0;
}

void CDirectShowPlayerWnd::PostPlay()
{
    if (::IsWindow(m_hWnd))
        PostMessage(WM_QZ_PLAYERAUTOPLAY);
}

// -------------------------------------------------------------- operations

CDirectShowWnd* CDirectShowPlayerWnd::GetVideoWnd() const
{
    // The object outlives its window, so a non-null pointer alone does not prove that there is a
    // window to call.
    return m_pVideo != nullptr && ::IsWindow(m_pVideo->GetSafeHwnd()) ? m_pVideo : nullptr;
}

BOOL CDirectShowPlayerWnd::Play()
{
    // This and the wrappers below fetch the pointer anew on each call, because the window may have
    // been destroyed since the last one.
    CDirectShowWnd* video = GetVideoWnd();
    return video != nullptr && video->Play();
}

BOOL CDirectShowPlayerWnd::Pause()
{
    CDirectShowWnd* video = GetVideoWnd();
    return video != nullptr && video->Pause();
}

BOOL CDirectShowPlayerWnd::Stop()
{
    CDirectShowWnd* video = GetVideoWnd();
    return video != nullptr && video->Stop(TRUE);
}

int CDirectShowPlayerWnd::GetState()
{
    CDirectShowWnd* video = GetVideoWnd();
    return video != nullptr ? video->GetState() : 0;
}

BOOL CDirectShowPlayerWnd::CanSeek()
{
    CDirectShowWnd* video = GetVideoWnd();
    return video != nullptr && video->CanSeek();
}

BOOL CDirectShowPlayerWnd::Seek(double seconds)
{
    CDirectShowWnd* video = GetVideoWnd();
    return video != nullptr && video->Seek(seconds);
}

double CDirectShowPlayerWnd::GetCurrentPos()
{
    CDirectShowWnd* video = GetVideoWnd();
    return video != nullptr ? video->GetCurrentPos() : 0;
}

double CDirectShowPlayerWnd::GetLength()
{
    CDirectShowWnd* video = GetVideoWnd();
    return video != nullptr ? video->GetDuration() : 0;
}

long CDirectShowPlayerWnd::GetVolume()
{
    CDirectShowWnd* video = GetVideoWnd();
    return video != nullptr ? video->GetVolume() : 0;
}

BOOL CDirectShowPlayerWnd::SetVolume(long nVolume)
{
    CDirectShowWnd* video = GetVideoWnd();
    if (video == nullptr)
        return FALSE;
    // m_nVolume is not changed, so this volume lasts until the next LoadMovie, which applies
    // m_nVolume again.
    video->SetVolume(nVolume);
    return TRUE;
}

void CDirectShowPlayerWnd::SetFileName(BOOL bLoop)
{
    // Passes on the loop flag and nothing else; the file itself is opened by LoadMovie.
    if (CDirectShowWnd* video = GetVideoWnd())
        video->SetLoop(bLoop);
}

BOOL CDirectShowPlayerWnd::SetFullScreen(BOOL bOn)
{
    CDirectShowWnd* video = GetVideoWnd();
    return video != nullptr && video->SetFullScreen(bOn);
}

BOOL CDirectShowPlayerWnd::IsFullScreen()
{
    CDirectShowWnd* video = GetVideoWnd();
    return video != nullptr && video->IsFullScreen();
}

BOOL CDirectShowPlayerWnd::LoadMovie(LPCTSTR pszPath)
{
    // Clears the mark of an earlier failed load, which would otherwise keep the video hidden.
    m_bHideVideo = FALSE;
    CDirectShowWnd* video = GetVideoWnd();
    if (video == nullptr)
        return FALSE;
    m_strTitle = LastPart(pszPath);
    video->SetVolume(m_nVolume);
    if (!video->OpenFile(pszPath)) {
        // The next paint hides the video window through PlaceVideo. The slider range and native
        // size keep the values of the previous load.
        m_bHideVideo = TRUE;
        Invalidate(FALSE);
        return FALSE;
    }
    if (m_bShowSlider && ::IsWindow(m_slider.GetSafeHwnd())) {
        // The slider counts in milliseconds, so a movie of 90.5 seconds gets the range 0 to 90500.
        // PlaceSlider and OnHScroll use the same unit.
        m_slider.SetRange(0, Milliseconds(video->GetDuration()), FALSE);
        m_slider.SetPageSize(1);
    }
    video->GetVideoSize(m_nNativeWidth, m_nNativeHeight);
    Invalidate(FALSE);
    return TRUE;
}

// ------------------------------------------------------------------- time

CString CDirectShowPlayerWnd::FormatTime(double seconds)
{
    const int ms = Milliseconds(seconds);
    CString text;
    // Minutes do not roll over into hours, and part seconds are dropped: 125.9 seconds is 125900
    // ms and gives "02:05", while 3725 seconds gives "62:05".
    text.Format("%.2d:%.2d", ms / 60000, ms % 60000 / 1000);
    return text;
}

CString CDirectShowPlayerWnd::FormatTimeText(int nMode, double elapsed, double length)
{
    switch (nMode) {
    case 1: return FormatTime(elapsed);
    case 2: return FormatTime(length);
    // With 5 seconds elapsed of 65 this gives "00:05/01:05".
    case 3: return FormatTime(elapsed) + "/" + FormatTime(length);
    default: return CString();
    }
}

// ------------------------------------------------------------------- skin

void CDirectShowPlayerWnd::FreeSkin()
{
    // The slider holds pointers into m_tiles, so it must let go of them before the tiles are
    // freed.
    if (::IsWindow(m_slider.GetSafeHwnd()))
        m_slider.ClearSkin();
    for (CISImageEx& tile : m_tiles)
        tile.Free();
    m_bSkinLoaded = FALSE;
}

// A skin name that is a file is the strip itself; any other name is looked
// for as "vt_<name>.png" in the project's Plugins folder, by its last part
// since a stored name may carry a folder.
CString CDirectShowPlayerWnd::SkinPath() const
{
    if (FileExistsNotFolder(m_strSkinName))
        return m_strSkinName;
    CPageObjectHost* host = CQuorvelaBaseObject::GetHost();
    const CString folder = host != nullptr ? host->GetPluginsFolder() : CString();
    // A stored name "skins/blue" that is no file ends up as "vt_blue.png" in that folder.
    return folder + "\\vt_" + LastPart(m_strSkinName) + ".png";
}

void CDirectShowPlayerWnd::LoadSkin()
{
    // Runs on every paint, so the settled cases return early. An empty name means the plain look,
    // and also forgets the last failure.
    if (m_strSkinName.IsEmpty()) {
        if (m_bSkinLoaded)
            FreeSkin();
        m_slider.ClearSkin();
        m_strFailedSkin.Empty();
        return;
    }
    // A loaded skin stays until FreeSkin is called or the name is emptied; putting in another name
    // does not replace it by itself.
    if (m_bSkinLoaded || m_strSkinName == m_strFailedSkin)
        return;
    FreeSkin();
    CISImageEx strip;
    if (strip.LoadFromFile(SkinPath(), TRUE, IFT_UNKNOWN, 0) != ISR_OK || !CutSkin(strip)) {
        // Drops tiles that were cut before the failure, then remembers the name so that the
        // timer's paints do not read the file again and again.
        FreeSkin();
        m_strFailedSkin = m_strSkinName;
        return;
    }
    m_bSkinLoaded = TRUE;
    // The thumb length is set first because the rectangle read next depends on it, and the last
    // three tiles are stretched to that rectangle. An empty rectangle leaves them at their cut
    // size.
    m_slider.SetThumbLength(m_nTileSize);
    CRect thumb;
    m_slider.GetThumbRect(&thumb);
    for (int i = 12; i < kTileCount; ++i) {
        if (thumb.Width() > 0 && thumb.Height() > 0)
            m_tiles[i].Resize(thumb.Width(), thumb.Height(), 0, FALSE);
    }
    // Tiles 0 to 8 belong to the buttons, three states each; the remaining six are lent to the
    // slider and stay owned by m_tiles.
    const CISImageEx* const lent[6] = {&m_tiles[9],  &m_tiles[10], &m_tiles[11],
                                       &m_tiles[12], &m_tiles[13], &m_tiles[14]};
    m_slider.SetSkin(lent);
}

// A strip of fifteen squares no higher than 48 pixels; a wrong height
// leaves the tile size at 16, a wrong width at the strip's height. A strip
// with alpha keeps it, so the bar shows through its clear parts.
BOOL CDirectShowPlayerWnd::CutSkin(CISImageEx& strip)
{
    if (strip.GetBits() < 24 && strip.ConvertTo24Bit() != ISR_OK)
        return FALSE;
    const int side = strip.GetHeight();
    m_nTileSize = side;
    if (side <= 0 || side > kLargestTileSize) {
        m_nTileSize = kDefaultTileSize;
        return FALSE;
    }
    // A strip 24 pixels high must be 15 x 24 = 360 wide.
    if (strip.GetWidth() != kTileCount * side)
        return FALSE;
    for (int i = 0; i < kTileCount; ++i) {
        // Each tile starts as a copy of the whole strip and is cropped to its own square: with a
        // side of 24, tile 3 keeps x from 72 to 96.
        if (m_tiles[i].CopyFrom(strip) != ISR_OK || m_tiles[i].Crop(i * side, 0, (i + 1) * side, side) != ISR_OK)
            return FALSE;
    }
    return TRUE;
}

// --------------------------------------------------------------- painting

void CDirectShowPlayerWnd::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // Comes before the layout, because loading a skin can change m_nTileSize and with it the
    // height of the bar.
    LoadSkin();
    m_slider.m_crBackground = m_crBar;
    CDIBSMemDC surface(&paint, &client, nullptr, TRUE, TRUE, TRUE, FALSE);
    const int saved = surface.SaveDC();
    surface.SelectStockObject(DEFAULT_GUI_FONT);
    surface.FillSolidRect(&client, m_crBackground);
    // The order matters from here: the layout sets the rectangles that PlaceVideo and PaintButtons
    // read, and PlaceSlider starts from the stop button's edge that PaintButtons sets.
    LayOutBar(surface, client);
    PlaceVideo();
    if (m_bShowButtons && m_bShowBar)
        PaintButtons(surface);
    if (m_bShowSlider && ::IsWindow(m_slider.GetSafeHwnd()))
        PlaceSlider(client);
    if (CDirectShowWnd* video = GetVideoWnd())
        video->Invalidate(FALSE);
    surface.RestoreDC(saved);
}

// The bar along the bottom edge, tile size + 8 high, with the time text at
// its right end.
void CDirectShowPlayerWnd::LayOutBar(CDC& dc, const CRect& client)
{
    // Emptied first, so that it stays empty whenever no text is drawn; PlaceSlider and OnBarTick
    // depend on that.
    m_rcTime.SetRectEmpty();
    if (!m_bShowBar) {
        // A bar of no height contains no point, so ForwardToParent then passes on the mouse from
        // the whole window.
        m_rcBar.SetRect(0, client.bottom, client.right, client.bottom);
        m_rcVideo = client;
        return;
    }
    // In a 320 x 240 client with 16 pixel tiles the bar runs from y 216 to 240 and the video gets
    // the 216 rows above. In a window lower than the bar, the video height is held at 0.
    m_rcBar.SetRect(0, client.bottom - m_nTileSize - kBarPadding, client.right, client.bottom);
    m_rcVideo.SetRect(0, 0, client.right, m_rcBar.top > 0 ? m_rcBar.top : 0);
    dc.FillSolidRect(&m_rcBar, m_crBar);
    if (m_nTimeMode < 1 || m_nTimeMode > 3)
        return;
    const CString text = FormatTimeText(m_nTimeMode, GetCurrentPos(), GetLength());
    const CSize extent = dc.GetTextExtent(text);
    // The rectangle follows the measured text: 30 pixels of text in a bar 320 wide take x 288 to
    // 318, and the slider ends before that.
    m_rcTime.SetRect(m_rcBar.right - 2 - extent.cx, m_rcBar.top, m_rcBar.right - 2, m_rcBar.bottom);
    dc.SetTextColor(m_crText);
    dc.SetBkMode(TRANSPARENT);
    CRect textRect = m_rcTime;
    dc.DrawText(text, &textRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CDirectShowPlayerWnd::PlaceVideo()
{
    CDirectShowWnd* video = GetVideoWnd();
    if (video == nullptr)
        return;
    if (m_bHideVideo) {
        video->ShowWindow(SW_HIDE);
        return;
    }
    // Without the aspect rule the video simply fills the area.
    CRect placed = m_rcVideo;
    const double scale =
        GetFitScale(CRect(0, 0, m_nNativeWidth, m_nNativeHeight), CRect(0, 0, m_rcVideo.Width(), m_rcVideo.Height()));
    if (m_bKeepAspect) {
        LONG width = m_nNativeWidth;
        LONG height = m_nNativeHeight;
        // A scale of 0 or less keeps the native size, which is still cut to the area below.
        if (scale > 0) {
            // At a scale of 2.16 a native 100 x 100 becomes 101 x 2.16, cut to 218 each way; in a
            // 320 x 216 area the height is then held to 216 and the left margin is 51.
            width = static_cast<LONG>((m_nNativeWidth + 1) * scale);
            height = static_cast<LONG>((m_nNativeHeight + 1) * scale);
        }
        // Enlarged by (side + 1) x scale, a side may pass the area.
        width = width > m_rcVideo.Width() ? m_rcVideo.Width() : width;
        height = height > m_rcVideo.Height() ? m_rcVideo.Height() : height;
        placed.SetRect(0, 0, width, height);
        placed.OffsetRect(m_rcVideo.left + (m_rcVideo.Width() - width) / 2,
                          m_rcVideo.top + (m_rcVideo.Height() - height) / 2);
    }
    CRect current;
    video->GetWindowRect(&current);
    ScreenToClient(&current);
    // Painting happens on every tick, so the window is moved only when its place has really
    // changed.
    if (current != placed)
        video->MoveWindow(&placed, FALSE);
    if (!video->IsWindowVisible())
        video->ShowWindow(SW_SHOW);
}

void CDirectShowPlayerWnd::PaintButtons(CDC& dc)
{
    const int c = m_nTileSize;
    // With 16 pixel tiles the buttons sit 4 pixels below the bar's top, at x 4 to 20, 22 to 38 and
    // 40 to 56.
    const int y = m_rcBar.top + (m_rcBar.Height() - c) / 2;
    m_rcButtons[buttonPlay].SetRect(4, y, 4 + c, y + c);
    m_rcButtons[buttonPause].SetRect(c + 6, y, 2 * c + 6, y + c);
    m_rcButtons[buttonStop].SetRect(2 * c + 8, y, 3 * c + 8, y + c);
    for (int button = buttonPlay; button <= buttonStop; ++button) {
        const int state = m_nButtonStates[button];
        // The strip holds three states per button, in enum order: a pressed stop button is tile 2
        // x 3 + 2 = 8.
        if (m_bSkinLoaded)
            m_tiles[button * 3 + state].Draw(dc.GetSafeHdc(), m_rcButtons[button].TopLeft(), nullptr);
        else
            PaintGdiButton(dc, button);
    }
}

// The plain look: a raised face, or a flat pressed one whose glyph moves a
// pixel right and down.
void CDirectShowPlayerWnd::PaintGdiButton(CDC& dc, int nButton)
{
    const CRect& rect = m_rcButtons[nButton];
    const BOOL pressed = m_nButtonStates[nButton] == statePressed;
    dc.FillSolidRect(&rect, m_crBar);
    if (pressed) {
        CBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
        dc.FrameRect(&rect, &shadow);
    } else {
        dc.Draw3dRect(&rect, m_crBar, ::GetSysColor(COLOR_3DDKSHADOW));
        CRect inner = rect;
        inner.DeflateRect(1, 1);
        dc.Draw3dRect(&inner, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    }
    const int d = pressed ? 1 : 0;
    const int L = rect.left + d;
    const int T = rect.top + d;
    const int R = rect.right + d;
    const int B = rect.bottom + d;
    CPen pen(PS_SOLID, 1, m_crText);
    // The old pen is selected back at the end, since a GDI object must not be deleted while a
    // device context still holds it.
    CPen* oldPen = dc.SelectObject(&pen);
    if (nButton == buttonPlay) {
        // Pixels per row of the triangle that points right; the middle row is the longest with 4.
        static const int kRuns[] = {1, 2, 3, 4, 3, 2, 1};
        for (int row = 0; row < 7; ++row)
            Line(dc, L + 6, T + 4 + row, L + 6 + kRuns[row], T + 4 + row);
    } else if (nButton == buttonPause) {
        // Two upright bars, each two neighbouring columns wide.
        for (int column : {L + 5, L + 6, L + 9, L + 10})
            Line(dc, column, T + 4, column, B - 4);
    } else {
        CBrush fill(m_crText);
        CBrush* oldBrush = dc.SelectObject(&fill);
        const CRect stop(L + 5, T + 5, R - 5, B - 5);
        // Pen and brush share one colour, so outline and inside form a solid square.
        dc.Rectangle(&stop);
        dc.SelectObject(oldBrush);
    }
    dc.SelectObject(oldPen);
}

void CDirectShowPlayerWnd::PlaceSlider(const CRect& client)
{
    const int left = m_bShowButtons ? m_rcButtons[buttonStop].right + 2 : 2;
    // Without a time text the slider reaches to 2 pixels from the window's right edge.
    const int right = m_rcTime.IsRectEmpty() ? client.right - 2 : m_rcTime.left - 2;
    const CRect placed(left, m_rcBar.top + 2, right, m_rcBar.bottom - 2);
    CRect current;
    m_slider.GetWindowRect(&current);
    ScreenToClient(&current);
    if (current != placed)
        m_slider.MoveWindow(&placed, FALSE);
    // This is what makes the thumb follow playback: the position is read again on each paint.
    m_slider.SetPos(Milliseconds(GetCurrentPos()));
    m_slider.Invalidate(FALSE);
}

HBRUSH CDirectShowPlayerWnd::OnCtlColor(CDC* pDC, CWnd*, UINT)
{
    Default();
    // Set after Default, so that the default handling cannot undo it. The brush was made in
    // OnCreate and stays owned by the window; it keeps the bar colour of that moment.
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(m_barBrush.GetSafeHandle());
}

// ---------------------------------------------------------------- seeking

// A click in the channel jumps to the clicked point; the notification the
// trackbar sends after it is left alone, so the click seeks once.
LRESULT CDirectShowPlayerWnd::OnHScroll(WPARAM wParam, LPARAM lParam)
{
    const UINT nCode = LOWORD(wParam);
    const int rangeMax = m_slider.GetRangeMax();
    // The flag is used up by the first notification after a click, and the one after that is
    // handled normally again.
    if (reinterpret_cast<HWND>(lParam) != m_slider.GetSafeHwnd() || m_bSeekClick) {
        m_bSeekClick = FALSE;
        return Default();
    }
    if (!CanSeek())
        return 0;
    if (nCode == TB_PAGEUP || nCode == TB_PAGEDOWN) {
        CRect channel;
        m_slider.GetChannelRect(&channel);
        // The cursor position is in screen coordinates, so the channel is brought into the same
        // system.
        m_slider.ClientToScreen(&channel);
        if (channel.Width() <= 0)
            return 0;
        POINT cursor{};
        ::GetCursorPos(&cursor);
        // A click 50 pixels into a channel 200 wide gives 0.25; with a range of 90500 that seeks
        // to 22.625 seconds. The cursor may have moved past either end by now, hence the clamp.
        double fraction = static_cast<double>(cursor.x - channel.left) / channel.Width();
        fraction = fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction);
        // No new ticks are posted while the seek runs.
        StopTimer();
        Seek(rangeMax * fraction / 1000.0);
        StartTimer();
        m_bSeekClick = TRUE;
    } else if (nCode == TB_THUMBTRACK) {
        // Dragging seeks on each notification, not just when the thumb is let go.
        Seek(m_slider.GetPos() / 1000.0);
    }
    return 0;
}

// ------------------------------------------------------------------ mouse

void CDirectShowPlayerWnd::TrackButtons(CPoint point, BOOL bDown)
{
    for (int button = buttonPlay; button <= buttonStop; ++button) {
        const BOOL inside = m_rcButtons[button].PtInRect(point);
        const int state = inside ? (bDown ? statePressed : stateHover) : stateNormal;
        // Moving about inside one button changes nothing, so it causes no repaint.
        if (state == m_nButtonStates[button])
            continue;
        m_nButtonStates[button] = state;
        InvalidateRect(&m_rcButtons[button], FALSE);
    }
}

// Moves and releases over the video reach the page, so the page's and the
// object's mouse handling work over the movie; the bar keeps its own.
void CDirectShowPlayerWnd::ForwardToParent(UINT message, UINT flags, CPoint point)
{
    if (m_bShowBar && m_rcBar.PtInRect(point))
        return;
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return;
    // The parent expects the point in its own client coordinates.
    MapWindowPoints(parent, &point, 1);
    // The parent's handler may run a script before SendMessage returns, and that script may ask
    // for this player's release.
    ScriptScope scope(this);
    parent->SendMessage(message, flags, MAKELPARAM(point.x, point.y));
}

void CDirectShowPlayerWnd::OnMouseMove(UINT flags, CPoint point)
{
    TrackButtons(point, (flags & MK_LBUTTON) != 0);
    ForwardToParent(WM_MOUSEMOVE, flags, point);
}

void CDirectShowPlayerWnd::OnLButtonDown(UINT, CPoint point)
{
    // A press only changes the look; the command waits for OnLButtonUp, and the press is not
    // passed to the parent.
    TrackButtons(point, TRUE);
}

void CDirectShowPlayerWnd::OnLButtonUp(UINT flags, CPoint point)
{
    TrackButtons(point, FALSE);
    // The high bit of GetKeyState means the button is still down. The two flags matter because
    // m_rcButtons keeps its old rectangles when the buttons are no longer painted.
    if ((::GetKeyState(VK_LBUTTON) & 0x8000) == 0 && m_bShowButtons && m_bShowBar) {
        for (int button = buttonPlay; button <= buttonStop; ++button) {
            // Where the press began is not checked; a release over a button is enough to run it.
            if (m_rcButtons[button].PtInRect(point)) {
                ScriptScope scope(this);
                RunButton(button);
                break;
            }
        }
    }
    ForwardToParent(WM_LBUTTONUP, flags, point);
}

BOOL CDirectShowPlayerWnd::RunButton(int nButton)
{
    switch (nButton) {
    case buttonPlay: return Play();
    case buttonPause: return Pause();
    default: return Stop();
    }
}

BOOL CDirectShowPlayerWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // A non-zero lParam means a control sent the notification, which the base class handles, as it
    // does ids outside 101 to 103.
    if (lParam != 0 || id < kPlayCommand || id > kStopCommand)
        return CWnd::OnCommand(wParam, lParam);
    ScriptScope scope(this);
    // For example, 102 - 101 = 1, which is buttonPause.
    RunButton(static_cast<int>(id - kPlayCommand));
    return TRUE;
}

SIZE CDirectShowPlayerWnd::MeasureMovie(LPCTSTR pszPath, BOOL bControlBar)
{
    const int kProbeId = 9999;
    const int kControlBarHeight = 25;
    CWnd* pMain = AfxGetMainWnd();
    CDirectShowPlayerWnd player;
    player.m_bShowButtons = bControlBar;
    // The probe has no use for a slider, and LoadMovie then skips setting its range.
    player.m_bShowSlider = FALSE;
    // WS_CHILD without WS_VISIBLE keeps the probe off the screen.
    if (pMain == nullptr || !player.CreatePlayer(WS_CHILD, CRect(0, 0, 100, 100), pMain, kProbeId))
        return SIZE{100, 50};
    long width = 100;
    long height = 100;
    player.LoadMovie(pszPath);
    if (CDirectShowWnd* pVideo = player.GetVideoWnd())
        pVideo->GetVideoSize(width, height);
    player.DestroyWindow();
    // A damaged movie may claim any size; the answer stays an int.
    const long long barHeight = bControlBar ? kControlBarHeight : 0;
    // Added in 64 bits, because a height near INT_MAX plus 25 would overflow an int. An ordinary
    // height of 240 with the bar gives 265, and a negative one counts as 0.
    const long long total = (height < 0 ? 0 : static_cast<long long>(height)) + barHeight;
    return SIZE{static_cast<LONG>(width < 0 ? 0 : (width > INT_MAX ? INT_MAX : width)),
                static_cast<LONG>(total > INT_MAX ? INT_MAX : total)};
}
