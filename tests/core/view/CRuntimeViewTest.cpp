// The page view in-process, in a window of the test: its paint follows the
// client area and asks for "On Show" once, a printed copy and a rendered
// page match what the page looks like, and a capture holds what the screen
// shows.
#include "core/document/CRuntimeDoc.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaBaseObject.h"
#include "platform/afxwin/CCreateContext.h"
#include "platform/afxwin/CDC.h"
#include "ui/image/CISImageEx.h"
#include "ui/messages/EngineMessages.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

namespace {

const COLORREF kRed = RGB(220, 20, 20);
const COLORREF kBlue = RGB(20, 20, 220);

// Reads three bytes per pixel with the first as red, so it suits only images of 24 bits.
// GetRowBytes gives the stride, which may be more than width times 3: pixel (100, 50) lies 50
// whole rows plus 300 bytes into the buffer. Nothing checks the range, so callers stay inside the
// image's size.
COLORREF ImagePixel(const CISImageEx& image, int x, int y)
{
    const BYTE* p = image.GetPixelBuffer() + static_cast<size_t>(y) * image.GetRowBytes() + static_cast<size_t>(x) * 3;
    return RGB(p[0], p[1], p[2]);
}

// A drawn object that fills its rectangle with its colour and counts what
// the view's scroll-bar capture asks of it.
class CPaintedObject : public CQuorvelaBaseObject
{
public:
    CPaintedObject(const char* pszName, const RECT& rect, COLORREF colour)
        : CQuorvelaBaseObject(typeLabel, rect), m_colour(colour)
    {
        m_strObjectName = pszName;
        // Draw fills m_rcRect. The design and reference rectangles start out equal to it, so the
        // object begins with no offset between them.
        m_rcRect = m_rcDesign = m_rcReference = rect;
    }
    void Draw(CWnd*, CDC* pDC, CMFCToolTipCtrl*, int) override { pDC->FillSolidRect(&m_rcRect, m_colour); }
    CWnd* GetControlWnd(BOOL) const override { return nullptr; }
    void OnBarRepeat(CWnd*) override { ++m_nRepeats; }
    void ClearBarTracking() override { ++m_nTrackingCleared; }

