/*
 * Turns a markup tree into positioned text segments, draws them and finds the link under a point.
 * The calls build on each other: LayOut flattens the tree into lines and measured segments, Place
 * gives the segments their rectangles, and Draw and HyperlinkAt read those. Segments keep pointers
 * to the tree's hyperlink elements, so the tree must outlive their use. Fonts are made on demand
 * while measuring and reused for drawing.
 */
#include "platform/skinkit/MarkupView.h"

namespace skinkit {

void CMarkupView::Clear()
{
    m_segments.clear();
    m_lines.clear();
    m_size = ContentSize();
}

void CMarkupView::DeleteFonts()
{
    for (HFONT& hFont : m_fonts) {
        if (hFont != nullptr)
            ::DeleteObject(hFont);
        // Clearing the slot lets FontFor create the font anew and keeps a later call from deleting
        // the handle twice.
        hFont = nullptr;
    }
}

// The style bits index the cache directly: bold (1) with italic (2) uses slot 3, so each of the 8
// combinations has its own font.
HFONT CMarkupView::FontFor(int nStyle)
{
    if (m_fonts[nStyle] != nullptr)
        return m_fonts[nStyle];
    LOGFONTA font = m_base;
    if (nStyle & styleBold)
        font.lfWeight = FW_BOLD;
    if (nStyle & styleItalic)
        font.lfItalic = TRUE;
    if (nStyle & styleLink)
        font.lfUnderline = TRUE;
    m_fonts[nStyle] = ::CreateFontIndirectA(&font);
    return m_fonts[nStyle];
}

void CMarkupView::LayOut(HDC hdc, HFONT hBase, const MarkupElement& root)
{
    Clear();
    // Cached fonts derive from the previous base font, so they must go before the new one is read
    // into m_base.
    DeleteFonts();
    if (hBase == nullptr)
        hBase = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    ::GetObjectA(hBase, sizeof(m_base), &m_base);
    m_hMeasureDC = hdc;
    const HGDIOBJ hOld = ::SelectObject(hdc, hBase);
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(hdc, &metrics);
    m_nBaseHeight = metrics.tmHeight;
    // There must be a line before the tree is walked, because AddText writes to m_lines.back().
    m_lines.push_back(Line());
    Flatten(root, 0, nullptr);
    ::SelectObject(hdc, hOld);
    m_hMeasureDC = nullptr;
    for (Line& line : m_lines) {
        // Only a line without segments still has height 0; it takes the base font's height, so two
        // line breaks in a row show a blank line.
        if (line.cy == 0)
            line.cy = m_nBaseHeight;
        m_size.cx = line.cx > m_size.cx ? line.cx : m_size.cx;
        m_size.cy += line.cy;
    }
}

// Style and link are passed by value, so what an element adds reaches its children but not its
// siblings. Styles add up: bold inside a link gives 1 + 4 = 5.
void CMarkupView::Flatten(const MarkupElement& element, int nStyle, const MarkupElement* pLink)
{
    switch (element.kind) {
    case MarkupKind::Text: AddText(element.text, nStyle, pLink); return;
    case MarkupKind::LineBreak: m_lines.push_back(Line()); return;
    case MarkupKind::Bold: nStyle |= styleBold; break;
    case MarkupKind::Italic: nStyle |= styleItalic; break;
    case MarkupKind::Hyperlink:
        nStyle |= styleLink;
        pLink = &element;
        break;
    default: break;
    }
    for (const auto& child : element.children)
        Flatten(*child, nStyle, pLink);
}

void CMarkupView::AddText(const std::string& text, int nStyle, const MarkupElement* pLink)
{
    size_t start = 0;
    // The test includes the end position so that a final line feed still opens an empty line:
    // "a\n" gives a line with "a" and one with nothing.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string piece = text.substr(start, end - start);
        if (!piece.empty() && piece.back() == '\r')
            piece.pop_back();
        if (!piece.empty()) {
            Segment segment;
            segment.text = piece;
            segment.nStyle = nStyle;
            segment.pLink = pLink;
            // Stored as an index because m_lines may reallocate as it grows.
            segment.nLine = m_lines.size() - 1;
            const HGDIOBJ hOld = ::SelectObject(m_hMeasureDC, FontFor(nStyle));
            SIZE extent = {0, 0};
            ::GetTextExtentPoint32A(m_hMeasureDC, piece.c_str(), static_cast<int>(piece.size()), &extent);
            ::SelectObject(m_hMeasureDC, hOld);
            segment.size.cx = extent.cx;
            segment.size.cy = extent.cy;
            Line& line = m_lines.back();
            line.cx += extent.cx;
            line.cy = extent.cy > line.cy ? extent.cy : line.cy;
            m_segments.push_back(segment);
        }
        if (end == text.size())
            return;
        m_lines.push_back(Line());
        start = end + 1;
    }
}

void CMarkupView::Place(const RECT& rcBlock, DWORD dwAlignment)
{
    LONG top = rcBlock.top;
    size_t nSegment = 0;
    for (size_t nLine = 0; nLine < m_lines.size(); ++nLine) {
        const Line& line = m_lines[nLine];
        const RECT rcLineArea = {rcBlock.left, top, rcBlock.left + m_size.cx, top + line.cy};
        // Only the horizontal bits of the caller are kept. The line is aligned within the measured
        // width m_size.cx, not the rectangle's right edge: a line of 40 in a block of 100 starts
        // 60 in when right-aligned.
        const RECT rcLine = PlaceByAlignment(rcLineArea, {line.cx, line.cy}, (dwAlignment & 0x300) | 0x400);
        LONG x = rcLine.left;
        // Segments were appended in line order, so one index running on across the lines visits
        // each of them once.
        for (; nSegment < m_segments.size() && m_segments[nSegment].nLine == nLine; ++nSegment) {
            Segment& segment = m_segments[nSegment];
            // Segments of different heights share the line's bottom edge: one 16 high in a line of
            // 20 starts 4 lower.
            const LONG y = top + line.cy - segment.size.cy;
            segment.rcPlaced = {x, y, x + segment.size.cx, y + segment.size.cy};
            x += segment.size.cx;
        }
        top += line.cy;
    }
}

// Each segment's font already exists, since measuring it created it. Mode, colour and font of the
// DC are put back at the end, which also leaves none of the view's own fonts selected.
void CMarkupView::Draw(HDC hdc, COLORREF crText) const
{
    const int nOldMode = ::SetBkMode(hdc, TRANSPARENT);
    const COLORREF crOld = ::GetTextColor(hdc);
    const HGDIOBJ hOldFont = ::GetCurrentObject(hdc, OBJ_FONT);
    for (const Segment& segment : m_segments) {
        ::SelectObject(hdc, m_fonts[segment.nStyle]);
        ::SetTextColor(hdc, segment.pLink != nullptr ? kHyperlinkColor : crText);
        ::TextOutA(hdc, segment.rcPlaced.left, segment.rcPlaced.top, segment.text.c_str(),
                   static_cast<int>(segment.text.size()));
    }
    ::SelectObject(hdc, hOldFont);
    ::SetTextColor(hdc, crOld);
    ::SetBkMode(hdc, nOldMode);
}

const MarkupElement* CMarkupView::HyperlinkAt(POINT point) const
{
    for (const Segment& segment : m_segments) {
        // PtInRect leaves out the right and bottom edges, so touching segments never both claim a
        // point. Before Place the rectangles are empty and nothing is hit.
        if (segment.pLink != nullptr && ::PtInRect(&segment.rcPlaced, point))
            return segment.pLink;
    }
    return nullptr;
}

}  // namespace skinkit
