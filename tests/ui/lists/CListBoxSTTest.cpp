// The owner-drawn list box of entries with icons, in-process: its entry
// records, the highlight modes it accepts, double-clicks on disabled
// entries and the entry heights it measures.
#include "tests/ui/checkradio/ParentWindowTest.h"
#include "ui/lists/CListBoxST.h"

#include <gtest/gtest.h>

namespace {

// The list's creation, the parent's message map and the sent notification all use this ID. If they
// differed, the parent's counter would stay at 0.
const UINT kListId = 200;

// Counts the double-clicks that reach the list box's parent.
class DoubleClickParent : public CWnd
{
public:
    int m_nDoubleClicks = 0;

protected:
    void OnListDblClk() { ++m_nDoubleClicks; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DoubleClickParent, CWnd)
    ON_CONTROL(LBN_DBLCLK, kListId, OnListDblClk)
END_MESSAGE_MAP()

class ListBoxSTTest : public ParentWindowTest<DoubleClickParent>
{
protected:
    // The base runs first because the list is created as a child of m_parent. The variable
    // owner-draw style makes Windows ask for a height per entry, and LBS_NOTIFY is the style under
    // which a list box reports double-clicks.
    void SetUp() override
    {
        ParentWindowTest::SetUp();
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS |
                                      LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                                  CRect(0, 0, 280, 110), &m_parent, kListId));
        m_list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)));
    }

    // Sends the parent the command a list box sends on a double-click. MFC reflects it to the
    // control before the parent's own handler, which gives the list the chance to stop it. The
    // message carries no entry index, so the current selection must be set first.
    void DoubleClick()
    {
        m_parent.SendMessage(WM_COMMAND, MAKEWPARAM(kListId, LBN_DBLCLK), reinterpret_cast<LPARAM>(m_list.m_hWnd));
    }

    CListBoxST m_list;
};

}  // namespace

TEST_F(ListBoxSTTest, EveryEntryKeepsItsOwnDataAndStateUntilItGoes)
{
    // Three separate addresses serve as item data, so a record that ends up at the wrong index is
    // noticed.
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(m_list.AddString("entry", i), i);
        EXPECT_EQ(m_list.GetItemData(i), 0u);
        EXPECT_EQ(m_list.SetItemDataPtr(i, &values[i]), 0);
    }
    m_list.EnableItem(1, FALSE);
    EXPECT_TRUE(m_list.IsItemEnabled(0));
    EXPECT_FALSE(m_list.IsItemEnabled(1));

    // Removing the first shifts the others with their records.
    EXPECT_EQ(m_list.DeleteString(0), 2);
    EXPECT_EQ(m_list.GetItemDataPtr(0), &values[1]);
    EXPECT_FALSE(m_list.IsItemEnabled(0));
    EXPECT_EQ(m_list.GetItemDataPtr(1), &values[2]);

    // Indexes the list box does not have.
    for (int bad : {-1, 2, 1000}) {
        // Two entries are left at this point, so 2 is the first index past the end. An entry that
        // does not exist counts as enabled.
        SCOPED_TRACE(bad);
        EXPECT_EQ(m_list.GetItemData(bad), static_cast<DWORD_PTR>(-1));
        EXPECT_EQ(m_list.SetItemData(bad, 7), LB_ERR);
        EXPECT_TRUE(m_list.IsItemEnabled(bad));
    }

    m_list.ResetContent();
    EXPECT_EQ(m_list.GetCount(), 0);
}

TEST_F(ListBoxSTTest, OnlyTheThreeHighlightModesAreTaken)
{
    const struct
    {
        int mode;
        int expected;
    } cases[] = {{1, 1}, {2, 2}, {3, 2}, {-1, 2}, {0, 0}, {100, 0}};
    // The cases build on each other, since a refused mode keeps the one before it: 3 and -1 leave
    // 2 in place, and 100 leaves 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        m_list.SetHighlightMode(c.mode);
        EXPECT_EQ(m_list.GetHighlightMode(), c.expected);
    }
}

TEST_F(ListBoxSTTest, ADoubleClickOnADisabledEntryStopsAtTheListBox)
{
    m_list.AddString("on");
    m_list.AddString("off");
    m_list.EnableItem(1, FALSE);

    m_list.SetCurSel(0);
    DoubleClick();
    EXPECT_EQ(m_parent.m_nDoubleClicks, 1);

    m_list.SetCurSel(1);
    DoubleClick();
    // The count is still 1 from the enabled entry, so the second double-click never reached the
    // parent.
    EXPECT_EQ(m_parent.m_nDoubleClicks, 1);
}

TEST_F(ListBoxSTTest, AnEntryIsAsHighAsItsTextOrItsIconWithAMarginWhicheverIsHigher)
{
    const char* oneLine = "one line";
    const char* tenLines = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10";
    m_list.AddString(oneLine);
    m_list.AddString(tenLines);
    const int textOneLine = m_list.GetItemHeight(0);
    const int textTenLines = m_list.GetItemHeight(1);
    // The 36 is the 32-pixel icon plus its margin of 4. One text must be lower than that and the
    // other higher, or the later checks could not tell which of the two heights won.
    EXPECT_LT(textOneLine, 36);
    EXPECT_GT(textTenLines, 36);

    CImageList icons;
    ASSERT_TRUE(icons.Create(32, 32, ILC_COLOR24 | ILC_MASK, 4, 1));
    m_list.SetImageList(&icons);
    // Windows measures an entry of this style when it is added, so new entries are needed after
    // the image list is set.
    m_list.AddString(oneLine);
    m_list.AddString(tenLines);
    EXPECT_EQ(m_list.GetItemHeight(2), 32 + 4);
    EXPECT_EQ(m_list.GetItemHeight(3), textTenLines);
    // The list outlives this local image list, so it must let go of it before the test returns.
    m_list.SetImageList(nullptr);
}
