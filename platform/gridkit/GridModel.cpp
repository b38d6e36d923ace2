/*
 * Holds a grid as a vector of rows of cells, with row heights and column widths in vectors resized
 * alongside. Selection and focus are kept twice, as bits in the cells' state words and as places
 * in m_selected and m_focus, so code that moves or removes cells must keep both in step and
 * renumber what moved. Pasting, clearing and new headings pass through SetItemText, which calls
 * the cell's SetText inside a BusyScope. While a scope is open, removed cells are parked in
 * m_discarded, and the end of the outermost one frees them and calls OnIdle. A size of 0 means
 * hidden.
 */
#include "platform/gridkit/GridModel.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {
// These flags share their values with the matching gcs bits, so Matches can test them against a
// state word as they are. gniModified is left out because its 0x20 is gcsFixedRow there, while
// gcsModified is 0x80.
const UINT kStateFlags = gniFocused | gniSelected | gniDropHighlighted | gniReadOnly | gniFixed;

// Byte order of the texts, case counting.
int CompareTexts(const CString& a, const CString& b)
{
    return std::strcmp(a, b);
}

// Only a lower-case x counts as a check mark, and a text shorter than three characters cannot
// match.
BOOL StartsWithCheckMark(const CString& strText)
{
    return strText.Left(3) == "[ ]" || strText.Left(3) == "[x]";
}

// Moves a bound out of the fixed part. A negative bound is left alone, as SetSelectedRange takes
// it to mean no range: with two fixed rows 0 and 1 become 2, while -1 and 5 stay.
void RaiseIntoRange(int& nValue, int nFixed)
{
    if (nValue >= 0 && nValue < nFixed)
        nValue = nFixed;
}
}  // namespace

// Scopes nest through the counter, so a batch such as PasteText, which opens its own scope around
// many SetItemText calls, frees cells and calls OnIdle once instead of once per text. The parked
// cells go first, and IsBusy is already FALSE when OnIdle runs.
GridModel::BusyScope::~BusyScope()
{
    if (--m_grid.m_nBusy != 0)
        return;
    m_grid.m_discarded.clear();
    m_grid.OnIdle();
}

GridModel::GridModel()
{
    // Entry 0 is the normal cell; 1 to 3 are the fixed row, the fixed column and the corner, in
    // the numbering GetDefaultCell works out.
    for (int i = 1; i < 4; ++i)
        m_defaults[i].SetFormat(kGridFormatCentre);
    m_defaults[0].SetFormat(kGridFormatLeft);
}

GridModel::~GridModel() = default;

// Takes over the cell in either case. Outside a busy scope nothing stores it, so it is freed when
// the parameter goes at the end of the call.
void GridModel::Discard(std::unique_ptr<GridCell> pCell)
{
    if (m_nBusy != 0 && pCell != nullptr)
        m_discarded.push_back(std::move(pCell));
}

// The row keeps its length but holds null pointers afterwards, so the caller must erase, resize or
// clear it before anything reads its cells.
void GridModel::DiscardRow(Row&& row)
{
    for (auto& pCell : row)
        Discard(std::move(pCell));
}

// The arguments are long long so that a caller can pass a count plus one, and so that the product
// cannot overflow: the two limits alone would allow 1000000 * 16384 cells, more than an int holds.
// 1000 rows of 4000 columns just fit; 4001 columns do not.
BOOL GridModel::CellsFit(long long nRows, long long nColumns) const
{
    return nRows >= 0 && nColumns >= 0 && nRows <= kGridMaxRows && nColumns <= kGridMaxColumns &&
           nRows * nColumns <= kGridMaxCells;
}

// The caller must put the returned cell into a unique_ptr. A factory has to return a cell made
// with new, never null, since the result is used unchecked and later deleted.
GridCell* GridModel::MakeCell(int nRow, int nColumn)
{
    GridCell* pCell = m_pfnFactory != nullptr ? m_pfnFactory() : new GridCell;
    // The grid is set before SetCoords is called, so an override of SetCoords can already reach it
    // through GetGrid.
    pCell->SetGrid(this);
    pCell->SetFormat(GetDefaultCell(nRow < m_nFixedRows, nColumn < m_nFixedColumns).GetFormat());
    pCell->SetCoords(nRow, nColumn);
    return pCell;
}

GridModel::Row GridModel::MakeRow(int nRow)
{
    Row row;
    // With the room reserved, emplace_back does not reallocate while it takes over a raw cell
    // pointer.
    row.reserve(static_cast<size_t>(m_nColumns));
    for (int c = 0; c < m_nColumns; ++c)
        row.emplace_back(MakeCell(nRow, c));
    return row;
}

