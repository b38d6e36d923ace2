// The CheckBox and RadioButton libraries in-process: Page1 of a document
// holds the check boxes "C" (caption "Agree") and "D", the radio buttons
// "R1", "R2" and "R3" of group "g" (values "1" to "3") and "S" of group "G".
// The view records what it repaints and makes the controls when it paints;
// the Lua check files reach the controls through the Test table.
#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/frame/CMainFrame.h"
#include "core/script/CLUAEngine.h"
#include "objects/CQuorvelaCheckBoxObject.h"
#include "objects/CQuorvelaRadioButtonObject.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"
#include "ui/checkradio/CQVSCheckControl.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdint>

namespace {
// Lua check scripts drive real check box and radio button controls through a small table of C
// functions, and the results are compared with what the stored objects and the live windows hold.
// The fixture puts the objects on the page and registers those functions; each function then finds
// its object again by name on the current page. Stored values can be read at once, but a live
// control has to be made by a paint first. The last test runs without the fixture, so the library
// calls meet no document.
const char kLocation[] = "Page1 -> On Show";

// luaL_error leaves through Lua's error handling and does not return, so the dereference is
// reached only with a real object. The cast gives null for an unknown name as well as for an
// object of another type, so both end in the same message.
CQuorvelaCheckObject& NamedObject(lua_State* L)
{
    CQuorvelaBaseObject* object = FindObjectByNameAnyType(g_doc->GetCurrentPage(), luaL_checkstring(L, 1));
    auto* check = dynamic_cast<CQuorvelaCheckObject*>(object);
    if (check == nullptr)
        luaL_error(L, "no check box or radio button %s", lua_tostring(L, 1));
    return *check;
}

// Paints the whole view now: the controls are made or placed.
int test_Show(lua_State*)
{
    g_view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return 0;
}

int test_Handle(lua_State* L)
{
    // Window handles have 32 significant bits, so a Lua number holds one exactly and a script can
    // compare two of them.
    lua_pushnumber(L, static_cast<double>(reinterpret_cast<uintptr_t>(NamedObject(L).GetControlHwnd())));
    return 1;
}

// The control's caption, check state, font height and rectangle in the view.
int test_Control(lua_State* L)
{
    CQVSCheckControl* control = NamedObject(L).GetLiveControl();
    // No result at all, which a script's assignment sees as nil.
    if (control == nullptr)
        return 0;
    lua_createtable(L, 0, 4);
    lua_pushstring(L, control->GetText());
    lua_setfield(L, -2, "Text");
    lua_pushnumber(L, static_cast<double>(control->SendMessage(BM_GETCHECK)));
    lua_setfield(L, -2, "Check");
    // Zeroed first, because WM_GETFONT answers null for the system font; GetObject then fills
    // nothing and the height reads 0.
    LOGFONTA font{};
    ::GetObjectA(reinterpret_cast<HFONT>(control->SendMessage(WM_GETFONT)), sizeof(font), &font);
    lua_pushnumber(L, font.lfHeight);
    lua_setfield(L, -2, "FontHeight");
    CRect rect;
    control->GetWindowRect(&rect);
    // GetWindowRect answers in screen coordinates, which depend on where the frame stands; the
    // view's do not.
    g_view->ScreenToClient(&rect);
    PushRect(L, rect);
    lua_setfield(L, -2, "Rect");
    // The low word holds the button's own style bits; the general window styles above it are
    // dropped.
    lua_pushnumber(L, static_cast<double>(control->GetStyle() & 0xFFFF));
    lua_setfield(L, -2, "Style");
    lua_pushboolean(L, control->IsWindowEnabled());
    lua_setfield(L, -2, "Enabled");
    lua_pushboolean(L, control->IsWindowVisible());
    lua_setfield(L, -2, "Visible");
    return 1;
}

int test_Click(lua_State* L)
{
    CQVSCheckControl* control = NamedObject(L).GetLiveControl();
    if (control == nullptr)
        luaL_error(L, "%s is not shown", lua_tostring(L, 1));
    // Sent, not posted: the click has been handled by the time the script goes on.
    control->SendMessage(BM_CLICK);
    return 0;
}

int test_Rect(lua_State* L)
{
    PushRect(L, NamedObject(L).m_rcRect);
    return 1;
}

int test_Stored(lua_State* L)
{
    lua_pushnumber(L, NamedObject(L).m_nChecked);
    return 1;
}

int test_TakePaintedRects(lua_State* L)
{
    // Paints still pending are carried out first, or their rectangles would turn up only in a
    // later call.
    g_view->UpdateWindow();
    return PushTakenPaintedRects(L, *g_view);
}

int test_SetRedraw(lua_State* L)
{
    // In Lua only nil and false count as false, so a 0 passed here switches redrawing on.
    g_doc->GetRunState().m_bRedraw = lua_toboolean(L, 1);
    return 0;
}

int test_Hide(lua_State* L)
{
    NamedObject(L).DestroyControl();
    return 0;
}

// The null pair ends the list, so new entries go before it.
const luaL_Reg kTestFunctions[] = {{"Show", test_Show},
                                   {"Handle", test_Handle},
                                   {"Control", test_Control},
                                   {"Click", test_Click},
                                   {"Rect", test_Rect},
                                   {"Stored", test_Stored},
                                   {"TakePaintedRects", test_TakePaintedRects},
                                   {"SetRedraw", test_SetRedraw},
                                   {"Hide", test_Hide},
                                   {nullptr, nullptr}};

class CheckRadioLibraryTest : public ObjectLibraryFixture
{
protected:
    // Each box is 17 pixels high and the tops are 20 apart, so "C" covers 20 to 37 and "D" starts
    // at 40: no rectangle overlaps the next. The groups "g" and "G" differ only in case.
    CheckRadioLibraryTest()
    {
        Add(new CQuorvelaCheckBoxObject, "C", 20, "Agree", "");
        Add(new CQuorvelaCheckBoxObject, "D", 40, "Other", "");
        Add(new CQuorvelaRadioButtonObject, "R1", 60, "One", "g");
        Add(new CQuorvelaRadioButtonObject, "R2", 80, "Two", "g");
        Add(new CQuorvelaRadioButtonObject, "R3", 100, "Three", "g");
        Add(new CQuorvelaRadioButtonObject, "S", 120, "Sole", "G");
        RegisterTestFunctions(kTestFunctions);
    }

