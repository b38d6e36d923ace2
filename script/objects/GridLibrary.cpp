// The script library Grid. The count setters and the settings go through the
// object and work whether or not the page is shown; every other function
// works on the grid itself and gives 12403 while the page is not shown.
// Rows and columns are numbered from 0, fixed ones included, exactly as the
// grid numbers them; the grid refuses what lies outside.
#include "script/objects/GridLibrary.h"

#include "core/document/ObjectCommands.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaDataGridObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/ObjectProperties.h"
#include "script/objects/PropertyFields.h"
#include "script/objects/PropertyGroups.h"
#include "script/objects/RecreatingKeys.h"
#include "ui/grid/CQVSGridCtrl.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The one description of this object kind. The lookup in FindGrid, the property getter and the
// registration at the end all use it, and FindGrid's unchecked cast rests on the type and class
// named here.
const ObjectLibrary kGrid = {CQuorvelaBaseObject::typeGrid, RUNTIME_CLASS(CQuorvelaDataGridObject), TRUE};
// Given when the object or the grid turns a request down by returning FALSE, or a negative index
// from an insert. grid_SetCellFont also gives it for a position without a cell.
const int kErrorRefused = 12400;
// Given by the functions that test the cell themselves before they read or colour it. Functions
// that leave the test to the grid report a plain refusal, or 0.
const int kErrorInvalidCell = 12402;
const int kErrorNoControl = 12403;
// Reported after a missing grid, so a script that passes an empty separator while the page is
// hidden sees 12403 first.
const int kErrorEmptySeparator = 12404;
// RDW_UPDATENOW has the painting done before the redraw call returns instead of waiting for the
// message loop.
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

typedef CQuorvelaDataGridObject GridObject;

// The cast checks nothing at run time; it relies on ObjectFind having matched the kind in kGrid. A
// null result stays null through the cast, so callers test the returned pointer.
// grid_SetProperties is the caller that asks for the extra class check.
GridObject* FindGrid(lua_State* L, LPCTSTR pszName, BOOL bCheckClass = FALSE)
{
    return static_cast<GridObject*>(ObjectFind(L, kGrid, pszName, bCheckClass));
}

// Takes null so that callers can chain it straight onto FindGrid and make one test. Null then
// means either no object or no live control, and MissingCode tells the two apart. A const object
// still hands out a control that can be changed.
CQVSGridCtrl* LiveGrid(const GridObject* grid)
{
    return grid != nullptr ? grid->GetLiveControl() : nullptr;
}

// The code for a grid function that found no grid to work on.
int MissingCode(const GridObject* grid)
{
    // Meaningful only after LiveGrid gave null: for a grid that is shown it would still answer
    // kErrorNoControl.
    return grid == nullptr ? kErrorObjectNotFound : kErrorNoControl;
}

// An optional boolean counts only when it is one.
BOOL OptFlag(lua_State* L, int nPosition, BOOL bDefault)
{
    // Nil, a missing argument, a number or a string all give the default. Passing 0 where TRUE is
    // the default therefore counts as true, and it takes a real false to switch the option off.
    return lua_type(L, nPosition) == LUA_TBOOLEAN ? lua_toboolean(L, nPosition) : bDefault;
}

// After rows or columns came or went: the scroll bars, and the whole grid
// when asked.
void Reshaped(CQVSGridCtrl* control, BOOL bRedraw)
{
    // The operation before this may have left the control abandoned, so that is asked before the
    // scroll bars or the painting are touched.
    if (control->IsAbandoned())
        return;
    // Done even when the script asked for no redraw: the flag governs the repainting, not the
    // scroll range, which has to follow the new size.
    control->ResetScrollBars();
    if (bRedraw)
        control->Refresh();
}

// Leaves exactly one new value on the Lua stack, the table, so callers can return 1 after it. The
// index -2 is the table because the number to store lies on top of it, and lua_setfield pops that
// number again.
void PushCell(lua_State* L, int nRow, int nColumn)
{
    lua_createtable(L, 0, 2);
    lua_pushnumber(L, nRow);
    lua_setfield(L, -2, "Row");
    lua_pushnumber(L, nColumn);
    lua_setfield(L, -2, "Column");
}

// Count setters ----------------------------------------------------------

int SetCount(lua_State* L, BOOL (GridObject::*pfnSet)(int))
{
    // Shared body of the four count setters. The setter comes in as a member pointer of the
    // object, not of the control, which is why a missing control is no error here.
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int count = ScriptToInt(L, 2);
    GridObject* grid = FindGrid(L, name);
    if (grid == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // The answer is kept instead of acted on at once, because the live control is brought up to
    // date before the result is reported.
    const BOOL taken = (grid->*pfnSet)(count);
    // The control is looked up after the setter has run, and it is refreshed whether or not the
    // count was taken. While the page is not shown this step drops out and the setter's answer
    // still counts.
    if (CQVSGridCtrl* control = LiveGrid(grid))
        Reshaped(control, TRUE);
    return ObjectNoResult(L, taken ? 0 : kErrorRefused);
}

int grid_SetRowCount(lua_State* L)
{
    return SetCount(L, &GridObject::SetRowCount);
}
int grid_SetColumnCount(lua_State* L)
{
    return SetCount(L, &GridObject::SetColumnCount);
}
int grid_SetFixedRowCount(lua_State* L)
{
    return SetCount(L, &GridObject::SetFixedRowCount);
}
int grid_SetFixedColumnCount(lua_State* L)
{
    return SetCount(L, &GridObject::SetFixedColumnCount);
}

// Control getters --------------------------------------------------------

int GetNumber(lua_State* L, int (GridModel::*pfnGet)() const)
{
    // Shared body of the numeric getters. They read the control, whereas the count setters write
    // through the object, so a count set while the page is hidden can't be read back here until
    // the page is shown.
    LPCTSTR name = ObjectBeginCall(L, 1);
    const GridObject* grid = FindGrid(L, name);
    const CQVSGridCtrl* control = LiveGrid(grid);
    // The 0 given here looks just like a real count of 0; a script has to read the last error to
    // tell an empty grid from one that is not shown.
    if (control == nullptr)
        return ObjectNumberResult(L, MissingCode(grid), 0);
    // The getter is a member of GridModel called on the derived control, so a function can be
    // passed here only if GridModel declares it const, without arguments and returning int.
    return ObjectNumberResult(L, 0, (control->*pfnGet)());
}

int grid_GetRowCount(lua_State* L)
{
    return GetNumber(L, &GridModel::GetRowCount);
}
int grid_GetColumnCount(lua_State* L)
{
    return GetNumber(L, &GridModel::GetColumnCount);
}
int grid_GetFixedRowCount(lua_State* L)
{
    return GetNumber(L, &GridModel::GetFixedRowCount);
}
int grid_GetFixedColumnCount(lua_State* L)
{
    return GetNumber(L, &GridModel::GetFixedColumnCount);
}
int grid_GetSortColumn(lua_State* L)
{
    // This can be -1 with error code 0: grid_SetListMode drops the sort by setting the sort column
    // to -1.
    return GetNumber(L, &GridModel::GetSortColumn);
}
int grid_GetSelectedCount(lua_State* L)
{
    return GetNumber(L, &GridModel::GetSelectedCount);
}

// Cells ----------------------------------------------------------------

int grid_SetCellText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 4);
    const int row = ScriptToInt(L, 2);
    const int column = ScriptToInt(L, 3);
    // The text is held in a CString of this function, so it does not depend on the Lua stack while
    // the grid works.
    const CString text = ScriptCheckString(L, 4);
    // The fifth argument is optional; the call itself asks for four.
    const BOOL redraw = OptFlag(L, 5, TRUE);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    // The scope lasts until whichever return below is taken, so both storing the text and
    // repainting the cell happen inside it. It has to stand before SetItemText.
    GridModel::BusyScope busy(*control);
    // Row and column go to the grid unchecked. A position it does not accept therefore comes back
    // as 12400 and not as 12402.
    if (!control->SetItemText(row, column, text))
        return ObjectNoResult(L, kErrorRefused);
    // The order of the tests matters: an abandoned control is not asked to paint, and that case
    // still ends as success because the text was stored. A repaint that fails gives 12400 although
    // the new text is already in the cell.
    if (redraw && !control->IsAbandoned() && !control->RedrawCell(row, column))
        return ObjectNoResult(L, kErrorRefused);
    return ObjectNoResult(L, 0);
}

int grid_GetCellText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int row = ScriptToInt(L, 2);
    const int column = ScriptToInt(L, 3);
    const GridObject* grid = FindGrid(L, name);
    const CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectTextResult(L, MissingCode(grid), CString());
    // The position is not tested first, so the code is 0 for whatever the grid answers. A script
    // that must tell an empty cell from one outside the grid can ask IsCellValid.
    return ObjectTextResult(L, 0, control->GetItemText(row, column));
}

