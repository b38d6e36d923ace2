// The look of a CMFCToolTipCtrl: thirteen entries, in this order. Colours
// of -1 keep the system's tooltip colours. The icon, corner and gradient
// entries are part of the block but not drawn: our tips have none.
#pragma once

#include "platform/afx/WinTypes.h"

struct CMFCToolTipInfo
{
    BOOL m_bBoldLabel = FALSE;                  // 0: the label (title) in bold
    BOOL m_bDrawDescription = TRUE;             // 1: a description below the label
    BOOL m_bDrawIcon = TRUE;                    // 2: the title's icon
    BOOL m_bRoundedCorners = FALSE;             // 3: a rounded window
    BOOL m_bDrawSeparator = TRUE;               // 4: a line between label and description
    BOOL m_bVislManagerTheme = TRUE;            // 5: the system's colours, not the entries below
    BOOL m_bMultiline = FALSE;                  // 6: line breaks in texts start new lines
    int m_nMaxDescrWidth = 200;                 // 7: wrapping width of multi-line texts and descriptions
    int m_nGradientAngle = -1;                  // 8: fill gradient angle, -1 for a flat fill
    COLORREF m_clrFill = COLORREF(-1);          // 9
    COLORREF m_clrFillGradient = COLORREF(-1);  // 10
    COLORREF m_clrText = COLORREF(-1);          // 11
    COLORREF m_clrBorder = COLORREF(-1);        // 12
};
