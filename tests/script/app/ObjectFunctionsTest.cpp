// The object functions of the Page and DialogEx libraries in-process: Page1
// of a document holds, from the head of its list, Hotspot "A" (hidden),
// CheckBox "A" (with an extra event "On Custom"), Hotspot "H" (hidden and
// disabled), Hotspot "N" and the RadioButtons "R1" to "R3" of group "g"
// (values "1" to "3", captions "One" to "Three"). The view records what it
// repaints and makes the controls when it paints; the Lua check file
// reaches windows through the Test table.
#include "core/script/CLUAEngine.h"
#include "objects/CQuorvelaCheckBoxObject.h"
#include "objects/CQuorvelaHotspotObject.h"
#include "objects/CQuorvelaRadioButtonObject.h"
#include "tests/driver/GuiDriver.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"
#include "ui/messages/EngineMessages.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdint>
#include <string>
#include <thread>

namespace {

const char kLocation[] = "Page1 -> On Show";

std::string g_log;

double HandleNumber(HWND hWnd)
{
    return static_cast<double>(reinterpret_cast<uintptr_t>(hWnd));
}

// Paints the whole view now: the controls are made or placed.
int test_Show(lua_State*)
{
    g_view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return 0;
}

// The window with the keyboard focus, 0 for none.
int test_Focus(lua_State* L)
{
    lua_pushnumber(L, HandleNumber(::GetFocus()));
    return 1;
}

int test_Frame(lua_State* L)
{
    lua_pushnumber(L, HandleNumber(AfxGetMainWnd()->GetSafeHwnd()));
    return 1;
}

// The control of the page's object at that place of its list (from 1).
int test_Control(lua_State* L)
{
    const CObList& objects = g_doc->GetCurrentPage()->m_objects;
    const POSITION pos = objects.FindIndex(luaL_checkinteger(L, 1) - 1);
    if (pos == nullptr)
        return luaL_error(L, "no object %d", static_cast<int>(lua_tointeger(L, 1)));
    CWnd* control = static_cast<CQuorvelaBaseObject*>(objects.GetAt(pos))->GetControlWnd(TRUE);
    lua_pushnumber(L, HandleNumber(control != nullptr ? control->GetSafeHwnd() : nullptr));
    return 1;
}

int test_IsWindow(lua_State* L)
{
    lua_pushboolean(L, ::IsWindow(reinterpret_cast<HWND>(static_cast<uintptr_t>(luaL_checknumber(L, 1)))));
    return 1;
}

int test_TakePaintedRects(lua_State* L)
{
    g_view->UpdateWindow();
    return PushTakenPaintedRects(L, *g_view);
}

int test_Pump(lua_State* L)
{
    PumpMessages(static_cast<DWORD>(luaL_checkinteger(L, 1)));
    return 0;
}

int test_Log(lua_State* L)
{
    lua_pushstring(L, g_log.c_str());
    return 1;
}

const luaL_Reg kTestFunctions[] = {
    {"Show", test_Show},       {"Focus", test_Focus},       {"Frame", test_Frame},
    {"Control", test_Control}, {"IsWindow", test_IsWindow}, {"TakePaintedRects", test_TakePaintedRects},
    {"Pump", test_Pump},       {"Log", test_Log},           {nullptr, nullptr}};

class ObjectFunctionsTest : public ObjectLibraryFixture
{
protected:
    ObjectFunctionsTest()
    {
        g_log.clear();
        RegisterTestFunctions(kTestFunctions);
    }

    template <typename T>
    T* Add(const char* name, const RECT& rect)
    {
        T* object = new T;
        object->m_strObjectName = name;
        object->m_rcRect = rect;
        page->m_objects.AddTail(object);
        return object;
    }