// Cell questions that answer false without a grid to ask.
int AskCell(lua_State* L, BOOL (*pfnAsk)(const CQVSGridCtrl&, int, int))
{
    // Shared body of the yes-or-no cell functions. Each passes its question as a function that
    // gets the live control as const, so asking can't go through a changing method.
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int row = ScriptToInt(L, 2);
    const int column = ScriptToInt(L, 3);
    const GridObject* grid = FindGrid(L, name);
    const CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectBooleanResult(L, MissingCode(grid), FALSE);
    // The position is handed on as the script gave it; what a cell outside the grid answers is
    // decided by the question, not here.
    return ObjectBooleanResult(L, 0, pfnAsk(*control, row, column));
}

int grid_IsCellFixed(lua_State* L)
{
    // The lambda captures nothing, which is what lets it turn into the plain function pointer
    // AskCell takes; one with a capture would not compile here.
    return AskCell(L, [](const CQVSGridCtrl& c, int r, int col) { return c.IsCellFixed(r, col); });
}
int grid_IsCellValid(lua_State* L)
{
    // The same test that grid_GetCellState and the cell colour functions make themselves before
    // they touch a cell.
    return AskCell(L, [](const CQVSGridCtrl& c, int r, int col) { return c.IsValid(r, col); });
}
int grid_IsCellEditable(lua_State* L)
{
    return AskCell(L, [](const CQVSGridCtrl& c, int r, int col) { return c.IsCellEditable(r, col); });
}
int grid_IsCellSelected(lua_State* L)
{
    return AskCell(L, [](const CQVSGridCtrl& c, int r, int col) { return c.IsCellSelected(r, col); });
}
int grid_IsCellVisible(lua_State* L)
{
    return AskCell(L, [](const CQVSGridCtrl& c, int r, int col) { return c.IsCellVisible(r, col); });
}

int grid_GetCellState(lua_State* L)
{
    // The place in this list is the bit number in the state word, so the order is fixed by
    // GetItemState. A state of 0x12 has bits 1 and 4 set and gives Selected and Fixed as true and
    // the other six as false.
    static const char* const kBits[] = {"Focused", "Selected", "DropHighlighted", "ReadOnly",
                                        "Fixed",   "FixedRow", "FixedCol",        "Modified"};
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int row = ScriptToInt(L, 2);
    const int column = ScriptToInt(L, 3);
    const GridObject* grid = FindGrid(L, name);
    const CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNilResult(L, MissingCode(grid));
    // Checked before the state is read, so a position outside the grid gives nil and 12402 instead
    // of a table of flags that belong to no cell.
    if (!control->IsValid(row, column))
        return ObjectNilResult(L, kErrorInvalidCell);
    const UINT state = control->GetItemState(row, column);
    // The table is returned directly and not through one of the result helpers, so the success
    // code has to be set here.
    ScriptSetLastError(L, 0);
    lua_createtable(L, 0, 8);
    // The limit, the size passed to lua_createtable and the length of kBits have to stay equal. A
    // name added to the list alone would not be reported.
    for (int bit = 0; bit < 8; ++bit) {
        // Shifting and masking brings the flag down to 0 or 1, which lua_pushboolean turns into
        // false or true. Flags that are off are stored as false, so all eight keys are present.
        lua_pushboolean(L, (state >> bit) & 1);
        lua_setfield(L, -2, kBits[bit]);
    }
    return 1;
}

// Sorting ----------------------------------------------------------------

int grid_SetHeaderSort(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const BOOL on = ScriptCheckBoolean(L, 2);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    // Written straight into the control's switches and not through the object, so this needs a
    // shown page. Nothing is repainted.
    control->m_switches.bHeaderSort = on;
    return ObjectNoResult(L, 0);
}

int grid_GetHeaderSort(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const GridObject* grid = FindGrid(L, name);
    const CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectBooleanResult(L, MissingCode(grid), FALSE);
    return ObjectBooleanResult(L, 0, control->m_switches.bHeaderSort);
}

int grid_SortTextItems(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int column = ScriptToInt(L, 2);
    const BOOL ascending = ScriptCheckBoolean(L, 3);
    const BOOL redraw = OptFlag(L, 4, TRUE);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    // A refusal leaves before the refresh, so the script gets 12400 and this function asks for no
    // repaint.
    if (!control->SortTextItems(column, ascending))
        return ObjectNoResult(L, kErrorRefused);
    // A plain refresh without a scroll bar reset, since sorting reorders rows and does not change
    // how many there are.
    if (redraw)
        control->Refresh();
    return ObjectNoResult(L, 0);
}

int grid_SetSortAscending(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const BOOL ascending = ScriptCheckBoolean(L, 2);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    // Passes on the direction alone; this function asks for neither a sort nor a repaint.
    // SortTextItems takes its own direction argument.
    control->SetSortAscending(ascending);
    return ObjectNoResult(L, 0);
}

int grid_GetSortAscending(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const GridObject* grid = FindGrid(L, name);
    const CQVSGridCtrl* control = LiveGrid(grid);
    // Without a grid the answer is TRUE here, while grid_GetHeaderSort answers FALSE. Neither
    // value says anything when the last error is set.
    if (control == nullptr)
        return ObjectBooleanResult(L, MissingCode(grid), TRUE);
    return ObjectBooleanResult(L, 0, control->GetSortAscending());
}

// Inserting and deleting -------------------------------------------------

int Insert(lua_State* L, BOOL bRow)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    // Goes to the grid as it is; the grid decides about a negative number or one past the end.
    const int before = ScriptToInt(L, 2);
    const BOOL redraw = OptFlag(L, 3, TRUE);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNumberResult(L, MissingCode(grid), -1);
    // Covers the insert and the scroll bars and painting in Reshaped, up to the return.
    GridModel::BusyScope busy(*control);
    // A new row or column starts with an empty text, and a column is made with centred cells. The
    // two calls differ in their arguments, which is why a flag picks between them instead of a
    // member pointer.
    const int inserted = bRow ? control->InsertRow("", before) : control->InsertColumn("", kGridFormatCentre, before);
    // A negative index is the grid's refusal. The script gets -1, so the result can't be mistaken
    // for row or column 0.
    if (inserted < 0)
        return ObjectNumberResult(L, kErrorRefused, -1);
    Reshaped(control, redraw);
    // This is the index the grid reports for the new line and not an echo of the argument, so
    // scripts should go on with this value.
    return ObjectNumberResult(L, 0, inserted);
}

int grid_InsertColumn(lua_State* L)
{
    return Insert(L, FALSE);
}
int grid_InsertRow(lua_State* L)
{
    return Insert(L, TRUE);
}

int Delete(lua_State* L, BOOL (GridModel::*pfnDelete)(int))
{
    // Shared body for rows and columns. A number the grid refuses ends with 12400 before the
    // scroll bars are touched; otherwise the optional third argument decides about the repaint.
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int number = ScriptToInt(L, 2);
    const BOOL redraw = OptFlag(L, 3, TRUE);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    if (!(control->*pfnDelete)(number))
        return ObjectNoResult(L, kErrorRefused);
    Reshaped(control, redraw);
    return ObjectNoResult(L, 0);
}

int grid_DeleteColumn(lua_State* L)
{
    return Delete(L, &GridModel::DeleteColumn);
}
int grid_DeleteRow(lua_State* L)
{
    return Delete(L, &GridModel::DeleteRow);
}

int grid_DeleteAllItems(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    // Has to come before the deletion, because the cell being edited goes with all the others.
    // FALSE drops the text being typed, as there will be no cell left to take it.
    control->EndEdit(FALSE);
    control->DeleteAllItems();
    // There is no redraw argument for this function; an emptied grid is repainted unless it has
    // been abandoned.
    Reshaped(control, TRUE);
    return ObjectNoResult(L, 0);
}

int grid_DeleteNonFixedRows(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const BOOL redraw = OptFlag(L, 2, TRUE);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    // The outcome is not examined, so a script gets 0 here also when there was no ordinary row to
    // delete.
    control->DeleteNonFixedRows();
    Reshaped(control, redraw);
    return ObjectNoResult(L, 0);
}

// Focus and selection ----------------------------------------------------

int grid_GetFocusCell(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const GridObject* grid = FindGrid(L, name);
    const CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNilResult(L, MissingCode(grid));
    // The position is passed on without a check. EndGridFocusCellEdit tests the same value with
    // IsValid before it relies on it, and a script should likewise ask IsCellValid before using
    // it.
    const GridCellId focus = control->GetFocusCell();
    ScriptSetLastError(L, 0);
    PushCell(L, focus.nRow, focus.nColumn);
    return 1;
}

int grid_SetFocusCell(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int row = ScriptToInt(L, 2);
    const int column = ScriptToInt(L, 3);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    // Row and column go to the grid unchecked and nothing is read back, so code 0 does not prove
    // that the focus moved. GetFocusCell shows where it is.
    control->SetFocusCell(row, column);
    control->Refresh();
    return ObjectNoResult(L, 0);
}

// An "On Selection Changed" that selects again, deeper than the grid lets
// it, ends as a script error rather than running on.
void RaiseOnSelectionOverflow(lua_State* L, CQVSGridCtrl* control)
{
    // luaL_error does not return: it leaves the running script function at once, without reaching
    // the code after this call. Callers must have finished with their scoped objects before they
    // come here.
    if (control->TakeSelectionOverflow())
        luaL_error(L, "\"On Selection Changed\" selects again %d times deep.", CQVSGridCtrl::kMaxSelectionNesting);
}

