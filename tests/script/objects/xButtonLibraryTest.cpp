// The xButton library in-process, on the page of xButtonPage.h. The view
// makes the buttons' windows when it paints; the Lua check files reach the
// windows through the Test table.
#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/CLUAEngine.h"
#include "objects/CQuorvelaxButtonObject.h"
#include "script/objects/xButtonLibrary.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/objects/xButtonPage.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace {
// Gives Lua check scripts a Test table of C functions that look behind the xButton library, at the
// live windows and stored fields its calls should have changed. The fixture adds the buttons,
// registers the table and sets the global FIXTURES before the check file runs. Helpers that take a
// button's name look it up on the current page of g_doc and raise a Lua error when it is not
// there. A button has a window only after a paint, so scripts call Test.Show before they click or
// inspect one.
const char kLocation[] = "Page1 -> On Show";

CQuorvelaxButtonObject& NamedButton(lua_State* L)
{
    CQuorvelaBaseObject* object = FindObjectByNameAnyType(g_doc->GetCurrentPage(), luaL_checkstring(L, 1));
    auto* button = dynamic_cast<CQuorvelaxButtonObject*>(object);
    if (button == nullptr)
        luaL_error(L, "no xButton %s", lua_tostring(L, 1));
    // luaL_error does not return, so the pointer is not null here. A missing object and one of
    // another type both end in that error, as dynamic_cast gives null for either.
    return *button;
}

int test_Show(lua_State*)
{
    // RDW_UPDATENOW paints before the call returns, so the windows exist when the script's next
    // line runs.
    g_view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return 0;
}

// The window's id, style, text, check state, theme and whether it shows an icon.
int test_Window(lua_State* L)
{
    CQuorvelaxButtonObject& object = NamedButton(L);
    // Without a window the script gets no value at all, which lets a check tell a button that is
    // not shown.
    if (object.GetWindowHandle() == nullptr)
        return 0;
    CxButton& button = object.GetButton();
    lua_createtable(L, 0, 6);
    lua_pushnumber(L, button.GetDlgCtrlID());
    lua_setfield(L, -2, "Id");
    // WS_VISIBLE is masked out so that the expected style does not depend on whether the window is
    // showing.
    lua_pushnumber(L, button.GetStyle() & ~static_cast<DWORD>(WS_VISIBLE));
    lua_setfield(L, -2, "Style");
    lua_pushstring(L, button.GetWindowText());
    lua_setfield(L, -2, "Text");
    lua_pushnumber(L, static_cast<double>(button.SendMessage(BM_GETCHECK)));
    lua_setfield(L, -2, "Check");
    lua_pushnumber(L, button.GetTheme());
    lua_setfield(L, -2, "Theme");
    lua_pushboolean(L, button.GetIcon() != nullptr);
    lua_setfield(L, -2, "HasIcon");
    lua_pushboolean(L, button.IsToggleMode());
    lua_setfield(L, -2, "Toggle");
    return 1;
}

int test_Click(lua_State* L)
{
    CQuorvelaxButtonObject& object = NamedButton(L);
    if (object.GetWindowHandle() == nullptr)
        luaL_error(L, "%s is not shown", lua_tostring(L, 1));
    // SendMessage returns after the click has been handled, so the script can check its effect on
    // the next line.
    object.GetButton().SendMessage(BM_CLICK);
    return 0;
}

int test_Stored(lua_State* L)
{
    // Reads the object's own field, not the window's check state that Test.Window reports, so the
    // two can be compared.
    lua_pushnumber(L, NamedButton(L).m_nToggleState);
    return 1;
}

int test_Resolve(lua_State* L)
{
    lua_pushstring(L, ResolveSourcePath(luaL_checkstring(L, 1)));
    return 1;
}

int test_Hide(lua_State* L)
{
    // The object stays on the page, so library calls can be checked on a button that has no
    // window.
    NamedButton(L).DestroyControl();
    return 0;
}

// ApplyxButtonProperties as object creation calls it: stored, not live.
int test_ApplyStored(lua_State* L)
{
    // Starts the flags at 9 so that one the call leaves alone comes back as 9, distinct from a 0
    // or 1 written to it.
    BYTE flags[4] = {9, 9, 9, 9};
    const int code = ApplyxButtonProperties(&NamedButton(L), L, 2, FALSE, flags[0], flags[1], flags[2], flags[3]);
    lua_pushnumber(L, code);
    for (BYTE flag : flags)
        lua_pushnumber(L, flag);
    return 5;
}

const luaL_Reg kTestFunctions[] = {{"Show", test_Show},
                                   {"Window", test_Window},
                                   {"Click", test_Click},
                                   {"Stored", test_Stored},
                                   {"Resolve", test_Resolve},
                                   {"Hide", test_Hide},
                                   {"ApplyStored", test_ApplyStored},
                                   {nullptr, nullptr}};

class xButtonLibraryTest : public ObjectLibraryFixture
{
protected:
    xButtonLibraryTest()
    {
        AddxButtons(*page);
        RegisterTestFunctions(kTestFunctions);
        lua_pushstring(doc.GetLuaState(), TestPath(QZ_OBJECT_FIXTURES).c_str());
        lua_setglobal(doc.GetLuaState(), "FIXTURES");
    }
};

TEST_F(xButtonLibraryTest, EveryFunctionFindsChecksAndChangesItsButton)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/xButtonLibrary.lua"), kLocation);
}

TEST(xButtonLibrary, WithoutADocumentNothingIsFoundAndSetPropertiesSays9999)
{
    // No fixture here: a bare engine has no page to search. The getters must still return their
    // defaults, -1 and an empty text, beside the error code.
    CLUAEngine engine;
    EXPECT_TRUE(luacheck::RunText(engine.GetState(), "nodoc.lua",
                                  "check{'xButton.SetProperties', {'X', {Text = 'x'}}, {}, 9999}\n"
                                  "check{'xButton.GetState', {'X'}, {-1}, 1100}\n"
                                  "check{'xButton.GetText', {'X'}, {''}, 1100}\n"
                                  "check{'xButton.SetText', {'X', 'x'}, {}, 1100}"));
}

}  // namespace
