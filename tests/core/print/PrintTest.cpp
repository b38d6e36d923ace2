// Printing in-process: where the picture lands on the sheet, the scale, the
// kinds with printers of their own, the border edges, the Flash and Web
// printers on the fake controls, the Video printer on a fake graph, the
// object pass on a memory sheet, and what Page.Print and DialogEx.Print
// answer without a document, without a dialog and with bad arguments.
// Whole jobs on a file printer are in print/.
#include "core/script/CLUAEngine.h"
#include "objects/CQuorvelaFlashObject.h"
#include "objects/CCustomOccManager.h"
#include "objects/CDirectShowPlayerWnd.h"
#include "objects/CDirectShowWnd.h"
#include "objects/CQVSCustomSiteManager.h"
#include "objects/CQuorvelaRichTextObject.h"
#include "objects/CQuorvelaVideoObject.h"
#include "objects/CQuorvelaWebObject.h"
#include "platform/afxwin/CClientDC.h"
#include "platform/afxwin/COccManager.h"
#include "core/print/CQVSPrint.h"
#include "ui/image/CDIBSMemDC.h"
#include "tests/objects/video/FakeFilterGraph.h"
#include "tests/platform/afxwin/fakecontrols/FakeControls.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace {

TEST(PrintPlacement, ThePictureIsCentredAndShrunkOrOnRequestEnlargedToTheSheet)
{
    struct Case
    {
        CSize source;
        double ratio;
        CSize sheet;
        BOOL fit;
        CSize size;
        CPoint offset;
    };
    const CSize landscape(3150, 2400);
    const Case cases[] = {
        // 96 dpi on 300 dpi: the same physical size, centred.
        {{790, 545}, 3.125, landscape, FALSE, {2468, 1703}, {341, 348}},
        // Enlarged until the width fills the sheet, never past its edge.
        {{790, 545}, 3.125, landscape, TRUE, {3150, 2174}, {0, 113}},
        // Wider than the sheet: shrunk whatever the flag.
        {{1010, 700}, 3.125, landscape, FALSE, {3150, 2183}, {0, 108}},
        {{1010, 700}, 3.125, landscape, TRUE, {3150, 2183}, {0, 108}},
        // Exactly the sheet: left alone.
        {{1008, 768}, 3.125, landscape, TRUE, {3150, 2400}, {0, 0}},
        // Nothing to print and a device without a page: no division by zero.
        {{0, 0}, 3.125, landscape, FALSE, {0, 0}, {1575, 1200}},
        {{790, 545}, 3.125, {0, 0}, FALSE, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source.cx) + " x " + std::to_string(c.source.cy) + (c.fit ? " fit" : ""));
        const PrintPlacement placement = CQVSPrint::PlaceOnSheet(c.source, c.ratio, c.ratio, c.sheet, c.fit);
        EXPECT_EQ(placement.size.cx, c.size.cx);
        EXPECT_EQ(placement.size.cy, c.size.cy);
        EXPECT_EQ(placement.offset.x, c.offset.x);
        EXPECT_EQ(placement.offset.y, c.offset.y);
        EXPECT_LE(placement.size.cx, std::max(c.sheet.cx, c.size.cx));
    }
}

TEST(PrintScale, TheSmallerRatioWithEmptySidesCountingOne)
{
    EXPECT_DOUBLE_EQ(GetPrintScale(CRect(0, 0, 200, 100), CRect(0, 0, 400, 300)), 2.0);
    EXPECT_DOUBLE_EQ(GetPrintScale(CRect(0, 0, 0, 100), CRect(0, 0, 400, 300)), 1.0);
    EXPECT_DOUBLE_EQ(GetPrintScale(CRect(0, 0, 200, 0), CRect(0, 0, 400, 300)), 1.0);
    EXPECT_DOUBLE_EQ(GetPrintScale(CRect(0, 0, 400, 100), CRect(0, 0, 200, 300)), 0.5);
}

TEST(PrintObjectKinds, TheWindowedKindsHaveTheirOwnPrintWindow)
{
    const std::set<int> windowed = {4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 17, 18, 20};
    const CQuorvelaBaseObject::TypeTable table = CQuorvelaBaseObject::GetTypeTable();
    int built = 0;
    for (const CQuorvelaBaseObject::TypeInfo& info : table) {
        if (info.pClass == nullptr)
            continue;
        std::unique_ptr<CObject> object(info.pClass->CreateObject());
        auto* pageObject = static_cast<CQuorvelaBaseObject*>(object.get());
        EXPECT_EQ(CQVSPrint::HasOwnPrintWindow(pageObject) != FALSE, windowed.count(info.nType) == 1)
            << info.pszLibrary;
        ++built;
    }
    EXPECT_GE(built, 18);
    EXPECT_FALSE(CQVSPrint::HasOwnPrintWindow(nullptr));
}

