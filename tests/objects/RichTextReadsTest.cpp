// A RichText reads its document into its control once a visit: when the
// control is made at the first paint, not again at later paints, moves,
// hiding and showing. Each read of a document that ends in a paragraph mark
// (as every document the control writes out does) keeps memory in Wine's
// rich edit, so a page shown again and again grows by each read too many.
#include "objects/CQuorvelaRichTextObject.h"
#include "platform/afxwin/AfxWin.h"
#include "tests/objects/FakeObjectHost.h"

#include <gtest/gtest.h>
#include <richedit.h>

namespace {

// The documents the rich edit controls of this thread are given, counted
// as they arrive.
int g_reads = 0;

LRESULT CALLBACK CountReads(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    char windowClass[32] = {};
    if (code == HC_ACTION && ::GetClassNameA(message->hwnd, windowClass, sizeof(windowClass)) > 0 &&
        lstrcmpiA(windowClass, "RichEdit20A") == 0 &&
        (message->message == EM_STREAMIN || message->message == EM_SETTEXTEX || message->message == WM_SETTEXT))
        ++g_reads;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
}

}  // namespace

TEST(RichTextReads, EachVisitReadsTheDocumentOnceWhateverThePageDoesWithIt)
{
    CWnd parent;
    ASSERT_TRUE(
        parent.CreateEx(0, AfxRegisterWndClass(0), "page", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    FakeObjectHost host;
    HHOOK hook = ::SetWindowsHookExA(WH_CALLWNDPROC, CountReads, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    for (const bool bRTF : {true, false}) {
        CQuorvelaRichTextObject text;
        text.m_rcRect = {10, 10, 210, 150};
        text.m_strRTFText = bRTF ? "{\\rtf1\\ansi {\\b Rich} text}" : "plain text";
        text.m_bTextIsRTF = bRTF ? 1 : 0;
        for (int visit = 0; visit < 3; ++visit) {
            g_reads = 0;
            text.Draw(&parent, nullptr, nullptr, 0);
            Pump();
            text.Draw(&parent, nullptr, nullptr, 0);
            text.m_rcRect = {20, 20, 220, 160};
            text.Draw(&parent, nullptr, nullptr, 0);
            text.OnParentResize(500, 400);
            text.SetVisible(FALSE);
            text.SetVisible(TRUE);
            parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            Pump();
            EXPECT_EQ(g_reads, 1) << (bRTF ? "RTF" : "plain text") << ", visit " << visit;
            text.DestroyControl();
            Pump();
            text.m_rcRect = {10, 10, 210, 150};
        }
    }
    ::UnhookWindowsHookEx(hook);
    parent.DestroyWindow();
}
