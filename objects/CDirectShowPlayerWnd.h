// The window of a Video object and of the intro video: a movie rendered by
// its CDirectShowWnd child above an optional control bar with play, pause
// and stop buttons, a seek slider and a time text. The bar is drawn with
// plain GDI shapes or with a skin strip of fifteen square tiles. A periodic
// multimedia timer keeps the slider and the time current: its callback only
// posts to the window, whose UI thread does the rest.
#pragma once

#include "platform/afxwin/CBrush.h"
#include "platform/afxwin/CReleasableWnd.h"
#include "ui/image/CISImageEx.h"
#include "ui/messages/EngineMessages.h"
#include "ui/slider/CSkinnedSlider.h"

#include <optional>

class CDirectShowWnd;
class CQuorvelaVideoObject;

const UINT kSeekSliderId = 888;

class CDirectShowPlayerWnd : public CReleasableWnd<CWnd>
{
public:
    // A script raised by the player or its video window runs inside one:
    // a release asked for meanwhile waits until it ends.
    class ScriptScope
    {
    public:
        explicit ScriptScope(CDirectShowPlayerWnd* pPlayer);
        ScriptScope(const ScriptScope&) = delete;
        ScriptScope& operator=(const ScriptScope&) = delete;

    private:
        std::optional<HandlerScope> m_scope;
    };

    CDirectShowPlayerWnd() = default;
    ~CDirectShowPlayerWnd() override;

    // The child window "VideoWindow" with the look set beforehand.
    BOOL CreatePlayer(DWORD style, const RECT& rect, CWnd* pParent, UINT nId);

    // Each answers 0 (FALSE, 0.0) and does nothing without a video window.
    BOOL Play();
    BOOL Pause();
    BOOL Stop();
    int GetState();
    BOOL CanSeek();
    BOOL Seek(double seconds);
    double GetCurrentPos();
    double GetLength();
    long GetVolume();
    BOOL SetVolume(long nVolume);
    void SetFileName(BOOL bLoop);
    BOOL SetFullScreen(BOOL bOn);
    BOOL IsFullScreen();
    BOOL LoadMovie(LPCTSTR pszPath);
    // Plays once the messages before it have been handled.
    void PostPlay();

    // The video window while it exists as a window; null otherwise.
    CDirectShowWnd* GetVideoWnd() const;
    // Drops the skin tiles the slider borrows.
    void FreeSkin();
    // "mm:ss" of a time in seconds, as the bar shows it.
    static CString FormatTime(double seconds);
    // The bar text of a time mode (1 elapsed, 2 length, 3 both); empty for 0.
    static CString FormatTimeText(int nMode, double elapsed, double length);
    // A movie's frame size, measured by a hidden player on the main window:
    // 100 x 100 when the movie cannot be opened, 100 x 50 when no player
    // can be made; 25 higher with the control bar.
    static SIZE MeasureMovie(LPCTSTR pszPath, BOOL bControlBar);

    // The look, set by the owner before the window is made.
    BOOL m_bKeepAspect = TRUE;
    BOOL m_bShowButtons = TRUE;
    BOOL m_bShowSlider = TRUE;
    int m_nTimeMode = 1;
    COLORREF m_crBackground = 0;
    COLORREF m_crBar = 0xC0C0C0;
    COLORREF m_crText = 0;
    BOOL m_bShowBar = TRUE;
    long m_nVolume = 0;  // given to the video window before every load
    CString m_strSkinName;
    CQuorvelaVideoObject* m_pOwnerObject = nullptr;

    // What the last paint laid out, and the state it keeps.
    int m_nTileSize = 16;
    BOOL m_bSkinLoaded = FALSE;
    CRect m_rcButtons[3];
    int m_nButtonStates[3] = {};
    CRect m_rcTime;
    CRect m_rcBar;
    CRect m_rcVideo;
    BOOL m_bHideVideo = FALSE;
    CString m_strTitle;
    long m_nNativeWidth = 100;
    long m_nNativeHeight = 100;
    BOOL m_bSeekClick = FALSE;
    CSkinnedSlider m_slider;

    enum Button { buttonPlay, buttonPause, buttonStop };
    enum ButtonState { stateNormal, stateHover, statePressed };

protected:
    int OnCreate(LPCREATESTRUCTA pCreate);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnBarTick(WPARAM, LPARAM);
    LRESULT OnAutoPlay(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    void StartTimer();
    void StopTimer();
    void LoadSkin();
    BOOL CutSkin(CISImageEx& strip);
    CString SkinPath() const;
    void LayOutBar(CDC& dc, const CRect& client);
    void PlaceVideo();
    void PaintButtons(CDC& dc);
    void PaintGdiButton(CDC& dc, int nButton);
    void PlaceSlider(const CRect& client);
    void TrackButtons(CPoint point, BOOL bDown);
    void ForwardToParent(UINT message, UINT flags, CPoint point);
    BOOL RunButton(int nButton);

    CDirectShowWnd* m_pVideo = nullptr;
    CISImageEx m_tiles[15];
    CString m_strFailedSkin;  // a skin that did not load is not tried again until the name changes
    CBrush m_barBrush;
    UINT m_nTimerId = 0;
};
