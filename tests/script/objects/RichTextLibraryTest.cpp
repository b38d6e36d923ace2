// The RichText library in-process: Page1 of a document holds the rich
// texts "Doc" (editable, 300 x 24: one line shows, so ten lines scroll far) and "Far",
// which lies beyond the view and so has no control until a script moves it
// in. The check file types, presses keys, clicks links, pumps messages and
// reads what the control and the object hold through the Test table.
#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/frame/CMainFrame.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaRichTextObject.h"
#include "platform/afxwin/CCreateContext.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdint>

namespace {
const char kLocation[] = "Page1 -> On Show";

CQuorvelaRichTextObject& NamedText(lua_State* L)
{
    auto* text = static_cast<CQuorvelaRichTextObject*>(
        FindObjectByName(g_doc->GetCurrentPage(), luaL_checkstring(L, 1), CQuorvelaBaseObject::typeRichText));
    if (text == nullptr)
        luaL_error(L, "no rich text %s", lua_tostring(L, 1));
    return *text;
}

CQZRichEditCtrl& NamedEdit(lua_State* L)
{
    CQZRichEditCtrl* edit = NamedText(L).GetLiveControl();
    if (edit == nullptr)
        luaL_error(L, "no control");
    return *edit;
}

int test_Pump(lua_State*)
{
    PumpMessages();
    g_view->UpdateWindow();
    return 0;
}

// A key press (down and up) as the keyboard gives it.
int test_Key(lua_State* L)
{
    CQZRichEditCtrl& edit = NamedEdit(L);
    const WPARAM key = static_cast<WPARAM>(luaL_checkinteger(L, 2));
    edit.SendMessage(WM_KEYDOWN, key, 1);
    edit.SendMessage(WM_KEYUP, key, 0xC0000001);
    return 0;
}

int test_Type(lua_State* L)
{
    CQZRichEditCtrl& edit = NamedEdit(L);
    for (const char* p = luaL_checkstring(L, 2); *p != '\0'; ++p)
        edit.SendMessage(WM_CHAR, static_cast<BYTE>(*p), 1);
    return 0;
}

// The link notification of a button-down on the range, as the control
// sends it to its parent.
int test_ClickLink(lua_State* L)
{
    CQZRichEditCtrl& edit = NamedEdit(L);
    ENLINK link = {};
    link.nmhdr.hwndFrom = edit.GetSafeHwnd();
    link.nmhdr.idFrom = static_cast<UINT_PTR>(edit.GetDlgCtrlID());
    link.nmhdr.code = EN_LINK;
    link.msg = WM_LBUTTONDOWN;
    link.chrg.cpMin = static_cast<LONG>(luaL_checkinteger(L, 2));
    link.chrg.cpMax = static_cast<LONG>(luaL_checkinteger(L, 3));
    g_view->SendMessage(WM_NOTIFY, link.nmhdr.idFrom, reinterpret_cast<LPARAM>(&link));
    return 0;
}

int test_FirstVisibleLine(lua_State* L)
{
    lua_pushinteger(L, NamedEdit(L).GetFirstVisibleLine());
    return 1;
}

// The stored document and whether it goes into a new control as RTF.
int test_Stored(lua_State* L)
{
    const CQuorvelaRichTextObject& text = NamedText(L);
    lua_pushstring(L, text.m_strRTFText);
    lua_pushboolean(L, text.m_bTextIsRTF);
    return 2;
}

// The edit menu's enabled commands, in the menu's order.
int test_MenuState(lua_State* L)
{
    const CQZRichEditCtrl::MenuState state = NamedEdit(L).GetMenuState();
    const BOOL flags[] = {state.bUndo, state.bCut, state.bCopy, state.bPaste, state.bDelete, state.bSelectAll};
    for (BOOL flag : flags)
        lua_pushboolean(L, flag);
    return 6;
}

int test_Window(lua_State* L)
{
    const HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(luaL_checknumber(L, 1)));
    lua_pushboolean(L, ::IsWindow(hwnd));
    lua_pushboolean(L, ::IsWindowVisible(hwnd));
    return 2;
}

int test_HasVScroll(lua_State* L)
{
    lua_pushboolean(L, (NamedEdit(L).GetStyle() & WS_VSCROLL) != 0);
    return 1;
}

int test_Focused(lua_State* L)
{
    lua_pushboolean(L, ::GetFocus() == NamedEdit(L).GetSafeHwnd());
    return 1;
}

int test_TakePaintedRects(lua_State* L)
{
    return PushTakenPaintedRects(L, *g_view);
}

int test_SetRedraw(lua_State* L)
{
    g_doc->GetRunState().m_bRedraw = lua_toboolean(L, 1);
    return 0;
}

const luaL_Reg kTestFunctions[] = {{"Pump", test_Pump},
                                   {"Key", test_Key},
                                   {"Type", test_Type},
                                   {"ClickLink", test_ClickLink},
                                   {"FirstVisibleLine", test_FirstVisibleLine},
                                   {"Stored", test_Stored},
                                   {"MenuState", test_MenuState},
                                   {"Window", test_Window},
                                   {"HasVScroll", test_HasVScroll},
                                   {"Focused", test_Focused},
                                   {"TakePaintedRects", test_TakePaintedRects},
                                   {"SetRedraw", test_SetRedraw},
                                   {nullptr, nullptr}};

class RichTextLibraryTest : public ObjectLibraryFixture
{
protected:
    RichTextLibraryTest()
    {
        AddText("Doc", {10, 20, 310, 44}, [](CQuorvelaRichTextObject& text) {
            text.m_bReadOnly = 0;
            text.m_events.FindEvent("On Key")->m_strScript =
                "keys = keys or {}; keys[#keys + 1] = e_Key;"
                "if e_Key == 113 then RichText.SetProperties(this, {VScrollbar = false}) end";
            text.m_events.FindEvent("On Link")->m_strScript = "link = {e_Min, e_Max, e_Link, this}";
            text.m_events.FindEvent("On Focus")->m_strScript = "focuses = (focuses or 0) + 1";
        });
        AddText("Far", {5000, 20, 5300, 120}, [](CQuorvelaRichTextObject&) {});
        PaintView();
        RegisterTestFunctions(kTestFunctions);
    }

    template <typename Setup>
    void AddText(const char* name, const RECT& rect, Setup setup)
    {
        auto* text = new CQuorvelaRichTextObject;
        text->m_strObjectName = name;
        text->m_rcRect = rect;
        setup(*text);
        page->m_objects.AddTail(text);
    }
};

TEST_F(RichTextLibraryTest, EveryFunctionFindsChecksAndChangesItsDocument)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/RichTextLibrary.lua"), kLocation);
}

}  // namespace
