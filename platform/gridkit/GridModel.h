// The portable part of our grid kit: rows and columns of cells with fixed
// (heading) rows and columns first, row heights and column widths, the
// default cells, the focus cell, the selection with the part a Ctrl-click
// keeps, sorting, inserting and deleting, modified flags and the search for
// the next cell in a state. The window over it (CGridWindow) draws it and
// turns the user's mouse and keys into these operations.
//
// Cell text changes may run code that changes the grid again (a cell kind
// whose SetText raises an event): every operation that sets several texts
// re-reads the counts before each one, so none works on a row or column
// that has gone.
#pragma once

#include "platform/gridkit/GridCell.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

typedef GridCell* (*GridCellFactory)();

struct GridCellId
{
    int nRow = -1;
    int nColumn = -1;
};

struct GridRange
{
    int nMinRow = -1;
    int nMinColumn = -1;
    int nMaxRow = -1;
    int nMaxColumn = -1;
    BOOL IsValid() const { return nMinRow >= 0 && nMinColumn >= 0 && nMaxRow >= nMinRow && nMaxColumn >= nMinColumn; }
};

struct GridExtent
{
    int cx = 0;
    int cy = 0;
};

// The switches of a grid, with the values a new grid starts with.
struct GridSwitches
{
    BOOL bEditable = TRUE;
    BOOL bSelectable = TRUE;
    BOOL bListMode = FALSE;
    BOOL bSingleRowSelection = FALSE;
    BOOL bSingleColumnSelection = FALSE;
    BOOL bTitleTips = TRUE;
    BOOL bTrackFocusCell = TRUE;
    BOOL bFrameFocusCell = TRUE;
    BOOL bTabEnabled = TRUE;
    BOOL bFixedRowSelection = TRUE;
    BOOL bFixedColumnSelection = TRUE;
    BOOL bUnhideColumn = TRUE;
    BOOL bUnhideRow = TRUE;
    BOOL bColumnHiding = TRUE;
    BOOL bRowHiding = TRUE;
    BOOL bDragAndDrop = FALSE;
    BOOL bRowResize = TRUE;
    BOOL bColumnResize = TRUE;
    BOOL bHeaderSort = FALSE;
    BOOL bRedraw = TRUE;
    BOOL bWysiwygPrint = FALSE;
    BOOL bShadedPrint = TRUE;
    int nGridLines = 3;  // 0 none, 1 horizontal, 2 vertical, 3 both
};

// Flags of GetNextItem: the states looked for, and the direction.
enum GridNextFlags : UINT {
    gniFocused = 0x0001,
    gniSelected = 0x0002,
    gniDropHighlighted = 0x0004,
    gniReadOnly = 0x0008,
    gniFixed = 0x0010,
    gniModified = 0x0020,
    gniAbove = 0x0100,
    gniBelow = 0x0200,
    gniToLeft = 0x0400,
    gniToRight = 0x0800,
    gniAll = 0x0E00,
    gniAreaBelowRight = 0x0A00
};

// Auto-size styles: which rows a column's width is measured over.
enum GridAutoSize { gasDefault = 0, gasFixedRows = 1, gasNonFixedRows = 2, gasAllRows = 3 };

// What a grid may hold: a count beyond these, or more cells in all, is
// refused.
const int kGridMaxRows = 1000000;
const int kGridMaxColumns = 16384;
const long long kGridMaxCells = 4000000;

// Formats of the text in a cell (the system's DrawText flags).
const UINT kGridFormatLeft = 0x24;    // left, vertically centred, single line
const UINT kGridFormatCentre = 0x25;  // centred, vertically centred, single line

class GridModel
{
public:
    GridModel();
    virtual ~GridModel();
    GridModel(const GridModel&) = delete;
    GridModel& operator=(const GridModel&) = delete;

    // The cells made from now on; null for plain GridCell.
    void SetCellFactory(GridCellFactory pfnFactory) { m_pfnFactory = pfnFactory; }

