// The Hotspot library and the object-library frame in-process: Page1 of a
// document holds the hotspots "Go" and "Spare" and, for the tab order and
// the lookups by type, objects of a test-only windowed kind (an EDIT). The
// view records what it repaints; the Lua check files read it through the
// Test table.
#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/frame/CMainFrame.h"
#include "core/view/CRuntimeView.h"
#include "core/script/CLUAEngine.h"
#include "objects/CQuorvelaHotspotObject.h"
#include "script/objects/HotspotLibrary.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"
#include "ui/font/CQZFont.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

namespace {
const char kLocation[] = "Page1 -> On Show";

// A windowed kind the engine does not have: an Input-typed object whose
// control is a plain EDIT, so that it can take the focus.
class CTestEditObject : public CQuorvelaBaseObject
{
public:
    // The EDIT is made at once, not on a first draw, so pParent must already have its window.
    // WS_TABSTOP marks it as a tab stop for Windows, while m_nTabIndex holds the place in the
    // order the page keeps for itself.
    CTestEditObject(CWnd* pParent, const char* pszName, int nTabIndex, const RECT& rect)
        : CQuorvelaBaseObject(typeInput, rect)
    {
        m_strObjectName = pszName;
        m_nTabIndex = nTabIndex;
        m_edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, pParent, 0);
    }
    // The flag is ignored, so the same control comes back for either value. The cast is needed
    // because the method is const and its callers want a window they can act on, such as SetFocus
    // in test_Focus.
    CWnd* GetControlWnd(BOOL) const override { return const_cast<CEdit*>(&m_edit); }

private:
    // Held by value, so the control lives exactly as long as its object.
    CEdit m_edit;
};

// Looks on the current page whatever the object's type. luaL_error does not return, so callers may
// use the result without a null test.
CQuorvelaBaseObject* NamedObject(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    CQuorvelaBaseObject* object = FindObjectByNameAnyType(g_doc->GetCurrentPage(), name);
    if (object == nullptr)
        luaL_error(L, "no object %s", name);
    return object;
}

int test_VisualState(lua_State* L)
{
    lua_pushinteger(L, NamedObject(L)->m_nVisualState);
    return 1;
}

// Writes the member directly and asks for no repaint, so the call leaves the list of painted areas
// as it was.
int test_SetVisualState(lua_State* L)
{
    NamedObject(L)->m_nVisualState = static_cast<int>(luaL_checkinteger(L, 2));
    return 0;
}

int test_Rect(lua_State* L)
{
    PushRect(L, NamedObject(L)->m_rcRect);
    return 1;
}

// The areas painted since the last call, in order; nil for none.
int test_TakePaintedRects(lua_State* L)
{
    return PushTakenPaintedRects(L, *g_view);
}

int test_SetRedraw(lua_State* L)
{
    // Lua's rules of truth apply: nil, false and a left-out argument turn redrawing off, but the
    // number 0 turns it on.
    g_doc->GetRunState().m_bRedraw = lua_toboolean(L, 1);
    return 0;
}

// The frame's own ways of reading and applying tables, on a hotspot that
// for the test also carries a font and colours: every shared key.
CQZFont* g_font = nullptr;
// One slot for each of the four colour keys in kEveryKey. The fixture does not reset them, so
// colours applied in one test are still here in the next one of the same process.
COLORREF g_colors[4] = {};

// Takes the hotspot's own target and adds the two groups it lacks. The target holds pointers, so
// font and colour keys change g_font and g_colors, not the hotspot.
PropertyTarget EveryGroupTarget(CQuorvelaBaseObject& object)
{
    PropertyTarget target = HotspotPropertyTarget(object);
    target.pFont = g_font;
    target.pColors = g_colors;
    return target;
}

void FinishWithSounds(PropertyApplication& app)
{
    ApplyDeferredSoundFiles(app);
}

