// A list box of multi-line entries, each with an icon from an image list.
// It is owner-drawn with variable item heights; every entry carries a
// record of its own in the list box's item data (the caller's data, its
// image and whether it is disabled), freed with the entry.
#pragma once

#include "platform/afxwin/CImageList.h"
#include "platform/afxwin/CListBox.h"

class CListBoxST : public CListBox
{
public:
    // What a selected entry highlights: all of it, the part right of the
    // icon, or its text's own rectangle.
    enum HighlightMode { highlightWhole = 0, highlightRightOfIcon = 1, highlightText = 2 };

    CListBoxST() = default;

    // Entries: the index, or LB_ERR / LB_ERRSPACE (no record then). An
    // image index below 0 draws no icon.
    int AddString(LPCTSTR text, int nImage = -1);
    int DeleteString(int nIndex);
    void ResetContent();
    // The caller's value of an entry; (DWORD_PTR)-1 for an index the list
    // box does not have.
    int SetItemData(int nIndex, DWORD_PTR data);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* data) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(data)); }
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    // A disabled entry is drawn grey and ignores double-clicks.
    BOOL IsItemEnabled(int nIndex) const;
    void EnableItem(int nIndex, BOOL bEnable);

    // The icons (not owned; null for none); the icon size follows the list.
    void SetImageList(CImageList* pImageList);
    // Modes other than 0, 1 and 2 are ignored.
    void SetHighlightMode(int nMode, BOOL bRepaint = TRUE);
    int GetHighlightMode() const { return m_nHighlightMode; }

    void MeasureItem(LPMEASUREITEMSTRUCT pMeasure) override;
    void DrawItem(LPDRAWITEMSTRUCT pDraw) override;

protected:
    void OnDestroy();
    BOOL OnReflectedDblClk();

    DECLARE_MESSAGE_MAP()

private:
    struct Item
    {
        DWORD_PTR data = 0;
        int nImage = -1;
        BOOL bDisabled = FALSE;
    };

    Item* GetItem(int nIndex) const;
    // The record of an entry, made when it has none; null for a bad index.
    Item* EnsureItem(int nIndex);
    void FreeItem(int nIndex);
    // The icon cell at the left of an entry; empty without an image list.
    CRect IconCell(const CRect& item) const;
    CRect TextArea(const CRect& item) const;
    void DrawIcon(CDC& dc, const CRect& cell, const Item& item, BOOL bDisabled) const;

    CImageList* m_pImageList = nullptr;
    CSize m_iconSize{0, 0};
    int m_nHighlightMode = highlightWhole;
};
