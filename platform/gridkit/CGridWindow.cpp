/*
 * Puts a window on the grid model: it draws the cells and turns mouse, keyboard, scroll,
 * clipboard, file and print requests into model calls. Drawing, hit testing and scrolling share
 * m_nTopRow and m_nLeftColumn, the numbers of rows and columns scrolled off after the fixed ones.
 * Clicks and keys meet in SelectTo, which spans m_anchor to a cell and moves the focus there.
 * Edit, cut, paste, drop and load change the model inside a BusyScope and test for a release
 * before they touch the window again.
 */
#include "platform/gridkit/CGridWindow.h"

#include "platform/afx/CFileException.h"
#include "platform/afxwin/CPaintDC.h"
#include "platform/afxwin/CPrintDialog.h"
#include "platform/afxwin/CWinApp.h"
#include "platform/gridkit/CGridEdit.h"
#include "platform/gridkit/CGridTitleTip.h"
#include "platform/gridkit/GridTextFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <ctime>

namespace {
// Pixels left free at each side of a text. DrawCell and MeasureCell must share the value, or a
// column of the measured width would not fit its text.
const int kTextMargin = 3;
const int kDividerSlack = 3;
const UINT kDrawFlags = DT_NOPREFIX;

COLORREF SystemColor(int nIndex)
{
    return ::GetSysColor(nIndex);
}

void Fill(HDC hdc, const RECT& rect, COLORREF cr)
{
    HBRUSH hBrush = ::CreateSolidBrush(cr);
    ::FillRect(hdc, &rect, hBrush);
    ::DeleteObject(hBrush);
}

// Our own class name, so that a grid is found by it.
LPCTSTR GridWindowClass()
{
    static const char kName[] = "QZGridWindow";
    // Registered once, on the first call; a class that already exists counts as success. A failure
    // gives a null name on later calls too.
    static const bool bRegistered = [] {
        WNDCLASSA windowClass{};
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = ::DefWindowProcA;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kName;
        return ::RegisterClassA(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return bRegistered ? kName : nullptr;
}

GridCellId Cell(int nRow, int nColumn)
{
    GridCellId cell;
    cell.nRow = nRow;
    cell.nColumn = nColumn;
    return cell;
}
}  // namespace

BEGIN_MESSAGE_MAP(CGridWindow, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_MESSAGE(WM_VSCROLL, OnVScroll)
    ON_MESSAGE(WM_HSCROLL, OnHScroll)
    ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
    ON_MESSAGE(WM_GETFONT, OnGetFontMessage)
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
END_MESSAGE_MAP()

CGridWindow::CGridWindow() : m_crGridBackground(SystemColor(COLOR_BTNSHADOW)) {}

CGridWindow::~CGridWindow()
{
    // CGridEdit holds a reference to this grid and calls it when it loses the focus, so it is
    // destroyed while the grid's members still exist.
    m_pEdit.reset();
    m_pTitleTip.reset();
}

BOOL CGridWindow::Create(const RECT& rect, CWnd* pParent, UINT nId, DWORD dwStyle)
{
    GetDefaultCell(FALSE, FALSE).SetTextColor(SystemColor(COLOR_WINDOWTEXT));
    GetDefaultCell(FALSE, FALSE).SetBackColor(SystemColor(COLOR_WINDOW));
    // The bits of i give the two flags: 1 gives (1, 0), 2 gives (0, 2), 3 gives (1, 2). The pair
    // (0, 0) is the ordinary cell coloured above.
    for (int i = 1; i < 4; ++i) {
        GridCell& fixed = GetDefaultCell(i & 1, i & 2);
        fixed.SetTextColor(SystemColor(COLOR_WINDOWTEXT));
        fixed.SetBackColor(SystemColor(COLOR_BTNFACE));
    }
    if (!CreateEx(0, GridWindowClass(), "", dwStyle | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN, rect, pParent, nId))
        return FALSE;
    // Comes after CreateEx because without a window OnSetFontMessage only stores the font and sets
    // no row heights.
    OnSetFontMessage(reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    ResetScrollBars();
    return TRUE;
}

void CGridWindow::OnRelease()
{
    Abandon();
}

bool CGridWindow::IsAtWork() const
{
    return CReleasableWnd<CWnd>::IsAtWork() || IsBusy();
}

void CGridWindow::OnIdle()
{
    if (!IsAtWork())
        PostReleaseIfDue();
}

// Within the window's work: the model's ends first, and the window may go
// when the outer one does.
LRESULT CGridWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    BusyScope busy(*this);
    return CWnd::WindowProc(message, wParam, lParam);
}

// Geometry ---------------------------------------------------------------

int CGridWindow::FixedHeight() const
{
    int nHeight = 0;
    for (int r = 0; r < GetFixedRowCount(); ++r)
        nHeight += GetRowHeight(r);
    return nHeight;
}

int CGridWindow::FixedWidth() const
{
    int nWidth = 0;
    for (int c = 0; c < GetFixedColumnCount(); ++c)
        nWidth += GetColumnWidth(c);
    return nWidth;
}

// Gives the client y of a row's top edge; a scrolled-off row gets a place above the first one
// shown. With one fixed row, rows 20 high and m_nTopRow 3, row 4 is at 20, row 6 at 60 and row 2
// at -20.
int CGridWindow::RowTop(int nRow) const
{
    if (nRow < GetFixedRowCount()) {
        int nTop = 0;
        for (int r = 0; r < nRow; ++r)
            nTop += GetRowHeight(r);
        return nTop;
    }
    const int nFirst = GetFixedRowCount() + m_nTopRow;
    int nTop = FixedHeight();
    for (int r = nFirst; r < nRow; ++r)
        nTop += GetRowHeight(r);
    for (int r = nRow; r < nFirst; ++r)
        nTop -= GetRowHeight(r);
    return nTop;
}

// Mirrors RowTop for x, so a change to the scrolling rule has to be made in both.
int CGridWindow::ColumnLeft(int nColumn) const
{
    if (nColumn < GetFixedColumnCount()) {
        int nLeft = 0;
        for (int c = 0; c < nColumn; ++c)
            nLeft += GetColumnWidth(c);
        return nLeft;
    }
    const int nFirst = GetFixedColumnCount() + m_nLeftColumn;
    int nLeft = FixedWidth();
    for (int c = nFirst; c < nColumn; ++c)
        nLeft += GetColumnWidth(c);
    for (int c = nColumn; c < nFirst; ++c)
        nLeft -= GetColumnWidth(c);
    return nLeft;
}

// Counts a row cut off at the bottom as visible. With one fixed row, rows 20 high, nothing
// scrolled and a client height of 90, the edges run 40, 60, 80, 100 and row 4 is returned. An
// empty grid gives -1.
int CGridWindow::LastVisibleRow() const
{
    RECT client;
    GetClientRect(&client);
    int nBottom = FixedHeight();
    int nRow = GetFixedRowCount() + m_nTopRow;
    for (; nRow < GetRowCount(); ++nRow) {
        nBottom += GetRowHeight(nRow);
        if (nBottom >= client.bottom)
            return nRow;
    }
    return GetRowCount() - 1;
}

int CGridWindow::LastVisibleColumn() const
{
    RECT client;
    GetClientRect(&client);
    int nRight = FixedWidth();
    int nColumn = GetFixedColumnCount() + m_nLeftColumn;
    for (; nColumn < GetColumnCount(); ++nColumn) {
        nRight += GetColumnWidth(nColumn);
        if (nRight >= client.right)
            return nColumn;
    }
    return GetColumnCount() - 1;
}

BOOL CGridWindow::GetCellRect(int nRow, int nColumn, RECT& rect) const
{
    if (!IsValid(nRow, nColumn) || GetSafeHwnd() == nullptr)
        return FALSE;
    // RowTop has a position for a scrolled-off row too, but it lies behind or above the fixed
    // rows, so the cell is refused here.
    if (nRow >= GetFixedRowCount() && nRow < GetFixedRowCount() + m_nTopRow)
        return FALSE;
    if (nColumn >= GetFixedColumnCount() && nColumn < GetFixedColumnCount() + m_nLeftColumn)
        return FALSE;
    RECT client;
    GetClientRect(&client);
    rect.top = RowTop(nRow);
    rect.left = ColumnLeft(nColumn);
    rect.bottom = rect.top + GetRowHeight(nRow);
    rect.right = rect.left + GetColumnWidth(nColumn);
    return rect.top < client.bottom && rect.left < client.right;
}

BOOL CGridWindow::IsCellVisible(int nRow, int nColumn) const
{
    RECT rect;
    RECT client;
    RECT common;
    if (!GetCellRect(nRow, nColumn, rect))
        return FALSE;
    GetClientRect(&client);
    // IntersectRect fails for an empty rectangle, so hidden cells of zero width or height are
    // judged by their position alone and count as visible.
    return ::IntersectRect(&common, &rect, &client) || (rect.right == rect.left && rect.left < client.right) ||
           (rect.bottom == rect.top && rect.top < client.bottom);
}

// Adds up row and column sizes until an edge passes the point; beyond the last cell the result
// keeps its negative indices. A row of height 0 does not advance the edge, so it cannot be hit.
GridCellId CGridWindow::HitTest(POINT point) const
{
    GridCellId cell;
    if (point.x < 0 || point.y < 0)
        return cell;
    int nRow = -1;
    int nEdge = 0;
    for (int r = 0; r < GetRowCount() && nRow < 0; ++r) {
        // Jumps over the scrolled-off rows: with 2 fixed rows and m_nTopRow 5 the loop visits 0,
        // 1, 7, 8 and so on. The jump can pass the last row, hence the check after it.
        if (r == GetFixedRowCount())
            r += m_nTopRow;
        if (r >= GetRowCount())
            break;
        nEdge += GetRowHeight(r);
        if (point.y < nEdge)
            nRow = r;
    }
    int nColumn = -1;
    nEdge = 0;
    for (int c = 0; c < GetColumnCount() && nColumn < 0; ++c) {
        if (c == GetFixedColumnCount())
            c += m_nLeftColumn;
        if (c >= GetColumnCount())
            break;
        nEdge += GetColumnWidth(c);
        if (point.x < nEdge)
            nColumn = c;
    }
    if (nRow >= 0 && nColumn >= 0)
        cell = Cell(nRow, nColumn);
    return cell;
}

// Returns the column whose right edge is near the point, or -1; only the fixed rows can be
// gripped. The last match wins. A hidden column shares its right edge with its left neighbour, so
// it is found instead of that neighbour when bUnhideColumn is on, and skipped when it is off.
int CGridWindow::ColumnDividerAt(POINT point) const
{
    if (point.y >= FixedHeight())
        return -1;
    int nFound = -1;
    for (int c = 0; c <= LastVisibleColumn(); ++c) {
        if (c == GetFixedColumnCount())
            c += m_nLeftColumn;
        if (c >= GetColumnCount())
            break;
        const int nRight = ColumnLeft(c) + GetColumnWidth(c);
        const BOOL bHidden = GetColumnWidth(c) == 0;
        if (std::abs(point.x - nRight) <= kDividerSlack && (!bHidden || m_switches.bUnhideColumn))
            nFound = c;
    }
    return nFound;
}

int CGridWindow::RowDividerAt(POINT point) const
{
    if (point.x >= FixedWidth())
        return -1;
    int nFound = -1;
    for (int r = 0; r <= LastVisibleRow(); ++r) {
        if (r == GetFixedRowCount())
            r += m_nTopRow;
        if (r >= GetRowCount())
            break;
        const int nBottom = RowTop(r) + GetRowHeight(r);
        const BOOL bHidden = GetRowHeight(r) == 0;
        if (std::abs(point.y - nBottom) <= kDividerSlack && (!bHidden || m_switches.bUnhideRow))
            nFound = r;
    }
    return nFound;
}

// Scrolling --------------------------------------------------------------

void CGridWindow::ResetScrollBars()
{
    // Showing or hiding a bar resizes the client area, which asks again:
    // one pass decides.
    if (GetSafeHwnd() == nullptr || m_bResettingBars)
        return;
    m_bResettingBars = TRUE;
    const int nRows = GetRowCount() - GetFixedRowCount();
    const int nColumns = GetColumnCount() - GetFixedColumnCount();
    // The grid may have lost rows since the last call, so the position is brought into range
    // before anything is measured from it. Without scrollable rows the result is 0.
    m_nTopRow = std::max(0, std::min(m_nTopRow, nRows - 1));
    m_nLeftColumn = std::max(0, std::min(m_nLeftColumn, nColumns - 1));
    // The last visible row may be cut off, so a page is one less than the rows in view: rows 4 to
    // 13 make a page of 9.
    const int nPageRows = std::max(1, LastVisibleRow() - (GetFixedRowCount() + m_nTopRow));
    const int nPageColumns = std::max(1, LastVisibleColumn() - (GetFixedColumnCount() + m_nLeftColumn));
    RECT client;
    GetClientRect(&client);
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    const int nLastRow = GetRowCount() - 1;
    // The test on nRows comes first, so a grid without rows does not ask for the height of row -1.
    const BOOL bAllRows = m_nTopRow == 0 && (nRows <= 0 || RowTop(nLastRow) + GetRowHeight(nLastRow) <= client.bottom);
    info.nMax = bAllRows ? 0 : nRows - 1;
    info.nPage = bAllRows ? 1 : static_cast<UINT>(nPageRows);
    info.nPos = m_nTopRow;
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
    ::ShowScrollBar(m_hWnd, SB_VERT, !bAllRows);
    const BOOL bAllColumns = m_nLeftColumn == 0 && GetColumnCount() > 0 &&
                             ColumnLeft(GetColumnCount() - 1) + GetColumnWidth(GetColumnCount() - 1) <= client.right;
    info.nMax = bAllColumns || nColumns <= 0 ? 0 : nColumns - 1;
    info.nPage = bAllColumns ? 1 : static_cast<UINT>(nPageColumns);
    info.nPos = m_nLeftColumn;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &info, TRUE);
    ::ShowScrollBar(m_hWnd, SB_HORZ, !(bAllColumns || nColumns <= 0));
    m_bResettingBars = FALSE;
}

void CGridWindow::ScrollTo(int nTopRow, int nLeftColumn)
{
    const int nRows = GetRowCount() - GetFixedRowCount();
    const int nColumns = GetColumnCount() - GetFixedColumnCount();
    // Requests are clamped here, so callers may pass -3 or GetRowCount(). The limit lets the last
    // row become the first one shown.
    nTopRow = std::max(0, std::min(nTopRow, nRows - 1));
    nLeftColumn = std::max(0, std::min(nLeftColumn, nColumns - 1));
    // An unchanged position ends here, so a scroll that moves nothing does not close an open edit.
    if (nTopRow == m_nTopRow && nLeftColumn == m_nLeftColumn)
        return;
    // The editor and the tip lie over a cell's old place, so both go before the position changes.
    EndEdit(TRUE);
    HideTitleTip();
    m_nTopRow = nTopRow;
    m_nLeftColumn = nLeftColumn;
    ResetScrollBars();
    Refresh();
}

void CGridWindow::EnsureVisible(int nRow, int nColumn)
{
    if (!IsValid(nRow, nColumn) || GetSafeHwnd() == nullptr)
        return;
    RECT client;
    GetClientRect(&client);
    int nTop = m_nTopRow;
    if (nRow >= GetFixedRowCount()) {
        const int nOffset = nRow - GetFixedRowCount();
        if (nOffset < nTop) {
            nTop = nOffset;
        } else {
            // The least scroll that ends the row inside the client area.
            int nBottom = FixedHeight() + GetRowHeight(nRow);
            // Starts with the wanted row directly below the fixed ones and moves the top back
            // while the row before it still fits. With one fixed row, rows 20 high, client height
            // 100, m_nTopRow 0 and row 6, the top goes from 5 to 2 as nBottom grows from 40 to
            // 100, so rows 3 to 6 show. A row already in full view ends at m_nTopRow and causes no
            // scroll.
            nTop = nOffset;
            while (nTop > m_nTopRow && nBottom + GetRowHeight(GetFixedRowCount() + nTop - 1) <= client.bottom)
                nBottom += GetRowHeight(GetFixedRowCount() + --nTop);
        }
    }
    int nLeft = m_nLeftColumn;
    if (nColumn >= GetFixedColumnCount()) {
        const int nOffset = nColumn - GetFixedColumnCount();
        if (nOffset < nLeft) {
            nLeft = nOffset;
        } else {
            int nRight = FixedWidth() + GetColumnWidth(nColumn);
            nLeft = nOffset;
            while (nLeft > m_nLeftColumn && nRight + GetColumnWidth(GetFixedColumnCount() + nLeft - 1) <= client.right)
                nRight += GetColumnWidth(GetFixedColumnCount() + --nLeft);
        }
    }
    ScrollTo(nTop, nLeft);
}

LRESULT CGridWindow::OnVScroll(WPARAM wParam, LPARAM)
{
    const int nPage = std::max(1, LastVisibleRow() - (GetFixedRowCount() + m_nTopRow));
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    // The tracked position has 32 bits; the one packed into wParam has 16 and would wrap in a grid
    // of more than 65536 rows.
    info.fMask = SIF_TRACKPOS;
    ::GetScrollInfo(m_hWnd, SB_VERT, &info);
    int nTop = m_nTopRow;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: --nTop; break;
    case SB_LINEDOWN: ++nTop; break;
    case SB_PAGEUP: nTop -= nPage; break;
    case SB_PAGEDOWN: nTop += nPage; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: nTop = info.nTrackPos; break;
    case SB_TOP: nTop = 0; break;
    case SB_BOTTOM: nTop = GetRowCount(); break;
    default: return 0;
    }
    ScrollTo(nTop, m_nLeftColumn);
    return 0;
}

LRESULT CGridWindow::OnHScroll(WPARAM wParam, LPARAM)
{
    const int nPage = std::max(1, LastVisibleColumn() - (GetFixedColumnCount() + m_nLeftColumn));
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_TRACKPOS;
    ::GetScrollInfo(m_hWnd, SB_HORZ, &info);
    int nLeft = m_nLeftColumn;
    switch (LOWORD(wParam)) {
    case SB_LINELEFT: --nLeft; break;
    case SB_LINERIGHT: ++nLeft; break;
    case SB_PAGELEFT: nLeft -= nPage; break;
    case SB_PAGERIGHT: nLeft += nPage; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: nLeft = info.nTrackPos; break;
    case SB_LEFT: nLeft = 0; break;
    case SB_RIGHT: nLeft = GetColumnCount(); break;
    default: return 0;
    }
    ScrollTo(m_nTopRow, nLeft);
    return 0;
}

BOOL CGridWindow::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // One notch is 120 and moves three rows; a positive delta goes up, so 240 turns m_nTopRow 10
    // into 4.
    ScrollTo(m_nTopRow - zDelta / WHEEL_DELTA * 3, m_nLeftColumn);
    return TRUE;
}

