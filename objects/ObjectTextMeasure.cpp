/*
 * Measures multi-line text through GDI and searches for the font height at which it fills a
 * rectangle. Both jobs split the text into lines, pick the widest one and let it stand for all:
 * its width is the text's width, and its height times the number of lines is the text's height.
 * The two public fits differ only in the axis they pass to one shared search. Fonts are selected
 * into the caller's DC for the measuring, and the previous font goes back before the created one
 * is destroyed.
 */
#include "objects/ObjectTextMeasure.h"

#include "objects/CQuorvelaBaseObject.h"
#include "ui/font/CQZFont.h"

#ifdef _WIN32
#include "platform/afxwin/AfxWin.h"
#endif

// Each LF starts a new line, even at the end of the text: "a\r\nb\n" gives "a", "b" and an empty
// line. A text that is not empty therefore has at least one line, which the callers rely on when
// they index the result.
std::vector<CString> SplitObjectTextLines(const CString& strText)
{
    std::vector<CString> lines;
    if (strText.IsEmpty())
        return lines;
    int nStart = 0;
    for (;;) {
        const int nEnd = strText.Find('\n', nStart);
        CString strLine = strText.Mid(nStart, (nEnd < 0 ? strText.GetLength() : nEnd) - nStart);
        if (!strLine.IsEmpty() && strLine[strLine.GetLength() - 1] == '\r')
            strLine = strLine.Left(strLine.GetLength() - 1);
        lines.push_back(strLine);
        if (nEnd < 0)
            return lines;
        nStart = nEnd + 1;
    }
}

// Bounds both directions, as GDI takes a positive height as cell height and a negative one as
// character height: 2500 becomes 2000, -2500 becomes -2000.
int BoundFitFontHeight(int nHeight)
{
    if (nHeight > kMaxFitFontHeight)
        return kMaxFitFontHeight;
    if (nHeight < -kMaxFitFontHeight)
        return -kMaxFitFontHeight;
    return nHeight;
}

#ifdef _WIN32
namespace {

SIZE ExtentOf(CDC* pDC, const CString& strLine)
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(pDC->GetSafeHdc(), strLine, strLine.GetLength(), &size);
    return size;
}

// DT_CALCRECT computes the rectangle without drawing, and DT_NOPREFIX makes an ampersand count as
// an ordinary character.
const UINT kCalcFormat = DT_EXPANDTABS | DT_NOCLIP | DT_CALCRECT | DT_NOPREFIX;

// Which way a fit measures: the widest line against the width, or the
// lines' height against the height.
enum FitAxis { fitWidth, fitHeight };

// The font of the description, selected into the DC for a fit; the DC's
// font comes back and the created one goes at the end.
class CSelectedFont
{
public:
    explicit CSelectedFont(CDC* pDC) : m_pDC(pDC) {}
    // The body runs before m_font is destroyed, so the font is out of the DC by the time it is
    // deleted.
    ~CSelectedFont()
    {
        if (m_pOld != nullptr)
            m_pDC->SelectObject(m_pOld);
    }
    void Select(const CQZFont& font)
    {
        // The previous font returns to the DC before m_font is created again, so m_pOld is never
        // one of the fit's own fonts.
        if (m_pOld != nullptr)
            m_pDC->SelectObject(m_pOld);
        m_pOld = nullptr;
        font.CreateFont(&m_font, CQZFont::kAutomaticQuality);
        // If the font could not be created, nothing is selected and the DC's own font does the
        // measuring.
        if (m_font.GetSafeHandle() != nullptr)
            m_pOld = m_pDC->SelectObject(&m_font);
    }

private:
    CDC* m_pDC;
    CFont m_font;
    CFont* m_pOld = nullptr;
};