// The array has no closing null entry, unlike the function tables below. A shared key left out
// here is not reached by any function of the Frame table.
const PropertyKey* const kEveryKey[] = {&kKeyObjectName,
                                        &kKeyEnabled,
                                        &kKeyVisible,
                                        &kKeyX,
                                        &kKeyY,
                                        &kKeyWidth,
                                        &kKeyHeight,
                                        &kKeyTooltipText,
                                        &kKeyCursor,
                                        &kKeyHighlightSound,
                                        &kKeyHighlightSoundFile,
                                        &kKeyClickSound,
                                        &kKeyClickSoundFile,
                                        &kKeyFontName,
                                        &kKeyFontSize,
                                        &kKeyFontWeight,
                                        &kKeyFontItalic,
                                        &kKeyFontUnderline,
                                        &kKeyFontStrikeout,
                                        &kKeyFontAntiAlias,
                                        &kKeyFontScript,
                                        &kKeyColorNormal,
                                        &kKeyColorHighlight,
                                        &kKeyColorDown,
                                        &kKeyColorDisabled,
                                        &kKeyResizeLeft,
                                        &kKeyResizeTop,
                                        &kKeyResizeRight,
                                        &kKeyResizeBottom,
                                        &kKeyWindowHandle};
// Joins the target builder, the key list and the closing sound step. frame_Apply takes only the
// keys from it and builds its target itself, so it does not hand over FinishWithSounds.
const PropertyKind kEveryGroup = {EveryGroupTarget, MakePropertyKeyList(kEveryKey), FinishWithSounds};

// Libraries of the hotspot's type that differ in their frame.
const ObjectLibrary kRedrawing = {CQuorvelaBaseObject::typeHotspot, nullptr, TRUE};
// "Go" and "Spare" are of this class, so they fit by type and by class.
const ObjectLibrary kClassChecked = {CQuorvelaBaseObject::typeHotspot, RUNTIME_CLASS(CQuorvelaHotspotObject), FALSE};
// A class that no hotspot has: "Go" fits by name and type, and only the class differs.
const ObjectLibrary kOtherClass = {CQuorvelaBaseObject::typeHotspot, RUNTIME_CLASS(CQZFont), FALSE};

int frame_Get(lua_State* L)
{
    return ObjectGetProperties(L, kClassChecked, kEveryGroup);
}
int frame_GetOtherClass(lua_State* L)
{
    return ObjectGetProperties(L, kOtherClass, kEveryGroup);
}
int frame_Walk(lua_State* L)
{
    return ObjectSetProperties(L, kRedrawing, byKeyWalk, kEveryGroup);
}
int frame_LookUp(lua_State* L)
{
    return ObjectSetProperties(L, kClassChecked, byKeyLookup, kEveryGroup);
}
int frame_LookUpOtherClass(lua_State* L)
{
    return ObjectSetProperties(L, kOtherClass, byKeyLookup, kEveryGroup);
}

// The applier contract through script: Frame.Apply(name or nil, table, live)
// gives the code and the four flags, which start as 7.
int frame_Apply(lua_State* L)
{
    // An explicit nil skips the lookup. Both nil and a name that finds nothing lead to an empty
    // target, which lets a script try the applier with no object behind it.
    CQuorvelaBaseObject* object = lua_isnil(L, 1) ? nullptr : ObjectFind(L, kRedrawing, lua_tostring(L, 1), FALSE);
    // 7 is neither TRUE nor FALSE, so a flag the applier leaves alone can be told from one it
    // sets. The check without a document expects 1126, 7, 7, 7, 7: an error code and four
    // untouched flags.
    BYTE flags[4] = {7, 7, 7, 7};
    const PropertyTarget target = object != nullptr ? EveryGroupTarget(*object) : PropertyTarget();
    const int code = ApplyPropertiesByLookup(target, L, 2, lua_toboolean(L, 3), kEveryGroup.keys, flags[0], flags[1],
                                             flags[2], flags[3]);
    lua_pushinteger(L, code);
    for (BYTE flag : flags)
        lua_pushinteger(L, flag);
    return 5;
}

int test_Focus(lua_State* L)
{
    // The name must be that of an object with a control, such as one of the edits, because the
    // pointer is used at once.
    NamedObject(L)->GetControlWnd(TRUE)->SetFocus();
    return 0;
}

// The name of the object whose control has the focus, or nil.
int test_FocusName(lua_State* L)
{
    const CQuorvelaMenuPage* page = g_doc->GetCurrentPage();
    for (POSITION pos = page->m_objects.GetHeadPosition(); pos != nullptr;) {
        auto* object = static_cast<CQuorvelaBaseObject*>(page->m_objects.GetNext(pos));
        const CWnd* control = object->GetControlWnd(TRUE);
        // The null test passes over objects without a control. ::GetFocus knows only the calling
        // thread's windows, which is enough because the edits are made on the test's own thread.
        if (control != nullptr && control->GetSafeHwnd() == ::GetFocus()) {
            lua_pushstring(L, object->m_strObjectName);
            return 1;
        }
    }
    // Reached when the focus is on something other than a control of this page.
    lua_pushnil(L);
    return 1;
}

