/*
 * Keeps a grid's settings in the object and passes them to a CQVSGridCtrl while one exists. Draw
 * creates the grid, and CreateControl then sends the stored values through the same public setters
 * that other callers use. The setters store a value and forward it, and the getters ask the grid
 * first and fall back on the stored value; GRID_OR makes that choice. Loading the data file can
 * run scripts that destroy the grid, so creation checks after each load that its grid is still the
 * current one. Without Windows only the stored values remain.
 */
#include "objects/CQuorvelaDataGridObject.h"

#include "platform/gridkit/GridModel.h"

#include <algorithm>

#ifdef _WIN32
#include "ui/grid/CQVSGridCtrl.h"
#endif

IMPLEMENT_SERIAL(CQuorvelaDataGridObject, CQuorvelaBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
const RECT kDefaultRect = {0, 0, 400, 250};
// 8 * 96 / 72 is about 10.7, rounded to 11; the minus sign asks for a character height rather than
// a cell height.
const int kDefaultFontHeight = -11;  // 8 points at 96 pixels per inch

const CQZEventList::StandardEvent kGridEvents[] = {
    {"On Cell Changed", "number e_Row, number e_Column, string e_OldText, string e_NewText", false},
    {"On Selection Changed", "number e_Row, number e_Column", false},
};

// The system colours the defaults come from; fixed stand-ins where there
// is no system.
enum SystemColour {
    // The order is that of both arrays in SystemColor, which are indexed by these values; a new
    // entry needs its place in each of them.
    colourWindowText,
    colourWindow,
    colourButtonFace,
    colourButtonShadow,
    colourInfoBack,
    colourInfoText
};

COLORREF SystemColor(SystemColour colour)
{
#ifdef _WIN32
    static const int kIndexes[] = {COLOR_WINDOWTEXT, COLOR_WINDOW, COLOR_BTNFACE,
                                   COLOR_BTNSHADOW,  COLOR_INFOBK, COLOR_INFOTEXT};
    return ::GetSysColor(kIndexes[colour]);
#else
    // COLORREF keeps red in the lowest byte, so 0xE1FFFF is red 255, green 255 and blue 225, a
    // pale yellow.
    static const COLORREF kColours[] = {0, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0xE1FFFF, 0};
    return kColours[colour];
#endif
}

// What the grid itself would refuse; without a grid the same counts are
// refused, so a stored count always fits a grid.
BOOL CountFits(int nCount, int nLimit)
{
    // Zero is allowed, and so is the limit itself.
    return nCount >= 0 && nCount <= nLimit;
}

// Stored counts the grid made from them could hold: a fixed count above
// the count adds rows or columns, and the cells have a cap of their own.
// So a script's counts are refused before the grid exists, in any order.
BOOL StoredCellsFit(int nRows, int nColumns, int nFixedRows, int nFixedColumns)
{
    // Example: 10 rows with 12 fixed rows and 5 columns with 2 fixed columns count as 12 * 5 = 60
    // cells. The first factor is widened before the multiplication, so large counts cannot
    // overflow an int.
    return static_cast<long long>(std::max(nRows, nFixedRows)) * std::max(nColumns, nFixedColumns) <= kGridMaxCells;
}
}  // namespace

CQuorvelaDataGridObject::CQuorvelaDataGridObject()
    : CQuorvelaBaseObject(typeGrid, kDefaultRect), m_crTextColor(SystemColor(colourWindowText)),
      m_crTextBackgroundColor(SystemColor(colourWindow)), m_crFixedTextColor(SystemColor(colourWindowText)),
      m_crFixedBackgroundColor(SystemColor(colourButtonFace)), m_crGridBackgroundColor(SystemColor(colourButtonShadow)),
      m_crTitleTipBackgroundColor(SystemColor(colourInfoBack)), m_crTitleTipTextColor(SystemColor(colourInfoText))
{
    m_font.m_nHeight = kDefaultFontHeight;
    AddDefaultEvents(kGridEvents);
}

CQuorvelaDataGridObject::~CQuorvelaDataGridObject()
{
    // The control is released here because it holds a pointer back to this object, which
    // DestroyControl clears.
    DestroyControl();
}

