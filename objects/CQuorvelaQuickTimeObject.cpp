/*
 * Hosts the QuickTime control for a page object and offers playback calls on its movie. Draw makes
 * the control once the file exists; SetUpControl then configures it and LoadFile opens the movie
 * through SetMovieFile, which fills m_pMovie and adds the listeners. Playback calls pass through
 * ReadyMovie, which yields the movie or a code telling what is absent. Setters store their value
 * first and forward it only to a live control. Player notifications come back through the On...
 * methods and end as script events.
 */
#include "objects/CQuorvelaQuickTimeObject.h"

#include "support/strings/CQZLuaLocals.h"

#ifdef _WIN32
#include "objects/CQTControl.h"
#include "objects/CQTMovie.h"
#include "objects/ControlCallGuard.h"
#include "platform/afxwin/CDC.h"
#include "support/files/CQZFolder.h"
#include "ui/placeholder/CQZBrokenLinkPainter.h"
#endif

#include <cmath>
#include <climits>

IMPLEMENT_SERIAL(CQuorvelaQuickTimeObject, CQuorvelaBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
const RECT kDefaultRect = {0, 0, 370, 230};
const int kStateOver = 1;
const int kStatePressed = 3;
const char kPointerArguments[] =
    "number e_Button, table e_Modifiers, number e_XObject, number e_YObject, number e_X, number e_Y";
}  // namespace

CQuorvelaQuickTimeObject::CQuorvelaQuickTimeObject() : CQuorvelaBaseObject(typeQuickTime, kDefaultRect)
{
    static const CQZEventList::StandardEvent kEvents[] = {
        {"On Mouse Button Down", kPointerArguments, false},
        {"On Mouse Button Up", kPointerArguments, false},
        {"On Mouse Move", kPointerArguments, false},
        {"On Rate Change", "number e_Rate", false},
        {"On Movie End", "", false},
        {"On Error", "number e_ErrorCode, number e_ErrorOrigin", false},
    };
    AddDefaultEvents(kEvents);
}

CQuorvelaQuickTimeObject::~CQuorvelaQuickTimeObject()
{
    DestroyControl();
}

void CQuorvelaQuickTimeObject::Serialize(CArchive& ar)
{
    CQuorvelaBaseObject::Serialize(ar);
    int nVersion = 1;
    if (ar.IsStoring()) {
        ar << nVersion << m_strMovieFile << m_nSizingMode << m_nBorderStyle << m_bLoop << m_bAutostart
           << m_bShowControls << m_bFullScreen << m_nFullScreenFlags << m_nFullScreenSizing << m_nFullScreenMonitor
           << m_crBackgroundColor << m_bUseBackgroundColor << m_strHighlightSoundFile << m_strClickSoundFile
           << m_nHighlightSound << m_nClickSound;
        return;
    }
    // Sizing and border are read into locals so that they enter the members through their setters,
    // and the full-screen sizing is passed through its rule below. Numbers from a file are thus
    // treated like those set at run time.
    int nSizing = 0;
    int nBorder = 0;
    ar >> nVersion >> m_strMovieFile >> nSizing >> nBorder >> m_bLoop >> m_bAutostart >> m_bShowControls >>
        m_bFullScreen >> m_nFullScreenFlags >> m_nFullScreenSizing >> m_nFullScreenMonitor >> m_crBackgroundColor >>
        m_bUseBackgroundColor >> m_strHighlightSoundFile >> m_strClickSoundFile >> m_nHighlightSound >> m_nClickSound;
    SetSizingMode(nSizing);
    SetBorderStyle(nBorder);
    m_nFullScreenSizing = FullScreenSizingRule(m_nFullScreenSizing);
}

void CQuorvelaQuickTimeObject::OnParentResize(int nWidth, int nHeight)
{
    ResizeWithControl(nWidth, nHeight);
}

void CQuorvelaQuickTimeObject::OnMouseOver(CWnd*, int, int)
{
    if (!m_bVisible) {
        m_nVisualState = 0;
        return;
    }
    if (CPageObjectHost* pHost = GetHost())
        pHost->SetObjectCursor(m_nCursor);
    // The cursor above is set on every move, the sound below only on entry. A pressed object stays
    // pressed while the pointer moves over it.
    if (m_nVisualState == kStateOver || m_nVisualState == kStatePressed)
        return;
    m_nVisualState = kStateOver;
    PlayObjectSound(m_nHighlightSound, m_strHighlightSoundFile, FALSE);
}

