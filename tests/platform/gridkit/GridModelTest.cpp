// The grid model through tables of operations and the grids they leave.
#include "platform/gridkit/GridModel.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

// "a,b|c,d": rows split by '|', cells by ','.
void Fill(GridModel& grid, const std::string& layout, int nFixedRows = 0, int nFixedColumns = 0)
{
    // Counting starts at 1, so an empty layout still gives one row and one column. The widest row
    // decides the column count: "a|b,c" makes 2 by 2 with (0, 1) left empty.
    int nRows = 1;
    int nColumns = 1;
    int nCells = 1;
    for (char ch : layout) {
        if (ch == '|') {
            ++nRows;
            nCells = 1;
        } else if (ch == ',') {
            nColumns = std::max(nColumns, ++nCells);
        }
    }
    // A failed ASSERT returns from Fill only; the calling test goes on with whatever grid there
    // is.
    ASSERT_TRUE(grid.SetRowCount(nRows));
    ASSERT_TRUE(grid.SetColumnCount(nColumns));
    int r = 0;
    int c = 0;
    std::string text;
    // The extra step past the end acts as a closing '|' and stores the last cell: for "a,b" i runs
    // from 0 to 3, and i == 3 writes "b" to (0, 1).
    for (size_t i = 0; i <= layout.size(); ++i) {
        const char ch = i < layout.size() ? layout[i] : '|';
        if (ch != '|' && ch != ',') {
            text += ch;
            continue;
        }
        grid.SetItemText(r, c, CString(text));
        text.clear();
        if (ch == '|') {
            ++r;
            c = 0;
        } else {
            ++c;
        }
    }
    grid.SetFixedRowCount(nFixedRows);
    grid.SetFixedColumnCount(nFixedColumns);
    // Writing the texts marks cells and grid as modified, so this comes last and a test starts
    // with clear flags.
    grid.SetModified(FALSE);
}

// Writes the grid in the notation Fill reads, so a whole grid compares as one string. A grid
// without rows and a grid of one empty cell both give "", so the text alone does not settle the
// counts.
std::string Dump(const GridModel& grid)
{
    std::string text;
    for (int r = 0; r < grid.GetRowCount(); ++r) {
        if (r != 0)
            text += '|';
        for (int c = 0; c < grid.GetColumnCount(); ++c) {
            if (c != 0)
                text += ',';
            text += grid.GetItemText(r, c).Bytes();
        }
    }
    return text;
}

// The state a case must leave behind. A focus of -1, -1 means that no cell has it.
struct Outcome
{
    std::string cells;
    int nFixedRows;
    int nFixedColumns;
    int nFocusRow;
    int nFocusColumn;
    int nResult;  // what the operation returned
};

// One row of the table: Fill builds the grid from the layout and fixed counts, the operation runs
// once, and the outcome is compared.
struct Case
{
    const char* name;
    const char* layout;
    int nFixedRows;
    int nFixedColumns;
    // An int carries each kind of answer: the number of a new row or column, -1 for a refused
    // insert, or a BOOL as 1 or 0.
    std::function<int(GridModel&)> operation;
    Outcome expected;
};

