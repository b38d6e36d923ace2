// A combo box on a page (type 10). While its page is shown the control
// holds the entries and scripts work on it directly; the item list carries
// the entries from the project into a new control and takes them back,
// with their data and the selection, when the control goes, so entries a
// script added survive a page change.
#pragma once

#include "objects/CQuorvelaBaseObject.h"
#include "ui/font/CQZFont.h"
#include "ui/lists/CListBoxList.h"
#include "ui/lists/CListControlOwner.h"

class CQZComboBox;

class CQuorvelaComboBoxObject : public CQuorvelaBaseObject, public CListControlOwner
{
    DECLARE_SERIAL(CQuorvelaComboBoxObject)

public:
    enum ComboStyle { styleDropDownList = 0, styleDropDown = 1 };

    CQuorvelaComboBoxObject();
    ~CQuorvelaComboBoxObject() override;

    // Stream after the head: version (written as 1, ignored), sort, lines
    // to display, combo style, text colour, background colour, read order,
    // spare text, font, items.
    void Serialize(CArchive& ar) override;
    // Creates the control (filled from the item list, the drop-down sized
    // to the lines to display), keeps it on the rectangle and shows it by
    // Visible.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    // Saves the control's entries into the item list, gives the id back and
    // destroys the control.
    void DestroyControl() override;
    // Also only inside the control's window.
    BOOL HitTest(const POINT& point, CWnd* pWnd) const override;
    CWnd* GetControlWnd(BOOL bExisting) const override;
    void OnParentResize(int nWidth, int nHeight) override;

    // Whether the control's window exists; entry functions need it.
    BOOL HasControl() const { return GetControlWnd(TRUE) != nullptr; }
    CQZComboBox* GetControl() const { return m_pCombo; }
    void ShowControl(BOOL bShow);
    // The open drop-down's height: the selection field, n entries and four
    // edges; n below 0 counts as 0 and the height stays within the screen.
    void SetLinesToDisplay(int nLines);
    // Moves the control onto the rectangle's left, top and width; its
    // height is the drop-down's.
    void PlaceControl();
    void MoveControlWindow() override { PlaceControl(); }

    CString GetThisPrefix() const override { return ThisPrefix(); }
    void FireControlEvent(LPCTSTR pszEvent, const CString& strPrefix, LPCTSTR pszLabel) override;
    void MoveTabFocus(BOOL bForward) override;
    // The closing drop-down may have changed the height: it is given again.
    void OnDropDownClosed() override
    {
        m_nLinesGiven = kNoLinesGiven;
        SetLinesToDisplay(m_nLinesToDisplay);
    }

    int m_bSort = 0;
    int m_nReadOrder = 0;
    int m_nLinesToDisplay = 4;
    int m_nComboStyle = styleDropDownList;
    COLORREF m_crText = 0;
    COLORREF m_crBackground = RGB(255, 255, 255);
    CQZFont m_font;
    CString m_strSpare;
    int m_nControlId = 0;
    CListBoxList m_items;

private:
#ifdef _WIN32
    BOOL CreateControl(CWnd* pWnd);
    void FillControl();
    void SaveEntries();
#endif

    CQZComboBox* m_pCombo = nullptr;
    // The lines (0 or more) the control's drop-down was last sized for.
    static const int kNoLinesGiven = -1;
    int m_nLinesGiven = kNoLinesGiven;
};
