// Page changes in-process: the order of the leaving and arriving events, the
// page variables, requests that name no page, the control-id pools a page
// change frees, the start page and a jump from "On Preload".
#include "core/document/CRuntimeDoc.h"
#include "core/script/CLUAEngine.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "tests/core/document/CountingObject.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <windows.h>

#include <memory>
#include <string>

namespace {

// Reads a Lua global as text. Numbers count as strings to lua_isstring, while nil gives "<not a
// string>", which keeps an unset page variable apart from an empty one.
std::string Global(CRuntimeDoc& doc, const char* name)
{
    lua_State* L = doc.GetLuaState();
    lua_getglobal(L, name);
    // Copied into a std::string before the pop, because Lua guarantees the pointer only while the
    // value is on the stack.
    std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<not a string>";
    lua_pop(L, 1);
    return value;
}

// Jumps from a script, as Page.Jump does from "On Preload".
int JumpNow(lua_State* L)
{
    // The jump runs inside the calling script, so a second page change is finished before the
    // script's own event returns.
    RuntimeDocOf(L)->GetPageNavigator().JumpToPage(static_cast<int>(lua_tointeger(L, 1)), TRUE);
    return 0;
}

// Starts each test with three pages, Alpha, Beta and Gamma at indices 0 to 2, and no page shown.
// Their scripts append to the Lua global log, which must be a string before the first jump, since
// Lua cannot concatenate nil.
class PageChangeTest : public ::testing::Test
{
protected:
    PageChangeTest()
    {
        char self[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        doc.GetRunState().m_strDataFilePath = self;  // a file that is there
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            AddPage(name);
        lua_register(doc.GetLuaState(), "JumpNow", JumpNow);
        doc.GetScriptEngine().RunString("log = ''");
    }

    CQuorvelaMenuPage& AddPage(const char* name)
    {
        // The page lives on the heap behind a unique_ptr, so the returned reference outlasts later
        // growth of the list.
        doc.GetProject().m_pages.push_back(std::make_unique<CQuorvelaMenuPage>());
        CQuorvelaMenuPage& page = *doc.GetProject().m_pages.back();
        page.m_strName = name;
        // In these scripts "this" reads as the page's name, so closing Alpha appends "On Close
        // Alpha;".
        for (const char* event : {"On Preload", "On Close"})
            page.FindEvent(event)->m_strScript = CString("log = log .. '") + event + " ' .. this .. ';'";
        return page;
    }

    // Gives the object the document's run state to watch, puts it on the page and returns it so
    // that a test can read its counters later.
    CountingObject* AddObject(CQuorvelaMenuPage& page, int nType, const char* pszName)
    {
        auto* pObject = new CountingObject(nType, pszName, doc.GetRunState());
        page.m_objects.AddTail(pObject);
        return pObject;
    }

    // Empties the log after reading it, so that each check sees only the events since the one
    // before.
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
    doc.GetPageNavigator().JumpToPage(0, TRUE);
    EXPECT_EQ(TakeLog(), "On Preload Alpha;") << "no page was shown, so none closes";
    EXPECT_EQ(doc.GetCurrentPage(), doc.GetPage(0));
    EXPECT_EQ(Global(doc, "_PagePrevious"), "");
    EXPECT_EQ(Global(doc, "_PageCurrent"), "Alpha");
    EXPECT_EQ(Global(doc, "_PageNext"), "Beta");

    // Jumps from 0 to 2 so that list order and history differ: the page before Gamma in the list
    // is Beta, though Alpha was the one shown.
    doc.GetPageNavigator().JumpToPage(2, TRUE);
    EXPECT_EQ(TakeLog(), "On Close Alpha;On Preload Gamma;");
    EXPECT_EQ(doc.GetPageNavigator().GetCurrentIndex(), 2);
    EXPECT_EQ(Global(doc, "_PagePrevious"), "Beta") << "neighbours in the page list, not the history";
    EXPECT_EQ(Global(doc, "_PageNext"), "");

    doc.GetPageNavigator().JumpToPage(2, FALSE);
    EXPECT_EQ(TakeLog(), "") << "the shown page is not shown again without force";
    doc.GetPageNavigator().JumpToPage(2, TRUE);
    EXPECT_EQ(TakeLog(), "On Close Gamma;On Preload Gamma;");
}

TEST_F(PageChangeTest, IgnoresARequestThatNamesNoPage)
{
    doc.GetPageNavigator().JumpToPage(1, TRUE);
    TakeLog();
    // With three pages, 3 is the first index past the end. The empty log shows that a bad index is
    // turned down before the shown page gets its "On Close".
    for (int index : {-1, 3, 2500}) {
        doc.GetPageNavigator().JumpToPage(index, TRUE);
        EXPECT_EQ(TakeLog(), "") << index;
        EXPECT_EQ(doc.GetCurrentPage(), doc.GetPage(1)) << index;
    }
}

TEST_F(PageChangeTest, FreesTheIdsOfTheTenPooledKindsButNotTheCheckBoxes)
{
    doc.GetPageNavigator().JumpToPage(0, TRUE);
    CUniqueWindowIDMgr& flashIds = *doc.GetControlIdPools().GetPool(CQuorvelaBaseObject::typeFlash);
    CUniqueWindowIDMgr& richTextIds = *doc.GetControlIdPools().GetPool(CQuorvelaBaseObject::typeRichText);
    CUniqueWindowIDMgr& checkBoxIds = *doc.GetControlIdPools().GetPool(CQuorvelaBaseObject::typeCheckBox);
    // Taken while page 0 is shown. After the jump, a freed pool hands out the same id again, while
    // the check box pool still holds its id and must give another.
    const int flash = flashIds.Allocate();
    const int richText = richTextIds.Allocate();
    const int checkBox = checkBoxIds.Allocate();
    doc.GetPageNavigator().JumpToPage(1, TRUE);
    EXPECT_EQ(flashIds.Allocate(), flash);
    EXPECT_EQ(richTextIds.Allocate(), richText);
    EXPECT_NE(checkBoxIds.Allocate(), checkBox);
}

TEST_F(PageChangeTest, StartsAtTheFirstPageOfTheList)
{
    // Now the first and third names differ only in case, and the first in the list must still win.
    doc.GetPage(2)->m_strName = "ALPHA";
    EXPECT_EQ(doc.FindStartPage(), 0);
}

TEST_F(PageChangeTest, AJumpFromOnPreloadShowsItsPageBeforeTheOuterChangeEnds)
{
    doc.GetPageNavigator().JumpToPage(0, TRUE);
    doc.GetPage(1)->FindEvent("On Preload")->m_strScript = "log = log .. 'On Preload Beta;' JumpNow(2)";
    TakeLog();
    // Beta is already the current page when its preload jumps on, hence the "On Close Beta;". When
    // the outer change resumes, it must not put Beta back as the current page or in _PageCurrent.
    doc.GetPageNavigator().JumpToPage(1, TRUE);
    EXPECT_EQ(TakeLog(), "On Close Alpha;On Preload Beta;On Close Beta;On Preload Gamma;");
    EXPECT_EQ(doc.GetCurrentPage(), doc.GetPage(2));
    EXPECT_EQ(Global(doc, "_PageCurrent"), "Gamma");
}

// In mode 1 the hotspot is left alone while the check box and slide show are released once; in
// mode 2 each of the three is released once.
TEST_F(PageChangeTest, ReleasesTheLeftPagesWindowedKindsInModeOneAndEveryObjectOtherwise)
{
    CQuorvelaMenuPage& alpha = *doc.GetPage(0);
    CountingObject* pHotspot = AddObject(alpha, CQuorvelaBaseObject::typeHotspot, "Hotspot");
    CountingObject* pCheckBox = AddObject(alpha, CQuorvelaBaseObject::typeCheckBox, "Check");
    CountingObject* pSlideShow = AddObject(alpha, CQuorvelaBaseObject::typeSlideShow, "Show");
    struct Case
    {
        int nMode;
        int nHotspot, nCheckBox, nSlideShow;
    };
    for (const Case& c : {Case{1, 0, 1, 1}, Case{2, 1, 1, 1}}) {
        doc.GetProjectInfo().m_nObjectReleaseMode = c.nMode;
        pHotspot->m_nReleases = pCheckBox->m_nReleases = pSlideShow->m_nReleases = 0;
        // Showing Alpha first makes the next jump leave it. In the second round this jump leaves
        // Beta, which holds none of the counted objects.
        doc.GetPageNavigator().JumpToPage(0, TRUE);
        doc.GetPageNavigator().JumpToPage(1, TRUE);
        EXPECT_EQ(pHotspot->m_nReleases, c.nHotspot) << "mode " << c.nMode;
        EXPECT_EQ(pCheckBox->m_nReleases, c.nCheckBox) << "mode " << c.nMode;
        EXPECT_EQ(pSlideShow->m_nReleases, c.nSlideShow) << "mode " << c.nMode;
    }
}

TEST_F(PageChangeTest, TheNewPagesObjectsLookIdleAgainOnceItsPreloadHasRun)
{
    CQuorvelaMenuPage& beta = *doc.GetPage(1);
    CountingObject* pObject = AddObject(beta, CQuorvelaBaseObject::typeHotspot, "Spot");
    // A state other than 0, so that the check after the jump can tell a reset from a value never
    // touched.
    pObject->m_nVisualState = 4;
    beta.FindEvent("On Preload")->m_strScript = "log = 'preload'";
    doc.GetPageNavigator().JumpToPage(1, TRUE);
    EXPECT_EQ(pObject->m_nVisualState, 0);
    EXPECT_EQ(TakeLog(), "preload");
}