void CGridWindow::OnSize(UINT, int, int)
{
    // An open editor keeps the rectangle StartEdit gave it, so it is closed before the layout
    // changes.
    EndEdit(TRUE);
    ResetScrollBars();
    Refresh();
}

// Drawing ----------------------------------------------------------------

void CGridWindow::Refresh()
{
    if (GetSafeHwnd() != nullptr && m_switches.bRedraw)
        Invalidate(TRUE);
}

BOOL CGridWindow::RedrawCell(int nRow, int nColumn)
{
    RECT rect;
    if (!m_switches.bRedraw || !IsCellVisible(nRow, nColumn) || !GetCellRect(nRow, nColumn, rect))
        return FALSE;
    InvalidateRect(&rect, FALSE);
    UpdateWindow();
    return TRUE;
}

BOOL CGridWindow::RedrawRow(int nRow)
{
    // RedrawCell stands left of && so that each cell is tried even after one has failed. An empty
    // row gives FALSE.
    BOOL bAll = GetColumnCount() > 0;
    for (int c = 0; c < GetColumnCount(); ++c)
        bAll = RedrawCell(nRow, c) && bAll;
    return bAll;
}

BOOL CGridWindow::RedrawColumn(int nColumn)
{
    BOOL bAll = GetRowCount() > 0;
    for (int r = 0; r < GetRowCount(); ++r)
        bAll = RedrawCell(r, nColumn) && bAll;
    return bAll;
}

