// The Plugin library in-process, on Page1's Plugin objects: "P" of the test
// object plug-in (tests/support/plugins/fixtures), which makes a window of
// its own, "Off" of a DLL that does not exist, and the Hotspot "Go". The
// view paints the document, so "P" gets its instance at the first paint.
#include "objects/CQuorvelaHotspotObject.h"
#include "objects/CQuorvelaPluginObject.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace {
const char kLocation[] = "Page1 -> On Show";

CQuorvelaBaseObject* NamedObject(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    CQuorvelaBaseObject* object = FindObjectByNameAnyType(g_doc->GetCurrentPage(), name);
    if (object == nullptr)
        luaL_error(L, "no object %s", name);
    return object;
}

// The window the plug-in made, in the view's client coordinates; nil when none.
int test_WindowRect(lua_State* L)
{
    const HWND hWnd = ::FindWindowExA(g_view->GetSafeHwnd(), nullptr, "Static", "plug-in");
    if (hWnd == nullptr)
        return 0;
    RECT rect = {};
    ::GetWindowRect(hWnd, &rect);
    ::MapWindowPoints(nullptr, g_view->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    lua_createtable(L, 4, 0);
    const LONG edges[] = {rect.left, rect.top, rect.right, rect.bottom};
    for (int i = 0; i < 4; ++i) {
        lua_pushinteger(L, edges[i]);
        lua_rawseti(L, -2, i + 1);
    }
    lua_pushboolean(L, ::IsWindowVisible(hWnd));
    lua_pushboolean(L, ::IsWindowEnabled(hWnd));
    return 3;
}

int test_Instance(lua_State* L)
{
    lua_pushnumber(L, static_cast<lua_Number>(reinterpret_cast<uintptr_t>(NamedObject(L)->GetPluginInstance())));
    return 1;
}

int test_Paint(lua_State*)
{
    g_view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages();
    return 0;
}

const luaL_Reg kTestFunctions[] = {
    {"WindowRect", test_WindowRect}, {"Instance", test_Instance}, {"Paint", test_Paint}, {nullptr, nullptr}};

CQuorvelaPluginObject* AddPlugin(CQuorvelaMenuPage& page, const char* pszName, const char* pszFile, const RECT& rect)
{
    auto* pPlugin = new CQuorvelaPluginObject;
    pPlugin->m_strObjectName = pszName;
    pPlugin->m_strPluginFile = pszFile;
    pPlugin->m_strSettings = "window";
    pPlugin->m_rcRect = pPlugin->m_rcDesign = pPlugin->m_rcReference = rect;
    page.m_objects.AddTail(pPlugin);
    return pPlugin;
}

class PluginLibraryTest : public ObjectLibraryFixture
{
protected:
    PluginLibraryTest()
    {
        ::SetEnvironmentVariableA("QZ_PLUGIN_LOG", "NUL");
        doc.m_strPluginsFolder = TestPath(QZ_PLUGIN_FIXTURES).c_str();
        AddPlugin(*page, "P", "object.dll", {10, 10, 110, 60});
        AddPlugin(*page, "Off", "missing.dll", {200, 10, 300, 60});
        auto* pGo = new CQuorvelaHotspotObject;
        pGo->m_strObjectName = "Go";
        page->m_objects.AddTail(pGo);
        RegisterTestFunctions(kTestFunctions);
    }
    ~PluginLibraryTest() override { ::SetEnvironmentVariableA("QZ_PLUGIN_LOG", nullptr); }
};

TEST_F(PluginLibraryTest, TheCommonFunctionsReachTheObjectAndTheWindowItsPluginReports)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/PluginLibrary.lua"), kLocation);
}

}  // namespace
