// The Label and Image libraries in-process: Page1 of a document holds the
// labels "Title" (0 degrees), "Up" (90 degrees) and "Fixed" (no size to
// text) and the images "Pic" (white) and "Shape" (a red square on a clear
// background), inside a main frame whose page view records its repaints.
// The executable's folder is the picture fixtures' folder.
#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/frame/CMainFrame.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/CLUAEngine.h"
#include "objects/CQuorvelaImageObject.h"
#include "objects/CQuorvelaTextObject.h"
#include "objects/ObjectTextMeasure.h"
#include "platform/afxwin/CClientDC.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace {
// Runs two Lua check files against labels and images placed on one page. The fixture's constructor
// builds the objects and registers the C functions below as the Lua table "Test"; the scripts then
// call these to read native state and to control painting. The functions find the document and
// view through g_doc and g_view, which the base fixture sets before the objects are added and
// clears when it is destroyed.
const char kLocation[] = "Page1 -> On Show";

// Takes the object's name from the first Lua argument and looks only on the current page.
// luaL_error does not return, so callers can use the result without a null check.
CQuorvelaBaseObject* NamedObject(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    CQuorvelaBaseObject* object = FindObjectByNameAnyType(g_doc->GetCurrentPage(), name);
    if (object == nullptr)
        luaL_error(L, "no object %s", name);
    return object;
}

int test_Rect(lua_State* L)
{
    PushRect(L, NamedObject(L)->m_rcRect);
    return 1;
}

int test_TakePaintedRects(lua_State* L)
{
    return PushTakenPaintedRects(L, *g_view);
}

int test_SetRedraw(lua_State* L)
{
    // lua_toboolean counts only nil, false and a missing argument as false, so a script that
    // passes 0 turns the flag on.
    g_doc->GetRunState().m_bRedraw = lua_toboolean(L, 1);
    return 0;
}

// Paints the whole view now.
int test_Paint(lua_State*)
{
    // RDW_UPDATENOW has the paint handled before the call returns, so clearing the record
    // afterwards leaves only repaints that come later.
    g_view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    g_view->painted.clear();
    return 0;
}

int test_FontHeight(lua_State* L)
{
    // The cast is unchecked: the name must be that of a label.
    lua_pushinteger(L, static_cast<CQuorvelaTextObject*>(NamedObject(L))->m_font.m_nHeight);
    return 1;
}

// The size MeasureObjectText gives a text in Arial of a pixel height.
int test_Measure(lua_State* L)
{
    CClientDC dc(g_view);
    // Starting at the origin makes right and bottom the width and height that go back to Lua.
    RECT rect = {0, 0, 0, 0};
    MeasureObjectText(luaL_checkstring(L, 1), static_cast<int>(luaL_checkinteger(L, 2)), 400, 0, 0, 0, 0, "Arial", &dc,
                      rect, 0, TRUE);
    lua_pushinteger(L, rect.right);
    lua_pushinteger(L, rect.bottom);
    return 2;
}

int test_Loaded(lua_State* L)
{
    // The name must be that of an image, as this cast is unchecked too.
    lua_pushboolean(L, static_cast<CQuorvelaImageObject*>(NamedObject(L))->IsLoaded());
    return 1;
}

// The alpha of the drawn picture's first pixel; nil while nothing is loaded.
int test_DrawnAlpha(lua_State* L)
{
    const CISImageEx& drawn = static_cast<CQuorvelaImageObject*>(NamedObject(L))->GetDrawnImage();
    if (drawn.IsEmpty())
        lua_pushnil(L);
    else
        lua_pushinteger(L, drawn.GetPixelBuffer()[3]);
    return 1;
}

int test_Fixture(lua_State* L)
{
    // lua_pushstring copies the text, so the temporary CString may end with this statement.
    lua_pushstring(L, CString(TestPath(QZ_OBJECT_FIXTURES "\\")) + luaL_checkstring(L, 1));
    return 1;
}

// The closing null pair tells luaL_register where the table ends.
const luaL_Reg kTestFunctions[] = {{"Rect", test_Rect},
                                   {"TakePaintedRects", test_TakePaintedRects},
                                   {"SetRedraw", test_SetRedraw},
                                   {"Paint", test_Paint},
                                   {"FontHeight", test_FontHeight},
                                   {"Measure", test_Measure},
                                   {"Loaded", test_Loaded},
                                   {"DrawnAlpha", test_DrawnAlpha},
                                   {"Fixture", test_Fixture},
                                   {nullptr, nullptr}};

class LabelImageLibraryTest : public ObjectLibraryFixture
{
protected:
    LabelImageLibraryTest()
    {
        SetSourceFolder(CString(TestPath(QZ_OBJECT_FIXTURES)));
        AddLabel("Title", "Hello", {10, 20, 60, 50}, 0, 1);
        // The rectangle is left, top, right, bottom: 40 wide and 100 high, upright for two lines
        // of turned text.
        AddLabel("Up", "Up\nDown", {300, 50, 340, 150}, 90, 1);
        AddLabel("Fixed", "Fixed", {10, 300, 60, 330}, 0, 0);
        AddImage("Pic", "white.png", {100, 200, 120, 220});
        AddImage("Shape", "shape.png", {200, 200, 240, 240});
        RegisterTestFunctions(kTestFunctions);
    }

    void AddLabel(const char* name, const char* text, const RECT& rect, int orientation, int autoSize)
    {
        // The page's list holds the label from here on; the base fixture's destructor empties that
        // list with DeleteAll.
        auto* label = new CQuorvelaTextObject;
        label->m_strObjectName = name;
        label->m_strText = text;
        // Both rectangles start out equal.
        label->m_rcRect = label->m_rcAnchored = rect;
        label->m_nOrientation = orientation;
        label->m_bAutoSize = autoSize;
        page->m_objects.AddTail(label);
    }

    void AddImage(const char* name, const char* file, const RECT& rect)
    {
        auto* image = new CQuorvelaImageObject;
        image->m_strObjectName = name;
        image->m_strImageFile = CString(TestPath(QZ_OBJECT_FIXTURES "\\")) + file;
        image->m_rcRect = rect;
        page->m_objects.AddTail(image);
    }
};

TEST_F(LabelImageLibraryTest, LabelFunctionsFollowTheTextSizeAndOrientation)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/LabelLibrary.lua"), kLocation);
}

TEST_F(LabelImageLibraryTest, ImageFunctionsLoadKeyAndFadeTheirPictures)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/ImageLibrary.lua"), kLocation);
}

}  // namespace