void RepaintNow(CQVSGridCtrl* control)
{
    // Respects the grid's redraw switch: while it is off, selecting from a script causes no
    // painting from here.
    if (control->IsAbandoned() || !control->m_switches.bRedraw)
        return;
    // The null rectangle and region mean the whole client area.
    control->RedrawWindow(nullptr, nullptr, kRedrawFlags);
}

int grid_SetSelectedRange(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 5);
    const int minRow = ScriptToInt(L, 2);
    const int minColumn = ScriptToInt(L, 3);
    const int maxRow = ScriptToInt(L, 4);
    const int maxColumn = ScriptToInt(L, 5);
    // Argument 7 wins when it is a boolean, then argument 6, then TRUE. With false in 6 and
    // nothing in 7 the range is deselected; with false in 6 and true in 7 it is selected.
    const BOOL select = OptFlag(L, 7, OptFlag(L, 6, TRUE));
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    {
        // The inner block ends the busy scope before the overflow check below. That check may
        // leave through luaL_error, which can jump over destructors, and the grid would then stay
        // marked as busy.
        GridModel::BusyScope busy(*control);
        control->SetSelectedRange(minRow, minColumn, maxRow, maxColumn, select);
        RepaintNow(control);
    }
    // Asked after the repaint and outside the block, once the handlers that selecting started are
    // done.
    RaiseOnSelectionOverflow(L, control);
    return ObjectNoResult(L, 0);
}

int grid_SelectAll(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    {
        // The same inner block as in grid_SetSelectedRange, and for the same reason: the scope
        // must be closed before a script error can be raised.
        GridModel::BusyScope busy(*control);
        control->SelectAll();
        RepaintNow(control);
    }
    RaiseOnSelectionOverflow(L, control);
    return ObjectNoResult(L, 0);
}

int grid_SetModified(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const BOOL modified = ScriptCheckBoolean(L, 2);
    // Row and column are taken separately, so a call with only a row passes that row and -1 for
    // the column. A text that reads as a number counts too, because lua_isnumber accepts it.
    const int row = lua_isnumber(L, 3) ? ScriptToInt(L, 3) : -1;
    const int column = lua_isnumber(L, 4) ? ScriptToInt(L, 4) : -1;
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    control->SetModified(modified, row, column);
    return ObjectNoResult(L, 0);
}

int grid_GetModified(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    // Unlike the setter, this one wants both numbers or neither: with only a row given it asks for
    // (-1, -1), exactly as if no position had been passed.
    const BOOL both = lua_isnumber(L, 2) && lua_isnumber(L, 3);
    const int row = both ? ScriptToInt(L, 2) : -1;
    const int column = both ? ScriptToInt(L, 3) : -1;
    const GridObject* grid = FindGrid(L, name);
    const CQVSGridCtrl* control = LiveGrid(grid);
    // The answer without a grid is TRUE, so check the last error before taking it as a sign of
    // unsaved changes.
    if (control == nullptr)
        return ObjectBooleanResult(L, MissingCode(grid), TRUE);
    return ObjectBooleanResult(L, 0, control->GetModified(row, column));
}

int grid_EnsureVisible(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int row = ScriptToInt(L, 2);
    const int column = ScriptToInt(L, 3);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    // Pulls the position into the grid instead of refusing it: with 10 rows, row 25 becomes 9 and
    // row -3 becomes 0. An empty grid is skipped, because there the same sum would give row 0,
    // which does not exist. The script gets 0 in either case.
    if (control->GetRowCount() > 0 && control->GetColumnCount() > 0)
        control->EnsureVisible(std::max(0, std::min(row, control->GetRowCount() - 1)),
                               std::max(0, std::min(column, control->GetColumnCount() - 1)));
    return ObjectNoResult(L, 0);
}

int grid_GetNextItem(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 5);
    GridCellId start;
    start.nRow = ScriptToInt(L, 2);
    start.nColumn = ScriptToInt(L, 3);
    // The two arguments are joined into one flag word, so it makes no difference which of them
    // carries a bit; 1 and 4 reach the grid as 5.
    const UINT flags = static_cast<UINT>(ScriptToInt(L, 4)) | static_cast<UINT>(ScriptToInt(L, 5));
    const GridObject* grid = FindGrid(L, name);
    const CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNilResult(L, MissingCode(grid));
    const GridCellId found = control->GetNextItem(start, flags);
    // Row and column both -1 are the grid's way of saying that nothing matched. The script then
    // gets nil with code 0, whereas nil with another code means that there was no grid to search.
    if (found.nRow == -1 && found.nColumn == -1)
        return ObjectNilResult(L, 0);
    ScriptSetLastError(L, 0);
    PushCell(L, found.nRow, found.nColumn);
    return 1;
}

// Clipboard --------------------------------------------------------------

int Command(lua_State* L, void (CGridWindow::*pfnCommand)())
{
    // Shared body for the window commands without arguments: cut, copy, paste and the plain
    // refresh.
    LPCTSTR name = ObjectBeginCall(L, 1);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    (control->*pfnCommand)();
    // The commands return nothing, so 0 says that a live grid was given the command and not that
    // text was moved.
    return ObjectNoResult(L, 0);
}

int grid_EditCut(lua_State* L)
{
    return Command(L, &CGridWindow::EditCut);
}
int grid_EditCopy(lua_State* L)
{
    return Command(L, &CGridWindow::EditCopy);
}
int grid_EditPaste(lua_State* L)
{
    return Command(L, &CGridWindow::EditPaste);
}

// Sizes ----------------------------------------------------------------------

// As the user leaving the cell would: the text being typed goes into the
// focus cell, so that sizing measures it.
void EndGridFocusCellEdit(CQVSGridCtrl* control)
{
    // Does nothing when no edit is running, so callers need not ask first.
    if (control == nullptr || !control->IsEditing())
        return;
    // An edit whose focus cell is no longer inside the grid is left alone, as there is no cell to
    // receive its text.
    const GridCellId focus = control->GetFocusCell();
    // TRUE keeps the typed text. Both callers ask IsAbandoned directly afterwards and size nothing
    // if it says yes.
    if (control->IsValid(focus.nRow, focus.nColumn))
        control->EndEdit(TRUE);
}

int GetSize(lua_State* L, int (GridModel::*pfnGet)(int) const)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int number = ScriptToInt(L, 2);
    const GridObject* grid = FindGrid(L, name);
    const CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNumberResult(L, MissingCode(grid), 0);
    // The row or column number is not tested here, so the code is 0 for whatever the grid answers.
    return ObjectNumberResult(L, 0, (control->*pfnGet)(number));
}

int grid_GetRowHeight(lua_State* L)
{
    return GetSize(L, &GridModel::GetRowHeight);
}
int grid_GetColumnWidth(lua_State* L)
{
    return GetSize(L, &GridModel::GetColumnWidth);
}

int SetSize(lua_State* L, BOOL (GridModel::*pfnSet)(int, int))
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int number = ScriptToInt(L, 2);
    const int size = ScriptToInt(L, 3);
    const BOOL redraw = OptFlag(L, 4, TRUE);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    // Number and size are judged by the grid. When it refuses either, the script gets 12400 and
    // neither the scroll bars nor the picture are touched.
    if (!(control->*pfnSet)(number, size))
        return ObjectNoResult(L, kErrorRefused);
    Reshaped(control, redraw);
    return ObjectNoResult(L, 0);
}

int grid_SetRowHeight(lua_State* L)
{
    return SetSize(L, &GridModel::SetRowHeight);
}
int grid_SetColumnWidth(lua_State* L)
{
    return SetSize(L, &GridModel::SetColumnWidth);
}

int grid_Refresh(lua_State* L)
{
    return Command(L, &CGridWindow::Refresh);
}

// The style argument; outside 0 to 3 it is the default.
int SizingStyle(lua_State* L, int nPosition)
{
    // Numeric text is accepted as well as a number; anything else, including a missing argument,
    // is the default style.
    const int style = lua_isnumber(L, nPosition) ? ScriptToInt(L, nPosition) : gasDefault;
    // The test works only while gasDefault is the lowest style and gasAllRows the highest. A style
    // numbered above gasAllRows would be turned into the default here until this line is changed.
    return style >= gasDefault && style <= gasAllRows ? style : gasDefault;
}

