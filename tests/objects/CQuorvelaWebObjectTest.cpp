// The Web object with the fake browser: where a new browser goes, the site
// it gets from the engine's site manager, later paints, the pool ids, the
// placeholder without the control, HTML put into its document and keys
// handed to it; and the site managers and the windows' site request.
#include "objects/CCustomOccManager.h"
#include "objects/CCustomSiteManager.h"
#include "objects/CQVSCustomSiteManager.h"
#include "objects/CQVSWebCustomControlSite.h"
#include "objects/CQuorvelaWebObject.h"
#include "objects/CWebBrowser2.h"
#include "platform/afxwin/AfxWin.h"
#include "platform/afxwin/COleControlContainer.h"
#include "platform/afxwin/COleDispatchException.h"
#include "tests/objects/FakeObjectHost.h"
#include "tests/platform/afxwin/fakecontrols/FakeControls.h"
#include "ui/placeholder/CQZBrokenLinkPainter.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// 160 x 120 pixels, inside both the 200 x 150 parent window and the memory page of the same size.
const RECT kRect = {10, 10, 170, 130};

// A popup page that may answer the site request with a site of its own.
class Parent : public CWnd
{
public:
    BOOL CreateParent()
    {
        // The window has to be visible itself, because IsWindowVisible on a child also looks at
        // its parents. With a hidden parent the check for a hidden browser would pass without
        // proving anything.
        return CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Unless a test sets m_bAnswers, the site request takes the base class's path like other
        // messages.
        if (message != g_nCustomControlSiteMsg || !m_bAnswers)
            return CWnd::WindowProc(message, wParam, lParam);
        ++m_nAsked;
        CustomSiteRequest* pRequest = CustomSiteRequest::FromParam(lParam);
        // The new site goes back through the request, and the return value 1 says it was answered.
        // The flags FALSE and TRUE match an object without a border but with scrollbars, which a
        // test recognises in the host info as 40004.
        pRequest->pSite = new CQVSWebCustomControlSite(pRequest->pContainer, FALSE, TRUE);
        return 1;
    }
    BOOL m_bAnswers = FALSE;
    int m_nAsked = 0;
};

// Refuses every control, as a machine without the browser does.
class RefusingManager : public COccManager
{
public:
    // Without a site a control cannot be created, so a null here makes each creation fail.
    COleControlSite* CreateSite(COleControlContainer*) override { return nullptr; }
};

