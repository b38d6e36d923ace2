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
#include "script/objects/GridLibrary.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/driver/GuiDriver.h"
#include "tests/script/runner/LuaCheck.h"
#include "ui/grid/CQVSGridCtrl.h"
#include "ui/windowids/CUniqueWindowIDMgr.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <thread>
#include <vector>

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

// Test.TextWidth(grid, text): the text's width in the grid's font on the
// screen, with the cell margins (3 pixels a side and 2 for the lines).
int test_TextWidth(lua_State* L)
{
    CQVSGridCtrl& grid = NamedGrid(L);
    size_t length = 0;
    const char* text = luaL_checklstring(L, 2, &length);
    HDC hdc = ::GetDC(grid.GetSafeHwnd());
    const HGDIOBJ old = ::SelectObject(hdc, reinterpret_cast<HFONT>(grid.SendMessage(WM_GETFONT)));
    SIZE size = {};
    ::GetTextExtentPoint32A(hdc, text, static_cast<int>(length), &size);
    ::SelectObject(hdc, old);
    ::ReleaseDC(grid.GetSafeHwnd(), hdc);
    lua_pushnumber(L, size.cx + 8);
    return 1;
}

int test_ClientSize(lua_State* L)
{
    RECT client;
    NamedGrid(L).GetClientRect(&client);
    lua_pushnumber(L, client.right);
    lua_pushnumber(L, client.bottom);
    return 2;
}

int test_DefaultCellSize(lua_State* L)
{
    CQVSGridCtrl& grid = NamedGrid(L);
    lua_pushnumber(L, grid.GetDefaultColumnWidth());
    lua_pushnumber(L, grid.GetDefaultRowHeight());
    return 2;
}

// Test.CellFont(grid, row, column): height, weight and face of the cell's
// own font; nothing when it has none.
int test_CellFont(lua_State* L)
{
    const GridCell* cell = NamedGrid(L).GetCell(luaL_checkint(L, 2), luaL_checkint(L, 3));
    const GridFont* font = cell != nullptr ? cell->GetFont() : nullptr;
    if (font == nullptr)
        return 0;
    lua_pushnumber(L, font->nHeight);
    lua_pushnumber(L, font->nWeight);
    lua_pushstring(L, font->strFaceName);
    return 3;
}

// The grid's pixels as the screen has them, one COLORREF per pixel.
std::vector<COLORREF> Capture(CQVSGridCtrl& grid, RECT& area)
{
    grid.GetClientRect(&area);
    HDC window = ::GetDC(grid.GetSafeHwnd());
    HDC memory = ::CreateCompatibleDC(window);
    HBITMAP bitmap = ::CreateCompatibleBitmap(window, area.right, area.bottom);
    const HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, area.right, area.bottom, window, 0, 0, SRCCOPY);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < area.bottom; ++y) {
        for (int x = 0; x < area.right; ++x)
            pixels.push_back(::GetPixel(memory, x, y));
    }
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(grid.GetSafeHwnd(), window);
    return pixels;
}

int test_Capture(lua_State* L)
{
    RECT area;
    const std::vector<COLORREF> pixels = Capture(NamedGrid(L), area);
    lua_pushlstring(L, reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(COLORREF));
    return 1;
}

// Test.CellShows(grid, row, column, colour): whether a pixel of the cell
// has the colour.
int test_CellShows(lua_State* L)
{
    CQVSGridCtrl& grid = NamedGrid(L);
    RECT cell;
    if (!grid.GetCellRect(luaL_checkint(L, 2), luaL_checkint(L, 3), cell))
        return luaL_error(L, "cell not shown");
    const COLORREF colour = static_cast<COLORREF>(luaL_checknumber(L, 4));
    RECT area;
    const std::vector<COLORREF> pixels = Capture(grid, area);
    BOOL found = FALSE;
    for (int y = cell.top; y < cell.bottom && y < area.bottom; ++y) {
        for (int x = cell.left; x < cell.right && x < area.right; ++x)
            found = found || pixels[static_cast<size_t>(y * area.right + x)] == colour;
    }
    lua_pushboolean(L, found);
    return 1;
}

