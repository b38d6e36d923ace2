// The Page library in-process, inside a main frame with a page view: page
// requests are read off the view's queue (posted) or caught by the view
// (sent) instead of being performed, the test then shows the page itself as
// the view would. Covered: the page history, the end of the script after a
// request, the preview notice, page timers on the frame and the view's size.
#include "core/dialog/CPageDialogWnd.h"
#include "core/dialog/CPageDialogWndStack.h"
#include "core/document/CRuntimeDoc.h"
#include "core/frame/CMainFrame.h"
#include "core/script/CLUAEngine.h"
#include "core/view/CRuntimeView.h"
#include "platform/afxwin/CCreateContext.h"
#include "tests/driver/GuiDriver.h"
#include "ui/messages/EngineMessages.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace {

const char* const kPageNames[] = {"Alpha", "Beta", "Gamma", "404"};
const char* const kClickLocation = "Alpha -> Button1 -> On Click";

// Takes the page requests sent to it; posted ones stay in the queue, as the
// test never dispatches them.
class CRecordingView : public CRuntimeView
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_QZ_JUMPTOPAGE)
            return CRuntimeView::WindowProc(message, wParam, lParam);
        sent += "send " + std::to_string(wParam) + (lParam == 1 ? "" : " unforced") + ";";
        return 0;
    }

    std::string sent;
};

std::string Join(const CStringList& list)
{
    std::string text;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        text += (text.empty() ? "" : ",") + std::string(list.GetNext(pos).GetString());
    return text;
}

void Fill(CStringList& list, const char* names)
{
    list.RemoveAll();
    std::string rest = names;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        list.AddTail(rest.substr(0, comma).c_str());
        rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    }
}

BOOL CALLBACK TakeStaticIcon(HWND child, LPARAM found)
{
    if (qzdrv::WindowClass(child) != "Static" || (::GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
        return TRUE;
    *reinterpret_cast<HICON*>(found) = reinterpret_cast<HICON>(::SendMessageA(child, STM_GETICON, 0, 0));
    return FALSE;
}

// The icon a message box shows; null when it shows none.
HICON MessageBoxIcon(HWND box)
{
    HICON icon = nullptr;
    ::EnumChildWindows(box, TakeStaticIcon, reinterpret_cast<LPARAM>(&icon));
    return icon;
}

class PageLibraryTest : public ::testing::Test
{
protected:
    PageLibraryTest()
    {
        for (const char* name : kPageNames) {
            doc.GetProject().m_pages.push_back(std::make_unique<CQuorvelaMenuPage>());
            doc.GetProject().m_pages.back()->m_strName = name;
        }
        frame = new CMainFrame;
        CCreateContext context;
        context.m_pCurrentDoc = &doc;
        if (!frame->LoadFrame(0, WS_OVERLAPPEDWINDOW, nullptr, &context))
            return;
        app.m_pMainWnd = frame;
        view = new CRecordingView;
        if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 321, 123), frame, AFX_IDW_PANE_FIRST))
            view = nullptr;
    }

    ~PageLibraryTest() override
    {
        app.m_pMainWnd = nullptr;
        if (::IsWindow(frame->GetSafeHwnd()))
            frame->DestroyWindow();
    }

    void SetUp() override
    {
        ASSERT_TRUE(::IsWindow(frame->GetSafeHwnd()));
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(g_pRuntimeView, view);
    }

    void Show(int index) { doc.GetPageNavigator().SetCurrentPage(doc.GetPage(index), index); }

    void SetHistory(const char* back, const char* forward)
    {
        CStringList backList, forwardList;
        Fill(backList, back);
        Fill(forwardList, forward);
        doc.GetPageNavigator().SetHistory(backList, forwardList);
    }

    // Runs a script as the event at the location runs: "" when it ran to
    // its end, else its error ("__NOREPORT__" for the silent end).
    std::string Run(const std::string& script, const char* location = kClickLocation)
    {
        doc.GetScriptEngine().SetRunningLocation(location);
        lua_State* L = doc.GetLuaState();
        if (luaL_loadstring(L, script.c_str()) == 0 && lua_pcall(L, 0, 0, 0) == 0)
            return "";
        std::string error = lua_tostring(L, -1);
        lua_pop(L, 1);
        return error;
    }

    int LastError() const { return doc.GetScriptEngine().GetLastErrorCode(); }

    // The requests that reached the view since the last call, in order for
    // each kind: sent ones first, then the posted ones.
    std::string TakeRequests()
    {
        if (view == nullptr)
            return "";
        std::string requests = view->sent;
        view->sent.clear();
        MSG msg;
        while (::PeekMessageA(&msg, view->GetSafeHwnd(), WM_QZ_JUMPTOPAGE, WM_QZ_JUMPTOPAGE, PM_REMOVE))
            requests += "post " + std::to_string(msg.wParam) + (msg.lParam == 1 ? "" : " unforced") + ";";
        return requests;
    }

    std::string History() const
    {
        const CPageNavigator& navigator = doc.GetPageNavigator();
        return Join(navigator.GetBackHistory()) + " | " + Join(navigator.GetForwardHistory());
    }

    CWinApp app;
    CRuntimeDoc doc;
    CMainFrame* frame = nullptr;
    CRecordingView* view = nullptr;
};

