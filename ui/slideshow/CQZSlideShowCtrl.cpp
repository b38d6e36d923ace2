/*
 * Runs a slide show: it keeps a list of image paths, decodes and sizes the images into a small
 * cache, and blends the current and previous slide during a fade. Navigation ends in GoToSlide,
 * which prepares the image, moves the indexes, restarts the fade and tells the owner. A worker
 * thread supplies the timing and FadeTick moves the two alphas. Shared state is guarded by m_lock,
 * which has to be recursive because methods holding it call others that take it. Decoding and
 * waiting for the worker are kept outside that lock.
 */
#include "ui/slideshow/CQZSlideShowCtrl.h"

#include "support/strings/Rounding.h"
#include "support/system/GetFitScale.h"

#include <algorithm>
#include <chrono>
#include <new>

#ifdef _WIN32
#include "support/files/CFileInfoArray.h"
#include "ui/image/CDIBSMemDC.h"
#include "ui/messages/EngineMessages.h"
#endif

namespace {
// The order matters for a folder fill, which searches mask by mask: bitmaps come before JPEGs, and
// so on.
const char* const kFileMasks[] = {"*.bmp", "*.jpg", "*.pcx", "*.png", "*.tga", "*.tif",
                                  "*.wmf", "*.apm", "*.emf", "*.psd", "*.pcd", "*.gif"};
const int kOpaque = 255;
const double kFadeShare = 0.15;  // of the interval

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The common part; FALSE when the rectangles do not meet.
BOOL Intersect(RECT& common, const RECT& a, const RECT& b)
{
    common = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    // Strict comparison: rectangles that merely share an edge have no common pixel and count as
    // apart.
    return common.left < common.right && common.top < common.bottom;
}

std::string Key(const CString& strPath)
{
    // The path is the cache key, so slides with the same path share one decoded image.
    return std::string(static_cast<LPCTSTR>(strPath));
}
}  // namespace