void CQuorvelaQuickTimeObject::OnMouseNotOver(CWnd*, int, int)
{
    // Drops the pressed state too, so coming back with the button still down counts as a new
    // entry.
    m_nVisualState = 0;
}

void CQuorvelaQuickTimeObject::OnLButtonDown(CWnd*, int, int)
{
    if (!m_bVisible) {
        m_nVisualState = 0;
        return;
    }
    // A second press without a release or leave in between does not replay the sound.
    if (m_nVisualState == kStatePressed)
        return;
    m_nVisualState = kStatePressed;
    PlayObjectSound(m_nClickSound, m_strClickSoundFile, TRUE);
}

void CQuorvelaQuickTimeObject::OnLButtonUp(CWnd*, int, int)
{
    m_nVisualState = m_bVisible ? kStateOver : 0;
}

#ifdef _WIN32

namespace {
// Seconds from a time in a movie's units; 0 without a scale.
double Seconds(long nUnits, long nScale)
{
    // The scale is units per second: 1500 units at a scale of 600 are 2.5 seconds. The cast keeps
    // the fraction that integer division would lose.
    return nScale != 0 ? static_cast<double>(nUnits) / nScale : 0.0;
}

// Seconds in a movie's units, truncated toward zero and kept within a long:
// NaN goes to 0.
long Units(double seconds, long nScale)
{
    // 2.5 seconds at a scale of 600 give 1500. A scale of 0 gives 0 for any finite time.
    const double units = std::trunc(seconds * nScale);
    // NaN is the one value unequal to itself. It is caught before the range tests, which it would
    // slip through, because converting it to long is undefined.
    if (!(units == units))
        return 0;
    // Out-of-range values may not be converted either: a billion seconds at 600 are 600000000000
    // units, which a 32-bit long cannot hold, so the largest long is used.
    if (units >= static_cast<double>(LONG_MAX))
        return LONG_MAX;
    if (units <= static_cast<double>(LONG_MIN))
        return LONG_MIN;
    return static_cast<long>(units);
}
}  // namespace

CQTControl* CQuorvelaQuickTimeObject::GetLiveControl() const
{
    // The window can be destroyed from outside, for instance with its parent, while m_pControl
    // still points to the object; hence both tests.
    return m_pControl != nullptr && ::IsWindow(m_pControl->GetSafeHwnd()) ? m_pControl.get() : nullptr;
}

CQTMovie* CQuorvelaQuickTimeObject::GetMovie() const
{
    // A wrapper without a dispatch counts as no movie, so callers can use the result directly.
    return m_pMovie != nullptr && m_pMovie->m_lpDispatch != nullptr ? m_pMovie.get() : nullptr;
}

CWnd* CQuorvelaQuickTimeObject::GetControlWnd(BOOL bExisting) const
{
    return bExisting ? GetLiveControl() : m_pControl.get();
}

int CQuorvelaQuickTimeObject::CheckMovieReady() const
{
    // Tested first, so without a control the code names that, whatever the state of the movie.
    if (GetLiveControl() == nullptr)
        return kErrorNoControl;
    return GetMovie() == nullptr ? kErrorNoMovie : 0;
}

void CQuorvelaQuickTimeObject::Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl*, int)
{
    if (GetLiveControl() != nullptr) {
        // In full screen or while hidden, a paint must neither move the window nor fill its place
        // on the page.
        if (m_bFullScreen || !m_bVisible)
            return;
        PlaceControlWindow(pWnd);
        if (m_bUseBackgroundColor && pDC != nullptr)
            pDC->FillSolidRect(&m_rcRect, m_crBackgroundColor);
        return;
    }
    // A control whose window went without us is let go before a new one.
    DestroyControl();
    const CPageObjectHost* pHost = GetHost();
    const CString strMovie = pHost != nullptr ? pHost->ResolveSourcePath(m_strMovieFile) : m_strMovieFile;
    // Evaluated at each paint without a control, so a file that appears later is picked up, and no
    // id is spent on one that is not there.
    const BOOL bMissing = m_strMovieFile.IsEmpty() || !FileExistsNotFolder(strMovie);
    // The control is made for a hidden object too; only the placeholder depends on Visible.
    if (!bMissing && CreateControl(pWnd))
        return;
    if (m_bVisible)
        PaintPlaceholder(pDC, strMovie, bMissing);
}