// One call from a given page and history, and everything it left behind.
struct RequestCase
{
    const char* script;
    int shown;  // -1: no page shown yet
    const char* back;
    const char* forward;
    const char* location;
    bool ends;  // the rest of the script is abandoned
    int code;
    const char* requests;
    const char* history;  // "back | forward" afterwards
};

class PageRequestTest : public PageLibraryTest
{
public:
    void RunCase(const RequestCase& c)
    {
        SCOPED_TRACE(std::string(c.script) + " on page " + std::to_string(c.shown) + " at " + c.location);
        if (c.shown < 0)
            doc.GetPageNavigator().SetCurrentPage(nullptr, 0);  // where the document starts
        else
            Show(c.shown);
        SetHistory(c.back, c.forward);
        Run("_NoExitScriptOnPageJump = nil Application.SetLastError(77) reached = false");
        EXPECT_EQ(Run(std::string(c.script) + "\nreached = true", c.location), c.ends ? "__NOREPORT__" : "");
        EXPECT_EQ(Run("assert(reached == " + std::string(c.ends ? "false" : "true") + ")"), "");
        EXPECT_EQ(LastError(), c.code);
        EXPECT_EQ(TakeRequests(), c.requests);
        EXPECT_EQ(History(), c.history);
    }
};

TEST_F(PageRequestTest, JumpFindsThePageRecordsTheHistoryAndEndsTheScript)
{
    const char* preload = "Beta -> On Preload";
    const RequestCase cases[] = {
        {"Page.Jump('Beta')", 0, "", "Gamma", kClickLocation, true, 0, "post 1;", "Alpha | "},
        {"Page.Jump('gAMMA')", 1, "Alpha", "", kClickLocation, true, 0, "post 2;", "Alpha,Beta | "},
        {"Page.Jump(404)", 0, "", "", kClickLocation, true, 0, "post 3;", "Alpha | "},
        {"Page.Jump('Missing')", 0, "Gamma", "Beta", kClickLocation, false, 1300, "", "Gamma | Beta"},
        // The shown page shows again, without a history entry; the name
        // compares exactly there.
        {"Page.Jump('Alpha')", 0, "Gamma", "Beta", kClickLocation, true, 0, "post 0;", "Gamma | Beta"},
        {"Page.Jump('ALPHA')", 0, "", "", kClickLocation, true, 0, "post 0;", "Alpha | "},
        {"Page.Jump('Beta')", -1, "", "", "Project -> On Startup", true, 0, "post 1;", " | "},
        {"_NoExitScriptOnPageJump = true Page.Jump('Beta')", 0, "", "", kClickLocation, false, 0, "post 1;",
         "Alpha | "},
        {"_NoExitScriptOnPageJump = 1 Page.Jump('Beta')", 0, "", "", kClickLocation, true, 0, "post 1;", "Alpha | "},
        // Inside a page change the new page must show before it goes on.
        {"Page.Jump('Gamma')", 1, "Alpha", "", preload, true, 0, "send 2;", "Alpha,Beta | "},
        {"Page.Navigate(2)", 1, "Alpha", "", preload, true, 0, "post 2;", "Alpha,Beta | "},
    };
    for (const RequestCase& c : cases)
        RunCase(c);
}

