// The hold on a control's drawing over one script turn, on a plain list box
// whose entries show as ink on its white client area: held changes reach
// the screen once the message loop turns, however the batch was opened,
// with the script's own redraw switch, the window's visibility and its
// destruction respected.
#include "platform/afxwin/AfxWin.h"
#include "tests/driver/GuiDriver.h"
#include "tests/ui/checkradio/ParentWindowTest.h"
#include "ui/controls/CRedrawBatch.h"

#include <gtest/gtest.h>

namespace {

using qzdrv::PumpMessages;

// A list box that ends its batch on the posted message, as the engine's
// controls do.
class BatchedList : public CListBox
{
public:
    CRedrawBatch m_batch;

protected:
    LRESULT OnBatchEnd(WPARAM, LPARAM)
    {
        m_batch.End(*this);
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BatchedList, CListBox)
    ON_MESSAGE(WM_QZ_REDRAWBATCHEND, OnBatchEnd)
END_MESSAGE_MAP()

class RedrawBatchTest : public ParentWindowTest<CWnd>
{
protected:
    void SetUp() override
    {
        ParentWindowTest::SetUp();
        m_list = new BatchedList;
        ASSERT_TRUE(m_list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
                                   CRect(0, 0, 200, 100), &m_parent, 300));
        m_list->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)));
        // The empty list on the display before a test looks for what a
        // change drew: a window made a moment ago may not be there yet.
        ASSERT_TRUE(qzdrv::ShowsBlank(qzdrv::CaptureOwnClientUntil(m_list->GetSafeHwnd(), qzdrv::ShowsBlank)));
    }
    void TearDown() override
    {
        delete m_list;
        ParentWindowTest::TearDown();
    }

    void AddEntries(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            m_list->AddString("Entry");
    }

    // The pixels that are not the list's white, once the window has handled
    // whatever paint it has to.
    int Ink()
    {
        m_list->UpdateWindow();
        return qzdrv::CountInk(qzdrv::CaptureClient(m_list->GetSafeHwnd()));
    }

    int ScrollRange()
    {
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_RANGE;
        ::GetScrollInfo(m_list->GetSafeHwnd(), SB_VERT, &info);
        return info.nMax;
    }

    // The script turned redraw off in the batch: the turn ends, the list
    // stays undrawn until the script turns redraw back on.
    void ExpectTheScriptsOffOutlastsTheTurn()
    {
        PumpMessages();
        m_list->Invalidate();
        EXPECT_EQ(Ink(), 0) << "redraw came back against the script";
        m_list->m_batch.SetScriptRedraw(*m_list, TRUE);
        m_list->Invalidate();
        EXPECT_GT(Ink(), 0);
    }

    BatchedList* m_list = nullptr;
};

TEST_F(RedrawBatchTest, HeldChangesReachTheScreenWhenTheLoopTurns)
{
    m_list->m_batch.Hold(*m_list);
    AddEntries(30);
    m_list->m_batch.Hold(*m_list);
    EXPECT_TRUE(m_list->m_batch.IsHeld());
    EXPECT_EQ(Ink(), 0) << "drawn before the turn was over";
    PumpMessages();
    EXPECT_FALSE(m_list->m_batch.IsHeld());
    EXPECT_GT(Ink(), 0);
    EXPECT_EQ(ScrollRange(), 29);
    // The next change opens a new batch.
    m_list->ResetContent();
    m_list->m_batch.Hold(*m_list);
    EXPECT_TRUE(m_list->m_batch.IsHeld());
    PumpMessages();
    EXPECT_EQ(Ink(), 0);
}

