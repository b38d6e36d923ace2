// One cell of our grid kit: its text, state word, format, colours and an
// optional font of its own. The grid makes its cells through a factory, so a
// grid can fill itself with a kind of cell that overrides SetText or
// SetCoords; the grid tells each cell where it stands whenever that changes.
#pragma once

#include "platform/afx/Afx.h"

#include <memory>

class GridModel;

// The colour that means "the default cell's colour".
const COLORREF kGridDefaultColor = 0xFF000000;

// The cell state word.
enum GridCellState : UINT {
    gcsFocused = 0x01,
    gcsSelected = 0x02,
    gcsDropHighlighted = 0x04,
    gcsReadOnly = 0x08,
    gcsFixed = 0x10,
    gcsFixedRow = 0x20,
    gcsFixedCol = 0x40,
    gcsModified = 0x80
};

// A font description a cell can carry instead of the grid's font.
struct GridFont
{
    CString strFaceName;
    int nHeight = 0;  // the logical height, negative for a character height
    int nWeight = 400;
    BOOL bItalic = FALSE;
    BOOL bUnderline = FALSE;
};

class GridCell
{
public:
    virtual ~GridCell() = default;

    virtual void SetText(const CString& strText) { m_strText = strText; }
    const CString& GetText() const { return m_strText; }
    // Where the grid placed the cell; -1, -1 until it is placed.
    virtual void SetCoords(int /*nRow*/, int /*nColumn*/) {}
    // A check-box cell keeps a leading "[ ]" or "[x]" as its state.
    virtual BOOL IsCheckCell() const { return FALSE; }

    UINT GetState() const { return m_nState; }
    void SetState(UINT nState) { m_nState = nState; }
    UINT GetFormat() const { return m_nFormat; }
    void SetFormat(UINT nFormat) { m_nFormat = nFormat; }
    COLORREF GetBackColor() const { return m_crBack; }
    void SetBackColor(COLORREF cr) { m_crBack = cr; }
    COLORREF GetTextColor() const { return m_crText; }
    void SetTextColor(COLORREF cr) { m_crText = cr; }
    // Null: the grid's font.
    const GridFont* GetFont() const { return m_pFont.get(); }
    void SetFont(const GridFont* pFont) { m_pFont.reset(pFont != nullptr ? new GridFont(*pFont) : nullptr); }

    GridModel* GetGrid() const { return m_pGrid; }
    void SetGrid(GridModel* pGrid) { m_pGrid = pGrid; }

private:
    CString m_strText;
    UINT m_nState = 0;
    UINT m_nFormat = 0;
    COLORREF m_crBack = kGridDefaultColor;
    COLORREF m_crText = kGridDefaultColor;
    std::unique_ptr<GridFont> m_pFont;
    GridModel* m_pGrid = nullptr;
};
