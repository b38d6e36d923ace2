// A list box on a page (type 9): its entries live in an item list for the
// whole run, and while its page is shown a plain list box or, for type 1, a
// check list box shows them. The item list is the model: scripts change it
// and refill the control; the control copies the user's selection and
// checks back into it before raising "On Select" or "On Check".
#pragma once

#include "objects/CQuorvelaBaseObject.h"
#include "ui/font/CQZFont.h"
#include "ui/lists/CListBoxList.h"
#include "ui/lists/CListControlOwner.h"

class CListBox;
class CQVSCheckListBox;
class CQVSListBox;

class CQuorvelaListBoxObject : public CQuorvelaBaseObject, public CListControlOwner
{
    DECLARE_SERIAL(CQuorvelaListBoxObject)

public:
    enum ListType { typePlain = 0, typeCheck = 1 };
    enum Border { borderNone = 0, borderLine = 1, borderSunken = 2 };

    CQuorvelaListBoxObject();
    ~CQuorvelaListBoxObject() override;

    // Stream after the head: version (written as 1, ignored), text colour,
    // background colour, font, border, vertical and horizontal scroll bar,
    // sort, multiple selection, spare flag, read order, list type, items.
    void Serialize(CArchive& ar) override;
    // Replaces a control of the other type, creates the control of the
    // current one (type 1 a check list, any other a plain list), keeps it
    // on the rectangle and shows it by Visible.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    // Gives the id back and destroys whichever control exists; the items stay.
    void DestroyControl() override;
    CWnd* GetControlWnd(BOOL bExisting) const override;
    void OnParentResize(int nWidth, int nHeight) override;

    // Rebuilds the control's entries from the item list; nothing without
    // the control of the current type.
    void RefillControl();
    // The refill around the control's first visible entry, drawn once the
    // script's turn is over.
    void RefillKeepingTop();
    // After an item was appended: the control takes just its entry when it
    // showed every item before, which is what a refill would show; else a
    // refill keeping the top. Drawn once the script's turn is over, so a
    // script's fill costs one repaint, not one per entry.
    void ShowAppendedItem();
    // The control of the current type draws once the script's turn is over.
    void HoldRedraw();
    CQVSListBox* GetPlainControl() const { return m_pList; }
    CQVSCheckListBox* GetCheckControl() const { return m_pCheckList; }
    BOOL IsCheckType() const { return m_nListBoxType == typeCheck; }

    // What the controls ask of the object.
    CString GetThisPrefix() const override { return ThisPrefix(); }
    void FireControlEvent(LPCTSTR pszEvent, const CString& strPrefix, LPCTSTR pszLabel) override;
    void FireControlEventFollowingChanges(LPCTSTR pszEvent, const CString& strPrefix, LPCTSTR pszLabel) override;
    void MoveTabFocus(BOOL bForward) override;
    CListBoxList* GetListItems() override { return &m_items; }
    BOOL WantsHorizontalExtent() const override { return m_bHScrollbar != 0; }

    COLORREF m_crText = 0;
    COLORREF m_crBackground = RGB(255, 255, 255);
    CQZFont m_font;
    int m_nBorder = borderSunken;
    int m_bSort = 0;
    int m_bVScrollbar = 1;
    int m_bHScrollbar = 0;
    int m_bMultipleSelection = 0;
    int m_nSpare = 1;
    int m_nReadOrder = 0;
    int m_nListBoxType = typePlain;
    BOOL m_bUpdate = TRUE;  // script changes refill the control at once
    CListBoxList m_items;
    int m_nControlId = 0;
    // How deep scripts' SelectItem calls nest their "On Select" events.
    int m_nScriptSelectDepth = 0;

private:
#ifdef _WIN32
    void CreateControl(CWnd* pWnd);
    DWORD ControlStyle() const;
    DWORD ControlExStyle() const;
    void MoveControlTo(CWnd* pControl, CWnd* pParent) const;
    CListBox* CurrentControl() const;
    BOOL AddEntry(CListBox& control, CListBoxItem& item, int nIndex);
    void UpdateExtent();
    void WidenExtent(int nFirst);
#endif

    CQVSListBox* m_pList = nullptr;
    CQVSCheckListBox* m_pCheckList = nullptr;
};
