// The progress bar in real windows: custom paint reaches the screen as the
// painter draws it, the caption goes over it, the system's own look ignores
// the custom settings, and a click reaches the owner, who may release the
// bar from inside the click.
#include "tests/core/records/PaintCanvas.h"
#include "tests/driver/GuiDriver.h"
#include "tests/driver/MessagePump.h"
#include "ui/progress/CQZProgressCtrl.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using qzdrv::PumpMessages;

const COLORREF kBar = RGB(0, 0, 255);
const COLORREF kBack = RGB(255, 255, 255);
const UINT kStyle = WS_CHILD | WS_VISIBLE;

int g_deleted = 0;

class CountedBar : public CQZProgressCtrl
{
public:
    using CQZProgressCtrl::CQZProgressCtrl;
    ~CountedBar() override { ++g_deleted; }
};

// Hears clicks; with a bar to release, releases it inside the click.
class Listener : public CQZProgressCtrl::Owner
{
public:
    void OnProgressClick() override
    {
        ++clicks;
        if (release != nullptr)
            release->Release();
        release = nullptr;
    }
    int clicks = 0;
    CQZProgressCtrl* release = nullptr;
};

// The bar as the screen shows it once it has painted its present state and
// `shows` accepts the picture.
qzdrv::Bitmap Shown(CQZProgressCtrl* bar, const std::function<bool(const qzdrv::Bitmap&)>& shows)
{
    bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return qzdrv::CaptureOwnClientUntil(bar->GetSafeHwnd(), shows);
}

int CountColour(const qzdrv::Bitmap& picture, COLORREF colour)
{
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            count += picture.Pixel(x, y) == colour ? 1 : 0;
    return count;
}

// Black all over is the display where no window has reached it yet; no
// bar's look here is.
bool OnTheDisplay(const qzdrv::Bitmap& picture)
{
    return !picture.Empty() && CountColour(picture, RGB(0, 0, 0)) < picture.Width() * picture.Height();
}

class ProgressWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_deleted = 0;
        ASSERT_TRUE(
            parent.CreateEx(WS_EX_TOPMOST, nullptr, "bars", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override
    {
        for (CQZProgressCtrl* bar : bars)
            bar->Release();
        PumpMessages();
        parent.DestroyWindow();
    }

    CQZProgressCtrl* MakeBar(BOOL bCustom, DWORD style, const RECT& rect, int nPos)
    {
        auto* bar = new CountedBar(bCustom);
        EXPECT_TRUE(bar->Create(kStyle | style, rect, &parent, 100 + static_cast<UINT>(bars.size())));
        bars.push_back(bar);
        bar->SetRange(0, 100);
        bar->SetPos(nPos);
        bar->m_crBar = kBar;
        bar->m_crBackground = kBack;
        return bar;
    }

    CWnd parent;
    std::vector<CQZProgressCtrl*> bars;
};

// What the window shows is what the painter draws on a memory DC.
TEST_F(ProgressWindowTest, CustomPaintShowsThePaintersPicture)
{
    struct Case
    {
        DWORD style;
        BOOL shaded;
        int pos;
        RECT rect;
    };
    const Case cases[] = {
        {0, TRUE, 100, {10, 10, 130, 30}},
        {0, FALSE, 99, {10, 40, 130, 55}},
        {PBS_SMOOTH | PBS_VERTICAL, TRUE, 40, {150, 10, 170, 110}},
        {PBS_VERTICAL, FALSE, 70, {180, 10, 195, 110}},
    };
    for (const Case& c : cases) {
        CQZProgressCtrl* bar = MakeBar(TRUE, c.style, c.rect, c.pos);
        bar->m_bShaded = c.shaded;
        const CRect client(0, 0, c.rect.right - c.rect.left, c.rect.bottom - c.rect.top);
        PaintCanvas canvas(client.Width(), client.Height(), RGB(1, 2, 3));
        const ProgressBarLook look = {(c.style & PBS_VERTICAL) != 0, (c.style & PBS_SMOOTH) != 0, c.shaded, kBar,
                                      kBack};
        PaintProgressBar(&canvas.dc, client, c.pos / 100.0, look);
        const auto differences = [&](const qzdrv::Bitmap& shown) {
            int count = 0;
            for (int y = 0; y < client.Height(); ++y)
                for (int x = 0; x < client.Width(); ++x)
                    count += shown.Pixel(x, y) != canvas.At(x, y) ? 1 : 0;
            return count;
        };
        const qzdrv::Bitmap shown = Shown(bar, [&](const qzdrv::Bitmap& picture) { return differences(picture) == 0; });
        ASSERT_EQ(shown.Width(), client.Width());
        EXPECT_EQ(differences(shown), 0) << c.style << " " << c.pos;
    }
}

TEST_F(ProgressWindowTest, TheCaptionIsDrawnOverTheBar)
{
    for (DWORD style : {DWORD(0), DWORD(PBS_VERTICAL)}) {
        const RECT rect = style ? RECT{10, 60, 40, 200} : RECT{10, 10, 200, 40};
        CQZProgressCtrl* bar = MakeBar(TRUE, style | PBS_SMOOTH, rect, 0);
        const qzdrv::Bitmap plain = Shown(bar, OnTheDisplay);
        bar->m_strText = "Loading";
        bar->m_crText = RGB(255, 0, 0);
        const auto red = [](const qzdrv::Bitmap& picture) { return CountColour(picture, RGB(255, 0, 0)); };
        const qzdrv::Bitmap captioned = Shown(bar, [&](const qzdrv::Bitmap& picture) { return red(picture) > 10; });
        EXPECT_GT(red(captioned), 10) << style;
        EXPECT_GT(plain.CountDifferences(captioned, 0), 10) << style;
        bar->DestroyWindow();
    }
}

// Without custom paint the system draws: colours, shading and caption
// change nothing.
TEST_F(ProgressWindowTest, TheSystemLookIgnoresTheCustomSettings)
{
    CQZProgressCtrl* plain = MakeBar(FALSE, 0, {10, 10, 210, 30}, 60);
    CQZProgressCtrl* dressed = MakeBar(FALSE, 0, {10, 50, 210, 70}, 60);
    dressed->m_crBar = RGB(255, 0, 0);
    dressed->m_crBackground = RGB(0, 0, 0);
    dressed->m_bShaded = 1;
    dressed->m_strText = "Text";
    const qzdrv::Bitmap a = Shown(plain, OnTheDisplay);
    const qzdrv::Bitmap b =
        Shown(dressed, [&](const qzdrv::Bitmap& picture) { return a.CountDifferences(picture, 0) == 0; });
    ASSERT_TRUE(OnTheDisplay(a));
    EXPECT_EQ(a.CountDifferences(b, 0), 0);
}

// The owner hears each click once. Released inside its own click, the bar
// stays until the click has been handled, then goes with its window.
TEST_F(ProgressWindowTest, ClicksReachTheOwnerWhoMayReleaseTheBar)
{
    Listener listener;
    CQZProgressCtrl* bar = MakeBar(TRUE, 0, {10, 10, 110, 30}, 50);
    bar->m_pOwner = &listener;
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(listener.clicks, 1);

    bars.clear();
    const HWND hwnd = bar->GetSafeHwnd();
    listener.release = bar;
    bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(listener.clicks, 2);
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_FALSE(::IsWindowVisible(hwnd));
    EXPECT_EQ(g_deleted, 0);
    PumpMessages();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(g_deleted, 1);

    // Outside a handler the release is at once; a bar without a window
    // is simply deleted.
    CQZProgressCtrl* other = MakeBar(TRUE, 0, {10, 40, 110, 60}, 0);
    bars.clear();
    const HWND otherHwnd = other->GetSafeHwnd();
    other->Release();
    EXPECT_FALSE(::IsWindow(otherHwnd));
    EXPECT_EQ(g_deleted, 2);
    (new CountedBar(TRUE))->Release();
    EXPECT_EQ(g_deleted, 3);
}

}  // namespace
