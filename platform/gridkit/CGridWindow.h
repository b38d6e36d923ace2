// The window of our grid kit over its model: it draws the cells (fixed
// cells as headings, grid lines by mode, selection, focus frame) into its
// client area or any DC, scrolls by whole rows and columns, and turns the
// mouse and keys into the model's operations: selecting by click, drag,
// Shift and Ctrl, headings that select their column or row (or sort),
// resizing by the dividers, in-place editing over an edit control, title
// tips for cut-off texts, the arrows, paging and Tab, and the clipboard.
//
// Anything the model reports (a changed text, a changed selection) may run
// code that releases the window; Release() then waits until the window's
// own work, its messages and any model operation, has returned.
#pragma once

#include "platform/afxwin/CReleasableWnd.h"
#include "platform/gridkit/GridModel.h"
#include "platform/gridkit/GridPrintLayout.h"

#include <cstdio>
#include <memory>
#include <string>

class CGridEdit;
class CGridTitleTip;

class CGridWindow : public CReleasableWnd<CWnd>, public GridModel
{
public:
    CGridWindow();
    ~CGridWindow() override;

    // A child window over the rectangle; the default cells take the
    // system's colours.
    BOOL Create(const RECT& rect, CWnd* pParent, UINT nId, DWORD dwStyle = WS_CHILD | WS_VISIBLE);
    // Colours of the grid itself; the title-tip colours may hold
    // kGridDefaultColor for the system's tooltip colours.
    COLORREF m_crGridLines = RGB(192, 192, 192);
    COLORREF m_crGridBackground;
    COLORREF m_crTitleTipBack = kGridDefaultColor;
    COLORREF m_crTitleTipText = kGridDefaultColor;

    // Invalidates the whole client area, while drawing is on.
    void Refresh();
    // Paints the cell at once; FALSE while drawing is off or the cell is
    // not in view.
    BOOL RedrawCell(int nRow, int nColumn);
    // Every cell of the row (column); FALSE when any cell's redraw failed.
    BOOL RedrawRow(int nRow);
    BOOL RedrawColumn(int nColumn);
    // Switches drawing; turning it on refreshes.
    void SetRedraw(BOOL bAllow, BOOL bResetScrollBars = FALSE);
    // Scrolls the least that brings the cell into view.
    void EnsureVisible(int nRow, int nColumn);
    BOOL IsCellVisible(int nRow, int nColumn) const;
    // The cell's rectangle in client coordinates; FALSE when it is not in
    // the drawn part of the grid.
    BOOL GetCellRect(int nRow, int nColumn, RECT& rect) const;
    // The cell under a client point; -1, -1 outside the cells.
    GridCellId HitTest(POINT point) const;
    // Recomputes the scroll bars from the sizes.
    void ResetScrollBars();

    // Draws the grid as it stands into any DC, the client area's size.
    void DrawGrid(CDC* pDC);

    // Clipboard commands. Cut and paste do nothing while not editable.
    void EditCopy();
    void EditCut();
    void EditPaste();

    // Text files: FALSE with the class library's file-error box when the
    // file cannot be opened or replaced, and with "Unable to load grid data"
    // or "Unable to save grid list" when a read or write fails. A save that
    // fails leaves the file it would have replaced unchanged.
    BOOL LoadTextFile(LPCTSTR pszPath, char cSeparator, BOOL bAutoSize);
    BOOL SaveTextFile(LPCTSTR pszPath, char cSeparator);

    // Printing: the switches take the options' values, each margin the
    // option's unless it is negative.
    void SetPrintOptions(const GridPrintOptions& options);
    const GridPrintOptions& GetPrintOptions() const { return m_printOptions; }
    // Asks for a printer with the standard print dialog (all pages, no
    // range, no selection, no print to file) and prints every page there;
    // FALSE when there is no printer, the user cancels or a page failed.
    BOOL Print();
    // Prints one job on a printer's DC; a page that fails aborts the job.
    BOOL PrintTo(HDC hdc, const CString& strTitle);
    // The job title: the application's title, else the first window text
    // among the parents.
    CString PrintTitle() const;