// The id is taken only for a control that is made, and goes back when it
// cannot be: paints of a page without the player take none.
BOOL CQuorvelaQuickTimeObject::CreateControl(CWnd* pParent)
{
    // A null parent yields -1 as well, so the one test below covers it together with an id that
    // could not be given.
    const int nId = pParent != nullptr ? AllocateControlId() : -1;
    if (nId == -1)
        return FALSE;
    DWORD dwStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;
    // The flags go into the style, so a hidden or disabled object never shows or enables its
    // window for a moment.
    if (m_bVisible)
        dwStyle |= WS_VISIBLE;
    if (!m_bEnabled)
        dwStyle |= WS_DISABLED;
    // Held locally until the window exists: on failure it is freed here and m_pControl stays null.
    auto pControl = std::make_unique<CQTControl>();
    if (!pControl->Create("QTWindow", dwStyle, m_rcRect, pParent, static_cast<UINT>(nId))) {
        ReleaseControlId(nId);
        return FALSE;
    }
    // Must be set before SetUpControl, which works on m_pControl and reaches the control again
    // through GetLiveControl when it opens the movie.
    m_pControl = std::move(pControl);
    m_nControlId = nId;
    SetUpControl();
    // TRUE means that the window exists, even if the set-up ended early; Draw then paints no
    // placeholder.
    return TRUE;
}

// A call the player refuses ends the set-up; the control stays with what it
// took. The listeners were added when the movie opened, and only then.
void CQuorvelaQuickTimeObject::SetUpControl()
{
    CQTControl& control = *m_pControl;
    GuardedControlCall([&] {
        control.Initialize();
        if (m_bUseBackgroundColor)
            control.SetBackColor(m_crBackgroundColor);
        control.SetSizing(m_nSizingMode);
        control.SetBorderStyle(m_nBorderStyle);
        // TRUE guarantees an attached movie, which the use of m_pMovie at the end relies on.
        if (!LoadFile(m_strMovieFile, m_bAutostart, m_bLoop))
            return;
        control.SetMovieControllerVisible(m_bShowControls);
        // Sizing and border are sent again because the first round ran before a movie was open.
        control.SetSizing(m_nSizingMode);
        control.SetBorderStyle(m_nBorderStyle);
        control.SetMovieLoaded();
        m_pMovie->SetMovieLoaded();
    });
}

void CQuorvelaQuickTimeObject::PaintPlaceholder(CDC* pDC, const CString& strMovie, BOOL bMissing) const
{
    if (pDC == nullptr)
        return;
    CQZBrokenLinkPainter painter;
    const CRect rect(m_rcRect);
    painter.SetTarget(typeQuickTime, &rect, strMovie);
    // 1 when the file is absent or not named, 0 when it is there but the control could not be
    // made.
    painter.m_nReason = bMissing ? 1 : 0;
    painter.Paint(pDC);
}

void CQuorvelaQuickTimeObject::ReleaseMovie()
{
    m_pMovie.reset();
}

void CQuorvelaQuickTimeObject::DestroyControl()
{
    // Makes repeated calls harmless, such as the destructor's after the page was left.
    if (m_pControl == nullptr)
        return;
    // No event finds this object by the id any more.
    ReleaseControlId(m_nControlId);
    m_nControlId = 0;
    // From here m_pControl is null, so a call arriving while the player shuts down finds no live
    // control, and a nested DestroyControl returns at once.
    std::unique_ptr<CQTControl> pControl = std::move(m_pControl);
    // A window that is already gone cannot take player calls, so only the release of the movie and
    // the wrapper remains.
    if (::IsWindow(pControl->GetSafeHwnd()) && !m_strMovieFile.IsEmpty()) {
        GuardedControlCall([&] {
            pControl->SetURL("");
            pControl->Uninitialize();
        });
    }
    // The movie is let go while the control's window still exists; the control object itself is
    // freed when this method returns.
    ReleaseMovie();
    pControl->DestroyWindow();
}

