// A QuickTime movie on a page, played by the QuickTime control in a child
// window "QTWindow" (CQTControl). The control exists from the first paint
// of the shown page or dialog until DestroyControl, with an id of the
// kind's pool that names this object, so that its events find it; the open
// movie is driven through its movie object (CQTMovie). Without the movie file or
// the player the placeholder shows. The control's events become "On Rate
// Change", "On Movie End", "On Error" and the three mouse events.
//
// Movie operations answer a code: 0 done, 7000 no control window, 7001 no
// movie open; a refused call throws COleDispatchException to the caller.
#pragma once

#include "objects/CQuorvelaBaseObject.h"

#include <memory>

class CQTControl;
class CQTMovie;

class CQuorvelaQuickTimeObject : public CQuorvelaBaseObject
{
    DECLARE_SERIAL(CQuorvelaQuickTimeObject)

public:
    static const int kErrorNoControl = 7000;
    static const int kErrorNoMovie = 7001;
    // Full-screen notifications of the control.
    static const long kEnteredFullScreen = 4097;
    static const long kLeftFullScreen = 4098;

    CQuorvelaQuickTimeObject();
    ~CQuorvelaQuickTimeObject() override;

    // Stream after the head: version (written as 1, ignored), MovieFile,
    // SizingMode, BorderStyle (both through their setters' rules), Loop,
    // Autostart, ShowControls, FullScreen (a byte each), the full-screen
    // flags, sizing and monitor, BackgroundColor, UseBackgroundColor (a
    // byte), HighlightSoundFile, ClickSoundFile, HighlightSound, ClickSound.
    void Serialize(CArchive& ar) override;
    // Places an existing control (not while full screen or hidden) and
    // paints the background under it; otherwise makes one for the movie
    // file, opens the movie and sets it up, or paints the placeholder.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    // Unloads the movie, destroys the control and gives its id back.
    void DestroyControl() override;
    CWnd* GetControlWnd(BOOL bExisting) const override;
    void OnParentResize(int nWidth, int nHeight) override;
    // The pointer's states and sounds: 1 over, 3 pressed; 0 while hidden.
    void OnMouseOver(CWnd* pWnd, int x, int y) override;
    void OnMouseNotOver(CWnd* pWnd, int x, int y) override;
    void OnLButtonDown(CWnd* pWnd, int x, int y) override;
    void OnLButtonUp(CWnd* pWnd, int x, int y) override;

    // The setters' rules: sizing 2, 3 and 4 kept, anything else 1; border
    // 0 and 1 kept, anything else 2; full-screen sizing 1, 3 and 4 kept,
    // anything else 2.
    void SetSizingMode(int nMode) { m_nSizingMode = nMode >= 2 && nMode <= 4 ? nMode : 1; }
    void SetBorderStyle(int nStyle) { m_nBorderStyle = nStyle == 0 || nStyle == 1 ? nStyle : 2; }
    static int FullScreenSizingRule(int nMode) { return nMode == 1 || nMode == 3 || nMode == 4 ? nMode : 2; }

#ifdef _WIN32
    // The control while its window exists, else null.
    CQTControl* GetLiveControl() const;
    // The open movie, or null.
    CQTMovie* GetMovie() const;
    // 7000 without a control window, 7001 without a movie, else 0.
    int CheckMovieReady() const;

    // Each stores, then hands the value to a live control.
    void SetShowControls(BOOL bShow);
    void SetFullScreen(BOOL bFullScreen);
    void SetFullScreenFlags(int nFlags);
    void SetFullScreenSizing(int nMode);
    void SetFullScreenMonitor(int nMonitor);
    // Stores the path; asked to open while the control exists, lets the
    // open movie go, opens the file and takes its movie, which gets the
    // listeners of its events once.
    void SetMovieFile(const CString& strFile, BOOL bOpen);
    // Stores loop and autostart and opens the file; FALSE when no movie is
    // open then. The movie then plays automatically or not, at rate 1 when
    // autostart is on, and loops or not.
    BOOL LoadFile(const CString& strFile, BOOL bAutostart, BOOL bLoop, int* pCode = nullptr);
    BOOL Play(double rate, int* pCode = nullptr);
    BOOL Pause(int* pCode = nullptr);
    float GetRate(int* pCode = nullptr);
    BOOL IsPlaying();
    float GetVolume(int* pCode = nullptr);
    BOOL SetVolume(float volume, int* pCode = nullptr);
    BOOL GetMute(int* pCode = nullptr);
    BOOL SetMute(BOOL bMute, int* pCode = nullptr);
    // Seconds: the movie's units over its time scale; 0 without a movie or
    // a time scale.
    double GetLength(int* pCode = nullptr);
    double GetCurrentPos(int* pCode = nullptr);
    // The time put to the seconds in the movie's units, truncated and kept
    // within what the movie can take.
    BOOL Seek(double seconds, int* pCode = nullptr);
    void SetVisible(BOOL bVisible);
    void SetEnabled(BOOL bEnabled);

    // The control's events, by the page view and the dialog windows.
    // A movie's state event: 'rate' runs "On Rate Change" with the new rate
    // its parameter object holds, 'mend' "On Movie End".
    void OnQTEvent(long nEventId, LPDISPATCH pParameters);
    // The code is taken as a signed 16-bit value.
    void OnError(long nCode, long nOrigin);
    // Entering full screen hides the object, leaving shows it again.
    void OnFullScreenChange(long nNotification);
    // Button, modifier bits (1 shift, 2 ctrl, 4 alt) and the position in
    // the control.
    void OnMouseButtonDown(short nButton, short nShift, short x, short y);
    void OnMouseButtonUp(short nButton, short nShift, short x, short y);
    // The first only learns whether there is a script; later ones run it.
    void OnMouseMove(short nButton, short nShift, short x, short y);
#endif

    CString m_strMovieFile;
    int m_nSizingMode = 2;
    int m_nBorderStyle = 1;
    BYTE m_bLoop = 0;
    BYTE m_bAutostart = 0;
    BYTE m_bShowControls = 0;
    BYTE m_bFullScreen = 0;
    int m_nFullScreenFlags = 6;
    int m_nFullScreenSizing = 2;
    int m_nFullScreenMonitor = 0;
    COLORREF m_crBackgroundColor = 0;
    BYTE m_bUseBackgroundColor = 1;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
    int m_nHighlightSound = 0;
    int m_nClickSound = 0;
    // -1 not yet known, 0 no "On Mouse Move" script, 1 one.
    int m_nMouseMoveScript = -1;
    int m_nControlId = 0;

private:
#ifdef _WIN32
    BOOL CreateControl(CWnd* pParent);
    void SetUpControl();
    void PaintPlaceholder(CDC* pDC, const CString& strMovie, BOOL bMissing) const;
    void ReleaseMovie();
    void FireMouseEvent(LPCTSTR pszEvent, short nButton, short nShift, short x, short y);

    std::unique_ptr<CQTControl> m_pControl;
    std::unique_ptr<CQTMovie> m_pMovie;
#endif
};
