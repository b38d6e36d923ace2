// Gradient painters shared by the progress bar and the page backgrounds.
#pragma once

#include "platform/afxwin/CDC.h"
#include "platform/afxwin/CRect.h"

// Fills the rectangle in 256 horizontal bands running from the top colour
// to the bottom colour. Band i covers the rows from top + i x height / 256,
// rounded to the nearest row, so on a rectangle lower than 256 rows some
// bands are empty and each row has the colour of the one band that covers
// it; the first and last rows then have bands near, not at, the ends (on
// 100 rows bands 1 and 254).
void FillGradientVertical(CDC* pDC, const CRect& rect, COLORREF crTop, COLORREF crBottom);
// The same in vertical bands, from the left colour to the right colour.
void FillGradientHorizontal(CDC* pDC, const CRect& rect, COLORREF crLeft, COLORREF crRight);