void CQuorvelaQuickTimeObject::SetShowControls(BOOL bShow)
{
    m_bShowControls = bShow ? 1 : 0;
    if (CQTControl* pControl = GetLiveControl())
        pControl->SetMovieControllerVisible(m_bShowControls);
}

void CQuorvelaQuickTimeObject::SetFullScreen(BOOL bFullScreen)
{
    m_bFullScreen = bFullScreen ? 1 : 0;
    if (CQTControl* pControl = GetLiveControl()) {
        // Only the control gets the 4. m_nSizingMode keeps the object's own mode, which
        // OnFullScreenChange puts back on leaving full screen.
        pControl->SetSizing(4);
        pControl->SetFullScreen(m_bFullScreen);
    }
}

void CQuorvelaQuickTimeObject::SetFullScreenFlags(int nFlags)
{
    m_nFullScreenFlags = nFlags;
    if (CQTControl* pControl = GetLiveControl())
        pControl->SetFullScreenFlags(nFlags);
}

void CQuorvelaQuickTimeObject::SetFullScreenSizing(int nMode)
{
    // Adjusted before it is stored, so the member and the control hold the same value.
    m_nFullScreenSizing = FullScreenSizingRule(nMode);
    if (CQTControl* pControl = GetLiveControl())
        pControl->SetFullScreenSizing(m_nFullScreenSizing);
}

void CQuorvelaQuickTimeObject::SetFullScreenMonitor(int nMonitor)
{
    m_nFullScreenMonitor = nMonitor;
    if (CQTControl* pControl = GetLiveControl())
        pControl->SetFullScreenMonitor(nMonitor);
}

void CQuorvelaQuickTimeObject::SetMovieFile(const CString& strFile, BOOL bOpen)
{
    // Stored even when nothing is opened now; the next control made by Draw opens it.
    m_strMovieFile = strFile;
    CQTControl* pControl = GetLiveControl();
    if (!bOpen || pControl == nullptr)
        return;
    // Released before the new address is set, so a file that fails to open leaves no movie instead
    // of the previous one.
    ReleaseMovie();
    const CPageObjectHost* pHost = GetHost();
    pControl->SetURL(pHost != nullptr ? pHost->ResolveSourcePath(strFile) : strFile);
    LPDISPATCH pMovie = pControl->GetMovie();
    if (pMovie == nullptr)
        return;
    m_pMovie = std::make_unique<CQTMovie>();
    // The listeners need the movie's dispatch, so it is attached before they are added.
    m_pMovie->AttachDispatch(pMovie);
    m_pMovie->AddListeners();
}

BOOL CQuorvelaQuickTimeObject::LoadFile(const CString& strFile, BOOL bAutostart, BOOL bLoop, int* pCode)
{
    // Both flags are stored before the file is opened and so hold even when that fails.
    m_bLoop = bLoop ? 1 : 0;
    m_bAutostart = bAutostart ? 1 : 0;
    SetMovieFile(strFile, TRUE);
    CQTMovie* pMovie = GetMovie();
    if (pMovie == nullptr)
        return FALSE;
    pMovie->SetAutoPlay(m_bAutostart);
    // Starts the movie at 1.0, the normal speed, besides setting the player's own autoplay flag.
    if (m_bAutostart)
        Play(1.0, pCode);
    pMovie->SetLoop(m_bLoop);
    return TRUE;
}

namespace {
// The readiness test, with the code passed on; the movie when it is ready.
CQTMovie* ReadyMovie(const CQuorvelaQuickTimeObject& object, int* pCode)
{
    const int nCode = object.CheckMovieReady();
    // Written on success as well, so a code left from an earlier call becomes 0.
    if (pCode != nullptr)
        *pCode = nCode;
    return nCode == 0 ? object.GetMovie() : nullptr;
}
}  // namespace

BOOL CQuorvelaQuickTimeObject::Play(double rate, int* pCode)
{
    CQTMovie* pMovie = ReadyMovie(*this, pCode);
    if (pMovie == nullptr)
        return FALSE;
    // The rate is a factor of normal speed: 2.0 plays twice as fast, and a negative one plays
    // backwards.
    pMovie->Play(rate);
    return TRUE;
}