int AutoSizeOne(lua_State* L, BOOL bRow)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int number = ScriptToInt(L, 2);
    // Rows take no style, so argument 3 is not read as one for them; it is their scroll bar flag.
    const int style = bRow ? gasDefault : SizingStyle(L, 3);
    // The optional flags start one place later for columns: a row call has reset and redraw in 3
    // and 4, a column call has its style in 3 and the flags in 4 and 5.
    const int next = bRow ? 3 : 4;
    const BOOL resetBars = OptFlag(L, next, TRUE);
    const BOOL redraw = OptFlag(L, next + 1, TRUE);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    // Opened before the edit is ended, so that storing the typed text, measuring and repainting
    // all happen inside one scope.
    GridModel::BusyScope busy(*control);
    EndGridFocusCellEdit(control);
    // Ending the edit may have left the control abandoned. There is then nothing to size, and the
    // script gets 0 instead of an error.
    if (control->IsAbandoned())
        return ObjectNoResult(L, 0);
    // The row call carries no style, which is why the two are chosen by the flag. A refusal ends
    // the call before bars or painting are touched.
    if (!(bRow ? control->AutoSizeRow(number) : control->AutoSizeColumn(number, style)))
        return ObjectNoResult(L, kErrorRefused);
    // Reshaped would reset the bars in any case; here the script can turn the reset and the
    // repaint off separately.
    if (resetBars)
        control->ResetScrollBars();
    if (redraw)
        control->Refresh();
    return ObjectNoResult(L, 0);
}

int grid_AutoSizeRow(lua_State* L)
{
    return AutoSizeOne(L, TRUE);
}
int grid_AutoSizeColumn(lua_State* L)
{
    return AutoSizeOne(L, FALSE);
}

// The sizing operations of the whole grid: the work, then the scroll bars,
// and a refresh unless the redraw argument is false.
int SizeAll(lua_State* L, int nRedraw, void (*pfnWork)(lua_State*, CQVSGridCtrl&))
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    // The place of the redraw flag differs: 2 for functions without an option of their own, 3 for
    // those that use argument 2 for something else.
    const BOOL redraw = OptFlag(L, nRedraw, TRUE);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    GridModel::BusyScope busy(*control);
    // The Lua state is handed on because the work functions capture nothing; they use it to read
    // their own argument 2. They return nothing, so the script gets 0 once a live grid was found.
    pfnWork(L, *control);
    // Also covers a control that was abandoned during the work, since Reshaped leaves such a
    // control alone.
    Reshaped(control, redraw);
    return ObjectNoResult(L, 0);
}

CRect ClientArea(const CQVSGridCtrl& control)
{
    // The client area leaves out the scroll bars, so its size changes when one of them appears or
    // goes. It has to be asked anew after each ResetScrollBars and must not be kept.
    CRect client;
    control.GetClientRect(&client);
    return client;
}

int grid_AutoSizeRows(lua_State* L)
{
    return SizeAll(L, 2, [](lua_State*, CQVSGridCtrl& c) { c.AutoSizeRows(); });
}

int grid_ExpandColumnsToFit(lua_State* L)
{
    return SizeAll(L, 3, [](lua_State* S, CQVSGridCtrl& c) {
        // Argument 2 decides whether the fixed columns take part, as in grid_ExpandToFit; left
        // out, they do.
        c.ExpandColumnsToWidth(ClientArea(c).Width(), OptFlag(S, 2, TRUE));
    });
}

int grid_ExpandRowsToFit(lua_State* L)
{
    return SizeAll(
        L, 3, [](lua_State* S, CQVSGridCtrl& c) { c.ExpandRowsToHeight(ClientArea(c).Height(), OptFlag(S, 2, TRUE)); });
}

int grid_ExpandLastColumn(lua_State* L)
{
    return SizeAll(L, 2, [](lua_State*, CQVSGridCtrl& c) { c.ExpandLastColumnToWidth(ClientArea(c).Width()); });
}

int grid_AutoSizeColumns(lua_State* L)
{
    // Argument 2 is the sizing style. Text still being typed is not stored first here, unlike in
    // grid_AutoSize.
    return SizeAll(L, 3, [](lua_State* S, CQVSGridCtrl& c) { c.AutoSizeColumns(SizingStyle(S, 2)); });
}

int grid_AutoSize(lua_State* L)
{
    return SizeAll(L, 3, [](lua_State* S, CQVSGridCtrl& c) {
        // Stores the text being typed before anything is measured, so that a long entry counts
        // towards the width of its column.
        EndGridFocusCellEdit(&c);
        // Storing the text can leave the control abandoned. The sizing is then skipped here and
        // the bars and painting are skipped by Reshaped, and the script still gets 0.
        if (!c.IsAbandoned())
            c.AutoSize(SizingStyle(S, 2));
    });
}

// Columns, rows, then columns again, since rows that grew may have brought
// a scroll bar that took width; always redrawn.
int grid_ExpandToFit(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const BOOL fixed = OptFlag(L, 2, TRUE);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    // The client area is read separately for each of the three steps, because the scroll bar
    // resets between them may change it.
    control->ExpandColumnsToWidth(ClientArea(*control).Width(), fixed);
    control->ResetScrollBars();
    control->ExpandRowsToHeight(ClientArea(*control).Height(), fixed);
    control->ResetScrollBars();
    // If the grid is 400 pixels wide and the rows brought a 17 pixel scroll bar, the first pass
    // filled 400 and this one fits the columns into the remaining 383.
    control->ExpandColumnsToWidth(ClientArea(*control).Width(), fixed);
    Reshaped(control, TRUE);
    return ObjectNoResult(L, 0);
}

// Settings kept by the object -------------------------------------------------