const luaL_Reg kTestFunctions[] = {{"VisualState", test_VisualState},
                                   {"SetVisualState", test_SetVisualState},
                                   {"Rect", test_Rect},
                                   {"TakePaintedRects", test_TakePaintedRects},
                                   {"Focus", test_Focus},
                                   {"FocusName", test_FocusName},
                                   {"SetRedraw", test_SetRedraw},
                                   {nullptr, nullptr}};

// Used in two ways: the fixture registers it through ObjectRegisterLibrary, which adds the
// visibility functions, and the test without a document through plain luaL_register, which does
// not. The null pair ends the table for both.
const luaL_Reg kFrameFunctions[] = {
    {"Get", frame_Get},       {"GetOtherClass", frame_GetOtherClass},       {"Walk", frame_Walk},
    {"LookUp", frame_LookUp}, {"LookUpOtherClass", frame_LookUpOtherClass}, {"Apply", frame_Apply},
    {nullptr, nullptr}};

class HotspotLibraryTest : public ObjectLibraryFixture
{
protected:
    HotspotLibraryTest() : ObjectLibraryFixture(FALSE)
    {
        // The Lua functions are plain C functions with no way to the fixture, so they reach its
        // font through this global. The member is already constructed when the body runs.
        g_font = &font;
        // The rectangle is left, top, right, bottom: 110 - 10 gives a width of 100 and 70 - 20 a
        // height of 50. HotspotEngineTest.cpp runs the same HotspotLibrary.lua on a page with
        // these values, so a change to "Go" or "Spare" must be made in both places.
        AddHotspot("Go", {10, 20, 110, 70}, [](CQuorvelaHotspotObject& go) {
            go.m_strTooltipText = "Next";
            go.m_nCursor = 3;
            go.m_nHighlightSound = 2;
            go.m_strHighlightSoundFile = "over.ogg";
        });
        AddHotspot("Spare", {200, 100, 240, 130}, [](CQuorvelaHotspotObject&) {});
        // The list order differs from the tab order on purpose of the checks: by list "Tab5" comes
        // before "Tab1", by index the visible and enabled edits run 1, 2, 5. The hidden 3 and the
        // disabled 4 lie in the gap, and -1 stands outside the sequence.
        const struct
        {
            const char* name;
            int tabIndex;
            bool visible, enabled;
        } edits[] = {{"Tab5", 5, true, true},   {"Tab1", 1, true, true},     {"Tab2", 2, true, true},
                     {"NoTab", -1, true, true}, {"Hidden3", 3, false, true}, {"Disabled4", 4, true, false}};
        // Steps of 30 for edits 20 high: the first covers 150 to 170, the sixth 300 to 320, so
        // none overlap. They start at x = 300, clear of "Spare", which ends at 240.
        int top = 150;
        for (const auto& e : edits) {
            auto* edit = new CTestEditObject(view, e.name, e.tabIndex, {300, top, 400, top + 20});
            // Only the object's flags change. The EDIT of "Hidden3" was still created with
            // WS_VISIBLE and that of "Disabled4" without WS_DISABLED, so code that is to pass over
            // them has to read the flags.
            edit->m_bVisible = e.visible;
            edit->m_bEnabled = e.enabled;
            page->m_objects.AddTail(edit);
            top += 30;
        }
        RegisterTestFunctions(kTestFunctions);
        // Frame.SetVisible and Frame.IsVisible come bound to the redrawing library.
        ObjectRegisterLibrary(doc.GetLuaState(), "Frame", kFrameFunctions, kRedrawing, {kObjectVisibilityFunctions});
        // Drops the library table left on the stack, so the scripts start with a balanced one.
        lua_pop(doc.GetLuaState(), 1);
    }

    // The font goes away with the fixture; clearing the pointer keeps later tests, which may use
    // the Frame functions without a fixture, from reaching a dead object.
    ~HotspotLibraryTest() override { g_font = nullptr; }

    // The setup runs after the name and rectangle are set and before the hotspot joins the page,
    // so it may override either, and the page gets the hotspot complete.
    template <typename Setup>
    void AddHotspot(const char* name, const RECT& rect, Setup setup)
    {
        auto* hotspot = new CQuorvelaHotspotObject;
        hotspot->m_strObjectName = name;
        hotspot->m_rcRect = rect;
        setup(*hotspot);
        page->m_objects.AddTail(hotspot);
    }