// A white memory DC of 40 x 40 for the edge drawings, read back by pixel.
class EdgeCanvas
{
public:
    EdgeCanvas()
    {
        CClientDC screen(nullptr);
        m_bitmap.CreateCompatibleBitmap(&screen, 40, 40);
        m_dc.CreateCompatibleDC(&screen);
        m_old = ::SelectObject(m_dc, m_bitmap);
        m_dc.FillSolidRect(0, 0, 40, 40, kBackground);
    }
    ~EdgeCanvas() { ::SelectObject(m_dc, m_old); }

    // How many pixels in from the left edge, on the middle row, were drawn.
    int LeftThickness() const
    {
        int x = 0;
        while (x < 20 && m_dc.GetPixel(x, 20) != kBackground)
            ++x;
        return x;
    }

    static constexpr COLORREF kBackground = RGB(1, 2, 3);
    CBitmap m_bitmap;
    CDC m_dc;
    HGDIOBJ m_old = nullptr;
};

TEST(PrintBorder, EachFlagAddsItsEdge)
{
    struct Case
    {
        BOOL border;
        BOOL clientEdge;
        int thickness;
    };
    const Case cases[] = {{FALSE, FALSE, 0}, {TRUE, FALSE, 1}, {FALSE, TRUE, 2}, {TRUE, TRUE, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.border) + "," + std::to_string(c.clientEdge));
        EdgeCanvas canvas;
        CQVSPrint::DrawBorderEdge(&canvas.m_dc, CRect(0, 0, 40, 40), c.border, c.clientEdge);
        EXPECT_EQ(canvas.LeftThickness(), c.thickness);
        EXPECT_EQ(canvas.m_dc.GetPixel(20, 20), EdgeCanvas::kBackground);
    }
    // A plain border is drawn in one colour, the window frame's.
    EdgeCanvas canvas;
    CQVSPrint::DrawBorderEdge(&canvas.m_dc, CRect(0, 0, 40, 40), TRUE, FALSE);
    EXPECT_EQ(canvas.m_dc.GetPixel(0, 20), ::GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(canvas.m_dc.GetPixel(39, 20), ::GetSysColor(COLOR_WINDOWFRAME));
}

// Without a document Page.Print prints nothing and says so; DialogEx.Print
// without an open dialog neither.
TEST(PrintFunctions, WithoutDocumentOrDialogNothingIsPrinted)
{
    CLUAEngine engine;
    ASSERT_EQ(engine.RunString("Page.Print(false, true)"), 0);
    EXPECT_EQ(engine.GetLastErrorCode(), 9999);
    ASSERT_EQ(engine.RunString("Page.Print()"), 0);
    EXPECT_EQ(engine.GetLastErrorCode(), 9999);
    ASSERT_EQ(engine.RunString("DialogEx.Print(false)"), 0);
    EXPECT_EQ(engine.GetLastErrorCode(), 5001);
}

// OLE and containment before the fixture's windows, the fake control's
// classes for the test's life, and a file the Flash object takes for a
// movie.
class FlashEnvironment
{
protected:
    FlashEnvironment()
    {
        ::OleInitialize(nullptr);
        m_occManager = std::make_unique<CCustomOccManager>(GetCustomSiteManager());
        AfxEnableControlContainer(m_occManager.get());
        m_fakes = std::make_unique<FakeControls>(TestPath(QZ_FAKE_CONTROLS_DLL).c_str());
        char folder[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, folder);
        m_strMovie = CString(folder) + "qz_print_test.swf";
        if (FILE* file = std::fopen(m_strMovie, "wb")) {
            std::fputs("FWS", file);
            std::fclose(file);
        }
    }
    ~FlashEnvironment()
    {
        m_fakes.reset();
        AfxEnableControlContainer();
        ReleaseCustomSiteManager();
        ::DeleteFileA(m_strMovie);
        ::OleUninitialize();
    }

    std::unique_ptr<CCustomOccManager> m_occManager;
    std::unique_ptr<FakeControls> m_fakes;
    CString m_strMovie;
};