TEST_F(PageRequestTest, NavigateMovesThroughThePagesAndTheHistory)
{
    const RequestCase cases[] = {
        {"Page.Navigate(0)", 2, "", "Beta", kClickLocation, true, 0, "post 0;", "Gamma | "},
        {"Page.Navigate(1)", 0, "", "", kClickLocation, true, 0, "post 3;", "Alpha | "},
        {"Page.Navigate(2)", 0, "", "", kClickLocation, true, 0, "post 1;", "Alpha | "},
        {"Page.Navigate(3)", 2, "", "", kClickLocation, true, 0, "post 1;", "Gamma | "},
        // A move onto the shown page shows it again and adds no entry.
        {"Page.Navigate(0)", 0, "Beta", "", kClickLocation, true, 0, "post 0;", "Beta | "},
        {"Page.Navigate(1)", 3, "", "", kClickLocation, true, 0, "post 3;", " | "},
        // No target: what was added is taken back, what was emptied or
        // taken stays so.
        {"Page.Navigate(2)", 3, "Alpha", "Beta", kClickLocation, false, 0, "", "Alpha | "},
        {"Page.Navigate(3)", 0, "Gamma", "", kClickLocation, false, 0, "", "Gamma | "},
        {"Page.Navigate(4)", 1, "", "Gamma", kClickLocation, false, 0, "", " | Gamma"},
        {"Page.Navigate(5)", 1, "Alpha", "", kClickLocation, false, 0, "", "Alpha | "},
        {"Page.Navigate(4)", 1, "Gone", "", kClickLocation, false, 0, "", " | "},
        {"Page.Navigate(7)", 1, "Alpha", "Gamma", kClickLocation, false, 0, "", "Alpha | "},
        {"Page.Navigate(-1)", 1, "", "", kClickLocation, false, 0, "", " | "},
        // Numbers truncate toward zero; anything else counts as 0.
        {"Page.Navigate(2.9)", 0, "", "", kClickLocation, true, 0, "post 1;", "Alpha | "},
        {"Page.Navigate(-0.9)", 1, "", "", kClickLocation, true, 0, "post 0;", "Beta | "},
        {"Page.Navigate('3')", 1, "", "", kClickLocation, true, 0, "post 0;", "Beta | "},
        {"Page.Navigate('next')", 1, "", "", kClickLocation, true, 0, "post 0;", "Beta | "},
        {"Page.Navigate(4294967298)", 1, "", "Gamma", kClickLocation, false, 0, "", " | "},
        // Before the first page: no history; the moves count from index 0,
        // where the document starts, so the next page is the second.
        {"Page.Navigate(2)", -1, "", "", "Project -> On Startup", true, 0, "post 1;", " | "},
        {"Page.Navigate(3)", -1, "", "", "Project -> On Startup", false, 0, "", " | "},
        {"Page.Navigate(4)", -1, "Beta", "", "Project -> On Startup", false, 0, "", "Beta | "},
        {"_NoExitScriptOnPageJump = true Page.Navigate(5)", 0, "", "Gamma", kClickLocation, false, 0, "post 2;",
         "Alpha | "},
    };
    for (const RequestCase& c : cases)
        RunCase(c);
}