int grid_SetGridLines(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int mode = ScriptToInt(L, 2);
    GridObject* grid = FindGrid(L, name);
    if (grid == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // The mode is passed on unchecked and the script gets 0 for any number. The GridLines property
    // goes through the same setter.
    grid->SetGridLines(mode);
    return ObjectNoResult(L, 0);
}

int grid_GetGridLines(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const GridObject* grid = FindGrid(L, name);
    if (grid == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, 0);
    return ObjectNumberResult(L, 0, grid->GetGridLines());
}

// The setter is a template argument, so each use is an ordinary Lua function that can stand in the
// function table by itself. R is there because SetEditable returns BOOL while the other setters
// used return void; the returned value is dropped, so a FALSE from the setter still reports 0.
template <class R, R (GridObject::*Set)(BOOL)>
int SetSetting(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const BOOL on = ScriptCheckBoolean(L, 2);
    GridObject* grid = FindGrid(L, name);
    if (grid == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    (grid->*Set)(on);
    return ObjectNoResult(L, 0);
}

// Reads from the object and so works while the page is not shown. For an unknown name the answer
// is TRUE together with the not-found code.
template <BOOL (GridObject::*Get)() const>
int GetSetting(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const GridObject* grid = FindGrid(L, name);
    if (grid == nullptr)
        return ObjectBooleanResult(L, kErrorObjectNotFound, TRUE);
    return ObjectBooleanResult(L, 0, (grid->*Get)());
}

// Switches of the grid ----------------------------------------------------------

typedef BOOL GridSwitches::*GridSwitch;

// Sets a switch; bRefresh redraws unless the redraw argument is false.
int SetSwitch(lua_State* L, GridSwitch pSwitch, BOOL bRefresh)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const BOOL on = ScriptCheckBoolean(L, 2);
    // For switches that need no repaint, argument 3 is not looked at.
    const BOOL redraw = bRefresh && OptFlag(L, 3, TRUE);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    // The member pointer names the field of the switches to set, so one body serves every plain
    // switch. The value lives in the control, not in the object.
    control->m_switches.*pSwitch = on;
    if (redraw)
        control->Refresh();
    return ObjectNoResult(L, 0);
}

int GetSwitch(lua_State* L, BOOL (*pfnGet)(const GridSwitches&))
{
    // Takes a function and not a member pointer, so that an answer can also be worked out from
    // several switches, as for single-row selection.
    LPCTSTR name = ObjectBeginCall(L, 1);
    const GridObject* grid = FindGrid(L, name);
    const CQVSGridCtrl* control = LiveGrid(grid);
    // Without a grid each switch reads as TRUE, so the last error has to be checked before the
    // value is used.
    if (control == nullptr)
        return ObjectBooleanResult(L, MissingCode(grid), TRUE);
    return ObjectBooleanResult(L, 0, pfnGet(control->m_switches));
}

// Makes a setter and a getter from one line: TrackFocusCell gives grid_SetTrackFocusCell and
// grid_GetTrackFocusCell. These full names appear elsewhere only in the function table, so a
// search finds no definition for them.
#define GRID_SWITCH_FUNCTIONS(Name, member, refresh)                         \
    int grid_Set##Name(lua_State* L)                                         \
    {                                                                        \
        return SetSwitch(L, &GridSwitches::member, refresh);                 \
    }                                                                        \
    int grid_Get##Name(lua_State* L)                                         \
    {                                                                        \
        return GetSwitch(L, [](const GridSwitches& s) { return s.member; }); \
    }

// The names scripts use need not match the field, as ToolTipsEnabled sets bTitleTips. The last
// argument says whether the setter repaints; only the two focus cell switches do, and so only they
// take a redraw flag as argument 3.
GRID_SWITCH_FUNCTIONS(SingleColumnSelection, bSingleColumnSelection, FALSE)
GRID_SWITCH_FUNCTIONS(ToolTipsEnabled, bTitleTips, FALSE)
GRID_SWITCH_FUNCTIONS(TrackFocusCell, bTrackFocusCell, TRUE)
GRID_SWITCH_FUNCTIONS(FrameFocusCell, bFrameFocusCell, TRUE)
GRID_SWITCH_FUNCTIONS(FixedRowSelection, bFixedRowSelection, FALSE)
GRID_SWITCH_FUNCTIONS(FixedColumnSelection, bFixedColumnSelection, FALSE)
GRID_SWITCH_FUNCTIONS(UnhideColumn, bUnhideColumn, FALSE)
GRID_SWITCH_FUNCTIONS(UnhideRow, bUnhideRow, FALSE)
GRID_SWITCH_FUNCTIONS(ColumnHiding, bColumnHiding, FALSE)
GRID_SWITCH_FUNCTIONS(RowHiding, bRowHiding, FALSE)

int grid_SetSingleRowSelection(lua_State* L)
{
    // The switch is stored whether or not list mode is on. Set outside list mode, it reads back as
    // false until list mode is turned on.
    return SetSwitch(L, &GridSwitches::bSingleRowSelection, FALSE);
}

// Single-row selection counts only in list mode.
int grid_GetSingleRowSelection(lua_State* L)
{
    // The return type has to be written out: the && gives a bool, and a lambda returning bool
    // would not convert to the function pointer returning BOOL.
    return GetSwitch(L, [](const GridSwitches& s) -> BOOL { return s.bListMode && s.bSingleRowSelection; });
}

int grid_GetListMode(lua_State* L)
{
    return GetSwitch(L, [](const GridSwitches& s) { return s.bListMode; });
}

// A list selects whole rows: what was selected and the sort go, and the
// headings no longer select columns.
int grid_SetListMode(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const BOOL on = ScriptCheckBoolean(L, 2);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    // Selection and sort are cleared before the mode changes, and this happens for switching off
    // as well as on. Setting the mode it already has therefore still loses both.
    control->ResetSelectedRange();
    control->ForgetKeptSelection();
    control->SetSortColumn(-1);
    control->m_switches.bListMode = on;
    // Turned off in both directions and not given back when list mode ends. A script that wants
    // the headings to select must call SetFixedRowSelection after this function.
    control->m_switches.bFixedRowSelection = FALSE;
    control->Refresh();
    return ObjectNoResult(L, 0);
}

// Only a real false turns the Tab key off.
int grid_SetTabEnabled(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    // The argument may be left out, which turns the key on; so does any value that is not a
    // boolean, such as 0.
    const BOOL on = OptFlag(L, 2, TRUE);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    control->m_switches.bTabEnabled = on;
    return ObjectNoResult(L, 0);
}

int grid_GetTabEnabled(lua_State* L)
{
    return GetSwitch(L, [](const GridSwitches& s) { return s.bTabEnabled; });
}

// Colours ----------------------------------------------------------------------

struct GridColourSlot
{
    // Slots pair the name used in script tables with the object's getter and setter, so reading
    // and setting colours share one table and can't drift apart.
    const char* pszKey;
    COLORREF (GridObject::*pfnGet)() const;
    void (GridObject::*pfnSet)(COLORREF);
};

// In the order the getter fills its table and the setter sets them.
const GridColourSlot kGridColours[] = {
    {"Text", &GridObject::GetTextColor, &GridObject::SetTextColor},
    {"TextBackground", &GridObject::GetTextBackgroundColor, &GridObject::SetTextBackgroundColor},
    {"FixedText", &GridObject::GetFixedTextColor, &GridObject::SetFixedTextColor},
    {"FixedTextBackground", &GridObject::GetFixedBackgroundColor, &GridObject::SetFixedBackgroundColor},
    {"GridLines", &GridObject::GetGridLineColor, &GridObject::SetGridLineColor},
    {"GridBackground", &GridObject::GetGridBackgroundColor, &GridObject::SetGridBackgroundColor},
    {"TooltipBackground", &GridObject::GetTitleTipBackgroundColor, &GridObject::SetTitleTipBackgroundColor},
    {"TooltipText", &GridObject::GetTitleTipTextColor, &GridObject::SetTitleTipTextColor},
};
// Taken from the table itself, so a new row there also enlarges the arrays in grid_SetGridColors
// and the loops over them.
const size_t kGridColourCount = sizeof(kGridColours) / sizeof(kGridColours[0]);

int grid_GetGridColors(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const GridObject* grid = FindGrid(L, name);
    // The colours come from the object, yet the call still needs a shown grid; the control is only
    // tested, not used.
    if (LiveGrid(grid) == nullptr)
        return ObjectNilResult(L, MissingCode(grid));
    ScriptSetLastError(L, 0);
    lua_createtable(L, 0, static_cast<int>(kGridColourCount));
    for (const GridColourSlot& slot : kGridColours) {
        // The colour goes out as one unsigned number with red in the lowest byte: pure red is 255
        // and pure blue 16711680. This is the form grid_MakeColorRGB builds.
        lua_pushnumber(L, static_cast<uint32_t>((grid->*slot.pfnGet)()));
        lua_setfield(L, -2, slot.pszKey);
    }
    return 1;
}

// A colour of the table under the key, when the key is one of the names and
// the value a number.
BOOL TableColour(lua_State* L, const char* const* keys, size_t nKeys, size_t& nSlot, COLORREF& cr)
{
    // The key must really be a string: lua_tostring on a number key would turn it into text in
    // place and confuse the lua_next loop of the caller. The value may be a number or text that
    // reads as one.
    if (lua_type(L, -2) != LUA_TSTRING || !lua_isnumber(L, -1))
        return FALSE;
    const char* key = lua_tostring(L, -2);
    // The slot number is handed back through nSlot. Without a match it ends as nKeys, one past the
    // arrays, so the caller may use it only when the result is TRUE.
    for (nSlot = 0; nSlot < nKeys; ++nSlot) {
        // The names are compared exactly, with upper and lower case kept apart.
        if (std::strcmp(key, keys[nSlot]) == 0) {
            cr = PropertyColorValue(L, -1);
            return TRUE;
        }
    }
    return FALSE;
}

// Reads the colours of the table at nTable over the present ones.
void ReadColours(lua_State* L, int nTable, const char* const* keys, COLORREF* colours, size_t nKeys)
{
    // Nil as the first key starts the walk. nTable has to be counted from the bottom of the stack,
    // as both callers do with 2 and 4, because the pushes here would shift a position counted from
    // the top.
    lua_pushnil(L);
    while (lua_next(L, nTable) != 0) {
        size_t nSlot = 0;
        COLORREF cr = 0;
        // Unknown names and values that are not numbers are passed over without an error, so a
        // misspelt key simply has no effect.
        if (TableColour(L, keys, nKeys, nSlot, cr))
            colours[nSlot] = cr;
        // Removes the value and leaves the key, which the next lua_next needs to go on.
        lua_pop(L, 1);
    }
}

int grid_SetGridColors(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    GridObject* grid = FindGrid(L, name);
    if (LiveGrid(grid) == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    // Anything but a table changes nothing and still counts as success.
    if (!lua_istable(L, 2))
        return ObjectNoResult(L, 0);
    const char* keys[kGridColourCount];
    COLORREF colours[kGridColourCount];
    // Starts from the present colours, so keys missing from the script's table keep theirs. With
    // {Text = 255} slot 0 changes and the other seven are set again to what was just read.
    for (size_t i = 0; i < kGridColourCount; ++i) {
        keys[i] = kGridColours[i].pszKey;
        colours[i] = (grid->*kGridColours[i].pfnGet)();
    }
    ReadColours(L, 2, keys, colours, kGridColourCount);
    // Every setter is called, in table order, also for colours that stay the same.
    for (size_t i = 0; i < kGridColourCount; ++i)
        (grid->*kGridColours[i].pfnSet)(colours[i]);
    return ObjectNoResult(L, 0);
}

int grid_SetCellColors(lua_State* L)
{
    static const char* const kKeys[] = {"Background", "Text"};
    LPCTSTR name = ObjectBeginCall(L, 4);
    const int row = ScriptToInt(L, 2);
    const int column = ScriptToInt(L, 3);
    // Only a real false in argument 5 stops the repaint.
    const BOOL redraw = !(lua_type(L, 5) == LUA_TBOOLEAN && !lua_toboolean(L, 5));
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    // Checked before the table, so a bad position is reported even when argument 4 is no table.
    if (!control->IsValid(row, column))
        return ObjectNoResult(L, kErrorInvalidCell);
    if (!lua_istable(L, 4))
        return ObjectNoResult(L, 0);
    GridCell* cell = control->GetCell(row, column);
    // A position inside the grid is not taken as proof that there is a cell; both cases give the
    // same code.
    if (cell == nullptr)
        return ObjectNoResult(L, kErrorInvalidCell);
    // The order has to match kKeys, background first and text second, because ReadColours fills
    // the slots by the place of the name. The present colours stand in for keys the table leaves
    // out.
    COLORREF colours[] = {cell->GetBackColor(), cell->GetTextColor()};
    ReadColours(L, 4, kKeys, colours, 2);
    cell->SetBackColor(colours[0]);
    cell->SetTextColor(colours[1]);
    // A failed repaint is not reported here, unlike in grid_SetCellText; the colours are stored
    // either way.
    if (redraw)
        control->RedrawCell(row, column);
    return ObjectNoResult(L, 0);
}

int grid_GetCellColors(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int row = ScriptToInt(L, 2);
    const int column = ScriptToInt(L, 3);
    const GridObject* grid = FindGrid(L, name);
    const CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNilResult(L, MissingCode(grid));
    // The cell is fetched only for a position inside the grid. A bad position and a missing cell
    // both end as nil with 12402.
    const GridCell* cell = control->IsValid(row, column) ? control->GetCell(row, column) : nullptr;
    if (cell == nullptr)
        return ObjectNilResult(L, kErrorInvalidCell);
    ScriptSetLastError(L, 0);
    lua_createtable(L, 0, 2);
    lua_pushnumber(L, static_cast<uint32_t>(cell->GetBackColor()));
    lua_setfield(L, -2, "Background");
    lua_pushnumber(L, static_cast<uint32_t>(cell->GetTextColor()));
    lua_setfield(L, -2, "Text");
    return 1;
}

int grid_MakeColorRGB(lua_State* L)
{
    // This function names no object, so it clears the last error and checks the argument count
    // itself instead of calling ObjectBeginCall.
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    double colour = 0;
    // Runs from blue back to red so that red ends in the lowest byte, and pulls each part into 0
    // to 255. For (255, 128, 0) the value goes 0, then 128, then 128 * 256 + 255 = 33023. A red of
    // 300 counts as 255.
    for (int i = 3; i >= 1; --i)
        colour = colour * 256 + std::max(0, std::min(255, ScriptToInt(L, i)));
    return ObjectNumberResult(L, 0, colour);
}

// Redrawing --------------------------------------------------------------------

int grid_RedrawCell(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int row = ScriptToInt(L, 2);
    const int column = ScriptToInt(L, 3);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    // The position is left to the grid to judge, so a cell it will not redraw gives 12400 and not
    // 12402.
    return ObjectNoResult(L, control->RedrawCell(row, column) ? 0 : kErrorRefused);
}

int RedrawLine(lua_State* L, BOOL (CGridWindow::*pfnRedraw)(int))
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int number = ScriptToInt(L, 2);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    // The member pointer picks row or column; a number the grid does not accept is reported as a
    // refusal.
    return ObjectNoResult(L, (control->*pfnRedraw)(number) ? 0 : kErrorRefused);
}

int grid_RedrawColumn(lua_State* L)
{
    return RedrawLine(L, &CGridWindow::RedrawColumn);
}
int grid_RedrawRow(lua_State* L)
{
    return RedrawLine(L, &CGridWindow::RedrawRow);
}

int grid_SetRedraw(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const BOOL allow = ScriptCheckBoolean(L, 2);
    // The optional third argument counts only as a boolean and is otherwise FALSE, the opposite of
    // the redraw flags elsewhere in this library.
    const BOOL reset = lua_type(L, 3) == LUA_TBOOLEAN ? ScriptCheckBoolean(L, 3) : FALSE;
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    control->SetRedraw(allow, reset);
    // Paints at once only when drawing is turned on and the reset was asked for. RDW_FRAME takes
    // in the border and the scroll bars, which the other redraws here leave out. In the remaining
    // cases SetRedraw alone does the work.
    if (allow && reset)
        control->RedrawWindow(nullptr, nullptr,
                              RDW_INVALIDATE | RDW_ERASE | RDW_NOINTERNALPAINT | RDW_UPDATENOW | RDW_FRAME);
    return ObjectNoResult(L, 0);
}

// Fonts --------------------------------------------------------------------------

// A font height beyond this many pixels either way is taken as this.
const int kMaxCellFontHeight = 2048;

// The cell font a table describes, from the system's GUI font.
GridFont ReadCellFont(lua_State* L, int nTable)
{
    // Cleared first, so that a query that fails leaves zeros and not chance values. The values
    // read here stay in force for every key the table leaves out.
    LOGFONTA lf = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    GridFont font;
    font.strFaceName = lf.lfFaceName;
    font.nHeight = lf.lfHeight;
    font.nWeight = lf.lfWeight;
    font.bItalic = lf.lfItalic != 0;
    font.bUnderline = lf.lfUnderline != 0;
    lua_pushnil(L);
    while (lua_next(L, nTable) != 0) {
        // Number keys are not read with lua_tostring, which would convert them in place and upset
        // lua_next. They are given a text that matches no name below and so are passed over.
        const char* key = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : "";
        const int type = lua_type(L, -1);
        // The type is tested strictly: a height given as the text "12" is ignored, although the
        // colour functions would accept such a value.
        if (std::strcmp(key, "Height") == 0 && type == LUA_TNUMBER) {
            // The screen's device context is needed just for the vertical dots per inch and is
            // released straight after.
            HDC screen = ::GetDC(nullptr);
            const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
            ::ReleaseDC(nullptr, screen);
            // Turns points into pixels. The minus sign asks Windows for the height of the
            // characters and not of the whole line: 12 points at 96 dpi give 12 * 96 / 72 = 16 and
            // so -16.
            const int height = -::MulDiv(ScriptToInt(L, -1), dpi, 72);
            // A height of 3000 points at 96 dpi would be -4000 and is held at -2048; a negative
            // point size comes out positive and is held at 2048.
            font.nHeight = std::max(-kMaxCellFontHeight, std::min(kMaxCellFontHeight, height));
        } else if (std::strcmp(key, "Weight") == 0 && type == LUA_TNUMBER) {
            // Keeps the weight in the range Windows defines for fonts, so 1500 becomes 1000 and -1
            // becomes 0.
            font.nWeight = std::max(0, std::min(1000, ScriptToInt(L, -1)));
        } else if (std::strcmp(key, "Italic") == 0 && type == LUA_TBOOLEAN) {
            font.bItalic = lua_toboolean(L, -1);
        } else if (std::strcmp(key, "Underline") == 0 && type == LUA_TBOOLEAN) {
            font.bUnderline = lua_toboolean(L, -1);
        } else if (std::strcmp(key, "FaceName") == 0 && type == LUA_TSTRING) {
            // LF_FACESIZE counts the closing zero, so 31 characters are the most a face name can
            // have; a longer one is cut.
            font.strFaceName = CString(lua_tostring(L, -1)).Left(LF_FACESIZE - 1);
        }
        lua_pop(L, 1);
    }
    return font;
}

int grid_SetCellFont(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int row = ScriptToInt(L, 2);
    const int column = ScriptToInt(L, 3);
    const BOOL hasFont = lua_istable(L, 4);
    // The table is read before the grid is looked up. Without a table an empty font object stands
    // in, and its content is not used.
    const GridFont font = hasFont ? ReadCellFont(L, 4) : GridFont();
    const BOOL redraw = OptFlag(L, 5, TRUE);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    // The position is not tested with IsValid here, and a missing cell is reported as 12400, while
    // the cell colour functions give 12402.
    GridCell* cell = control->GetCell(row, column);
    if (cell == nullptr)
        return ObjectNoResult(L, kErrorRefused);
    // Anything but a table as argument 4 passes null, which is how a script takes a cell's own
    // font away again.
    cell->SetFont(hasFont ? &font : nullptr);
    if (redraw)
        control->RedrawCell(row, column);
    return ObjectNoResult(L, 0);
}

// Printing ---------------------------------------------------------------------

int grid_Print(lua_State* L)
{
    // The place in this list is the index into options.margins, so the two orders have to stay the
    // same: {Gap = 3} is stored in margins[6].
    static const char* const kKeys[] = {"HeaderHeight", "FooterHeight", "LeftMargin", "RightMargin",
                                        "TopMargin",    "BottomMargin", "Gap"};
    LPCTSTR name = ObjectBeginCall(L, 1);
    GridPrintOptions options;
    // Left out, the second argument is off and the third is on. Margins not named in the table
    // keep what GridPrintOptions starts with.
    options.bWysiwyg = OptFlag(L, 2, FALSE);
    options.bShaded = OptFlag(L, 3, TRUE);
    if (lua_istable(L, 4)) {
        lua_pushnil(L);
        while (lua_next(L, 4) != 0) {
            const char* key = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : "";
            // The 7 is the length of kKeys and has to grow with it. Values must be real numbers;
            // numeric text is ignored.
            for (size_t i = 0; i < 7; ++i) {
                if (std::strcmp(key, kKeys[i]) == 0 && lua_type(L, -1) == LUA_TNUMBER)
                    options.margins[i] = ScriptToInt(L, -1);
            }
            lua_pop(L, 1);
        }
    }
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    // The options must be in place before Print, which takes no arguments of its own.
    control->SetPrintOptions(options);
    control->Print();
    return ObjectNoResult(L, 0);
}

// Files ------------------------------------------------------------------------

// The separator: "," unless argument 3 is a string or number, whose first
// byte it is then; FALSE for an empty text.
BOOL Separator(lua_State* L, char& cSeparator)
{
    // Set before anything is tested, so the caller's character has a value on every way out, also
    // when the result is FALSE.
    cSeparator = ',';
    // lua_isstring is also true for a number, so 5 counts as the text "5" and gives the character
    // 5. Other types, such as a boolean or nil, leave the comma in place.
    if (!lua_isstring(L, 3))
        return TRUE;
    ScriptCheckString(L, 3);
    size_t length = 0;
    const char* text = lua_tolstring(L, 3, &length);
    // The length is tested and not the first byte, so a text that begins with a zero byte is not
    // taken for an empty one.
    if (length == 0)
        return FALSE;
    // Further characters are dropped without an error, so ";;" works like ";".
    cSeparator = text[0];
    return TRUE;
}

int grid_SaveToFile(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString path = ResolveSourcePath(ScriptCheckString(L, 2));
    char separator = ',';
    // An empty separator is noticed here but reported further down, after the check for a live
    // grid.
    const BOOL hasSeparator = Separator(L, separator);
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectBooleanResult(L, MissingCode(grid), FALSE);
    if (!hasSeparator)
        return ObjectBooleanResult(L, kErrorEmptySeparator, FALSE);
    // The code is 0 even if the file could not be written; the returned boolean is what tells the
    // script whether saving worked.
    return ObjectBooleanResult(L, 0, control->SaveTextFile(path, separator));
}

int grid_LoadFromFile(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString path = ResolveSourcePath(ScriptCheckString(L, 2));
    char separator = ',';
    const BOOL hasSeparator = Separator(L, separator);
    // Left out or not a boolean, the argument counts as true and the flag is passed to the loading
    // grid.
    const BOOL autoSize = lua_type(L, 4) == LUA_TBOOLEAN ? ScriptCheckBoolean(L, 4) : TRUE;
    GridObject* grid = FindGrid(L, name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectBooleanResult(L, MissingCode(grid), FALSE);
    if (!hasSeparator)
        return ObjectBooleanResult(L, kErrorEmptySeparator, FALSE);
    // As with saving, a failed load shows in the boolean and not in the last error.
    return ObjectBooleanResult(L, 0, control->LoadTextFile(path, separator, autoSize));
}

// Properties -------------------------------------------------------------

typedef GridObject G;

// These keys join a script name to the object's getter and setter and say how the value is
// converted. Changed marks those that alter the picture: after such a key grid_SetProperties draws
// the grid's area again.
const PropertyKey kKeyRows = AccessorKey<&G::GetRowCount, &G::SetRowCount, Integer, Changed>("Rows");
const PropertyKey kKeyColumns = AccessorKey<&G::GetColumnCount, &G::SetColumnCount, Integer, Changed>("Columns");
const PropertyKey kKeyFixedRows =
    AccessorKey<&G::GetFixedRowCount, &G::SetFixedRowCount, Integer, Changed>("FixedRows");
const PropertyKey kKeyFixedColumns =
    AccessorKey<&G::GetFixedColumnCount, &G::SetFixedColumnCount, Integer, Changed>("FixedColumns");
const PropertyKey kKeyTextColor = AccessorKey<&G::GetTextColor, &G::SetTextColor, Colour, Changed>("TextColor");
const PropertyKey kKeyTextBackgroundColor =
    AccessorKey<&G::GetTextBackgroundColor, &G::SetTextBackgroundColor, Colour, Changed>("TextBackgroundColor");
const PropertyKey kKeyFixedTextColor =
    AccessorKey<&G::GetFixedTextColor, &G::SetFixedTextColor, Colour, Changed>("FixedTextColor");
const PropertyKey kKeyFixedBackgroundColor =
    AccessorKey<&G::GetFixedBackgroundColor, &G::SetFixedBackgroundColor, Colour, Changed>("FixedBackgroundColor");
const PropertyKey kKeyGridLineColor =
    AccessorKey<&G::GetGridLineColor, &G::SetGridLineColor, Colour, Changed>("GridLineColor");
const PropertyKey kKeyGridBackgroundColor =
    AccessorKey<&G::GetGridBackgroundColor, &G::SetGridBackgroundColor, Colour, Changed>("GridBackgroundColor");
const PropertyKey kKeyTitleTipBackgroundColor =
    AccessorKey<&G::GetTitleTipBackgroundColor, &G::SetTitleTipBackgroundColor, Colour, Changed>(
        "TitleTipBackgroundColor");
const PropertyKey kKeyTitleTipTextColor =
    AccessorKey<&G::GetTitleTipTextColor, &G::SetTitleTipTextColor, Colour, Changed>("TitleTipTextColor");
// From here to GridLines the keys carry no Changed mark, so a table that holds nothing else does
// not have the page's area drawn again by grid_SetProperties.
const PropertyKey kKeyEditable = AccessorKey<&G::GetEditable, &G::SetEditable, Boolean>("Editable");
const PropertyKey kKeySelectable = AccessorKey<&G::GetSelectable, &G::SetSelectable, Boolean>("Selectable");
const PropertyKey kKeyCellDragAndDrop = AccessorKey<&G::GetDragAndDrop, &G::SetDragAndDrop, Boolean>("CellDragAndDrop");
const PropertyKey kKeyResizableRows = AccessorKey<&G::GetRowResize, &G::SetRowResize, Boolean>("ResizableRows");
const PropertyKey kKeyResizableColumns =
    AccessorKey<&G::GetColumnResize, &G::SetColumnResize, Boolean>("ResizableColumns");
const PropertyKey kKeyGridLines = AccessorKey<&G::GetGridLines, &G::SetGridLines, Integer>("GridLines");
// Enabled redraws the grid's area like Visible does.
const PropertyKey kKeyGridEnabled = MarkedKey<kKeyEnabled, Changed>();

// The one list used both for reading and for applying properties, by way of kGridKind. A key
// defined above but left out here would be known to neither. The font keys are the recreating
// ones, which lead to the new grid made after ApplyGridProperties.
constexpr auto kGridKeys =
    JoinKeys(&kKeyRows, &kKeyColumns, &kKeyFixedRows, &kKeyFixedColumns, &kKeyTextColor, &kKeyTextBackgroundColor,
             &kKeyFixedTextColor, &kKeyFixedBackgroundColor, &kKeyGridLineColor, &kKeyGridBackgroundColor,
             &kKeyTitleTipBackgroundColor, &kKeyTitleTipTextColor, &kKeyEditable, &kKeySelectable, &kKeyCellDragAndDrop,
             &kKeyResizableRows, &kKeyResizableColumns, &kKeyGridLines, kRecreatingFontKeys, &kKeyObjectName,
             &kKeyGridEnabled, &kKeyVisible, kRectKeys, &kKeyCursor, &kKeyTooltipText, kAnchorKeys, &kKeyWindowHandle);

PropertyTarget GridPropertyTarget(CQuorvelaBaseObject& object)
{
    PropertyTarget target;
    target.pObject = &object;
    // The cast is unchecked, so the object must be a grid. The target points into the object and
    // must not outlive it.
    target.pFont = &static_cast<GridObject&>(object).m_font;
    return target;
}

const PropertyKind kGridKind = {GridPropertyTarget, MakePropertyKeyList(kGridKeys), FinishNothing};

int grid_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kGrid, kGridKind);
}

