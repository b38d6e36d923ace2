// The Tree and RichText objects make their controls with the frame and
// reading order their properties ask for: the extended styles are there and
// the control's client area lies inside the sunken edge.
#include "objects/CQuorvelaRichTextObject.h"
#include "objects/CQuorvelaTreeObject.h"
#include "platform/afxwin/AfxWin.h"
#include "tests/objects/FakeObjectHost.h"

#include <gtest/gtest.h>

namespace {

const DWORD kFrameBits = WS_EX_CLIENTEDGE | WS_EX_TRANSPARENT | WS_EX_RTLREADING;

class ControlFrames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "page", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                      nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    // The control's frame bits, and how far its client area lies inside
    // its window on the left.
    static void Frame(const CWnd* pControl, DWORD& exStyle, int& nInset)
    {
        ASSERT_NE(pControl, nullptr);
        const HWND hControl = pControl->GetSafeHwnd();
        exStyle = static_cast<DWORD>(::GetWindowLongPtrA(hControl, GWL_EXSTYLE)) & kFrameBits;
        RECT window, client;
        ::GetWindowRect(hControl, &window);
        ::GetClientRect(hControl, &client);
        POINT origin = {0, 0};
        ::ClientToScreen(hControl, &origin);
        nInset = origin.x - window.left;
    }

    FakeObjectHost m_host;
    CWnd m_parent;
};

}  // namespace

TEST_F(ControlFrames, TheTreeIsMadeWithItsBorderAndReadingOrder)
{
    struct Case
    {
        int nBorderMode, nReadOrder;
        DWORD exStyle;
        int nInset;  // a line border takes 1 pixel, the sunken edge 2 more
    } const cases[] = {
        {0, 0, 0, 0},
        {1, 0, 0, 1},
        {2, 0, WS_EX_CLIENTEDGE, 3},
        {2, 1, WS_EX_CLIENTEDGE | WS_EX_RTLREADING, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "border mode " << c.nBorderMode << ", read order " << c.nReadOrder);
        CQuorvelaTreeObject tree;
        tree.m_rcRect = {10, 10, 210, 150};
        tree.m_nBorderMode = c.nBorderMode;
        tree.m_nReadOrder = c.nReadOrder;
        tree.Draw(&m_parent, nullptr, nullptr, 0);
        DWORD exStyle = 0;
        int nInset = -1;
        Frame(tree.GetControlWnd(TRUE), exStyle, nInset);
        EXPECT_EQ(exStyle, c.exStyle);
        EXPECT_EQ(nInset, c.nInset);
        tree.DestroyControl();
    }
}

TEST_F(ControlFrames, TheRichTextIsMadeWithItsBorderAndTransparency)
{
    struct Case
    {
        int nBorder, bTransparent;
        DWORD exStyle;
        int nInset;
    } const cases[] = {
        {0, 0, 0, 0},
        {0, 1, WS_EX_TRANSPARENT, 0},
        {2, 0, WS_EX_CLIENTEDGE, 2},
        {2, 1, WS_EX_CLIENTEDGE | WS_EX_TRANSPARENT, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "border " << c.nBorder << ", transparent " << c.bTransparent);
        CQuorvelaRichTextObject text;
        text.m_rcRect = {10, 10, 210, 150};
        text.m_nBorder = c.nBorder;
        text.m_bTransparent = c.bTransparent;
        text.m_strRTFText = "{\\rtf1\\ansi Framed}";
        text.Draw(&m_parent, nullptr, nullptr, 0);
        DWORD exStyle = 0;
        int nInset = -1;
        Frame(text.GetControlWnd(TRUE), exStyle, nInset);
        EXPECT_EQ(exStyle, c.exStyle);
        EXPECT_EQ(nInset, c.nInset);
        text.DestroyControl();
    }
}