    // List mode with single-row selection.
    BOOL IsSingleRowList() const { return m_switches.bListMode && m_switches.bSingleRowSelection; }

    // In-place editing of the focus cell.
    BOOL IsEditing() const;
    // Starts editing an editable non-fixed cell, with its text or with the
    // character typed.
    BOOL StartEdit(int nRow, int nColumn, UINT nFirstChar = 0);
    // Ends the edit as the user leaving the cell does: the text goes into
    // the cell when it changed.
    void EndEdit(BOOL bCommit = TRUE);

protected:
    GridExtent MeasureCell(int nRow, int nColumn) const override;
    void BeginMeasuring() override;
    void EndMeasuring() override;
    // The outermost model operation or message has returned.
    void OnIdle() override;
    // Writes a saved file's bytes; FALSE when not all were written.
    virtual BOOL WriteBytes(FILE* pFile, const std::string& bytes);
    // Tab with the tab switch off: the focus leaves the grid.
    virtual void OnTabOut(BOOL /*bBack*/) {}

    void OnRelease() override;
    bool IsAtWork() const override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFontMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnReleaseMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    enum MouseMode { mouseNone, mouseSelecting, mouseSizingColumn, mouseSizingRow, mouseDragging };
    friend class CGridEdit;

    // The pixel edges of the fixed part and the first scrolled row/column.
    int FixedHeight() const;
    int FixedWidth() const;
    int RowTop(int nRow) const;
    int ColumnLeft(int nColumn) const;
    // The last row or column at least partly in view.
    int LastVisibleRow() const;
    int LastVisibleColumn() const;
    // The divider under a point in the headings: the column (or row) whose
    // right (or bottom) edge it is; -1 for none.
    int ColumnDividerAt(POINT point) const;
    int RowDividerAt(POINT point) const;

    void ReportFileError(LPCTSTR pszPath, DWORD dwError) const;
    void DrawCell(HDC hdc, int nRow, int nColumn, const RECT& rect);
    void DrawLines(HDC hdc, const RECT& client);
    HFONT CellFont(int nRow, int nColumn, HFONT& hCreated) const;
    int TableWidth(const CString& strText) const;

    void ClickCell(GridCellId cell, UINT nFlags);
    void ClickHeading(GridCellId cell, UINT nFlags);
    void SelectTo(GridCellId cell);
    void MoveFocus(int nRow, int nColumn, BOOL bExtend);
    BOOL MoveByTab(BOOL bBack);
    void ScrollTo(int nTopRow, int nLeftColumn);
    // Drag and drop: the drop target follows the pointer; the drop moves
    // the selected block's texts to the target cell.
    void TrackDrop(GridCellId cell);
    void Drop(GridCellId cell);
    void UpdateTitleTip(POINT point);
    void HideTitleTip();

    HFONT m_hFont = nullptr;
    HDC m_hMeasureDC = nullptr;  // with the grid's font, while measuring
    int m_charWidths[256] = {};  // the grid font's advance widths, while measuring
    int m_nMeasureHeight = 0;
    int m_nMeasuring = 0;
    int m_nTopRow = 0;      // the first non-fixed row in view
    int m_nLeftColumn = 0;  // the first non-fixed column in view
    MouseMode m_mouse = mouseNone;
    int m_nSizing = -1;   // the row or column being sized
    GridCellId m_anchor;  // where a Shift or drag selection starts
    GridCellId m_tipCell;
    GridCellId m_dropCell;
    GridCellId m_pressCell;
    BOOL m_bTrackingLeave = FALSE;
    BOOL m_bResettingBars = FALSE;
    std::unique_ptr<CGridEdit> m_pEdit;
    GridCellId m_editCell;
    std::unique_ptr<CGridTitleTip> m_pTitleTip;
    GridPrintOptions m_printOptions;
};