    // Counts. Negative counts and counts past the limits are refused
    // (FALSE). More fixed rows than rows add rows; fewer rows than fixed
    // rows lower the fixed count with them.
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return m_nColumns; }
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedColumns; }
    BOOL SetRowCount(int nRows);
    BOOL SetColumnCount(int nColumns);
    BOOL SetFixedRowCount(int nFixedRows);
    BOOL SetFixedColumnCount(int nFixedColumns);

    BOOL IsValid(int nRow, int nColumn) const;
    GridCell* GetCell(int nRow, int nColumn) const;
    // Empty outside the grid.
    CString GetItemText(int nRow, int nColumn) const;
    // FALSE without a cell. A cell other than a check-box cell drops a
    // leading "[ ]" or "[x]"; the text marks the cell modified.
    BOOL SetItemText(int nRow, int nColumn, const CString& strText);
    // The cell's state word with the fixed bits of its place; 0 outside.
    UINT GetItemState(int nRow, int nColumn) const;
    BOOL SetItemState(int nRow, int nColumn, UINT nState);
    // The default cell for a place: normal, fixed row, fixed column, or
    // the fixed corner.
    GridCell& GetDefaultCell(BOOL bFixedRow, BOOL bFixedColumn);
    const GridCell& GetDefaultCell(BOOL bFixedRow, BOOL bFixedColumn) const;
    // The colour a cell is drawn with: its own, else its default cell's.
    COLORREF GetDrawBackColor(int nRow, int nColumn) const;
    COLORREF GetDrawTextColor(int nRow, int nColumn) const;

    // Insertion before a non-fixed row (or column up to the count, which
    // appends); a negative number appends. A grid without columns first
    // gets one (without rows, one row). The heading cell takes the text.
    // The new number, or -1 when refused.
    int InsertRow(const CString& strHeading, int nBefore = -1);
    int InsertColumn(const CString& strHeading, UINT nFormat = kGridFormatCentre, int nBefore = -1);
    // A number outside the grid is refused. Deleting a fixed one lowers the
    // fixed count; the focus cell goes with its row or column and moves up
    // or left when it lay after it.
    BOOL DeleteRow(int nRow);
    BOOL DeleteColumn(int nColumn);
    BOOL DeleteNonFixedRows();
    void DeleteAllItems();

    int GetRowHeight(int nRow) const;  // -1 outside
    int GetColumnWidth(int nColumn) const;
    BOOL SetRowHeight(int nRow, int nHeight);
    BOOL SetColumnWidth(int nColumn, int nWidth);
    int GetDefaultRowHeight() const { return m_nDefaultRowHeight; }
    int GetDefaultColumnWidth() const { return m_nDefaultColumnWidth; }
    void SetDefaultCellSize(int nWidth, int nHeight);
    // The width of the widest measured text of the rows the style names;
    // FALSE for a column outside the grid or hidden (width 0).
    BOOL AutoSizeColumn(int nColumn, int nStyle = gasDefault);
    void AutoSizeColumns(int nStyle = gasDefault);
    // The row's height becomes the tallest measured text of its cells;
    // FALSE for a row outside the grid or hidden (height 0).
    BOOL AutoSizeRow(int nRow);
    // Every row of height above 0.
    void AutoSizeRows();
    // One pass over the rows the style names: every column of width above 0
    // takes the widest of their texts, every one of those rows of height
    // above 0 the tallest.
    void AutoSize(int nStyle = gasDefault);
    // The columns (rows) of size above 0 are widened (heightened) evenly so
    // that all of them together fill the space; with bFixed FALSE only the
    // non-fixed ones change. Nothing shrinks.
    void ExpandColumnsToWidth(int nWidth, BOOL bFixed);
    void ExpandRowsToHeight(int nHeight, BOOL bFixed);
    // The last column of width above 0, unless that is column 0, takes the
    // width left over at the right.
    void ExpandLastColumnToWidth(int nWidth);
    // Every row at the default height and every column at the default width.
    void ResetCellSizes();

    // Focus: -1, -1 for none. Setting it outside the grid clears it.
    GridCellId GetFocusCell() const { return m_focus; }
    void SetFocusCell(int nRow, int nColumn);

    // Selection. SetSelectedRange follows the rules of the script's range
    // selection: nothing while selection is off; bounds inside the fixed
    // part raised to the first non-fixed row or column; with bSelect the
    // selection is cleared and the kept part selected again first, and a
    // negative first row ends there. It reports the change for the last
    // cell unless selection is off or bReport is FALSE.
    void SetSelectedRange(int nMinRow, int nMinColumn, int nMaxRow, int nMaxColumn, BOOL bSelect, BOOL bReport = TRUE);
    // Clears every selected cell (not the kept part).
    void ResetSelectedRange();
    // Selects every non-fixed cell and reports the change for the focus cell.
    void SelectAll();
    int GetSelectedCount() const { return static_cast<int>(m_selected.size()); }
    BOOL IsCellSelected(int nRow, int nColumn) const;
    // The smallest range holding every selected cell; invalid when none.
    GridRange GetSelectedBounds() const;
    // A Ctrl-click keeps what is selected: later range selections add to it.
    void KeepSelection() { m_kept = m_selected; }
    void ForgetKeptSelection() { m_kept.clear(); }

    // Sorting: the column becomes the sort column and the flag the order;
    // the selection and focus are cleared; the non-fixed rows are sorted by
    // the column's texts compared byte by byte (case counts), equal texts
    // keeping their order. FALSE for a column outside the grid.
    BOOL SortTextItems(int nColumn, BOOL bAscending);
    int GetSortColumn() const { return m_nSortColumn; }
    void SetSortColumn(int nColumn) { m_nSortColumn = nColumn; }
    BOOL GetSortAscending() const { return m_bSortAscending; }
    void SetSortAscending(BOOL bAscending) { m_bSortAscending = bAscending; }

    // Modified: a negative row or column means the grid's flag (and a
    // negative or sort column forgets the sort column); else the cell's bit.
    // A grid flag that ends false clears every cell's bit.
    void SetModified(BOOL bModified, int nRow = -1, int nColumn = -1);
    BOOL GetModified(int nRow = -1, int nColumn = -1) const;

    // The next cell from the given one that has one of the flags' states,
    // in the flags' direction; -1, -1 when none.
    GridCellId GetNextItem(GridCellId start, UINT nFlags) const;

    BOOL IsCellFixed(int nRow, int nColumn) const;
    BOOL IsCellEditable(int nRow, int nColumn) const;

    // Clipboard text: the cells of the selected bounds, tabs between cells
    // and CR LF after each row, unselected cells inside as empty fields.
    CString CopySelectedText() const;
    // Empties the selected cells; FALSE when the grid is not editable.
    BOOL ClearSelectedCells();
    // Writes tab- and line-separated text into the cells from the top-left
    // selected cell (else the focus cell) on; what falls outside the grid
    // is dropped. FALSE when the grid is not editable or has no start.
    BOOL PasteText(const CString& strText);

    GridSwitches m_switches;

    // Marks an operation that may run code through a cell: cells and rows
    // removed meanwhile stay allocated until the outermost one ends, so no
    // caller below is left on a freed cell.
    class BusyScope
    {
    public:
        explicit BusyScope(GridModel& grid) : m_grid(grid) { ++m_grid.m_nBusy; }
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        GridModel& m_grid;
    };
    BOOL IsBusy() const { return m_nBusy != 0; }
    // Once abandoned (its window is going), loops over cells stop.
    void Abandon() { m_bAbandoned = TRUE; }
    BOOL IsAbandoned() const { return m_bAbandoned; }