int FitFontToText(FitAxis axis, CQZFont& font, RECT& target, const CString& strText, const RECT& origin, CDC* pDC,
                  BOOL bExactFit)
{
    if (strText.IsEmpty()) {
        target.right = target.left + 5;
        target.bottom = target.top + 5;
        return -1;
    }
    const std::vector<CString> lines = SplitObjectTextLines(strText);
    const long long n = static_cast<long long>(lines.size());
    font.m_nHeight = BoundFitFontHeight(font.m_nHeight);
    CSelectedFont selected(pDC);
    selected.Select(font);
    // Chosen once, at the starting height, and kept for all later steps. The index cannot be -1,
    // as the text is not empty here.
    const CString strWidest = lines[static_cast<size_t>(FindWidestLine(pDC, lines))];
    // The measure of the text in the selected font, and its target.
    auto measure = [&](BOOL bWithMargin) {
        const SIZE size = ExtentOf(pDC, strWidest);
        if (axis == fitWidth)
            return static_cast<long long>(size.cx) + (bWithMargin ? 6 : 0);
        return n * (static_cast<long long>(size.cy) + (bWithMargin ? 6 : 0));
    };
    const long long nTarget = axis == fitWidth ? static_cast<long long>(target.right) - target.left
                                               : static_cast<long long>(target.bottom) - target.top;
    const long long nFirst = measure(FALSE);
    // The direction is settled once, from the measure without margin, and does not change during
    // the search.
    const BOOL bGrow = nFirst < nTarget;
    const long long nGap = bGrow ? nTarget - nFirst : nFirst - nTarget;
    for (;;) {
        // With negative heights a step of -1 enlarges the font: -12 becomes -13.
        font.m_nHeight += bGrow ? -1 : 1;
        BOOL bLast = FALSE;
        if (axis == fitWidth ? font.m_nHeight > 0 : font.m_nHeight >= 0) {
            font.m_nHeight = -1;
            bLast = TRUE;
        }
        // The bound is still tried once; bLast then ends the loop if the target is not reached.
        if (font.m_nHeight < -kMaxFitFontHeight) {
            font.m_nHeight = -kMaxFitFontHeight;
            bLast = TRUE;
        }
        selected.Select(font);
        const long long m = measure(TRUE);
        if (!bGrow && (m < nTarget || (bExactFit && m == nTarget))) {
            // Having passed the target, the step is undone if it misses by more than the starting
            // height did. With target 100 and first measure 110 the gap is 10; a step that lands
            // on 88 misses by 12, so the height goes back by one.
            if (nTarget - m > nGap)
                font.m_nHeight -= 1;
            break;
        }
        if (bGrow && (m > nTarget || (bExactFit && m == nTarget))) {
            if (m - nTarget > nGap)
                font.m_nHeight += 1;
            break;
        }
        if (bLast)
            break;
    }
    // The last step may have been undone, so the DC can still hold the font of another height.
    selected.Select(font);
    const SIZE size = ExtentOf(pDC, strWidest);
    const long long nHigh = n * size.cy + 6;
    if (target.top == origin.top)
        target.bottom = ClampCoordinate(target.top + nHigh);
    else
        target.top = ClampCoordinate(target.bottom - nHigh);
    if (target.left == origin.left)
        target.right = ClampCoordinate(static_cast<long long>(target.left) + size.cx + 6);
    else
        target.left = ClampCoordinate(static_cast<long long>(target.right) - size.cx - 6);
    return font.m_nHeight;
}

}  // namespace

int FindWidestLine(CDC* pDC, const std::vector<CString>& lines)
{
    int nWidest = -1;
    LONG cxWidest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const LONG cx = ExtentOf(pDC, lines[i]).cx;
        // The first line is taken whatever its width, so lines that are all empty give index 0 and
        // not -1.
        if (nWidest < 0 || cx > cxWidest) {
            nWidest = static_cast<int>(i);
            cxWidest = cx;
        }
    }
    return nWidest;
}

void MeasureObjectText(const CString& strText, int nHeight, int nWeight, BYTE bItalic, BYTE bUnderline, BYTE bStrikeOut,
                       BYTE nCharSet, const CString& strFaceName, CDC* pDC, RECT& rect, int nEscapement,
                       BOOL bCreateFont)
{
    if (strText.IsEmpty()) {
        rect.right = rect.left + 5;
        rect.bottom = rect.top + 5;
        return;
    }
    CFont font;
    CFont* pOld = nullptr;
    if (bCreateFont && font.CreateFont(nHeight, 0, nEscapement, nEscapement, nWeight, bItalic, bUnderline, bStrikeOut,
                                       nCharSet, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                       DEFAULT_PITCH | FF_DONTCARE, strFaceName))
        pOld = pDC->SelectObject(&font);
    const std::vector<CString> lines = SplitObjectTextLines(strText);
    const long long n = static_cast<long long>(lines.size());
    const CString strWidest = lines[static_cast<size_t>(FindWidestLine(pDC, lines))];
    // An empty widest line means that all lines are empty; each then counts 6 pixels, so a single
    // LF gives 6 x 12.
    if (strWidest.IsEmpty()) {
        rect.right = ClampCoordinate(static_cast<long long>(rect.left) + 6);
        rect.bottom = ClampCoordinate(rect.top + 6 * n);
    } else {
        // Works on a copy, because DT_CALCRECT overwrites the rectangle it is given. Three lines
        // measuring 80 x 16 at the widest give 86 x 54.
        RECT calc = rect;
        ::DrawTextA(pDC->GetSafeHdc(), strWidest, strWidest.GetLength(), &calc, kCalcFormat);
        const long long w = static_cast<long long>(calc.right) - calc.left;
        const long long h = static_cast<long long>(calc.bottom) - calc.top;
        rect.right = ClampCoordinate(rect.left + w + 6);
        rect.bottom = ClampCoordinate(rect.top + n * h + 6);
    }
    if (pOld != nullptr)
        pDC->SelectObject(pOld);
}

int FitFontToTextWidth(CQZFont& font, RECT& target, const CString& strText, const RECT& origin, CDC* pDC,
                       BOOL bExactFit)
{
    return FitFontToText(fitWidth, font, target, strText, origin, pDC, bExactFit);
}

int FitFontToTextHeight(CQZFont& font, RECT& target, const CString& strText, const RECT& origin, CDC* pDC,
                        BOOL bExactFit)
{
    return FitFontToText(fitHeight, font, target, strText, origin, pDC, bExactFit);
}
#endif
