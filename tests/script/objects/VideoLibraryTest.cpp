// The Video library in-process over fake graphs: Page1 holds "Movie" (a
// 30-second movie that seeks), "Stubborn" (a movie whose graph refuses to
// play, pause, stop and seek) and "Far", which lies beyond the view and so
// never gets a player. The check file reads the graphs through the Test
// table.
#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/frame/CMainFrame.h"
#include "core/view/CRuntimeView.h"
#include "objects/CDirectShowPlayerWnd.h"
#include "objects/CQuorvelaVideoObject.h"
#include "tests/objects/video/FakeFilterGraph.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstring>

namespace {
const char kLocation[] = "Page1 -> On Show";
const std::string kMovieFile = TestPath(QZ_TEST_DATA_DIR "/VideoLibrary.lua");

CFakeFilterGraph* g_movie = nullptr;
CFakeFilterGraph* g_stubborn = nullptr;

CFakeFilterGraph& NamedGraph(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    if (std::strcmp(name, "Movie") == 0)
        return *g_movie;
    if (std::strcmp(name, "Stubborn") == 0)
        return *g_stubborn;
    luaL_error(L, "no graph %s", name);
    return *g_movie;
}

// The graph's volume, position in seconds and state.
int test_Graph(lua_State* L)
{
    const CFakeFilterGraph& graph = NamedGraph(L);
    lua_pushnumber(L, graph.nVolume);
    lua_pushnumber(L, static_cast<double>(graph.nPosition) / 1e7);
    lua_pushnumber(L, graph.state);
    return 3;
}

int test_SetState(lua_State* L)
{
    NamedGraph(L).state = static_cast<OAFilterState>(luaL_checknumber(L, 2));
    return 0;
}

// The graph every player made from now on gets.
int test_Next(lua_State* L)
{
    CFakeFilterGraph::Install({&NamedGraph(L)});
    return 0;
}

int test_SetRedraw(lua_State* L)
{
    g_doc->GetRunState().m_bRedraw = lua_toboolean(L, 1);
    return 0;
}

int test_FrameSize(lua_State* L)
{
    const SIZE size = CDirectShowPlayerWnd::MeasureMovie(luaL_checkstring(L, 1), lua_toboolean(L, 2));
    lua_pushnumber(L, size.cx);
    lua_pushnumber(L, size.cy);
    return 2;
}

// The left and right edges of the player's window shape; nothing without one.
int test_ShapeEdges(lua_State* L)
{
    const CQuorvelaBaseObject* video =
        FindObjectByName(g_doc->GetCurrentPage(), luaL_checkstring(L, 1), CQuorvelaBaseObject::typeVideo);
    const CWnd* player = video != nullptr ? video->GetControlWnd(TRUE) : nullptr;
    if (player == nullptr)
        return 0;
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    RECT bounds = {};
    const bool shaped = ::GetWindowRgn(player->GetSafeHwnd(), region) != ERROR && ::GetRgnBox(region, &bounds) != 0;
    ::DeleteObject(region);
    if (!shaped)
        return 0;
    lua_pushnumber(L, bounds.left);
    lua_pushnumber(L, bounds.right);
    return 2;
}

int test_Pump(lua_State*)
{
    PumpMessages();
    g_view->UpdateWindow();
    return 0;
}

const luaL_Reg kTestFunctions[] = {
    {"Graph", test_Graph}, {"SetState", test_SetState}, {"SetRedraw", test_SetRedraw},   {"FrameSize", test_FrameSize},
    {"Pump", test_Pump},   {"Next", test_Next},         {"ShapeEdges", test_ShapeEdges}, {nullptr, nullptr}};

class VideoLibraryTest : public ObjectLibraryFixture
{
protected:
    VideoLibraryTest()
    {
        g_movie = &movie;
        g_stubborn = &stubborn;
        movie.bFilesMustExist = TRUE;
        stubborn.nCapabilities = 0;
        stubborn.hrRun = VFW_E_NO_AUDIO_HARDWARE;
        stubborn.hrPause = VFW_E_WRONG_STATE;
        stubborn.hrStop = VFW_E_WRONG_STATE;
        // One movie at a time, so each player gets its own graph.
        CFakeFilterGraph::Install({&movie});
        AddVideo("Movie", {10, 20, 330, 260}, 1);
        AddVideo("Far", {5000, 20, 5200, 140}, 2);
        PaintView();
        CFakeFilterGraph::Install({&stubborn});
        AddVideo("Stubborn", {340, 20, 500, 140}, 1);
        PaintView();
        CFakeFilterGraph::Install({&movie});
        RegisterTestFunctions(kTestFunctions);
        lua_pushstring(doc.GetLuaState(), kMovieFile.c_str());
        lua_setglobal(doc.GetLuaState(), "movieFile");
        lua_pushstring(doc.GetLuaState(), TestPath(QZ_OBJECT_FIXTURES "/vmask_half.png").c_str());
        lua_setglobal(doc.GetLuaState(), "halfMask");
    }
    ~VideoLibraryTest() override
    {
        page->m_objects.DeleteAll();
        PumpMessages();
        CFakeFilterGraph::Uninstall();
    }

    void AddVideo(const char* name, const RECT& rect, int nPanelStyle)
    {
        auto* video = new CQuorvelaVideoObject;
        video->m_strObjectName = name;
        video->m_rcRect = rect;
        video->m_strVideoFile = kMovieFile.c_str();
        video->m_bAutoStart = 0;
        video->m_nCPStyle = nPanelStyle;
        page->m_objects.AddTail(video);
    }
    CFakeFilterGraph movie;
    CFakeFilterGraph stubborn;
};

TEST_F(VideoLibraryTest, EveryFunctionFindsChecksAndDrivesItsPlayer)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/VideoLibrary.lua"), kLocation);
}

}  // namespace