// A 200 x 150 white page in memory.
class MemoryPage
{
public:
    MemoryPage()
    {
        // The bitmap is made for the screen and not for the memory DC, which starts with a
        // monochrome bitmap and would yield another one; colours would then be lost.
        CClientDC screen(nullptr);
        dc.CreateCompatibleDC(&screen);
        bitmap.CreateCompatibleBitmap(&screen, 200, 150);
        old = dc.SelectObject(&bitmap);
        RECT all = {0, 0, 200, 150};
        ::FillRect(dc.GetSafeHdc(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
    // The old bitmap goes back in before the members are destroyed, since GDI does not delete a
    // bitmap that is still selected into a DC.
    ~MemoryPage() { dc.SelectObject(old); }
    std::vector<COLORREF> Pixels()
    {
        // Samples every third pixel in both directions, 50 rows of 67 points. That is enough to
        // compare two pages, though a difference lying wholly between the points goes unnoticed.
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 150; y += 3)
            for (int x = 0; x < 200; x += 3)
                pixels.push_back(::GetPixel(dc.GetSafeHdc(), x, y));
        return pixels;
    }

    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

class WebObjectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // OLE comes first because the controls are COM objects. If an ASSERT stops SetUp, the test
        // body is skipped but TearDown still runs.
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        m_occManager = std::make_unique<CCustomOccManager>(GetCustomSiteManager());
        // The manager has to be in place before the first control is created, since it is what
        // supplies the site.
        AfxEnableControlContainer(m_occManager.get());
        ASSERT_TRUE(m_parent.CreateParent());
        m_fakes = std::make_unique<FakeControls>(TestPath(QZ_FAKE_CONTROLS_DLL).c_str());
        ASSERT_TRUE(m_fakes->Loaded());
        char folder[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, folder);
        m_strPage = CString(folder) + "qz_web_object_test.htm";
        // The page must exist as a real file, so that the address set below can be resolved to it.
        FILE* file = std::fopen(m_strPage, "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("<html></html>", file);
        std::fclose(file);
        m_web.m_strURL = m_strPage;
        m_web.m_rcRect = kRect;
    }
    void TearDown() override
    {
        // The browser goes first, while its parent window and the fake controls still exist, and
        // the fakes are unloaded only after the window is gone. The call without an argument then
        // takes the fixture's manager out of use before its site manager is released.
        m_web.DestroyControl();
        m_parent.DestroyWindow();
        m_fakes.reset();
        AfxEnableControlContainer();
        ReleaseCustomSiteManager();
        ::DeleteFileA(m_strPage);
        ::OleUninitialize();
    }
    // The logged lines that start with the prefix, since the last look.
    std::vector<std::string> Log(const char* pszPrefix) { return m_fakes->Log(pszPrefix); }
    // This takes an id from the pool and does not give it back, so a test calls it once, at its
    // end. Getting 3200, the first browser's id, shows that the object has returned its own.
    int NextPoolId() { return m_host.GetControlIdPool(CQuorvelaBaseObject::typeWeb)->Allocate(); }
    CWebBrowser2* Browser() { return m_web.GetLiveBrowser(); }

    // Members are destroyed in reverse order, so the host, declared first, outlives the Web object
    // and the manager.
    FakeObjectHost m_host;
    std::unique_ptr<CCustomOccManager> m_occManager;
    Parent m_parent;
    std::unique_ptr<FakeControls> m_fakes;
    CString m_strPage;
    CQuorvelaWebObject m_web;
};

TEST_F(WebObjectTest, ANewBrowserGoesToTheFileOrTheAddressAsItStands)
{
    struct Case
    {
        CString url;
        std::string navigated;
    };
    // A name the host resolves to no file goes as it stands.
    const Case cases[] = {
        {m_strPage, m_strPage.GetString()},
        {"no such page.htm", "no such page.htm"},
        {"http://example.com/a?b=\"c\"", "http://example.com/a?b=\"c\""},
    };
    for (const Case& c : cases) {
        m_web.m_strURL = c.url;
        m_web.Draw(&m_parent, nullptr, nullptr, 0);
        CWnd* pBrowser = m_web.GetControlWnd(TRUE);
        ASSERT_NE(pBrowser, nullptr) << c.navigated;
        EXPECT_EQ(pBrowser->GetWindowText(), "WebWindow");
        // The id is 3200 in each round, because DestroyControl at the end of the round before has
        // given it back.
        EXPECT_EQ(pBrowser->GetDlgCtrlID(), 3200);
        EXPECT_TRUE((pBrowser->GetStyle() & WS_VISIBLE) != 0);
        // The whole list is compared, so a second navigation would fail as well as a wrong
        // address. The quotes in the last address must arrive unchanged.
        EXPECT_EQ(
            std::vector<std::string>({"call 104 BSTR:" + c.navigated + " REF:EMPTY REF:EMPTY REF:EMPTY REF:EMPTY"}),
            Log("call "));
        // Without this the next Draw would find a live browser and not navigate to the next
        // address.
        m_web.DestroyControl();
    }
}

TEST_F(WebObjectTest, TheBrowserGetsTheObjectsFlagsThroughItsSiteAndTheNextControlTheDefaultSite)
{
    struct Case
    {
        BYTE border, scrollbars;
        const char* hostInfo;
    };
    // The flags are hexadecimal: a missing border adds 4 to 40000 and missing scrollbars add 8, so
    // with neither the result is 4000C.
    const Case cases[] = {
        {1, 1, "GetHostInfo 00000000 flags=40000 size=20 click=0"},
        {0, 1, "GetHostInfo 00000000 flags=40004 size=20 click=0"},
        {1, 0, "GetHostInfo 00000000 flags=40008 size=20 click=0"},
        {0, 0, "GetHostInfo 00000000 flags=4000C size=20 click=0"},
    };
    for (const Case& c : cases) {
        m_web.m_bShowBorder = c.border;
        m_web.m_bShowScrollbars = c.scrollbars;
        m_web.Draw(&m_parent, nullptr, nullptr, 0);
        EXPECT_EQ(std::vector<std::string>({c.hostInfo}), Log("GetHostInfo")) << int(c.border) << int(c.scrollbars);
        // The object is pending only while its browser is being made. If it stayed so, the next
        // control would be given a site with this object's flags.
        EXPECT_EQ(GetCustomSiteManager()->GetPendingObject(), nullptr);
        m_web.DestroyControl();
    }

    // Made right after, without an object pending: the container's choice.
    CWebBrowser2 other;
    ASSERT_TRUE(other.Create("other", WS_CHILD, kRect, &m_parent, 1));
    EXPECT_EQ(std::vector<std::string>({"GetHostInfo none"}), Log("GetHostInfo"));
    other.DestroyWindow();

    // Asked of the windows when the manager makes none: the parent answers.
    m_parent.m_bAnswers = TRUE;
    CWebBrowser2 asked;
    // The plain CCustomSiteManager makes no site itself, which leaves the request to the windows,
    // here m_parent.
    CCustomSiteManager windows;
    CCustomOccManager askingManager(&windows);
    AfxEnableControlContainer(&askingManager);
    ASSERT_TRUE(asked.Create("asked", WS_CHILD, kRect, &m_parent, 2));
    EXPECT_EQ(m_parent.m_nAsked, 1);
    EXPECT_EQ(std::vector<std::string>({"GetHostInfo 00000000 flags=40004 size=20 click=0"}), Log("GetHostInfo"));
    // Destroyed by hand while askingManager is still alive: asked is declared before it and would
    // otherwise outlive it.
    asked.DestroyWindow();
}

TEST_F(WebObjectTest, ThePendingObjectIsForgottenWhenNoBrowserIsMade)
{
    RefusingManager refusing;
    AfxEnableControlContainer(&refusing);
    // Drawing sets the object pending, but no site is made that would take it up. It must be
    // forgotten all the same, or an unrelated control created later would pick it up.
    m_web.Draw(&m_parent, nullptr, nullptr, 0);
    EXPECT_EQ(m_web.GetControlWnd(FALSE), nullptr);
    EXPECT_EQ(GetCustomSiteManager()->GetPendingObject(), nullptr);

    // A site manager asked with a container forgets it too, whatever it is.
    COleControlContainer container(&m_parent);
    COleControlSite* pSite = nullptr;
    SetPendingWebObject(&m_web);
    // The object is set pending directly here, and a call that fails for want of a container must
    // still clear it.
    EXPECT_FALSE(GetCustomSiteManager()->CreateSite(nullptr, pSite));
    EXPECT_EQ(GetCustomSiteManager()->GetPendingObject(), nullptr);
    EXPECT_EQ(m_occManager->CreateSite(nullptr), nullptr);
}

TEST_F(WebObjectTest, LaterPaintsMoveTheBrowserAndAClosedOneTakesTheObjectAlong)
{
    m_web.Draw(&m_parent, nullptr, nullptr, 0);
    // Empties the log, so that what creating the browser wrote is not counted with the moves.
    m_fakes->Log();
    m_web.m_rcRect = {20, 30, 120, 90};
    m_web.Draw(&m_parent, nullptr, nullptr, 0);
    m_web.Draw(&m_parent, nullptr, nullptr, 0);
    // Two paints give one move, because the second finds the rectangle unchanged. The size is 120
    // - 20 by 90 - 30, and the origin is 0 0 since the control is placed within its own window.
    EXPECT_EQ(std::vector<std::string>({"SetObjectRects 0 0 100 60"}), m_fakes->Log());

    Browser()->DestroyWindow();
    // This paint finds the window gone. The object turns invisible, lets go of the control and
    // returns the id, so that the last Draw does not bring the browser back.
    m_web.Draw(&m_parent, nullptr, nullptr, 0);
    EXPECT_EQ(m_web.m_bVisible, 0);
    EXPECT_EQ(m_web.GetControlWnd(FALSE), nullptr);
    EXPECT_EQ(NextPoolId(), 3200);
    m_web.Draw(&m_parent, nullptr, nullptr, 0);
    EXPECT_EQ(m_web.GetControlWnd(FALSE), nullptr);
}

TEST_F(WebObjectTest, AHiddenObjectMakesNoBrowserAndADisabledOneADisabledBrowser)
{
    m_web.m_bVisible = 0;
    m_web.Draw(&m_parent, nullptr, nullptr, 0);
    EXPECT_EQ(m_web.GetControlWnd(FALSE), nullptr);
    m_web.m_bVisible = 1;
    m_web.m_bEnabled = 0;
    m_web.Draw(&m_parent, nullptr, nullptr, 0);
    ASSERT_NE(Browser(), nullptr);
    EXPECT_TRUE((Browser()->GetStyle() & WS_DISABLED) != 0);
    // Hiding the object hides the live browser's window but keeps the browser, unlike the first
    // paint above, where none is made.
    m_web.m_bVisible = 0;
    m_web.Draw(&m_parent, nullptr, nullptr, 0);
    EXPECT_FALSE(Browser()->IsWindowVisible());
}

TEST_F(WebObjectTest, AFlagChangeOrDestroyingReleasesTheBrowserAndGivesTheIdBack)
{
    // Each setter is tried on a browser of its own, made by the Draw at the top of the round. The
    // change releases it, and the log must end with "release" and no control be left alive.
    for (auto change : {&CQuorvelaWebObject::SetShowBorder, &CQuorvelaWebObject::SetShowScrollbars}) {
        m_web.Draw(&m_parent, nullptr, nullptr, 0);
        m_fakes->Log();
        (m_web.*change)(FALSE);
        const std::vector<std::string> log = m_fakes->Log();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), "release");
        EXPECT_EQ(m_fakes->Alive(), 0);
        EXPECT_EQ(m_web.GetControlWnd(FALSE), nullptr);
    }
    EXPECT_EQ(m_web.m_bShowBorder, 0);
    EXPECT_EQ(m_web.GetShowScrollbars(), FALSE);
    EXPECT_EQ(NextPoolId(), 3200);
}

