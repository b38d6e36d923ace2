// The PDF and QuickTime libraries in-process. With the fake controls, Page1
// holds the PDF object "P" (a document that exists, at 320, 200), the
// QuickTime object "Q" (a movie that exists, at 100, 50) and the input field "Next", second
// in the tab order after "P"; the check files drive the fakes through the
// Test table and read what the controls were told. Without the controls
// the same objects show their placeholders and the calls say so.
#include "core/dialog/CPageDialogWnd.h"
#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/frame/CMainFrame.h"
#include "core/paths/ProjectPaths.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaEditFieldObject.h"
#include "objects/CQuorvelaPDFObject.h"
#include "objects/CQuorvelaQuickTimeObject.h"
#include "platform/afxwin/CCreateContext.h"
#include "platform/afxwin/CDC.h"
#include "platform/afxwin/COccManager.h"
#include "platform/afxwin/COleDispatchDriver.h"
#include "script/objects/PDFLibrary.h"
#include "script/objects/QuickTimeLibrary.h"
#include "tests/platform/afxwin/fakecontrols/FakeControls.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"
#include "ui/placeholder/CQZBrokenLinkPainter.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdio>
#include <memory>
#include <vector>

namespace {
const char kLocation[] = "Page1 -> On Show";
FakeControls* g_fakes = nullptr;
CWinApp* g_app = nullptr;

int test_Fake(lua_State* L)
{
    if (g_fakes != nullptr)
        g_fakes->Command(luaL_checkstring(L, 1));
    return 0;
}

// The calls the controls and their objects were given since the last look.
int test_Log(lua_State* L)
{
    static const char* const kCalls[] = {"put ", "get ", "call ", "movie ", "listeners ", "params "};
    lua_newtable(L);
    int n = 0;
    for (const std::string& line : g_fakes != nullptr ? g_fakes->Log() : std::vector<std::string>()) {
        for (const char* prefix : kCalls) {
            if (line.compare(0, strlen(prefix), prefix) == 0) {
                lua_pushlstring(L, line.data(), line.size());
                lua_rawseti(L, -2, ++n);
                break;
            }
        }
    }
    return 1;
}

// The application's own pumping: messages meet the windows' pre-translation.
int test_Pump(lua_State*)
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!g_app->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    return 0;
}

int test_Paint(lua_State*)
{
    g_view->Invalidate();
    g_view->UpdateWindow();
    return 0;
}

CQuorvelaBaseObject* Named(lua_State* L, int nPosition, int nType)
{
    CQuorvelaBaseObject* object = FindObjectByName(g_doc->GetCurrentPage(), luaL_checkstring(L, nPosition), nType);
    if (object == nullptr)
        luaL_error(L, "no object %s", lua_tostring(L, nPosition));
    return object;
}

// The name of the object whose control holds the focus, or nil.
int test_Focus(lua_State* L)
{
    const HWND hFocus = ::GetFocus();
    const CQuorvelaMenuPage* page = g_doc->GetCurrentPage();
    for (POSITION pos = page->m_objects.GetHeadPosition(); pos != nullptr;) {
        auto* object = static_cast<CQuorvelaBaseObject*>(page->m_objects.GetNext(pos));
        const CWnd* control = object->GetControlWnd(TRUE);
        if (control != nullptr && hFocus != nullptr &&
            (control->GetSafeHwnd() == hFocus || ::IsChild(control->GetSafeHwnd(), hFocus))) {
            lua_pushstring(L, object->m_strObjectName);
            return 1;
        }
    }
    lua_pushnil(L);
    return 1;
}

// A new PDF or QuickTime object at the end of the page, not yet painted.
int test_Add(lua_State* L)
{
    const CString kind = luaL_checkstring(L, 1);
    CQuorvelaBaseObject* object = nullptr;
    if (kind == "PDF")
        object = new CQuorvelaPDFObject;
    else
        object = new CQuorvelaQuickTimeObject;
    object->m_strObjectName = luaL_checkstring(L, 2);
    object->m_rcRect = {300, 250, 400, 330};
    g_doc->GetCurrentPage()->m_objects.AddTail(object);
    return 0;
}

