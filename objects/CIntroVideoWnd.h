// A window of its own that shows one piece of content (a video, a Flash
// movie or an image) and keeps its caller waiting until the content ends,
// the user skips it, the time runs out or the window is destroyed. The
// project's intro and the Dialog library's splash windows use it; the
// caller creates and places the window and destroys it afterwards.
#pragma once

#include "platform/afxwin/AfxWin.h"
#include "platform/afxwin/EventSinkMap.h"
#include "ui/image/CISImageEx.h"

#include <functional>
#include <memory>

class CDirectShowPlayerWnd;
class CShockwaveFlash;

class CIntroVideoWnd : public CWnd
{
public:
    enum Kind { kindVideo = 0, kindFlash = 1, kindImage = 2 };
    enum Layout { layoutHalf = 0, layoutOwnSize = 1, layoutDouble = 2, layoutWindow = 3, layoutContentSize = 4 };
    // The child id of the intro's own Flash control, as its events name it.
    enum { kFlashControlId = 999, kVideoControlId = 998 };
    // The longest display time taken; longer ones are held there.
    static constexpr int kMaxSeconds = 24 * 60 * 60;

    CIntroVideoWnd();
    ~CIntroVideoWnd() override;

    // Shows the content of the kind and returns when it has ended; other
    // kinds return at once.
    void Start();

    // The content's own size at (0, 0): a video's frame (through
    // m_videoFrameSize), a Flash movie's header, else the content size
    // fields, an image's pixels, else 0 x 0.
    CRect GetContentSize() const;
    // The content's rectangle in the client area by the layout mode.
    CRect GetContentRect() const;
    CRect CenterRect(const CSize& size) const;
    void FillBackground();

    // The Flash control's FSCommand: "quit" in any case ends the content.
    void OnFSCommand(UINT nId, LPCTSTR pszCommand, LPCTSTR pszArgs);

    // A display time in seconds as the loop counts it: NaN and negatives 0,
    // at most kMaxSeconds.
    static int ClampSeconds(double seconds);

    int m_nContentWidth = 0;
    int m_nContentHeight = 0;
    int m_nWindowWidth = 0;
    int m_nWindowHeight = 0;
    COLORREF m_crBackground = 0xFFFFFF;
    BOOL m_bClickToSkip = TRUE;
    int m_nWindowMode = 0;
    int m_nLayoutMode = layoutDouble;
    CString m_strFile;  // resolved by the caller
    BOOL m_bShow = FALSE;
    int m_nKind = -1;
    BOOL m_bBorder = FALSE;
    BOOL m_bCaption = FALSE;
    CString m_strTitle;
    BOOL m_bQuit = FALSE;
    BOOL m_bTimeLimit = FALSE;
    int m_nTimeLimit = 0;  // seconds
    // The runtime's answer for a movie's frame size; without one a video
    // takes the content size fields.
    std::function<CSize(const CString&)> m_videoFrameSize;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    void PlayVideo();
    void PlayFlash();
    void ShowImage();
    // Pumps the thread's messages until `ended` answers true, a skip, the
    // time limit or the window's end.
    void WaitUntil(const std::function<bool()>& ended);

    CISImageEx m_image;
};
