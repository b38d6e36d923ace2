// The SlideShow object: image files shown one after the other inside its
// rectangle, optionally cross-faded, looped and shuffled, by an embedded
// slide show control that paints into the page and runs its own worker. It
// raises "On Play", "On Pause", "On Finished" and "On Slide Changed" when
// the control reports (WM_USER+89), and reacts to the pointer like an
// image. Indexes here are 0-based, -1 for none.
//
// The image-file list is what the record keeps; the control's slide list is
// its working copy, set up from it at the first draw and refreshed into it
// after each script change. A failure of the worker thread never leaves the
// object: its text is shown once and the show stopped.
#pragma once

#include "objects/CQuorvelaPointerObject.h"
#include "ui/slideshow/CQZSlideShowCtrl.h"

#include <vector>

class CQuorvelaSlideShowObject : public CQuorvelaPointerObject
{
    DECLARE_SERIAL(CQuorvelaSlideShowObject)

public:
    enum State { stateIdle = 0, stateOver = 1, statePressed = 3 };
    enum Direction { navigateFirst = 0, navigateLast = 1, navigateNext = 2, navigatePrevious = 3, navigateRandom = 4 };

    CQuorvelaSlideShowObject();
    ~CQuorvelaSlideShowObject() override;

    // Stream after the head: schema (written as 1, ignored), image files,
    // background style, background colour, border style, border colour,
    // resize mode, interval, auto start, loop, shuffle, transitions, no
    // enlarge, highlight sound file, click sound file, highlight sound,
    // click sound.
    void Serialize(CArchive& ar) override;
    // Sets the control up at the first draw (auto start plays it, else the
    // first slide shows), follows a moved rectangle and paints into the
    // page's surface; nothing while hidden.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    // Stops the show; the next draw sets the control up again.
    void DestroyControl() override;
    CWnd* GetControlWnd(BOOL) const override { return nullptr; }

    // For the script library.
    int GetSlideCount();
    int GetCurrentSlide();
    // The current index afterwards; other directions do nothing.
    int Navigate(int nDirection);
    BOOL GoToSlide(int nIndex);
    // Plays from the current slide (the first when none).
    void Play();
    // Pauses the worker; "On Pause" follows when it was playing.
    void Stop();
    // Ends the worker (the page is left).
    void Pause();
    BOOL IsPlaying();
    std::vector<CString> GetImageFiles();
    CString GetImagePath(int nIndex);
    int AddSlide(const CString& strPath, int nIndex);
    // -1 removes every slide and gives FALSE.
    BOOL DeleteSlide(int nIndex);
#ifdef _WIN32
    void FillFromFolder(const CString& strFolder, BOOL bReplace, BOOL bRecursive);
#endif
    // The paths as given, not resolved; the show pauses.
    void SetImageFiles(const std::vector<CString>& paths);
    void SetBackgroundStyle(int nStyle);
    void SetBackgroundColor(COLORREF crColor);
    void SetBorderStyle(int nStyle);
    void SetBorderColor(COLORREF crColor);
    void SetInterval(int nInterval);
    void SetResizeMode(int nMode);
    void SetLoop(int bLoop);
    void SetShuffle(int bShuffle);
    void SetTransitions(int bTransitions);
    void SetNoEnlarge(int bNoEnlarge);
    // A notification of the control, for the page view and the dialog
    // windows: the event of the code; nothing while disabled.
    void OnSlideShowNotify(int nCode);

    CQZSlideShowCtrl& GetControl()
    {
        return m_control;
    }
    BOOL IsInitialised() const
    {
        return m_bInitialised;
    }

    CStringList m_imageFiles;
    int m_nBackgroundStyle = 0;  // 0 fills the rectangle, anything else shows the page
    COLORREF m_crBackground = 0;
    int m_nBorderStyle = 0;
    COLORREF m_crBorder = 0;
    int m_nResizeMode = 0;
    int m_nInterval = CQZSlideShowCtrl::kDefaultInterval;
    int m_bAutoStart = 1;
    int m_bLoop = 1;
    int m_bShuffle = 0;
    int m_bTransitions = 0;
    int m_bNoEnlarge = 0;

private:
    // The control with the image files as its slides, before the first draw
    // too, so a script's change never loses the record's files.
    CQZSlideShowCtrl& Slides();
    void LoadSlidesFromFiles();
    void RefreshImageFiles();
    void SetUpControl(CWnd* pWnd);
    // Runs a control operation that may start, pause or stop the worker.
    template <class Operation>
    void Guarded(Operation operation);
    void ReportThreadFailure(CThreadException* pException);
    CString Resolve(const CString& strPath) const;

    CQZSlideShowCtrl m_control;
    int m_bInitialised = 0;
    BOOL m_bSlidesLoaded = FALSE;
    BOOL m_bFailureShown = FALSE;
};