void CQuorvelaDataGridObject::Serialize(CArchive& ar)
{
    CQuorvelaBaseObject::Serialize(ar);
    int nVersion = 1;
    if (ar.IsStoring()) {
        // The data-first flag is written as an int of 0 or 1 but the auto-size flag as a single
        // byte. The widths and the order must match the reading branch, or the fields after them
        // are read from the wrong place.
        ar << nVersion << m_nRowCount << m_nColumnCount << m_nFixedRowCount << m_nFixedColumnCount << m_bCustomColors
           << m_crTextColor << m_crTextBackgroundColor << m_crFixedTextColor << m_crFixedBackgroundColor
           << m_crGridLineColor << m_crGridBackgroundColor << m_crTitleTipBackgroundColor << m_crTitleTipTextColor
           << m_bEditable << m_bSelectable << m_bDragAndDrop << m_bRowResize << m_bColumnResize << m_nGridLines
           << m_strDataFile << (m_bDataFirst ? 1 : 0) << m_strSeparator << static_cast<BYTE>(m_bAutoSize ? 1 : 0);
    } else {
        int nDataFirst = 0;
        ar >> nVersion >> m_nRowCount >> m_nColumnCount >> m_nFixedRowCount >> m_nFixedColumnCount >> m_bCustomColors >>
            m_crTextColor >> m_crTextBackgroundColor >> m_crFixedTextColor >> m_crFixedBackgroundColor >>
            m_crGridLineColor >> m_crGridBackgroundColor >> m_crTitleTipBackgroundColor >> m_crTitleTipTextColor >>
            m_bEditable >> m_bSelectable >> m_bDragAndDrop >> m_bRowResize >> m_bColumnResize >> m_nGridLines >>
            m_strDataFile >> nDataFirst >> m_strSeparator >> m_bAutoSize;
        // Another value in the stream leaves m_bDataFirst as it was before reading.
        if (nDataFirst == 0 || nDataFirst == 1)
            m_bDataFirst = nDataFirst;
        // A non-zero byte becomes 1, the same form that storing writes.
        m_bAutoSize = m_bAutoSize ? 1 : 0;
    }
    m_font.Serialize(ar);
}

#ifdef _WIN32

void CQuorvelaDataGridObject::Draw(CWnd* pWnd, CDC*, CMFCToolTipCtrl*, int)
{
    // The paint that creates the grid also gives it the rectangle, so placing it is needed only on
    // later paints.
    if (m_pGrid == nullptr)
        CreateControl(pWnd);
    else
        PlaceControlWindow(pWnd);
}

// Each step below may run event scripts (the data file's texts) that
// destroy this grid; the steps end as soon as it is no longer ours.
void CQuorvelaDataGridObject::CreateControl(CWnd* pParent)
{
    // This id is only held and given back in DestroyControl; the window itself is created with
    // kGridWindowId.
    m_nControlId = AllocateControlId();
    // The local copy is what later steps compare with m_pGrid: after a script has run, the member
    // may be null or point to another grid.
    CQVSGridCtrl* pGrid = m_pGrid = new CQVSGridCtrl(this);
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | (m_bEnabled ? 0 : WS_DISABLED);
    // On failure DestroyControl gives back the id and clears the pointer, so the next Draw starts
    // afresh.
    if (pParent == nullptr || !pGrid->Create(m_rcRect, pParent, kGridWindowId, dwStyle)) {
        DestroyControl();
        return;
    }
    // The font is kept in the grid object, so it exists as long as the window that uses it.
    m_font.CreateFont(&pGrid->m_font, CQZFont::kAutomaticQuality);
    pGrid->SetFont(&pGrid->m_font, TRUE);
    // The comma operator runs the load, ignores its result and then tests whether this grid is
    // still current. A missing data file therefore does not stop the creation, but a destroyed
    // grid does.
    if (m_bDataFirst && (LoadDataFile(), m_pGrid != pGrid))
        return;
    // The setters now reach the grid because m_pGrid is set. With m_bDataFirst these counts are
    // applied to a grid that has already loaded its file; otherwise the file is loaded after all
    // settings.
    SetRowCount(m_nRowCount);
    SetColumnCount(m_nColumnCount);
    SetFixedRowCount(m_nFixedRowCount);
    SetFixedColumnCount(m_nFixedColumnCount);
    // Without custom colours the grid keeps the ones it was made with, and the stored colours stay
    // unused for now.
    if (m_bCustomColors)
        ApplyColors();
    SetEditable(m_bEditable);
    SetSelectable(m_bSelectable);
    SetDragAndDrop(m_bDragAndDrop);
    SetRowResize(m_bRowResize);
    SetColumnResize(m_bColumnResize);
    SetGridLines(m_nGridLines);
    // The same check as above, so that SetVisible does not act for a grid that has been replaced.
    if (!m_bDataFirst && (LoadDataFile(), m_pGrid != pGrid))
        return;
    // The window was created visible, so this is the step that hides it for an object that is not
    // Visible.
    SetVisible(m_bVisible);
}

