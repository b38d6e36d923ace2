// Page changes in-process: the order of the leaving and arriving events, the
// page variables, requests that name no page, the control-id pools a page
// change frees, the start page and a jump from "On Preload".
#include "core/document/CRuntimeDoc.h"
#include "core/script/CLUAEngine.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <windows.h>

#include <memory>
#include <string>

namespace {

std::string Global(CRuntimeDoc& doc, const char* name)
{
    lua_State* L = doc.GetLuaState();
    lua_getglobal(L, name);
    std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<not a string>";
    lua_pop(L, 1);
    return value;
}

// Jumps from a script, as Page.Jump does from "On Preload".
int JumpNow(lua_State* L)
{
    g_pRuntimeDoc->JumpToPage(static_cast<int>(lua_tointeger(L, 1)), TRUE);
    return 0;
}

class PageChangeTest : public ::testing::Test
{
protected:
    PageChangeTest()
    {
        char self[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        doc.m_strDataFilePath = self;  // a file that is there
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            AddPage(name);
        lua_register(doc.GetLuaState(), "JumpNow", JumpNow);
        doc.GetScriptEngine().RunString("log = ''");
    }

    CQuorvelaMenuPage& AddPage(const char* name)
    {
        doc.m_project.m_pages.push_back(std::make_unique<CQuorvelaMenuPage>());
        CQuorvelaMenuPage& page = *doc.m_project.m_pages.back();
        page.m_strName = name;
        for (const char* event : {"On Preload", "On Close"})
            page.FindEvent(event)->m_strScript = CString("log = log .. '") + event + " ' .. this .. ';'";
        return page;
    }

    std::string TakeLog()
    {
        std::string log = Global(doc, "log");
        doc.GetScriptEngine().RunString("log = ''");
        return log;
    }

    CRuntimeDoc doc;
};

}  // namespace

TEST_F(PageChangeTest, LeavesTheShownPageThenPreloadsTheNewOneWithItsNeighboursAsPageVariables)
{
    doc.JumpToPage(0, TRUE);
    EXPECT_EQ(TakeLog(), "On Preload Alpha;") << "no page was shown, so none closes";
    EXPECT_EQ(doc.GetCurrentPage(), doc.GetPage(0));
    EXPECT_EQ(Global(doc, "_PagePrevious"), "");
    EXPECT_EQ(Global(doc, "_PageCurrent"), "Alpha");
    EXPECT_EQ(Global(doc, "_PageNext"), "Beta");

    doc.JumpToPage(2, TRUE);
    EXPECT_EQ(TakeLog(), "On Close Alpha;On Preload Gamma;");
    EXPECT_EQ(doc.m_nCurrentPage, 2);
    EXPECT_EQ(Global(doc, "_PagePrevious"), "Beta") << "neighbours in the page list, not the history";
    EXPECT_EQ(Global(doc, "_PageNext"), "");

    doc.JumpToPage(2, FALSE);
    EXPECT_EQ(TakeLog(), "") << "the shown page is not shown again without force";
    doc.JumpToPage(2, TRUE);
    EXPECT_EQ(TakeLog(), "On Close Gamma;On Preload Gamma;");
}

TEST_F(PageChangeTest, IgnoresARequestThatNamesNoPage)
{
    doc.JumpToPage(1, TRUE);
    TakeLog();
    for (int index : {-1, 3, 2500}) {
        doc.JumpToPage(index, TRUE);
        EXPECT_EQ(TakeLog(), "") << index;
        EXPECT_EQ(doc.GetCurrentPage(), doc.GetPage(1)) << index;
    }
}

TEST_F(PageChangeTest, FreesTheIdsOfTheTenPooledKindsButNotTheCheckBoxes)
{
    doc.JumpToPage(0, TRUE);
    const int flash = doc.m_idsFlash.Allocate();
    const int richText = doc.m_idsRichText.Allocate();
    const int checkBox = doc.m_idsCheckBox.Allocate();
    doc.JumpToPage(1, TRUE);
    EXPECT_EQ(doc.m_idsFlash.Allocate(), flash);
    EXPECT_EQ(doc.m_idsRichText.Allocate(), richText);
    EXPECT_NE(doc.m_idsCheckBox.Allocate(), checkBox);
}

TEST_F(PageChangeTest, StartsAtTheFirstPageOfTheList)
{
    doc.GetPage(2)->m_strName = "ALPHA";
    EXPECT_EQ(doc.FindStartPage(), 0);
}

TEST_F(PageChangeTest, AJumpFromOnPreloadShowsItsPageBeforeTheOuterChangeEnds)
{
    doc.JumpToPage(0, TRUE);
    doc.GetPage(1)->FindEvent("On Preload")->m_strScript = "log = log .. 'On Preload Beta;' JumpNow(2)";
    TakeLog();
    doc.JumpToPage(1, TRUE);
    EXPECT_EQ(TakeLog(), "On Close Alpha;On Preload Beta;On Close Beta;On Preload Gamma;");
    EXPECT_EQ(doc.GetCurrentPage(), doc.GetPage(2));
    EXPECT_EQ(Global(doc, "_PageCurrent"), "Gamma");
}