TEST_F(WebObjectTest, WithoutTheBrowserThePlaceholderShowsAndNoIdIsKept)
{
    RefusingManager refusing;
    AfxEnableControlContainer(&refusing);
    MemoryPage page;
    // Each paint tries again to make the browser and fails. If a failed try kept its id, 3200
    // would no longer be free below.
    for (int i = 0; i < 300; ++i)
        m_web.Draw(&m_parent, &page.dc, nullptr, 0);
    EXPECT_EQ(m_web.GetControlWnd(FALSE), nullptr);
    EXPECT_EQ(NextPoolId(), 3200);
    MemoryPage expected;
    // The expected picture is painted on a second page with the same type, rectangle and address,
    // so the test follows the painter when its look changes.
    CQZBrokenLinkPainter painter;
    const CRect rect(kRect);
    painter.SetTarget(CQuorvelaBaseObject::typeWeb, &rect, m_strPage);
    painter.Paint(&expected.dc);
    EXPECT_EQ(page.Pixels(), expected.Pixels());
}

TEST_F(WebObjectTest, HtmlGoesIntoTheDocumentWithItsZero)
{
    EXPECT_FALSE(m_web.LoadHTML("<p>not live</p>"));
    m_web.Draw(&m_parent, nullptr, nullptr, 0);
    m_fakes->Log();
    std::string big(100 * 1024, 'x');
    // The replacement is five characters for five, so the text stays at 102400 bytes while it
    // gains quotes, backslashes and line breaks.
    for (size_t i = 0; i < big.size(); i += 97)
        big.replace(i, 5, "\"\\\r\n'");
    for (const std::string& html : {std::string("<b>hi</b>"), big}) {
        EXPECT_TRUE(m_web.LoadHTML(CString(html.c_str())));
        std::string logged;
        // The large text contains line breaks and so comes back from the log in pieces; joining
        // them with "\n" restores it.
        for (const std::string& line : m_fakes->Log())
            logged += (logged.empty() ? "" : "\n") + line;
        // The size counts the closing zero: "<b>hi</b>" has 9 characters and is loaded as 10.
        // EXPECT_TRUE with a short excerpt keeps a failure from printing the whole large text.
        EXPECT_TRUE(logged == "get 203\nInitNew\nLoad " + std::to_string(html.size() + 1) + " zero " + html)
            << logged.substr(0, 80);
    }

    // No document even after the retry: false. A refused request throws.
    m_fakes->Command("answer|203|get|E");
    EXPECT_FALSE(m_web.LoadHTML("<p>x</p>"));
    // Two requests: the first try and one retry.
    EXPECT_EQ(2u, Log("get 203").size());
    m_fakes->Command("answer|203|get|F:80020009");
    // MFC exceptions are thrown as pointers and must be freed with Delete. The inner handler does
    // that and throws an int in its place, which EXPECT_THROW can then match.
    EXPECT_THROW(
        {
            try {
                m_web.LoadHTML("<p>x</p>");
            } catch (COleDispatchException* e) {
                e->Delete();
                throw 1;
            }
        },
        int);
}