BOOL GridModel::SetRowCount(int nRows)
{
    if (!CellsFit(nRows, m_nColumns))
        return FALSE;
    const int nOld = GetRowCount();
    // Shrinking gives up the cells first, then cuts rows and heights together, and lowers whatever
    // still pointed past the new end: the fixed count, the focus and the selection.
    if (nRows < nOld) {
        for (int r = nOld - 1; r >= nRows; --r)
            DiscardRow(std::move(m_rows[static_cast<size_t>(r)]));
        m_rows.resize(static_cast<size_t>(nRows));
        m_rowHeights.resize(static_cast<size_t>(nRows));
        m_nFixedRows = std::min(m_nFixedRows, nRows);
        if (m_focus.nRow >= nRows)
            m_focus = GridCellId();
        // The removed cells took their selected bits with them, so reading the bits of the
        // remaining cells gives the right set.
        RebuildSelection();
        return TRUE;
    }
    m_rows.reserve(static_cast<size_t>(nRows));
    for (int r = nOld; r < nRows; ++r) {
        m_rows.push_back(MakeRow(r));
        m_rowHeights.push_back(m_nDefaultRowHeight);
    }
    return TRUE;
}

BOOL GridModel::SetColumnCount(int nColumns)
{
    if (!CellsFit(GetRowCount(), nColumns))
        return FALSE;
    const int nOld = m_nColumns;
    // Cells past the new count go before m_nColumns changes, and new ones are made after it. When
    // the grid grows, the inner loop does not run.
    for (size_t r = 0; r < m_rows.size(); ++r) {
        Row& row = m_rows[r];
        for (int c = nOld - 1; c >= nColumns; --c)
            Discard(std::move(row[static_cast<size_t>(c)]));
        // The minimum keeps resize from lengthening the row, which would fill it with null cells;
        // growth is left to MakeCell below.
        row.resize(std::min<size_t>(row.size(), static_cast<size_t>(nColumns)));
    }
    m_nColumns = nColumns;
    m_columnWidths.resize(static_cast<size_t>(nColumns), m_nDefaultColumnWidth);
    for (size_t r = 0; r < m_rows.size(); ++r) {
        for (int c = nOld; c < nColumns; ++c)
            m_rows[r].emplace_back(MakeCell(static_cast<int>(r), c));
    }
    m_nFixedColumns = std::min(m_nFixedColumns, nColumns);
    if (m_focus.nColumn >= nColumns)
        m_focus = GridCellId();
    RebuildSelection();
    return TRUE;
}

BOOL GridModel::SetFixedRowCount(int nFixedRows)
{
    if (nFixedRows < 0 || nFixedRows > kGridMaxRows)
        return FALSE;
    // Rows are added before the fixed count is raised, so it stays within the row count.
    // SortTextItems relies on that when it subtracts one from the other. If the rows are refused,
    // the fixed count stays as it was.
    if (nFixedRows > GetRowCount() && !SetRowCount(nFixedRows))
        return FALSE;
    m_nFixedRows = nFixedRows;
    return TRUE;
}

BOOL GridModel::SetFixedColumnCount(int nFixedColumns)
{
    if (nFixedColumns < 0 || nFixedColumns > kGridMaxColumns)
        return FALSE;
    if (nFixedColumns > m_nColumns && !SetColumnCount(nFixedColumns))
        return FALSE;
    m_nFixedColumns = nFixedColumns;
    return TRUE;
}

BOOL GridModel::IsValid(int nRow, int nColumn) const
{
    return nRow >= 0 && nRow < GetRowCount() && nColumn >= 0 && nColumn < m_nColumns;
}

// The grid keeps ownership. Null means a place outside the grid, and most methods here use that as
// their range check.
GridCell* GridModel::GetCell(int nRow, int nColumn) const
{
    if (!IsValid(nRow, nColumn))
        return nullptr;
    return m_rows[static_cast<size_t>(nRow)][static_cast<size_t>(nColumn)].get();
}

CString GridModel::GetItemText(int nRow, int nColumn) const
{
    const GridCell* pCell = GetCell(nRow, nColumn);
    return pCell != nullptr ? pCell->GetText() : CString();
}

BOOL GridModel::SetItemText(int nRow, int nColumn, const CString& strText)
{
    GridCell* pCell = GetCell(nRow, nColumn);
    if (pCell == nullptr)
        return FALSE;
    // Marked before the text is set, because SetText may run code that moves or removes cells,
    // after which this row and column could name another cell. If this is the sort column,
    // SetModified also forgets the sorting.
    SetModified(TRUE, nRow, nColumn);
    // Keeps pCell allocated while its own SetText runs, even if that call leads to the deletion of
    // its row.
    BusyScope busy(*this);
    // A plain cell given "[x]Done" gets "Done"; a check-box cell gets the whole text.
    pCell->SetText(!pCell->IsCheckCell() && StartsWithCheckMark(strText) ? strText.Mid(3) : strText);
    return TRUE;
}

UINT GridModel::GetItemState(int nRow, int nColumn) const
{
    const GridCell* pCell = GetCell(nRow, nColumn);
    if (pCell == nullptr)
        return 0;
    // The fixed bits are worked out from the place and not stored, so a change of the fixed counts
    // needs no pass over the cells. A corner cell gets 0x70, all three bits.
    UINT nState = pCell->GetState();
    if (nRow < m_nFixedRows)
        nState |= gcsFixed | gcsFixedRow;
    if (nColumn < m_nFixedColumns)
        nState |= gcsFixed | gcsFixedCol;
    return nState;
}

