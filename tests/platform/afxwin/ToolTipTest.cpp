// Tooltips: a labelled tip shows its text as a label with the description
// below it; a plain tip keeps the system's look; the description does not
// outlive the tip it was set for.
#include "platform/afxwin/AfxWin.h"

#include <gtest/gtest.h>

namespace {

const UINT_PTR kToolId = 1;

// The owner of the tool: answers the tooltip's text request the way the
// engine's view does, with a label and, when it has one, a description.
class CTipOwner : public CWnd
{
public:
    CMFCToolTipCtrl* m_tip = nullptr;
    CString m_label;
    CString m_description;

protected:
    BOOL OnNeedText(UINT, NMHDR* header, LRESULT* result)
    {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        ::lstrcpynA(info->szText, m_label, sizeof(info->szText));
        m_tip->SetDescription(m_description);
        *result = 0;
        return TRUE;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTipOwner, CWnd)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFFFFFF, OnNeedText)
END_MESSAGE_MAP()

class ToolTip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        m_owner.m_tip = &m_tip;
        ASSERT_TRUE(m_tip.Create(&m_owner));
        // A tracking tool shows at once, without waiting for the mouse.
        TTTOOLINFOA info{};
        info.cbSize = TTTOOLINFOA_V2_SIZE;
        info.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        info.hwnd = m_owner.m_hWnd;
        info.uId = kToolId;
        info.lpszText = LPSTR_TEXTCALLBACKA;
        ASSERT_TRUE(m_tip.SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
    }

    CSize Show(const char* label, const char* description)
    {
        m_owner.m_label = label;
        m_owner.m_description = description;
        TTTOOLINFOA info{};
        info.cbSize = TTTOOLINFOA_V2_SIZE;
        info.hwnd = m_owner.m_hWnd;
        info.uId = kToolId;
        m_tip.SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(10, 10));
        m_tip.SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
        CRect window;
        m_tip.GetWindowRect(&window);
        return window.Size();
    }

    void Hide()
    {
        TTTOOLINFOA info{};
        info.cbSize = TTTOOLINFOA_V2_SIZE;
        info.hwnd = m_owner.m_hWnd;
        info.uId = kToolId;
        m_tip.SendMessage(TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
    }

    CTipOwner m_owner;
    CMFCToolTipCtrl m_tip;
};

TEST_F(ToolTip, LabelledTipHoldsTheLabelAboveTheWrappedDescription)
{
    CSize plain = Show("Open", "");
    Hide();
    CSize labelled = Show("Open", "Opens the file that the project names, and shows its first page");
    ASSERT_TRUE(m_tip.IsWindowVisible());
    EXPECT_EQ(m_tip.GetWindowText(), "Open");
    // Two more lines at least below the label, wrapped to the description width.
    EXPECT_GT(labelled.cy, 2 * plain.cy);
    EXPECT_LE(labelled.cx, m_tip.GetParams().m_nMaxDescrWidth + 2 * 6 + 2);
    Hide();

    // A bold label (the titled look) takes more room than a plain one.
    CMFCToolTipInfo params;
    params.m_bBoldLabel = TRUE;
    m_tip.SetParams(&params);
    CSize boldLabel = Show("Open the file", "Opens it");
    Hide();
    m_tip.SetParams(nullptr);
    CSize plainLabel = Show("Open the file", "Opens it");
    EXPECT_GT(boldLabel.cx, plainLabel.cx);
    Hide();
    labelled = Show("Open", "Opens the file that the project names, and shows its first page");

    // What it draws over its client area: background, a separator across, text.
    CRect client;
    m_tip.GetClientRect(&client);
    CClientDC screen(nullptr);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()));
    CBitmap* old = memory.SelectObject(&bitmap);
    m_tip.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.m_hDC), PRF_CLIENT);
    EXPECT_EQ(memory.GetPixel(client.Width() - 3, 3), ::GetSysColor(COLOR_INFOBK));
    int textRows = 0;
    for (int y = 0; y < client.Height(); ++y)
        textRows += memory.GetPixel(client.Width() / 2, y) == ::GetSysColor(COLOR_INFOTEXT) ? 1 : 0;
    EXPECT_GE(textRows, 1);
    memory.SelectObject(old);
}

TEST_F(ToolTip, DescriptionIsForgottenWhenTheTipHides)
{
    Show("Open", "Opens the file");
    EXPECT_EQ(m_tip.GetDescription(), "Opens the file");
    Hide();
    EXPECT_TRUE(m_tip.GetDescription().IsEmpty());
}

TEST_F(ToolTip, TitledTipsUseTheControlsOwnTitle)
{
    CSize plain = Show("Open", "");
    Hide();
    ASSERT_TRUE(m_tip.SetTitle(0, "File"));
    CSize titled = Show("Open", "");
    EXPECT_GT(titled.cy, plain.cy);
}

// A tooltip made with its first tool: no window until a tool comes, none at
// all when its parent is gone by then.
TEST(ToolTipCreatedWithFirstTool, TheFirstToolMakesTheWindow)
{
    CTipOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CMFCToolTipCtrl tip;
    EXPECT_FALSE(tip.TakesTools());
    tip.CreateWithFirstTool(&owner);
    EXPECT_TRUE(tip.TakesTools());
    EXPECT_EQ(nullptr, tip.m_hWnd);
    const RECT area = {10, 10, 60, 40};
    ASSERT_TRUE(tip.AddTool(&owner, LPSTR_TEXTCALLBACKA, &area, kToolId));
    ASSERT_TRUE(::IsWindow(tip.m_hWnd));
    EXPECT_EQ(owner.m_hWnd, ::GetWindow(tip.m_hWnd, GW_OWNER));
    EXPECT_EQ(1, tip.GetToolCount());
    tip.DestroyWindow();

    CMFCToolTipCtrl orphan;
    orphan.CreateWithFirstTool(&owner);
    owner.DestroyWindow();
    CTipOwner other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "other", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    EXPECT_FALSE(orphan.AddTool(&other, LPSTR_TEXTCALLBACKA, &area, kToolId));
    EXPECT_EQ(nullptr, orphan.m_hWnd);
    EXPECT_FALSE(orphan.TakesTools());
    other.DestroyWindow();
}

// Tools of child windows stay in the tooltip after their windows are gone;
// deleting every tool drops those with the rest, texts and all.
TEST_F(ToolTip, DeletingAllToolsDropsThoseOfWindowsGoneMeanwhile)
{
    const RECT area = {10, 10, 60, 40};
    ASSERT_TRUE(m_tip.AddTool(&m_owner, "an area", &area, kToolId + 1));
    for (int n = 0; n < 3; ++n) {
        CWnd child;
        ASSERT_TRUE(child.CreateEx(0, "STATIC", "", WS_CHILD, CRect(0, 0, 20, 20), &m_owner, 100 + n));
        ASSERT_TRUE(m_tip.AddTool(&child, LPSTR_TEXTCALLBACKA));
        child.DestroyWindow();
    }
    EXPECT_EQ(5, m_tip.GetToolCount());
    m_tip.DelAllTools();
    EXPECT_EQ(0, m_tip.GetToolCount());
    m_tip.DelAllTools();
    ASSERT_TRUE(m_tip.AddTool(&m_owner, "again", &area, kToolId));
    EXPECT_EQ(1, m_tip.GetToolCount());
}

}  // namespace