void CGridWindow::SetRedraw(BOOL bAllow, BOOL bResetScrollBars)
{
    const BOOL bWasOff = !m_switches.bRedraw;
    m_switches.bRedraw = bAllow;
    if (bAllow && bWasOff)
        Refresh();
    if (bResetScrollBars)
        ResetScrollBars();
}

BOOL CGridWindow::OnEraseBkgnd(CDC*)
{
    return TRUE;  // painted whole by OnPaint
}

void CGridWindow::OnPaint()
{
    CPaintDC dc(this);
    // CPaintDC is built before this test because its BeginPaint validates the region; without that
    // Windows would keep sending WM_PAINT.
    if (!m_switches.bRedraw)
        return;
    RECT client;
    GetClientRect(&client);
    HDC hMem = ::CreateCompatibleDC(dc.m_hDC);
    // Made from the window's DC: a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with it would have no colours.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(dc.m_hDC, std::max(1L, client.right), std::max(1L, client.bottom));
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    DrawGrid(CDC::FromHandle(hMem));
    ::BitBlt(dc.m_hDC, 0, 0, client.right, client.bottom, hMem, 0, 0, SRCCOPY);
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
}

LRESULT CGridWindow::OnPrintClient(WPARAM wParam, LPARAM)
{
    DrawGrid(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

void CGridWindow::DrawGrid(CDC* pDC)
{
    HDC hdc = pDC->m_hDC;
    RECT client;
    GetClientRect(&client);
    Fill(hdc, client, m_crGridBackground);
    // The DC can belong to someone else, as in OnPrintClient, so its state is put back at the end.
    const int nSaved = ::SaveDC(hdc);
    ::SetBkMode(hdc, TRANSPARENT);
    const int nLastRow = LastVisibleRow();
    const int nLastColumn = LastVisibleColumn();
    for (int r = 0; r <= nLastRow; ++r) {
        // The same jump as in HitTest; r may then be past nLastRow, so that is tested again.
        if (r == GetFixedRowCount())
            r += m_nTopRow;
        if (r > nLastRow)
            break;
        for (int c = 0; c <= nLastColumn; ++c) {
            if (c == GetFixedColumnCount())
                c += m_nLeftColumn;
            if (c > nLastColumn)
                break;
            RECT rect;
            if (GetCellRect(r, c, rect))
                DrawCell(hdc, r, c, rect);
        }
    }
    // Drawn last, as the cells fill their whole rectangles and would paint over the lines.
    DrawLines(hdc, client);
    ::RestoreDC(hdc, nSaved);
}

// A cell without a font of its own gets the grid's m_hFont. Otherwise a new font is made and also
// handed out in hCreated, which the caller must delete after use. If creation fails, hCreated is
// null and the grid's font serves.
HFONT CGridWindow::CellFont(int nRow, int nColumn, HFONT& hCreated) const
{
    hCreated = nullptr;
    const GridCell* pCell = GetCell(nRow, nColumn);
    const GridFont* pFont = pCell != nullptr ? pCell->GetFont() : nullptr;
    if (pFont == nullptr)
        return m_hFont;
    LOGFONTA lf = {};
    lf.lfHeight = pFont->nHeight;
    lf.lfWeight = pFont->nWeight;
    lf.lfItalic = static_cast<BYTE>(pFont->bItalic ? 1 : 0);
    lf.lfUnderline = static_cast<BYTE>(pFont->bUnderline ? 1 : 0);
    lf.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynA(lf.lfFaceName, pFont->strFaceName, LF_FACESIZE);
    hCreated = ::CreateFontIndirectA(&lf);
    return hCreated != nullptr ? hCreated : m_hFont;
}

void CGridWindow::DrawCell(HDC hdc, int nRow, int nColumn, const RECT& rect)
{
    const UINT nState = GetItemState(nRow, nColumn);
    const BOOL bFixed = (nState & gcsFixed) != 0;
    const BOOL bSelected = !bFixed && (nState & gcsSelected) && m_switches.bSelectable;
    COLORREF crBack = bSelected ? SystemColor(COLOR_HIGHLIGHT) : GetDrawBackColor(nRow, nColumn);
    COLORREF crText = bSelected ? SystemColor(COLOR_HIGHLIGHTTEXT) : GetDrawTextColor(nRow, nColumn);
    Fill(hdc, rect, crBack);
    if (bFixed) {
        const GridCellId focus = GetFocusCell();
        // A heading looks pressed when it is in line with the focus. With one fixed row and column
        // and the focus at (4, 2), the headings (0, 2) and (4, 0) are sunken.
        const BOOL bTracked = m_switches.bTrackFocusCell && focus.nRow >= 0 &&
                              ((nState & gcsFixedRow) ? nColumn == focus.nColumn : nRow == focus.nRow);
        RECT edge = rect;
        ::DrawEdge(hdc, &edge, bTracked ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
    HFONT hCreated = nullptr;
    HGDIOBJ hOldFont = ::SelectObject(hdc, CellFont(nRow, nColumn, hCreated));
    ::SetTextColor(hdc, crText);
    RECT text = rect;
    ::InflateRect(&text, -kTextMargin, 0);
    const CString& strText = GetItemText(nRow, nColumn);
    ::DrawTextA(hdc, strText, strText.GetLength(), &text, GetCell(nRow, nColumn)->GetFormat() | kDrawFlags);
    ::SelectObject(hdc, hOldFont);
    if (hCreated != nullptr)
        ::DeleteObject(hCreated);
    // The frame lies one pixel inside the cell, so the grid lines, drawn on a cell's last pixels,
    // do not cover it.
    if ((nState & gcsFocused) && !bFixed && m_switches.bFrameFocusCell) {
        HBRUSH hBrush = ::CreateSolidBrush(SystemColor(COLOR_WINDOWTEXT));
        RECT frame = rect;
        ::InflateRect(&frame, -1, -1);
        ::FrameRect(hdc, &frame, hBrush);
        ::DeleteObject(hBrush);
    }
}

// The lines after each non-fixed row and column, by mode, over the cells.
void CGridWindow::DrawLines(HDC hdc, const RECT& client)
{
    if (GetRowCount() == 0 || GetColumnCount() == 0 || m_switches.nGridLines == 0)
        return;
    HPEN hPen = ::CreatePen(PS_SOLID, 1, m_crGridLines);
    HGDIOBJ hOld = ::SelectObject(hdc, hPen);
    const int nLastRow = LastVisibleRow();
    const int nLastColumn = LastVisibleColumn();
    const int nRight = std::min<int>(client.right, ColumnLeft(nLastColumn) + GetColumnWidth(nLastColumn));
    const int nBottom = std::min<int>(client.bottom, RowTop(nLastRow) + GetRowHeight(nLastRow));
    // The value 1 gives horizontal lines, 2 vertical ones and 3 both.
    if (m_switches.nGridLines & 1) {
        for (int r = GetFixedRowCount() + m_nTopRow; r <= nLastRow; ++r) {
            // The last pixel line inside the cell: a row at 40 that is 20 high gets its line at y
            // 59.
            const int y = RowTop(r) + GetRowHeight(r) - 1;
            ::MoveToEx(hdc, FixedWidth(), y, nullptr);
            ::LineTo(hdc, nRight, y);
        }
    }
    if (m_switches.nGridLines & 2) {
        for (int c = GetFixedColumnCount() + m_nLeftColumn; c <= nLastColumn; ++c) {
            const int x = ColumnLeft(c) + GetColumnWidth(c) - 1;
            ::MoveToEx(hdc, x, FixedHeight(), nullptr);
            ::LineTo(hdc, x, nBottom);
        }
    }
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hPen);
}

LRESULT CGridWindow::OnSetFontMessage(WPARAM wParam, LPARAM lParam)
{
    // The handle is kept, not copied, so the font has to live as long as the grid uses it.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    if (GetSafeHwnd() == nullptr)
        return 0;
    HDC hdc = ::GetDC(m_hWnd);
    HGDIOBJ hOld = ::SelectObject(hdc, m_hFont != nullptr ? m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(hdc, &metrics);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(m_hWnd, hdc);
    // A font 13 high with no external leading gives rows of 13 + 0 + 6 = 19.
    const int nHeight = metrics.tmHeight + metrics.tmExternalLeading + 2 * kTextMargin;
    SetDefaultCellSize(std::max(GetDefaultColumnWidth(), static_cast<int>(10 * metrics.tmAveCharWidth)), nHeight);
    for (int r = 0; r < GetRowCount(); ++r)
        SetRowHeight(r, nHeight);
    ResetScrollBars();
    if (LOWORD(lParam))
        Refresh();
    return 0;
}

LRESULT CGridWindow::OnGetFontMessage(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_hFont);
}

void CGridWindow::BeginMeasuring()
{
    // Calls may nest, and only the outermost pair takes and releases the DC. The count rises
    // without a window too, so each call needs its EndMeasuring.
    if (m_nMeasuring++ != 0 || GetSafeHwnd() == nullptr)
        return;
    m_hMeasureDC = ::GetDC(m_hWnd);
    ::SaveDC(m_hMeasureDC);
    ::SelectObject(m_hMeasureDC, m_hFont != nullptr ? m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    // A run measures many texts in the grid's font: one table of widths
    // serves them all.
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(m_hMeasureDC, &metrics);
    m_nMeasureHeight = metrics.tmHeight;
    // A height of 0 marks the table as unusable; TableWidth then returns -1 and MeasureCell asks
    // GDI.
    if (!::GetCharWidth32A(m_hMeasureDC, 0, 255, m_charWidths))
        m_nMeasureHeight = 0;
}

void CGridWindow::EndMeasuring()
{
    if (--m_nMeasuring != 0 || m_hMeasureDC == nullptr)
        return;
    ::RestoreDC(m_hMeasureDC, -1);
    ::ReleaseDC(m_hWnd, m_hMeasureDC);
    m_hMeasureDC = nullptr;
}

// The text's width from the table of widths; -1 when the table cannot
// serve (no table, a double-byte character).
int CGridWindow::TableWidth(const CString& strText) const
{
    if (m_hMeasureDC == nullptr || m_nMeasureHeight == 0)
        return -1;
    int nWidth = 0;
    for (int i = 0; i < strText.GetLength(); ++i) {
        // A plain char can be negative from 128 on; the cast keeps the index within 0 to 255.
        const BYTE ch = static_cast<BYTE>(strText[i]);
        if (::IsDBCSLeadByte(ch))
            return -1;
        nWidth += m_charWidths[ch];
    }
    return nWidth;
}

GridExtent CGridWindow::MeasureCell(int nRow, int nColumn) const
{
    if (GetSafeHwnd() == nullptr)
        return GridModel::MeasureCell(nRow, nColumn);
    const GridCell* pCell = GetCell(nRow, nColumn);
    // The table holds the widths of the grid's font and serves only between BeginMeasuring and
    // EndMeasuring, so a cell with its own font or a single measurement takes the slower way
    // below.
    const int nTableWidth = pCell != nullptr && pCell->GetFont() == nullptr ? TableWidth(pCell->GetText()) : -1;
    if (nTableWidth >= 0) {
        GridExtent extent;
        // A text 50 wide in a font 13 high needs 50 + 6 + 2 = 58 by 13 + 6 = 19. The slower way
        // adds the same amounts and must stay in step.
        extent.cx = nTableWidth + 2 * kTextMargin + 2;
        extent.cy = m_nMeasureHeight + 2 * kTextMargin;
        return extent;
    }
    // Within a run the shared DC is used, otherwise one is taken and given back. SaveDC and
    // RestoreDC keep the cell's font from staying selected in the shared one.
    HDC hdc = m_hMeasureDC != nullptr ? m_hMeasureDC : ::GetDC(m_hWnd);
    const int nSaved = ::SaveDC(hdc);
    HFONT hCreated = nullptr;
    ::SelectObject(hdc, CellFont(nRow, nColumn, hCreated));
    const CString& strText = GetItemText(nRow, nColumn);
    SIZE size = {};
    ::GetTextExtentPoint32A(hdc, strText, strText.GetLength(), &size);
    // An empty text still needs a line of its font.
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(hdc, &metrics);
    size.cy = std::max<LONG>(size.cy, metrics.tmHeight);
    ::RestoreDC(hdc, nSaved);
    if (hCreated != nullptr)
        ::DeleteObject(hCreated);
    if (hdc != m_hMeasureDC)
        ::ReleaseDC(m_hWnd, hdc);
    GridExtent extent;
    extent.cx = size.cx + 2 * kTextMargin + 2;
    extent.cy = size.cy + 2 * kTextMargin;
    return extent;
}

// Mouse ------------------------------------------------------------------

LRESULT CGridWindow::OnGetDlgCode(WPARAM, LPARAM)
{
    // In a dialog, Tab is asked for only when the grid uses it; otherwise the dialog moves on to
    // its next control.
    return DLGC_WANTARROWS | DLGC_WANTCHARS | (m_switches.bTabEnabled ? DLGC_WANTTAB : 0);
}

BOOL CGridWindow::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    POINT point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // Columns are tested before rows, as in OnLButtonDown, so the cursor matches the drag a press
    // would start.
    if (nHitTest == HTCLIENT && m_switches.bColumnResize && ColumnDividerAt(point) >= 0) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    if (nHitTest == HTCLIENT && m_switches.bRowResize && RowDividerAt(point) >= 0) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CGridWindow::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Shift and Ctrl as the keyboard state shows them, also for a press
    // whose message lacks them.
    if (::GetKeyState(VK_SHIFT) < 0)
        nFlags |= MK_SHIFT;
    if (::GetKeyState(VK_CONTROL) < 0)
        nFlags |= MK_CONTROL;
    HideTitleTip();
    // Storing an open edit can run code that releases the window, hence the test after it.
    EndEdit(TRUE);
    if (IsReleased())
        return;
    SetFocus();
    // The order of tests decides what a press means: a divider, a heading, a drag of selected
    // cells, then a new selection. m_nSizing keeps the divider's index for OnMouseMove.
    if (m_switches.bColumnResize && (m_nSizing = ColumnDividerAt(point)) >= 0) {
        m_mouse = mouseSizingColumn;
        SetCapture();
        return;
    }
    if (m_switches.bRowResize && (m_nSizing = RowDividerAt(point)) >= 0) {
        m_mouse = mouseSizingRow;
        SetCapture();
        return;
    }
    const GridCellId cell = HitTest(point);
    if (cell.nRow < 0)
        return;
    if (IsCellFixed(cell.nRow, cell.nColumn)) {
        ClickHeading(cell, nFlags);
        return;
    }
    // A press on a selected cell may start a drag, so the selection stays untouched until
    // OnLButtonUp tells a drag from a click.
    if (m_switches.bDragAndDrop && m_switches.bEditable && IsCellSelected(cell.nRow, cell.nColumn) &&
        !(nFlags & (MK_SHIFT | MK_CONTROL))) {
        m_mouse = mouseDragging;
        m_pressCell = cell;
        SetCapture();
        return;
    }
    ClickCell(cell, nFlags);
    if (!IsReleased()) {
        m_mouse = mouseSelecting;
        SetCapture();
    }
}

void CGridWindow::ClickCell(GridCellId cell, UINT nFlags)
{
    if (!m_switches.bSelectable) {
        SetFocusCell(cell.nRow, cell.nColumn);
        Refresh();
        return;
    }
    // Shift leaves the anchor where it is, so further Shift-clicks span from the same cell;
    // without an anchor the click sets one below.
    if ((nFlags & MK_SHIFT) && m_anchor.nRow >= 0) {
        SelectTo(cell);
        return;
    }
    // One row in a single-row list, so a Ctrl-click keeps nothing.
    if ((nFlags & MK_CONTROL) && !IsSingleRowList())
        KeepSelection();
    else
        ForgetKeptSelection();
    m_anchor = cell;
    SelectTo(cell);
}

// The range from the anchor to the cell (whole rows in list mode), the
// kept part with it; the focus goes to the cell, which is reported.
void CGridWindow::SelectTo(GridCellId cell)
{
    const BOOL bRows = m_switches.bListMode;
    const BOOL bOneRow = IsSingleRowList();
    const BOOL bOneColumn = !bRows && m_switches.bSingleColumnSelection;
    // In a single-row list or with single-column selection the cell's own row or column replaces
    // the anchor's, so the range cannot grow that way. Otherwise the anchor (2, 3) and the cell
    // (5, 1) select rows 2 to 5, columns 1 to 3.
    const GridCellId from = {bOneRow ? cell.nRow : m_anchor.nRow, bOneColumn ? cell.nColumn : m_anchor.nColumn};
    const int nMinColumn = bRows ? GetFixedColumnCount() : std::min(from.nColumn, cell.nColumn);
    const int nMaxColumn = bRows ? GetColumnCount() - 1 : std::max(from.nColumn, cell.nColumn);
    SetSelectedRange(std::min(from.nRow, cell.nRow), nMinColumn, std::max(from.nRow, cell.nRow), nMaxColumn, TRUE,
                     FALSE);
    SetFocusCell(cell.nRow, cell.nColumn);
    Refresh();
    OnSelectionChanged(cell.nRow, cell.nColumn);
}

void CGridWindow::ClickHeading(GridCellId cell, UINT nFlags)
{
    // bRowHeading means a cell in the fixed rows, the head of a column; bColumnHeading means the
    // head of a row. The corner is both and selects everything.
    const BOOL bRowHeading = cell.nRow < GetFixedRowCount();
    const BOOL bColumnHeading = cell.nColumn < GetFixedColumnCount();
    if (bRowHeading && bColumnHeading) {
        SelectAll();
        Refresh();
        return;
    }
    if (bRowHeading && m_switches.bHeaderSort) {
        // A click on the column already sorted by reverses the order; another column starts
        // ascending. With bHeaderSort on, column heads do not select.
        const BOOL bAscending = cell.nColumn == GetSortColumn() ? !GetSortAscending() : TRUE;
        SortTextItems(cell.nColumn, bAscending);
        Refresh();
        return;
    }
    if (!m_switches.bSelectable || GetRowCount() <= GetFixedRowCount() || GetColumnCount() <= GetFixedColumnCount())
        return;
    if (bRowHeading ? !m_switches.bFixedRowSelection : !m_switches.bFixedColumnSelection)
        return;
    if (nFlags & MK_CONTROL)
        KeepSelection();
    else if (!(nFlags & MK_SHIFT))
        ForgetKeptSelection();
    const int nFirstRow = GetFixedRowCount();
    const int nFirstColumn = GetFixedColumnCount();
    // The range covers the clicked column or row outside the fixed cells. With Shift it starts at
    // the anchor's: anchor in column 2, a click on the head of column 5, 1 fixed row and 10 rows
    // give rows 1 to 9 of columns 2 to 5.
    GridCellId from = bRowHeading ? Cell(nFirstRow, cell.nColumn) : Cell(cell.nRow, nFirstColumn);
    if ((nFlags & MK_SHIFT) && m_anchor.nRow >= 0)
        from = bRowHeading ? Cell(nFirstRow, m_anchor.nColumn) : Cell(m_anchor.nRow, nFirstColumn);
    const GridCellId to = bRowHeading ? Cell(GetRowCount() - 1, cell.nColumn) : Cell(cell.nRow, GetColumnCount() - 1);
    SetSelectedRange(std::min(from.nRow, to.nRow), std::min(from.nColumn, to.nColumn), std::max(from.nRow, to.nRow),
                     std::max(from.nColumn, to.nColumn), TRUE, FALSE);
    m_anchor = bRowHeading ? Cell(nFirstRow, cell.nColumn) : Cell(cell.nRow, nFirstColumn);
    SetFocusCell(m_anchor.nRow, m_anchor.nColumn);
    Refresh();
    OnSelectionChanged(m_anchor.nRow, m_anchor.nColumn);
}

void CGridWindow::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_mouse == mouseSizingColumn) {
        // With the column's left edge at 100, x 160 gives a width of 60. A pointer left of the
        // edge gives a negative value, raised to 1, or to 0 when columns may be hidden.
        SetColumnWidth(m_nSizing,
                       std::max(m_switches.bColumnHiding ? 0 : 1, static_cast<int>(point.x) - ColumnLeft(m_nSizing)));
        ResetScrollBars();
        Refresh();
        return;
    }
    if (m_mouse == mouseSizingRow) {
        SetRowHeight(m_nSizing, std::max(m_switches.bRowHiding ? 0 : 1, static_cast<int>(point.y) - RowTop(m_nSizing)));
        ResetScrollBars();
        Refresh();
        return;
    }
    if (m_mouse == mouseDragging) {
        TrackDrop(HitTest(point));
        return;
    }
    if (m_mouse == mouseSelecting && (nFlags & MK_LBUTTON)) {
        GridCellId cell = HitTest(point);
        // SelectTo moves the focus to the cell it reports, so comparing with the focus keeps moves
        // inside one cell from reporting it again.
        const GridCellId focus = GetFocusCell();
        if (cell.nRow >= GetFixedRowCount() && cell.nColumn >= GetFixedColumnCount() &&
            (cell.nRow != focus.nRow || cell.nColumn != focus.nColumn))
            SelectTo(cell);
        return;
    }
    UpdateTitleTip(point);
}

void CGridWindow::OnLButtonUp(UINT, CPoint point)
{
    // Copied before ReleaseCapture, which sends WM_CAPTURECHANGED at once and makes
    // OnCaptureChanged clear m_mouse; the code below still needs the mode.
    const MouseMode mode = m_mouse;
    m_mouse = mouseNone;
    if (mode != mouseNone && CWnd::GetCapture() == this)
        ::ReleaseCapture();
    if (mode != mouseDragging)
        return;
    // A press on the block let go where it started is a click.
    const GridCellId cell = HitTest(point);
    if (cell.nRow == m_pressCell.nRow && cell.nColumn == m_pressCell.nColumn) {
        TrackDrop(GridCellId());
        ClickCell(cell, 0);
    } else {
        Drop(cell);
    }
}

void CGridWindow::TrackDrop(GridCellId cell)
{
    // At most one cell carries the highlight. The old one loses it before a new one gets it, and a
    // fixed or empty target leaves none, which is how callers clear it.
    if (cell.nRow == m_dropCell.nRow && cell.nColumn == m_dropCell.nColumn)
        return;
    if (GridCell* pOld = GetCell(m_dropCell.nRow, m_dropCell.nColumn))
        pOld->SetState(pOld->GetState() & ~gcsDropHighlighted);
    m_dropCell = GridCellId();
    if (GridCell* pCell = IsCellFixed(cell.nRow, cell.nColumn) ? nullptr : GetCell(cell.nRow, cell.nColumn)) {
        pCell->SetState(pCell->GetState() | gcsDropHighlighted);
        m_dropCell = cell;
    }
    Refresh();
}

// The block's texts leave their cells and land from the target on; a drop
// on the block's own top-left cell changes nothing.
void CGridWindow::Drop(GridCellId cell)
{
    TrackDrop(GridCellId());
    // Bounds and text are taken before the cells are cleared, so the block may overlap its target
    // and its size is still known afterwards.
    const GridRange from = GetSelectedBounds();
    if (!from.IsValid() || !IsValid(cell.nRow, cell.nColumn) || IsCellFixed(cell.nRow, cell.nColumn) ||
        (cell.nRow == from.nMinRow && cell.nColumn == from.nMinColumn))
        return;
    BusyScope busy(*this);
    const CString strBlock = CopySelectedText();
    ClearSelectedCells();
    if (IsAbandoned())
        return;
    ForgetKeptSelection();
    // PasteText is given no position, so the target cell is made the selection first.
    SetSelectedRange(cell.nRow, cell.nColumn, cell.nRow, cell.nColumn, TRUE, FALSE);
    PasteText(strBlock);
    if (IsAbandoned())
        return;
    // The block is selected at its new place, cut off at the grid's end: rows 2 to 4 dropped on
    // row 8 become 8 to 10, or 8 to 9 in a grid of 10 rows.
    const int nLastRow = std::min(GetRowCount() - 1, cell.nRow + from.nMaxRow - from.nMinRow);
    const int nLastColumn = std::min(GetColumnCount() - 1, cell.nColumn + from.nMaxColumn - from.nMinColumn);
    SetSelectedRange(cell.nRow, cell.nColumn, nLastRow, nLastColumn, TRUE, FALSE);
    SetFocusCell(cell.nRow, cell.nColumn);
    Refresh();
    OnSelectionChanged(cell.nRow, cell.nColumn);
}

LRESULT CGridWindow::OnCaptureChanged(WPARAM, LPARAM)
{
    // The capture can also go without a button-up, when another window takes it; OnLButtonUp then
    // finds no drag to finish.
    m_mouse = mouseNone;
    return 0;
}

void CGridWindow::OnLButtonDblClk(UINT, CPoint point)
{
    const GridCellId cell = HitTest(point);
    if (cell.nRow >= 0 && !IsCellFixed(cell.nRow, cell.nColumn))
        StartEdit(cell.nRow, cell.nColumn);
}

// Title tips ---------------------------------------------------------------

void CGridWindow::UpdateTitleTip(POINT point)
{
    const GridCellId cell = HitTest(point);
    // m_tipCell is set only while a tip is shown, so moves within that cell leave the tip alone.
    if (cell.nRow == m_tipCell.nRow && cell.nColumn == m_tipCell.nColumn)
        return;
    HideTitleTip();
    RECT rect;
    if (!m_switches.bTitleTips || IsEditing() || cell.nRow < 0 || !GetCellRect(cell.nRow, cell.nColumn, rect))
        return;
    // The measured width includes the margins, so it compares directly with the cell's full width;
    // a text that fits needs no tip.
    if (MeasureCell(cell.nRow, cell.nColumn).cx <= rect.right - rect.left)
        return;
    // Leave tracking ends with each WM_MOUSELEAVE, so OnMouseLeave clears the flag and the next
    // tip asks again.
    if (!m_bTrackingLeave) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        m_bTrackingLeave = ::TrackMouseEvent(&track);
    }
    if (m_pTitleTip == nullptr)
        m_pTitleTip.reset(new CGridTitleTip);
    ClientToScreen(&rect);
    const COLORREF crBack = m_crTitleTipBack == kGridDefaultColor ? SystemColor(COLOR_INFOBK) : m_crTitleTipBack;
    const COLORREF crText = m_crTitleTipText == kGridDefaultColor ? SystemColor(COLOR_INFOTEXT) : m_crTitleTipText;
    HFONT hCreated = nullptr;
    m_pTitleTip->Show(rect, GetItemText(cell.nRow, cell.nColumn), CellFont(cell.nRow, cell.nColumn, hCreated), crBack,
                      crText);
    if (hCreated != nullptr)
        ::DeleteObject(hCreated);
    m_tipCell = cell;
}