const Case kCases[] = {
    {"InsertRow -1 appends and returns the new number",
     "h1,h2|a,b",
     1,
     0,
     [](GridModel& g) { return g.InsertRow("", -1); },
     {"h1,h2|a,b|,", 1, 0, -1, -1, 2}},
    {"InsertRow before a fixed row is refused",
     "h1,h2|a,b",
     1,
     0,
     [](GridModel& g) { return g.InsertRow("", 0); },
     {"h1,h2|a,b", 1, 0, -1, -1, -1}},
    {"InsertRow at the count is refused (only -1 appends)",
     "h|a",
     1,
     0,
     [](GridModel& g) { return g.InsertRow("", 2); },
     {"h|a", 1, 0, -1, -1, -1}},
    {"InsertRow before a row moves the focus down",
     "h|a|b",
     1,
     0,
     [](GridModel& g) {
         // The focus is on "b" in row 2. Inserting at row 1 pushes "b" to row 3, and the focus
         // must go with it.
         g.SetFocusCell(2, 0);
         return g.InsertRow("new", 1);
     },
     {"h|new|a|b", 1, 0, 3, 0, 1}},
    {"InsertRow into a grid without columns makes one",
     "",
     0,
     0,
     [](GridModel& g) {
         // Fill has made a 1 by 1 grid from the empty layout, so both counts go to 0 before the
         // insert.
         g.SetColumnCount(0);
         g.SetRowCount(0);
         return g.InsertRow("x");
     },
     {"x", 0, 0, -1, -1, 0}},
    {"InsertColumn at the count appends",
     "a,b",
     0,
     0,
     [](GridModel& g) { return g.InsertColumn("c", 0, 2); },
     {"a,b,c", 0, 0, -1, -1, 2}},
    {"InsertColumn into an empty grid makes a row",
     "",
     0,
     0,
     [](GridModel& g) {
         // Clears the single cell Fill made, so that the column arrives in a grid without rows.
         g.DeleteAllItems();
         return g.InsertColumn("h");
     },
     {"h", 0, 0, -1, -1, 0}},
    {"DeleteRow in the fixed rows lowers their count",
     "h1|h2|a",
     2,
     0,
     [](GridModel& g) { return g.DeleteRow(0); },
     {"h2|a", 1, 0, -1, -1, 1}},
    {"the focus goes with its row",
     "h|a|b",
     1,
     0,
     [](GridModel& g) {
         // Row 1 is both focused and deleted, so no cell is left to hold the focus.
         g.SetFocusCell(1, 0);
         return g.DeleteRow(1);
     },
     {"h|b", 1, 0, -1, -1, 1}},
    {"the focus below moves up",
     "h|a|b",
     1,
     0,
     [](GridModel& g) {
         // The focused row 2 lies below the deleted one and becomes row 1, still holding "b".
         g.SetFocusCell(2, 0);
         return g.DeleteRow(1);
     },
     {"h|b", 1, 0, 1, 0, 1}},
    {"DeleteRow outside the grid is refused",
     "a",
     0,
     0,
     [](GridModel& g) { return g.DeleteRow(1); },
     {"a", 0, 0, -1, -1, 0}},
    {"DeleteColumn in the fixed columns lowers their count",
     "h,a,b",
     0,
     1,
     [](GridModel& g) { return g.DeleteColumn(0); },
     {"a,b", 0, 0, -1, -1, 1}},
    {"sorting keeps fixed rows and equal texts in order",
     "h,n|b,1|a,2|c,3|a,4",
     1,
     0,
     [](GridModel& g) { return g.SortTextItems(0, TRUE); },
     {"h,n|a,2|a,4|b,1|c,3", 1, 0, -1, -1, 1}},
    {"descending sort keeps equal texts in order too",
     "h,n|b,1|a,2|c,3|a,4",
     1,
     0,
     [](GridModel& g) { return g.SortTextItems(0, FALSE); },
     {"h,n|c,3|b,1|a,2|a,4", 1, 0, -1, -1, 1}},
    {"sorting clears the focus",
     "h|b|a",
     1,
     0,
     [](GridModel& g) {
         // The focus is on "b", which the sort moves to row 2. The focus does not follow it there
         // but is dropped.
         g.SetFocusCell(1, 0);
         return g.SortTextItems(0, TRUE);
     },
     {"h|a|b", 1, 0, -1, -1, 1}},
    {"sorting an invalid column is refused",
     "a",
     0,
     0,
     [](GridModel& g) { return g.SortTextItems(3, TRUE); },
     {"a", 0, 0, -1, -1, 0}},
    {"DeleteNonFixedRows keeps the fixed rows",
     "h|a|b",
     1,
     0,
     [](GridModel& g) { return g.DeleteNonFixedRows(); },
     {"h", 1, 0, -1, -1, 1}},
    {"DeleteAllItems resets counts and focus",
     "h|a",
     1,
     0,
     [](GridModel& g) {
         // A focus is set first, since a fresh grid has none and the reset would not show.
         g.SetFocusCell(1, 0);
         g.DeleteAllItems();
         // The column count is returned as the result, so the expected 0 means no columns rather
         // than a refusal.
         return g.GetColumnCount();
     },
     {"", 0, 0, -1, -1, 0}},
    {"fewer rows than fixed lowers the fixed count",
     "h|i|a",
     2,
     0,
     [](GridModel& g) { return g.SetRowCount(1); },
     {"h", 1, 0, -1, -1, 1}},
    {"more fixed rows than rows adds rows",
     "a",
     0,
     0,
     [](GridModel& g) { return g.SetFixedRowCount(3); },
     {"a||", 3, 0, -1, -1, 1}},
    {"negative counts are refused",
     "a",
     0,
     0,
     [](GridModel& g) { return g.SetRowCount(-1) || g.SetColumnCount(-5); },
     {"a", 0, 0, -1, -1, 0}},
    {"counts past the limits are refused",
     "a",
     0,
     0,
     [](GridModel& g) { return g.SetRowCount(kGridMaxRows + 1) || g.SetColumnCount(kGridMaxColumns + 1); },
     {"a", 0, 0, -1, -1, 0}},
    {"too many cells in all are refused",
     "a",
     0,
     0,
     [](GridModel& g) { return g.SetColumnCount(5) && !g.SetRowCount(800001); },
     {"a,,,,", 0, 0, -1, -1, 1}},
    {"a text drops a check mark in an ordinary cell",
     "a",
     0,
     0,
     [](GridModel& g) { return g.SetItemText(0, 0, "[x]abc"); },
     {"abc", 0, 0, -1, -1, 1}},
    {"a text outside the grid is refused",
     "a",
     0,
     0,
     [](GridModel& g) { return g.SetItemText(0, 1, "x"); },
     {"a", 0, 0, -1, -1, 0}},
};