TEST_F(PageLibraryTest, BackAndForwardRetraceTheJumps)
{
    struct Step
    {
        const char* script;
        int shows;
        const char* history;
    } steps[] = {
        {"Page.Jump('Beta')", 1, "Alpha | "},     {"Page.Jump('Gamma')", 2, "Alpha,Beta | "},
        {"Page.Navigate(4)", 1, "Alpha | Gamma"}, {"Page.Navigate(4)", 0, " | Gamma,Beta"},
        {"Page.Navigate(5)", 1, "Alpha | Gamma"}, {"Page.Navigate(5)", 2, "Alpha,Beta | "},
    };
    Show(0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.script);
        EXPECT_EQ(Run(step.script), "__NOREPORT__");
        EXPECT_EQ(TakeRequests(), "post " + std::to_string(step.shows) + ";");
        EXPECT_EQ(History(), step.history);
        Show(step.shows);
    }
}

TEST_F(PageLibraryTest, GetSizeAnswersTheViewsClientSizeAndNilWithoutTheView)
{
    const CRect expected(0, 0, 321, 123);
    CRect client;
    view->GetClientRect(&client);
    ASSERT_EQ(client, expected);
    EXPECT_EQ(Run("local size = Page.GetSize() assert(size.Width == 321 and size.Height == 123)"), "");
    EXPECT_EQ(LastError(), 0);

    view->DestroyWindow();
    ASSERT_EQ(g_pRuntimeView, nullptr);
    view = nullptr;
    EXPECT_EQ(Run("assert(Page.GetSize() == nil)"), "");
    EXPECT_EQ(LastError(), 1100);
}

// Without the view a request reaches nobody, yet the script ends as after
// any request: what follows it must not run on a page that was to go.
TEST_F(PageRequestTest, WithoutThePageViewARequestGoesNowhereAndStillEndsTheScript)
{
    view->DestroyWindow();
    ASSERT_EQ(g_pRuntimeView, nullptr);
    view = nullptr;
    const RequestCase cases[] = {
        {"Page.Jump('Beta')", 0, "", "Gamma", kClickLocation, true, 0, "", "Alpha | "},
        {"Page.Jump('Beta')", -1, "", "", "Project -> On Startup", true, 0, "", " | "},
        {"Page.Jump('Missing')", 0, "", "Gamma", kClickLocation, false, 1300, "", " | Gamma"},
        {"_NoExitScriptOnPageJump = true Page.Jump('Beta')", 0, "", "", kClickLocation, false, 0, "", "Alpha | "},
        {"Page.Navigate(2)", 0, "", "Gamma", kClickLocation, true, 0, "", "Alpha | "},
        {"Page.Navigate(2)", -1, "", "", "Project -> On Startup", true, 0, "", " | "},
        {"Page.Navigate(5)", 0, "", "Gamma", kClickLocation, true, 0, "", "Alpha | "},
        // No target: the script goes on as with the view.
        {"Page.Navigate(4)", 0, "", "Gamma", kClickLocation, false, 0, "", " | Gamma"},
    };
    for (const RequestCase& c : cases)
        RunCase(c);
}

