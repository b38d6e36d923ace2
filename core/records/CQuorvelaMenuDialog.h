// A dialog definition: a page shown in its own modal window, with the
// window's size, title, style, mask and icon.
#pragma once

#include "core/records/CQuorvelaMenuPage.h"

class CQuorvelaMenuDialog : public CQuorvelaMenuPage
{
    DECLARE_SERIAL(CQuorvelaMenuDialog)

public:
    enum Style { styleFramed = 0, styleThinBorder = 1, styleBorderless = 2, styleMasked = 3 };

    CQuorvelaMenuDialog();

    // Stream: the page record, then width, height, title, style, movable,
    // use custom icon, custom icon, always on top, resizable, minimum width
    // and height, custom mask, fit custom mask to window.
    void Serialize(CArchive& ar) override;
    void ResetToDefaults() override;
    int GetKind() const override { return 2; }
    // The dialog's own size.
    void GetPageSize(int& nWidth, int& nHeight) const override;
    // Stores a changed size and frees the background, so that a stretched
    // one is loaded again at the new size.
    void SetSize(int nWidth, int nHeight) override;
    void AddDefaultEvents() override;

    // 1, 2 and 3 are kept, anything else is 0.
    void SetStyle(int nStyle);
    int GetStyle() const { return m_nStyle; }
    int IsShowing() const { return m_bShowing; }
    void SetShowing(int bShowing) { m_bShowing = bShowing; }

    int m_nWidth;
    int m_nHeight;
    CString m_strTitle;
    BOOL m_bMovable;
    BOOL m_bUseCustomIcon;
    CString m_strCustomIcon;
    BOOL m_bAlwaysOnTop;
    BOOL m_bResizable;
    int m_nMinWidth;
    int m_nMinHeight;
    CString m_strCustomMask;
    BOOL m_bFitCustomMask;

private:
    int m_nStyle;
    BOOL m_bShowing;
};