void CGridWindow::HideTitleTip()
{
    m_tipCell = GridCellId();
    if (m_pTitleTip != nullptr)
        m_pTitleTip->Hide();
}

LRESULT CGridWindow::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTrackingLeave = FALSE;
    HideTitleTip();
    return 0;
}

// Keys -----------------------------------------------------------------------

void CGridWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    const BOOL bControl = ::GetKeyState(VK_CONTROL) < 0;
    HideTitleTip();
    if (bControl && (nChar == 'C' || nChar == 'X' || nChar == 'V' || nChar == 'A')) {
        if (nChar == 'C')
            EditCopy();
        else if (nChar == 'X')
            EditCut();
        else if (nChar == 'V')
            EditPaste();
        else {
            SelectAll();
            Refresh();
        }
        return;
    }
    GridCellId focus = GetFocusCell();
    // Without a focus the keys count from the first cell outside the fixed area. Targets beyond
    // the grid are brought back by MoveFocus.
    if (focus.nRow < 0)
        focus = Cell(GetFixedRowCount(), GetFixedColumnCount());
    const int nPage = std::max(1, LastVisibleRow() - (GetFixedRowCount() + m_nTopRow));
    switch (nChar) {
    case VK_UP: MoveFocus(focus.nRow - 1, focus.nColumn, bShift); return;
    case VK_DOWN: MoveFocus(focus.nRow + 1, focus.nColumn, bShift); return;
    case VK_LEFT: MoveFocus(focus.nRow, focus.nColumn - 1, bShift); return;
    case VK_RIGHT: MoveFocus(focus.nRow, focus.nColumn + 1, bShift); return;
    case VK_PRIOR: MoveFocus(focus.nRow - nPage, focus.nColumn, bShift); return;
    case VK_NEXT: MoveFocus(focus.nRow + nPage, focus.nColumn, bShift); return;
    case VK_HOME: MoveFocus(bControl ? GetFixedRowCount() : focus.nRow, GetFixedColumnCount(), bShift); return;
    case VK_END: MoveFocus(bControl ? GetRowCount() - 1 : focus.nRow, GetColumnCount() - 1, bShift); return;
    case VK_TAB:
        // Tab at the last cell and Shift+Tab at the first go to OnTabOut, as does Tab when it is
        // switched off.
        if (!m_switches.bTabEnabled || !MoveByTab(bShift))
            OnTabOut(bShift);
        return;
    case VK_F2:
    case VK_RETURN: StartEdit(focus.nRow, focus.nColumn); return;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CGridWindow::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const GridCellId focus = GetFocusCell();
    // A printable character starts an edit with itself as the text. Codes below 32, such as Enter
    // and Escape, and 127 from Ctrl+Backspace are left to the base class.
    if (nChar >= 32 && nChar != 127 && ::GetKeyState(VK_CONTROL) >= 0 && focus.nRow >= 0) {
        StartEdit(focus.nRow, focus.nColumn, nChar);
        return;
    }
    CWnd::OnChar(nChar, nRepCnt, nFlags);
}

