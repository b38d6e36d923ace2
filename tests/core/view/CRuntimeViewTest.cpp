// The page view in-process, in a window of the test: its paint follows the
// client area and asks for "On Show" once, a printed copy and a rendered
// page match what the page looks like, and a capture holds what the screen
// shows.
#include "core/document/CRuntimeDoc.h"
#include "core/view/CRuntimeView.h"
#include "core/view/ViewMessages.h"
#include "platform/afxwin/CCreateContext.h"
#include "ui/image/CISImageEx.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

namespace {

const COLORREF kRed = RGB(220, 20, 20);
const COLORREF kBlue = RGB(20, 20, 220);

COLORREF ImagePixel(const CISImageEx& image, int x, int y)
{
    const BYTE* p = image.GetPixelBuffer() + static_cast<size_t>(y) * image.GetRowBytes() + static_cast<size_t>(x) * 3;
    return RGB(p[0], p[1], p[2]);
}

class ViewTest : public ::testing::Test
{
protected:
    ViewTest()
    {
        char self[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        doc.m_strDataFilePath = self;
        doc.m_bAutoDelete = FALSE;  // the document lives on the test's stack
        for (COLORREF colour : {kRed, kBlue}) {
            doc.m_project.m_pages.push_back(std::make_unique<CQuorvelaMenuPage>());
            CQuorvelaMenuPage& page = *doc.m_project.m_pages.back();
            page.m_strName = colour == kRed ? "Red" : "Blue";
            page.m_bCustomBackground = 1;
            page.m_crColour = colour;
        }
        parent.CreateEx(0, AfxRegisterWndClass(0), "View test", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr);
        CCreateContext context;
        context.m_pCurrentDoc = &doc;
        view = new CRuntimeView;
        EXPECT_TRUE(view->Create(nullptr, "", 0, CRect(0, 0, 200, 100), &parent, 1, &context));
    }
    ~ViewTest() override { parent.DestroyWindow(); }

    // Paints the view now and reads what it asked its own queue for.
    bool PaintAndTakeShowRequest()
    {
        view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        MSG msg;
        return PeekMessageA(&msg, view->m_hWnd, WM_QZ_PAGESHOWN, WM_QZ_PAGESHOWN, PM_REMOVE) != 0;
    }

    CRuntimeDoc doc;
    CWnd parent;
    CRuntimeView* view = nullptr;  // deletes itself with its window
};

}  // namespace

TEST_F(ViewTest, TheFirstPaintLaysThePageOutOverTheClientAreaAndAsksForOnShowOnce)
{
    EXPECT_TRUE(view->IsFirstPaintPending());
    doc.JumpToPage(0, TRUE);
    EXPECT_TRUE(PaintAndTakeShowRequest());
    EXPECT_FALSE(view->IsFirstPaintPending());
    EXPECT_FALSE(PaintAndTakeShowRequest()) << "later paints only paint";
    EXPECT_EQ(view->GetVisiblePageRect(), CRect(0, 0, 200, 100)) << "the page follows the client area";

    CISImageEx screen;
    ASSERT_EQ(view->CaptureViewToImage(&screen), 1);
    ASSERT_EQ(screen.GetWidth(), 200);
    ASSERT_EQ(screen.GetHeight(), 100);
    EXPECT_EQ(ImagePixel(screen, 0, 0), kRed);
    EXPECT_EQ(ImagePixel(screen, 199, 99), kRed);
    EXPECT_EQ(view->CaptureViewToImage(nullptr), 0);
}

TEST_F(ViewTest, RendersAnotherPageAsItWillLookWithoutShowingIt)
{
    doc.JumpToPage(0, TRUE);
    PaintAndTakeShowRequest();
    CISImageEx rendered;
    view->RenderPageToImage(&rendered, 1);
    ASSERT_EQ(rendered.GetBits(), 24);
    ASSERT_EQ(rendered.GetWidth(), 200);
    EXPECT_EQ(ImagePixel(rendered, 100, 50), kBlue);

    CISImageEx screen;
    view->CaptureViewToImage(&screen);
    EXPECT_EQ(ImagePixel(screen, 100, 50), kRed) << "the screen still shows the current page";

    CISImageEx untouched;
    view->RenderPageToImage(&untouched, 7);
    EXPECT_TRUE(untouched.IsEmpty()) << "no page of that index";
}

TEST_F(ViewTest, PrintsTheCurrentPageIntoAGivenDeviceContext)
{
    doc.JumpToPage(1, TRUE);
    PaintAndTakeShowRequest();
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 100);
    HGDIOBJ old = SelectObject(memory, bitmap);
    view->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    EXPECT_EQ(GetPixel(memory, 10, 10), kBlue);
    EXPECT_EQ(GetPixel(memory, 199, 99), kBlue);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}
