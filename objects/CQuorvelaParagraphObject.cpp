/*
 * Paints a block of text that scrolls through bars it draws itself, and passes the mouse on to
 * those bars. Draw selects the font and the format, and LayoutAndPaint then measures the text,
 * decides which bars show, loads the skin if a bar needs it and paints the text shifted and
 * clipped. The state shared between painting and input is m_bars: the mouse handlers change it and
 * invalidate the rectangle, so the effect shows with the next paint. HitTest in turn relies on the
 * shown flags that the last paint left there.
 */
#include "objects/CQuorvelaParagraphObject.h"

#include "platform/afx/CFile.h"
#include "platform/afx/CFileStatus.h"
#include "ui/image/CISImageEx.h"

#ifdef _WIN32
#include "objects/ParagraphBarPainter.h"
#include "platform/afxwin/AfxWin.h"
#include "platform/afxwin/CMFCToolTipCtrl.h"
#include "ui/messages/EngineMessages.h"
#endif

#include <algorithm>

IMPLEMENT_SERIAL(CQuorvelaParagraphObject, CQuorvelaDrawnTextObject, VERSIONABLE_SCHEMA | 1)

namespace {

const RECT kDefaultRect = {0, 0, 350, 175};
const int kDefaultFontHeight = -13;
const char kPlaceholderText[] =
    "Lorem ipsum dolor sit amet, consectetur adipiscing elit. Sed do eiusmod tempor incididunt ut labore et dolore "
    "magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea commodo "
    "consequat. Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore eu fugiat nulla "
    "pariatur. Excepteur sint occaecat cupidatat non proident, sunt in culpa qui officia deserunt mollit anim id est "
    "laborum. Curabitur pretium tincidunt lacus, nulla gravida orci a odio. Nullam varius, turpis et commodo "
    "pharetra, est eros bibendum elit, nec luctus magna felis sollicitudin mauris. Integer in mauris eu nibh euismod "
    "gravida. Duis ac tellus et risus vulputate vehicula ut.";

BOOL PathExists(const CString& strPath)
{
    CFileStatus status;
    return CFile::GetStatus(strPath, status);
}

}  // namespace

CQuorvelaParagraphObject::CQuorvelaParagraphObject()
    : CQuorvelaDrawnTextObject(typeParagraph, kDefaultRect, 0, kDefaultFontHeight)
{
    m_strText = kPlaceholderText;
}

CQuorvelaParagraphObject::~CQuorvelaParagraphObject() = default;

void CQuorvelaParagraphObject::Serialize(CArchive& ar)
{
    // Calls CQuorvelaBaseObject by name, and the text, colours, font and sounds are streamed here.
    // The fields below have to keep the same order in both directions.
    CQuorvelaBaseObject::Serialize(ar);
    int nSchema = 1;
    if (ar.IsStoring()) {
        ar << nSchema << m_strText;
        for (COLORREF crColor : m_crColors)
            ar << crColor;
        ar << m_crBorder << m_crBackground;
        m_font.Serialize(ar);
        ar << m_nAlignment << m_nBackgroundStyle << m_nScrollVertical << m_nScrollHorizontal << m_nScrollStyle
           << m_strSkinFile << m_nBorderStyle << m_strHighlightSoundFile << m_nHighlightSound << m_strClickSoundFile
           << m_nClickSound;
        return;
    }
    ar >> nSchema >> m_strText;
    // The colours are read without a count, so another length of m_crColors would shift every
    // field after them in stored data.
    for (COLORREF& crColor : m_crColors)
        ar >> crColor;
    ar >> m_crBorder >> m_crBackground;
    m_font.Serialize(ar);
    ar >> m_nAlignment >> m_nBackgroundStyle >> m_nScrollVertical >> m_nScrollHorizontal >> m_nScrollStyle >>
        m_strSkinFile >> m_nBorderStyle >> m_strHighlightSoundFile >> m_nHighlightSound >> m_strClickSoundFile >>
        m_nClickSound;
}

