// The ListBox and ComboBox libraries in-process: Page1 of a document holds
// the list boxes "L", "S" (sorted), "C" (a check list) and "M" (multiple
// selection) and the combo boxes "Combo" (a drop-down list with stored
// entries) and "Edit" (a drop-down with an edit field). The list checks run
// before the controls exist, as "On Preload" scripts do, and again with
// them shown; the combo checks need the controls. A script's changes to a
// shown control reach the screen once its turn is over.
#include "core/document/CRuntimeDoc.h"
#include "core/frame/CMainFrame.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaComboBoxObject.h"
#include "objects/CQuorvelaListBoxObject.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"
#include "platform/afxwin/CCheckListBox.h"
#include "tests/driver/GuiDriver.h"
#include "ui/lists/CQZComboBox.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace {
const char kLocation[] = "Page1 -> On Show";

BOOL g_shown = FALSE;

int test_Shown(lua_State* L)
{
    lua_pushboolean(L, g_shown);
    return 1;
}

int test_SetRedraw(lua_State* L)
{
    g_doc->GetRunState().m_bRedraw = lua_toboolean(L, 1);
    return 0;
}

const luaL_Reg kTestFunctions[] = {{"Shown", test_Shown}, {"SetRedraw", test_SetRedraw}, {nullptr, nullptr}};

void SetEvent(CQuorvelaBaseObject& object, LPCTSTR pszEvent, LPCTSTR pszScript)
{
    object.FindEvent(pszEvent)->m_strScript = pszScript;
}

class ListComboLibraryTest : public ObjectLibraryFixture
{
protected:
    ListComboLibraryTest() : ObjectLibraryFixture(FALSE, CRect(0, 0, 700, 500))
    {
        g_shown = FALSE;
        int top = 10;
        for (const char* name : {"L", "S", "C", "M"}) {
            auto* list = new CQuorvelaListBoxObject;
            list->m_strObjectName = name;
            list->m_rcRect = {10, top, 210, top + 80};
            list->m_bSort = name[0] == 'S';
            list->m_nListBoxType = name[0] == 'C' ? 1 : 0;
            list->m_bMultipleSelection = name[0] == 'M';
            SetEvent(*list, "On Select", "selects[this] = (selects[this] or 0) + 1");
            SetEvent(*list, "On Check", "checks[this] = (checks[this] or 0) + 1");
            page->m_objects.AddTail(list);
            top += 90;
        }
        auto* combo = new CQuorvelaComboBoxObject;
        combo->m_strObjectName = "Combo";
        combo->m_rcRect = {300, 10, 450, 31};
        combo->m_items.AddItem("one", "1", 0, FALSE);
        combo->m_items.AddItem("two", "", 0, FALSE);
        SetEvent(*combo, "On Select", "selections[#selections + 1] = e_Selection");
        page->m_objects.AddTail(combo);
        auto* edit = new CQuorvelaComboBoxObject;
        edit->m_strObjectName = "Edit";
        edit->m_nComboStyle = CQuorvelaComboBoxObject::styleDropDown;
        edit->m_rcRect = {300, 60, 450, 81};
        page->m_objects.AddTail(edit);
        RegisterTestFunctions(kTestFunctions);
    }

    // The page's windowed objects make their controls, as its paint does.
    void ShowControls()
    {
        for (POSITION pos = page->m_objects.GetHeadPosition(); pos != nullptr;)
            static_cast<CQuorvelaBaseObject*>(page->m_objects.GetNext(pos))->Draw(view, nullptr, nullptr, 0);
        g_shown = TRUE;
    }

    // The pixels of the window's client area that are not white, once it
    // has handled the paint it has to.
    static int Ink(CWnd& window)
    {
        window.UpdateWindow();
        return qzdrv::CountInk(qzdrv::CaptureClient(window.GetSafeHwnd()));
    }
    // The window on the display with nothing drawn on its white, looked at
    // until it shows so: a control made a moment ago may not be there yet.
    static bool ShowsBlank(CWnd& window)
    {
        return qzdrv::ShowsBlank(qzdrv::CaptureOwnClientUntil(window.GetSafeHwnd(), qzdrv::ShowsBlank));
    }

    CQuorvelaBaseObject* Object(LPCTSTR pszName) const
    {
        for (POSITION pos = page->m_objects.GetHeadPosition(); pos != nullptr;) {
            auto* object = static_cast<CQuorvelaBaseObject*>(page->m_objects.GetNext(pos));
            if (object->m_strObjectName == pszName)
                return object;
        }
        return nullptr;
    }
};

TEST_F(ListComboLibraryTest, ListBoxFunctionsWorkOnTheItemsBeforeThePageIsShown)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/ListBoxLibrary.lua"), "Page1 -> On Preload");
}

TEST_F(ListComboLibraryTest, ListBoxFunctionsKeepTheShownControlsInStepAndRaiseTheirEvents)
{
    ShowControls();
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/ListBoxLibrary.lua"), kLocation);
    // The controls, made again by the next paint, show the item list.
    ShowControls();
    auto* sorted = static_cast<CQuorvelaListBoxObject*>(Object("S"));
    CWnd* control = sorted->GetControlWnd(TRUE);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->SendMessage(LB_GETCOUNT), sorted->m_items.GetItemCount());
}