// The page's areas are drawn again only for what the table changed, and
// whatever the redraw switch says.
int grid_SetProperties(lua_State* L)
{
    // Without a document the function ends with no return values at all, before any argument is
    // read.
    if (!ObjectCheckDocument(L))
        return 0;
    LPCTSTR name = ObjectBeginCall(L, 2);
    ScriptCheckTable(L, 2);
    // The one lookup here that asks for the class check, as the object is about to be changed
    // through the grid's own setters.
    GridObject* grid = FindGrid(L, name, TRUE);
    if (grid == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // A copy, taken before the table is applied, because afterwards the object holds only its new
    // place and the area it left could not be repainted.
    const RECT before = grid->m_rcRect;
    // Set to 0 because ApplyGridProperties leaves these four alone when it returns early.
    BYTE changed = 0;
    BYTE moved = 0;
    BYTE resized = 0;
    BYTE rectChanged = 0;
    // The returned code does not stop what follows: the redraw and the anchor step go by the
    // flags, so keys that took effect are shown even when an error is reported.
    const int code = ApplyGridProperties(grid, L, 2, TRUE, changed, moved, resized, rectChanged);
    if (GetActiveContentWindow() != nullptr && ::IsWindow(GetActiveContentWindow()->GetSafeHwnd())) {
        // The old area needs drawing only if the grid left or uncovered part of it. A colour
        // change skips this and goes to the redraw of the present area; a move does both.
        if (moved || resized)
            RedrawActiveWindow(&before, nullptr, kRedrawFlags);
        if (changed || moved || resized)
            RedrawActiveWindow(&grid->m_rcRect, nullptr, kRedrawFlags);
    }
    // Done after the new rectangle is in the object, and only when the table changed it, so that
    // anchoring goes on from the new place.
    if (rectChanged)
        grid->SaveAnchorReference();
    return ObjectNoResult(L, code);
}

// The names on the left are what scripts call. The simple object settings are template instances
// written directly in the table. The pair of nulls marks the end and has to stay last.
const luaL_Reg kGridFunctions[] = {{"SetRowCount", grid_SetRowCount},
                                   {"SetColumnCount", grid_SetColumnCount},
                                   {"SetFixedRowCount", grid_SetFixedRowCount},
                                   {"SetFixedColumnCount", grid_SetFixedColumnCount},
                                   {"SetCellText", grid_SetCellText},
                                   {"GetRowCount", grid_GetRowCount},
                                   {"GetColumnCount", grid_GetColumnCount},
                                   {"GetFixedRowCount", grid_GetFixedRowCount},
                                   {"GetFixedColumnCount", grid_GetFixedColumnCount},
                                   {"GetCellText", grid_GetCellText},
                                   {"GetRowHeight", grid_GetRowHeight},
                                   {"SetRowHeight", grid_SetRowHeight},
                                   {"GetColumnWidth", grid_GetColumnWidth},
                                   {"SetColumnWidth", grid_SetColumnWidth},
                                   {"Refresh", grid_Refresh},
                                   {"SetGridLines", grid_SetGridLines},
                                   {"GetGridLines", grid_GetGridLines},
                                   {"SetListMode", grid_SetListMode},
                                   {"GetListMode", grid_GetListMode},
                                   {"SetEditable", SetSetting<BOOL, &GridObject::SetEditable>},
                                   {"GetEditable", GetSetting<&GridObject::GetEditable>},
                                   {"SetSingleRowSelection", grid_SetSingleRowSelection},
                                   {"GetSingleRowSelection", grid_GetSingleRowSelection},
                                   {"SetSingleColumnSelection", grid_SetSingleColumnSelection},
                                   {"GetSingleColumnSelection", grid_GetSingleColumnSelection},
                                   {"SetHeaderSort", grid_SetHeaderSort},
                                   {"GetHeaderSort", grid_GetHeaderSort},
                                   {"SortTextItems", grid_SortTextItems},
                                   {"GetSortColumn", grid_GetSortColumn},
                                   {"SetSortAscending", grid_SetSortAscending},
                                   {"GetSortAscending", grid_GetSortAscending},
                                   {"SetGridColors", grid_SetGridColors},
                                   {"GetGridColors", grid_GetGridColors},
                                   {"InsertColumn", grid_InsertColumn},
                                   {"InsertRow", grid_InsertRow},
                                   {"DeleteColumn", grid_DeleteColumn},
                                   {"DeleteRow", grid_DeleteRow},
                                   {"GetFocusCell", grid_GetFocusCell},
                                   {"SetFocusCell", grid_SetFocusCell},
                                   {"DeleteAllItems", grid_DeleteAllItems},
                                   {"DeleteNonFixedRows", grid_DeleteNonFixedRows},
                                   {"SetSelectable", SetSetting<void, &GridObject::SetSelectable>},
                                   {"GetSelectable", GetSetting<&GridObject::GetSelectable>},
                                   {"SetColumnResize", SetSetting<void, &GridObject::SetColumnResize>},
                                   {"GetColumnResize", GetSetting<&GridObject::GetColumnResize>},
                                   {"GetSelectedCount", grid_GetSelectedCount},
                                   {"SetToolTipsEnabled", grid_SetToolTipsEnabled},
                                   {"GetToolTipsEnabled", grid_GetToolTipsEnabled},
                                   {"SetTrackFocusCell", grid_SetTrackFocusCell},
                                   {"GetTrackFocusCell", grid_GetTrackFocusCell},
                                   {"SetFrameFocusCell", grid_SetFrameFocusCell},
                                   {"GetFrameFocusCell", grid_GetFrameFocusCell},
                                   {"AutoSizeRow", grid_AutoSizeRow},
                                   {"AutoSizeRows", grid_AutoSizeRows},
                                   {"ExpandToFit", grid_ExpandToFit},
                                   {"IsCellFixed", grid_IsCellFixed},
                                   {"ExpandColumnsToFit", grid_ExpandColumnsToFit},
                                   {"AutoSizeColumn", grid_AutoSizeColumn},
                                   {"SetSelectedRange", grid_SetSelectedRange},
                                   {"ExpandLastColumn", grid_ExpandLastColumn},
                                   {"ExpandRowsToFit", grid_ExpandRowsToFit},
                                   {"AutoSizeColumns", grid_AutoSizeColumns},
                                   {"AutoSize", grid_AutoSize},
                                   {"SetModified", grid_SetModified},
                                   {"GetModified", grid_GetModified},
                                   {"IsCellValid", grid_IsCellValid},
                                   {"SetRowResize", SetSetting<void, &GridObject::SetRowResize>},
                                   {"GetRowResize", GetSetting<&GridObject::GetRowResize>},
                                   {"EnsureVisible", grid_EnsureVisible},
                                   {"EditCut", grid_EditCut},
                                   {"EditCopy", grid_EditCopy},
                                   {"EditPaste", grid_EditPaste},
                                   {"SelectAll", grid_SelectAll},
                                   {"SetTabEnabled", grid_SetTabEnabled},
                                   {"GetTabEnabled", grid_GetTabEnabled},
                                   {"SetCellColors", grid_SetCellColors},
                                   {"GetCellColors", grid_GetCellColors},
                                   {"SetFixedRowSelection", grid_SetFixedRowSelection},
                                   {"GetFixedRowSelection", grid_GetFixedRowSelection},
                                   {"SetFixedColumnSelection", grid_SetFixedColumnSelection},
                                   {"GetFixedColumnSelection", grid_GetFixedColumnSelection},
                                   {"SetUnhideColumn", grid_SetUnhideColumn},
                                   {"GetUnhideColumn", grid_GetUnhideColumn},
                                   {"SetUnhideRow", grid_SetUnhideRow},
                                   {"GetUnhideRow", grid_GetUnhideRow},
                                   {"SetColumnHiding", grid_SetColumnHiding},
                                   {"GetColumnHiding", grid_GetColumnHiding},
                                   {"SetRowHiding", grid_SetRowHiding},
                                   {"GetRowHiding", grid_GetRowHiding},
                                   {"SetDragAndDrop", SetSetting<void, &GridObject::SetDragAndDrop>},
                                   {"GetDragAndDrop", GetSetting<&GridObject::GetDragAndDrop>},
                                   {"GetNextItem", grid_GetNextItem},
                                   {"RedrawCell", grid_RedrawCell},
                                   {"RedrawColumn", grid_RedrawColumn},
                                   {"RedrawRow", grid_RedrawRow},
                                   {"IsCellEditable", grid_IsCellEditable},
                                   {"IsCellSelected", grid_IsCellSelected},
                                   {"IsCellVisible", grid_IsCellVisible},
                                   {"SetRedraw", grid_SetRedraw},
                                   {"GetCellState", grid_GetCellState},
                                   {"Print", grid_Print},
                                   {"SetCellFont", grid_SetCellFont},
                                   {"MakeColorRGB", grid_MakeColorRGB},
                                   {"SaveToFile", grid_SaveToFile},
                                   {"LoadFromFile", grid_LoadFromFile},
                                   {"GetProperties", grid_GetProperties},
                                   {"SetProperties", grid_SetProperties},
                                   {nullptr, nullptr}};

}  // namespace

