// The engine of the SlideShow page object. Not a window: it holds the slide
// list, decodes, fits and caches the slides (five at most), paints the
// current slide (and during a cross-fade the previous one) into the page's
// surface and drives its worker thread, which advances the slides and steps
// the fades. It reports to its owner with the codes of Notification; the
// object turns them into script events.
//
// Both threads use the control: one lock guards the list, the indexes, the
// alphas, the flags and the caches. Images are decoded outside it and put
// into the cache under it, so a paint never waits for a decode and never
// sees an image freed. Nothing waits for the worker while holding the lock.
#pragma once

#include "platform/afx/Afx.h"
#include "ui/image/CISImageEx.h"
#include "ui/slideshow/CQZSlideShowThread.h"
#include "ui/slideshow/CRecursiveLock.h"
#include "ui/slideshow/CSlideShowOwner.h"
#include "ui/slideshow/CSlideSurface.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
class CDIBSMemDC;
#endif

class CQZSlideShowCtrl
{
public:
    enum Notification { notifyPlay = 0, notifyPause = 1, notifyFinished = 2, notifySlideChanged = 3 };
    enum ResizeMode { resizeFit = 0, resizeStretch = 1, resizeNatural = 2 };
    static constexpr size_t kCacheSize = 5;
    // Inserting far past the end fills the gap with empty paths; beyond
    // this many slides nothing is added.
    static constexpr int kMaxSlides = 65536;
    static constexpr int kDefaultInterval = 3000;

    CQZSlideShowCtrl();
    // Ends the worker and waits for it; reports nothing.
    virtual ~CQZSlideShowCtrl();
    CQZSlideShowCtrl(const CQZSlideShowCtrl&) = delete;
    CQZSlideShowCtrl& operator=(const CQZSlideShowCtrl&) = delete;

    // Settings (owning thread)
    void SetBackground(BOOL bFill);
    void SetBackgroundColor(COLORREF crColor);
    // A change insets the image area and prepares the current slide again.
    void SetBorder(BOOL bBorder);
    void SetBorderColor(COLORREF crColor);
    void SetLoop(BOOL bLoop);
    void SetShuffle(BOOL bShuffle);
    void SetFade(BOOL bFade);
    // 1 and 2 kept, every other value 0.
    void SetResizeMode(int nMode);
    void SetNoEnlarge(BOOL bNoEnlarge);
    void SetInterval(int nInterval);
    // A new image size flushes the cache and prepares the current slide.
    void SetRect(const RECT& rect);
    void SetOwner(std::unique_ptr<CSlideShowOwner> pOwner);
#ifdef _WIN32
    // Reports to the window by its handle; null reports nowhere.
    void SetOwner(HWND hWnd);
#endif
    void SetNotifyCookie(uintptr_t nCookie);
    // Null: the system's.
    void SetClock(const CSlideShowClock* pClock);

    RECT GetRect() const;
    RECT GetImageArea() const;
    std::vector<CString> GetSlides() const;
    const std::vector<CString>& GetFileMasks() const
    {
        return m_fileMasks;
    }
    int GetSlideCount() const;
    int GetCurrentIndex() const;
    int GetPreviousIndex() const;
    BOOL IsPlaying() const;
    int GetInterval() const;
    int GetResizeMode() const;
    int GetTimerResolution() const
    {
        return m_nTimerResolution;
    }
    int GetAlphaStep() const;
    int GetIncomingAlpha() const;
    int GetOutgoingAlpha() const;
    BOOL IsStopPending() const;
    // The cached paths in the order they entered.
    std::vector<CString> GetCachedPaths() const;
    CQZSlideShowThread& GetThread()
    {
        return m_thread;
    }

    // The slide list (owning thread). Indexes are 0-based; afterwards the
    // current and previous index are -1 or those of existing slides.
    // -1 appends; 0 or more inserts there, past the end after empty paths;
    // -1 for any other index or beyond kMaxSlides.
    int AddSlide(const CString& strPath, int nIndex);
    void AddSlides(const std::vector<CString>& paths);
    // Removing the current slide keeps its position (the last when it was
    // the last) and shows the slide now there.
    BOOL RemoveSlide(int nIndex);
    void ClearSlides();
    // Flushes, replaces the list and keeps the current position when it
    // still exists, else the last one.
    void ReplaceSlides(const std::vector<CString>& paths);
#ifdef _WIN32
    // Appends the files of each mask in turn, sub-folders first when
    // recursing; with bReplace the list is replaced and a playing show goes
    // on with it without a notification; without, the show is left alone.
    void FillFromFolder(const CString& strFolder, BOOL bReplace, BOOL bRecursive);
#endif
    CString GetSlidePath(int nIndex) const;
    CString GetCurrentSlidePath() const;