// Object creation's store-only application of a table: the code and the
// changed flag.
int test_StoreOnly(lua_State* L)
{
    const CString kind = luaL_checkstring(L, 1);
    BYTE changed = 0, moved = 0, resized = 0, rectChanged = 0, reload = 0;
    int code = 0;
    if (kind == "PDF") {
        code = ApplyPDFProperties(Named(L, 2, CQuorvelaBaseObject::typePDF), L, 3, FALSE, changed, moved, resized,
                                  rectChanged);
    } else {
        code = ApplyQuickTimeProperties(Named(L, 2, CQuorvelaBaseObject::typeQuickTime), L, 3, FALSE, changed, moved,
                                        resized, rectChanged, reload);
    }
    lua_pushnumber(L, code);
    lua_pushboolean(L, changed);
    return 2;
}

// Draws the named objects again and again into a surface of their own, as
// the page's paints would: Test.Draw(times, name, type, name, type ...).
int test_Draw(lua_State* L)
{
    const int nTimes = static_cast<int>(luaL_checknumber(L, 1));
    CClientDC screen(g_view);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 600, 400);
    CBitmap* old = memory.SelectObject(&bitmap);
    for (int n = 0; n < nTimes; ++n) {
        for (int i = 2; i < lua_gettop(L); i += 2)
            Named(L, i, static_cast<int>(luaL_checknumber(L, i + 1)))->Draw(g_view, &memory, nullptr, 0);
    }
    memory.SelectObject(old);
    return 0;
}

// The ids the next PDF and QuickTime controls would get.
int test_NextIds(lua_State* L)
{
    CControlIdPools& pools = g_doc->GetControlIdPools();
    CUniqueWindowIDMgr* pdf = pools.GetPool(CQuorvelaBaseObject::typePDF);
    const int nPDF = pdf->Allocate();
    pdf->Release(nPDF);
    CUniqueWindowIDMgr* quickTime = pools.GetPool(CQuorvelaBaseObject::typeQuickTime);
    const int nQuickTime = quickTime->Allocate();
    quickTime->Release(nQuickTime);
    lua_pushnumber(L, nPDF);
    lua_pushnumber(L, nQuickTime);
    return 2;
}

// The QuickTime object's full-screen flag and visual state.
int test_QuickTimeState(lua_State* L)
{
    auto* movie = static_cast<CQuorvelaQuickTimeObject*>(Named(L, 1, CQuorvelaBaseObject::typeQuickTime));
    lua_pushboolean(L, movie->m_bFullScreen);
    lua_pushnumber(L, movie->m_nVisualState);
    return 2;
}

// The control window's rectangle in the page.
int test_ControlRect(lua_State* L)
{
    CQuorvelaBaseObject* object = Named(L, 1, static_cast<int>(luaL_checknumber(L, 2)));
    CWnd* control = object->GetControlWnd(TRUE);
    if (control == nullptr)
        return 0;
    CRect rect;
    control->GetWindowRect(rect);
    g_view->ScreenToClient(rect);
    PushRect(L, rect);
    return 1;
}

// An event of the QuickTime control with the id, as a dialog window's sink
// receives it: the event's dispatch id, then its arguments (numbers as
// 32-bit ints, texts, nil as empty).
int test_DialogEvent(lua_State* L)
{
    const UINT nId = static_cast<UINT>(luaL_checknumber(L, 1));
    const DISPID dispid = static_cast<DISPID>(luaL_checknumber(L, 2));
    const int nArgs = lua_gettop(L) - 2;
    std::vector<VARIANT> args(static_cast<size_t>(nArgs));
    for (int i = 0; i < nArgs; ++i) {
        VARIANT& arg = args[static_cast<size_t>(nArgs - 1 - i)];
        ::VariantInit(&arg);
        if (lua_type(L, i + 3) == LUA_TNUMBER) {
            arg.vt = VT_I4;
            arg.lVal = static_cast<LONG>(lua_tonumber(L, i + 3));
        } else if (lua_type(L, i + 3) == LUA_TSTRING) {
            arg.vt = VT_BSTR;
            arg.bstrVal = AfxAllocAnsiBstr(lua_tostring(L, i + 3));
        }
    }
    DISPPARAMS params{args.empty() ? nullptr : args.data(), nullptr, static_cast<UINT>(nArgs), 0};
    CPageDialogWnd dialog(g_doc);
    lua_pushboolean(L, dialog.OnEvent(nId, dispid, &params));
    for (VARIANT& arg : args)
        ::VariantClear(&arg);
    return 1;
}