// A white picture of the screen's format, the screen's size unless given:
// what printers draw on in place of a sheet.
class MemorySheet
{
public:
    explicit MemorySheet(CWnd* window, CSize size = CSize()) : m_screen(window)
    {
        m_size = size.cx > 0 ? size : CSize(m_screen.GetDeviceCaps(HORZRES), m_screen.GetDeviceCaps(VERTRES));
        m_bitmap.CreateCompatibleBitmap(&m_screen, m_size.cx, m_size.cy);
        m_dc.CreateCompatibleDC(&m_screen);
        m_old = ::SelectObject(m_dc, m_bitmap);
        m_dc.FillSolidRect(0, 0, m_size.cx, m_size.cy, RGB(255, 255, 255));
    }
    ~MemorySheet() { ::SelectObject(m_dc, m_old); }
    // Whether the picture was made and is selected into the DC.
    bool Made() const { return m_dc.GetSafeHdc() != nullptr && m_old != nullptr; }
    // Back to plain pixels, for reading.
    const CDC& Read()
    {
        m_dc.SetMapMode(MM_TEXT);
        m_dc.SetViewportOrg(0, 0);
        return m_dc;
    }

    CClientDC m_screen;
    CSize m_size;
    CBitmap m_bitmap;
    CDC m_dc;
    HGDIOBJ m_old = nullptr;
};

class PrintPageTest : protected FlashEnvironment, public ObjectLibraryFixture
{
protected:
    PrintPageTest()
    {
        movie = AddFlash("Movie", m_strMovie, {10, 10, 170, 130}, TRUE);
        hidden = AddFlash("Hidden", m_strMovie, {200, 10, 300, 100}, FALSE);
        missing = AddFlash("Missing", "no such movie.swf", {200, 150, 300, 250}, TRUE);
        browser = AddWeb("Browser", {10, 260, 170, 390}, TRUE);
        hiddenBrowser = AddWeb("HiddenBrowser", {200, 260, 300, 390}, FALSE);
        rich = new CQuorvelaRichTextObject;
        rich->m_strObjectName = "Rich";
        rich->m_rcRect = {350, 150, 550, 250};
        page->m_objects.AddTail(rich);
        view->Invalidate();
        view->UpdateWindow();
        PumpMessages();
    }
    CQuorvelaFlashObject* AddFlash(const char* name, const CString& file, const RECT& rect, BOOL visible)
    {
        auto* flash = new CQuorvelaFlashObject;
        flash->m_strObjectName = name;
        flash->m_strFlashFile = file;
        flash->m_rcRect = rect;
        flash->m_bVisible = visible;
        page->m_objects.AddTail(flash);
        return flash;
    }

    CQuorvelaWebObject* AddWeb(const char* name, const RECT& rect, BOOL visible)
    {
        auto* web = new CQuorvelaWebObject;
        web->m_strObjectName = name;
        web->m_strURL = "http://example.com/";
        web->m_rcRect = rect;
        web->m_bVisible = visible;
        page->m_objects.AddTail(web);
        return web;
    }

    CQuorvelaFlashObject* movie = nullptr;
    CQuorvelaWebObject* browser = nullptr;
    CQuorvelaWebObject* hiddenBrowser = nullptr;
    CQuorvelaFlashObject* hidden = nullptr;
    CQuorvelaFlashObject* missing = nullptr;
    CQuorvelaRichTextObject* rich = nullptr;
};

// The control paints into the picture at its place; a hidden object is
// passed over; a visible one without its control ends the object pass.
TEST_F(PrintPageTest, TheFlashPrinterPaintsTheControlAtItsPlace)
{
    ASSERT_TRUE(m_fakes->Loaded());
    ASSERT_NE(movie->GetControlWnd(TRUE), nullptr);
    MemorySheet canvas(view, CSize(600, 400));
    ASSERT_TRUE(canvas.Made());
    CDC& memory = canvas.m_dc;

    EXPECT_TRUE(CQVSPrint::PrintObjectWindow(&memory, movie, view));
    EXPECT_EQ(memory.GetPixel(12, 12), RGB(0, 128, 255));
    EXPECT_EQ(memory.GetPixel(168, 128), RGB(0, 128, 255));
    EXPECT_EQ(memory.GetPixel(8, 8), RGB(255, 255, 255));
    EXPECT_EQ(memory.GetPixel(172, 132), RGB(255, 255, 255));
    EXPECT_EQ(memory.GetWindowOrg().x, 0);

    EXPECT_TRUE(CQVSPrint::PrintObjectWindow(&memory, hidden, view));
    EXPECT_EQ(memory.GetPixel(250, 50), RGB(255, 255, 255));
    EXPECT_FALSE(CQVSPrint::PrintObjectWindow(&memory, missing, view));
    EXPECT_FALSE(CQVSPrint::PrintObjectWindow(nullptr, movie, view));
}