BOOL GridModel::SetItemState(int nRow, int nColumn, UINT nState)
{
    GridCell* pCell = GetCell(nRow, nColumn);
    if (pCell == nullptr)
        return FALSE;
    // The fixed bits are dropped because GetItemState derives them. The selected bit is left to
    // SelectCell, which changes m_selected along with it.
    pCell->SetState(nState & ~(gcsFixed | gcsFixedRow | gcsFixedCol | gcsSelected));
    SelectCell(nRow, nColumn, (nState & gcsSelected) != 0);
    return TRUE;
}

GridCell& GridModel::GetDefaultCell(BOOL bFixedRow, BOOL bFixedColumn)
{
    // Normal is 0, fixed row 1, fixed column 2 and the corner 1 + 2 = 3.
    return m_defaults[(bFixedRow ? 1 : 0) + (bFixedColumn ? 2 : 0)];
}

const GridCell& GridModel::GetDefaultCell(BOOL bFixedRow, BOOL bFixedColumn) const
{
    return m_defaults[(bFixedRow ? 1 : 0) + (bFixedColumn ? 2 : 0)];
}

COLORREF GridModel::GetDrawBackColor(int nRow, int nColumn) const
{
    const GridCell* pCell = GetCell(nRow, nColumn);
    if (pCell != nullptr && pCell->GetBackColor() != kGridDefaultColor)
        return pCell->GetBackColor();
    // The default cell may itself hold kGridDefaultColor, as it does until a colour is set, so a
    // caller has to be ready for that value.
    return GetDefaultCell(nRow < m_nFixedRows, nColumn < m_nFixedColumns).GetBackColor();
}

COLORREF GridModel::GetDrawTextColor(int nRow, int nColumn) const
{
    const GridCell* pCell = GetCell(nRow, nColumn);
    if (pCell != nullptr && pCell->GetTextColor() != kGridDefaultColor)
        return pCell->GetTextColor();
    return GetDefaultCell(nRow < m_nFixedRows, nColumn < m_nFixedColumns).GetTextColor();
}

int GridModel::InsertRow(const CString& strHeading, int nBefore)
{
    // The row count is taken before a first column is added, which does not change it. Appending
    // must be asked for with a negative number: with five rows, nBefore 5 is refused.
    const int nRows = GetRowCount();
    if (nBefore < 0)
        nBefore = nRows;
    else if (nBefore < m_nFixedRows || nBefore >= nRows)
        return -1;
    if (m_nColumns == 0 && !SetColumnCount(1))
        return -1;
    if (!CellsFit(static_cast<long long>(nRows) + 1, m_nColumns))
        return -1;
    // MakeRow has already told the new cells their places, which is why the renumbering below
    // starts one row further on.
    m_rows.insert(m_rows.begin() + nBefore, MakeRow(nBefore));
    m_rowHeights.insert(m_rowHeights.begin() + nBefore, m_nDefaultRowHeight);
    // Without a focus cell the row is -1, below any nBefore, and stays so.
    if (m_focus.nRow >= nBefore)
        ++m_focus.nRow;
    // The kept part is a list of places, which no longer name the same cells after a shift, so it
    // is dropped instead of moved.
    m_kept.clear();
    ShiftSelection(nBefore, 1, 0);
    RenumberRows(nBefore + 1);
    // The heading comes last, when rows, heights, focus and selection agree again, because SetText
    // may run code that uses the grid.
    SetItemText(nBefore, 0, strHeading);
    return nBefore;
}

int GridModel::InsertColumn(const CString& strHeading, UINT nFormat, int nBefore)
{
    if (nBefore < 0)
        nBefore = m_nColumns;
    else if (nBefore < m_nFixedColumns || nBefore > m_nColumns)
        return -1;
    if (GetRowCount() == 0 && !SetRowCount(1))
        return -1;
    if (!CellsFit(GetRowCount(), static_cast<long long>(m_nColumns) + 1))
        return -1;
    ++m_nColumns;
    for (size_t r = 0; r < m_rows.size(); ++r) {
        // MakeCell gives the default cell's format, which the column's own format then replaces.
        GridCell* pCell = MakeCell(static_cast<int>(r), nBefore);
        pCell->SetFormat(nFormat);
        m_rows[r].emplace(m_rows[r].begin() + nBefore, pCell);
    }
    m_columnWidths.insert(m_columnWidths.begin() + nBefore, m_nDefaultColumnWidth);
    if (m_focus.nColumn >= nBefore)
        ++m_focus.nColumn;
    m_kept.clear();
    ShiftSelection(nBefore, 0, 1);
    RenumberColumns(nBefore + 1);
    SetItemText(0, nBefore, strHeading);
    return nBefore;
}