    COLORREF m_colour;
    int m_nRepeats = 0;
    int m_nTrackingCleared = 0;
};

// Holds a document with two plain pages, red at index 0 and blue at index 1, and a view of 200 x
// 100 that fills a visible popup window. No page is current until a test calls JumpToPage, which
// each test does before it paints.
class ViewTest : public ::testing::Test
{
protected:
    ViewTest()
    {
        char self[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        doc.GetRunState().m_strDataFilePath = self;
        doc.m_bAutoDelete = FALSE;  // the document lives on the test's stack
        for (COLORREF colour : {kRed, kBlue}) {
            doc.GetProject().m_pages.push_back(std::make_unique<CQuorvelaMenuPage>());
            CQuorvelaMenuPage& page = *doc.GetProject().m_pages.back();
            page.m_strName = colour == kRed ? "Red" : "Blue";
            page.m_bCustomBackground = 1;
            page.m_crColour = colour;
        }
        parent.CreateEx(0, AfxRegisterWndClass(0), "View test", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                        nullptr);
        CCreateContext context;
        context.m_pCurrentDoc = &doc;
        view = new CRuntimeView;
        // The context is how the view gets its document. The check is an EXPECT because
        // googletest's ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(view->Create(nullptr, "", 0, CRect(0, 0, 200, 100), &parent, 1, &context));
    }
    // Runs before the members are destroyed, so the child view goes with its parent window and
    // deletes itself while the document it shows still exists.
    ~ViewTest() override { parent.DestroyWindow(); }

    // Paints the view now and reads what it asked its own queue for.
    bool PaintAndTakeShowRequest()
    {
        // RDW_UPDATENOW has the paint done before the call returns, so a request posted by it is
        // already in the queue when PeekMessageA looks. Taking the message out lets the next call
        // report only a new request.
        view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        MSG msg;
        return PeekMessageA(&msg, view->m_hWnd, WM_QZ_PAGESHOWN, WM_QZ_PAGESHOWN, PM_REMOVE) != 0;
    }

    // The page must exist. The object joins the tail of the page's list, and the returned pointer
    // is for looking at its counters; the tests never delete it.
    CPaintedObject* AddObject(int nPage, const char* pszName, const RECT& rect, COLORREF colour)
    {
        auto* pObject = new CPaintedObject(pszName, rect, colour);
        doc.GetPage(nPage)->m_objects.AddTail(pObject);
        return pObject;
    }

    // Lets the view's timers run for a while.
    void PumpFor(DWORD ms)
    {
        // The signed difference stays right when the tick count wraps to zero: with an end of 50
        // and a current count 16 short of the wrap, 66 ms remain.
        const DWORD end = GetTickCount() + ms;
        MSG msg;
        while (static_cast<int>(end - GetTickCount()) > 0) {
            // Only the view's own WM_TIMER messages are dispatched; anything else stays in the
            // queue.
            while (PeekMessageA(&msg, view->m_hWnd, WM_TIMER, WM_TIMER, PM_REMOVE))
                DispatchMessageA(&msg);
            Sleep(10);
        }
    }

    CRuntimeDoc doc;
    CWnd parent;
    CRuntimeView* view = nullptr;  // deletes itself with its window
};

}  // namespace

TEST_F(ViewTest, TheFirstPaintLaysThePageOutOverTheClientAreaAndAsksForOnShowOnce)
{
    EXPECT_TRUE(view->IsFirstPaintPending());
    doc.GetPageNavigator().JumpToPage(0, TRUE);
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
    // Without an image to fill, the capture reports 0 instead of 1.
    EXPECT_EQ(view->CaptureViewToImage(nullptr), 0);
}

TEST_F(ViewTest, RendersAnotherPageAsItWillLookWithoutShowingIt)
{
    doc.GetPageNavigator().JumpToPage(0, TRUE);
    PaintAndTakeShowRequest();
    CISImageEx rendered;
    view->RenderPageToImage(&rendered, 1);
    // ImagePixel below relies on this depth.
    ASSERT_EQ(rendered.GetBits(), 24);
    ASSERT_EQ(rendered.GetWidth(), 200);
    EXPECT_EQ(ImagePixel(rendered, 100, 50), kBlue);

    CISImageEx screen;
    view->CaptureViewToImage(&screen);
    EXPECT_EQ(ImagePixel(screen, 100, 50), kRed) << "the screen still shows the current page";

    CISImageEx untouched;
    // Only indexes 0 and 1 exist, so the image must stay as empty as it was.
    view->RenderPageToImage(&untouched, 7);
    EXPECT_TRUE(untouched.IsEmpty()) << "no page of that index";
}

TEST_F(ViewTest, PrintsTheCurrentPageIntoAGivenDeviceContext)
{
    doc.GetPageNavigator().JumpToPage(1, TRUE);
    PaintAndTakeShowRequest();
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen's context, not the memory one: a new memory context holds a monochrome
    // bitmap, and a bitmap compatible with that could not show blue.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 100);
    HGDIOBJ old = SelectObject(memory, bitmap);
    view->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    EXPECT_EQ(GetPixel(memory, 10, 10), kBlue);
    EXPECT_EQ(GetPixel(memory, 199, 99), kBlue);
    // The bitmap has to leave the context first, as GDI does not delete a bitmap that is still
    // selected.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

TEST_F(ViewTest, DrawsThePagesObjectsInListOrderOverTheBackground)
{
    AddObject(0, "Under", {20, 20, 120, 80}, RGB(0, 200, 0));
    AddObject(0, "Over", {60, 40, 160, 90}, RGB(200, 200, 0));
    CPaintedObject* pHidden = AddObject(0, "Hidden", {0, 0, 10, 10}, RGB(0, 0, 0));
    pHidden->m_bVisible = FALSE;
    doc.GetPageNavigator().JumpToPage(0, TRUE);
    PaintAndTakeShowRequest();
    CISImageEx screen;
    ASSERT_EQ(view->CaptureViewToImage(&screen), 1);
    // (30, 30) lies in "Under" alone, (100, 60) in both rectangles and (190, 95) in neither, so
    // the three checks tell object, overlap and background apart.
    EXPECT_EQ(ImagePixel(screen, 30, 30), RGB(0, 200, 0));
    EXPECT_EQ(ImagePixel(screen, 100, 60), RGB(200, 200, 0)) << "the later object is on top";
    EXPECT_EQ(ImagePixel(screen, 190, 95), kRed);
}

TEST_F(ViewTest, AnObjectHoldingTheMouseRepeatsEveryTenthOfASecondUntilItLetsGo)
{
    CPaintedObject* pObject = AddObject(0, "Bar", {0, 0, 50, 50}, kBlue);
    doc.GetPageNavigator().JumpToPage(0, TRUE);
    EXPECT_EQ(view->SendMessage(WM_QZ_GETCAPTUREMODE), -1);
    // WPARAM carries the object and LPARAM the mode that WM_QZ_GETCAPTUREMODE later returns; -1
    // stands for no capture.
    view->SendMessage(WM_QZ_BEGINOBJECTCAPTURE, 0, 3);
    EXPECT_EQ(view->SendMessage(WM_QZ_GETCAPTUREMODE), -1) << "no object, no capture";

    view->SendMessage(WM_QZ_BEGINOBJECTCAPTURE, reinterpret_cast<WPARAM>(pObject), 3);
    EXPECT_EQ(view->SendMessage(WM_QZ_GETCAPTUREMODE), 3);
    EXPECT_EQ(pObject->m_nTrackingCleared, 1);
    // At one repeat each 100 ms, 450 ms hold four; the bounds of 3 and 5 leave room for a late or
    // extra timer tick.
    PumpFor(450);
    EXPECT_GE(pObject->m_nRepeats, 3);
    EXPECT_LE(pObject->m_nRepeats, 5);

    view->SendMessage(WM_QZ_ENDOBJECTCAPTURE);
    EXPECT_EQ(view->SendMessage(WM_QZ_GETCAPTUREMODE), -1);
    const int nRepeats = pObject->m_nRepeats;
    PumpFor(250);
    EXPECT_EQ(pObject->m_nRepeats, nRepeats) << "the repeat stops with the capture";

    // Mode 0 captures as well but must add no repeats, so the count is still compared with the one
    // taken after the first capture ended.
    view->SendMessage(WM_QZ_BEGINOBJECTCAPTURE, reinterpret_cast<WPARAM>(pObject), 0);
    PumpFor(250);
    EXPECT_EQ(pObject->m_nRepeats, nRepeats) << "the thumb does not repeat";
    doc.GetPageNavigator().JumpToPage(1, TRUE);
    EXPECT_EQ(view->SendMessage(WM_QZ_GETCAPTUREMODE), -1) << "a left page's object holds nothing";
}

TEST_F(ViewTest, TooltipTextsOfTheObjectUnderTheMouseAreCutTo259Characters)
{
    CPaintedObject* pObject = AddObject(0, "Tip", {0, 0, 200, 100}, kBlue);
    pObject->m_strTooltipText = CString(std::string(300, 'x').c_str());
    doc.GetPageNavigator().JumpToPage(0, TRUE);
    POINT inside = {100, 50};
    // SetCursorPos takes screen coordinates. The object covers the whole client area, so the
    // middle of the view is over it.
    view->ClientToScreen(&inside);
    SetCursorPos(inside.x, inside.y);

    NMTTDISPINFOA ansi = {};
    // The notification is built by hand and sent straight to the view, so the test need not wait
    // for a real tooltip to appear.
    ansi.hdr.hwndFrom = view->m_hWnd;
    ansi.hdr.code = TTN_NEEDTEXTA;
    EXPECT_EQ(view->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&ansi)), 1);
    ASSERT_NE(ansi.lpszText, nullptr);
    EXPECT_EQ(std::string(ansi.lpszText), std::string(259, 'x'));

    NMTTDISPINFOW wide = {};
    wide.hdr.hwndFrom = view->m_hWnd;
    wide.hdr.code = TTN_NEEDTEXTW;
    view->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&wide));
    ASSERT_NE(wide.lpszText, nullptr);
    EXPECT_EQ(std::wstring(wide.lpszText), std::wstring(259, L'x'));
}