// Whether anything but white lies in the rectangle of the DC.
bool Inked(const CDC& dc, const CRect& rect)
{
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            if (dc.GetPixel(x, y) != RGB(255, 255, 255))
                return true;
        }
    }
    return false;
}

// The rich text prints the lines its control shows, inside its rectangle.
TEST_F(PrintPageTest, TheRichTextPrinterPrintsTheVisibleLines)
{
    ASSERT_EQ(doc.GetScriptEngine().RunString("local t = {} for i = 1, 50 do t[i] = 'Line ' .. i end "
                                              "RichText.SetText('Rich', table.concat(t, '\\r\\n'), false)"),
              0);
    PumpMessages();
    ASSERT_NE(rich->GetControlWnd(TRUE), nullptr);
    MemorySheet canvas(view, CSize(600, 400));
    ASSERT_TRUE(canvas.Made());
    CDC& memory = canvas.m_dc;
    {
        const CRect area(0, 0, 600, 400);
        CDIBSMemDC surface(&memory, &area, nullptr, TRUE, TRUE, FALSE, FALSE);
        EXPECT_TRUE(CQVSPrint::PrintObjectWindow(&surface, rich, view));
    }
    EXPECT_TRUE(Inked(memory, CRect(350, 150, 450, 170)));
    EXPECT_FALSE(Inked(memory, CRect(350, 252, 550, 400)));
}

// Whether the rectangle of the DC holds dark text pixels.
bool HasText(const CDC& dc, const CRect& rect)
{
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const COLORREF pixel = dc.GetPixel(x, y);
            if (GetRValue(pixel) < 128 && GetGValue(pixel) < 128 && GetBValue(pixel) < 128)
                return true;
        }
    }
    return false;
}

// The page job drawn on a memory DC of the screen's size and resolution
// instead of a printer: the picture lands at scale 1, centred.
class SheetProbe : public CQVSPrint
{
public:
    SheetProbe() : CQVSPrint(FALSE, FALSE) {}
    BOOL PrintOn(CDC& sheet)
    {
        CPrintInfo info;
        return OnPrintPage(&sheet, &info);
    }
};

// A visible Flash object without its control ends the object pass: the
// rich text after it keeps what the capture holds, its frame without its
// text; with that object hidden the rich text prints its lines.
TEST_F(PrintPageTest, AFlashWithoutControlEndsTheObjectPass)
{
    ASSERT_TRUE(m_fakes->Loaded());
    ASSERT_EQ(doc.GetScriptEngine().RunString("local t = {} for i = 1, 50 do t[i] = 'Line ' .. i end "
                                              "RichText.SetText('Rich', table.concat(t, '\\r\\n'), false)"),
              0);
    PumpMessages();
    const CRect visible = view->GetVisiblePageRect();
    ASSERT_FALSE(visible.IsRectEmpty());
    struct Case
    {
        BOOL missingVisible;
        BOOL passGood;
        bool richInked;
    };
    for (const Case c : {Case{TRUE, FALSE, false}, Case{FALSE, TRUE, true}}) {
        SCOPED_TRACE(c.missingVisible ? "missing control shown" : "missing control hidden");
        missing->m_bVisible = c.missingVisible;
        browser->m_bVisible = c.missingVisible;
        MemorySheet sheet(view);
        SheetProbe probe;
        EXPECT_EQ(probe.PrintOn(sheet.m_dc), c.passGood);
        const CDC& dc = sheet.Read();
        const CPoint at((sheet.m_size.cx - visible.Width()) / 2, (sheet.m_size.cy - visible.Height()) / 2);
        EXPECT_EQ(dc.GetPixel(at.x + 12, at.y + 12), RGB(0, 128, 255));
        EXPECT_EQ(HasText(dc, CRect(at.x + 354, at.y + 154, at.x + 520, at.y + 246)), c.richInked);
    }
}