const luaL_Reg kTestFunctions[] = {{"DialogEvent", test_DialogEvent},
                                   {"Draw", test_Draw},
                                   {"Fake", test_Fake},
                                   {"Log", test_Log},
                                   {"Pump", test_Pump},
                                   {"Paint", test_Paint},
                                   {"Focus", test_Focus},
                                   {"Add", test_Add},
                                   {"StoreOnly", test_StoreOnly},
                                   {"NextIds", test_NextIds},
                                   {"QuickTimeState", test_QuickTimeState},
                                   {"ControlRect", test_ControlRect},
                                   {nullptr, nullptr}};

// OLE and containment before the fixture's windows; the fake controls'
// classes for the test's life when it asks for them; the document and the
// movie in a folder of the test's own, which is the source folder.
class PlayerEnvironment
{
protected:
    explicit PlayerEnvironment(bool bFakes)
    {
        ::OleInitialize(nullptr);
        AfxEnableControlContainer();
        if (bFakes)
            m_fakes = std::make_unique<FakeControls>(TestPath(QZ_FAKE_CONTROLS_DLL).c_str());
        g_fakes = m_fakes.get();
        char temp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temp);
        m_strFolder = CString(temp) + "qz_pdf_quicktime_test";
        ::CreateDirectoryA(m_strFolder, nullptr);
        for (const char* name : kFiles) {
            if (FILE* file = std::fopen(m_strFolder + "\\" + name, "wb")) {
                std::fputs("data", file);
                std::fclose(file);
            }
        }
    }
    ~PlayerEnvironment()
    {
        g_fakes = nullptr;
        m_fakes.reset();
        for (const char* name : kFiles)
            ::DeleteFileA(m_strFolder + "\\" + name);
        ::RemoveDirectoryA(m_strFolder);
        ::OleUninitialize();
    }

    static constexpr const char* kFiles[] = {"doc.pdf", "other.pdf", "a.pdf", "movie.mov", "b.mov", "unplayable.mov"};
    std::unique_ptr<FakeControls> m_fakes;
    CString m_strFolder;
};

template <bool Fakes>
class PlayerLibraryTest : protected PlayerEnvironment, public ObjectLibraryFixture
{
protected:
    PlayerLibraryTest() : PlayerEnvironment(Fakes)
    {
        g_app = &app;
        SetSourceFolder(m_strFolder);
        auto* pdf = new CQuorvelaPDFObject;
        pdf->m_strObjectName = "P";
        pdf->m_strFile = "doc.pdf";
        pdf->m_rcRect = {320, 200, 520, 350};
        pdf->m_nTabIndex = 1;
        page->m_objects.AddTail(pdf);
        auto* movie = new CQuorvelaQuickTimeObject;
        movie->m_strObjectName = "Q";
        movie->m_strMovieFile = "movie.mov";
        movie->m_rcRect = {100, 50, 300, 200};
        movie->m_bUseBackgroundColor = 0;
        SetScripts(*movie);
        page->m_objects.AddTail(movie);
        auto* next = new CQuorvelaEditFieldObject;
        next->m_strObjectName = "Next";
        next->m_rcRect = {10, 300, 150, 325};
        next->m_nTabIndex = 2;
        page->m_objects.AddTail(next);
        RegisterTestFunctions(kTestFunctions);
        lua_State* L = doc.GetLuaState();
        lua_getglobal(L, "Test");
        lua_pushstring(L, m_strFolder);
        lua_setfield(L, -2, "Folder");
        lua_pop(L, 1);
    }
    ~PlayerLibraryTest() override { g_app = nullptr; }