BOOL GridModel::DeleteRow(int nRow)
{
    if (nRow < 0 || nRow >= GetRowCount())
        return FALSE;
    // The cells are given to DiscardRow before the erase, which would otherwise free them at once
    // even inside a busy scope.
    DiscardRow(std::move(m_rows[static_cast<size_t>(nRow)]));
    m_rows.erase(m_rows.begin() + nRow);
    m_rowHeights.erase(m_rowHeights.begin() + nRow);
    if (nRow < m_nFixedRows)
        --m_nFixedRows;
    if (m_focus.nRow == nRow)
        m_focus = GridCellId();
    else if (m_focus.nRow > nRow)
        --m_focus.nRow;
    m_kept.clear();
    ShiftSelection(nRow, -1, 0);
    // The row that followed has now moved into place nRow, so the renumbering starts there and not
    // one later.
    RenumberRows(nRow);
    return TRUE;
}

BOOL GridModel::DeleteColumn(int nColumn)
{
    if (nColumn < 0 || nColumn >= m_nColumns)
        return FALSE;
    for (Row& row : m_rows) {
        Discard(std::move(row[static_cast<size_t>(nColumn)]));
        row.erase(row.begin() + nColumn);
    }
    --m_nColumns;
    m_columnWidths.erase(m_columnWidths.begin() + nColumn);
    if (nColumn < m_nFixedColumns)
        --m_nFixedColumns;
    if (m_focus.nColumn == nColumn)
        m_focus = GridCellId();
    else if (m_focus.nColumn > nColumn)
        --m_focus.nColumn;
    // The sort column is a number like the focus column: with sort column 3, deleting column 1
    // makes it 2, and deleting column 3 leaves none.
    if (m_nSortColumn == nColumn)
        m_nSortColumn = -1;
    else if (m_nSortColumn > nColumn)
        --m_nSortColumn;
    m_kept.clear();
    ShiftSelection(nColumn, 0, -1);
    RenumberColumns(nColumn);
    return TRUE;
}

BOOL GridModel::DeleteNonFixedRows()
{
    // Working from the last row up means that no row behind the deleted one has to be renumbered.
    // The count is read again on each turn.
    for (int r = GetRowCount() - 1; r >= m_nFixedRows && r < GetRowCount(); --r)
        DeleteRow(r);
    return TRUE;
}

void GridModel::DeleteAllItems()
{
    for (Row& row : m_rows)
        DiscardRow(std::move(row));
    m_rows.clear();
    m_rowHeights.clear();
    m_columnWidths.clear();
    m_nColumns = m_nFixedRows = m_nFixedColumns = 0;
    m_focus = GridCellId();
    m_selected.clear();
    m_kept.clear();
}

void GridModel::RenumberRows(int nFirst)
{
    for (int r = nFirst; r < GetRowCount(); ++r) {
        Row& row = m_rows[static_cast<size_t>(r)];
        for (int c = 0; c < m_nColumns; ++c)
            row[static_cast<size_t>(c)]->SetCoords(r, c);
    }
}

void GridModel::RenumberColumns(int nFirst)
{
    for (int r = 0; r < GetRowCount(); ++r) {
        Row& row = m_rows[static_cast<size_t>(r)];
        for (int c = nFirst; c < m_nColumns; ++c)
            row[static_cast<size_t>(c)]->SetCoords(r, c);
    }
}

// The selected places after a row or column at nAt came (+1) or went (-1):
// those at and after it move, those of a removed one go.
void GridModel::ShiftSelection(int nAt, int nRowStep, int nColumnStep)
{
    // One of the two steps is 0, and the other picks the axis. With rows 1, 2 and 4 selected,
    // deleting row 2 keeps 1, drops 2 and turns 4 into 3. A new set is filled because the keys of
    // a set cannot be changed in place.
    std::set<CellKey> shifted;
    for (const CellKey& key : m_selected) {
        const int nPlace = nRowStep != 0 ? key.first : key.second;
        if (nPlace == nAt && (nRowStep < 0 || nColumnStep < 0))
            continue;
        if (nPlace < nAt)
            shifted.insert(key);
        else
            shifted.insert(CellKey(key.first + nRowStep, key.second + nColumnStep));
    }
    m_selected.swap(shifted);
}

// Reads the set back from the cells' bits, which works because SelectCell changes both together.
void GridModel::RebuildSelection()
{
    m_selected.clear();
    for (int r = 0; r < GetRowCount(); ++r) {
        for (int c = 0; c < m_nColumns; ++c) {
            if (m_rows[static_cast<size_t>(r)][static_cast<size_t>(c)]->GetState() & gcsSelected)
                m_selected.insert(CellKey(r, c));
        }
    }
}

int GridModel::GetRowHeight(int nRow) const
{
    return nRow >= 0 && nRow < GetRowCount() ? m_rowHeights[static_cast<size_t>(nRow)] : -1;
}

int GridModel::GetColumnWidth(int nColumn) const
{
    return nColumn >= 0 && nColumn < m_nColumns ? m_columnWidths[static_cast<size_t>(nColumn)] : -1;
}

// A height of 0 is accepted and hides the row; AutoSizeRow and ExpandRowsToHeight then leave it
// hidden.
BOOL GridModel::SetRowHeight(int nRow, int nHeight)
{
    if (nRow < 0 || nRow >= GetRowCount() || nHeight < 0)
        return FALSE;
    m_rowHeights[static_cast<size_t>(nRow)] = nHeight;
    return TRUE;
}

