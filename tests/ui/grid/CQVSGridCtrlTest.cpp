// The data grid in real windows: the owner hears text and selection changes
// with escaped locals, a change made inside "On Cell Changed" raises nothing,
// a selection event that selects again stops at its depth, an owner may
// release the grid from inside an event in the middle of a load, drawing
// into a memory DC gives the window's own pixels, and a cut-off text shows
// whole in a title tip.
#include "tests/core/records/PaintCanvas.h"
#include "tests/driver/GuiDriver.h"
#include "tests/driver/MessagePump.h"
#include "ui/grid/CGridOwner.h"
#include "ui/grid/CQVSGridCtrl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using qzdrv::PumpMessages;

int g_deleted = 0;

class CountedGrid : public CQVSGridCtrl
{
public:
    using CQVSGridCtrl::CQVSGridCtrl;
    ~CountedGrid() override { ++g_deleted; }
};

class RecordingOwner : public CGridOwner
{
public:
    void OnGridEvent(LPCTSTR pszEvent, const CString& strLocals) override
    {
        events.push_back(std::string(pszEvent) + ": " + strLocals.GetString());
        if (react)
            react(pszEvent);
    }
    void OnGridTab(BOOL) override {}

    std::vector<std::string> events;
    std::function<void(const std::string&)> react;
};

BOOL CALLBACK FindTip(HWND hwnd, LPARAM lParam)
{
    if (::IsWindowVisible(hwnd) && (::GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW))
        *reinterpret_cast<HWND*>(lParam) = hwnd;
    return TRUE;
}

class GridControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_deleted = 0;
        ASSERT_TRUE(
            parent.CreateEx(WS_EX_TOPMOST, nullptr, "grids", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr));
        grid = new CountedGrid(&owner);
        ASSERT_TRUE(grid->Create({10, 10, 410, 310}, &parent, 8179));
        ASSERT_TRUE(grid->SetRowCount(6));
        ASSERT_TRUE(grid->SetColumnCount(4));
        grid->SetFixedRowCount(1);
        grid->SetFixedColumnCount(1);
        grid->ResetScrollBars();
    }
    void TearDown() override
    {
        if (grid != nullptr)
            grid->Release();
        PumpMessages();
        parent.DestroyWindow();
    }

    // The tip that shows once the pointer moved into the cell; null when
    // none does.
    HWND TipOverCell(int nRow, int nColumn, RECT& cell)
    {
        if (!grid->GetCellRect(nRow, nColumn, cell))
            return nullptr;
        grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 5, cell.top + 5));
        HWND tip = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), FindTip, reinterpret_cast<LPARAM>(&tip));
        return tip;
    }

    CWnd parent;
    RecordingOwner owner;
    CQVSGridCtrl* grid = nullptr;
};

TEST_F(GridControlTest, TextChangesReachTheOwnerEscapedAndOnlyOnce)
{
    owner.react = [this](const std::string&) { grid->SetItemText(1, 2, "inside"); };
    grid->SetItemText(1, 1, "a\"b\\c");
    ASSERT_EQ(owner.events.size(), 1u) << "the change inside the event raised nothing";
    EXPECT_EQ(owner.events[0], "On Cell Changed: local e_Row=1;local e_Column=1;local e_OldText=\"\";"
                               "local e_NewText=\"a\\\"b\\\\c\";");
    EXPECT_EQ(grid->GetItemText(1, 2).GetString(), std::string("inside"));
    owner.react = nullptr;
    grid->SetItemText(1, 1, "a\"b\\c");
    EXPECT_EQ(owner.events.size(), 2u) << "the same text raises again";
}

TEST_F(GridControlTest, ASelectionEventThatSelectsAgainStopsAtItsDepth)
{
    int depth = 0;
    owner.react = [&](const std::string& event) {
        if (event == "On Selection Changed" && ++depth < 100)
            grid->SetSelectedRange(1, 1, 1, 1, TRUE);
    };
    grid->SetSelectedRange(1, 1, 2, 2, TRUE);
    EXPECT_EQ(depth, CQVSGridCtrl::kMaxSelectionNesting);
    EXPECT_TRUE(grid->TakeSelectionOverflow());
    EXPECT_FALSE(grid->TakeSelectionOverflow()) << "reported once";
}