BOOL CALLBACK CountWindow(HWND window, LPARAM count)
{
    if (::IsWindowVisible(window))
        ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int test_WindowCount(lua_State* L)
{
    int count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
    lua_pushnumber(L, count);
    return 1;
}

// Test.TempDir(): a new empty folder.
int test_TempDir(lua_State* L)
{
    char base[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, base);
    CString dir;
    dir.Format("%sgridfiles%lu", base, ::GetCurrentProcessId());
    ::CreateDirectoryA(dir, nullptr);
    lua_pushstring(L, dir);
    return 1;
}

int test_SetReadOnly(lua_State* L)
{
    ::SetFileAttributesA(luaL_checkstring(L, 1), lua_toboolean(L, 2) ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
    return 0;
}

// Test.WatchBox() before a call that shows a message box; Test.TakeBox()
// after it gives the box's text (nil when none came) once it was closed.
std::thread g_boxWatcher;
std::string g_boxText;
BOOL g_boxSeen = FALSE;

int test_WatchBox(lua_State*)
{
    g_boxSeen = FALSE;
    g_boxWatcher = std::thread([] {
        const qzdrv::MessageBoxInfo box = qzdrv::WaitForMessageBox(::GetCurrentProcessId(), 5000);
        if (box.hwnd == nullptr)
            return;
        g_boxText = box.text;
        g_boxSeen = TRUE;
        qzdrv::PressButton(box.hwnd, "OK");
    });
    return 0;
}

int test_TakeBox(lua_State* L)
{
    if (g_boxWatcher.joinable())
        g_boxWatcher.join();
    if (!g_boxSeen)
        return 0;
    lua_pushstring(L, g_boxText.c_str());
    return 1;
}

// Object creation's store-only application of a table: the code and
// whether the grid's area is to be drawn again.
int test_StoreOnly(lua_State* L)
{
    CQuorvelaBaseObject* grid =
        FindObjectByName(g_doc->GetCurrentPage(), luaL_checkstring(L, 1), CQuorvelaBaseObject::typeGrid);
    BYTE changed = 0, moved = 0, resized = 0, rectChanged = 0;
    lua_pushnumber(L, ApplyGridProperties(grid, L, 2, FALSE, changed, moved, resized, rectChanged));
    lua_pushboolean(L, changed);
    return 2;
}

const luaL_Reg kTestFunctions[] = {{"StoreOnly", test_StoreOnly},
                                   {"TextWidth", test_TextWidth},
                                   {"ClientSize", test_ClientSize},
                                   {"DefaultCellSize", test_DefaultCellSize},
                                   {"CellFont", test_CellFont},
                                   {"Capture", test_Capture},
                                   {"CellShows", test_CellShows},
                                   {"WindowCount", test_WindowCount},
                                   {"TempDir", test_TempDir},
                                   {"SetReadOnly", test_SetReadOnly},
                                   {"WatchBox", test_WatchBox},
                                   {"TakeBox", test_TakeBox},
                                   {"Click", test_Click},
                                   {"DoubleClick", test_DoubleClick},
                                   {"Type", test_Type},
                                   {"Key", test_Key},
                                   {"Clipboard", test_Clipboard},
                                   {"DragDivider", test_DragDivider},
                                   {"Drag", test_Drag},
                                   {"ColumnWidth", test_ColumnWidth},
                                   {"Pump", test_Pump},
                                   {nullptr, nullptr}};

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
        const CString strData(TestPath(QZ_TEST_DATA_DIR "/GridData.txt"));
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
        PaintView();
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
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/GridLibrary.lua"), kLocation);
}

// The ids a pool has left; it is left as it was.
int FreeIds(CUniqueWindowIDMgr& pool)
{
    std::vector<int> taken;
    for (int id = pool.Allocate(); id != -1; id = pool.Allocate())
        taken.push_back(id);
    for (int id : taken)
        pool.Release(id);
    return static_cast<int>(taken.size());
}

// Every grid's window has the id 8179; each grid still holds an id of the
// Grid pool of its own while its window lives, and gives it back with it.
TEST_F(GridLibraryTest, EveryGridWindowIs8179AndHoldsAPoolIdOfItsOwn)
{
    CUniqueWindowIDMgr* pool = doc.GetControlIdPools().GetPool(CQuorvelaBaseObject::typeGrid);
    ASSERT_NE(pool, nullptr);
    const char* const shown[] = {"Grid", "DataFirst", "FileShape", "Missing"};
    for (const char* name : shown) {
        const CWnd* window = FindObjectByName(page, name, CQuorvelaBaseObject::typeGrid)->GetControlWnd(TRUE);
        ASSERT_NE(window, nullptr) << name;
        EXPECT_EQ(window->GetDlgCtrlID(), 8179) << name;
    }
    const int nAll = pool->GetLastID() - pool->GetFirstID() + 1;
    EXPECT_EQ(FreeIds(*pool), nAll - 4) << "one pool id each";
    FindObjectByName(page, "Grid", CQuorvelaBaseObject::typeGrid)->DestroyControl();
    EXPECT_EQ(FreeIds(*pool), nAll - 3) << "given back with the window";
}

TEST_F(GridLibraryTest, BehaviourLooksFilesAndPrinting)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/GridBehaviour.lua"), kLocation);
}

}  // namespace