BOOL GridModel::SetColumnWidth(int nColumn, int nWidth)
{
    if (nColumn < 0 || nColumn >= m_nColumns || nWidth < 0)
        return FALSE;
    m_columnWidths[static_cast<size_t>(nColumn)] = nWidth;
    return TRUE;
}

// Applies to rows and columns made later; existing ones keep their sizes until ResetCellSizes.
void GridModel::SetDefaultCellSize(int nWidth, int nHeight)
{
    m_nDefaultColumnWidth = nWidth;
    m_nDefaultRowHeight = nHeight;
}

// An estimate without fonts: 8 for each unit of length and 8 to spare, so "Name" needs 40 and an
// empty text 8.
GridExtent GridModel::MeasureCell(int nRow, int nColumn) const
{
    GridExtent extent;
    extent.cx = 8 * GetItemText(nRow, nColumn).GetLength() + 8;
    extent.cy = m_nDefaultRowHeight;
    return extent;
}

BOOL GridModel::AutoSizeColumn(int nColumn, int nStyle)
{
    // One test covers both refusals, as GetColumnWidth gives -1 outside the grid and 0 for a
    // hidden column.
    if (GetColumnWidth(nColumn) <= 0)
        return FALSE;
    // gasDefault is 0, below gasFixedRows, so it ends up as gasAllRows like any unknown style.
    if (nStyle < gasFixedRows || nStyle > gasAllRows)
        nStyle = gasAllRows;
    const int nFirst = nStyle == gasNonFixedRows ? m_nFixedRows : 0;
    const int nEnd = nStyle == gasFixedRows ? m_nFixedRows : GetRowCount();
    int nWidth = 0;
    BeginMeasuring();
    for (int r = nFirst; r < nEnd; ++r)
        nWidth = std::max(nWidth, MeasureCell(r, nColumn).cx);
    EndMeasuring();
    // With no rows to measure, nWidth is still 0 and storing it would hide the column, so the old
    // width stays.
    if (nEnd > nFirst)
        m_columnWidths[static_cast<size_t>(nColumn)] = nWidth;
    return TRUE;
}

void GridModel::AutoSizeColumns(int nStyle)
{
    // AutoSizeColumn opens a pair of its own inside this one, so overrides of BeginMeasuring and
    // EndMeasuring must cope with nesting.
    BeginMeasuring();
    for (int c = 0; c < m_nColumns; ++c)
        AutoSizeColumn(c, nStyle);
    EndMeasuring();
}

BOOL GridModel::AutoSizeRow(int nRow)
{
    if (GetRowHeight(nRow) <= 0)
        return FALSE;
    int nHeight = 0;
    BeginMeasuring();
    for (int c = 0; c < m_nColumns; ++c)
        nHeight = std::max(nHeight, MeasureCell(nRow, c).cy);
    EndMeasuring();
    if (m_nColumns > 0)
        m_rowHeights[static_cast<size_t>(nRow)] = nHeight;
    return TRUE;
}

void GridModel::AutoSizeRows()
{
    BeginMeasuring();
    for (int r = 0; r < GetRowCount(); ++r)
        AutoSizeRow(r);
    EndMeasuring();
}

void GridModel::AutoSize(int nStyle)
{
    if (nStyle < gasFixedRows || nStyle > gasAllRows)
        nStyle = gasAllRows;
    const int nFirst = nStyle == gasNonFixedRows ? m_nFixedRows : 0;
    const int nEnd = nStyle == gasFixedRows ? m_nFixedRows : GetRowCount();
    std::vector<int> widths(static_cast<size_t>(m_nColumns), 0);
    BeginMeasuring();
    for (int r = nFirst; r < nEnd; ++r) {
        int nHeight = 0;
        for (int c = 0; c < m_nColumns; ++c) {
            const GridExtent extent = MeasureCell(r, c);
            // The widths are gathered before the row's height is looked at, so hidden rows count
            // towards them too.
            widths[static_cast<size_t>(c)] = std::max(widths[static_cast<size_t>(c)], extent.cx);
            nHeight = std::max(nHeight, extent.cy);
        }
        if (m_rowHeights[static_cast<size_t>(r)] > 0 && m_nColumns > 0)
            m_rowHeights[static_cast<size_t>(r)] = nHeight;
    }
    EndMeasuring();
    // No row was measured, so the widths are all 0 and must not be stored.
    if (nEnd <= nFirst)
        return;
    for (size_t c = 0; c < widths.size(); ++c) {
        if (m_columnWidths[c] > 0)
            m_columnWidths[c] = widths[c];
    }
}