// Changes made one by one: the turn's first is left to the control, which
// asks for its new row to be drawn, and posts nothing; the second turns
// redraw off until the loop turns; the next script turn's first is the
// control's again. What the control asks to draw tells it: a capture shows only what reached the
// screen, and that waits for the loop.
TEST_F(RedrawBatchTest, OnlyTheSecondChangeOfATurnIsHeld)
{
    const HWND hList = m_list->GetSafeHwnd();
    CRedrawBatch::BeginTurn();
    m_list->m_batch.HoldChange(*m_list);
    AddEntries(1);
    EXPECT_FALSE(m_list->m_batch.IsHeld()) << "the turn's only change waited for the turn";
    EXPECT_TRUE(::GetUpdateRect(hList, nullptr, FALSE)) << "the turn's only change was not drawn";
    m_list->UpdateWindow();
    m_list->m_batch.HoldChange(*m_list);
    AddEntries(1);
    EXPECT_TRUE(m_list->m_batch.IsHeld());
    EXPECT_FALSE(::GetUpdateRect(hList, nullptr, FALSE)) << "the turn's second change was drawn before its end";
    PumpMessages();
    EXPECT_FALSE(m_list->m_batch.IsHeld());
    const int nTwo = Ink();
    EXPECT_GT(nTwo, 0);

    CRedrawBatch::BeginTurn();
    m_list->m_batch.HoldChange(*m_list);
    AddEntries(1);
    EXPECT_FALSE(m_list->m_batch.IsHeld()) << "the next turn's first change waited";
    EXPECT_TRUE(::GetUpdateRect(hList, nullptr, FALSE));
    EXPECT_GT(Ink(), nTwo);
}

// What reads the layout in a batch finds it up to date; the drawing still
// waits for the turn.
TEST_F(RedrawBatchTest, ASettledBatchHasItsLayoutAndStaysHeld)
{
    m_list->m_batch.Hold(*m_list);
    AddEntries(30);
    m_list->m_batch.Settle(*m_list);
    EXPECT_EQ(ScrollRange(), 29);
    EXPECT_TRUE(m_list->m_batch.IsHeld());
    EXPECT_EQ(Ink(), 0);
    PumpMessages();
    EXPECT_GT(Ink(), 0);
}

// The script's switch: off outlasts the batch, on inside a batch waits for
// its end, on outside one draws again.
TEST_F(RedrawBatchTest, TheScriptsOwnSwitchHasTheLastWord)
{
    m_list->m_batch.SetScriptRedraw(*m_list, FALSE);
    m_list->m_batch.Hold(*m_list);
    AddEntries(5);
    ExpectTheScriptsOffOutlastsTheTurn();

    m_list->ResetContent();
    PumpMessages();
    m_list->m_batch.Hold(*m_list);
    m_list->m_batch.SetScriptRedraw(*m_list, FALSE);
    m_list->m_batch.SetScriptRedraw(*m_list, TRUE);
    AddEntries(5);
    EXPECT_TRUE(m_list->m_batch.IsHeld());
    EXPECT_EQ(Ink(), 0);
    PumpMessages();
    EXPECT_GT(Ink(), 0);
}

// A turn's one change, which opens no batch, leaves the script's off as it
// was, whether the script turned it off before the change or after.
TEST_F(RedrawBatchTest, TheScriptsSwitchHoldsOverOneChange)
{
    CRedrawBatch::BeginTurn();
    m_list->m_batch.SetScriptRedraw(*m_list, FALSE);
    m_list->m_batch.HoldChange(*m_list);
    AddEntries(1);
    ExpectTheScriptsOffOutlastsTheTurn();

    m_list->ResetContent();
    PumpMessages();
    CRedrawBatch::BeginTurn();
    m_list->m_batch.HoldChange(*m_list);
    m_list->m_batch.SetScriptRedraw(*m_list, FALSE);
    AddEntries(1);
    ExpectTheScriptsOffOutlastsTheTurn();
}

TEST_F(RedrawBatchTest, TheWindowKeepsTheVisibilityGivenDuringTheBatch)
{
    m_list->m_batch.Hold(*m_list);
    EXPECT_TRUE(m_list->IsWindowVisible());
    m_list->ShowWindow(SW_HIDE);
    PumpMessages();
    EXPECT_FALSE(m_list->IsWindowVisible());
    m_list->m_batch.Hold(*m_list);
    m_list->ShowWindow(SW_SHOW);
    PumpMessages();
    EXPECT_TRUE(m_list->IsWindowVisible());
}

// The posted end finds no window and does nothing; the parent's paint goes
// on as usual.
TEST_F(RedrawBatchTest, AControlDestroyedBeforeTheTurnLeavesNothingBehind)
{
    m_list->m_batch.Hold(*m_list);
    AddEntries(3);
    m_list->DestroyWindow();
    delete m_list;
    m_list = nullptr;
    PumpMessages();
    m_parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(::IsWindow(m_parent.GetSafeHwnd()));
}

}  // namespace