BOOL CQuorvelaParagraphObject::HitTest(const POINT& point, CWnd* pWnd) const
{
    if (!CQuorvelaBaseObject::HitTest(point, pWnd))
        return FALSE;
    // Worked out in 64 bits, so extreme coordinates can't overflow. With a right edge of 350 and a
    // vertical bar 16 wide the limit is 334: x = 333 is a hit, x = 334 belongs to the bar.
    long long nRight = m_rcRect.right;
    long long nBottom = m_rcRect.bottom;
    if (m_bars.m_bVShown)
        nRight -= static_cast<long long>(m_bars.m_rcVBar.right) - m_bars.m_rcVBar.left;
    if (m_bars.m_bHShown)
        nBottom -= static_cast<long long>(m_bars.m_rcHBar.bottom) - m_bars.m_rcHBar.top;
    return point.x < nRight && point.y < nBottom;
}

BOOL CQuorvelaParagraphObject::ScrollByLine(int nLines)
{
    // Unlike the bar handlers below, this asks for no repaint; it has no window to invalidate.
    m_bars.ScrollLines(nLines);
    return TRUE;
}

// Leaves the thickness of the bars as it is. The next paint that shows a bar finds m_bSkinLoaded
// FALSE and loads the skin again.
void CQuorvelaParagraphObject::FreeScrollbarSkin()
{
    for (std::unique_ptr<CISImageEx>& pCell : m_skin)
        pCell.reset();
    m_bSkinLoaded = FALSE;
}

// The strip's size is read from its header first, so a picture of absurd
// size is refused without decoding it.
void CQuorvelaParagraphObject::LoadScrollbarSkin()
{
    // The old skin goes first, so each early return below ends in the classic look and not in a
    // skin that no longer fits the settings. After a failure m_bSkinLoaded stays FALSE, and the
    // next paint with a bar tries again.
    FreeScrollbarSkin();
    if (m_nScrollStyle == 0 || m_strSkinFile.IsEmpty())
        return;
    CString strPath = m_strSkinFile;
    if (!PathExists(strPath)) {
        const CString strFolder = GetHost() != nullptr ? GetHost()->GetPluginsFolder() : CString();
        // A skin named "Windows7" becomes sb_Windows7.png in the plugins folder.
        strPath = strFolder + "\\sb_" + m_strSkinFile + ".png";
        if (!PathExists(strPath))
            return;
    }
    int nWidth = 0;
    int nHeight = 0;
    CISImageEx::DetectFileTypeOfFile(strPath, nWidth, nHeight);
    if (nWidth <= 0 || nHeight <= 0)
        return;
    if (nHeight > kMaxSkinThickness) {
        m_bars.m_nThickness = CParagraphScrollBars::kDefaultThickness;
        return;
    }
    // The strip must be 19 squares side by side: a height of 16 needs a width of 304. A strip of
    // other proportions gives no cells, but its height still sets the thickness of the classic
    // bars.
    if (static_cast<long long>(nWidth) != static_cast<long long>(kSkinCells) * nHeight) {
        m_bars.m_nThickness = nHeight;
        return;
    }
    CISImageEx strip;
    // The decoded size must match the one from the header, as the cells are cut by the header's
    // numbers.
    if (strip.LoadFromFile(strPath, TRUE, IFT_UNKNOWN, 0) != ISR_OK || strip.GetWidth() != nWidth ||
        strip.GetHeight() != nHeight)
        return;
    if (strip.GetBits() < 24 && strip.ConvertTo24Bit() != ISR_OK)
        return;
    m_bars.m_nThickness = nHeight;
    for (int i = 0; i < kSkinCells; ++i) {
        std::unique_ptr<CISImageEx> pCell(new CISImageEx);
        // Each cell starts as a copy of the whole strip and is cropped to its square. At a height
        // of 16, cell 2 is the part from x = 32 to 48. If one cell fails, those already cut are
        // dropped too, so a skin is either complete or absent.
        if (pCell->CopyFrom(strip) != ISR_OK || pCell->Crop(i * nHeight, 0, (i + 1) * nHeight, nHeight) != ISR_OK) {
            FreeScrollbarSkin();
            return;
        }
        m_skin[i] = std::move(pCell);
    }
    m_bSkinLoaded = TRUE;
}