namespace {
// Spreads the space the sizes from nFirst on leave free over those of them
// above 0, the remainder to the first ones.
void ExpandToFill(std::vector<int>& sizes, size_t nFirst, int nSpace)
{
    // The total covers all sizes, those before nFirst included, but only shown ones from nFirst on
    // share the gain. Sizes 64, 64, 0, 64 in a space of 200 leave 8 for three: each gets 2, the
    // first two 1 more, giving 67, 67, 0, 66.
    long long nTotal = 0;
    long long nShown = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        nTotal += sizes[i];
        nShown += i >= nFirst && sizes[i] > 0 ? 1 : 0;
    }
    if (nShown == 0 || nTotal >= nSpace)
        return;
    const long long nFree = nSpace - nTotal;
    long long nRemainder = nFree % nShown;
    for (size_t i = nFirst; i < sizes.size(); ++i) {
        if (sizes[i] <= 0)
            continue;
        sizes[i] += static_cast<int>(nFree / nShown + (nRemainder > 0 ? 1 : 0));
        --nRemainder;
    }
}
}  // namespace

void GridModel::ExpandColumnsToWidth(int nWidth, BOOL bFixed)
{
    ExpandToFill(m_columnWidths, bFixed ? 0 : static_cast<size_t>(m_nFixedColumns), nWidth);
}

void GridModel::ExpandRowsToHeight(int nHeight, BOOL bFixed)
{
    ExpandToFill(m_rowHeights, bFixed ? 0 : static_cast<size_t>(m_nFixedRows), nHeight);
}

void GridModel::ExpandLastColumnToWidth(int nWidth)
{
    // Hidden columns at the right are passed over. Widths 64, 64, 0 in a space of 200 make column
    // 1 the last, and it grows by 72 to 136.
    int nLast = m_nColumns - 1;
    while (nLast >= 0 && m_columnWidths[static_cast<size_t>(nLast)] <= 0)
        --nLast;
    if (nLast <= 0)
        return;
    ExpandToFill(m_columnWidths, static_cast<size_t>(nLast), nWidth);
}

// Hidden rows and columns get the default sizes as well, so they show again when those are above
// 0.
void GridModel::ResetCellSizes()
{
    std::fill(m_rowHeights.begin(), m_rowHeights.end(), m_nDefaultRowHeight);
    std::fill(m_columnWidths.begin(), m_columnWidths.end(), m_nDefaultColumnWidth);
}

void GridModel::SetFocusCell(int nRow, int nColumn)
{
    // The old cell loses its bit before the new place is checked, so a place outside the grid,
    // such as -1, -1, ends with no focus at all.
    if (GridCell* pOld = GetCell(m_focus.nRow, m_focus.nColumn))
        pOld->SetState(pOld->GetState() & ~gcsFocused);
    m_focus = GridCellId();
    GridCell* pCell = GetCell(nRow, nColumn);
    if (pCell == nullptr)
        return;
    pCell->SetState(pCell->GetState() | gcsFocused);
    m_focus.nRow = nRow;
    m_focus.nColumn = nColumn;
}

// Changes the bit and the set together; selection changes go through here so that the two agree. A
// place outside the grid is ignored.
void GridModel::SelectCell(int nRow, int nColumn, BOOL bSelect)
{
    GridCell* pCell = GetCell(nRow, nColumn);
    if (pCell == nullptr)
        return;
    if (bSelect) {
        pCell->SetState(pCell->GetState() | gcsSelected);
        m_selected.insert(CellKey(nRow, nColumn));
    } else {
        pCell->SetState(pCell->GetState() & ~gcsSelected);
        m_selected.erase(CellKey(nRow, nColumn));
    }
}

void GridModel::ResetSelectedRange()
{
    // A copy is walked because SelectCell erases from m_selected, which would invalidate the
    // loop's iterator.
    const std::set<CellKey> selected = m_selected;
    for (const CellKey& key : selected)
        SelectCell(key.first, key.second, FALSE);
}

void GridModel::SetSelectedRange(int nMinRow, int nMinColumn, int nMaxRow, int nMaxColumn, BOOL bSelect, BOOL bReport)
{
    if (!m_switches.bSelectable)
        return;
    // With one fixed row, rows 0 to 3 become 1 to 3, and 0 to 0 becomes 1 to 1, the first row
    // below the heading.
    RaiseIntoRange(nMinRow, m_nFixedRows);
    RaiseIntoRange(nMaxRow, m_nFixedRows);
    RaiseIntoRange(nMinColumn, m_nFixedColumns);
    RaiseIntoRange(nMaxColumn, m_nFixedColumns);
    if (bSelect) {
        // This happens before the range is checked, so a call with bSelect and -1 as first row
        // still clears the selection down to the kept part. In list mode with single row selection
        // the kept part is not selected again.
        ResetSelectedRange();
        if (!(m_switches.bListMode && m_switches.bSingleRowSelection)) {
            for (const CellKey& key : m_kept)
                SelectCell(key.first, key.second, TRUE);
        }
    }
    const GridRange range = {nMinRow, nMinColumn, nMaxRow, nMaxColumn};
    if ((!bSelect || nMinRow >= 0) && range.IsValid() && nMaxRow < GetRowCount() && nMaxColumn < m_nColumns) {
        for (int r = nMinRow; r <= nMaxRow; ++r) {
            for (int c = nMinColumn; c <= nMaxColumn; ++c)
                SelectCell(r, c, bSelect);
        }
    }
    if (bReport)
        OnSelectionChanged(nMaxRow, nMaxColumn);
}