    CQZFont font;
};

// googletest builds a new fixture for each TEST_F, so every check file starts with "Go" and
// "Spare" as the constructor made them, whatever an earlier file changed.
TEST_F(HotspotLibraryTest, EveryFunctionFindsChecksAndChangesItsHotspot)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/HotspotLibrary.lua"), kLocation);
}

TEST_F(HotspotLibraryTest, StatesRedrawsAndTabOrderFollowTheScript)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/HotspotStates.lua"), kLocation);
}

TEST_F(HotspotLibraryTest, TheFrameReadsAndAppliesEverySharedKeyGroup)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/ObjectFrame.lua"), kLocation);
}

// Without a document every lookup finds nothing; the key lookup says 9999.
TEST(ObjectFrame, WithoutADocumentObjectsAreNotFound)
{
    // A bare engine, without the fixture and its document. The Hotspot table is not registered
    // here, as the engine brings it along; only Frame has to be added.
    CLUAEngine engine;
    luaL_register(engine.GetState(), "Frame", kFrameFunctions);
    lua_pop(engine.GetState(), 1);
    // Each check gives the function, its arguments, the expected results and, where there is one,
    // the error code. The n = 1 in {nil, n = 1} states the count, since a table holding just nil
    // has length 0.
    EXPECT_TRUE(luacheck::RunText(engine.GetState(), "nodoc.lua",
                                  "check{\"Frame.LookUp\", {\"Go\", {X = 1}}, {}, 9999}\n"
                                  "check{\"Frame.LookUp\", {}, {}, 9999}\n"
                                  "check{\"Frame.Walk\", {\"Go\", {X = 1}}, {}, 1100}\n"
                                  "check{\"Hotspot.GetPos\", {\"Go\"}, {nil, n = 1}, 1100}\n"
                                  "check{\"Hotspot.SetPos\", {\"Go\", 1, 2}, {}, 1100}\n"
                                  "check{\"Hotspot.IsEnabled\", {\"Go\"}, {false}, 1100}\n"
                                  "check{\"Frame.Apply\", {nil, {}, true}, {1126, 7, 7, 7, 7}}"));
}

// Each library's common functions, in the order GetPos GetSize IsEnabled
// SetEnabled SetPos SetSize IsVisible SetVisible GetText: c bound from the
// frame's tables, o the library's own, - none.
TEST(ObjectFrame, LibrariesTakeTheCommonFunctionsTheyLackFromTheFrame)
{
    // The position of a name here is the position of its letter in the strings below. "cccccc---"
    // for Hotspot means the first six are bound from the frame, while IsVisible, SetVisible and
    // GetText are missing.
    const char* const kCommonNames[] = {"GetPos",  "GetSize",   "IsEnabled",  "SetEnabled", "SetPos",
                                        "SetSize", "IsVisible", "SetVisible", "GetText"};
    const struct
    {
        const char* library;
        const char* functions;
    } cases[] = {
        {"Button", "cccccccco"},    {"CheckBox", "cccccccco"}, {"ComboBox", "cccccocco"},    {"Hotspot", "cccccc---"},
        {"Image", "cccccccc-"},     {"Input", "ccccccccc"},    {"Label", "cccccccco"},       {"ListBox", "cccccccc-"},
        {"Paragraph", "cccccccco"}, {"Progress", "cccccccco"}, {"RadioButton", "ccccccccc"}, {"RichText", "cccccccco"},
        {"Tree", "cccccccc-"},
    };
    CLUAEngine engine;
    lua_State* L = engine.GetState();
    for (const auto& c : cases) {
        std::string found;
        lua_getglobal(L, c.library);
        for (const char* name : kCommonNames) {
            lua_getfield(L, -1, name);
            if (lua_isnil(L, -1))
                found += '-';
            else if (lua_getupvalue(L, -1, 1) != nullptr) {
                // A bound function is told by its first upvalue. lua_getupvalue pushes the value
                // only when there is one, so the extra pop belongs to this branch alone.
                found += 'c';
                lua_pop(L, 1);
            } else
                found += 'o';
            lua_pop(L, 1);
        }
        // With the library table gone the stack is as before the case, which keeps the -1 indexes
        // right for the next one.
        lua_pop(L, 1);
        EXPECT_EQ(c.functions, found) << c.library;
    }
}

}  // namespace