CQZSlideShowCtrl::CQZSlideShowCtrl() : m_nTimerResolution(CQZSlideShowThread::GetTimerResolution())
{
    for (const char* pszMask : kFileMasks)
        m_fileMasks.emplace_back(pszMask);
    // Seeded from the clock so that shuffles and random picks differ from run to run.
    m_random.seed(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    ComputeFadeSteps();
}

CQZSlideShowCtrl::~CQZSlideShowCtrl()
{
    // The worker has to be gone before the members it uses are destroyed. The lock is not held
    // here, since the worker may need it to finish.
    m_thread.SetKeepRunning(FALSE);
    m_thread.StopAndWait();
    FlushImageCache();
}

// Settings

void CQZSlideShowCtrl::SetBackground(BOOL bFill)
{
    Guard lock(m_lock);
    m_bBackground = bFill;
}

void CQZSlideShowCtrl::SetBackgroundColor(COLORREF crColor)
{
    Guard lock(m_lock);
    m_crBackground = crColor;
}

void CQZSlideShowCtrl::SetBorder(BOOL bBorder)
{
    int nCurrent = -1;
    {
        Guard lock(m_lock);
        // Both sides are reduced to true or false first, because two nonzero BOOL values can
        // differ and still mean the same.
        if ((m_bBorder != FALSE) == (bBorder != FALSE))
            return;
        m_bBorder = bBorder;
        // The border takes a pixel from each side of the image area, so images sized for the old
        // area are dropped and the current one is made again.
        SetImageAreaLocked();
        FlushImageCache();
        nCurrent = m_nCurrent;
    }
    // Called after the lock is released, since decoding can take long. An index of -1 yields an
    // empty path and nothing is prepared.
    PrepareSlide(nCurrent);
}

void CQZSlideShowCtrl::SetBorderColor(COLORREF crColor)
{
    Guard lock(m_lock);
    m_crBorder = crColor;
}

void CQZSlideShowCtrl::SetLoop(BOOL bLoop)
{
    Guard lock(m_lock);
    m_bLoop = bLoop;
}

void CQZSlideShowCtrl::SetShuffle(BOOL bShuffle)
{
    Guard lock(m_lock);
    m_bShuffle = bShuffle;
}

void CQZSlideShowCtrl::SetFade(BOOL bFade)
{
    Guard lock(m_lock);
    m_bFade = bFade;
}

void CQZSlideShowCtrl::SetResizeMode(int nMode)
{
    Guard lock(m_lock);
    // A value other than stretch or natural falls back to fit.
    m_nResizeMode = (nMode == resizeStretch || nMode == resizeNatural) ? nMode : resizeFit;
}

void CQZSlideShowCtrl::SetNoEnlarge(BOOL bNoEnlarge)
{
    int nCurrent = -1;
    {
        Guard lock(m_lock);
        if ((m_bNoEnlarge != FALSE) == (bNoEnlarge != FALSE))
            return;
        m_bNoEnlarge = bNoEnlarge;
        FlushImageCache();
        nCurrent = m_nCurrent;
    }
    PrepareSlide(nCurrent);
}

void CQZSlideShowCtrl::SetInterval(int nInterval)
{
    Guard lock(m_lock);
    m_nInterval = nInterval;
    // The fade length is a share of the interval, so the step has to be worked out again before
    // the thread is configured.
    ComputeFadeSteps();
    ConfigureThread();
}

void CQZSlideShowCtrl::SetRect(const RECT& rect)
{
    int nCurrent = -1;
    {
        Guard lock(m_lock);
        if (SameRect(rect, m_rcRect))
            return;
        const RECT before = m_rcArea;
        m_rcRect = rect;
        SetImageAreaLocked();
        // A move without a change of size keeps the cache: DrawImageInArea works out the position
        // from the current area at each paint.
        if (Width(before) == Width(m_rcArea) && Height(before) == Height(m_rcArea))
            return;
        FlushImageCache();
        nCurrent = m_nCurrent;
    }
    PrepareSlide(nCurrent);
}

void CQZSlideShowCtrl::SetOwner(std::unique_ptr<CSlideShowOwner> pOwner)
{
    Guard lock(m_lock);
    m_pOwner = std::move(pOwner);
}

void CQZSlideShowCtrl::SetNotifyCookie(uintptr_t nCookie)
{
    Guard lock(m_lock);
    m_nCookie = nCookie;
}

void CQZSlideShowCtrl::SetClock(const CSlideShowClock* pClock)
{
    m_thread.SetClock(pClock);
}

void CQZSlideShowCtrl::SetImageAreaLocked()
{
    // With a border, a rectangle of 0, 0, 100, 80 leaves an image area of 1, 1, 99, 79.
    m_rcArea = m_rcRect;
    if (!m_bBorder)
        return;
    ++m_rcArea.left;
    ++m_rcArea.top;
    --m_rcArea.right;
    --m_rcArea.bottom;
}

// Reading

RECT CQZSlideShowCtrl::GetRect() const
{
    Guard lock(m_lock);
    return m_rcRect;
}

RECT CQZSlideShowCtrl::GetImageArea() const
{
    Guard lock(m_lock);
    return m_rcArea;
}

std::vector<CString> CQZSlideShowCtrl::GetSlides() const
{
    Guard lock(m_lock);
    return m_slides;
}

int CQZSlideShowCtrl::GetSlideCount() const
{
    Guard lock(m_lock);
    return static_cast<int>(m_slides.size());
}

int CQZSlideShowCtrl::GetCurrentIndex() const
{
    Guard lock(m_lock);
    return m_nCurrent;
}

int CQZSlideShowCtrl::GetPreviousIndex() const
{
    Guard lock(m_lock);
    return m_nPrevious;
}

BOOL CQZSlideShowCtrl::IsPlaying() const
{
    Guard lock(m_lock);
    return m_bPlaying;
}

int CQZSlideShowCtrl::GetInterval() const
{
    Guard lock(m_lock);
    return m_nInterval;
}

int CQZSlideShowCtrl::GetResizeMode() const
{
    Guard lock(m_lock);
    return m_nResizeMode;
}

int CQZSlideShowCtrl::GetAlphaStep() const
{
    Guard lock(m_lock);
    return m_nAlphaStep;
}

int CQZSlideShowCtrl::GetIncomingAlpha() const
{
    Guard lock(m_lock);
    return m_nIncomingAlpha;
}

int CQZSlideShowCtrl::GetOutgoingAlpha() const
{
    Guard lock(m_lock);
    return m_nOutgoingAlpha;
}

BOOL CQZSlideShowCtrl::IsStopPending() const
{
    Guard lock(m_lock);
    return m_bStopPending;
}

std::vector<CString> CQZSlideShowCtrl::GetCachedPaths() const
{
    Guard lock(m_lock);
    std::vector<CString> paths;
    // The paths come out oldest first, which is the order in which they will be evicted.
    for (const std::string& path : m_cacheOrder)
        paths.emplace_back(path.c_str());
    return paths;
}

// The slide list

int CQZSlideShowCtrl::AddSlide(const CString& strPath, int nIndex)
{
    Guard lock(m_lock);
    const int nCount = static_cast<int>(m_slides.size());
    // An index of -1 appends. Others must lie below kMaxSlides, which together with the count
    // check keeps the padded list within the limit.
    if (nCount >= kMaxSlides || nIndex < -1 || nIndex >= kMaxSlides)
        return -1;
    try {
        if (nIndex == -1) {
            m_slides.push_back(strPath);
            return nCount;
        }
        // An index past the end pads the list with empty paths: with 2 slides and index 5, places
        // 2 to 4 become empty and the new slide lands at 5. PrepareSlide skips empty paths.
        if (nIndex > nCount)
            m_slides.resize(nIndex);
        m_slides.insert(m_slides.begin() + nIndex, strPath);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // The slides shown keep their indexes pointing at them.
    if (m_nCurrent >= nIndex)
        ++m_nCurrent;
    // Here nIndex is 0 or more, so an index of -1, meaning no slide, is left as it is.
    if (m_nPrevious >= nIndex)
        ++m_nPrevious;
    return nIndex;
}

void CQZSlideShowCtrl::AddSlides(const std::vector<CString>& paths)
{
    for (const CString& strPath : paths) {
        // A refusal ends the loop, and the slides added up to then stay.
        if (AddSlide(strPath, -1) == -1)
            return;
    }
}

BOOL CQZSlideShowCtrl::RemoveSlide(int nIndex)
{
    int nPrepare = -1;
    {
        Guard lock(m_lock);
        if (!IsIndexLocked(nIndex))
            return FALSE;
        m_slides.erase(m_slides.begin() + nIndex);
        const BOOL bWasCurrent = nIndex == m_nCurrent;
        // Slides behind the removed one move up by one, and the indexes follow them. If the
        // current slide itself goes, its index stays and now names the slide that moved into its
        // place.
        if (m_nCurrent > nIndex)
            --m_nCurrent;
        if (m_nPrevious == nIndex)
            m_nPrevious = -1;
        else if (m_nPrevious > nIndex)
            --m_nPrevious;
        // Needed when the last slide was the current one: with 5 slides and index 4 removed, the
        // index becomes 3. With the list empty it becomes -1.
        ClampIndexesLocked();
        if (!bWasCurrent || m_nCurrent == -1)
            return TRUE;
        nPrepare = m_nCurrent;
    }
    PrepareSlide(nPrepare);
    Redraw();
    return TRUE;
}

void CQZSlideShowCtrl::ClampIndexesLocked()
{
    const int nLast = static_cast<int>(m_slides.size()) - 1;
    // Taking the minimum never raises an index, so -1 survives; an empty list gives nLast as -1
    // and resets both.
    m_nCurrent = std::min(m_nCurrent, nLast);
    m_nPrevious = std::min(m_nPrevious, nLast);
}

void CQZSlideShowCtrl::ClearSlides()
{
    Guard lock(m_lock);
    FlushImageCache();
    m_slides.clear();
    m_nCurrent = -1;
    m_nPrevious = -1;
}

void CQZSlideShowCtrl::ReplaceSlides(const std::vector<CString>& paths)
{
    int nPrepare = -1;
    {
        Guard lock(m_lock);
        FlushImageCache();
        // Paths beyond kMaxSlides are dropped without notice.
        const size_t nCount = std::min(paths.size(), static_cast<size_t>(kMaxSlides));
        m_slides.assign(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(nCount));
        m_nPrevious = -1;
        // The current position is kept, not the current picture: the show stays at the same index
        // in the new list, or at its last slide if that is shorter.
        ClampIndexesLocked();
        nPrepare = m_nCurrent;
    }
    PrepareSlide(nPrepare);
    Redraw();
}

CString CQZSlideShowCtrl::GetSlidePath(int nIndex) const
{
    Guard lock(m_lock);
    return IsIndexLocked(nIndex) ? m_slides[static_cast<size_t>(nIndex)] : CString();
}

CString CQZSlideShowCtrl::GetCurrentSlidePath() const
{
    Guard lock(m_lock);
    return GetSlidePath(m_nCurrent);
}

#ifdef _WIN32
// Only a replacing fill stops the show, silently, while the list is
// emptied; an appending one leaves a playing show playing.
void CQZSlideShowCtrl::FillFromFolder(const CString& strFolder, BOOL bReplace, BOOL bRecursive)
{
    BOOL bWasPlaying = FALSE;
    if (bReplace) {
        {
            Guard lock(m_lock);
            bWasPlaying = m_bPlaying;
            // PauseLocked reports a pause only while this flag is set, so it is cleared first to
            // keep the pause silent.
            m_bPlaying = FALSE;
        }
        Pause();
        ClearSlides();
    }
    for (const CString& strMask : m_fileMasks) {
        CFileInfoArray found;
        found.m_bNoMessagePumping = TRUE;
        found.SearchFolder(strFolder, strMask, bRecursive, sortAsFound, FALSE, nullptr, nullptr);
        for (INT_PTR i = 0; i < found.GetSize(); ++i) {
            if (AddSlide(found[i].m_path, -1) == -1)
                break;
        }
    }
    if (!bReplace || !bWasPlaying)
        return;
    Guard lock(m_lock);
    // Set directly instead of through Play, so no notification is posted. ClearSlides left the
    // index at -1, from which Next goes to slide 0.
    m_bPlaying = TRUE;
    StartThread();
}
#endif

// Navigation and playing

void CQZSlideShowCtrl::GoToSlide(int nIndex)
{
    {
        Guard lock(m_lock);
        if (!IsIndexLocked(nIndex))
            return;
    }
    // The image is decoded without the lock, so the list may change meanwhile; that is why the
    // index is checked a second time below.
    PrepareSlide(nIndex);
    Guard lock(m_lock);
    if (!IsIndexLocked(nIndex))
        return;
    if (m_bFade) {
        // Going to the slide already shown leaves the alphas alone; ShowSlide resets them
        // beforehand when it wants the fade repeated.
        if (nIndex != m_nCurrent)
            ResetFade();
        if (m_bPlaying) {
            m_thread.SetFade(m_bFade);
        } else {
            // The worker runs only until this fade ends.
            StartThread();
            // Set after StartThread, because that clears the flag when it continues a running
            // worker. The lock held here keeps FadeTick from running in between.
            m_bPauseAfterFade = TRUE;
        }
    }
    m_thread.ResetDeadlines();
    // The slide being left becomes the outgoing one that PaintSlides fades away.
    m_nPrevious = m_nCurrent;
    m_nCurrent = nIndex;
    Redraw();
    Notify(notifySlideChanged);
}

BOOL CQZSlideShowCtrl::ShowSlide(int nIndex)
{
    {
        Guard lock(m_lock);
        if (!IsIndexLocked(nIndex))
            return FALSE;
        // GoToSlide would skip this for the current slide, so resetting here makes an explicit
        // request fade in even the slide already on show.
        if (m_bFade)
            ResetFade();
    }
    GoToSlide(nIndex);
    return TRUE;
}

int CQZSlideShowCtrl::NextIndex() const
{
    Guard lock(m_lock);
    return NextIndexLocked();
}

int CQZSlideShowCtrl::NextIndexLocked() const
{
    // With no current slide, -1 + 1 gives slide 0. With 3 slides and index 2, place 3 does not
    // exist, so the answer is 0 when looping and -1 otherwise.
    if (IsIndexLocked(m_nCurrent + 1))
        return m_nCurrent + 1;
    return m_bLoop && !m_slides.empty() ? 0 : -1;
}

void CQZSlideShowCtrl::Next()
{
    int nNext = -1;
    {
        Guard lock(m_lock);
        nNext = NextIndexLocked();
        if (nNext == -1) {
            const BOOL bWasPlaying = m_bPlaying;
            // Cleared before PauseLocked so that the end of the show is reported as finished and
            // not as a pause as well.
            m_bPlaying = FALSE;
            PauseLocked();
            if (bWasPlaying)
                Notify(notifyFinished);
            return;
        }
    }
    GoToSlide(nNext);
}

void CQZSlideShowCtrl::Previous()
{
    int nPrevious = -1;
    {
        Guard lock(m_lock);
        nPrevious = m_nCurrent - 1;
        // This also covers having no current slide, where the difference is -2. An empty looping
        // list gives -1, which GoToSlide rejects.
        if (nPrevious < 0) {
            if (!m_bLoop) {
                m_bPlaying = FALSE;
                PauseLocked();
                return;
            }
            nPrevious = static_cast<int>(m_slides.size()) - 1;
        }
    }
    GoToSlide(nPrevious);
}

void CQZSlideShowCtrl::Random()
{
    int nIndex = -1;
    {
        Guard lock(m_lock);
        // Guards the modulo below against a count of zero.
        if (m_slides.empty())
            return;
        nIndex = static_cast<int>(m_random() % m_slides.size());
    }
    GoToSlide(nIndex);
}

// Each place in turn takes one of the slides not yet placed, picked by the
// generator modulo their count; the slides not yet placed are the tail, so
// a pick is a swap and the whole shuffle is linear.
void CQZSlideShowCtrl::ShuffleLocked()
{
    const size_t nCount = m_slides.size();
    for (size_t i = 0; i < nCount; ++i) {
        // The divisor is at least 1, since i stays below nCount. The last place can only pick
        // itself.
        const size_t nPick = i + m_random() % (nCount - i);
        std::swap(m_slides[i], m_slides[nPick]);
    }
}

void CQZSlideShowCtrl::Play(BOOL bFromStart)
{
    int nFirst = 0;
    {
        Guard lock(m_lock);
        if (m_bPlaying)
            return;
        // Set before GoToSlide, which would otherwise treat this as a single fade and pause the
        // worker when it ends.
        m_bPlaying = TRUE;
        if (m_bShuffle)
            ShuffleLocked();
        // The slides may just have been shuffled, so the kept index names a position and not
        // necessarily the slide shown before.
        nFirst = bFromStart || m_nCurrent == -1 ? 0 : m_nCurrent;
    }
    GoToSlide(nFirst);
    Guard lock(m_lock);
    Notify(notifyPlay);
    StartThread();
}

void CQZSlideShowCtrl::Pause()
{
    Guard lock(m_lock);
    PauseLocked();
}

void CQZSlideShowCtrl::PauseLocked()
{
    // The caller holds the lock. The worker is paused whether or not a show is playing, as it may
    // be running for a single fade; the notification goes out only for a playing show.
    if (m_thread.IsRunning())
        m_thread.Pause();
    if (m_bPlaying)
        Notify(notifyPause);
    m_bPlaying = FALSE;
}

// Never under the lock: the worker may need it to reach its end.
void CQZSlideShowCtrl::Stop()
{
    BOOL bEnded = TRUE;
    if (m_thread.IsRunning()) {
        m_thread.SetKeepRunning(FALSE);
        DWORD nExitCode = 0;
        // The wait is limited to slightly more than one timer period so that the caller is not
        // held up for long.
        bEnded = m_thread.Stop(nExitCode, m_nTimerResolution + 2);
    }
    Guard lock(m_lock);
    if (!bEnded) {
        // The worker did not end in time. The redraw brings about a Paint, which sees this flag
        // and tries the stop again.
        m_bStopPending = TRUE;
        Redraw();
    }
    if (m_bPlaying)
        Notify(notifyPause);
    m_bPlaying = FALSE;
}

void CQZSlideShowCtrl::StartThread()
{
    Guard lock(m_lock);
    ConfigureThread();
    if (m_thread.IsRunning()) {
        // A worker paused or busy with a single fade is reused. Clearing the flag afterwards keeps
        // the end of that fade from pausing the show that now begins.
        m_thread.Continue();
        m_bPauseAfterFade = FALSE;
        return;
    }
    m_thread.Start();
    m_thread.SetPriority(0);
}

void CQZSlideShowCtrl::ConfigureThread()
{
    Guard lock(m_lock);
    m_thread.SetControl(this);
    m_thread.SetWaitPeriod(m_nTimerResolution);
    m_thread.SetInterval(m_nInterval);
    m_thread.SetFade(m_bFade);
    m_thread.SetFadeTick(m_nFadeTick);
    // A worker still ending after a stop that timed out runs on.
    m_thread.SetKeepRunning(TRUE);
}

// Fades

void CQZSlideShowCtrl::ComputeFadeSteps()
{
    Guard lock(m_lock);
    // At an interval of 4000 and a resolution of 10, the fade lasts 600 and the step is 10 / (600
    // / 255), about 4.25, rounded to 4. At 100000 the step would round to 0 and is raised to 1.
    const int nLength = RoundHalfAway(static_cast<unsigned>(m_nInterval) * kFadeShare);
    // No length ends the fade at its first step; a long one still moves.
    m_nAlphaStep =
        nLength <= 0 ? kOpaque : std::clamp(RoundHalfAway(m_nTimerResolution / (nLength / 255.0)), 1, kOpaque);
    m_nFadeTick = m_nTimerResolution;
}

void CQZSlideShowCtrl::ResetFade()
{
    Guard lock(m_lock);
    // The previous slide starts fully opaque and the new one invisible.
    m_nOutgoingAlpha = kOpaque;
    m_nIncomingAlpha = 0;
}

BOOL CQZSlideShowCtrl::FadeTick()
{
    Guard lock(m_lock);
    m_nIncomingAlpha += m_nAlphaStep;
    m_nOutgoingAlpha -= m_nAlphaStep;
    // Steps seldom hit the ends exactly: at 4 a tick, the 64th brings the alphas to 256 and -1.
    // They are then set to exactly 255 and 0, which keeps them in byte range.
    const BOOL bDone = m_nOutgoingAlpha < 1 || m_nIncomingAlpha > kOpaque - 1;
    if (bDone) {
        m_nOutgoingAlpha = 0;
        m_nIncomingAlpha = kOpaque;
        if (m_bPauseAfterFade) {
            m_bPauseAfterFade = FALSE;
            // This pause ends a fade outside a playing show, so the flag is cleared first and no
            // notification is posted.
            m_bPlaying = FALSE;
            PauseLocked();
        }
    }
    Redraw();
    return bDone;
}

// Reporting

void CQZSlideShowCtrl::Redraw()
{
    Guard lock(m_lock);
    // Without an owner the show keeps running, but nothing is invalidated or posted.
    if (m_pOwner != nullptr)
        m_pOwner->Invalidate(m_rcRect);
}

void CQZSlideShowCtrl::Notify(int nCode)
{
    Guard lock(m_lock);
    if (m_pOwner != nullptr)
        m_pOwner->Post(nCode, m_nCookie);
}

// Images

void CQZSlideShowCtrl::PrepareSlide(int nIndex)
{
    CString strPath;
    Layout layout;
    unsigned nGeneration = 0;
    {
        // Path, layout and cache generation are copied together under the lock, so the decoding
        // below works on one consistent state however the settings change meanwhile.
        Guard lock(m_lock);
        strPath = GetSlidePath(nIndex);
        if (strPath.IsEmpty() || m_images.count(Key(strPath)) != 0)
            return;
        layout = {m_rcArea, m_nResizeMode, m_bNoEnlarge};
        nGeneration = m_nCacheGeneration;
    }
    auto pImage = std::make_unique<CISImageEx>();
    const RECT placement = LoadAndPlaceImage(*pImage, strPath, layout);
    Guard lock(m_lock);
    // Decoded for an image area that has changed since, or by another call.
    if (nGeneration != m_nCacheGeneration || m_images.count(Key(strPath)) != 0)
        return;
    // A file that failed to load is cached too, as an empty image. It is not read again until it
    // is evicted or the cache is flushed, and DrawSlideLocked passes over it.
    CacheSlideImage(std::move(pImage), placement, Key(strPath));
}

BOOL CQZSlideShowCtrl::LoadSlideImage(CISImageEx& image, const CString& strPath)
{
    if (image.LoadFromFile(strPath, TRUE, IFT_UNKNOWN, 0) != ISR_OK)
        return FALSE;
    // A GIF with a transparent colour needs the keyed conversion to keep its transparency. If that
    // fails, the plain conversion below is still tried.
    const BOOL bKeyedGif = image.GetSourceType() == IFT_GIF && image.GetGifTransparentIndex() >= 0;
    if (bKeyedGif && image.ConvertTo32BitKeyed() == ISR_OK)
        return TRUE;
    return image.GetBits() == 32 || image.ConvertTo32Bit() == ISR_OK;
}

RECT CQZSlideShowCtrl::LoadAndPlaceImage(CISImageEx& image, const CString& strPath, const Layout& layout)
{
    image.Free();
    if (!LoadSlideImage(image, strPath)) {
        image.Free();
        return {0, 0, 0, 0};
    }
    const RECT placement =
        PlaceImage(image.GetWidth(), image.GetHeight(), layout.area, layout.nMode, layout.bNoEnlarge);
    const int nWidth = Width(placement);
    const int nHeight = Height(placement);
    // Natural mode cuts off what does not fit, from the top left corner; the other modes scale to
    // the placement.
    const int nResult = layout.nMode == resizeNatural
                            ? image.Crop(0, 0, std::min(nWidth, image.GetWidth()), std::min(nHeight, image.GetHeight()))
                            : image.Resize(nWidth, nHeight, 0, FALSE);
    // An empty placement counts as a failure too, whatever the image call answered.
    if (nResult != ISR_OK || nWidth <= 0 || nHeight <= 0) {
        image.Free();
        return {0, 0, 0, 0};
    }
    return placement;
}

RECT CQZSlideShowCtrl::PlaceImage(int nWidth, int nHeight, const RECT& area, int nMode, BOOL bNoEnlarge)
{
    const int nAreaWidth = Width(area);
    const int nAreaHeight = Height(area);
    if (nMode == resizeStretch)
        return area;
    if (nMode == resizeNatural)
        return {area.left, area.top, area.left + std::min(nAreaWidth, nWidth),
                area.top + std::min(nAreaHeight, nHeight)};
    int nPlacedWidth = nWidth;
    int nPlacedHeight = nHeight;
    // With bNoEnlarge, an image smaller than the area both ways keeps its size: 100 by 80 in a 200
    // by 200 area lands at 50, 60. Once one side reaches the area, fitting can no longer enlarge
    // it.
    if (!bNoEnlarge || nWidth >= nAreaWidth || nHeight >= nAreaHeight) {
        const double scale = GetFitScale({0, 0, nWidth, nHeight}, area);
        if (scale <= 0)
            return area;
        // Sizes are truncated, not rounded: at a scale of 0.5, 401 by 300 becomes 200 by 150.
        nPlacedWidth = static_cast<int>(scale * nWidth);
        nPlacedHeight = static_cast<int>(scale * nHeight);
    }
    const LONG nLeft = area.left + (nAreaWidth - nPlacedWidth) / 2;
    const LONG nTop = area.top + (nAreaHeight - nPlacedHeight) / 2;
    return {nLeft, nTop, std::min<LONG>(nLeft + nPlacedWidth, area.right),
            std::min<LONG>(nTop + nPlacedHeight, area.bottom)};
}

void CQZSlideShowCtrl::CacheSlideImage(std::unique_ptr<CISImageEx> pImage, const RECT& placement,
                                       const std::string& path)
{
    // The caller holds the lock. The two maps and the order list must name the same paths, so they
    // are changed together here and in FlushImageCache.
    m_images[path] = std::move(pImage);
    m_placements[path] = placement;
    if (std::find(m_cacheOrder.begin(), m_cacheOrder.end(), path) != m_cacheOrder.end())
        return;
    m_cacheOrder.push_back(path);
    if (m_cacheOrder.size() <= kCacheSize)
        return;
    // Copied, because a reference into the list would dangle after pop_front. Eviction goes by age
    // of entry, not by last use, and one removal is enough since a call adds at most one path.
    const std::string oldest = m_cacheOrder.front();
    m_cacheOrder.pop_front();
    m_images.erase(oldest);
    m_placements.erase(oldest);
}

void CQZSlideShowCtrl::FlushImageCache()
{
    Guard lock(m_lock);
    m_images.clear();
    m_placements.clear();
    m_cacheOrder.clear();
    // Makes PrepareSlide discard an image whose decoding began before this flush.
    ++m_nCacheGeneration;
}

// Painting

void CQZSlideShowCtrl::PaintSlides(CSlideSurface& surface)
{
    Guard lock(m_lock);
    // The recursive lock does not stop the same thread from entering again, so this flag does.
    if (m_bPainting)
        return;
    m_bPainting = TRUE;
    if (m_thread.GetFade()) {
        // The incoming slide goes down first and the outgoing one is blended over it. After 10
        // steps of 4 they are drawn at 40 and 215.
        if (m_nIncomingAlpha <= kOpaque)
            DrawSlideLocked(surface, m_nCurrent, static_cast<BYTE>(std::max(m_nIncomingAlpha, 0)));
        if (m_nOutgoingAlpha >= 0)
            DrawSlideLocked(surface, m_nPrevious, static_cast<BYTE>(std::min(m_nOutgoingAlpha, kOpaque)));
    } else {
        DrawSlideLocked(surface, m_nCurrent, kOpaque);
    }
    m_bPainting = FALSE;
}

// Only what is decoded already: painting never decodes.
void CQZSlideShowCtrl::DrawSlideLocked(CSlideSurface& surface, int nIndex, BYTE nAlpha)
{
    if (!IsIndexLocked(nIndex))
        return;
    const std::string path = Key(m_slides[static_cast<size_t>(nIndex)]);
    const auto image = m_images.find(path);
    if (m_placements.count(path) == 0 || image == m_images.end() || image->second == nullptr ||
        image->second->IsEmpty())
        return;
    DrawImageInArea(surface, *image->second, nAlpha);
}

// Only the part inside the surface's clip box is blended.
void CQZSlideShowCtrl::DrawImageInArea(CSlideSurface& surface, const CISImageEx& image, BYTE nAlpha)
{
    // Centred by the image's own size, so the stored placement is not used for the position.
    const LONG nLeft = m_rcArea.left + (Width(m_rcArea) - image.GetWidth()) / 2;
    const LONG nTop = m_rcArea.top + (Height(m_rcArea) - image.GetHeight()) / 2;
    const RECT destination = {nLeft, nTop, nLeft + image.GetWidth(), nTop + image.GetHeight()};
    RECT visible;
    if (!Intersect(visible, destination, surface.GetClipBox()))
        return;
    if (SameRect(visible, destination)) {
        surface.Blend(image, {nLeft, nTop}, nAlpha);
        return;
    }
    CISImageEx part;
    // The crop is made on a copy so that the cached image stays whole. For an image at 10, 10 to
    // 110, 110 and a clip box from 50, 0 to 200, 200, the part is 40, 0 to 100, 100 and is drawn
    // at 50, 10.
    if (part.CopyFrom(image) != ISR_OK ||
        part.Crop(visible.left - nLeft, visible.top - nTop, visible.right - nLeft, visible.bottom - nTop) != ISR_OK)
        return;
    surface.Blend(part, {visible.left, visible.top}, nAlpha);
}

#ifdef _WIN32
namespace {
class CWindowOwner : public CSlideShowOwner
{
public:
    explicit CWindowOwner(HWND hWnd) : m_hWnd(hWnd) {}
    void Post(int nCode, uintptr_t nCookie) override
    {
        // Posting does not wait for the receiver, so it can be done while the show's lock is held.
        // The window may be gone by now, hence the check.
        if (::IsWindow(m_hWnd))
            ::PostMessageA(m_hWnd, WM_QZ_SLIDESHOW, static_cast<WPARAM>(nCode), static_cast<LPARAM>(nCookie));
    }
    void Invalidate(const RECT& rect) override
    {
        if (::IsWindow(m_hWnd))
            ::InvalidateRect(m_hWnd, &rect, FALSE);
    }

private:
    HWND m_hWnd;
};

class CMemDCSurface : public CSlideSurface
{
public:
    explicit CMemDCSurface(CDIBSMemDC& surface) : m_surface(surface) {}
    RECT GetClipBox() const override
    {
        RECT clip = {0, 0, 0, 0};
        m_surface.GetClipBox(&clip);
        return clip;
    }
    void Blend(const CISImageEx& image, POINT topLeft, BYTE nOpacity) override
    {
        image.DrawAlpha(m_surface, topLeft, nOpacity);
    }

private:
    // Borrowed for the length of one Paint call, not owned.
    CDIBSMemDC& m_surface;
};
}  // namespace

void CQZSlideShowCtrl::SetOwner(HWND hWnd)
{
    // A null window removes the owner.
    SetOwner(hWnd != nullptr ? std::make_unique<CWindowOwner>(hWnd) : nullptr);
}

void CQZSlideShowCtrl::Paint(HWND, CDIBSMemDC* pSurface)
{
    if (pSurface == nullptr)
        return;
    if (IsStopPending()) {
        {
            Guard lock(m_lock);
            // Cleared before Stop, which sets it again if the worker still does not end. Stop must
            // run before the lock is taken for painting.
            m_bStopPending = FALSE;
        }
        Stop();
    }
    Guard lock(m_lock);
    const HDC hDC = pSurface->GetSafeHdc();
    const int nSaved = ::SaveDC(hDC);
    // Rectangle outlines with the pen, so without a border the pen takes the background colour and
    // the edge disappears into the fill.
    const HPEN hPen = ::CreatePen(PS_SOLID, 1, m_bBorder ? m_crBorder : m_crBackground);
    const HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
    if (m_bBackground) {
        ::SetBkMode(hDC, OPAQUE);
        ::SetBkColor(hDC, m_crBackground);
        const HBRUSH hBrush = ::CreateSolidBrush(m_crBackground);
        const HGDIOBJ hOldBrush = ::SelectObject(hDC, hBrush);
        ::Rectangle(hDC, m_rcRect.left, m_rcRect.top, m_rcRect.right, m_rcRect.bottom);
        ::SelectObject(hDC, hOldBrush);
        ::DeleteObject(hBrush);
    } else if (m_bBorder) {
        ::MoveToEx(hDC, m_rcRect.left, m_rcRect.top, nullptr);
        ::LineTo(hDC, m_rcRect.right - 1, m_rcRect.top);
        ::LineTo(hDC, m_rcRect.right - 1, m_rcRect.bottom - 1);
        ::LineTo(hDC, m_rcRect.left, m_rcRect.bottom - 1);
        ::LineTo(hDC, m_rcRect.left, m_rcRect.top);
    }
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hPen);
    CMemDCSurface surface(*pSurface);
    // The slides are blended last, over the fill and the frame.
    PaintSlides(surface);
    ::RestoreDC(hDC, nSaved);
}
#endif
