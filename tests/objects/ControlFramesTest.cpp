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

    // Makes the object's control and checks its frame bits and how far its
    // client area lies inside its window on the left.
    void ExpectMadeWithFrame(CQuorvelaBaseObject& object, DWORD exStyle, int nInset)
    {
        object.m_rcRect = {10, 10, 210, 150};
        object.Draw(&m_parent, nullptr, nullptr, 0);
        const CWnd* pControl = object.GetControlWnd(TRUE);
        ASSERT_NE(pControl, nullptr);
        const HWND hControl = pControl->GetSafeHwnd();
        EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrA(hControl, GWL_EXSTYLE)) & kFrameBits, exStyle);
        RECT window;
        ::GetWindowRect(hControl, &window);
        POINT origin = {0, 0};
        ::ClientToScreen(hControl, &origin);
        EXPECT_EQ(origin.x - window.left, nInset);
        object.DestroyControl();
    }

    FakeObjectHost m_host;
    CWnd m_parent;
};

}  // namespace

// The tree's border mode and reading order, the rich text's border and
// transparency.
TEST_F(ControlFrames, TreesAndRichTextsAreMadeWithTheirFrames)
{
    struct Case
    {
        bool bTree;
        int nFrame, nOther;
        DWORD exStyle;
        int nInset;  // a line border takes 1 pixel, the sunken edge 2
    } const cases[] = {
        {true, 0, 0, 0, 0},
        {true, 1, 0, 0, 1},
        {true, 2, 0, WS_EX_CLIENTEDGE, 3},
        {true, 2, 1, WS_EX_CLIENTEDGE | WS_EX_RTLREADING, 3},
        {false, 0, 0, 0, 0},
        {false, 0, 1, WS_EX_TRANSPARENT, 0},
        {false, 2, 0, WS_EX_CLIENTEDGE, 2},
        {false, 2, 1, WS_EX_CLIENTEDGE | WS_EX_TRANSPARENT, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.bTree ? "tree" : "rich text") << " " << c.nFrame << " " << c.nOther);
        if (c.bTree) {
            CQuorvelaTreeObject tree;
            tree.m_nBorderMode = c.nFrame;
            tree.m_nReadOrder = c.nOther;
            ExpectMadeWithFrame(tree, c.exStyle, c.nInset);
            continue;
        }
        CQuorvelaRichTextObject text;
        text.m_nBorder = c.nFrame;
        text.m_bTransparent = c.nOther;
        text.m_strRTFText = "{\\rtf1\\ansi Framed}";
        ExpectMadeWithFrame(text, c.exStyle, c.nInset);
    }
}
