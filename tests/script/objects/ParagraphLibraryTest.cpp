// The Paragraph library in-process: Page1 of a document holds the paragraphs
// "P" (a short text that fits) and "Long" (forty lines), both in the classic
// look, inside a main frame whose page view records its repaints and paints
// the objects, so a repaint keeps the scroll positions in range. The
// executable's and the Plugins folder are the picture fixtures' folder,
// which holds the skin strips sb_t20.png and sb_w400.png.
#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/frame/CMainFrame.h"
#include "core/paths/ProjectPaths.h"
#include "objects/CQuorvelaParagraphObject.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <string>

namespace {
const char kLocation[] = "Page1 -> On Show";

CQuorvelaParagraphObject* NamedParagraph(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    auto* paragraph = dynamic_cast<CQuorvelaParagraphObject*>(FindObjectByNameAnyType(g_doc->GetCurrentPage(), name));
    if (paragraph == nullptr)
        luaL_error(L, "no paragraph %s", name);
    return paragraph;
}

int test_TakePaintedRects(lua_State* L)
{
    return PushTakenPaintedRects(L, *g_view);
}

int test_SetRedraw(lua_State* L)
{
    g_doc->GetRunState().m_bRedraw = lua_toboolean(L, 1);
    return 0;
}

// Paints the whole view now.
int test_Paint(lua_State*)
{
    g_view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    g_view->painted.clear();
    return 0;
}

int test_SkinLoaded(lua_State* L)
{
    lua_pushboolean(L, NamedParagraph(L)->IsSkinLoaded());
    return 1;
}

int test_Thickness(lua_State* L)
{
    lua_pushinteger(L, NamedParagraph(L)->m_bars.m_nThickness);
    return 1;
}

int test_Fixture(lua_State* L)
{
    lua_pushstring(L, CString(TestPath(QZ_OBJECT_FIXTURES "\\")) + luaL_checkstring(L, 1));
    return 1;
}

const luaL_Reg kTestFunctions[] = {{"TakePaintedRects", test_TakePaintedRects},
                                   {"SetRedraw", test_SetRedraw},
                                   {"Paint", test_Paint},
                                   {"SkinLoaded", test_SkinLoaded},
                                   {"Thickness", test_Thickness},
                                   {"Fixture", test_Fixture},
                                   {nullptr, nullptr}};

class ParagraphLibraryTest : public ObjectLibraryFixture
{
protected:
    ParagraphLibraryTest()
    {
        SetSourceFolder(CString(TestPath(QZ_OBJECT_FIXTURES)));
        doc.GetRunState().m_strPluginsFolder = TestPath(QZ_OBJECT_FIXTURES).c_str();
        std::string lines;
        for (int i = 1; i <= 40; ++i)
            lines += "Line " + std::to_string(i) + "\n";
        AddParagraph("P", "Short", {10, 20, 210, 120});
        CQuorvelaParagraphObject* pLong = AddParagraph("Long", lines.c_str(), {250, 20, 450, 120});
        pLong->m_nBackgroundStyle = 7;
        pLong->m_nBorderStyle = 3;
        RegisterTestFunctions(kTestFunctions);
    }

    CQuorvelaParagraphObject* AddParagraph(const char* name, const char* text, const RECT& rect)
    {
        auto* paragraph = new CQuorvelaParagraphObject;
        paragraph->m_strObjectName = name;
        paragraph->m_strText = text;
        paragraph->m_rcRect = rect;
        paragraph->m_nScrollStyle = 0;
        page->m_objects.AddTail(paragraph);
        return paragraph;
    }
};

TEST_F(ParagraphLibraryTest, TextScrollPositionsRangesAndPropertiesFollowThePaint)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/ParagraphLibrary.lua"), kLocation);
}

}  // namespace
