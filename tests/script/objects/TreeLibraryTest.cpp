// The Tree library in-process: Page1 of a document holds the trees "Shown",
// whose control exists, and "Stored", which keeps its nodes in the object;
// their events append to the script's table `events`.
#include "core/document/CRuntimeDoc.h"
#include "core/frame/CMainFrame.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaTreeObject.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"
#include "ui/tree/CQVSTreeCtrl.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace {
const char kLocation[] = "Page1 -> On Show";

const char* const kEventScripts[][2] = {
    {"On Select", "events[#events + 1] = 'Select ' .. this .. ' ' .. e_NodeIndex"},
    {"On Expanded", "events[#events + 1] = 'Expanded ' .. this .. ' ' .. e_NodeIndex .. ' ' .. tostring(e_Expanded)"},
    {"On Check", "events[#events + 1] = 'Check ' .. this .. ' ' .. e_NodeIndex .. ' ' .. tostring(e_Checked)"},
};

CQuorvelaTreeObject* NamedTree(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    const CQuorvelaMenuPage* page = g_doc->GetCurrentPage();
    for (POSITION pos = page->m_objects.GetHeadPosition(); pos != nullptr;) {
        auto* object = static_cast<CQuorvelaBaseObject*>(page->m_objects.GetNext(pos));
        if (object->m_strObjectName == name)
            return static_cast<CQuorvelaTreeObject*>(object);
    }
    luaL_error(L, "no tree %s", name);
    return nullptr;
}

// Test.Shown(name): whether the tree's control exists.
int test_Shown(lua_State* L)
{
    lua_pushboolean(L, NamedTree(L)->GetLiveControl() != nullptr);
    return 1;
}

// Test.Paint(name): the page paints the tree, which makes its control.
int test_Paint(lua_State* L)
{
    NamedTree(L)->Draw(g_view, nullptr, nullptr, 0);
    return 0;
}

// Test.Hide(name): the page is left; the nodes go back into the object.
int test_Hide(lua_State* L)
{
    NamedTree(L)->DestroyControl();
    return 0;
}

// Test.ItemText(name, index): what the control's item shows.
int test_ItemText(lua_State* L)
{
    CQVSTreeCtrl* control = NamedTree(L)->GetLiveControl();
    const HTREEITEM item = control->FindItem(CQVSTreeNodeIndex(CString(luaL_checkstring(L, 2))));
    lua_pushstring(L, item != nullptr ? control->GetItemText(item).GetString() : "");
    return 1;
}

const luaL_Reg kTestFunctions[] = {
    {"Shown", test_Shown}, {"Paint", test_Paint}, {"Hide", test_Hide}, {"ItemText", test_ItemText}, {nullptr, nullptr}};

class TreeLibraryTest : public ObjectLibraryFixture
{
protected:
    TreeLibraryTest() : ObjectLibraryFixture(FALSE)
    {
        AddTree("Shown", {10, 10, 250, 300});
        AddTree("Stored", {300, 10, 540, 300});
        RegisterTestFunctions(kTestFunctions);
    }

    void AddTree(const char* name, const RECT& rect)
    {
        auto* tree = new CQuorvelaTreeObject;
        tree->m_strObjectName = name;
        tree->m_rcRect = rect;
        for (const auto& event : kEventScripts)
            tree->FindEvent(event[0])->m_strScript = event[1];
        page->m_objects.AddTail(tree);
    }
};

TEST_F(TreeLibraryTest, EveryFunctionWorksAlikeOnTheControlAndOnTheStoredTree)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/TreeLibrary.lua"), kLocation);
}

}  // namespace