    // Navigation and playing. Those that start, pause or stop the worker
    // throw CThreadException when the thread operation fails.
    void GoToSlide(int nIndex);
    BOOL ShowSlide(int nIndex);
    int NextIndex() const;
    void Next();
    void Previous();
    void Random();
    void Play(BOOL bFromStart);
    void Pause();
    void Stop();
    void StartThread();
    void ConfigureThread();

    // Painting (owning thread)
#ifdef _WIN32
    // Background or border, then the slides; a stop that timed out is
    // repeated first.
    void Paint(HWND hWnd, CDIBSMemDC* pSurface);
#endif
    void PaintSlides(CSlideSurface& surface);

    // Images. PrepareSlide is the one place that decodes: outside the lock,
    // the result cached under it unless the cache was flushed meanwhile.
    void PrepareSlide(int nIndex);
    void FlushImageCache();
    // The target rectangle of an image of that size in the image area.
    static RECT PlaceImage(int nWidth, int nHeight, const RECT& area, int nMode, BOOL bNoEnlarge);

    // Fades
    void ComputeFadeSteps();
    void ResetFade();
    // One step; TRUE when the fade is done.
    BOOL FadeTick();

protected:
    // Reads the file as a 32-bit image (a keyed GIF with its key clear).
    virtual BOOL LoadSlideImage(CISImageEx& image, const CString& strPath);

private:
    typedef std::lock_guard<CRecursiveLock> Guard;
    struct Layout
    {
        RECT area;
        int nMode;
        BOOL bNoEnlarge;
    };

    BOOL IsIndexLocked(int nIndex) const
    {
        return nIndex >= 0 && nIndex < static_cast<int>(m_slides.size());
    }
    int NextIndexLocked() const;
    void SetImageAreaLocked();
    // Flush and prepare the current slide again after the image area changed.
    void RelayoutLocked();
    void ClampIndexesLocked();
    RECT LoadAndPlaceImage(CISImageEx& image, const CString& strPath, const Layout& layout);
    void CacheSlideImage(std::unique_ptr<CISImageEx> pImage, const RECT& placement, const std::string& path);
    void DrawSlideLocked(CSlideSurface& surface, int nIndex, BYTE nAlpha);
    void DrawImageInArea(CSlideSurface& surface, const CISImageEx& image, BYTE nAlpha);
    void PauseLocked();
    void Redraw();
    void Notify(int nCode);
    void ShuffleLocked();

    mutable CRecursiveLock m_lock;
    std::map<std::string, std::unique_ptr<CISImageEx>> m_images;
    std::map<std::string, RECT> m_placements;
    std::deque<std::string> m_cacheOrder;
    unsigned m_nCacheGeneration = 0;  // a flush makes decodes under way stale
    BOOL m_bPauseAfterFade = FALSE;
    int m_nPrevious = -1;
    BOOL m_bStopPending = FALSE;
    BOOL m_bNoEnlarge = FALSE;
    BOOL m_bBackground = FALSE;
    COLORREF m_crBackground = 0;
    BOOL m_bBorder = TRUE;
    COLORREF m_crBorder = 0;
    std::vector<CString> m_fileMasks;
    std::vector<CString> m_slides;
    BOOL m_bLoop = FALSE;
    BOOL m_bShuffle = FALSE;
    BOOL m_bPainting = FALSE;
    RECT m_rcRect = {0, 0, 0, 0};
    RECT m_rcArea = {0, 0, 0, 0};
    int m_nResizeMode = resizeFit;
    int m_nCurrent = -1;
    std::unique_ptr<CSlideShowOwner> m_pOwner;
    int m_nInterval = kDefaultInterval;
    BOOL m_bPlaying = FALSE;
    BOOL m_bFade = FALSE;
    int m_nTimerResolution;
    int m_nFadeTick = 256;
    int m_nAlphaStep = 1;
    int m_nOutgoingAlpha = 255;
    int m_nIncomingAlpha = 0;
    uintptr_t m_nCookie = 0;
    std::minstd_rand m_random;
    CQZSlideShowThread m_thread;
};
