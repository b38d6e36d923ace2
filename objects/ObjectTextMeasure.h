// Measuring an object's multi-line text in a font and fitting a font height
// to a rectangle, on any DC that can measure text (callers pass a screen DC
// of the page view). Lines are split at LF, a CR ending a piece is not part
// of its line; every size includes a margin of 6 pixels.
#pragma once

#include "platform/afx/Afx.h"

#include <vector>

class CDC;
class CQZFont;

// The largest font height, in pixels, a fit grows to: a text that can never
// fill its target (an empty line, a font the system will not enlarge) stops
// there instead of growing forever.
const int kMaxFitFontHeight = 2000;

// The text's lines; none for an empty text.
std::vector<CString> SplitObjectTextLines(const CString& strText);
// A font height clamped to the fits' bound, keeping its sign.
int BoundFitFontHeight(int nHeight);

#ifdef _WIN32
// The index of the widest line by the DC's text extent, the earlier one on
// a tie; -1 for no lines.
int FindWidestLine(CDC* pDC, const std::vector<CString>& lines);
// Sets the rectangle's right and bottom so that it holds the text: the
// widest line's calculated width + 6 by the lines' height + 6. With
// bCreateFont the font of the given fields is created for the measuring,
// else the DC's selected font measures. An empty text gives 5 x 5.
void MeasureObjectText(const CString& strText, int nHeight, int nWeight, BYTE bItalic, BYTE bUnderline, BYTE bStrikeOut,
                       BYTE nCharSet, const CString& strFaceName, CDC* pDC, RECT& rect, int nEscapement,
                       BOOL bCreateFont);
// Steps the description's height until the widest line fills the target's
// width (or the lines its height), then sizes the target to the text in the
// found font: edges that equal the origin's stay, the others move. Returns
// the found height, -1 for an empty text (description unchanged).
int FitFontToTextWidth(CQZFont& font, RECT& target, const CString& strText, const RECT& origin, CDC* pDC,
                       BOOL bExactFit);
int FitFontToTextHeight(CQZFont& font, RECT& target, const CString& strText, const RECT& origin, CDC* pDC,
                        BOOL bExactFit);
#endif