void CGridWindow::MoveFocus(int nRow, int nColumn, BOOL bExtend)
{
    // Without a cell outside the fixed area, the upper limits below would lie under the lower
    // ones.
    if (GetRowCount() <= GetFixedRowCount() || GetColumnCount() <= GetFixedColumnCount())
        return;
    nRow = std::max(GetFixedRowCount(), std::min(nRow, GetRowCount() - 1));
    nColumn = std::max(GetFixedColumnCount(), std::min(nColumn, GetColumnCount() - 1));
    const GridCellId cell = Cell(nRow, nColumn);
    EnsureVisible(nRow, nColumn);
    if (!m_switches.bSelectable) {
        SetFocusCell(nRow, nColumn);
        Refresh();
        return;
    }
    // Without Shift the cell becomes its own anchor, so SelectTo takes it alone, or its row in
    // list mode; with Shift the range stretches from the old anchor.
    if (!bExtend || m_anchor.nRow < 0) {
        ForgetKeptSelection();
        m_anchor = cell;
    }
    SelectTo(cell);
}

BOOL CGridWindow::MoveByTab(BOOL bBack)
{
    const GridCellId focus = GetFocusCell();
    if (focus.nRow < 0)
        return FALSE;
    int nRow = focus.nRow;
    // Tab wraps at the ends of a row. With 1 fixed column and 5 columns, Tab from (2, 4) goes to
    // (3, 1) and Shift+Tab goes back.
    int nColumn = focus.nColumn + (bBack ? -1 : 1);
    if (nColumn >= GetColumnCount()) {
        nColumn = GetFixedColumnCount();
        ++nRow;
    } else if (nColumn < GetFixedColumnCount()) {
        nColumn = GetColumnCount() - 1;
        --nRow;
    }
    if (nRow < GetFixedRowCount() || nRow >= GetRowCount())
        return FALSE;
    MoveFocus(nRow, nColumn, FALSE);
    return TRUE;
}

