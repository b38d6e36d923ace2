// The Input library in-process: Page1 of a document holds the inputs "I"
// (masked "###-###", placeholder "_"), "M" (multi-line) and "P" (password).
// Their fields exist once they are drawn (Test.Paint); the check file
// reads the windows through the Test table.
#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/frame/CMainFrame.h"
#include "objects/CQuorvelaEditFieldObject.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"
#include "ui/edit/CQVSEditField.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace {
const char kLocation[] = "Page1 -> On Show";

// The cast relies on each typeInput object of the page being a CQuorvelaEditFieldObject, which
// holds because AddInput makes them all. luaL_error does not return, so the reference is never
// made from null.
CQuorvelaEditFieldObject& NamedInput(lua_State* L)
{
    auto* input = static_cast<CQuorvelaEditFieldObject*>(
        FindObjectByName(g_doc->GetCurrentPage(), luaL_checkstring(L, 1), CQuorvelaBaseObject::typeInput));
    if (input == nullptr)
        luaL_error(L, "no input %s", lua_tostring(L, 1));
    return *input;
}

// Raises an error both when no field was made yet and when its window is already gone, so the
// functions below can send messages to the result directly.
CQVSEditField& NamedField(lua_State* L)
{
    CQVSEditField* field = NamedInput(L).GetField();
    if (field == nullptr || !::IsWindow(field->GetSafeHwnd()))
        luaL_error(L, "input %s has no field", lua_tostring(L, 1));
    return *field;
}

// What the view's windowed pass does for the page's inputs (this view has
// no document to paint from), then what was posted.
int test_Paint(lua_State*)
{
    CQuorvelaMenuPage* page = g_doc->GetCurrentPage();
    for (POSITION pos = page->m_objects.GetHeadPosition(); pos != nullptr;)
        static_cast<CQuorvelaBaseObject*>(page->m_objects.GetNext(pos))->Draw(g_view, nullptr, nullptr, 0);
    // Handles what drawing posted before the script goes on, so the next check sees the settled
    // field.
    PumpMessages();
    return 0;
}

int test_Pump(lua_State*)
{
    PumpMessages();
    return 0;
}

int test_HasField(lua_State* L)
{
    // Asks the input and not NamedField, which would raise an error in the very case where the
    // answer is false.
    lua_pushboolean(L, NamedInput(L).GetField() != nullptr);
    return 1;
}

int test_WindowText(lua_State* L)
{
    lua_pushstring(L, NamedField(L).GetWindowText());
    return 1;
}

int test_ExStyle(lua_State* L)
{
    // A double holds every 32-bit style exactly, while a signed 32-bit integer would turn negative
    // with the top bit set.
    lua_pushnumber(L, static_cast<double>(NamedField(L).GetExStyle()));
    return 1;
}

int test_Style(lua_State* L)
{
    lua_pushnumber(L, static_cast<double>(NamedField(L).GetStyle()));
    return 1;
}

// Sets the selection of the field, 0-based, as a user would.
int test_Select(lua_State* L)
{
    // Positions lie between characters: 0 and 3 select the first three.
    NamedField(L).SetSel(static_cast<int>(luaL_checknumber(L, 2)), static_cast<int>(luaL_checknumber(L, 3)));
    return 0;
}

int test_FirstVisibleLine(lua_State* L)
{
    // Meant for the multi-line "M", where the result is a line counted from 0. For a single-line
    // edit control Windows gives the first visible character instead.
    lua_pushnumber(L, static_cast<double>(NamedField(L).SendMessage(EM_GETFIRSTVISIBLELINE)));
    return 1;
}

int test_Type(lua_State* L)
{
    CQVSEditField& field = NamedField(L);
    // Sent, not posted, so each character is handled before the next; no key-down or key-up goes
    // with it. The cast keeps characters above 127 from being sign-extended: 0xE9 stays 0xE9 and
    // does not become 0xFFFFFFE9.
    for (const char* p = luaL_checkstring(L, 2); *p != 0; ++p)
        field.SendMessage(WM_CHAR, static_cast<unsigned char>(*p), 1);
    return 0;
}

int test_SetRedraw(lua_State* L)
{
    g_doc->GetRunState().m_bRedraw = lua_toboolean(L, 1);
    return 0;
}

const luaL_Reg kTestFunctions[] = {{"Paint", test_Paint},       {"Pump", test_Pump},
                                   {"HasField", test_HasField}, {"WindowText", test_WindowText},
                                   {"ExStyle", test_ExStyle},   {"Style", test_Style},
                                   {"Select", test_Select},     {"FirstVisibleLine", test_FirstVisibleLine},
                                   {"Type", test_Type},         {"SetRedraw", test_SetRedraw},
                                   {nullptr, nullptr}};

class InputLibraryTest : public ObjectLibraryFixture
{
protected:
    InputLibraryTest() : ObjectLibraryFixture(FALSE)
    {
        CQuorvelaEditFieldObject* masked = AddInput("I", {10, 10, 210, 33});
        masked->m_nInputStyle = CQuorvelaEditFieldObject::styleMasked;
        masked->m_strMaskText = "###-###";
        masked->m_strPlaceholder = "_";
        CQuorvelaEditFieldObject* multi = AddInput("M", {10, 50, 210, 110});
        multi->m_nMultiline = 1;
        AddInput("P", {10, 130, 210, 153})->m_nInputStyle = CQuorvelaEditFieldObject::stylePassword;
        RegisterTestFunctions(kTestFunctions);
    }

    // The input joins the page before the caller sets its style, mask or line mode. That order
    // works because no field exists until the first draw, so the settings are in place by the time
    // one is made.
    CQuorvelaEditFieldObject* AddInput(const char* name, const RECT& rect)
    {
        auto* input = new CQuorvelaEditFieldObject;
        input->m_strObjectName = name;
        input->m_rcRect = rect;
        page->m_objects.AddTail(input);
        return input;
    }
};

TEST_F(InputLibraryTest, EveryFunctionFindsChecksAndChangesItsInput)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/InputLibrary.lua"), kLocation);
}

}  // namespace