BOOL CQuorvelaQuickTimeObject::Pause(int* pCode)
{
    CQTMovie* pMovie = ReadyMovie(*this, pCode);
    if (pMovie == nullptr)
        return FALSE;
    pMovie->Pause();
    return TRUE;
}

float CQuorvelaQuickTimeObject::GetRate(int* pCode)
{
    CQTMovie* pMovie = ReadyMovie(*this, pCode);
    // 0 stands for a stopped movie as well as for none; only the code tells them apart.
    return pMovie != nullptr ? pMovie->GetRate() : 0.0f;
}

BOOL CQuorvelaQuickTimeObject::IsPlaying()
{
    // Backward play has a negative rate and counts as playing; without a ready movie the answer is
    // FALSE.
    return GetRate() != 0.0f;
}

float CQuorvelaQuickTimeObject::GetVolume(int* pCode)
{
    CQTMovie* pMovie = ReadyMovie(*this, pCode);
    // As with the rate, a real volume of 0 can be told from a missing movie only by the code.
    return pMovie != nullptr ? pMovie->GetVolume() : 0.0f;
}

BOOL CQuorvelaQuickTimeObject::SetVolume(float volume, int* pCode)
{
    CQTMovie* pMovie = ReadyMovie(*this, pCode);
    if (pMovie == nullptr)
        return FALSE;
    pMovie->SetVolume(volume);
    return TRUE;
}

BOOL CQuorvelaQuickTimeObject::GetMute(int* pCode)
{
    CQTMovie* pMovie = ReadyMovie(*this, pCode);
    return pMovie != nullptr && pMovie->GetMute();
}

BOOL CQuorvelaQuickTimeObject::SetMute(BOOL bMute, int* pCode)
{
    CQTMovie* pMovie = ReadyMovie(*this, pCode);
    if (pMovie == nullptr)
        return FALSE;
    pMovie->SetMute(bMute);
    return TRUE;
}

double CQuorvelaQuickTimeObject::GetLength(int* pCode)
{
    CQTMovie* pMovie = ReadyMovie(*this, pCode);
    if (pMovie == nullptr)
        return 0.0;
    const long nDuration = pMovie->GetDuration();
    // A duration of 5400 at a scale of 600 is 9 seconds; a movie that reports no scale gives 0.
    return Seconds(nDuration, pMovie->GetTimeScale());
}

double CQuorvelaQuickTimeObject::GetCurrentPos(int* pCode)
{
    CQTMovie* pMovie = ReadyMovie(*this, pCode);
    if (pMovie == nullptr)
        return 0.0;
    const long nTime = pMovie->GetTime();
    return Seconds(nTime, pMovie->GetTimeScale());
}

BOOL CQuorvelaQuickTimeObject::Seek(double seconds, int* pCode)
{
    CQTMovie* pMovie = ReadyMovie(*this, pCode);
    if (pMovie == nullptr)
        return FALSE;
    // Units only keeps the time within a long; it is not compared with the movie's length here.
    pMovie->SetTime(Units(seconds, pMovie->GetTimeScale()));
    return TRUE;
}

void CQuorvelaQuickTimeObject::SetVisible(BOOL bVisible)
{
    // Stored as 1 or 0 whatever nonzero value came in, and kept for the next control when none is
    // live.
    m_bVisible = bVisible ? 1 : 0;
    if (CQTControl* pControl = GetLiveControl())
        pControl->ShowWindow(m_bVisible ? SW_SHOW : SW_HIDE);
}

void CQuorvelaQuickTimeObject::SetEnabled(BOOL bEnabled)
{
    m_bEnabled = bEnabled ? 1 : 0;
    if (CQTControl* pControl = GetLiveControl())
        pControl->EnableWindow(m_bEnabled);
}

void CQuorvelaQuickTimeObject::OnQTEvent(long nEventId, LPDISPATCH pParameters)
{
    if (nEventId == CQTMovie::kEventMovieEnd) {
        FireEvent("On Movie End", ThisPrefix());
        return;
    }
    // Other notifications are ignored, and a rate change without parameters has no rate to report.
    if (nEventId != CQTMovie::kEventRate || pParameters == nullptr)
        return;
    float rate = 0.0f;
    BOOL bRate = FALSE;
    // Two things can go wrong: the guarded call fails, or it returns without a rate. Either way no
    // event is raised, so a script never gets the initial 0 as if it were a rate.
    if (GuardedControlCall([&] { bRate = CQTMovie::ReadEventRate(pParameters, rate); }) != 0 || !bRate)
        return;
    FireEvent("On Rate Change", CQZLuaLocals().AddThis(m_strObjectName).AddReal("e_Rate", rate).GetText());
}

