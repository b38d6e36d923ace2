// A data grid on a page: row and column counts with fixed heading rows and
// columns, colours, editing, selection, drag-and-drop and resizing
// switches, a grid-line mode, its own font and an optional data file that
// fills each new grid. The object keeps these settings; its grid exists
// while the page or dialog is shown, takes each setting as it is made, and
// holds the cells, which live only as long as the grid.
#pragma once

#include "objects/CQuorvelaBaseObject.h"
#include "ui/font/CQZFont.h"

#ifdef _WIN32
#include "ui/grid/CGridOwner.h"
#endif

class CQVSGridCtrl;

class CQuorvelaDataGridObject : public CQuorvelaBaseObject
#ifdef _WIN32
    ,
                                private CGridOwner
#endif
{
    DECLARE_SERIAL(CQuorvelaDataGridObject)

public:
    // Every Grid window has this id; a pool id is still taken and given back.
    static const UINT kGridWindowId = 8179;

    CQuorvelaDataGridObject();
    ~CQuorvelaDataGridObject() override;

    // Stream after the head: version (written 1, not checked), the four
    // counts, custom colours, the eight colours, Editable, Selectable,
    // DragAndDrop, RowResize, ColumnResize, GridLines, data file, data first
    // (0 clears, 1 sets, other values leave it), separator, auto size (one
    // byte), font.
    void Serialize(CArchive& ar) override;
    // Creates the grid the first time: font, the data file when it comes
    // first, counts, custom colours, switches, the data file otherwise, then
    // Visible. Afterwards it only moves the window to the rectangle.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    // Gives the pool id back and lets the grid go; a grid whose own work
    // runs the script that asks for this goes once that work has returned.
    void DestroyControl() override;
    CWnd* GetControlWnd(BOOL bExisting) const override;

    // The grid while its window exists, else null.
    CQVSGridCtrl* GetLiveControl() const;
#ifdef _WIN32
    HWND GetControlHwnd() const;
#endif
    void SetVisible(BOOL bVisible);
    void SetEnabled(BOOL bEnabled);
    // Fills the grid from the data file when the file exists; the load's
    // result, or FALSE without a file or a grid.
    BOOL LoadDataFile();

    // Settings: each setter stores the value and passes it to a grid that
    // exists; each getter reads the grid when it exists. A negative count,
    // or one past the grid's limits (the cells' cap with the other stored
    // counts included), is refused and not stored.
    BOOL SetRowCount(int nCount);
    BOOL SetColumnCount(int nCount);
    BOOL SetFixedRowCount(int nCount);
    BOOL SetFixedColumnCount(int nCount);
    int GetRowCount() const;
    int GetColumnCount() const;
    int GetFixedRowCount() const;
    int GetFixedColumnCount() const;

    void SetTextColor(COLORREF cr);
    void SetTextBackgroundColor(COLORREF cr);
    void SetFixedTextColor(COLORREF cr);
    void SetFixedBackgroundColor(COLORREF cr);
    void SetGridLineColor(COLORREF cr);
    void SetGridBackgroundColor(COLORREF cr);
    void SetTitleTipBackgroundColor(COLORREF cr);
    void SetTitleTipTextColor(COLORREF cr);
    COLORREF GetTextColor() const;
    COLORREF GetTextBackgroundColor() const;
    COLORREF GetFixedTextColor() const;
    COLORREF GetFixedBackgroundColor() const;
    COLORREF GetGridLineColor() const;
    COLORREF GetGridBackgroundColor() const;
    // The system's tooltip colours while the grid holds the default marker.
    COLORREF GetTitleTipBackgroundColor() const;
    COLORREF GetTitleTipTextColor() const;

    BOOL SetEditable(BOOL bOn);
    // The grid's selection is cleared before and after.
    void SetSelectable(BOOL bOn);
    void SetDragAndDrop(BOOL bOn);
    void SetRowResize(BOOL bOn);
    void SetColumnResize(BOOL bOn);
    // Modes 0 to 3 only; other values change nothing.
    void SetGridLines(int nMode);
    BOOL GetEditable() const;
    BOOL GetSelectable() const;
    BOOL GetDragAndDrop() const;
    BOOL GetRowResize() const;
    BOOL GetColumnResize() const;
    int GetGridLines() const;

    int m_nRowCount = 10;
    int m_nColumnCount = 10;
    int m_nFixedRowCount = 1;
    int m_nFixedColumnCount = 1;
    CQZFont m_font;
    int m_bCustomColors = 0;
    COLORREF m_crTextColor;
    COLORREF m_crTextBackgroundColor;
    COLORREF m_crFixedTextColor;
    COLORREF m_crFixedBackgroundColor;
    COLORREF m_crGridLineColor = 0xC0C0C0;
    COLORREF m_crGridBackgroundColor;
    COLORREF m_crTitleTipBackgroundColor;
    COLORREF m_crTitleTipTextColor;
    int m_bEditable = 1;
    int m_bSelectable = 1;
    int m_bDragAndDrop = 0;
    int m_bRowResize = 1;
    int m_bColumnResize = 1;
    int m_nGridLines = 3;
    CString m_strDataFile;
    int m_bDataFirst = 0;
    CString m_strSeparator = ",";
    BYTE m_bAutoSize = 1;

private:
#ifdef _WIN32
    void OnGridEvent(LPCTSTR pszEvent, const CString& strLocals) override;
    void OnGridTab(BOOL bForward) override;
    void CreateControl(CWnd* pParent);
    // The eight stored colours into the grid.
    void ApplyColors();

    CQVSGridCtrl* m_pGrid = nullptr;
    int m_nControlId = 0;
#endif
};