TEST_F(PageLibraryTest, APreviewShowsANoticeOverTheMainWindowAndTheScriptGoesOn)
{
    doc.GetProject().SetRunMode(CProjectStream::runSinglePage);
    Show(0);
    struct Case
    {
        const char* script;
        const char* notice;
    } cases[] = {
        {"Page.Jump('Beta')", "Page.Jump does not work during a Page Preview"},
        {"Page.Jump('Missing')", "Page.Jump does not work during a Page Preview"},
        {"Page.Navigate(2)", "Page.Navigate does not work during a Page Preview"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Run("Application.SetLastError(77)");
        qzdrv::MessageBoxInfo box;
        HWND owner = nullptr;
        HICON icon = nullptr;
        std::thread reader([&box, &owner, &icon] {
            box = qzdrv::WaitForMessageBox(GetCurrentProcessId());
            if (box.hwnd == nullptr)
                return;
            owner = ::GetWindow(box.hwnd, GW_OWNER);
            icon = MessageBoxIcon(box.hwnd);
            qzdrv::PressButton(box.hwnd, "OK");
        });
        const std::string result = Run(c.script);
        reader.join();
        EXPECT_EQ(result, "");
        EXPECT_EQ(box.caption, "Notice");
        EXPECT_EQ(box.text, c.notice);
        EXPECT_EQ(owner, frame->GetSafeHwnd());
        EXPECT_EQ(icon, ::LoadIconA(nullptr, IDI_INFORMATION));
        EXPECT_EQ(LastError(), 0);
        EXPECT_EQ(TakeRequests(), "");
    }
}

// Page.Jump gives the notice before anything else; Page.Navigate answers an
// open dialog first, then moves through the history and only then gives
// the notice.
TEST_F(PageLibraryTest, APreviewRefusesAJumpFirstAndAMoveAfterTheDialogAndTheHistory)
{
    doc.GetProject().SetRunMode(CProjectStream::runDialog);
    Show(1);
    CPageDialogWnd dialog(&doc);
    const struct
    {
        const char* script;
        bool overDialog;
        bool notice;
        int code;
        const char* history;
    } cases[] = {
        {"Page.Jump('Gamma')", false, true, 0, "Alpha | Gamma"},
        {"Page.Jump('Missing')", false, true, 0, "Alpha | Gamma"},
        {"Page.Jump('Gamma')", true, true, 0, "Alpha | Gamma"},
        {"Page.Navigate(2)", false, true, 0, "Alpha,Beta | "},
        {"Page.Navigate(4)", false, true, 0, " | Gamma,Beta"},
        {"Page.Navigate(5)", false, true, 0, "Alpha,Beta | "},
        {"Page.Navigate(2)", true, false, 1303, "Alpha | Gamma"},
        {"Page.Navigate(4)", true, false, 1303, "Alpha | Gamma"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.script) + (c.overDialog ? " over a dialog" : ""));
        if (c.overDialog)
            GetDialogWndStack()->Push(&dialog);
        SetHistory("Alpha", "Gamma");
        Run("Application.SetLastError(77)");
        // A box the call should not show is closed all the same, so that a
        // fault fails the case instead of hanging the test.
        std::string notice;
        std::atomic<bool> ran{false};
        std::thread reader([&notice, &ran] {
            while (!ran && notice.empty()) {
                for (const qzdrv::MessageBoxInfo& box : qzdrv::OpenMessageBoxes(GetCurrentProcessId())) {
                    notice = box.text;
                    qzdrv::PressButton(box.hwnd, "OK");
                }
                ::Sleep(20);
            }
        });
        EXPECT_EQ(Run(c.script), "");
        ran = true;
        reader.join();
        if (c.notice)
            EXPECT_NE(notice.find("does not work during a Page Preview"), std::string::npos) << notice;
        else
            EXPECT_EQ(notice, "");
        EXPECT_EQ(LastError(), c.code);
        EXPECT_EQ(History(), c.history);
        EXPECT_EQ(TakeRequests(), "");
        GetDialogWndStack()->Remove(&dialog);
    }
}

TEST_F(PageLibraryTest, TimersRunOnTheMainFrameWithTheirDefaults)
{
    HWND hwnd = frame->GetSafeHwnd();
    // KillTimer answers whether the timer ran, and stops it.
    EXPECT_EQ(Run("Page.StartTimer(0)"), "");
    EXPECT_EQ(LastError(), 0);
    EXPECT_TRUE(::KillTimer(hwnd, 10));
    EXPECT_EQ(Run("Page.StartTimer('soon', 'x') Page.StartTimer(500, 7) Page.StartTimer(-3, 1e12)"), "");
    EXPECT_TRUE(::KillTimer(hwnd, 10));
    EXPECT_TRUE(::KillTimer(hwnd, 7));
    EXPECT_TRUE(::KillTimer(hwnd, INT_MAX)) << "an id beyond the int range is clamped, not wrapped";

    EXPECT_EQ(Run("Page.StartTimer() Page.StartTimer(500, 10) Page.StartTimer(20, 8) Page.StopTimer()"), "");
    EXPECT_FALSE(::KillTimer(hwnd, 10));
    EXPECT_EQ(Run("Page.StopTimer(8.7) Page.StopTimer(99)"), "");
    EXPECT_FALSE(::KillTimer(hwnd, 8));
    EXPECT_EQ(LastError(), 0);
}

}  // namespace
