// A parsed caption markup laid out for drawing: runs in lines (a LineBreak
// element or a line feed starts a new one), each in the base font made bold,
// italic or, inside a hyperlink, underlined; lines aligned across the block.
// The fonts it makes are its own and are deleted with it or at the next
// layout.
#pragma once

#include "platform/afx/WinTypes.h"
#include "platform/skinkit/ButtonLayout.h"
#include "platform/skinkit/Markup.h"

#include <string>
#include <vector>

namespace skinkit {

constexpr COLORREF kHyperlinkColor = RGB(0, 102, 204);

class CMarkupView
{
public:
    CMarkupView() = default;
    CMarkupView(const CMarkupView&) = delete;
    CMarkupView& operator=(const CMarkupView&) = delete;
    ~CMarkupView() { DeleteFonts(); }

    // Measures the tree's runs in the DC with fonts derived from the base font.
    void LayOut(HDC hdc, HFONT hBase, const MarkupElement& root);
    ContentSize GetSize() const { return m_size; }
    // Places the block at the rectangle's top-left, each line aligned across
    // it by the alignment bits (0x300).
    void Place(const RECT& rcBlock, DWORD dwAlignment);
    // Draws the placed runs; hyperlinks in their own colour.
    void Draw(HDC hdc, COLORREF crText) const;
    // The hyperlink element under the point, of the last placement; null for none.
    const MarkupElement* HyperlinkAt(POINT point) const;
    void Clear();

private:
    enum Style { styleBold = 1, styleItalic = 2, styleLink = 4, styleCount = 8 };
    struct Segment
    {
        std::string text;
        int nStyle = 0;
        const MarkupElement* pLink = nullptr;
        size_t nLine = 0;
        ContentSize size;
        RECT rcPlaced = {0, 0, 0, 0};
    };
    struct Line
    {
        int cx = 0;
        int cy = 0;
    };

    void Flatten(const MarkupElement& element, int nStyle, const MarkupElement* pLink);
    void AddText(const std::string& text, int nStyle, const MarkupElement* pLink);
    HFONT FontFor(int nStyle);
    void DeleteFonts();

    std::vector<Segment> m_segments;
    std::vector<Line> m_lines;
    ContentSize m_size;
    HFONT m_fonts[styleCount] = {};
    LOGFONTA m_base = {};
    HDC m_hMeasureDC = nullptr;
    int m_nBaseHeight = 0;
};

}  // namespace skinkit