TEST_F(WebObjectTest, KeysInsideTheBrowserGoToItsDocument)
{
    m_web.Draw(&m_parent, nullptr, nullptr, 0);
    HWND hBrowser = Browser()->GetSafeHwnd();
    // The fake control opens a window inside the browser's, and keys typed there carry that inner
    // handle.
    HWND hInside = ::GetWindow(hBrowser, GW_CHILD);
    ASSERT_NE(hInside, nullptr);
    EXPECT_TRUE(m_web.HoldsWindow(hBrowser));
    EXPECT_TRUE(m_web.HoldsWindow(hInside));
    EXPECT_FALSE(m_web.HoldsWindow(m_parent.GetSafeHwnd()));
    MSG msg = {hInside, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    // The number is the document's answer: 0 is S_OK, the key was used, and 1 is S_FALSE, it was
    // not. TranslateKey turns these into TRUE and FALSE, and both keys reach the document, logged
    // as 9 for VK_TAB.
    m_fakes->Command("accelerator|0");
    EXPECT_TRUE(m_web.TranslateKey(&msg));
    m_fakes->Command("accelerator|1");
    EXPECT_FALSE(m_web.TranslateKey(&msg));
    EXPECT_EQ(std::vector<std::string>({"TranslateAccelerator 9", "TranslateAccelerator 9"}),
              Log("TranslateAccelerator"));
}

// Wine's own browser, as it comes: made in place or not, it opens no window
// of its own, and without it the placeholder shows.
TEST_F(WebObjectTest, TheSystemsBrowserOpensNoWindowOfItsOwn)
{
    // With the fakes unloaded, the control that gets created is the one installed on the system.
    m_fakes.reset();
    auto topLevelWindows = [] {
        // EnumThreadWindows lists top-level windows and no children, so a browser made inside the
        // parent does not raise the count. The callback captures nothing, hence the counter
        // travels in lParam.
        int nCount = 0;
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND hWnd, LPARAM lParam) -> BOOL {
                if (::IsWindowVisible(hWnd))
                    ++*reinterpret_cast<int*>(lParam);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&nCount));
        return nCount;
    };
    const int nBefore = topLevelWindows();
    MemoryPage page;
    const std::vector<COLORREF> white = page.Pixels();
    m_web.m_strURL = "about:blank";
    m_web.Draw(&m_parent, &page.dc, nullptr, 0);
    // Twenty rounds of message handling with pauses of 10 ms give a window that opens late time to
    // appear before the count is taken again.
    for (int i = 0; i < 20; ++i) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
        ::Sleep(10);
    }
    EXPECT_EQ(topLevelWindows(), nBefore);
    // Both outcomes are accepted: a browser must sit directly in the parent window, and without
    // one the page must no longer be plain white.
    if (m_web.GetControlWnd(TRUE) != nullptr)
        EXPECT_EQ(::GetParent(m_web.GetControlWnd(TRUE)->GetSafeHwnd()), m_parent.GetSafeHwnd());
    else
        EXPECT_NE(page.Pixels(), white);
    m_web.DestroyControl();
    EXPECT_EQ(NextPoolId(), 3200);
}

}  // namespace
