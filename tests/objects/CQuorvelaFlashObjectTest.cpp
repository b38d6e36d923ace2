// The Flash object with the fake Flash control: what a new control is told
// and in which order, what a later paint does, the pool ids, the
// placeholder when the movie is missing or the control cannot be made, and
// the control's end.
#include "objects/CQuorvelaFlashObject.h"
#include "objects/CShockwaveFlash.h"
#include "platform/afxwin/AfxWin.h"
#include "platform/afxwin/COccManager.h"
#include "tests/objects/FakeObjectHost.h"
#include "tests/platform/afxwin/fakecontrols/FakeControls.h"
#include "ui/placeholder/CQZBrokenLinkPainter.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Draws a Flash object onto a real parent window and reads the log that a fake control DLL keeps
// of the calls it receives. The fixture sets up OLE, the parent and a small movie file, but each
// test decides through LoadFakes whether a control can be created at all. Where no control can
// appear, the object paints into a memory page instead, and its pixels are compared with those
// CQZBrokenLinkPainter produces directly. Several tests finish by taking an id from the host's
// pool, to see that 3000 is free again.
const RECT kRect = {10, 10, 170, 130};

class Parent : public CWnd
{
public:
    BOOL CreateParent()
    {
        return CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr);
    }
};

// A 200 x 150 white page in memory.
class MemoryPage
{
public:
    MemoryPage()
    {
        CClientDC screen(nullptr);
        dc.CreateCompatibleDC(&screen);
        // Made compatible with the screen, since a new memory DC holds a one-pixel monochrome
        // bitmap and would yield a monochrome page.
        bitmap.CreateCompatibleBitmap(&screen, 200, 150);
        old = dc.SelectObject(&bitmap);
        RECT all = {0, 0, 200, 150};
        ::FillRect(dc.GetSafeHdc(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
    // GDI does not delete a bitmap that is still selected into a DC, and the bitmap member is
    // destroyed before the DC, so the old one goes back first.
    ~MemoryPage() { dc.SelectObject(old); }
    std::vector<COLORREF> Pixels()
    {
        std::vector<COLORREF> pixels;
        // Samples every third pixel in both directions, 67 x 50 = 3350 values for the page.
        for (int y = 0; y < 150; y += 3)
            for (int x = 0; x < 200; x += 3)
                pixels.push_back(::GetPixel(dc.GetSafeHdc(), x, y));
        return pixels;
    }

    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

// Builds the expected picture on a page of its own, with the same rectangle and object type as the
// object under test. Reason 0 stands for a control that could not be made and 1 for a missing
// movie.
std::vector<COLORREF> PainterPixels(const CString& strName, int nReason)
{
    MemoryPage page;
    CQZBrokenLinkPainter painter;
    const CRect rect(kRect);
    painter.SetTarget(CQuorvelaBaseObject::typeFlash, &rect, strName);
    painter.m_nReason = nReason;
    painter.Paint(&page.dc);
    return page.Pixels();
}

class FlashObjectTest : public testing::Test
{
protected:
    // OLE has to be running before any control is created. If an ASSERT fails here, googletest
    // skips the test body but still calls TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        AfxEnableControlContainer();
        ASSERT_TRUE(m_parent.CreateParent());
        char folder[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, folder);
        m_strMovie = CString(folder) + "qz_flash_object_test.swf";
        // The movie has to exist on disk, because a path that cannot be found leads to the
        // placeholder instead of a control.
        FILE* file = std::fopen(m_strMovie, "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("FWS", file);
        std::fclose(file);
        m_flash.m_strFlashFile = m_strMovie;
        m_flash.m_rcRect = kRect;
    }
    // The order matters: the control goes while its parent window, the DLL that implements it and
    // OLE are still there. Leaving this to the member destructors would be too late, as they run
    // after OleUninitialize.
    void TearDown() override
    {
        m_flash.DestroyControl();
        m_parent.DestroyWindow();
        m_fakes.reset();
        ::DeleteFileA(m_strMovie);
        ::OleUninitialize();
    }
    // Kept out of SetUp so that a test can run without any player. Calls() dereferences m_fakes
    // and therefore needs this first.
    void LoadFakes()
    {
        m_fakes = std::make_unique<FakeControls>(TestPath(QZ_FAKE_CONTROLS_DLL).c_str());
        ASSERT_TRUE(m_fakes->Loaded());
    }
    // The dispatch calls logged since the last look.
    std::vector<std::string> Calls()
    {
        std::vector<std::string> calls;
        for (const std::string& line : m_fakes->Log()) {
            if (line.compare(0, 4, "put ") == 0 || line.compare(0, 5, "call ") == 0)
                calls.push_back(line);
        }
        return calls;
    }
    // This really takes the id out of the pool, so a second call in the same test would not see
    // the same state.
    int NextPoolId() { return m_host.GetControlIdPool(CQuorvelaBaseObject::typeFlash)->Allocate(); }

    FakeObjectHost m_host;
    Parent m_parent;
    std::unique_ptr<FakeControls> m_fakes;
    CString m_strMovie;
    CQuorvelaFlashObject m_flash;
};

TEST_F(FlashObjectTest, ANewControlIsToldTheSettingsInOrderAndPlays)
{
    LoadFakes();
    m_flash.Draw(&m_parent, nullptr, nullptr, 0);
    CWnd* pControl = m_flash.GetControlWnd(TRUE);
    ASSERT_NE(pControl, nullptr);
    EXPECT_EQ(pControl->GetWindowText(), "FlashWindow");
    EXPECT_EQ(pControl->GetDlgCtrlID(), 3000);
    EXPECT_EQ(m_flash.m_nControlId, 3000);
    EXPECT_TRUE((pControl->GetStyle() & WS_VISIBLE) != 0);
    // Comparing whole vectors fixes the order as well as the values: the movie path (102) follows
    // the display settings, then comes loop (106), and starting playback (112) is last.
    EXPECT_EQ(
        std::vector<std::string>({"put 141 BSTR:autohigh", "put 120 I4:0", "put 121 I4:0", "put 123 I4:-1",
                                  "put 135 BOOL:1", "put 138 BOOL:0",
                                  "put 102 BSTR:" + std::string(m_strMovie.GetString()), "put 106 BOOL:1", "call 112"}),
        Calls());
}

TEST_F(FlashObjectTest, SettingsChangeWhatTheControlIsTold)
{
    LoadFakes();
    struct Case
    {
        const char* what;
        std::function<void(CQuorvelaFlashObject&)> set;
        std::vector<std::string> expected;  // lines that must be among the calls
        std::vector<std::string> absent;    // lines that must not
    };
    // Call 112 plays and 113 stops. A pending play wins over auto start being off, and a pending
    // stop wins over auto start being on. The override colour changes byte order: COLORREF red
    // 0x0000FF arrives as 16711680, which is 0xFF0000.
    const Case cases[] = {
        {"alignment 7", [](CQuorvelaFlashObject& f) { f.m_nAlignment = 7; }, {"put 121 I4:6"}, {}},
        {"override red",
         [](CQuorvelaFlashObject& f) {
             f.m_bOverrideBackground = 1;
             f.m_crBGOverrideColor = 0x0000FF;
         },
         {"put 123 I4:16711680"},
         {}},
        {"no auto start", [](CQuorvelaFlashObject& f) { f.m_bAutoStart = 0; }, {"call 113"}, {"call 112"}},
        {"pending play",
         [](CQuorvelaFlashObject& f) {
             f.m_bAutoStart = 0;
             f.m_bPendingPlay = 1;
         },
         {"call 112"},
         {"call 113"}},
        {"pending stop", [](CQuorvelaFlashObject& f) { f.m_bPendingStop = 1; }, {"call 113"}, {"call 112"}},
        {"quality low", [](CQuorvelaFlashObject& f) { f.m_nQuality = 0; }, {"put 141 BSTR:low"}, {}},
        {"quality 9", [](CQuorvelaFlashObject& f) { f.m_nQuality = 9; }, {}, {"put 141 BSTR:autohigh"}},
        {"loop, menu, device font",
         [](CQuorvelaFlashObject& f) {
             f.m_bLoop = 0;
             f.m_bMenu = 0;
             f.m_bDeviceFont = 1;
             f.m_nScalingMode = 2;
         },
         {"put 106 BOOL:0", "put 135 BOOL:0", "put 138 BOOL:1", "put 120 I4:2"},
         {}},
    };
    for (const Case& c : cases) {
        // A new object per row starts from the defaults, so each row shows the effect of its own
        // change.
        CQuorvelaFlashObject flash;
        flash.m_strFlashFile = m_strMovie;
        flash.m_rcRect = kRect;
        c.set(flash);
        flash.Draw(&m_parent, nullptr, nullptr, 0);
        const std::vector<std::string> calls = Calls();
        for (const std::string& line : c.expected)
            EXPECT_NE(std::find(calls.begin(), calls.end(), line), calls.end()) << c.what << ": " << line;
        for (const std::string& line : c.absent)
            EXPECT_EQ(std::find(calls.begin(), calls.end(), line), calls.end()) << c.what << ": " << line;
        // A pending request is used up by the paint that creates the control, whether or not the
        // row had set one.
        EXPECT_EQ(flash.m_bPendingPlay, 0) << c.what;
        EXPECT_EQ(flash.m_bPendingStop, 0) << c.what;
        flash.DestroyControl();
    }
}

TEST_F(FlashObjectTest, LaterPaintsOnlyMoveTheControl)
{
    LoadFakes();
    m_flash.Draw(&m_parent, nullptr, nullptr, 0);
    // Throws away the lines logged while the control was created, leaving those of the later
    // paints.
    m_fakes->Log();
    m_flash.m_rcRect = {20, 30, 120, 90};
    m_flash.Draw(&m_parent, nullptr, nullptr, 0);
    m_flash.Draw(&m_parent, nullptr, nullptr, 0);
    // Two paints give one line, so an unchanged rectangle is not sent again. The size is relative
    // to the control's own window: 120 - 20 = 100 by 90 - 30 = 60.
    EXPECT_EQ(std::vector<std::string>({"SetObjectRects 0 0 100 60"}), m_fakes->Log());
    CRect rect;
    m_flash.GetControlWnd(TRUE)->GetWindowRect(rect);
    // GetWindowRect answers in screen coordinates, while m_rcRect is relative to the parent.
    m_parent.ScreenToClient(rect);
    EXPECT_EQ(rect, CRect(20, 30, 120, 90));
}

TEST_F(FlashObjectTest, HiddenAndDisabledObjectsMakeTheirControlSo)
{
    LoadFakes();
    m_flash.m_bVisible = 0;
    m_flash.m_bEnabled = 0;
    m_flash.Draw(&m_parent, nullptr, nullptr, 0);
    CWnd* pControl = m_flash.GetControlWnd(TRUE);
    ASSERT_NE(pControl, nullptr);
    // Masking both bits and expecting just one checks two things at once: the control is disabled
    // and it is not visible.
    EXPECT_EQ(pControl->GetStyle() & (WS_VISIBLE | WS_DISABLED), static_cast<DWORD>(WS_DISABLED));
}

TEST_F(FlashObjectTest, DestroyingTheControlReleasesItAndGivesTheIdBack)
{
    LoadFakes();
    m_flash.Draw(&m_parent, nullptr, nullptr, 0);
    m_fakes->Log();
    m_flash.DestroyControl();
    const std::vector<std::string> log = m_fakes->Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "release");
    EXPECT_EQ(m_fakes->Alive(), 0);
    EXPECT_EQ(m_flash.GetControlWnd(FALSE), nullptr);
    EXPECT_EQ(NextPoolId(), 3000);
}

TEST_F(FlashObjectTest, ARefusedSetUpCallLeavesTheControlWithWhatItTook)
{
    LoadFakes();
    // Makes the fake answer the put of 121 with a failure. That put is still logged, but nothing
    // after it is: no background, no movie path and no play call.
    m_fakes->Command("answer|121|put|F:80020003");
    m_flash.Draw(&m_parent, nullptr, nullptr, 0);
    EXPECT_NE(m_flash.GetControlWnd(TRUE), nullptr);
    EXPECT_EQ(std::vector<std::string>({"put 141 BSTR:autohigh", "put 120 I4:0", "put 121 I4:0"}), Calls());
}

TEST_F(FlashObjectTest, WithoutThePlayerThePlaceholderShowsAndNoIdIsKept)
{
    MemoryPage page;
    // Each paint tries again to create the control. An id or child window left behind by a failed
    // try would add up over 300 rounds and show in the checks below.
    for (int i = 0; i < 300; ++i)
        m_flash.Draw(&m_parent, &page.dc, nullptr, 0);
    EXPECT_EQ(m_flash.GetControlWnd(FALSE), nullptr);
    EXPECT_EQ(::GetWindow(m_parent.GetSafeHwnd(), GW_CHILD), nullptr);
    EXPECT_EQ(NextPoolId(), 3000);
    // Painting 300 times over the same page must look the same as painting once.
    EXPECT_EQ(page.Pixels(), PainterPixels(m_strMovie, 0));
}

TEST_F(FlashObjectTest, AMissingMovieShowsThePlaceholderMarkedMissing)
{
    // With the fakes loaded a control could be made, so the placeholder can only be due to the
    // movie.
    LoadFakes();
    for (const char* pszFile : {"", "no such movie.swf"}) {
        MemoryPage page;
        m_flash.m_strFlashFile = pszFile;
        m_flash.Draw(&m_parent, &page.dc, nullptr, 0);
        EXPECT_EQ(m_flash.GetControlWnd(FALSE), nullptr) << pszFile;
        // The placeholder names the resolved path, not the text stored in m_strFlashFile.
        EXPECT_EQ(page.Pixels(), PainterPixels(m_host.ResolveSourcePath(pszFile), 1)) << pszFile;
    }
    EXPECT_EQ(m_fakes->Alive(), 0);
    EXPECT_EQ(NextPoolId(), 3000);

    // Hidden, nothing is painted.
    MemoryPage page;
    // Taken before drawing. The object still points at the missing movie, so being hidden is the
    // one thing that keeps the placeholder off the page.
    const std::vector<COLORREF> white = page.Pixels();
    m_flash.m_bVisible = 0;
    m_flash.Draw(&m_parent, &page.dc, nullptr, 0);
    EXPECT_EQ(page.Pixels(), white);
}

}  // namespace