// An "On Select" that selects again nests 32 events deep; the selection
// past that raises none and no error, so every script runs to its end.
TEST_F(ListComboLibraryTest, ASelectThatSelectsAgainStopsNestingWithoutAnError)
{
    SetEvent(*Object("L"), "On Select",
             "depth = depth + 1 if not pcall(ListBox.SelectItem, this, 1) then failed = depth end ended = ended + 1");
    ShowControls();
    EXPECT_TRUE(luacheck::RunText(doc.GetLuaState(), "nesting.lua",
                                  "depth, ended = 0, 0\n"
                                  "ListBox.AddItem(\"L\", \"x\")\n"
                                  "check{\"ListBox.SelectItem\", {\"L\", 1}, {}, 0}\n"
                                  "expect({depth, ended, failed}, {32, 32, nil}, \"32 events, each to its end\")\n",
                                  kLocation));
}

TEST_F(ListComboLibraryTest, ComboBoxEntryFunctionsNeedTheControl)
{
    EXPECT_TRUE(luacheck::RunText(doc.GetLuaState(), "preload.lua",
                                  "check{\"ComboBox.AddItem\", {\"Combo\", \"x\"}, {-1}, 0}\n"
                                  "check{\"ComboBox.GetCount\", {\"Combo\"}, {-1}, 0}\n"
                                  "check{\"ComboBox.GetItemText\", {\"Combo\", 1}, {\"\"}, 0}\n"
                                  "check{\"ComboBox.DeleteItem\", {\"Combo\", 1}, {}, 0}\n"
                                  "check{\"ComboBox.GetSelected\", {\"Combo\"}, {-1}, 0}\n"
                                  "check{\"ComboBox.GetText\", {\"Combo\"}, {\"\"}, 0}\n",
                                  "Page1 -> On Preload"));
}

TEST_F(ListComboLibraryTest, ComboBoxFunctionsWorkOnTheShownControl)
{
    ShowControls();
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/ComboBoxLibrary.lua"), kLocation);
}

// Entries a script added come back with their data and the selection when
// the control is made again; stored entries outside the window stay.
TEST_F(ListComboLibraryTest, ComboBoxEntriesSurviveTheControl)
{
    ShowControls();
    auto* combo = static_cast<CQuorvelaComboBoxObject*>(Object("Combo"));
    CQZComboBox* control = combo->GetControl();
    const int added = control->AddString("added");
    ASSERT_TRUE(control->AttachEntryData(added, "data"));
    control->SetCurSel(added);
    combo->DestroyControl();
    EXPECT_EQ(combo->m_items.GetItemCount(), 3);
    EXPECT_EQ(combo->m_items.GetItemData(3), "data");
    EXPECT_TRUE(combo->m_items.IsItemSelected(3));
    combo->Draw(view, nullptr, nullptr, 0);
    ASSERT_TRUE(combo->HasControl());
    EXPECT_EQ(combo->GetControl()->GetCurSel(), 2);
    ASSERT_NE(combo->GetControl()->GetEntryData(0), nullptr);
    EXPECT_EQ(*combo->GetControl()->GetEntryData(0), "1");
    EXPECT_EQ(combo->GetControl()->GetEntryData(1), nullptr);
}

// A new control shows the item list: of several selected items in a
// single-selection list the last is selected, a check list shows the checks,
// and both paint with the object's background.
TEST_F(ListComboLibraryTest, NewControlsShowTheItemsAndTheObjectsColours)
{
    auto* plain = static_cast<CQuorvelaListBoxObject*>(Object("L"));
    auto* checks = static_cast<CQuorvelaListBoxObject*>(Object("C"));
    for (auto* list : {plain, checks}) {
        for (const char* text : {"a", "b", "c"})
            list->m_items.AddItem(text, "", 1, FALSE);
        list->m_items.SelectItem(1);
        list->m_items.SelectItem(3);
        list->m_items.SetItemCheck(2, 2);
        list->m_crBackground = RGB(255, 0, 0);
    }
    ShowControls();
    for (auto* list : {plain, checks}) {
        CWnd* control = list->GetControlWnd(TRUE);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->SendMessage(LB_GETCURSEL), 2);
        control->UpdateWindow();
        RECT client;
        control->GetClientRect(&client);
        HDC dc = ::GetDC(control->GetSafeHwnd());
        EXPECT_EQ(::GetPixel(dc, client.right - 3, client.bottom - 3), RGB(255, 0, 0))
            << list->m_strObjectName.GetString();
        ::ReleaseDC(control->GetSafeHwnd(), dc);
    }
    auto* checkControl = static_cast<CCheckListBox*>(checks->GetControlWnd(TRUE));
    EXPECT_EQ(checkControl->GetCheck(0), 1);
    EXPECT_EQ(checkControl->GetCheck(1), 2);
    // The user's check reaches the items before "On Check".
    ASSERT_EQ(luaL_dostring(doc.GetLuaState(), "selects, checks = {}, {}"), 0);
    checkControl->SetCheck(0, 0);
    checkControl->GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(checkControl->GetDlgCtrlID(), CLBN_CHKCHANGE),
                                           reinterpret_cast<LPARAM>(checkControl->GetSafeHwnd()));
    EXPECT_EQ(checks->m_items.GetItemCheck(1), 0);
    lua_getglobal(doc.GetLuaState(), "checks");
    lua_getfield(doc.GetLuaState(), -1, "C");
    EXPECT_EQ(lua_tonumber(doc.GetLuaState(), -1), 1);
    lua_pop(doc.GetLuaState(), 2);
}