#ifdef _WIN32
namespace {

// The page view's capture, asked through its messages.
class CViewBarCapture : public CBarCapture
{
public:
    // Made afresh on the stack for each mouse call, so the handle and the object's address are not
    // kept beyond it.
    CViewBarCapture(CWnd* pView, CQuorvelaBaseObject* pObject) : m_hView(pView->GetSafeHwnd()), m_pObject(pObject) {}
    void Begin(int nPart) override
    {
        ::SendMessageA(m_hView, WM_QZ_BEGINOBJECTCAPTURE, reinterpret_cast<WPARAM>(m_pObject), nPart);
    }
    void End() override { ::SendMessageA(m_hView, WM_QZ_ENDOBJECTCAPTURE, 0, 0); }
    int CurrentPart() const override { return static_cast<int>(::SendMessageA(m_hView, WM_QZ_GETCAPTUREMODE, 0, 0)); }

private:
    HWND m_hView;
    CQuorvelaBaseObject* m_pObject;
};

void InvalidateIn(CWnd* pWnd, const RECT& rect)
{
    if (pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd()))
        ::InvalidateRect(pWnd->GetSafeHwnd(), &rect, TRUE);
}

LONG WidthOf(const RECT& rect)
{
    // The difference is taken in 64 bits and then clamped, since two far apart 32-bit edges could
    // overflow a LONG.
    return ClampCoordinate(static_cast<long long>(rect.right) - rect.left);
}

LONG HeightOf(const RECT& rect)
{
    return ClampCoordinate(static_cast<long long>(rect.bottom) - rect.top);
}

// The height the system's text drawing reports for the text laid out at a
// width from a corner, in the DC's font, without drawing.
LONG ReportedHeight(CDC* pDC, const CString& strText, UINT nFormat, long long nWidth, POINT corner)
{
    RECT rect = {corner.x, corner.y, ClampCoordinate(corner.x + nWidth), corner.y};
    return ::DrawTextA(pDC->GetSafeHdc(), strText, strText.GetLength(), &rect, nFormat | DT_CALCRECT);
}

RECT CalculatedRect(CDC* pDC, const CString& strText, UINT nFormat, const RECT& from)
{
    // Works on a copy and draws nothing. A word too long to wrap can make the result wider than
    // the rectangle it started from.
    RECT rect = from;
    ::DrawTextA(pDC->GetSafeHdc(), strText, strText.GetLength(), &rect, nFormat | DT_CALCRECT);
    return rect;
}

BOOL ShowsBar(int nMode, BOOL bAutomatic)
{
    if (nMode == CQuorvelaParagraphObject::scrollAuto)
        return bAutomatic;
    return nMode != CQuorvelaParagraphObject::scrollNever;
}

// The brush stays the caller's; only the pen is made and deleted here, after the old one is back
// in the DC.
void FrameWith(CDC* pDC, const RECT& rect, COLORREF crPen, HBRUSH hBrush)
{
    HPEN hPen = ::CreatePen(PS_SOLID, 1, crPen);
    HGDIOBJ hOldPen = ::SelectObject(pDC->GetSafeHdc(), hPen);
    HGDIOBJ hOldBrush = ::SelectObject(pDC->GetSafeHdc(), hBrush);
    pDC->Rectangle(&rect);
    ::SelectObject(pDC->GetSafeHdc(), hOldBrush);
    ::SelectObject(pDC->GetSafeHdc(), hOldPen);
    ::DeleteObject(hPen);
}

}  // namespace

void CQuorvelaParagraphObject::Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int)
{
    if (!m_bVisible) {
        PlaceTool(pWnd, pToolTip, FALSE);
        return;
    }
    CFont font;
    m_font.CreateFont(&font, CQZFont::kAutomaticQuality);
    // When the font can't be made, the text is drawn in the font the DC already has, and pOld
    // stays null so that nothing is put back.
    CFont* pOld = font.GetSafeHandle() != nullptr ? pDC->SelectObject(&font) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetStateColor());
    UINT nFormat = GetTextFormat();
    // Lines wrap only when the horizontal bar can never show; otherwise long lines keep their
    // length and are scrolled.
    if (m_nScrollHorizontal == scrollNever)
        nFormat |= DT_WORDBREAK;
    LayoutAndPaint(pDC, m_rcRect, m_strText, nFormat);
    // The old font has to be back in the DC before the local CFont is destroyed at the end of the
    // method.
    if (pOld != nullptr)
        pDC->SelectObject(pOld);
    PlaceTool(pWnd, pToolTip, TRUE);
}