    // Each event keeps its locals in the global `got`.
    static void SetScripts(CQuorvelaQuickTimeObject& movie)
    {
        movie.FindEvent("On Rate Change")->m_strScript = "got = {event = 'rate', rate = e_Rate}";
        movie.FindEvent("On Movie End")->m_strScript = "got = {event = 'end', this = this}";
        movie.FindEvent("On Error")->m_strScript =
            "got = {event = 'error', code = e_ErrorCode, origin = e_ErrorOrigin}";
        const char* const kPointer =
            "got = {event = '%s', button = e_Button, ctrl = e_Modifiers.ctrl, alt = e_Modifiers.alt, "
            "shift = e_Modifiers.shift, xo = e_XObject, yo = e_YObject, x = e_X, y = e_Y}";
        const char* const kEvents[][2] = {
            {"On Mouse Button Down", "down"}, {"On Mouse Button Up", "up"}, {"On Mouse Move", "move"}};
        for (const auto& event : kEvents) {
            CString script;
            script.Format(kPointer, event[1]);
            movie.FindEvent(event[0])->m_strScript = script;
        }
    }
};

using PlayersWithControls = PlayerLibraryTest<true>;
using PlayersWithoutControls = PlayerLibraryTest<false>;

TEST_F(PlayersWithControls, PDFFunctionsDriveTheReaderControl)
{
    ASSERT_TRUE(m_fakes->Loaded());
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/PDFLibrary.lua"), kLocation);
}

TEST_F(PlayersWithControls, QuickTimeFunctionsAndEventsDriveTheMovie)
{
    ASSERT_TRUE(m_fakes->Loaded());
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/QuickTimeLibrary.lua"), kLocation);
}

TEST_F(PlayersWithoutControls, CallsSayThereIsNoControlAndNoIdIsLost)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/PlayersWithoutControls.lua"), kLocation);
}

// A player that cannot be made asks for no paint again: the page's paints
// end, so a loop that handles waiting messages until none is left returns.
TEST_F(PlayersWithoutControls, OnePaintOfThePageIsTheLast)
{
    // Handles what waits, up to a bound a page that keeps asking reaches.
    const int kBound = 200;
    auto handleWaiting = [] {
        int nMessages = 0;
        MSG msg;
        for (; nMessages < kBound && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++nMessages) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        return nMessages;
    };
    EXPECT_LT(handleWaiting(), kBound);
    view->painted.clear();
    view->Invalidate();
    EXPECT_LT(handleWaiting(), kBound);
    EXPECT_EQ(view->painted.size(), 1u);
    EXPECT_FALSE(::GetUpdateRect(view->GetSafeHwnd(), nullptr, FALSE));
}

// The page shows, where each player would be, what the placeholder painter
// draws for it: the reader not installed, the movie's player not installed.
TEST_F(PlayersWithoutControls, ThePlaceholdersShowWhereThePlayersWouldBe)
{
    view->Invalidate();
    view->UpdateWindow();
    CClientDC screen(view);
    struct Expected
    {
        int nType;
        CRect rect;
        const char* file;
    } const expected[] = {{18, CRect(320, 200, 520, 350), "doc.pdf"}, {19, CRect(100, 50, 300, 200), "movie.mov"}};
    for (const Expected& e : expected) {
        // The painter's drawing over a white page, against the page's pixels.
        CDC memory;
        memory.CreateCompatibleDC(&screen);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&screen, 600, 400);
        CBitmap* old = memory.SelectObject(&bitmap);
        memory.FillSolidRect(0, 0, 600, 400, RGB(255, 255, 255));
        CQZBrokenLinkPainter painter;
        painter.SetTarget(e.nType, &e.rect, m_strFolder + "\\" + e.file);
        painter.m_nReason = 0;
        painter.Paint(&memory);
        int nDiffering = 0;
        for (int y = e.rect.top + 4; y < e.rect.bottom - 4; y += 3) {
            for (int x = e.rect.left + 4; x < e.rect.right - 4; x += 3) {
                if (memory.GetPixel(x, y) != screen.GetPixel(x, y))
                    ++nDiffering;
            }
        }
        memory.SelectObject(old);
        EXPECT_EQ(nDiffering, 0) << e.nType;
    }
}

}  // namespace
