// The script library Grid. The count setters and the settings go through the
// object and work whether or not the page is shown; every other function
// works on the grid itself and gives 12403 while the page is not shown.
// Rows and columns are numbered from 0, fixed ones included, exactly as the
// grid numbers them; the grid refuses what lies outside.
#include "script/objects/GridLibrary.h"

#include "core/document/ObjectCommands.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaDataGridObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/ObjectProperties.h"
#include "script/objects/RecreatingKeys.h"
#include "ui/grid/CQVSGridCtrl.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdint>

namespace {

const ObjectLibrary kGrid = {CQuorvelaBaseObject::typeGrid, RUNTIME_CLASS(CQuorvelaDataGridObject), TRUE};
const int kErrorRefused = 12400;
const int kErrorInvalidCell = 12402;
const int kErrorNoControl = 12403;
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

typedef CQuorvelaDataGridObject GridObject;

GridObject* FindGrid(LPCTSTR pszName, BOOL bCheckClass = FALSE)
{
    return static_cast<GridObject*>(ObjectFind(kGrid, pszName, bCheckClass));
}

CQVSGridCtrl* LiveGrid(const GridObject* grid)
{
    return grid != nullptr ? grid->GetLiveControl() : nullptr;
}

// The code for a grid function that found no grid to work on.
int MissingCode(const GridObject* grid)
{
    return grid == nullptr ? kErrorObjectNotFound : kErrorNoControl;
}

// An optional boolean counts only when it is one.
BOOL OptFlag(lua_State* L, int nPosition, BOOL bDefault)
{
    return lua_type(L, nPosition) == LUA_TBOOLEAN ? lua_toboolean(L, nPosition) : bDefault;
}

// After rows or columns came or went: the scroll bars, and the whole grid
// when asked.
void Reshaped(CQVSGridCtrl* control, BOOL bRedraw)
{
    if (control->IsAbandoned())
        return;
    control->ResetScrollBars();
    if (bRedraw)
        control->Refresh();
}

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
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int count = ScriptToInt(L, 2);
    GridObject* grid = FindGrid(name);
    if (grid == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    const BOOL taken = (grid->*pfnSet)(count);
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
    LPCTSTR name = ObjectBeginCall(L, 1);
    const GridObject* grid = FindGrid(name);
    const CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNumberResult(L, MissingCode(grid), 0);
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
    const CString text = ScriptCheckString(L, 4);
    const BOOL redraw = OptFlag(L, 5, TRUE);
    GridObject* grid = FindGrid(name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    GridModel::BusyScope busy(*control);
    if (!control->SetItemText(row, column, text))
        return ObjectNoResult(L, kErrorRefused);
    if (redraw && !control->IsAbandoned() && !control->RedrawCell(row, column))
        return ObjectNoResult(L, kErrorRefused);
    return ObjectNoResult(L, 0);
}

int grid_GetCellText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int row = ScriptToInt(L, 2);
    const int column = ScriptToInt(L, 3);
    const GridObject* grid = FindGrid(name);
    const CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectTextResult(L, MissingCode(grid), CString());
    return ObjectTextResult(L, 0, control->GetItemText(row, column));
}

// Cell questions that answer false without a grid to ask.
int AskCell(lua_State* L, BOOL (*pfnAsk)(const CQVSGridCtrl&, int, int))
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int row = ScriptToInt(L, 2);
    const int column = ScriptToInt(L, 3);
    const GridObject* grid = FindGrid(name);
    const CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectBooleanResult(L, MissingCode(grid), FALSE);
    return ObjectBooleanResult(L, 0, pfnAsk(*control, row, column));
}