    void Add(CQuorvelaCheckObject* object, const char* name, int top, const char* text, const char* group)
    {
        object->m_strObjectName = name;
        object->m_rcRect = {10, top, 210, top + 17};
        object->m_strText = text;
        // Check boxes have no group, so the one passed for them is ignored.
        if (auto* radio = dynamic_cast<CQuorvelaRadioButtonObject*>(object)) {
            radio->m_strGroupID = group;
            // The value is the last character of the name: "R2" gets "2", and "S" gets "S".
            radio->m_strValue = CString(name).Right(1);
        }
        page->m_objects.AddTail(object);
    }
};

TEST_F(CheckRadioLibraryTest, EveryCheckBoxFunctionFindsChecksAndChangesItsBox)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/CheckBoxLibrary.lua"), kLocation);
}

TEST_F(CheckRadioLibraryTest, EveryRadioButtonFunctionFindsChecksAndChangesItsGroup)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/RadioButtonLibrary.lua"), kLocation);
}

// A row gives the function, its arguments, the expected results and the expected error code.
// CheckBox.SetText expects 9999 even with no arguments, so the document counts before the
// arguments do. RadioButton.SetText expects 1100 instead, and both SetChecked calls expect 0.
TEST(CheckRadioLibrary, WithoutADocumentNothingIsFoundAndTheSettersSay9999)
{
    CLUAEngine engine;
    EXPECT_TRUE(luacheck::RunText(engine.GetState(), "nodoc.lua",
                                  "check{'CheckBox.SetText', {'C', 'x'}, {}, 9999}\n"
                                  "check{'CheckBox.SetText', {}, {}, 9999}\n"
                                  "check{'CheckBox.SetProperties', {'C', {Text = 'x'}}, {}, 9999}\n"
                                  "check{'CheckBox.GetChecked', {'C'}, {false}, 0}\n"
                                  "check{'CheckBox.SetChecked', {'C'}, {}, 0}\n"
                                  "check{'CheckBox.GetText', {'C'}, {''}, 1100}\n"
                                  "check{'RadioButton.SetChecked', {'R'}, {}, 0}\n"
                                  "check{'RadioButton.GetText', {'R'}, {''}, 1100}\n"
                                  "check{'RadioButton.SetText', {'R', 'x'}, {}, 1100}"));
}

}  // namespace
