// A list box. Owner-drawn list boxes get DrawItem, MeasureItem,
// CompareItem and DeleteItem on the object itself (reflected from the
// parent's WM_DRAWITEM ...).
#pragma once

#include "platform/afxwin/CWnd.h"

// Most methods send one control message and hand back its answer unchanged, so callers must check
// for LB_ERR themselves. The handlers for owner drawing do nothing until a derived class overrides
// them.
class CListBox : public CWnd
{
    DECLARE_DYNAMIC(CListBox)

public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create("LISTBOX", nullptr, style, rect, parent, id);
    }

    // Items (indexes, or LB_ERR / LB_ERRSPACE as the control answers)
    int AddString(LPCTSTR text) { return Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
    // Index -1 appends at the end, and unlike AddString this does not sort, even in a sorted list
    // box.
    int InsertString(int index, LPCTSTR text)
    {
        return Send(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    }
    // Items after the deleted one move down by one index, so delete from the end when removing
    // several.
    int DeleteString(UINT index) { return Send(LB_DELETESTRING, index, 0); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return Send(LB_GETCOUNT, 0, 0); }
    int GetText(int index, CString& text) const;
    int GetTextLen(int index) const { return Send(LB_GETTEXTLEN, static_cast<WPARAM>(index), 0); }
    // The search begins after start and wraps around; -1 searches from the first item. Case is
    // ignored.
    int FindStringExact(int start, LPCTSTR text) const
    {
        return Send(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text));
    }
    // Bypasses Send, whose int would cut a 64-bit pointer in half. An error comes back as LB_ERR,
    // which looks the same as a stored -1.
    DWORD_PTR GetItemData(int index) const
    {
        return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    int SetItemData(int index, DWORD_PTR data)
    {
        return Send(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
    }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    // Only the pointer value is stored in the control; the caller keeps ownership of what it
    // points to.
    int SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }

    // Selection and layout
    int GetCurSel() const { return Send(LB_GETCURSEL, 0, 0); }
    // Index -1 clears the selection, and the control then answers LB_ERR although nothing failed.
    int SetCurSel(int index) { return Send(LB_SETCURSEL, static_cast<WPARAM>(index), 0); }
    int GetTopIndex() const { return Send(LB_GETTOPINDEX, 0, 0); }
    int SetTopIndex(int index) { return Send(LB_SETTOPINDEX, static_cast<WPARAM>(index), 0); }
    int GetItemRect(int index, LPRECT rect) const
    {
        return Send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
    }
    int GetItemHeight(int index) const { return Send(LB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0); }
    int SetItemHeight(int index, UINT height) { return Send(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), height); }
    // The item under a client point; outside is TRUE when the point lies
    // beyond the last item.
    UINT ItemFromPoint(POINT point, BOOL& outside) const;

    // Overridables for owner-drawn list boxes
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
    // A negative, zero or positive answer orders the two items; the default 0 treats them as
    // equal.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
    virtual void DeleteItem(LPDELETEITEMSTRUCT) {}

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // Narrows the answer to int, which is enough for indexes, counts and error codes but not for
    // item data.
    int Send(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return static_cast<int>(SendMessage(message, wParam, lParam));
    }
};
