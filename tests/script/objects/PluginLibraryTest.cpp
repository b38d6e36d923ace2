// The Plugin library in-process, on Page1's Plugin objects: "P" of the test
// object plug-in (tests/support/plugins/fixtures), which makes a window of
// its own, "Off" of a DLL that does not exist, and the Hotspot "Go". The
// view paints the document, so "P" gets its instance at the first paint.
#include "core/dialog/CPageDialogWnd.h"
#include "core/dialog/CPageDialogWndStack.h"
#include "core/records/CQuorvelaMenuDialog.h"
#include "objects/CQuorvelaHotspotObject.h"
#include "objects/CQuorvelaPluginObject.h"
#include "support/plugins/QZPluginApi.h"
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
        doc.GetRunState().m_strPluginsFolder = TestPath(QZ_PLUGIN_FIXTURES).c_str();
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

// An open dialog's objects come before the page's: its own "P" answers
// while the dialog is open, the page's after.
TEST_F(PluginLibraryTest, AnOpenDialogsOwnPluginObjectIsFoundFirst)
{
    g_view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages();
    const auto* pagePlugin = static_cast<CQuorvelaPluginObject*>(FindObjectByNameAnyType(page, "P"));
    ASSERT_NE(pagePlugin->GetPluginInstance(), nullptr);
    const double pageInstance = static_cast<double>(reinterpret_cast<uintptr_t>(pagePlugin->GetPluginInstance()));
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    doc.GetRunState().m_strDataFilePath = self;
    CQuorvelaMenuDialog definition;
    definition.m_strName = "D";
    const CQuorvelaPluginObject* dialogPlugin = AddPlugin(definition, "P", "object.dll", {5, 5, 50, 50});
    CPageDialogWnd dialog(&doc);
    dialog.LoadDefinition(&definition);
    const double dialogInstance = static_cast<double>(reinterpret_cast<uintptr_t>(dialogPlugin->GetPluginInstance()));
    lua_State* L = doc.GetLuaState();
    const auto Pointer = [L] {
        luaL_dostring(L, "return Page.GetPluginObjectPtr('P')");
        const double value = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return value;
    };
    GetDialogWndStack()->Push(&dialog);
    EXPECT_EQ(Pointer(), dialogInstance);
    EXPECT_NE(Pointer(), pageInstance);
    GetDialogWndStack()->Remove(&dialog);
    EXPECT_EQ(Pointer(), pageInstance);
}

// The events an instance reports join the object's own: records filled
// badly still read as two texts within their fields, a record the plug-in
// says it did not fill is passed over, and of a count only 0 to 1000 are
// asked for.
TEST_F(PluginLibraryTest, TheEventsOfAnInstanceAreReadWithinTheirFieldsAndTheirCap)
{
    CQuorvelaPluginObject* odd = AddPlugin(*page, "Odd", "object_oddevents.dll", {10, 100, 60, 150});
    CQuorvelaPluginObject* none = AddPlugin(*page, "None", "object_noevents.dll", {70, 100, 120, 150});
    CQuorvelaPluginObject* many = AddPlugin(*page, "Many", "object_manyevents.dll", {130, 100, 180, 150});
    g_view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages();
    const auto* off = static_cast<CQuorvelaPluginObject*>(FindObjectByNameAnyType(page, "Off"));
    const INT_PTR nOwn = off->m_events.GetCount();
    for (const CQuorvelaPluginObject* plugin : {odd, none, many})
        ASSERT_NE(plugin->GetPluginInstance(), nullptr) << plugin->m_strObjectName.GetString();

    const CQZEvent* full = odd->m_events.FindEvent(CString('N', QZ_PLUGIN_EVENT_NAME_SIZE - 1));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->m_strArgumentNote, CString('A', QZ_PLUGIN_EVENT_ARGS_SIZE - 1));
    const CQZEvent* part = odd->m_events.FindEvent("On Part");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->m_strArgumentNote, "");
    EXPECT_EQ(odd->m_events.FindEvent("On None"), nullptr);
    EXPECT_EQ(odd->m_events.GetCount(), nOwn + 2);
    EXPECT_EQ(none->m_events.GetCount(), nOwn);
    EXPECT_EQ(many->m_events.GetCount(), nOwn + CQuorvelaPluginObject::kMaxEvents);
    EXPECT_NE(many->m_events.FindEvent("On Event 999"), nullptr);
    EXPECT_EQ(many->m_events.FindEvent("On Event 1000"), nullptr);
}

}  // namespace