// A browser whose document draws nothing (as Wine's does) ends the object
// pass and leaves the picture alone; a hidden one is passed over.
TEST_F(PrintPageTest, TheWebPrinterFailsWhenTheDocumentDrawsNothing)
{
    ASSERT_TRUE(m_fakes->Loaded());
    ASSERT_NE(browser->GetLiveBrowser(), nullptr);
    MemorySheet canvas(view, CSize(600, 400));
    ASSERT_TRUE(canvas.Made());
    CDC& memory = canvas.m_dc;
    EXPECT_FALSE(CQVSPrint::PrintObjectWindow(&memory, browser, view));
    EXPECT_TRUE(CQVSPrint::PrintObjectWindow(&memory, hiddenBrowser, view));
    EXPECT_FALSE(Inked(memory, CRect(0, 250, 600, 400)));
    EXPECT_EQ(memory.GetWindowOrg().x, 0);
}

// Argument errors end the script before anything is printed.
TEST_F(PrintPageTest, BadArgumentsAreRefused)
{
    EXPECT_TRUE(luacheck::RunText(doc.GetLuaState(), "PrintArguments",
                                  "check{'Page.Print', {'x'}, error = 'Argument 1 must be of type boolean.'}\n"
                                  "check{'Page.Print', {true, 0}, error = 'Argument 2 must be of type boolean.'}\n"
                                  "check{'DialogEx.Print', {{}}, error = 'Argument 1 must be of type boolean.'}\n"
                                  "check{'DialogEx.Print', {false, false}, {}, 5001}\n",
                                  "Page1 -> On Show"));
}

// A video on a fake graph whose current frame is one colour, with the
// standard control panel, and one beyond the view that never gets a player.
class PrintVideoTest : public ObjectLibraryFixture
{
protected:
    PrintVideoTest()
    {
        graph.crFrame = kFrame;
        CFakeFilterGraph::Install({&graph});
        shown = AddVideo("Shown", {10, 20, 330, 260});
        distant = AddVideo("Far", {5000, 20, 5200, 140});
        view->Invalidate();
        view->UpdateWindow();
        PumpMessages();
    }
    ~PrintVideoTest() override
    {
        page->m_objects.DeleteAll();
        PumpMessages();
        CFakeFilterGraph::Uninstall();
    }
    CQuorvelaVideoObject* AddVideo(const char* name, const RECT& rect)
    {
        auto* video = new CQuorvelaVideoObject;
        video->m_strObjectName = name;
        video->m_rcRect = rect;
        video->m_strVideoFile = TestPath(QZ_TEST_DATA_DIR "/PrintTest.cpp").c_str();
        video->m_bAutoStart = 0;
        video->m_nCPStyle = CQuorvelaVideoObject::panelStandard;
        video->m_crStageColor = kStage;
        video->m_crPanelColor = kPanel;
        page->m_objects.AddTail(video);
        return video;
    }
    // The window's rectangle in the view's client area.
    CRect InView(const CWnd& window) const
    {
        CRect rect;
        window.GetWindowRect(&rect);
        view->ScreenToClient(&rect);
        return rect;
    }

    static constexpr COLORREF kFrame = RGB(0, 0, 255);
    static constexpr COLORREF kStage = RGB(0, 255, 0);
    static constexpr COLORREF kPanel = RGB(255, 255, 0);
    CFakeFilterGraph graph;
    CQuorvelaVideoObject* shown = nullptr;
    CQuorvelaVideoObject* distant = nullptr;
};

// The player's place takes the stage colour, its bar the panel colour and
// its video window the current frame; without a player the pass ends.
TEST_F(PrintVideoTest, TheVideoPrinterDrawsStageBarAndFrame)
{
    CDirectShowPlayerWnd* player = shown->GetLivePlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->GetVideoWnd(), nullptr);
    MemorySheet canvas(view, CSize(600, 400));
    ASSERT_TRUE(canvas.Made());
    CDC& memory = canvas.m_dc;

    EXPECT_TRUE(CQVSPrint::PrintObjectWindow(&memory, shown, view));
    const CRect place = InView(*player);
    const CRect frame = InView(*player->GetVideoWnd());
    ASSERT_FALSE(frame.IsRectEmpty());
    EXPECT_EQ(memory.GetPixel(frame.CenterPoint().x, frame.CenterPoint().y), kFrame);
    EXPECT_EQ(memory.GetPixel(place.left + 2, place.bottom - 2), kPanel);
    EXPECT_EQ(memory.GetPixel(place.right + 2, place.top + 2), RGB(255, 255, 255));
    // The 4:3 frame keeps its proportions: the stage shows beside it.
    ASSERT_GT(frame.left, place.left);
    EXPECT_EQ(memory.GetPixel(place.left + 1, frame.CenterPoint().y), kStage);
    EXPECT_FALSE(CQVSPrint::PrintObjectWindow(&memory, distant, view));
}

}  // namespace