void CQuorvelaParagraphObject::LayoutAndPaint(CDC* pDC, const RECT& A, const CString& strText, UINT nFormat)
{
    m_bars.BeginPaint();
    int t = m_bars.m_nThickness;
    const int b = m_nBorderStyle != 0 ? 1 : 0;
    // The sample text gives the height of a line in the selected font, which LayoutVertical gets
    // further down.
    SIZE line = {0, 0};
    ::GetTextExtentPoint32A(pDC->GetSafeHdc(), "TgijkOO", 7, &line);
    // The text keeps 4 pixels free on each side, and one more with a border: a width of 350 leaves
    // 342 without a border and 340 with one.
    const LONG th = ReportedHeight(pDC, strText, nFormat, WidthOf(A) - 8LL - 2 * b, {A.left, A.top});

    const BOOL bText = !strText.IsEmpty();
    // Decided before the vertical bar, because a horizontal bar takes height away from the text.
    // At a width of 350, text 342 wide still fits, while 343 + 8 is more than 350 and brings up
    // the bar in automatic mode. Empty text needs no bar.
    m_bars.m_bHShown =
        ShowsBar(m_nScrollHorizontal, bText && WidthOf(CalculatedRect(pDC, strText, nFormat, A)) + 8LL > WidthOf(A));
    // With a height of 175 and a horizontal bar 16 thick, 159 remain: text 151 high fits, 152
    // calls for the vertical bar.
    const long long nRoom = HeightOf(A) - (m_bars.m_bHShown ? static_cast<long long>(t) : 0);
    m_bars.m_bVShown = ShowsBar(m_nScrollVertical, bText && th + 8LL > nRoom);
    // The skin is loaded only once a bar is to show, so a paragraph without bars never reads the
    // file.
    if ((m_bars.m_bVShown || m_bars.m_bHShown) && !m_bSkinLoaded)
        LoadScrollbarSkin();
    // Read again, since loading the skin can change the thickness, and everything placed from here
    // on must use the new one.
    t = m_bars.m_nThickness;

    if (m_nBackgroundStyle == 0) {
        HBRUSH hBrush = ::CreateSolidBrush(m_crBackground);
        // The pen has the fill's colour, so the background gets no visible edge of its own.
        FrameWith(pDC, A, m_crBackground, hBrush);
        ::DeleteObject(hBrush);
    }
    if (b != 0) {
        // The border ends where the bars begin and so frames the text area only.
        const RECT border = {A.left, A.top,
                             m_bars.m_bVShown ? ClampCoordinate(static_cast<long long>(A.right) - t) : A.right,
                             m_bars.m_bHShown ? ClampCoordinate(static_cast<long long>(A.bottom) - t) : A.bottom};
        FrameWith(pDC, border, m_crBorder, static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH)));
    }
    const int nInset = b != 0 ? 5 : 4;
    // A rectangle of 0, 0, 350, 175 gives 4, 4, 346, 171 without a border and 5, 5, 345, 170 with
    // one.
    RECT TR = {ClampCoordinate(static_cast<long long>(A.left) + nInset),
               ClampCoordinate(static_cast<long long>(A.top) + nInset),
               ClampCoordinate(static_cast<long long>(A.right) - nInset),
               ClampCoordinate(static_cast<long long>(A.bottom) - nInset)};
    if (!m_bars.m_bVShown && !m_bars.m_bHShown) {
        ::DrawTextA(pDC->GetSafeHdc(), strText, strText.GetLength(), &TR, nFormat);
        return;
    }

    if (m_bars.m_bVShown)
        TR.right = ClampCoordinate(static_cast<long long>(TR.right) - t);
    if (m_bars.m_bHShown)
        TR.bottom = ClampCoordinate(static_cast<long long>(TR.bottom) - t);
    // Measured again, because the bars have made the area smaller and wrapped text may now need
    // more lines.
    RECT C = CalculatedRect(pDC, strText, nFormat, TR);
    if (m_nAlignment == 1 || m_nAlignment == 2)
        C.right = TR.right;
    if (!m_bars.m_bHShown) {
        // Without a horizontal bar nothing beyond the right edge could be reached, so the width is
        // held to the area and the height is taken anew at that width.
        C.right = std::min(C.right, TR.right);
        C.bottom = ClampCoordinate(static_cast<long long>(C.top) +
                                   ReportedHeight(pDC, strText, nFormat, WidthOf(C), {C.left, C.top}));
    }
    const BOOL bTaller = HeightOf(C) > HeightOf(TR);
    const BOOL bWider = WidthOf(C) > WidthOf(TR);
    if (m_bars.m_bVShown) {
        m_bars.LayoutVertical(A, TR, HeightOf(C), line.cy);
        // Shown and active are different things: a bar set to show always stays inactive while the
        // text fits.
        m_bars.m_bVActive = bTaller;
    }
    if (m_bars.m_bHShown) {
        m_bars.LayoutHorizontal(A, TR, WidthOf(C));
        m_bars.m_bHActive = bWider;
    }
    // The pointers are only borrowed for this paint; m_skin keeps the cells. Without a loaded skin
    // the painter gets null instead of the array.
    const CISImageEx* cells[kSkinCells];
    for (int i = 0; i < kSkinCells; ++i)
        cells[i] = m_skin[i].get();
    PaintParagraphBars(pDC, m_bars, A, m_bSkinLoaded ? cells : nullptr);

    RECT D = C;
    if (bTaller && m_bars.m_bVShown) {
        ::OffsetRect(&D, 0, -m_bars.m_v.Offset(HeightOf(C)));
        // Keeps the end of the text from rising above the bottom of the area: with 165 against 171
        // the text moves down by 6. As it is taller than the area, its top still lies above the
        // area's top.
        if (D.bottom < TR.bottom)
            ::OffsetRect(&D, 0, TR.bottom - D.bottom);
    }
    if (bWider && m_bars.m_bHShown)
        ::OffsetRect(&D, -m_bars.m_h.Offset(WidthOf(C)), 0);
    // The clip keeps the shifted text off the bars and the border, and restoring the DC lifts it
    // again for whatever is painted next.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&TR);
    ::DrawTextA(pDC->GetSafeHdc(), strText, strText.GetLength(), &D, nFormat);
    pDC->RestoreDC(nSaved);
}