void GridModel::SelectAll()
{
    if (!m_switches.bSelectable)
        return;
    for (int r = m_nFixedRows; r < GetRowCount(); ++r) {
        for (int c = m_nFixedColumns; c < m_nColumns; ++c)
            SelectCell(r, c, TRUE);
    }
    OnSelectionChanged(m_focus.nRow, m_focus.nColumn);
}

BOOL GridModel::IsCellSelected(int nRow, int nColumn) const
{
    return m_switches.bSelectable && (GetItemState(nRow, nColumn) & gcsSelected) != 0;
}

GridRange GridModel::GetSelectedBounds() const
{
    GridRange range;
    if (m_selected.empty())
        return range;
    // The set is ordered by row first, so its ends give the first and last row; the columns need
    // the loop.
    range.nMinRow = m_selected.begin()->first;
    range.nMaxRow = m_selected.rbegin()->first;
    range.nMinColumn = m_nColumns;
    range.nMaxColumn = -1;
    for (const CellKey& key : m_selected) {
        range.nMinColumn = std::min(range.nMinColumn, key.second);
        range.nMaxColumn = std::max(range.nMaxColumn, key.second);
    }
    return range;
}

BOOL GridModel::SortTextItems(int nColumn, BOOL bAscending)
{
    if (nColumn < 0 || nColumn >= m_nColumns)
        return FALSE;
    m_nSortColumn = nColumn;
    m_bSortAscending = bAscending;
    ResetSelectedRange();
    // Focus and selection are places, and the rows are about to move under them, so both are
    // cleared while their cells can still be found.
    SetFocusCell(-1, -1);
    const size_t nFirst = static_cast<size_t>(m_nFixedRows);
    // Sorts row numbers instead of rows, so that the heights can follow the same order and the
    // texts stay in place while they are compared.
    std::vector<size_t> order(m_rows.size() - nFirst);
    std::iota(order.begin(), order.end(), nFirst);
    const size_t nKey = static_cast<size_t>(nColumn);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int nOrder = CompareTexts(m_rows[a][nKey]->GetText(), m_rows[b][nKey]->GetText());
        // Both directions use a strict comparison, which a stable sort needs to leave equal texts
        // in their order; reversing an ascending result would turn them round.
        return bAscending ? nOrder < 0 : nOrder > 0;
    });
    // The rows are gathered aside first, since moving them straight into m_rows would overwrite
    // rows still waiting to be moved.
    std::vector<Row> rows;
    std::vector<int> heights;
    rows.reserve(order.size());
    heights.reserve(order.size());
    for (size_t index : order) {
        rows.push_back(std::move(m_rows[index]));
        heights.push_back(m_rowHeights[index]);
    }
    std::move(rows.begin(), rows.end(), m_rows.begin() + static_cast<long>(nFirst));
    std::copy(heights.begin(), heights.end(), m_rowHeights.begin() + static_cast<long>(nFirst));
    m_kept.clear();
    RenumberRows(m_nFixedRows);
    return TRUE;
}

void GridModel::SetModified(BOOL bModified, int nRow, int nColumn)
{
    // A change in the sort column may break its order, so the column no longer counts as sorted; a
    // change elsewhere leaves it.
    if (nColumn < 0 || nColumn == m_nSortColumn)
        m_nSortColumn = -1;
    if (nRow < 0 || nColumn < 0) {
        m_bModified = bModified;
    } else if (GridCell* pCell = GetCell(nRow, nColumn)) {
        // Setting a cell's bit raises the grid's flag too, but clearing one does not lower it, as
        // other cells may still be modified.
        pCell->SetState(bModified ? pCell->GetState() | gcsModified : pCell->GetState() & ~gcsModified);
        if (bModified)
            m_bModified = TRUE;
    }
    if (m_bModified)
        return;
    for (Row& row : m_rows) {
        for (auto& pCell : row)
            pCell->SetState(pCell->GetState() & ~gcsModified);
    }
}

BOOL GridModel::GetModified(int nRow, int nColumn) const
{
    if (nRow < 0 || nColumn < 0)
        return m_bModified;
    return (GetItemState(nRow, nColumn) & gcsModified) != 0;
}

// One matching state is enough. Flags without a state give a mask of 0, which no cell matches.
BOOL GridModel::Matches(int nRow, int nColumn, UINT nFlags) const
{
    UINT nWanted = nFlags & kStateFlags;
    if (nFlags & gniModified)
        nWanted |= gcsModified;
    return (GetItemState(nRow, nColumn) & nWanted) != 0;
}

