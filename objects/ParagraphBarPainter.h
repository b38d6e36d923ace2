// Drawing a Paragraph's laid-out scroll bars: the classic look in system
// colours (checkerboard track, framed thumb and buttons, black glyphs) or
// the 19 cells of a skin strip, each at its natural size. Tiles are drawn
// only where the DC's clip box shows them, so a huge bar costs no more than
// the screen.
#pragma once

#ifdef _WIN32

#include "objects/ParagraphScrollBars.h"

class CDC;
class CISImageEx;

// Null cells: the classic look. Thumbs are drawn only for a direction whose
// text does not fit (the bars' active flags) and that has a range.
void PaintParagraphBars(CDC* pDC, const CParagraphScrollBars& bars, const RECT& A, const CISImageEx* const* ppCells);

#endif