protected:
    // The outermost busy operation has ended.
    virtual void OnIdle() {}
    // The selection changed, reported for a cell.
    virtual void OnSelectionChanged(int /*nRow*/, int /*nColumn*/) {}
    // The size a cell's text needs; a window measures with its fonts. Runs
    // of measurements come between BeginMeasuring and EndMeasuring, so that
    // a window keeps one device context for all of them.
    virtual GridExtent MeasureCell(int nRow, int nColumn) const;
    virtual void BeginMeasuring() {}
    virtual void EndMeasuring() {}

private:
    typedef std::vector<std::unique_ptr<GridCell>> Row;
    typedef std::pair<int, int> CellKey;

    GridCell* MakeCell(int nRow, int nColumn);
    // Frees removed cells now, or after the outermost busy operation.
    void Discard(std::unique_ptr<GridCell> pCell);
    void DiscardRow(Row&& row);
    Row MakeRow(int nRow);
    BOOL CellsFit(long long nRows, long long nColumns) const;
    void SetCellsState(UINT nBits, BOOL bOn, const std::set<CellKey>& cells);
    void SelectCell(int nRow, int nColumn, BOOL bSelect);
    // After rows or columns moved: the cells from the first moved one on
    // learn their places.
    void RenumberRows(int nFirst);
    void RenumberColumns(int nFirst);
    void ShiftSelection(int nAt, int nRowStep, int nColumnStep);
    void RebuildSelection();
    BOOL Matches(int nRow, int nColumn, UINT nFlags) const;

    std::vector<Row> m_rows;
    std::vector<int> m_rowHeights;
    std::vector<int> m_columnWidths;
    int m_nColumns = 0;
    int m_nFixedRows = 0;
    int m_nFixedColumns = 0;
    int m_nDefaultRowHeight = 20;
    int m_nDefaultColumnWidth = 64;
    GridCell m_defaults[4];
    GridCellFactory m_pfnFactory = nullptr;
    GridCellId m_focus;
    std::set<CellKey> m_selected;
    std::set<CellKey> m_kept;
    int m_nSortColumn = -1;
    BOOL m_bSortAscending = TRUE;
    BOOL m_bModified = FALSE;
    int m_nBusy = 0;
    BOOL m_bAbandoned = FALSE;
    std::vector<std::unique_ptr<GridCell>> m_discarded;
};