int ApplyGridProperties(CQuorvelaBaseObject* pObject, lua_State* L, int nTable, BOOL bLive, BYTE& changed, BYTE& moved,
                        BYTE& resized, BYTE& rectChanged)
{
    // This return comes before the four flags are written, so a caller has to set them beforehand.
    if (pObject == nullptr || L == nullptr)
        return kErrorNoApplierTarget;
    ScriptCheckTable(L, nTable);
    PropertyApplication app(GridPropertyTarget(*pObject));
    // Tells the property code whether the object is being changed live, as by a script, or
    // otherwise; the same flag decides below about asking for a redraw.
    app.bLive = bLive;
    // Applies the table to the object through the keys in kGridKind and collects in app what was
    // touched and the resulting code.
    LookUpProperties(L, nTable, kGridKind.keys, app);
    changed = app.bChanged ? 1 : 0;
    moved = app.bMoved ? 1 : 0;
    resized = app.bResized ? 1 : 0;
    rectChanged = app.RectChanged() ? 1 : 0;
    // A new font needs a new grid: the page makes it when it draws the
    // object again, which a live change asks for at once.
    if (app.nKindMarks & kMarkRecreate) {
        // Done for any recreating key, live or not, and after the whole table was applied, so the
        // grid made later starts with all the new values.
        pObject->DestroyControl();
        // Otherwise a live change of the font alone might ask for no drawing, and the page would
        // stay without its grid. When the change is not live, the flag keeps the value from the
        // table.
        changed = bLive ? 1 : changed;
    }
    return app.nCode;
}

void RegisterGridLib(lua_State* L)
{
    // Besides the table above, the library gets the two shared function lists for objects in
    // general and for visibility, so functions from those are not to be looked for in
    // kGridFunctions.
    ObjectRegisterLibrary(L, "Grid", kGridFunctions, kGrid, {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
