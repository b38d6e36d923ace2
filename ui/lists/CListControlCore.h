// What the plain and the check list box of a ListBox object share: the
// object's colours, brush and font, the owner, and the turning of focus,
// double-clicks, selection and check changes and keys into its events.
#pragma once

#include "platform/afxwin/CBrush.h"
#include "platform/afxwin/CFont.h"
#include "ui/controls/CRedrawBatch.h"
#include "ui/lists/CListControlOwner.h"

class CCheckListBox;
class CDC;
class CListBox;
class CQZFont;
class CWnd;

class CListControlCore
{
public:
    CListControlCore();

    // The colours the control paints with and a brush of the background.
    void SetColors(COLORREF crText, COLORREF crBackground);
    // Creates the font from the object's once and gives it to the window.
    void SetFont(CWnd& control, const CQZFont& font);
    // The reflected colour request: the DC's colours and the brush.
    HBRUSH CtlColor(CDC* pDC);

    void OnFocus();
    void OnDoubleClick();
    // The selection or the checks copied into the owner's entries, walking
    // them in step with the control's; then "On Select" or "On Check".
    void OnSelectionChange(CListBox& list);
    void OnCheckChange(CCheckListBox& list);
    // Tab moves the focus (Shift: backwards) and raises nothing; any other
    // key raises "On Key".
    void OnKey(UINT nKey);
    // The widest entry's text plus three borders becomes the horizontal
    // extent, when the owner wants one.
    void UpdateHorizontalExtent(CListBox& list) const;
    // After entries were appended from nFirst on: only they are measured,
    // and the extent grows when one of them is wider.
    void WidenHorizontalExtent(CListBox& list, int nFirst) const;

    CListControlOwner* m_pOwner = nullptr;
    COLORREF m_crText = 0;
    COLORREF m_crBackground = RGB(255, 255, 255);
    CBrush m_brush;
    CFont m_font;
    BOOL m_bFontSet = FALSE;
    // Script changes draw once their script's turn is over.
    CRedrawBatch m_redraw;

private:
    BOOL WantsExtent(CListBox& list) const;
    // The widest text of the entries from nFirst on, plus three borders.
    int WidestEntry(CListBox& list, int nFirst) const;
};
