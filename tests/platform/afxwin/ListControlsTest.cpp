// The check list box and the combo box: checks that follow their entries,
// toggles by a box click and the space bar that tell the parent, the
// drawing of each state, and entry texts read whole.
#include "platform/afxwin/AfxWin.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A parent that counts the check changes its list tells it.
class CCountingParent : public CWnd
{
public:
    int checkChanges = 0;

protected:
    // WM_COMMAND carries the notification code in the high word of wParam and the control id in
    // the low word. The base call keeps normal routing going after the count.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == CLBN_CHKCHANGE)
            ++checkChanges;
        return CWnd::OnCommand(wParam, lParam);
    }
};

// Each test starts with three unchecked entries in a visible list. Destroying the parent window in
// TearDown also destroys the child list window, before either C++ object ends.
class CheckListBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
        // LBS_NOTIFY is what makes a list box report to its parent. LBS_HASSTRINGS is not passed
        // here, yet the first test expects to find it.
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 200, 200), &parent, 1001));
        for (const char* text : {"one", "two", "three"})
            list.AddString(text);
    }
    void TearDown() override { parent.DestroyWindow(); }

    // The length of the result follows GetCount, so comparing it also checks how many entries
    // there are.
    std::vector<int> Checks()
    {
        std::vector<int> checks;
        for (int i = 0; i < list.GetCount(); ++i)
            checks.push_back(list.GetCheck(i));
        return checks;
    }

    // Gives a client point 4 pixels from the entry's left edge at half its height: an entry from
    // 16 to 32 gives y = 24.
    POINT BoxOf(int index)
    {
        RECT rect;
        list.GetItemRect(index, &rect);
        return {rect.left + 4, (rect.top + rect.bottom) / 2};
    }

    CCountingParent parent;
    CCheckListBox list;
};

TEST_F(CheckListBoxTest, ChecksFollowTheirEntriesApartFromItemData)
{
    EXPECT_TRUE(list.GetStyle() & LBS_HASSTRINGS);
    list.SetCheck(0, 1);
    list.SetCheck(2, 2);
    // Item data is set after the checks to show that the two do not share storage: entry 0 keeps
    // check 1 beside its 77.
    list.SetItemData(0, 77);
    EXPECT_EQ(list.GetItemData(0), 77u);
    list.InsertString(1, "inserted");
    // The checks were 1, 0, 2. The insertion at 1 brings in a 0 and moves the 2 to index 3;
    // deleting entry 0 then leaves 0, 0, 2.
    EXPECT_EQ(Checks(), (std::vector<int>{1, 0, 0, 2}));
    list.DeleteString(0);
    EXPECT_EQ(Checks(), (std::vector<int>{0, 0, 2}));
    // Three entries remain, so 3 is the first index past the end.
    EXPECT_EQ(list.GetCheck(3), LB_ERR);
    EXPECT_EQ(list.SetCheck(-1, 1), LB_ERR);
    list.ResetContent();
    EXPECT_TRUE(Checks().empty());
}

TEST_F(CheckListBoxTest, ABoxClickAndTheSpaceBarToggleAndTellTheParent)
{
    const POINT box = BoxOf(1);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(box.x, box.y));
    // Each press is paired with its release, so that the list box ends its mouse tracking before
    // the next input.
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(box.x, box.y));
    EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(parent.checkChanges, 1);
    // A click on the text selects without a toggle.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, box.y));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, box.y));
    EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(parent.checkChanges, 1);
    // The space bar toggles the entry with the caret; an indeterminate one
    // becomes checked.
    list.SetCheck(1, 2);
    // The caret is on entry 1 from the click before. The first key press takes it from 2 to 1, the
    // second from 1 to 0.
    list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0}));
    list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(Checks(), (std::vector<int>{0, 0, 0}));
    // One box click and two key presses make 3. The SetCheck call in between adds nothing, so only
    // user input is reported.
    EXPECT_EQ(parent.checkChanges, 3);
}

// The box's pixels differ by state; a state outside 0 to 2 draws unchecked.
TEST_F(CheckListBoxTest, EachStateDrawsItsOwnBoxAndUnknownStatesDrawUnchecked)
{
    // Returns the pixels of a square at the entry's left end, as wide as the entry is high, which
    // is where the box is drawn.
    auto boxPixels = [this](int check) {
        list.SetCheck(0, check);
        // With no selection, a highlight cannot cause differences between the pictures.
        list.SetCurSel(-1);
        // Paints at once; otherwise GetPixel could read the previous state.
        list.UpdateWindow();
        RECT rect;
        list.GetItemRect(0, &rect);
        HDC dc = ::GetDC(list.GetSafeHwnd());
        std::vector<COLORREF> pixels;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.left + (rect.bottom - rect.top); ++x)
                pixels.push_back(::GetPixel(dc, x, y));
        ::ReleaseDC(list.GetSafeHwnd(), dc);
        return pixels;
    };
    const auto unchecked = boxPixels(0);
    const auto checked = boxPixels(1);
    const auto indeterminate = boxPixels(2);
    EXPECT_NE(unchecked, checked);
    EXPECT_NE(checked, indeterminate);
    EXPECT_NE(unchecked, indeterminate);
    // The state drawn just before was 2, so a match with unchecked also shows that the entry was
    // really redrawn.
    EXPECT_EQ(boxPixels(7), unchecked);
    EXPECT_EQ(boxPixels(-1), unchecked);
}

TEST(ComboBox, EntryTextsAreReadWhole)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 200, 100), &parent, 1002));
    // 65536 is one more than 16 bits can hold, so a length cut to 16 bits would come out as 0.
    const CString longText(static_cast<char>('x'), 65536);
    for (const CString& text : {CString("a"), CString(""), longText})
        combo.AddString(text);
    // Shared by all cases on purpose: the failing index 3 follows the long text, so its expected
    // length 0 proves that a failed read empties the string.
    CString read;
    const struct
    {
        // Indexes follow the order of the AddString calls, as the combo box has no CBS_SORT. The
        // empty entry gives 0, which is distinct from CB_ERR.
        int index;
        int result;
        int length;
    } cases[] = {{0, 1, 1}, {1, 0, 0}, {2, 65536, 65536}, {3, CB_ERR, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(combo.GetLBText(c.index, read), c.result) << c.index;
        EXPECT_EQ(read.GetLength(), c.length) << c.index;
    }
    EXPECT_EQ(read, "");
    parent.DestroyWindow();
}

}  // namespace
