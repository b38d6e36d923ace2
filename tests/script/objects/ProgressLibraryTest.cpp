// The Progress library in-process: Page1 of a document holds the bars "Bar"
// (custom colours, caption "Half"), "Plain" (the system's look) and "Far",
// which lies beyond the view and so is never shown and has no bar. The
// check file clicks bars, pumps messages and reads windows through the Test
// table.
#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/frame/CMainFrame.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaProgressObject.h"
#include "platform/afxwin/CCreateContext.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdint>

namespace {
const char kLocation[] = "Page1 -> On Show";

CQuorvelaProgressObject& NamedBar(lua_State* L)
{
    auto* bar = static_cast<CQuorvelaProgressObject*>(
        FindObjectByName(g_doc->GetCurrentPage(), luaL_checkstring(L, 1), CQuorvelaBaseObject::typeProgress));
    if (bar == nullptr)
        luaL_error(L, "no progress bar %s", lua_tostring(L, 1));
    return *bar;
}

HWND HandleArg(lua_State* L, int position)
{
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(luaL_checknumber(L, position)));
}

// A click in the bar's window, as the mouse gives it.
int test_Click(lua_State* L)
{
    CWnd* control = NamedBar(L).GetControlWnd(TRUE);
    if (control == nullptr)
        return luaL_error(L, "no bar window");
    control->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    control->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    return 0;
}

int test_Pump(lua_State*)
{
    PumpMessages();
    g_view->UpdateWindow();
    return 0;
}

// Whether a window exists and shows.
int test_Window(lua_State* L)
{
    const HWND hwnd = HandleArg(L, 1);
    lua_pushboolean(L, ::IsWindow(hwnd));
    lua_pushboolean(L, ::IsWindowVisible(hwnd));
    return 2;
}

int test_Style(lua_State* L)
{
    const HWND hwnd = HandleArg(L, 1);
    const LONG_PTR style = ::GetWindowLongPtrA(hwnd, GWL_STYLE);
    lua_pushboolean(L, (style & PBS_SMOOTH) != 0);
    lua_pushboolean(L, (style & PBS_VERTICAL) != 0);
    return 2;
}

int test_SetRedraw(lua_State* L)
{
    g_doc->GetRunState().m_bRedraw = lua_toboolean(L, 1);
    return 0;
}

const luaL_Reg kTestFunctions[] = {{"Click", test_Click}, {"Pump", test_Pump},           {"Window", test_Window},
                                   {"Style", test_Style}, {"SetRedraw", test_SetRedraw}, {nullptr, nullptr}};

class ProgressLibraryTest : public ObjectLibraryFixture
{
protected:
    ProgressLibraryTest()
    {
        AddBar("Bar", {10, 20, 210, 40}, [](CQuorvelaProgressObject& bar) {
            bar.m_bUseCustomColors = 1;
            bar.m_strText = "Half";
            bar.m_crBarColor = 0xFF0000;
            bar.m_strTooltipText = "Done so far";
            bar.m_events.FindEvent("On Click")->m_strScript =
                "clicks = (clicks or 0) + 1; Progress.SetProperties(this, {Step = 7})";
        });
        AddBar("Plain", {10, 60, 210, 75}, [](CQuorvelaProgressObject&) {});
        AddBar("Far", {5000, 20, 5200, 40}, [](CQuorvelaProgressObject&) {});
        PaintView();
        RegisterTestFunctions(kTestFunctions);
    }

    template <typename Setup>
    void AddBar(const char* name, const RECT& rect, Setup setup)
    {
        auto* bar = new CQuorvelaProgressObject;
        bar->m_strObjectName = name;
        bar->m_rcRect = rect;
        setup(*bar);
        page->m_objects.AddTail(bar);
    }
};

TEST_F(ProgressLibraryTest, EveryFunctionFindsChecksAndChangesItsBar)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/ProgressLibrary.lua"), kLocation);
}

}  // namespace