// Editing ------------------------------------------------------------------

BOOL CGridWindow::IsEditing() const
{
    // m_editCell alone tells whether an edit is open; the CGridEdit object stays, hidden, for
    // reuse.
    return m_editCell.nRow >= 0;
}

BOOL CGridWindow::StartEdit(int nRow, int nColumn, UINT nFirstChar)
{
    RECT rect;
    if (IsEditing() || IsCellFixed(nRow, nColumn) || !IsCellEditable(nRow, nColumn))
        return FALSE;
    // GetCellRect refuses a scrolled-off cell, so the cell is brought into view before its
    // rectangle is read.
    EnsureVisible(nRow, nColumn);
    if (!GetCellRect(nRow, nColumn, rect))
        return FALSE;
    HideTitleTip();
    if (m_pEdit == nullptr) {
        m_pEdit.reset(new CGridEdit(*this));
        if (!m_pEdit->Create(WS_CHILD | ES_AUTOHSCROLL, rect, this, 1)) {
            // Dropped so that the next attempt creates a new editor instead of using one without a
            // window.
            m_pEdit.reset();
            return FALSE;
        }
    }
    m_editCell = Cell(nRow, nColumn);
    SetFocusCell(nRow, nColumn);
    m_pEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), FALSE);
    m_pEdit->MoveWindow(&rect, FALSE);
    // A typed character replaces the text and the caret goes after it; otherwise the old text is
    // shown selected, so typing replaces it.
    if (nFirstChar != 0) {
        const char text[2] = {static_cast<char>(nFirstChar), '\0'};
        m_pEdit->SetWindowText(text);
        m_pEdit->SetSel(1, 1);
    } else {
        m_pEdit->SetWindowText(GetItemText(nRow, nColumn));
        m_pEdit->SetSel(0, -1);
    }
    m_pEdit->ShowWindow(SW_SHOW);
    m_pEdit->SetFocus();
    return TRUE;
}