int grid_IsCellFixed(lua_State* L)
{
    return AskCell(L, [](const CQVSGridCtrl& c, int r, int col) { return c.IsCellFixed(r, col); });
}
int grid_IsCellValid(lua_State* L)
{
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
    static const char* const kBits[] = {"Focused", "Selected", "DropHighlighted", "ReadOnly",
                                        "Fixed",   "FixedRow", "FixedCol",        "Modified"};
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int row = ScriptToInt(L, 2);
    const int column = ScriptToInt(L, 3);
    const GridObject* grid = FindGrid(name);
    const CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNilResult(L, MissingCode(grid));
    if (!control->IsValid(row, column))
        return ObjectNilResult(L, kErrorInvalidCell);
    const UINT state = control->GetItemState(row, column);
    ScriptSetLastError(L, 0);
    lua_createtable(L, 0, 8);
    for (int bit = 0; bit < 8; ++bit) {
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
    GridObject* grid = FindGrid(name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    control->m_switches.bHeaderSort = on;
    return ObjectNoResult(L, 0);
}

int grid_GetHeaderSort(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const GridObject* grid = FindGrid(name);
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
    GridObject* grid = FindGrid(name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    if (!control->SortTextItems(column, ascending))
        return ObjectNoResult(L, kErrorRefused);
    if (redraw)
        control->Refresh();
    return ObjectNoResult(L, 0);
}

int grid_SetSortAscending(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const BOOL ascending = ScriptCheckBoolean(L, 2);
    GridObject* grid = FindGrid(name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    control->SetSortAscending(ascending);
    return ObjectNoResult(L, 0);
}

int grid_GetSortAscending(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const GridObject* grid = FindGrid(name);
    const CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectBooleanResult(L, MissingCode(grid), TRUE);
    return ObjectBooleanResult(L, 0, control->GetSortAscending());
}

// Inserting and deleting -------------------------------------------------

int Insert(lua_State* L, BOOL bRow)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int before = ScriptToInt(L, 2);
    const BOOL redraw = OptFlag(L, 3, TRUE);
    GridObject* grid = FindGrid(name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNumberResult(L, MissingCode(grid), -1);
    GridModel::BusyScope busy(*control);
    const int inserted = bRow ? control->InsertRow("", before) : control->InsertColumn("", kGridFormatCentre, before);
    if (inserted < 0)
        return ObjectNumberResult(L, kErrorRefused, -1);
    Reshaped(control, redraw);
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
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int number = ScriptToInt(L, 2);
    const BOOL redraw = OptFlag(L, 3, TRUE);
    GridObject* grid = FindGrid(name);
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
    GridObject* grid = FindGrid(name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    control->EndEdit(FALSE);
    control->DeleteAllItems();
    Reshaped(control, TRUE);
    return ObjectNoResult(L, 0);
}

int grid_DeleteNonFixedRows(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const BOOL redraw = OptFlag(L, 2, TRUE);
    GridObject* grid = FindGrid(name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    control->DeleteNonFixedRows();
    Reshaped(control, redraw);
    return ObjectNoResult(L, 0);
}

// Focus and selection ----------------------------------------------------

int grid_GetFocusCell(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const GridObject* grid = FindGrid(name);
    const CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNilResult(L, MissingCode(grid));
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
    GridObject* grid = FindGrid(name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    control->SetFocusCell(row, column);
    control->Refresh();
    return ObjectNoResult(L, 0);
}

// An "On Selection Changed" that selects again, deeper than the grid lets
// it, ends as a script error rather than running on.
void RaiseOnSelectionOverflow(lua_State* L, CQVSGridCtrl* control)
{
    if (control->TakeSelectionOverflow())
        luaL_error(L, "\"On Selection Changed\" selects again %d times deep.", CQVSGridCtrl::kMaxSelectionNesting);
}

void RepaintNow(CQVSGridCtrl* control)
{
    if (control->IsAbandoned() || !control->m_switches.bRedraw)
        return;
    control->RedrawWindow(nullptr, nullptr, kRedrawFlags);
}

int grid_SetSelectedRange(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 5);
    const int minRow = ScriptToInt(L, 2);
    const int minColumn = ScriptToInt(L, 3);
    const int maxRow = ScriptToInt(L, 4);
    const int maxColumn = ScriptToInt(L, 5);
    const BOOL select = OptFlag(L, 7, OptFlag(L, 6, TRUE));
    GridObject* grid = FindGrid(name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    {
        GridModel::BusyScope busy(*control);
        control->SetSelectedRange(minRow, minColumn, maxRow, maxColumn, select);
        RepaintNow(control);
    }
    RaiseOnSelectionOverflow(L, control);
    return ObjectNoResult(L, 0);
}

int grid_SelectAll(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    GridObject* grid = FindGrid(name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    {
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
    const int row = lua_isnumber(L, 3) ? ScriptToInt(L, 3) : -1;
    const int column = lua_isnumber(L, 4) ? ScriptToInt(L, 4) : -1;
    GridObject* grid = FindGrid(name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    control->SetModified(modified, row, column);
    return ObjectNoResult(L, 0);
}

int grid_GetModified(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const BOOL both = lua_isnumber(L, 2) && lua_isnumber(L, 3);
    const int row = both ? ScriptToInt(L, 2) : -1;
    const int column = both ? ScriptToInt(L, 3) : -1;
    const GridObject* grid = FindGrid(name);
    const CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectBooleanResult(L, MissingCode(grid), TRUE);
    return ObjectBooleanResult(L, 0, control->GetModified(row, column));
}

int grid_EnsureVisible(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int row = ScriptToInt(L, 2);
    const int column = ScriptToInt(L, 3);
    GridObject* grid = FindGrid(name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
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
    const UINT flags = static_cast<UINT>(ScriptToInt(L, 4)) | static_cast<UINT>(ScriptToInt(L, 5));
    const GridObject* grid = FindGrid(name);
    const CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNilResult(L, MissingCode(grid));
    const GridCellId found = control->GetNextItem(start, flags);
    if (found.nRow == -1 && found.nColumn == -1)
        return ObjectNilResult(L, 0);
    ScriptSetLastError(L, 0);
    PushCell(L, found.nRow, found.nColumn);
    return 1;
}

// Clipboard --------------------------------------------------------------

int Command(lua_State* L, void (CGridWindow::*pfnCommand)())
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    GridObject* grid = FindGrid(name);
    CQVSGridCtrl* control = LiveGrid(grid);
    if (control == nullptr)
        return ObjectNoResult(L, MissingCode(grid));
    (control->*pfnCommand)();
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

// Properties -------------------------------------------------------------

GridObject& Grid(const PropertyTarget& target)
{
    return static_cast<GridObject&>(*target.pObject);
}

GridObject& Changed(PropertyApplication& app)
{
    app.bChanged = TRUE;
    return Grid(app.target);
}

template <int (GridObject::*Get)() const>
void PushCount(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, (Grid(t).*Get)());
}
template <BOOL (GridObject::*Set)(int)>
void ApplyCount(lua_State* L, int nValue, PropertyApplication& app)
{
    (Changed(app).*Set)(ScriptToInt(L, nValue));
}

template <COLORREF (GridObject::*Get)() const>
void PushColour(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, static_cast<uint32_t>((Grid(t).*Get)()));
}
template <void (GridObject::*Set)(COLORREF)>
void ApplyColour(lua_State* L, int nValue, PropertyApplication& app)
{
    (Changed(app).*Set)(PropertyColorValue(L, nValue));
}

template <BOOL (GridObject::*Get)() const>
void PushSwitch(lua_State* L, const PropertyTarget& t)
{
    lua_pushboolean(L, (Grid(t).*Get)());
}
template <class R, R (GridObject::*Set)(BOOL)>
void ApplySwitch(lua_State* L, int nValue, PropertyApplication& app)
{
    (Grid(app.target).*Set)(lua_toboolean(L, nValue));
}

void PushGridLines(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, Grid(t).GetGridLines());
}
void ApplyGridLines(lua_State* L, int nValue, PropertyApplication& app)
{
    Grid(app.target).SetGridLines(ScriptToInt(L, nValue));
}

// Enabled redraws the grid's area like Visible does.
void ApplyEnabledChanged(lua_State* L, int nValue, PropertyApplication& app)
{
    kKeyEnabled.pfnApply(L, nValue, app);
    app.bChanged = TRUE;
}

#define GRID_COUNT_KEY(name, get, set)                                               \
    {                                                                                \
        name, LUA_TNUMBER, PushCount<&GridObject::get>, ApplyCount<&GridObject::set> \
    }
#define GRID_COLOUR_KEY(name, get, set)                                                \
    {                                                                                  \
        name, LUA_TNUMBER, PushColour<&GridObject::get>, ApplyColour<&GridObject::set> \
    }
#define GRID_SWITCH_KEY(name, get, result, set)                                                 \
    {                                                                                           \
        name, LUA_TBOOLEAN, PushSwitch<&GridObject::get>, ApplySwitch<result, &GridObject::set> \
    }

const PropertyKey kKeyRows = GRID_COUNT_KEY("Rows", GetRowCount, SetRowCount);
const PropertyKey kKeyColumns = GRID_COUNT_KEY("Columns", GetColumnCount, SetColumnCount);
const PropertyKey kKeyFixedRows = GRID_COUNT_KEY("FixedRows", GetFixedRowCount, SetFixedRowCount);
const PropertyKey kKeyFixedColumns = GRID_COUNT_KEY("FixedColumns", GetFixedColumnCount, SetFixedColumnCount);
const PropertyKey kKeyTextColor = GRID_COLOUR_KEY("TextColor", GetTextColor, SetTextColor);
const PropertyKey kKeyTextBackgroundColor =
    GRID_COLOUR_KEY("TextBackgroundColor", GetTextBackgroundColor, SetTextBackgroundColor);
const PropertyKey kKeyFixedTextColor = GRID_COLOUR_KEY("FixedTextColor", GetFixedTextColor, SetFixedTextColor);
const PropertyKey kKeyFixedBackgroundColor =
    GRID_COLOUR_KEY("FixedBackgroundColor", GetFixedBackgroundColor, SetFixedBackgroundColor);
const PropertyKey kKeyGridLineColor = GRID_COLOUR_KEY("GridLineColor", GetGridLineColor, SetGridLineColor);
const PropertyKey kKeyGridBackgroundColor =
    GRID_COLOUR_KEY("GridBackgroundColor", GetGridBackgroundColor, SetGridBackgroundColor);
const PropertyKey kKeyTitleTipBackgroundColor =
    GRID_COLOUR_KEY("TitleTipBackgroundColor", GetTitleTipBackgroundColor, SetTitleTipBackgroundColor);
const PropertyKey kKeyTitleTipTextColor =
    GRID_COLOUR_KEY("TitleTipTextColor", GetTitleTipTextColor, SetTitleTipTextColor);
const PropertyKey kKeyEditable = GRID_SWITCH_KEY("Editable", GetEditable, BOOL, SetEditable);
const PropertyKey kKeySelectable = GRID_SWITCH_KEY("Selectable", GetSelectable, void, SetSelectable);
const PropertyKey kKeyCellDragAndDrop = GRID_SWITCH_KEY("CellDragAndDrop", GetDragAndDrop, void, SetDragAndDrop);
const PropertyKey kKeyResizableRows = GRID_SWITCH_KEY("ResizableRows", GetRowResize, void, SetRowResize);
const PropertyKey kKeyResizableColumns = GRID_SWITCH_KEY("ResizableColumns", GetColumnResize, void, SetColumnResize);
const PropertyKey kKeyGridLines = {"GridLines", LUA_TNUMBER, PushGridLines, ApplyGridLines};
const PropertyKey kKeyGridEnabled = {"Enabled", LUA_TBOOLEAN, PushSharedKey<&kKeyEnabled>, ApplyEnabledChanged};

const PropertyKey* const kGridKeys[] = {
    &kKeyRows,
    &kKeyColumns,
    &kKeyFixedRows,
    &kKeyFixedColumns,
    &kKeyTextColor,
    &kKeyTextBackgroundColor,
    &kKeyFixedTextColor,
    &kKeyFixedBackgroundColor,
    &kKeyGridLineColor,
    &kKeyGridBackgroundColor,
    &kKeyTitleTipBackgroundColor,
    &kKeyTitleTipTextColor,
    &kKeyEditable,
    &kKeySelectable,
    &kKeyCellDragAndDrop,
    &kKeyResizableRows,
    &kKeyResizableColumns,
    &kKeyGridLines,
    &kKeyRecreatingFontName,
    &kKeyRecreatingFontSize,
    &kKeyRecreatingFontStrikeout,
    &kKeyRecreatingFontUnderline,
    &kKeyRecreatingFontItalic,
    &kKeyRecreatingFontAntiAlias,
    &kKeyRecreatingFontWeight,
    &kKeyRecreatingFontScript,
    &kKeyObjectName,
    &kKeyGridEnabled,
    &kKeyVisible,
    &kKeyX,
    &kKeyY,
    &kKeyWidth,
    &kKeyHeight,
    &kKeyCursor,
    &kKeyTooltipText,
    &kKeyResizeLeft,
    &kKeyResizeRight,
    &kKeyResizeTop,
    &kKeyResizeBottom,
    &kKeyWindowHandle,
};

PropertyTarget GridPropertyTarget(CQuorvelaBaseObject& object)
{
    PropertyTarget target;
    target.pObject = &object;
    target.pFont = &static_cast<GridObject&>(object).m_font;
    return target;
}

void FinishGrid(PropertyApplication&) {}

const PropertyKind kGridKind = {GridPropertyTarget, MakePropertyKeyList(kGridKeys), FinishGrid};

int grid_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kGrid, kGridKind);
}

// The page's areas are drawn again only for what the table changed, and
// whatever the redraw switch says.
int grid_SetProperties(lua_State* L)
{
    if (!ObjectCheckDocument(L))
        return 0;
    LPCTSTR name = ObjectBeginCall(L, 2);
    ScriptCheckTable(L, 2);
    GridObject* grid = FindGrid(name, TRUE);
    if (grid == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    const RECT before = grid->m_rcRect;
    BYTE changed = 0;
    BYTE moved = 0;
    BYTE resized = 0;
    BYTE rectChanged = 0;
    const int code = ApplyGridProperties(grid, L, 2, TRUE, changed, moved, resized, rectChanged);
    if (GetActiveContentWindow() != nullptr && ::IsWindow(GetActiveContentWindow()->GetSafeHwnd())) {
        if (moved || resized)
            RedrawActiveWindow(&before, nullptr, kRedrawFlags);
        if (changed || moved || resized)
            RedrawActiveWindow(&grid->m_rcRect, nullptr, kRedrawFlags);
    }
    if (rectChanged)
        grid->SaveAnchorReference();
    return ObjectNoResult(L, code);
}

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
                                   {"SetHeaderSort", grid_SetHeaderSort},
                                   {"GetHeaderSort", grid_GetHeaderSort},
                                   {"SortTextItems", grid_SortTextItems},
                                   {"GetSortColumn", grid_GetSortColumn},
                                   {"SetSortAscending", grid_SetSortAscending},
                                   {"GetSortAscending", grid_GetSortAscending},
                                   {"InsertColumn", grid_InsertColumn},
                                   {"InsertRow", grid_InsertRow},
                                   {"DeleteColumn", grid_DeleteColumn},
                                   {"DeleteRow", grid_DeleteRow},
                                   {"GetFocusCell", grid_GetFocusCell},
                                   {"SetFocusCell", grid_SetFocusCell},
                                   {"DeleteAllItems", grid_DeleteAllItems},
                                   {"DeleteNonFixedRows", grid_DeleteNonFixedRows},
                                   {"GetSelectedCount", grid_GetSelectedCount},
                                   {"IsCellFixed", grid_IsCellFixed},
                                   {"SetSelectedRange", grid_SetSelectedRange},
                                   {"SetModified", grid_SetModified},
                                   {"GetModified", grid_GetModified},
                                   {"IsCellValid", grid_IsCellValid},
                                   {"EnsureVisible", grid_EnsureVisible},
                                   {"EditCut", grid_EditCut},
                                   {"EditCopy", grid_EditCopy},
                                   {"EditPaste", grid_EditPaste},
                                   {"SelectAll", grid_SelectAll},
                                   {"GetNextItem", grid_GetNextItem},
                                   {"IsCellEditable", grid_IsCellEditable},
                                   {"IsCellSelected", grid_IsCellSelected},
                                   {"IsCellVisible", grid_IsCellVisible},
                                   {"GetCellState", grid_GetCellState},
                                   {"GetProperties", grid_GetProperties},
                                   {"SetProperties", grid_SetProperties},
                                   {nullptr, nullptr}};

}  // namespace

int ApplyGridProperties(CQuorvelaBaseObject* pObject, lua_State* L, int nTable, BOOL bLive, BYTE& changed, BYTE& moved,
                        BYTE& resized, BYTE& rectChanged)
{
    if (pObject == nullptr || L == nullptr)
        return kErrorNoApplierTarget;
    ScriptCheckTable(L, nTable);
    PropertyApplication app(GridPropertyTarget(*pObject));
    app.bLive = bLive;
    LookUpProperties(L, nTable, kGridKind.keys, app);
    changed = app.bChanged ? 1 : 0;
    moved = app.bMoved ? 1 : 0;
    resized = app.bResized ? 1 : 0;
    rectChanged = app.RectChanged() ? 1 : 0;
    // A new font needs a new grid: the page makes it when it draws the
    // object again, which a live change asks for at once.
    if (app.nKindMarks & kMarkRecreate) {
        pObject->DestroyControl();
        changed = bLive ? 1 : changed;
    }
    return app.nCode;
}

void RegisterGridLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "Grid", kGridFunctions, kGrid, {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