// Style 0 without a selected entry shows the first, style 1 and style 2
// (any other style is a drop-down list) differ only in the first choice.
TEST_F(ListComboLibraryTest, ADropDownListWithoutASelectionShowsItsFirstEntry)
{
    const struct
    {
        int style;
        int selected;
    } cases[] = {{0, 0}, {1, CB_ERR}, {2, CB_ERR}};
    auto* combo = static_cast<CQuorvelaComboBoxObject*>(Object("Combo"));
    for (const auto& c : cases) {
        combo->DestroyControl();
        combo->m_items.DeselectItem(-1);
        combo->m_nComboStyle = c.style;
        combo->Draw(view, nullptr, nullptr, 0);
        ASSERT_TRUE(combo->HasControl());
        EXPECT_EQ(combo->GetControl()->GetCurSel(), c.selected) << c.style;
        EXPECT_EQ((combo->GetControl()->GetStyle() & 3) == CBS_DROPDOWN, c.style == 1) << c.style;
    }
}

// However the script's turn ends, even with its control made again in it,
// the shown list has every entry on screen after the turn: not before it,
// and with the scroll range of its entries.
TEST_F(ListComboLibraryTest, AScriptsFillIsDrawnOnceItsTurnIsOver)
{
    const struct
    {
        const char* pszEnd;
        bool bRuns;
    } cases[] = {
        {"", true},
        {"error(\"stopped\")", false},
        {"ListBox.SelectItem(this, 40)", true},
        {"ListBox.SetProperties(this, {Border = 1})", true},
    };
    ShowControls();
    lua_State* L = doc.GetLuaState();
    ASSERT_EQ(luaL_dostring(L, "selects, checks = {}, {}"), 0);
    for (const char* pszName : {"L", "C"}) {
        auto* list = static_cast<CQuorvelaListBoxObject*>(Object(pszName));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(pszName) + ": " + c.pszEnd);
            list->m_items.DeleteAll();
            list->RefillControl();
            PumpMessages();
            CWnd* before = list->GetControlWnd(TRUE);
            ASSERT_NE(before, nullptr);
            ASSERT_TRUE(ShowsBlank(*before));
            const std::string script = std::string("local this = \"") + pszName +
                                       "\" for i = 1, 40 do ListBox.AddItem(this, \"Entry \" .. i) end " + c.pszEnd;
            EXPECT_EQ(luaL_dostring(L, script.c_str()) == 0, c.bRuns);
            lua_settop(L, 0);
            if (list->GetControlWnd(TRUE) == before) {
                EXPECT_EQ(Ink(*before), 0) << "drawn before the turn was over";
            }
            // The page's paint makes a control given up in the turn again.
            ShowControls();
            PumpMessages();
            CWnd* control = list->GetControlWnd(TRUE);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->SendMessage(LB_GETCOUNT), 40);
            EXPECT_GT(Ink(*control), 0);
            SCROLLINFO info = {};
            info.cbSize = sizeof(info);
            info.fMask = SIF_RANGE;
            ::GetScrollInfo(control->GetSafeHwnd(), SB_VERT, &info);
            EXPECT_EQ(info.nMax, 39);
        }
    }
}

// A combo box's new entries and selection are read back at once, and its
// edit field shows the selection once the turn is over.
TEST_F(ListComboLibraryTest, AComboBoxShowsAScriptsChangesOnceItsTurnIsOver)
{
    ShowControls();
    PumpMessages();
    auto* edit = static_cast<CQuorvelaComboBoxObject*>(Object("Edit"));
    CWnd* field = &edit->GetControl()->m_edit;
    ASSERT_TRUE(::IsWindow(field->GetSafeHwnd()));
    ASSERT_TRUE(ShowsBlank(*field));
    EXPECT_TRUE(luacheck::RunText(doc.GetLuaState(), "fill.lua",
                                  "selections = {}\n"
                                  "for i = 1, 40 do ComboBox.AddItem(\"Edit\", \"Entry \" .. i) end\n"
                                  "ComboBox.SetSelected(\"Edit\", 40)\n"
                                  "check{\"ComboBox.GetCount\", {\"Edit\"}, {40}, 0}\n"
                                  "check{\"ComboBox.GetText\", {\"Edit\"}, {\"Entry 40\"}, 0}\n",
                                  kLocation));
    PumpMessages();
    EXPECT_GT(Ink(*field), 0);
}

}  // namespace
