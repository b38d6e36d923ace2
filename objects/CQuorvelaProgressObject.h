// A progress bar on a page: a range, a step, an orientation, smooth or in
// blocks, optional custom colours with a shaded look, and a caption in its
// own font. Its bar exists while its page or dialog is shown and holds the
// position, so the position does not outlive the bar; a click on the bar
// raises "On Click".
#pragma once

#include "objects/CQuorvelaBaseObject.h"
#include "ui/font/CQZFont.h"

#ifdef _WIN32
#include "ui/progress/CQZProgressCtrl.h"
#endif

class CQuorvelaProgressObject : public CQuorvelaBaseObject
#ifdef _WIN32
    ,
                                private CQZProgressCtrl::Owner
#endif
{
    DECLARE_SERIAL(CQuorvelaProgressObject)

public:
    CQuorvelaProgressObject();
    ~CQuorvelaProgressObject() override;

    // Stream after the head: version (written as 1, ignored), Orientation,
    // Style, MaxRange, MinRange, Step, BarColor, BackgroundColor,
    // TextColor, Text, XPStyle, UseCustomColors (1 byte), font.
    void Serialize(CArchive& ar) override;
    // Creates the bar the first time (range and step as stored, no
    // position), afterwards moves it when the rectangle changed; then
    // shows or hides it by Visible. A failed creation is tried again at the
    // next paint.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    // Gives the id back and lets the bar go; a bar whose own click runs the
    // script that destroys it goes once the click has been handled.
    void DestroyControl() override;
    CWnd* GetControlWnd(BOOL bExisting) const override;
    void OnParentResize(int nWidth, int nHeight) override;
    CString GetObjectText() const override { return m_strText; }
    // Shows or hides the bar's window when it exists.
    void ShowControl(BOOL bShow);

#ifdef _WIN32
    // The bar, or null while it has no window.
    CQZProgressCtrl* GetLiveControl() const;
#endif

    enum Orientation { orientHorizontal = 0, orientVertical = 1 };
    enum Style { styleBlocks = 0, styleSmooth = 1 };

    int m_nOrientation = orientHorizontal;
    int m_nStyle = styleBlocks;
    int m_nMaxRange = 100;  // both reach the bar as 16-bit values
    int m_nMinRange = 0;
    int m_nStep = 10;
    COLORREF m_crBarColor = 0x2BD228;
    COLORREF m_crBackgroundColor = 0xFFFFFF;
    COLORREF m_crTextColor = 0;
    CString m_strText;
    int m_bXPStyle = 0;
    CQZFont m_font;
    BYTE m_bUseCustomColors = 0;

private:
#ifdef _WIN32
    void OnProgressClick() override;
    BOOL CreateControl(CWnd* pParent);
    void SetUpControl();

    CQZProgressCtrl* m_pControl = nullptr;
    int m_nControlId = 0;
#endif
};
