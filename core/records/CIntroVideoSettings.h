// The intro's settings: what plays in the intro window before the first page
// and how the window is sized. The project settings read and write these
// fields inline, in their own stream order, and set their defaults.
#pragma once

#include "platform/afx/Afx.h"

class CIntroVideoSettings
{
public:
    // What the intro shows.
    enum Kind { kindVideo = 0, kindFlash = 1, kindImage = 2 };
    // How big the content is drawn.
    enum Layout { layoutHalf = 0, layoutOwnSize = 1, layoutDouble = 2, layoutWindow = 3, layoutContentSize = 4 };

    virtual ~CIntroVideoSettings() = default;

    BOOL m_bClickToSkip = FALSE;
    int m_nContentWidth = 0;  // layout 4, and when the content's own size is unknown
    int m_nContentHeight = 0;
    int m_nWindowWidth = 0;  // the fixed-size window mode's size
    int m_nWindowHeight = 0;
    COLORREF m_crBackground = 0;
    int m_nLayoutMode = 0;  // Layout
    int m_nWindowMode = 0;  // 0 full screen, 1 content size, 2 the window size above
    CString m_strFile;
    BOOL m_bShow = FALSE;
    int m_nKind = 0;  // Kind
    BOOL m_bBorder = FALSE;
    BOOL m_bCaption = FALSE;
    CString m_strTitle;
};
