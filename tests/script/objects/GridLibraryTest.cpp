// The Grid library in-process: Page1 holds the grids "Grid" (10 x 10, one
// fixed row and column, events that log into the tables `changes` and
// `selections`), "Far" (beyond the view: never shown, no grid), and three
// grids over GridData.txt (a heading line and 3 rows of 4 fields, saved
// with CR LF): "DataFirst" (2 columns, loaded before its counts), "FileShape"
// (the file decides) and "Missing" (a file that does not exist). The check
// file clicks, types and reads the clipboard through the Test table.
#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/frame/CMainFrame.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaDataGridObject.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"
#include "ui/grid/CQVSGridCtrl.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace {
const char kLocation[] = "Page1 -> On Show";

CQVSGridCtrl& NamedGrid(lua_State* L)
{
    auto* grid = static_cast<CQuorvelaDataGridObject*>(
        FindObjectByName(g_doc->GetCurrentPage(), luaL_checkstring(L, 1), CQuorvelaBaseObject::typeGrid));
    CQVSGridCtrl* control = grid != nullptr ? grid->GetLiveControl() : nullptr;
    if (control == nullptr)
        luaL_error(L, "no grid window %s", lua_tostring(L, 1));
    return *control;
}

// The middle of a cell in the grid's client area.
LPARAM CellPoint(lua_State* L, CQVSGridCtrl& grid)
{
    RECT rect;
    if (!grid.GetCellRect(luaL_checkint(L, 2), luaL_checkint(L, 3), rect))
        luaL_error(L, "cell not shown");
    return MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// Test.Click(grid, row, column, [flags]): a press and release with the key
// flags of the mouse message (MK_SHIFT 4, MK_CONTROL 8).
int test_Click(lua_State* L)
{
    CQVSGridCtrl& grid = NamedGrid(L);
    const WPARAM flags = static_cast<WPARAM>(luaL_optint(L, 4, 0));
    const LPARAM point = CellPoint(L, grid);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, point);
    grid.SendMessage(WM_LBUTTONUP, flags, point);
    return 0;
}

int test_DoubleClick(lua_State* L)
{
    CQVSGridCtrl& grid = NamedGrid(L);
    const LPARAM point = CellPoint(L, grid);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
    grid.SendMessage(WM_LBUTTONUP, 0, point);
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    grid.SendMessage(WM_LBUTTONUP, 0, point);
    return 0;
}

// Test.Type(text): characters to the window with the focus, "\r" as Enter.
int test_Type(lua_State* L)
{
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    for (size_t i = 0; i < length; ++i) {
        const HWND focus = ::GetFocus();
        if (text[i] == '\r')
            ::SendMessageA(focus, WM_KEYDOWN, VK_RETURN, 0);
        else
            ::SendMessageA(focus, WM_CHAR, static_cast<unsigned char>(text[i]), 0);
    }
    return 0;
}

int test_Key(lua_State* L)
{
    NamedGrid(L).SendMessage(WM_KEYDOWN, static_cast<WPARAM>(luaL_checkint(L, 2)), 0);
    return 0;
}

int test_Clipboard(lua_State* L)
{
    CString text;
    if (::OpenClipboard(nullptr)) {
        if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
            text = static_cast<const char*>(::GlobalLock(data));
            ::GlobalUnlock(data);
        }
        ::CloseClipboard();
    }
    lua_pushstring(L, text);
    return 1;
}

// Test.DragDivider(grid, column, pixels): the right edge of the column's
// heading dragged by the pixels.
int test_DragDivider(lua_State* L)
{
    CQVSGridCtrl& grid = NamedGrid(L);
    RECT rect;
    if (!grid.GetCellRect(0, luaL_checkint(L, 2), rect))
        return luaL_error(L, "heading not shown");
    const int y = (rect.top + rect.bottom) / 2;
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rect.right, y));
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rect.right + luaL_checkint(L, 3), y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rect.right + luaL_checkint(L, 3), y));
    return 0;
}

// Test.Drag(grid, row, column, to row, to column): pressed on one cell,
// moved to the other and let go there.
int test_Drag(lua_State* L)
{
    CQVSGridCtrl& grid = NamedGrid(L);
    const LPARAM from = CellPoint(L, grid);
    lua_remove(L, 2);
    lua_remove(L, 2);
    const LPARAM to = CellPoint(L, grid);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, from);
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, to);
    grid.SendMessage(WM_LBUTTONUP, 0, to);
    return 0;
}

int test_ColumnWidth(lua_State* L)
{
    lua_pushnumber(L, NamedGrid(L).GetColumnWidth(luaL_checkint(L, 2)));
    return 1;
}

int test_Pump(lua_State*)
{
    PumpMessages();
    g_view->UpdateWindow();
    return 0;
}

const luaL_Reg kTestFunctions[] = {{"Click", test_Click},         {"DoubleClick", test_DoubleClick},
                                   {"Type", test_Type},           {"Key", test_Key},
                                   {"Clipboard", test_Clipboard}, {"DragDivider", test_DragDivider},
                                   {"Drag", test_Drag},           {"ColumnWidth", test_ColumnWidth},
                                   {"Pump", test_Pump},           {nullptr, nullptr}};

class GridLibraryTest : public ObjectLibraryFixture
{
protected:
    GridLibraryTest()
    {
        AddGrid("Grid", {10, 10, 410, 230}, [](CQuorvelaDataGridObject& grid) {
            grid.m_events.FindEvent("On Cell Changed")->m_strScript =
                "changes[#changes + 1] = {e_Row, e_Column, e_OldText, e_NewText, this}\n"
                "if e_NewText == 'again' then Grid.SetCellText(this, e_Row, e_Column, 'inner') end";
            grid.m_events.FindEvent("On Selection Changed")->m_strScript =
                "selections[#selections + 1] = {e_Row, e_Column}";
        });
        AddGrid("Far", {5000, 10, 5400, 230}, [](CQuorvelaDataGridObject&) {});
        const CString strData = QZ_TEST_DATA_DIR "/GridData.txt";
        AddGrid("DataFirst", {420, 10, 590, 100}, [&](CQuorvelaDataGridObject& grid) {
            grid.m_strDataFile = strData;
            grid.m_bDataFirst = 1;
            grid.m_nColumnCount = 2;
        });
        AddGrid("FileShape", {420, 110, 590, 200}, [&](CQuorvelaDataGridObject& grid) {
            grid.m_strDataFile = strData;
            grid.m_nColumnCount = 2;
        });
        AddGrid("Missing", {420, 210, 590, 300}, [](CQuorvelaDataGridObject& grid) {
            grid.m_strDataFile = "Z:\\no\\such\\grid.txt";
            grid.m_nColumnCount = 2;
        });
        lua_State* L = doc.GetLuaState();
        luaL_dostring(L, "changes = {}; selections = {}");
        view->Invalidate();
        view->UpdateWindow();
        RegisterTestFunctions(kTestFunctions);
    }

    template <typename Setup>
    void AddGrid(const char* name, const RECT& rect, Setup setup)
    {
        auto* grid = new CQuorvelaDataGridObject;
        grid->m_strObjectName = name;
        grid->m_rcRect = rect;
        setup(*grid);
        page->m_objects.AddTail(grid);
    }
};

TEST_F(GridLibraryTest, EveryFunctionFindsChecksAndChangesItsGrid)
{
    EXPECT_LUA_CHECKS(doc, QZ_TEST_DATA_DIR "/GridLibrary.lua", kLocation);
}

}  // namespace
