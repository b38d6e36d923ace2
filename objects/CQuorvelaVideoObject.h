// A movie on a page (type 5), played in a video player window that lies on
// the page or dialog while it is shown: the file, the player's look
// (scaling, control bar, skin, colours, time text), mouse-over and click
// sounds, a window shape from a mask image, and the events "On Play",
// "On Pause", "On Stop" and "On Finish", which the player raises.
#pragma once

#include "objects/CQuorvelaBaseObject.h"

#ifdef _WIN32
#include "ui/image/CShapedWindowRgn.h"
#endif

class CDirectShowPlayerWnd;

class CQuorvelaVideoObject : public CQuorvelaBaseObject
{
    DECLARE_SERIAL(CQuorvelaVideoObject)

public:
    CQuorvelaVideoObject();
    ~CQuorvelaVideoObject() override;

    // Stream after the head: version (written as 1, ignored), VideoFile,
    // AutoStart, HighlightSound, HighlightSoundFile, ClickSound,
    // ClickSoundFile, Loop, CPStyle, SkinFile, ScalingMode, ControlButtons,
    // Slider, CPTime, StageColor, PanelColor, TextColor, Border, MaskFile,
    // FitToObject, ApplyCustomMask.
    void Serialize(CArchive& ar) override;
    // Makes the player the first time, for an existing file or no file at
    // all, and starts it once the paint is over; a missing file or a player
    // that cannot be made paints the placeholder instead.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    void DestroyControl() override;
    void OnMouseOver(CWnd* pWnd, int x, int y) override;
    void OnMouseNotOver(CWnd* pWnd, int x, int y) override;
    void OnLButtonDown(CWnd* pWnd, int x, int y) override;
    void OnLButtonUp(CWnd* pWnd, int x, int y) override;
    void OnRButtonDown(CWnd*, int, int) override {}
    void OnRButtonUp(CWnd*, int, int) override {}
    // Inside the rectangle and not outside the mask.
    BOOL HitTest(const POINT& point, CWnd* pWnd) const override;
    BOOL HitTestInView(const POINT& point, CWnd* pWnd) const override { return HitTest(point, pWnd); }
    CWnd* GetControlWnd(BOOL bExisting) const override;
    void OnParentResize(int nWidth, int nHeight) override;
    // A new size reshapes the player: a fitted mask is built for it.
    void OnSizeSet() override;

    // The player while its window exists; null otherwise.
    CDirectShowPlayerWnd* GetLivePlayer() const;
    // Whether a point, relative to the page, lies outside the window's shape.
    BOOL IsPointOutsideMask(int x, int y) const;
    // Builds the shape from MaskFile, at the object's size when FitToObject.
    void ApplyMask();
    // Gives the built shape to the player's window, or takes it away.
    void ApplyMaskToPlayer();
    void RemoveMaskFromPlayer();

    enum PanelStyle { panelNone = 0, panelStandard = 1, panelSkinned = 2 };

    CString m_strVideoFile;
    int m_bAutoStart = 1;
    int m_nHighlightSound = 0;
    CString m_strHighlightSoundFile;
    int m_nClickSound = 0;
    CString m_strClickSoundFile;
    int m_bLoop = 0;
    int m_nCPStyle = panelSkinned;
    CString m_strSkinFile = "QVS-Gray";
    int m_nScalingMode = 1;
    int m_bControlButtons = 1;
    int m_bSlider = 1;
    int m_nCPTime = 1;
    COLORREF m_crStageColor = 0;
    COLORREF m_crPanelColor;
    COLORREF m_crTextColor;
    int m_bBorder = 0;
    CString m_strMaskFile;
    int m_bFitToObject = 1;
    int m_bApplyCustomMask = 0;

    enum State { stateIdle = 0, stateOver = 1, statePressed = 4 };

private:
#ifdef _WIN32
    BOOL CreatePlayer(CWnd* pParent);
    void PaintPlaceholder(CDC* pDC, int nReason) const;
    CString ResolvedVideoFile() const;

    CDirectShowPlayerWnd* m_pPlayer = nullptr;
    int m_nControlId = 0;
    CShapedWindowRgn m_mask;
#endif
};
