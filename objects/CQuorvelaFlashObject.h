// A Flash movie on a page, played by the Shockwave Flash control in a child
// window "FlashWindow". The control exists from the first paint of the
// shown page or dialog until DestroyControl; without a movie file, or
// without the control, the placeholder shows instead. Its events reach
// scripts as "On FSCommand" and "On FlashCall", handed here by the page
// view and the dialog windows; the last FSCommand stays here.
#pragma once

#include "objects/CQuorvelaBaseObject.h"

class CShockwaveFlash;

class CQuorvelaFlashObject : public CQuorvelaBaseObject
{
    DECLARE_SERIAL(CQuorvelaFlashObject)

public:
    CQuorvelaFlashObject();
    ~CQuorvelaFlashObject() override;

    // Stream after the head: version (written as 1, ignored), FlashFile,
    // AutoStart, Loop, Menu, DeviceFont, OverrideBackground,
    // BGOverrideColor, Alignment, Quality, ScalingMode, three reserved
    // fields (int, int, string).
    void Serialize(CArchive& ar) override;
    // Moves an existing control to the rectangle; otherwise makes and sets
    // up a new one for the resolved movie, or paints the placeholder (file
    // missing, control not made, no id left).
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    // Gives the id back and destroys the control.
    void DestroyControl() override;
    CWnd* GetControlWnd(BOOL bExisting) const override;
    void OnParentResize(int nWidth, int nHeight) override;
    // Only the window's disabled style changes; the control is not told.
    void EnableObjectWindow(BOOL bEnable) override;

#ifdef _WIN32
    // The control's events: the command is kept and "On FSCommand" runs;
    // "On FlashCall" runs with the request. The texts are passed as locals
    // that read back as the very bytes given.
    void OnFSCommand(LPCTSTR pszCommand, LPCTSTR pszArgs);
    void OnFlashCall(LPCTSTR pszRequest);
    // The control while its window exists, else null.
    CShockwaveFlash* GetLiveControl() const;
    CShockwaveFlash* GetControl() const
    {
        return m_pControl;
    }
#endif
    // The control's alignment bits for an alignment 0 to 8 (anything else
    // centres), and its 0xRRGGBB background for this object (-1 keeps the
    // movie's own).
    static long AlignmentMask(int nAlignment);
    long ControlBackground() const;
    // "low", "high", "autolow", "autohigh" for 0 to 3; null otherwise.
    static LPCTSTR QualityText(int nQuality);

    CString m_strFlashFile;
    int m_bAutoStart = 1;
    int m_bLoop = 1;
    int m_bMenu = 1;
    int m_bDeviceFont = 0;
    int m_bOverrideBackground = 0;
    COLORREF m_crBGOverrideColor = 0xFFFFFF;
    int m_nAlignment = 0;
    int m_nQuality = 3;
    int m_nScalingMode = 0;
    int m_nReserved6 = 0;
    int m_nReserved7 = 1;
    CString m_strReserved8;
    // The last FSCommand the control raised.
    CString m_strLastFSCommand;
    CString m_strLastFSArgs;
    // Asked of the next control made, instead of following AutoStart.
    int m_bPendingPlay = 0;
    int m_bPendingStop = 0;
    int m_nControlId = 0;

private:
#ifdef _WIN32
    BOOL CreateControl(CWnd* pParent, const CString& strMovie);
    void SetUpControl(const CString& strMovie);
    void PaintPlaceholder(CDC* pDC, const CString& strName, BOOL bMissing) const;

    CShockwaveFlash* m_pControl = nullptr;
#endif
};
