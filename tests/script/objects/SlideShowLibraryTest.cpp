// The SlideShow library in-process: Page1 holds the slide show "S" (no
// slides, no auto start, at 10, 10, 100 x 100) and the hotspot "H". Each of
// the show's progress events appends a line to the script table `events`;
// the show's notifications arrive as posted messages, so the checks pump
// them (Test.Pump) to see the events that follow a call. The executable's
// folder is the picture fixtures' folder.
#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/paths/ProjectPaths.h"
#include "objects/CQuorvelaHotspotObject.h"
#include "objects/CQuorvelaSlideShowObject.h"
#include "script/objects/SlideShowLibrary.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace {
const char kLocation[] = "Page1 -> On Show";

CQuorvelaSlideShowObject* Show(lua_State* L)
{
    auto* show = dynamic_cast<CQuorvelaSlideShowObject*>(
        FindObjectByNameAnyType(g_doc->GetCurrentPage(), luaL_checkstring(L, 1)));
    if (show == nullptr)
        luaL_error(L, "no slide show %s", luaL_checkstring(L, 1));
    return show;
}

int test_Pump(lua_State*)
{
    PumpMessages();
    return 0;
}

// Paints the whole view now: a show's first draw sets it up.
int test_Paint(lua_State*)
{
    g_view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    return 0;
}

int test_Fixture(lua_State* L)
{
    lua_pushstring(L, CString(TestPath(QZ_OBJECT_FIXTURES "\\")) + luaL_checkstring(L, 1));
    return 1;
}

int test_IsPlaying(lua_State* L)
{
    lua_pushboolean(L, Show(L)->IsPlaying());
    return 1;
}

int test_IsInitialised(lua_State* L)
{
    lua_pushboolean(L, Show(L)->IsInitialised());
    return 1;
}

int test_Interval(lua_State* L)
{
    lua_pushinteger(L, Show(L)->GetControl().GetInterval());
    return 1;
}

// Object creation's way of applying a table: the code, whether the slide
// list was replaced and whether the show is to be drawn again.
int test_ApplyStored(lua_State* L)
{
    BYTE changed = 0, moved = 0, resized = 0, rectChanged = 0, imagesChanged = 0;
    const int nCode =
        ApplySlideShowProperties(Show(L), L, 2, FALSE, changed, moved, resized, rectChanged, imagesChanged);
    lua_pushinteger(L, nCode);
    lua_pushboolean(L, imagesChanged);
    lua_pushboolean(L, changed);
    return 3;
}

const luaL_Reg kTestFunctions[] = {{"Pump", test_Pump},           {"ApplyStored", test_ApplyStored},
                                   {"Paint", test_Paint},         {"Fixture", test_Fixture},
                                   {"IsPlaying", test_IsPlaying}, {"IsInitialised", test_IsInitialised},
                                   {"Interval", test_Interval},   {nullptr, nullptr}};

const char kRecord[] = "events[#events + 1] = ";

class SlideShowLibraryTest : public ObjectLibraryFixture
{
protected:
    SlideShowLibraryTest()
    {
        SetSourceFolder(CString(TestPath(QZ_OBJECT_FIXTURES)));
        auto* show = new CQuorvelaSlideShowObject;
        show->m_strObjectName = "S";
        show->m_rcRect = {10, 10, 110, 110};
        show->m_bAutoStart = 0;
        show->m_bLoop = 0;
        SetEvent(*show, "On Play", "\"play\"");
        SetEvent(*show, "On Pause", "\"pause\"");
        SetEvent(*show, "On Finished", "\"finished\"");
        SetEvent(*show, "On Slide Changed", "\"changed \" .. e_Index .. \" \" .. e_FilePath");
        page->m_objects.AddTail(show);
        auto* hotspot = new CQuorvelaHotspotObject;
        hotspot->m_strObjectName = "H";
        page->m_objects.AddTail(hotspot);
        RegisterTestFunctions(kTestFunctions);
    }

    static void SetEvent(CQuorvelaSlideShowObject& show, const char* pszEvent, const char* pszValue)
    {
        show.FindEvent(pszEvent)->m_strScript = CString(kRecord) + pszValue;
    }
};

TEST_F(SlideShowLibraryTest, FunctionsFillPlayAndSteerTheShowBeforeAndAfterItsFirstDraw)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/SlideShowLibrary.lua"), kLocation);
}

}  // namespace