GridCellId GridModel::GetNextItem(GridCellId start, UINT nFlags) const
{
    GridCellId found;
    const int nRows = GetRowCount();
    auto hit = [&](int r, int c) {
        if (!IsValid(r, c) || !Matches(r, c, nFlags))
            return false;
        found.nRow = r;
        found.nColumn = c;
        return true;
    };
    const UINT nDirection = nFlags & (gniAbove | gniAll);
    // Row-by-row search, starting after the start cell. With five columns, one of them fixed, and
    // start 2, 3, gniAll tries 2, 4 and then 3, 1 to 3, 4, while gniAreaBelowRight stays right of
    // the start column and tries 2, 4, then 3, 4. From -1, -1 both begin at the first non-fixed
    // cell.
    if ((nDirection & gniAll) == gniAll || nDirection == gniAreaBelowRight) {
        const int nFirstRow = start.nRow < 1 ? m_nFixedRows : start.nRow;
        const int nFirstColumn = start.nColumn == -1 ? m_nFixedColumns : std::max(start.nColumn + 1, 0);
        for (int r = nFirstRow; r < nRows; ++r) {
            const int nFrom = nDirection == gniAll && r != nFirstRow ? m_nFixedColumns : nFirstColumn;
            for (int c = nFrom; c < m_nColumns; ++c) {
                if (hit(r, c))
                    return found;
            }
        }
        return found;
    }
    // Other directions walk in a straight line, diagonally when a vertical and a horizontal flag
    // are combined. Below wins over above, and right over left.
    const int nStepRow = (nDirection & gniBelow) ? 1 : (nDirection & gniAbove) ? -1 : 0;
    const int nStepColumn = (nDirection & gniToRight) ? 1 : (nDirection & gniToLeft) ? -1 : 0;
    if (nStepRow == 0 && nStepColumn == 0)
        return found;
    for (int r = start.nRow + nStepRow, c = start.nColumn + nStepColumn; IsValid(r, c);
         r += nStepRow, c += nStepColumn) {
        if (hit(r, c))
            return found;
    }
    return found;
}

BOOL GridModel::IsCellFixed(int nRow, int nColumn) const
{
    return nRow < m_nFixedRows || nColumn < m_nFixedColumns;
}

BOOL GridModel::IsCellEditable(int nRow, int nColumn) const
{
    return m_switches.bEditable && (GetItemState(nRow, nColumn) & gcsReadOnly) == 0;
}

CString GridModel::CopySelectedText() const
{
    const GridRange range = GetSelectedBounds();
    CString strText;
    if (!range.IsValid())
        return strText;
    for (int r = range.nMinRow; r <= range.nMaxRow; ++r) {
        for (int c = range.nMinColumn; c <= range.nMaxColumn; ++c) {
            if (c != range.nMinColumn)
                strText += '\t';
            // The tab is written whether or not the cell is selected, so the columns stay aligned.
            // With A at 1, 1 and B at 2, 2 selected, the text is "A", tab, CR LF, tab, "B", CR LF.
            if (m_selected.count(CellKey(r, c)) != 0)
                strText += GetItemText(r, c);
        }
        strText += "\r\n";
    }
    return strText;
}

BOOL GridModel::ClearSelectedCells()
{
    if (!m_switches.bEditable)
        return FALSE;
    BusyScope busy(*this);
    // SetText may run code that changes the selection, so a copy is walked. SetItemText returns
    // FALSE for a place that has gone since, and the loop goes on.
    const std::set<CellKey> cells = m_selected;
    for (const CellKey& key : cells) {
        if (m_bAbandoned)
            break;
        SetItemText(key.first, key.second, CString());
    }
    return TRUE;
}

BOOL GridModel::PasteText(const CString& strText)
{
    if (!m_switches.bEditable)
        return FALSE;
    const GridRange bounds = GetSelectedBounds();
    // Without a selection or a focus cell the start is -1, -1, which the next check refuses.
    const GridCellId start = bounds.IsValid() ? GridCellId{bounds.nMinRow, bounds.nMinColumn} : m_focus;
    if (!IsValid(start.nRow, start.nColumn))
        return FALSE;
    BusyScope busy(*this);
    const std::string& text = strText.Bytes();
    int nRow = start.nRow;
    int nColumn = start.nColumn;
    size_t nField = 0;
    for (size_t i = 0; i <= text.size() && !m_bAbandoned; ++i) {
        const bool bEnd = i == text.size();
        // The end of the text counts as a line end, so a last line without one is still written.
        // "a", tab, "b", CR LF, "c" pasted at 1, 1 fills 1, 1 and 1, 2 and then 2, 1.
        const char ch = bEnd ? '\n' : text[i];
        if (ch != '\t' && ch != '\n')
            continue;
        size_t nLength = i - nField;
        // Takes the CR of a CR LF off the field.
        if (ch == '\n' && nLength > 0 && text[i - 1] == '\r')
            --nLength;
        // Nothing is left after a final line end, so no cell in the row below is emptied by it.
        // Empty fields elsewhere are written and do empty their cells.
        const bool bTrailingLineEnd = bEnd && nField == text.size();
        // The place is checked for each field because the SetText before it may have removed rows
        // or columns; fields outside are skipped while the counting goes on.
        if (!bTrailingLineEnd && IsValid(nRow, nColumn))
            SetItemText(nRow, nColumn, CString(text.substr(nField, nLength)));
        nField = i + 1;
        if (ch == '\t') {
            ++nColumn;
        } else {
            ++nRow;
            nColumn = start.nColumn;
        }
    }
    return TRUE;
}
