// A tree view of the common controls. Items are HTREEITEM handles; every
// wrapper sends the one message and returns the control's answer.
#pragma once

#include "platform/afxwin/CImageList.h"
#include "platform/afxwin/CWnd.h"

#include <commctrl.h>

// Turns calls on tree items into messages to the tree-view window and keeps no tree state of its
// own, so an answer reflects the control at that moment. Item contents travel through GetItem and
// SetItem in a TVITEM whose mask says which fields count; navigation funnels into GetNextItem, and
// messages that carry an item handle go through SendItem. The window must exist first, and an item
// handle is good only until its item is deleted.
class CTreeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTreeCtrl)

public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) { return CreateEx(0, style, rect, parent, id); }
    BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        // WS_CHILD is added here, so callers pass just the tree-view styles and the visibility
        // they want.
        return CWnd::CreateEx(exStyle, WC_TREEVIEWA, nullptr, style | WS_CHILD, rect, parent, id);
    }

    // Items
    HTREEITEM InsertItem(const TVINSERTSTRUCTA* insert)
    {
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(insert)));
    }
    BOOL DeleteItem(HTREEITEM item) { return SendItem(TVM_DELETEITEM, 0, item) != 0; }
    // Deleting the pseudo-item TVI_ROOT makes the control drop the whole tree in one message.
    BOOL DeleteAllItems() { return SendItem(TVM_DELETEITEM, 0, TVI_ROOT) != 0; }
    // The caller sets mask and hItem beforehand; for text it also supplies the buffer and its
    // size.
    BOOL GetItem(TVITEMA* item) const { return SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(item)) != 0; }
    BOOL SetItem(const TVITEMA* item) { return SendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(item)) != 0; }
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    CString GetItemText(HTREEITEM item) const;
    UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }

    // Navigation (null when there is no such item)
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const
    {
        return reinterpret_cast<HTREEITEM>(SendItem(TVM_GETNEXTITEM, code, item));
    }
    // The root query needs no starting item, hence the null; the selection query below works the
    // same way.
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    // Looks for a real child item, so a parent that only announces children through its cChildren
    // field, to be filled on expansion, counts as having none.
    BOOL ItemHasChildren(HTREEITEM item) const { return GetChildItem(item) != nullptr; }

    // Selection, expansion, scrolling
    BOOL Select(HTREEITEM item, UINT code) { return SendItem(TVM_SELECTITEM, code, item) != 0; }
    BOOL SelectItem(HTREEITEM item) { return Select(item, TVGN_CARET); }
    BOOL Expand(HTREEITEM item, UINT code) { return SendItem(TVM_EXPAND, code, item) != 0; }
    BOOL EnsureVisible(HTREEITEM item) { return SendItem(TVM_ENSUREVISIBLE, 0, item) != 0; }
    HTREEITEM HitTest(POINT point, UINT* flags) const;
    BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const;
    HWND EditLabel(HTREEITEM item) { return reinterpret_cast<HWND>(SendItem(TVM_EDITLABELA, 0, item)); }
    HWND GetEditControl() const { return reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL)); }

    // Looks
    HIMAGELIST SetImageList(CImageList* list, int type)
    {
        // A null list takes the current image list away. The control returns the previous list,
        // which it does not destroy, so its owner still has to.
        return reinterpret_cast<HIMAGELIST>(
            SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(type),
                        reinterpret_cast<LPARAM>(list ? list->GetSafeHandle() : nullptr)));
    }
    HIMAGELIST GetImageList(int type) const
    {
        return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, static_cast<WPARAM>(type)));
    }
    // Returns the colour that was in force before, which lets a caller restore it later.
    COLORREF SetTextColor(COLORREF color) { return static_cast<COLORREF>(SendMessage(TVM_SETTEXTCOLOR, 0, color)); }
    COLORREF SetBkColor(COLORREF color) { return static_cast<COLORREF>(SendMessage(TVM_SETBKCOLOR, 0, color)); }

private:
    LRESULT SendItem(UINT message, WPARAM wParam, HTREEITEM item) const
    {
        return SendMessage(message, wParam, reinterpret_cast<LPARAM>(item));
    }
};