void CQuorvelaParagraphObject::OnBarButtonDown(CWnd* pWnd, int x, int y)
{
    if (pWnd == nullptr)
        return;
    CViewBarCapture capture(pWnd, this);
    m_bars.ButtonDown({x, y}, capture);
    // The whole rectangle is repainted, as a press can move the text as well as change the bar.
    InvalidateIn(pWnd, m_rcRect);
}

void CQuorvelaParagraphObject::OnBarButtonUp(CWnd* pWnd, int, int)
{
    if (pWnd == nullptr)
        return;
    CViewBarCapture capture(pWnd, this);
    m_bars.ButtonUp(capture);
    InvalidateIn(pWnd, m_rcRect);
}

void CQuorvelaParagraphObject::OnBarDrag(CWnd* pWnd, int x, int y)
{
    if (pWnd == nullptr)
        return;
    CViewBarCapture capture(pWnd, this);
    m_bars.Drag({x, y}, capture);
    InvalidateIn(pWnd, m_rcRect);
}

void CQuorvelaParagraphObject::OnBarRepeat(CWnd* pWnd)
{
    if (pWnd == nullptr)
        return;
    // A repeat comes without a position, so the cursor is asked for and turned into the window's
    // coordinates, which the bars use.
    POINT cursor = {0, 0};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(pWnd->GetSafeHwnd(), &cursor);
    CViewBarCapture capture(pWnd, this);
    m_bars.Repeat(cursor, capture);
    InvalidateIn(pWnd, m_rcRect);
}
#else
// Without Windows nothing is painted and the bars take no mouse input.
void CQuorvelaParagraphObject::Draw(CWnd*, CDC*, CMFCToolTipCtrl*, int) {}
void CQuorvelaParagraphObject::OnBarButtonDown(CWnd*, int, int) {}
void CQuorvelaParagraphObject::OnBarButtonUp(CWnd*, int, int) {}
void CQuorvelaParagraphObject::OnBarDrag(CWnd*, int, int) {}
void CQuorvelaParagraphObject::OnBarRepeat(CWnd*) {}
#endif