void CGridWindow::EndEdit(BOOL bCommit)
{
    if (!IsEditing())
        return;
    const GridCellId cell = m_editCell;
    // Cleared first: taking the focus back sends the editor WM_KILLFOCUS, and its OnKillFocus
    // would call EndEdit again if IsEditing were still true.
    m_editCell = GridCellId();
    const CString strText = m_pEdit->GetWindowText();
    m_pEdit->ShowWindow(SW_HIDE);
    if (::GetFocus() == m_pEdit->GetSafeHwnd())
        SetFocus();
    BusyScope busy(*this);
    // The grid may have shrunk during the edit, so the cell is checked again. Unchanged text is
    // not stored.
    if (bCommit && IsValid(cell.nRow, cell.nColumn) && strText != GetItemText(cell.nRow, cell.nColumn))
        SetItemText(cell.nRow, cell.nColumn, strText);
    if (!IsReleased())
        Refresh();
}

// Clipboard ----------------------------------------------------------------

void CGridWindow::EditCopy()
{
    const CString strText = CopySelectedText();
    if (strText.IsEmpty() || !::OpenClipboard(m_hWnd))
        return;
    ::EmptyClipboard();
    // One byte more for the terminating zero of CF_TEXT; clipboard memory has to be movable.
    HGLOBAL hMemory = ::GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(strText.GetLength()) + 1);
    if (hMemory != nullptr) {
        char* pText = static_cast<char*>(::GlobalLock(hMemory));
        ::CopyMemory(pText, static_cast<LPCTSTR>(strText), static_cast<SIZE_T>(strText.GetLength()) + 1);
        ::GlobalUnlock(hMemory);
        // After success the memory belongs to the system and must not be freed; only a refused
        // block is still ours.
        if (::SetClipboardData(CF_TEXT, hMemory) == nullptr)
            ::GlobalFree(hMemory);
    }
    ::CloseClipboard();
}