// Takes its parameter from kCases, so each table row runs as a test of its own with a fresh grid.
class GridOperation : public testing::TestWithParam<Case>
{};

TEST_P(GridOperation, LeavesTheGrid)
{
    const Case& c = GetParam();
    GridModel grid;
    Fill(grid, c.layout, c.nFixedRows, c.nFixedColumns);
    const int nResult = c.operation(grid);
    EXPECT_EQ(nResult, c.expected.nResult);
    // One row without columns would also dump as "" and pass unseen, so a grid without columns is
    // checked by its row count.
    if (c.expected.cells.empty() && grid.GetColumnCount() == 0)
        EXPECT_EQ(grid.GetRowCount(), 0);
    else
        EXPECT_EQ(Dump(grid), c.expected.cells);
    EXPECT_EQ(grid.GetFixedRowCount(), c.expected.nFixedRows);
    EXPECT_EQ(grid.GetFixedColumnCount(), c.expected.nFixedColumns);
    EXPECT_EQ(grid.GetFocusCell().nRow, c.expected.nFocusRow);
    EXPECT_EQ(grid.GetFocusCell().nColumn, c.expected.nFocusColumn);
}

// Builds test names from the case names. GoogleTest accepts only letters, digits and underscores
// and wants each name once, so "InsertRow -1 appends" turns into "InsertRow__1_appends", and two
// case names differing only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Table, GridOperation, testing::ValuesIn(kCases), [](const testing::TestParamInfo<Case>& info) {
    std::string name;
    // The cast matters because isalnum is undefined for negative char values.
    for (const char* p = info.param.name; *p != '\0'; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// A grid that counts its selection reports.
class CountingGrid : public GridModel
{
public:
    int nReports = 0;
    // The cell named in the latest report: the tests expect the end of the range from
    // SetSelectedRange and the focus cell from SelectAll.
    GridCellId last;

protected:
    void OnSelectionChanged(int nRow, int nColumn) override
    {
        ++nReports;
        last = {nRow, nColumn};
    }
};

TEST(GridSelection, RangeSelectionFollowsTheRules)
{
    CountingGrid grid;
    // With one fixed row and one fixed column in a 4 by 4 grid, rows 1 to 3 and columns 1 to 3 can
    // be selected: nine cells.
    Fill(grid, "h,h,h,h|r,a,b,c|r,d,e,f|r,g,h,i", 1, 1);

    grid.SetSelectedRange(1, 1, 3, 3, TRUE);
    EXPECT_EQ(grid.GetSelectedCount(), 9);
    EXPECT_EQ(grid.nReports, 1);
    EXPECT_EQ(grid.last.nRow, 3);
    EXPECT_EQ(grid.last.nColumn, 3);

    // FALSE takes the range's four cells out of the selection and keeps the others: 9 - 4 = 5.
    grid.SetSelectedRange(1, 1, 2, 2, FALSE);
    EXPECT_EQ(grid.GetSelectedCount(), 5) << "deselecting leaves the rest";

    // Bounds in the fixed part are raised to the first non-fixed cell.
    grid.SetSelectedRange(0, 0, 1, 1, TRUE);
    // The range shrinks to (1, 1) alone, and the five cells selected before are gone, because
    // selecting replaces the old selection.
    EXPECT_EQ(grid.GetSelectedCount(), 1);
    EXPECT_TRUE(grid.IsCellSelected(1, 1));

    // A negative first row only clears, and still reports.
    grid.SetSelectedRange(-1, 1, 3, 3, TRUE);
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    // One report for each of the four calls so far, the deselecting and the clearing one included.
    EXPECT_EQ(grid.nReports, 4);

    // An inverted or too large range selects nothing.
    grid.SetSelectedRange(3, 3, 1, 1, TRUE);
    grid.SetSelectedRange(1, 1, 9, 9, TRUE);
    EXPECT_EQ(grid.GetSelectedCount(), 0);

    // Without selection nothing happens at all.
    grid.m_switches.bSelectable = FALSE;
    grid.SetSelectedRange(1, 1, 3, 3, TRUE);
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    // The four earlier reports and one for each of the two empty ranges make 6; the call with
    // selection switched off adds none.
    EXPECT_EQ(grid.nReports, 6);
}

TEST(GridSelection, KeptPartComesBackUnlessSingleRowListMode)
{
    CountingGrid grid;
    Fill(grid, "a,b|c,d");
    grid.SetSelectedRange(0, 0, 0, 0, TRUE);
    // From here on (0, 0) is kept, so selecting (1, 1) adds to it and the count is 2.
    grid.KeepSelection();
    grid.SetSelectedRange(1, 1, 1, 1, TRUE);
    EXPECT_EQ(grid.GetSelectedCount(), 2);
    EXPECT_TRUE(grid.IsCellSelected(0, 0));

    // It takes both switches together to suppress the kept cell; the same call now leaves (1, 1)
    // alone.
    grid.m_switches.bListMode = grid.m_switches.bSingleRowSelection = TRUE;
    grid.SetSelectedRange(1, 1, 1, 1, TRUE);
    EXPECT_EQ(grid.GetSelectedCount(), 1);
}

TEST(GridSelection, SelectAllTakesTheNonFixedCellsAndReportsTheFocus)
{
    CountingGrid grid;
    Fill(grid, "h,h,h|r,a,b|r,c,d", 1, 1);
    // The focus is deliberately not on the last cell, (2, 2), so a report of the focus differs
    // from a report of the range's end.
    grid.SetFocusCell(2, 1);
    grid.SelectAll();
    EXPECT_EQ(grid.GetSelectedCount(), 4);
    EXPECT_EQ(grid.last.nRow, 2);
    EXPECT_EQ(grid.last.nColumn, 1);
}

TEST(GridNextItem, FindsCellsInState)
{
    GridModel grid;
    Fill(grid, "h,h,h|r,a,b|r,c,d", 1, 1);
    const UINT kAllSelected = gniSelected | gniAll;
    // Row and column -1 start the search before the first cell.
    GridCellId found = grid.GetNextItem({-1, -1}, kAllSelected);
    EXPECT_EQ(found.nRow, -1) << "nothing selected";

    grid.SetSelectedRange(2, 1, 2, 2, TRUE);
    // Deselecting a cell that was not selected must leave (2, 1) and (2, 2) as they are.
    grid.SetSelectedRange(1, 2, 1, 2, FALSE);
    found = grid.GetNextItem({-1, -1}, kAllSelected);
    EXPECT_EQ(found.nRow, 2);
    EXPECT_EQ(found.nColumn, 1);
    found = grid.GetNextItem(found, kAllSelected);
    EXPECT_EQ(found.nColumn, 2) << "searching on after the found cell";
    // (2, 2) was the last selected cell; the search does not wrap round to (2, 1).
    found = grid.GetNextItem(found, kAllSelected);
    EXPECT_EQ(found.nRow, -1);

    // Directions: the fixed cells above and to the left.
    found = grid.GetNextItem({2, 2}, gniFixed | gniAbove);
    // The search passes (1, 2), which is not fixed, and ends in the heading row.
    EXPECT_EQ(found.nRow, 0);
    found = grid.GetNextItem({2, 2}, gniFixed | gniToLeft);
    // Likewise (2, 1) is passed over for the fixed cell at the row's start.
    EXPECT_EQ(found.nColumn, 0);
    // The modified flag looks for the cell's Modified bit.
    grid.SetItemText(2, 2, "x");
    // Fill cleared all the flags, so the cell just written is the only one to find.
    found = grid.GetNextItem({-1, -1}, gniModified | gniAll);
    EXPECT_EQ(found.nRow, 2);
    EXPECT_EQ(found.nColumn, 2);
}

TEST(GridModified, CellAndGridFlags)
{
    GridModel grid;
    Fill(grid, "a,b|c,d");
    EXPECT_FALSE(grid.GetModified());
    // One changed text marks its own cell and the grid as a whole, but not its neighbours.
    grid.SetItemText(1, 1, "x");
    EXPECT_TRUE(grid.GetModified(1, 1));
    EXPECT_TRUE(grid.GetModified());
    EXPECT_FALSE(grid.GetModified(0, 0));
    // Sorting makes column 1 the remembered sort column. Marking (0, 1) as modified then falls in
    // that column, so the order can no longer be relied on.
    grid.SortTextItems(1, TRUE);
    grid.SetModified(TRUE, 0, 1);
    EXPECT_EQ(grid.GetSortColumn(), -1) << "a change in the sort column forgets it";
    grid.SetModified(FALSE);
    EXPECT_FALSE(grid.GetModified(1, 1)) << "a clear grid flag clears the cells";
}

TEST(GridClipboard, CopyCutAndPaste)
{
    GridModel grid;
    Fill(grid, "a,b,x|c,d,y|z,z,z");
    grid.SetSelectedRange(0, 0, 1, 1, TRUE);
    // Tabs separate the cells, and every row ends in CR LF, the last one too.
    EXPECT_EQ(grid.CopySelectedText().Bytes(), "a\tb\r\nc\td\r\n");

    grid.SetSelectedRange(1, 1, 1, 1, TRUE);
    // The paste starts at the selected cell (1, 1). "1" and "2" fill columns 1 and 2, "3" and "4"
    // would need columns 3 and 4 and are lost, and "5" and "6" go to the next row.
    ASSERT_TRUE(grid.PasteText("1\t2\t3\t4\r\n5\t6\r\n"));
    EXPECT_EQ(Dump(grid), "a,b,x|c,1,2|z,5,6") << "what falls outside is dropped";

    grid.SetSelectedRange(0, 0, 0, 2, TRUE);
    ASSERT_TRUE(grid.ClearSelectedCells());
    EXPECT_EQ(Dump(grid), ",,|c,1,2|z,5,6");

    // A grid that is not editable refuses both calls and keeps its contents, although row 0 is
    // still selected.
    grid.m_switches.bEditable = FALSE;
    EXPECT_FALSE(grid.PasteText("q"));
    EXPECT_FALSE(grid.ClearSelectedCells());
    EXPECT_EQ(Dump(grid), ",,|c,1,2|z,5,6");
}

// A cell whose text change deletes rows, as an event script may.
class DeletingCell : public GridCell
{
public:
    void SetText(const CString& strText) override
    {
        // The text is stored before the rows go, because DeleteNonFixedRows may free this very
        // cell; nothing of the cell may be used after that call.
        GridCell::SetText(strText);
        if (GetGrid() != nullptr && strText == "boom")
            GetGrid()->DeleteNonFixedRows();
    }
};

TEST(GridReentry, ATextThatDeletesRowsLeavesNoFreedCell)
{
    GridModel grid;
    // The factory must be set before Fill, which creates the cells.
    grid.SetCellFactory([]() -> GridCell* { return new DeletingCell; });
    Fill(grid, "h,h|a,b|c,d", 1, 0);
    grid.SetSelectedRange(1, 0, 2, 1, TRUE);
    // The first pasted cell, (1, 0), removes rows 1 and 2 while three texts still wait. The paste
    // must look its target cells up again rather than hold on to them, and it still reports
    // success.
    ASSERT_TRUE(grid.PasteText("boom\tx\r\ny\tz"));
    EXPECT_EQ(Dump(grid), "h,h");
}

TEST(GridCellState, FixedBitsAndValidity)
{
    GridModel grid;
    Fill(grid, "a,b|c,d", 1, 1);
    EXPECT_EQ(grid.GetItemState(0, 0), UINT(gcsFixed | gcsFixedRow | gcsFixedCol));
    EXPECT_EQ(grid.GetItemState(1, 1), 0u);
    // Row 2 does not exist. Its state reads as 0, just like an ordinary cell's, so only IsValid
    // tells the two apart.
    EXPECT_EQ(grid.GetItemState(2, 0), 0u);
    EXPECT_FALSE(grid.IsValid(2, 0));
    grid.SetItemState(1, 1, gcsReadOnly);
    EXPECT_FALSE(grid.IsCellEditable(1, 1));
    // Lying in the fixed column does not make a cell read-only; the gcsReadOnly bit does.
    EXPECT_TRUE(grid.IsCellEditable(1, 0));
}

TEST(GridSizes, AutoSizeAndRefusals)
{
    GridModel grid;
    Fill(grid, "a,bbbb|cc,d");
    EXPECT_TRUE(grid.AutoSizeColumn(1));
    // "bbbb" is the longest text in column 1: four characters give 40 pixels.
    EXPECT_EQ(grid.GetColumnWidth(1), 8 * 4 + 8);
    // A width of 0 is valid and hides the column, while a negative size is refused, as the row
    // height below shows.
    EXPECT_TRUE(grid.SetColumnWidth(0, 0));
    EXPECT_FALSE(grid.AutoSizeColumn(0)) << "a hidden column";
    EXPECT_FALSE(grid.AutoSizeColumn(5));
    EXPECT_FALSE(grid.SetRowHeight(0, -1));
    EXPECT_EQ(grid.GetRowHeight(7), -1);
}

// Texts measure 8 pixels a character plus 8 here; heights the default 20.
TEST(GridSizes, AutoSizeMeasuresTheRowsItsStyleNames)
{
    // Column 1 holds "headin", "ccc" and "e". Styles that count the heading give 8 * 6 + 8 = 56,
    // the non-fixed rows alone 8 * 3 + 8 = 32. The undefined style 7 must measure like all rows.
    struct Case
    {
        int nStyle;
        int nWidth;
    } cases[] = {{gasFixedRows, 8 * 6 + 8},
                 {gasNonFixedRows, 8 * 3 + 8},
                 {gasAllRows, 8 * 6 + 8},
                 {gasDefault, 8 * 6 + 8},
                 {7, 8 * 6 + 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStyle);
        GridModel grid;
        Fill(grid, "a,headin|b,ccc|d,e", 1, 0);
        // Hiding a column and a row first lets each style prove that it does not bring them back.
        ASSERT_TRUE(grid.SetColumnWidth(0, 0));
        ASSERT_TRUE(grid.SetRowHeight(2, 0));
        grid.AutoSize(c.nStyle);
        EXPECT_EQ(grid.GetColumnWidth(1), c.nWidth);
        EXPECT_EQ(grid.GetColumnWidth(0), 0) << "a hidden column stays hidden";
        EXPECT_EQ(grid.GetRowHeight(2), 0) << "a hidden row stays hidden";
    }
    GridModel grid;
    Fill(grid, "a,b|c,d");
    ASSERT_TRUE(grid.SetRowHeight(1, 0));
    EXPECT_TRUE(grid.AutoSizeRow(0));
    EXPECT_FALSE(grid.AutoSizeRow(1)) << "a hidden row";
    EXPECT_FALSE(grid.AutoSizeRow(2));
    grid.AutoSizeRows();
    EXPECT_EQ(grid.GetRowHeight(1), 0);
}

std::vector<int> Widths(const GridModel& grid)
{
    std::vector<int> widths;
    for (int c = 0; c < grid.GetColumnCount(); ++c)
        widths.push_back(grid.GetColumnWidth(c));
    return widths;
}

TEST(GridSizes, ExpandingFillsTheSpaceWithoutShrinkingOrUnhiding)
{
    // Each case starts with widths 10, 0, 10 and 60, 80 in all, so 203 leaves 123 to share. Three
    // shown columns get 41 each; the two non-fixed ones get 62 and 61, the odd pixel going to the
    // first. The last column alone gets all 123, becoming 183.
    struct Case
    {
        const char* what;
        std::function<void(GridModel&)> expand;
        std::vector<int> widths;
    } cases[] = {
        {"all columns", [](GridModel& g) { g.ExpandColumnsToWidth(203, TRUE); }, {51, 0, 51, 101}},
        {"non-fixed only", [](GridModel& g) { g.ExpandColumnsToWidth(203, FALSE); }, {10, 0, 72, 121}},
        {"no room to fill", [](GridModel& g) { g.ExpandColumnsToWidth(50, TRUE); }, {10, 0, 10, 60}},
        {"the last shown column", [](GridModel& g) { g.ExpandLastColumnToWidth(203); }, {10, 0, 10, 183}},
        {"a huge width", [](GridModel& g) { g.ExpandLastColumnToWidth(0x7FFFFFFF); }, {10, 0, 10, 0x7FFFFFFF - 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridModel grid;
        Fill(grid, "a,b,c,d", 1, 1);
        for (int col : {0, 2})
            ASSERT_TRUE(grid.SetColumnWidth(col, 10));
        ASSERT_TRUE(grid.SetColumnWidth(1, 0));
        ASSERT_TRUE(grid.SetColumnWidth(3, 60));
        c.expand(grid);
        EXPECT_EQ(Widths(grid), c.widths);
    }
    GridModel grid;
    Fill(grid, "a,b");
    // Column 1 is hidden, which leaves column 0 as the only one shown; it keeps its default 64.
    ASSERT_TRUE(grid.SetColumnWidth(1, 0));
    grid.ExpandLastColumnToWidth(500);
    EXPECT_EQ(Widths(grid), std::vector<int>({64, 0})) << "column 0 is never the one widened";
    Fill(grid, "a|b|c", 1);
    grid.ExpandRowsToHeight(70, FALSE);
    EXPECT_EQ(grid.GetRowHeight(0), 20);
    // Three rows of 20 leave 10 pixels for the two non-fixed rows. Only their sum is checked, so
    // the split between them stays open.
    EXPECT_EQ(grid.GetRowHeight(1) + grid.GetRowHeight(2), 50);
}

}  // namespace

namespace {

// A check-box cell: the mark in front of its text is its state and stays.
class CheckCell : public GridCell
{
public:
    BOOL IsCheckCell() const override { return TRUE; }
};

TEST(GridCellKinds, ACheckBoxCellKeepsItsMark)
{
    GridModel grid;
    // Set before the counts, because setting them is what creates the cell.
    grid.SetCellFactory([]() -> GridCell* { return new CheckCell; });
    ASSERT_TRUE(grid.SetRowCount(1));
    ASSERT_TRUE(grid.SetColumnCount(1));
    grid.SetItemText(0, 0, "[x]abc");
    EXPECT_EQ(grid.GetItemText(0, 0).Bytes(), "[x]abc");
    // Without a factory, the cell added by the second column is an ordinary one.
    grid.SetCellFactory(nullptr);
    ASSERT_TRUE(grid.SetColumnCount(2));
    grid.SetItemText(0, 1, "[ ]abc");
    EXPECT_EQ(grid.GetItemText(0, 1).Bytes(), "abc") << "an ordinary cell drops it";
    grid.SetItemText(0, 1, "[X]abc");
    EXPECT_EQ(grid.GetItemText(0, 1).Bytes(), "[X]abc") << "only those three characters";
}

}  // namespace
