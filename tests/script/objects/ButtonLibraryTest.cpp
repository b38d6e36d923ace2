// The Button library in-process: Page1 of a document holds the buttons "B",
// "T" (a toggle button that is down), "P" and "Q", of one button file made
// for the test. The view records what it repaints; the Lua check files read
// it, the looks and the loaded flags through the Test table.
#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/frame/CMainFrame.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaButtonObject.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/support/files/TempFolder.h"
#include "tools/buttonmaker/CButtonFileMaker.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

namespace {
const char kLocation[] = "Page1 -> On Show";

CQuorvelaButtonObject& NamedButton(lua_State* L)
{
    auto* button = static_cast<CQuorvelaButtonObject*>(
        FindObjectByName(g_doc->GetCurrentPage(), luaL_checkstring(L, 1), CQuorvelaBaseObject::typeButton));
    if (button == nullptr)
        luaL_error(L, "no button %s", lua_tostring(L, 1));
    return *button;
}

int test_VisualState(lua_State* L)
{
    lua_pushinteger(L, NamedButton(L).m_nVisualState);
    return 1;
}

int test_Rect(lua_State* L)
{
    PushRect(L, NamedButton(L).m_rcRect);
    return 1;
}

int test_Loaded(lua_State* L)
{
    lua_pushboolean(L, NamedButton(L).IsLoaded());
    return 1;
}

int test_Unload(lua_State* L)
{
    NamedButton(L).DestroyControl();
    return 0;
}

// A click in the button's top-left corner.
int test_Click(lua_State* L)
{
    CQuorvelaButtonObject& button = NamedButton(L);
    button.OnLButtonDown(g_view, button.m_rcRect.left, button.m_rcRect.top);
    button.OnLButtonUp(g_view, button.m_rcRect.left, button.m_rcRect.top);
    return 0;
}

// The areas painted since the last call, in order; nil for none.
int test_TakePaintedRects(lua_State* L)
{
    g_view->UpdateWindow();
    return PushTakenPaintedRects(L, *g_view);
}

int test_SetRedraw(lua_State* L)
{
    g_doc->GetRunState().m_bRedraw = lua_toboolean(L, 1);
    return 0;
}

const luaL_Reg kTestFunctions[] = {
    {"VisualState", test_VisualState}, {"Rect", test_Rect},   {"Loaded", test_Loaded},
    {"Unload", test_Unload},           {"Click", test_Click}, {"TakePaintedRects", test_TakePaintedRects},
    {"SetRedraw", test_SetRedraw},     {nullptr, nullptr}};

class ButtonLibraryTest : public ObjectLibraryFixture
{
protected:
    ButtonLibraryTest() : ObjectLibraryFixture(FALSE)
    {
        CString error;
        made = MakeButtonFile("return { States = { { Color = {200, 0, 0} }, { Color = {0, 200, 0} },"
                              " { Color = {0, 0, 200} }, { Color = {200, 200, 0} }, { Color = {0, 200, 200} },"
                              " { Color = {200, 0, 200} } } }",
                              file.c_str(), error);
        AddButton("B", {10, 20, 185, 70}, 0, 0, "Go");
        AddButton("T", {10, 100, 185, 150}, 1, 1, "");
        AddButton("P", {200, 20, 375, 70}, 0, 0, "");
        AddButton("Q", {200, 100, 375, 150}, 0, 0, "");
        RegisterTestFunctions(kTestFunctions);
    }

    // The buttons go before the folder of their button file.
    ~ButtonLibraryTest() override { page->m_objects.DeleteAll(); }

    void SetUp() override
    {
        ObjectLibraryFixture::SetUp();
        ASSERT_TRUE(made);
    }

    void AddButton(const char* name, const RECT& rect, int style, int toggle, const char* text)
    {
        auto* button = new CQuorvelaButtonObject;
        button->m_strObjectName = name;
        button->m_rcRect = rect;
        button->m_nStyle = style;
        button->m_nToggleState = toggle;
        button->m_strText = text;
        button->m_strButtonFile = file.c_str();
        button->ResetVisualState();
        button->LoadButtonFile();
        page->m_objects.AddTail(button);
    }

    TempFolder folder;
    std::string file = folder.Path("six.btn");
    BOOL made = FALSE;
};

TEST_F(ButtonLibraryTest, EveryFunctionFindsChecksAndChangesItsButton)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/ButtonLibrary.lua"), kLocation);
}

TEST_F(ButtonLibraryTest, LooksRedrawsAndTheButtonFileFollowTheScript)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/ButtonStates.lua"), kLocation);
}

}  // namespace