void CQuorvelaDataGridObject::ApplyColors()
{
    // Each setter stores the value it is given, here its own member, so the stored colours do not
    // change.
    SetTextColor(m_crTextColor);
    SetTextBackgroundColor(m_crTextBackgroundColor);
    SetFixedTextColor(m_crFixedTextColor);
    SetFixedBackgroundColor(m_crFixedBackgroundColor);
    SetGridLineColor(m_crGridLineColor);
    SetGridBackgroundColor(m_crGridBackgroundColor);
    SetTitleTipBackgroundColor(m_crTitleTipBackgroundColor);
    SetTitleTipTextColor(m_crTitleTipTextColor);
}

BOOL CQuorvelaDataGridObject::LoadDataFile()
{
    // FALSE here means that nothing was loaded: no grid, no file name, no host or, below, no file
    // at the resolved path.
    if (m_pGrid == nullptr || m_strDataFile.IsEmpty() || GetHost() == nullptr)
        return FALSE;
    const CString strPath = GetHost()->ResolveSourcePath(m_strDataFile);
    if (::GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    // Only the first character counts: ";|" separates at semicolons. An empty setting means a
    // comma.
    const char cSeparator = m_strSeparator.IsEmpty() ? ',' : m_strSeparator[0];
    return m_pGrid->LoadTextFile(strPath, cSeparator, m_bAutoSize);
}

void CQuorvelaDataGridObject::DestroyControl()
{
    if (m_pGrid == nullptr)
        return;
    ReleaseControlId(m_nControlId);
    // The member is cleared before the grid is let go, so code that comes back into this object
    // finds no grid. The owner pointer is cleared before Release so that the grid no longer
    // reports to an object that may be going away.
    CQVSGridCtrl* pGrid = m_pGrid;
    m_pGrid = nullptr;
    m_nControlId = 0;
    pGrid->m_pOwner = nullptr;
    pGrid->Release();
}

CQVSGridCtrl* CQuorvelaDataGridObject::GetLiveControl() const
{
    // This also requires the window, unlike the plain m_pGrid tests in the setters and GRID_OR,
    // which need only the grid object.
    return m_pGrid != nullptr && ::IsWindow(m_pGrid->GetSafeHwnd()) ? m_pGrid : nullptr;
}

CWnd* CQuorvelaDataGridObject::GetControlWnd(BOOL bExisting) const
{
    return bExisting ? GetLiveControl() : m_pGrid;
}

HWND CQuorvelaDataGridObject::GetControlHwnd() const
{
    const CQVSGridCtrl* pGrid = GetLiveControl();
    return pGrid != nullptr ? pGrid->GetSafeHwnd() : nullptr;
}

void CQuorvelaDataGridObject::SetVisible(BOOL bVisible)
{
    // Stored whether or not a window exists; CreateControl applies it to the next grid.
    m_bVisible = bVisible ? 1 : 0;
    if (CQVSGridCtrl* pGrid = GetLiveControl())
        pGrid->ShowWindow(bVisible ? SW_SHOW : SW_HIDE);
}

void CQuorvelaDataGridObject::SetEnabled(BOOL bEnabled)
{
    // CreateControl turns the stored flag into WS_DISABLED for the next grid.
    m_bEnabled = bEnabled ? 1 : 0;
    if (CQVSGridCtrl* pGrid = GetLiveControl())
        pGrid->EnableWindow(bEnabled);
}

void CQuorvelaDataGridObject::OnGridEvent(LPCTSTR pszEvent, const CString& strLocals)
{
    FireEventAppendThis(pszEvent, strLocals);
}

void CQuorvelaDataGridObject::OnGridTab(BOOL bForward)
{
    if (GetHost() != nullptr)
        GetHost()->MoveTabFocus(bForward);
}

// Just one of the two arguments is evaluated, so the stored alternative, such as the cell check in
// SetRowCount, does not run while a grid exists.
#define GRID_OR(expression, stored) (m_pGrid != nullptr ? (expression) : (stored))

#else

void CQuorvelaDataGridObject::Draw(CWnd*, CDC*, CMFCToolTipCtrl*, int) {}
void CQuorvelaDataGridObject::DestroyControl() {}
CWnd* CQuorvelaDataGridObject::GetControlWnd(BOOL) const
{
    return nullptr;
}
CQVSGridCtrl* CQuorvelaDataGridObject::GetLiveControl() const
{
    return nullptr;
}
void CQuorvelaDataGridObject::SetVisible(BOOL bVisible)
{
    m_bVisible = bVisible ? 1 : 0;
}
void CQuorvelaDataGridObject::SetEnabled(BOOL bEnabled)
{
    m_bEnabled = bEnabled ? 1 : 0;
}
BOOL CQuorvelaDataGridObject::LoadDataFile()
{
    return FALSE;
}

// The first argument is dropped by the preprocessor, so it may name grid members although the
// grid's header is not included in this build.
#define GRID_OR(expression, stored) (stored)

#endif

// Settings ---------------------------------------------------------------

BOOL CQuorvelaDataGridObject::SetRowCount(int nCount)
{
    // The count's own limit is tested first. A live grid then decides by accepting or refusing the
    // count; without one the product of the stored counts is tested. A refusal returns FALSE and
    // leaves the stored count as it was.
    if (!CountFits(nCount, kGridMaxRows) ||
        !GRID_OR(m_pGrid->SetRowCount(nCount),
                 StoredCellsFit(nCount, m_nColumnCount, m_nFixedRowCount, m_nFixedColumnCount)))
        return FALSE;
    m_nRowCount = nCount;
    return TRUE;
}

BOOL CQuorvelaDataGridObject::SetColumnCount(int nCount)
{
    // The new column count is tested together with the stored row and fixed counts, so a count
    // within its own limit can still be refused for making too many cells.
    if (!CountFits(nCount, kGridMaxColumns) ||
        !GRID_OR(m_pGrid->SetColumnCount(nCount),
                 StoredCellsFit(m_nRowCount, nCount, m_nFixedRowCount, m_nFixedColumnCount)))
        return FALSE;
    m_nColumnCount = nCount;
    return TRUE;
}

BOOL CQuorvelaDataGridObject::SetFixedRowCount(int nCount)
{
    // Fixed rows may exceed the row count: StoredCellsFit then uses the larger of the two, as the
    // grid would grow to hold them.
    if (!CountFits(nCount, kGridMaxRows) ||
        !GRID_OR(m_pGrid->SetFixedRowCount(nCount),
                 StoredCellsFit(m_nRowCount, m_nColumnCount, nCount, m_nFixedColumnCount)))
        return FALSE;
    m_nFixedRowCount = nCount;
    return TRUE;
}

BOOL CQuorvelaDataGridObject::SetFixedColumnCount(int nCount)
{
    // As with fixed rows, the larger of the fixed and the full column count goes into the cell
    // check.
    if (!CountFits(nCount, kGridMaxColumns) ||
        !GRID_OR(m_pGrid->SetFixedColumnCount(nCount),
                 StoredCellsFit(m_nRowCount, m_nColumnCount, m_nFixedRowCount, nCount)))
        return FALSE;
    m_nFixedColumnCount = nCount;
    return TRUE;
}

int CQuorvelaDataGridObject::GetRowCount() const
{
    // The grid's own count is preferred because it describes the rows that exist now; the stored
    // count is the last one set through this object.
    return GRID_OR(m_pGrid->GetRowCount(), m_nRowCount);
}

int CQuorvelaDataGridObject::GetColumnCount() const
{
    return GRID_OR(m_pGrid->GetColumnCount(), m_nColumnCount);
}

int CQuorvelaDataGridObject::GetFixedRowCount() const
{
    return GRID_OR(m_pGrid->GetFixedRowCount(), m_nFixedRowCount);
}

int CQuorvelaDataGridObject::GetFixedColumnCount() const
{
    return GRID_OR(m_pGrid->GetFixedColumnCount(), m_nFixedColumnCount);
}

void CQuorvelaDataGridObject::SetTextColor(COLORREF cr)
{
    m_crTextColor = cr;
#ifdef _WIN32
    // The two flags pick the default cell by fixed row and fixed column; both FALSE means the
    // ordinary cells.
    if (m_pGrid != nullptr)
        m_pGrid->GetDefaultCell(FALSE, FALSE).SetTextColor(cr);
#endif
}

void CQuorvelaDataGridObject::SetTextBackgroundColor(COLORREF cr)
{
    m_crTextBackgroundColor = cr;
#ifdef _WIN32
    if (m_pGrid != nullptr)
        m_pGrid->GetDefaultCell(FALSE, FALSE).SetBackColor(cr);
#endif
}

void CQuorvelaDataGridObject::SetFixedTextColor(COLORREF cr)
{
    m_crFixedTextColor = cr;
#ifdef _WIN32
    if (m_pGrid != nullptr) {
        // Fixed cells have three defaults: those in fixed rows, those in fixed columns and those
        // in both. All three are set so that the headers share one colour.
        m_pGrid->GetDefaultCell(TRUE, FALSE).SetTextColor(cr);
        m_pGrid->GetDefaultCell(FALSE, TRUE).SetTextColor(cr);
        m_pGrid->GetDefaultCell(TRUE, TRUE).SetTextColor(cr);
    }
#endif
}

void CQuorvelaDataGridObject::SetFixedBackgroundColor(COLORREF cr)
{
    m_crFixedBackgroundColor = cr;
#ifdef _WIN32
    if (m_pGrid != nullptr) {
        // The same three defaults as for the text colour; leaving one out would give the corner or
        // one header strip a different background.
        m_pGrid->GetDefaultCell(TRUE, FALSE).SetBackColor(cr);
        m_pGrid->GetDefaultCell(FALSE, TRUE).SetBackColor(cr);
        m_pGrid->GetDefaultCell(TRUE, TRUE).SetBackColor(cr);
    }
#endif
}

void CQuorvelaDataGridObject::SetGridLineColor(COLORREF cr)
{
    m_crGridLineColor = cr;
#ifdef _WIN32
    // The grid's member is assigned directly and no redraw is asked for here.
    if (m_pGrid != nullptr)
        m_pGrid->m_crGridLines = cr;
#endif
}

void CQuorvelaDataGridObject::SetGridBackgroundColor(COLORREF cr)
{
    m_crGridBackgroundColor = cr;
#ifdef _WIN32
    if (m_pGrid != nullptr)
        m_pGrid->m_crGridBackground = cr;
#endif
}

void CQuorvelaDataGridObject::SetTitleTipBackgroundColor(COLORREF cr)
{
    m_crTitleTipBackgroundColor = cr;
#ifdef _WIN32
    if (m_pGrid != nullptr)
        m_pGrid->m_crTitleTipBack = cr;
#endif
}

void CQuorvelaDataGridObject::SetTitleTipTextColor(COLORREF cr)
{
    m_crTitleTipTextColor = cr;
#ifdef _WIN32
    if (m_pGrid != nullptr)
        m_pGrid->m_crTitleTipText = cr;
#endif
}

COLORREF CQuorvelaDataGridObject::GetTextColor() const
{
    return GRID_OR(m_pGrid->GetDefaultCell(FALSE, FALSE).GetTextColor(), m_crTextColor);
}

COLORREF CQuorvelaDataGridObject::GetTextBackgroundColor() const
{
    return GRID_OR(m_pGrid->GetDefaultCell(FALSE, FALSE).GetBackColor(), m_crTextBackgroundColor);
}

COLORREF CQuorvelaDataGridObject::GetFixedTextColor() const
{
    // One of the three fixed defaults is enough to read, since SetFixedTextColor gives them the
    // same value.
    return GRID_OR(m_pGrid->GetDefaultCell(TRUE, FALSE).GetTextColor(), m_crFixedTextColor);
}

COLORREF CQuorvelaDataGridObject::GetFixedBackgroundColor() const
{
    return GRID_OR(m_pGrid->GetDefaultCell(TRUE, FALSE).GetBackColor(), m_crFixedBackgroundColor);
}

COLORREF CQuorvelaDataGridObject::GetGridLineColor() const
{
    return GRID_OR(m_pGrid->m_crGridLines, m_crGridLineColor);
}

COLORREF CQuorvelaDataGridObject::GetGridBackgroundColor() const
{
    return GRID_OR(m_pGrid->m_crGridBackground, m_crGridBackgroundColor);
}

COLORREF CQuorvelaDataGridObject::GetTitleTipBackgroundColor() const
{
    const COLORREF cr = GRID_OR(m_pGrid->m_crTitleTipBack, m_crTitleTipBackgroundColor);
    // kGridDefaultColor is a marker, not a colour to show, so callers get the system's tip
    // background in its place.
    return cr == kGridDefaultColor ? SystemColor(colourInfoBack) : cr;
}

COLORREF CQuorvelaDataGridObject::GetTitleTipTextColor() const
{
    const COLORREF cr = GRID_OR(m_pGrid->m_crTitleTipText, m_crTitleTipTextColor);
    // The same marker is replaced by the system's tip text colour.
    return cr == kGridDefaultColor ? SystemColor(colourInfoText) : cr;
}

BOOL CQuorvelaDataGridObject::SetEditable(BOOL bOn)
{
    // Any non-zero value is stored as 1, while the return value is the argument unchanged.
    m_bEditable = bOn ? 1 : 0;
#ifdef _WIN32
    if (m_pGrid != nullptr)
        m_pGrid->m_switches.bEditable = m_bEditable;
#endif
    return bOn;
}

void CQuorvelaDataGridObject::SetSelectable(BOOL bOn)
{
    m_bSelectable = bOn ? 1 : 0;
#ifdef _WIN32
    if (m_pGrid != nullptr) {
        // The selected range is reset once under the old setting and once under the new one, so
        // none is carried across the change.
        m_pGrid->ResetSelectedRange();
        m_pGrid->m_switches.bSelectable = m_bSelectable;
        m_pGrid->ResetSelectedRange();
    }
#endif
}

void CQuorvelaDataGridObject::SetDragAndDrop(BOOL bOn)
{
    m_bDragAndDrop = bOn ? 1 : 0;
#ifdef _WIN32
    if (m_pGrid != nullptr)
        m_pGrid->m_switches.bDragAndDrop = m_bDragAndDrop;
#endif
}

void CQuorvelaDataGridObject::SetRowResize(BOOL bOn)
{
    m_bRowResize = bOn ? 1 : 0;
#ifdef _WIN32
    if (m_pGrid != nullptr)
        m_pGrid->m_switches.bRowResize = m_bRowResize;
#endif
}

void CQuorvelaDataGridObject::SetColumnResize(BOOL bOn)
{
    m_bColumnResize = bOn ? 1 : 0;
#ifdef _WIN32
    if (m_pGrid != nullptr)
        m_pGrid->m_switches.bColumnResize = m_bColumnResize;
#endif
}

void CQuorvelaDataGridObject::SetGridLines(int nMode)
{
    // Modes run from 0 to 3. Another value is ignored without a report, and both the stored mode
    // and the grid keep the previous one.
    if (nMode < 0 || nMode > 3)
        return;
    m_nGridLines = nMode;
#ifdef _WIN32
    if (m_pGrid != nullptr) {
        m_pGrid->m_switches.nGridLines = nMode;
        // The mode is a plain member of the grid, so the redraw has to be asked for separately.
        m_pGrid->Refresh();
    }
#endif
}

BOOL CQuorvelaDataGridObject::GetEditable() const
{
    // The grid's switch is read first, as with the counts; the stored flag answers when there is
    // no grid.
    return GRID_OR(m_pGrid->m_switches.bEditable, m_bEditable);
}

BOOL CQuorvelaDataGridObject::GetSelectable() const
{
    return GRID_OR(m_pGrid->m_switches.bSelectable, m_bSelectable);
}

BOOL CQuorvelaDataGridObject::GetDragAndDrop() const
{
    return GRID_OR(m_pGrid->m_switches.bDragAndDrop, m_bDragAndDrop);
}

BOOL CQuorvelaDataGridObject::GetRowResize() const
{
    return GRID_OR(m_pGrid->m_switches.bRowResize, m_bRowResize);
}

BOOL CQuorvelaDataGridObject::GetColumnResize() const
{
    return GRID_OR(m_pGrid->m_switches.bColumnResize, m_bColumnResize);
}

int CQuorvelaDataGridObject::GetGridLines() const
{
    return GRID_OR(m_pGrid->m_switches.nGridLines, m_nGridLines);
}