    void AddTheObjects()
    {
        Add<CQuorvelaHotspotObject>("A", {10, 10, 60, 40})->m_bVisible = 0;
        Add<CQuorvelaCheckBoxObject>("A", {10, 50, 210, 67})->m_events.AddTail(new CQZEvent("On Custom", "", ""));
        CQuorvelaHotspotObject* hidden = Add<CQuorvelaHotspotObject>("H", {300, 10, 340, 40});
        hidden->m_bVisible = 0;
        hidden->m_bEnabled = 0;
        Add<CQuorvelaHotspotObject>("N", {300, 50, 340, 90});
        const char* const captions[] = {"One", "Two", "Three"};
        for (int i = 0; i < 3; ++i) {
            const std::string name = "R" + std::to_string(i + 1);
            auto* radio = Add<CQuorvelaRadioButtonObject>(name.c_str(), {10, 80 + 20 * i, 210, 97 + 20 * i});
            radio->m_strGroupID = "g";
            radio->m_strValue = std::to_string(i + 1).c_str();
            radio->m_strText = captions[i];
        }
    }

    // Runs a script as an event runs: "" when it ran to its end, else its error.
    std::string Run(const std::string& script)
    {
        doc.GetScriptEngine().SetRunningLocation(kLocation);
        lua_State* L = doc.GetLuaState();
        if (luaL_loadstring(L, script.c_str()) == 0 && lua_pcall(L, 0, 0, 0) == 0)
            return "";
        std::string error = lua_tostring(L, -1);
        lua_pop(L, 1);
        return error;
    }
};

TEST_F(ObjectFunctionsTest, PageFunctionsActOnTheFirstObjectOfTheNameOnThePage)
{
    AddTheObjects();
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/ObjectFunctions.lua"), kLocation);
}

TEST_F(ObjectFunctionsTest, WithoutAPageOrADialogEveryFunctionGivesItsEmptyAnswer)
{
    AddTheObjects();
    const std::string calls[][2] = {
        {"ClickObject", "{'H'}"},
        {"DeleteObject", "{'H'}"},
        {"EnumerateObjects", "{}"},
        {"GetFocus", "{}"},
        {"GetObjectType", "{'H'}"},
        {"GetObjectScript", "{'H', 'On Click'}"},
        {"SetObjectScript", "{'H', 'On Click', 'x'}"},
        {"SetObjectZOrder", "{'H', 0}"},
        {"SetFocus", "{'H'}"},
        {"GetRadioValue", "{'g'}"},
        {"SetRadioValue", "{'1', 'g'}"},
    };
    const std::string answers[] = {"{}", "{}", "{nil, n = 1}", "{''}",         "{-1}", "{''}",
                                   "{}", "{}", "{}",           "{nil, n = 1}", "{}"};
    std::string pageChecks, dialogChecks;
    for (size_t i = 0; i < sizeof(answers) / sizeof(answers[0]); ++i) {
        pageChecks += "check{'Page." + calls[i][0] + "', " + calls[i][1] + ", " + answers[i] + ", 1301}\n";
        dialogChecks += "check{'DialogEx." + calls[i][0] + "', " + calls[i][1] + ", " + answers[i] + ", 5001}\n";
    }
    // No dialog is open: DialogEx never reaches the page's objects.
    EXPECT_TRUE(luacheck::RunText(doc.GetLuaState(), "nodialog.lua", dialogChecks));
    doc.GetPageNavigator().SetCurrentPage(nullptr, 0);
    EXPECT_TRUE(luacheck::RunText(doc.GetLuaState(), "nopage.lua",
                                  pageChecks + "check{'Page.Redraw', {}, {}, 0}\n"
                                               "check{'Page.FireEvent', {1, 'On Event'}, {}, 0}"));
    doc.GetPageNavigator().SetCurrentPage(page, 0);
    EXPECT_EQ(page->m_objects.GetCount(), 7);
    // Deleting needs the page view to repaint in as well.
    view->DestroyWindow();
    view = nullptr;
    g_view = nullptr;
    EXPECT_TRUE(luacheck::RunText(doc.GetLuaState(), "noview.lua",
                                  "check{'Page.DeleteObject', {'H'}, {}, 1301}\n"
                                  "check{'Page.GetObjectType', {'H'}, {8}, 0}"));
    EXPECT_EQ(page->m_objects.GetCount(), 7);
}

// A created object's area is redrawn only while redrawing is on; a windowed
// kind's control comes with that paint.
TEST_F(ObjectFunctionsTest, CreationRedrawsTheNewAreaOnlyWhileRedrawingIsOn)
{
    EXPECT_TRUE(luacheck::RunText(
        doc.GetLuaState(), "create.lua",
        "check{'Application.SetRedraw', {false}, {}, 0}\n"
        "Test.TakePaintedRects()\n"
        "check{'Page.CreateObject', {8, 'Quiet', {X = 10, Y = 20, Width = 30, Height = 40}}, {}, 0}\n"
        "expect(Test.TakePaintedRects(), nil, 'nothing painted while redrawing is off')\n"
        "check{'Application.SetRedraw', {true}, {}, 0}\n"
        "Test.TakePaintedRects()\n"
        "check{'Page.CreateObject', {8, 'Loud', {X = 100, Y = 20, Width = 30, Height = 40}}, {}, 0}\n"
        "expect(Test.TakePaintedRects(), {{100, 20, 130, 60}}, 'the new area painted')\n"
        "check{'Page.CreateObject', {7, 'Field', {X = 200, Y = 20, Width = 80, Height = 20}}, {}, 0}\n"
        "expect(Test.IsWindow(Test.Control(3)), true, 'the field made by the paint')\n"
        "check{'Page.EnumerateObjects', {}, {{'Quiet', 'Loud', 'Field'}}, 0}\n"));
}

TEST_F(ObjectFunctionsTest, AClickOnItselfFromItsOwnClickEndsInOneReportedError)
{
    CQuorvelaHotspotObject* self = Add<CQuorvelaHotspotObject>("Self", {10, 10, 60, 40});
    self->FindEvent("On Click")->m_strScript =
        "depth = (depth or 0) + 1\r\nPage.ClickObject(this)\r\nback = (back or 0) + 1";
    qzdrv::MessageBoxInfo box;
    std::thread reader([&box] {
        box = qzdrv::WaitForMessageBox(GetCurrentProcessId());
        if (box.hwnd != nullptr)
            qzdrv::PressButton(box.hwnd, "OK");
    });
    const std::string result = Run("Page.ClickObject('Self')");
    reader.join();
    EXPECT_EQ(result, "");
    EXPECT_EQ(box.caption, "Error");
    // Lua's own limit of nested calls stops the deepest run before it starts.
    EXPECT_EQ(box.text, "Error: chunk has too many syntax levels");
    // Every run above it goes on to its end.
    EXPECT_EQ(Run("assert(depth > 100 and back == depth, depth .. ' ' .. tostring(back))"), "");
}

// A Plugin object without its plug-in: the instance pointer is all it needs
// to be found.
class CFakePluginObject : public CQuorvelaBaseObject
{
public:
    explicit CFakePluginObject(uintptr_t instance)
        : CQuorvelaBaseObject(typePlugin, {0, 0, 10, 10}), m_instance(instance)
    {
        m_events.AddTail(new CQZEvent("On Event", "", ""));
    }
    CWnd* GetControlWnd(BOOL) const override { return nullptr; }
    const void* GetPluginInstance() const override { return reinterpret_cast<const void*>(m_instance); }

private:
    uintptr_t m_instance;
};

TEST_F(ObjectFunctionsTest, FireEventFindsAPluginByEveryBitOfItsInstanceAndEndsItsPrefixWithOneSemicolon)
{
    const uint64_t wide = 0x123456789AB0ULL;
    auto* plugin = new CFakePluginObject(static_cast<uintptr_t>(wide));
    plugin->m_strObjectName = "P\"1";
    plugin->FindEvent("On Event")->m_strScript = "seen = debug.getinfo(1, 'S').source";
    page->m_objects.AddTail(plugin);
    const std::string location = "--@@Page1 -> P\"1 -> ON EVENT\r\n";
    const std::string script = "seen = debug.getinfo(1, 'S').source";
    struct Case
    {
        const char* call;
        std::string source;  // nil: nothing ran
    } cases[] = {
        {"Page.FireEvent(0x123456789AB0, 'ON EVENT', 'local e_A = 1;;')",
         "local this=\"P\\\"1\";local e_A = 1;" + location + script},
        {"Page.FireEvent(0x123456789AB0, 'ON EVENT', '')", "local this=\"P\\\"1\";" + location + script},
        {"Page.FireEvent(0x123456789AB0, 'ON EVENT')", "local this=\"P\\\"1\";" + location + script},
        {"Page.FireEvent(0x123456789AB0 + 0.7, 'ON EVENT', 'local e_B = 2')",
         "local this=\"P\\\"1\";local e_B = 2;" + location + script},
        {"Page.FireEvent(0x123456789AB0, 'On Missing')", "nil"},
        {"Page.FireEvent(0, 'On Event')", "nil"},
        {"Page.FireEvent(2^64, 'On Event')", "nil"},
        {"Page.FireEvent(0/0, 'On Event')", "nil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        ASSERT_EQ(Run(std::string("seen = nil Application.SetLastError(77) ") + c.call), "");
        EXPECT_EQ(doc.GetScriptEngine().GetLastErrorCode(), 0);
        EXPECT_EQ(Run("got = tostring(seen)"), "");
        lua_getglobal(doc.GetLuaState(), "got");
        EXPECT_EQ(std::string(lua_tostring(doc.GetLuaState(), -1)), c.source);
        lua_pop(doc.GetLuaState(), 1);
    }
    // Only the low 32 bits: another instance, where pointers are wider.
    if (sizeof(void*) > 4) {
        ASSERT_EQ(Run("seen = nil Page.FireEvent(0x56789AB0, 'On Event') got = tostring(seen)"), "");
        lua_getglobal(doc.GetLuaState(), "got");
        EXPECT_STREQ(lua_tostring(doc.GetLuaState(), -1), "nil");
        lua_pop(doc.GetLuaState(), 1);
    }
    EXPECT_NE(Run("Page.FireEvent(1)").find(": 2 arguments required."), std::string::npos);
}

// Records what reaches it, and its end, in a log the test keeps.
class CLoggingObject : public CQuorvelaBaseObject
{
public:
    CLoggingObject() : CQuorvelaBaseObject(typeHotspot, {100, 100, 200, 150}) { AddPointerEvents(); }
    ~CLoggingObject() override { g_log += "freed;"; }
    CWnd* GetControlWnd(BOOL) const override { return nullptr; }
    void OnLButtonUp(CWnd*, int, int) override
    {
        FireEvent("On Click", ThisPrefix());
        // Still whole after its own script deleted it.
        g_log += "clicked " + std::string(m_strObjectName.GetString()) + ";";
    }
    void OnBarButtonUp(CWnd*, int, int) override { g_log += "bar up;"; }
};

TEST_F(ObjectFunctionsTest, AnObjectDeletedByItsOwnClickEndsAfterItsHandlerAndLeavesTheView)
{
    auto* object = new CLoggingObject;
    object->m_strObjectName = "Gone";
    object->FindEvent("On Click")->m_strScript = "Page.DeleteObject(this)";
    page->m_objects.AddTail(object);
    // It holds the mouse for a scroll bar, as a Paragraph's part would.
    view->SendMessage(WM_QZ_BEGINOBJECTCAPTURE, reinterpret_cast<WPARAM>(object), 2);
    ASSERT_EQ(view->SendMessage(WM_QZ_GETCAPTUREMODE), 2);

    object->OnLButtonUp(view, 120, 120);
    EXPECT_EQ(g_log, "clicked Gone;");
    EXPECT_EQ(page->m_objects.GetCount(), 0);
    EXPECT_EQ(view->SendMessage(WM_QZ_GETCAPTUREMODE), -1) << "the view let the deleted object go";
    PumpMessages(200);
    EXPECT_EQ(g_log, "clicked Gone;freed;");
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(120, 120));
    EXPECT_EQ(g_log, "clicked Gone;freed;");
}

TEST_F(ObjectFunctionsTest, DeletedObjectsWaitWhileAScriptRuns)
{
    auto* object = new CLoggingObject;
    object->m_strObjectName = "Gone";
    page->m_objects.AddTail(object);
    // A modal wait inside the script handles the messages: nothing is freed.
    doc.RunEventScript("Page.DeleteObject('Gone') Test.Pump(150) logInside = Test.Log()", kLocation, "");
    EXPECT_EQ(Run("assert(logInside == '', logInside)"), "");
    EXPECT_EQ(page->m_objects.GetCount(), 0);
    PumpMessages(200);
    EXPECT_EQ(g_log, "freed;");
}

}  // namespace