void CQuorvelaQuickTimeObject::OnError(long nCode, long nOrigin)
{
    // The cast keeps the low 16 bits with their sign, so a code that arrives as 63488 reaches the
    // script as -2048.
    FireEvent("On Error", CQZLuaLocals()
                              .AddThis(m_strObjectName)
                              .AddNumber("e_ErrorCode", static_cast<short>(nCode))
                              .AddNumber("e_ErrorOrigin", nOrigin)
                              .GetText());
}

void CQuorvelaQuickTimeObject::OnFullScreenChange(long nNotification)
{
    if (nNotification == kEnteredFullScreen) {
        m_bFullScreen = 1;
        // SetVisible also changes m_bVisible, so during full screen Draw and the mouse methods
        // treat the object as hidden.
        SetVisible(FALSE);
    } else if (nNotification == kLeftFullScreen) {
        // Replaces the sizing that SetFullScreen sent, before the window is shown on the page
        // again.
        if (CQTControl* pControl = GetLiveControl())
            GuardedControlCall([&] { pControl->SetSizing(m_nSizingMode); });
        m_bFullScreen = 0;
        SetVisible(TRUE);
    }
}

void CQuorvelaQuickTimeObject::FireMouseEvent(LPCTSTR pszEvent, short nButton, short nShift, short x, short y)
{
    // Starts as the control's own coordinates and is mapped to the parent's. With the control at
    // (50, 40), a click at (10, 5) gives the page point (60, 45), while e_XObject and e_YObject
    // stay 10 and 5. Without a live control the point is not mapped.
    POINT page = {x, y};
    CQTControl* pControl = GetLiveControl();
    HWND hParent = pControl != nullptr ? ::GetParent(pControl->GetSafeHwnd()) : nullptr;
    if (hParent != nullptr)
        ::MapWindowPoints(pControl->GetSafeHwnd(), hParent, &page, 1);
    // Each modifier has its own bit: a value of 3 sets the first and third arguments and leaves
    // the second FALSE.
    const CString strLocals = CQZLuaLocals()
                                  .AddThis(m_strObjectName)
                                  .AddNumber("e_Button", nButton)
                                  .AddModifiers((nShift & 2) != 0, (nShift & 4) != 0, (nShift & 1) != 0)
                                  .AddNumber("e_XObject", x)
                                  .AddNumber("e_YObject", y)
                                  .AddPoint(page.x, page.y)
                                  .GetText();
    FireEvent(pszEvent, strLocals);
}

void CQuorvelaQuickTimeObject::OnMouseButtonDown(short nButton, short nShift, short x, short y)
{
    FireMouseEvent("On Mouse Button Down", nButton, nShift, x, y);
}

void CQuorvelaQuickTimeObject::OnMouseButtonUp(short nButton, short nShift, short x, short y)
{
    FireMouseEvent("On Mouse Button Up", nButton, nShift, x, y);
}

void CQuorvelaQuickTimeObject::OnMouseMove(short nButton, short nShift, short x, short y)
{
    // -1 means not looked up yet. The first move only finds out whether there is a script and
    // raises nothing. The answer is kept because moves come in quick succession, so a script set
    // later counts only once the field is -1 again.
    if (m_nMouseMoveScript == -1) {
        m_nMouseMoveScript = GetEventScript("On Mouse Move").IsEmpty() ? 0 : 1;
        return;
    }
    if (m_nMouseMoveScript == 1)
        FireMouseEvent("On Mouse Move", nButton, nShift, x, y);
}

#else

void CQuorvelaQuickTimeObject::Draw(CWnd*, CDC*, CMFCToolTipCtrl*, int) {}
void CQuorvelaQuickTimeObject::DestroyControl() {}
CWnd* CQuorvelaQuickTimeObject::GetControlWnd(BOOL) const
{
    return nullptr;
}

#endif