// A script in the first change of a load releases the grid (a font key):
// the load stops on the living grid, which goes once it has returned.
TEST_F(GridControlTest, ReleasedInsideALoadGoesAfterIt)
{
    char path[MAX_PATH];
    ::GetTempPathA(MAX_PATH, path);
    const std::string file = std::string(path) + "qz_grid_release.txt";
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("h1,h2\r\na,b\r\nc,d\r\n", out);
    std::fclose(out);
    owner.react = [this](const std::string&) {
        if (grid != nullptr) {
            CQVSGridCtrl* going = grid;
            grid = nullptr;
            going->m_pOwner = nullptr;
            going->Release();
        }
    };
    CQVSGridCtrl* loading = grid;
    loading->LoadTextFile(file.c_str(), ',', TRUE);
    EXPECT_EQ(owner.events.size(), 1u);
    EXPECT_EQ(g_deleted, 0) << "still alive after the load returned";
    PumpMessages();
    EXPECT_EQ(g_deleted, 1);
    ::DeleteFileA(file.c_str());
}

TEST_F(GridControlTest, MemoryDrawingEqualsTheWindow)
{
    const char* texts[] = {"", "A", "B", "C", "1", "x", "yy", "zzz"};
    for (int i = 0; i < 8; ++i)
        grid->SetItemText(i / 4, i % 4, texts[i]);
    grid->SetSelectedRange(1, 1, 1, 2, TRUE);
    grid->SetFocusCell(1, 2);
    grid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT client;
    grid->GetClientRect(&client);
    PaintCanvas canvas(client.right, client.bottom, RGB(1, 2, 3));
    grid->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc.GetSafeHdc()), PRF_CLIENT);
    const auto differences = [&](const qzdrv::Bitmap& shown) {
        int count = 0;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                count += shown.Pixel(x, y) != canvas.At(x, y) ? 1 : 0;
        return count;
    };
    const qzdrv::Bitmap shown = qzdrv::CaptureOwnClientUntil(
        grid->GetSafeHwnd(), [&](const qzdrv::Bitmap& picture) { return differences(picture) == 0; });
    ASSERT_EQ(shown.Width(), client.right);
    EXPECT_EQ(differences(shown), 0);
    int notBackground = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            notBackground += canvas.At(x, y) != grid->m_crGridBackground ? 1 : 0;
    EXPECT_GT(notBackground, 1000) << "the cells were drawn";
}

TEST_F(GridControlTest, ACutOffTextShowsWholeInATitleTip)
{
    grid->SetItemText(2, 2, "a text much wider than the column it stands in");
    RECT cell;
    const HWND tip = TipOverCell(2, 2, cell);
    ASSERT_NE(tip, nullptr);
    RECT shown;
    ::GetWindowRect(tip, &shown);
    EXPECT_GT(shown.right - shown.left, cell.right - cell.left);

    grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 5, cell.bottom + 5));
    EXPECT_FALSE(::IsWindowVisible(tip)) << "a cell that fits shows none";
    grid->m_switches.bTitleTips = FALSE;
    grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 5, cell.top + 5));
    EXPECT_FALSE(::IsWindowVisible(tip));
}

// The rows of the window's client area that hold a pixel other than the
// one at its bottom-right corner, the background.
int InkedRows(HWND hwnd)
{
    RECT client;
    ::GetClientRect(hwnd, &client);
    HDC dc = ::GetDC(hwnd);
    const COLORREF back = ::GetPixel(dc, client.right - 2, client.bottom - 2);
    int rows = 0;
    for (int y = 1; y < client.bottom - 1; ++y) {
        bool inked = false;
        for (int x = 1; x < client.right - 1 && !inked; ++x)
            inked = ::GetPixel(dc, x, y) != back;
        rows += inked ? 1 : 0;
    }
    ::ReleaseDC(hwnd, dc);
    return rows;
}

// A cell's own font is made for its drawing and deleted after it; the tip
// draws with a font of its own, here 40 pixels high.
TEST_F(GridControlTest, ATitleTipDrawsInTheCellsOwnFont)
{
    GridFont font;
    font.nHeight = -40;
    grid->GetCell(2, 2)->SetFont(&font);
    ASSERT_TRUE(grid->SetRowHeight(2, 60));
    grid->SetItemText(2, 2, "HHHHHHHHHHHHHHHHHHHHHHHH");
    RECT cell;
    const HWND tip = TipOverCell(2, 2, cell);
    ASSERT_NE(tip, nullptr);
    ::UpdateWindow(tip);
    EXPECT_GE(InkedRows(tip), 25) << "capitals of a 40-pixel font";
}

}  // namespace