void CGridWindow::EditCut()
{
    if (!m_switches.bEditable)
        return;
    EditCopy();
    BusyScope busy(*this);
    ClearSelectedCells();
    if (!IsReleased())
        Refresh();
}

void CGridWindow::EditPaste()
{
    if (!m_switches.bEditable || !::OpenClipboard(m_hWnd))
        return;
    CString strText;
    if (HANDLE hData = ::GetClipboardData(CF_TEXT)) {
        if (const char* pText = static_cast<const char*>(::GlobalLock(hData))) {
            // Copied out because the block belongs to the clipboard, which is closed before
            // PasteText changes any cell.
            strText = pText;
            ::GlobalUnlock(hData);
        }
    }
    ::CloseClipboard();
    BusyScope busy(*this);
    PasteText(strText);
    if (!IsReleased())
        Refresh();
}

// Files ----------------------------------------------------------------------

// The class library's file-error box for the system's last error.
void CGridWindow::ReportFileError(LPCTSTR pszPath, DWORD dwError) const
{
    const CFileException error(CFileException::OsErrorToException(static_cast<LONG>(dwError)),
                               static_cast<LONG>(dwError), pszPath);
    char message[512];
    error.GetErrorMessage(message, sizeof(message));
    ::MessageBoxA(m_hWnd, message, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

BOOL CGridWindow::LoadTextFile(LPCTSTR pszPath, char cSeparator, BOOL bAutoSize)
{
    FILE* pFile = std::fopen(pszPath, "rb");
    if (pFile == nullptr) {
        ReportFileError(pszPath, ::GetLastError());
        return FALSE;
    }
    BusyScope busy(*this);
    // Loading replaces the cells, so an open edit is dropped, not stored.
    EndEdit(FALSE);
    GridFileSource source(pFile);
    const BOOL bOk = GridTextFile::Read(*this, source, cSeparator, bAutoSize);
    std::fclose(pFile);
    if (IsReleased())
        return bOk;
    m_nTopRow = m_nLeftColumn = 0;
    ResetScrollBars();
    Refresh();
    if (!bOk)
        ::MessageBoxA(m_hWnd, "Unable to load grid data", nullptr, MB_OK | MB_ICONEXCLAMATION);
    return bOk;
}

BOOL CGridWindow::WriteBytes(FILE* pFile, const std::string& bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), pFile) == bytes.size();
}

// The file is written whole beside its place and only then put there, so a
// failed write leaves an existing file as it was.
BOOL CGridWindow::SaveTextFile(LPCTSTR pszPath, char cSeparator)
{
    const DWORD dwAttributes = ::GetFileAttributesA(pszPath);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES &&
        (dwAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) {
        ReportFileError(pszPath, ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Beside the target, so the later move is a rename on one volume: list.txt is first written as
    // list.txt.saving.
    const CString strTemp = CString(pszPath) + ".saving";
    FILE* pFile = std::fopen(strTemp, "wb");
    if (pFile == nullptr) {
        ReportFileError(pszPath, ::GetLastError());
        return FALSE;
    }
    const BOOL bWritten = WriteBytes(pFile, GridTextFile::Write(*this, cSeparator));
    // Buffered bytes may reach the disk only at fclose, so its result counts too; it is called
    // even after a failed write.
    const BOOL bClosed = std::fclose(pFile) == 0;
    if (!bWritten || !bClosed) {
        ::DeleteFileA(strTemp);
        ::MessageBoxA(m_hWnd, "Unable to save grid list", nullptr, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!::MoveFileExA(strTemp, pszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // Kept before DeleteFileA, which can overwrite the last error.
        const DWORD dwError = ::GetLastError();
        ::DeleteFileA(strTemp);
        ReportFileError(pszPath, dwError);
        return FALSE;
    }
    return TRUE;
}

// Printing -------------------------------------------------------------------

void CGridWindow::SetPrintOptions(const GridPrintOptions& options)
{
    m_printOptions.bWysiwyg = options.bWysiwyg;
    m_printOptions.bShaded = options.bShaded;
    for (int i = 0; i < gpiCount; ++i) {
        // A negative margin means no change: the value set before stays.
        if (options.margins[i] >= 0)
            m_printOptions.margins[i] = options.margins[i];
    }
}

namespace {
// Whether the system knows any printer; without one the print dialog has
// nothing to offer.
BOOL HasPrinter()
{
    DWORD dwNeeded = 0;
    DWORD dwCount = 0;
    ::EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &dwNeeded, &dwCount);
    // Without a buffer the call only reports the size it needs, which is 0 when it finds no
    // printer.
    return dwNeeded > 0;
}
}  // namespace

BOOL CGridWindow::Print()
{
    if (!HasPrinter())
        return FALSE;
    // The application's printer settings go into the dialog and the ones
    // chosen stay for its later jobs.
    CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE, this);
    CWinApp* pApp = AfxGetApp();
    const INT_PTR nAnswer = pApp != nullptr ? pApp->DoPrintDialog(&dialog) : dialog.DoModal();
    if (nAnswer != IDOK || dialog.GetPrinterDC() == nullptr)
        return FALSE;
    return PrintTo(dialog.GetPrinterDC(), PrintTitle());
}

CString CGridWindow::PrintTitle() const
{
    const CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pszAppName != nullptr && *pApp->m_pszAppName != '\0')
        return pApp->m_pszAppName;
    // Goes outward to the first parent with a caption, of which at most 255 characters are taken.
    for (HWND hParent = ::GetParent(m_hWnd); hParent != nullptr; hParent = ::GetParent(hParent)) {
        char text[256] = {};
        if (::GetWindowTextA(hParent, text, sizeof(text)) > 0)
            return text;
    }
    return CString();
}

BOOL CGridWindow::PrintTo(HDC hdc, const CString& strTitle)
{
    HDC hScreen = ::GetDC(m_hWnd);
    GridScreen screen;
    screen.hFont = m_hFont;
    screen.nDpiX = ::GetDeviceCaps(hScreen, LOGPIXELSX);
    screen.nDpiY = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    screen.crLines = m_crGridLines;
    screen.nGridLines = m_switches.nGridLines;
    ::ReleaseDC(m_hWnd, hScreen);
    GridPrintDevice device;
    device.hdc = hdc;
    device.nPageWidth = ::GetDeviceCaps(hdc, HORZRES);
    device.nPageHeight = ::GetDeviceCaps(hdc, VERTRES);
    device.nDpiX = ::GetDeviceCaps(hdc, LOGPIXELSX);
    device.nDpiY = ::GetDeviceCaps(hdc, LOGPIXELSY);
    const GridPrintLayout layout(*this, screen, device, m_printOptions);
    // Tested before StartDocA, so a grid that fills no page leaves no print job.
    if (layout.GetPageCount() == 0)
        return FALSE;
    DOCINFOA info = {};
    info.cbSize = sizeof(info);
    info.lpszDocName = strTitle;
    if (::StartDocA(hdc, &info) <= 0)
        return FALSE;
    char date[128] = {};
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof(date), "%c", std::localtime(&now));
    for (int nPage = 1; nPage <= layout.GetPageCount(); ++nPage) {
        // A page that fails ends the whole job: AbortDoc discards it, and EndDoc is not called.
        if (::StartPage(hdc) <= 0) {
            ::AbortDoc(hdc);
            return FALSE;
        }
        layout.DrawPage(nPage, date);
        if (::EndPage(hdc) <= 0) {
            ::AbortDoc(hdc);
            return FALSE;
        }
    }
    return ::EndDoc(hdc) > 0;
}
