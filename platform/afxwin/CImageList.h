// An image list of the common controls; deleted with the object when it
// created or attached it.
#pragma once

#include "platform/afxwin/CBitmap.h"
#include "platform/afxwin/CPoint.h"

#include <commctrl.h>

class CDC;

class CImageList
{
public:
    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    ~CImageList() { DeleteImageList(); }

    // Ownership
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL Attach(HIMAGELIST list);
    HIMAGELIST Detach();
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }

    // Images: the index of the new image, -1 on failure.
    int Add(CBitmap* bitmap, COLORREF mask) { return ImageList_AddMasked(m_hImageList, *bitmap, mask); }
    int Add(CBitmap* bitmap, CBitmap* mask)
    {
        return ImageList_Add(m_hImageList, *bitmap, mask ? HBITMAP(*mask) : nullptr);
    }
    // A strip of images side by side, cut at the list's image width.
    int Add(HBITMAP strip, COLORREF mask) { return ImageList_AddMasked(m_hImageList, strip, mask); }
    int Add(HICON icon) { return ImageList_ReplaceIcon(m_hImageList, -1, icon); }
    BOOL Remove(int index) { return ImageList_Remove(m_hImageList, index); }
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    BOOL GetImageInfo(int index, IMAGEINFO* info) const { return ImageList_GetImageInfo(m_hImageList, index, info); }
    // The icon size of the list, 0 by 0 for none.
    CSize GetIconSize() const;
    // A new icon the caller destroys.
    HICON ExtractIcon(int index) const { return ImageList_GetIcon(m_hImageList, index, ILD_NORMAL); }
    BOOL Draw(CDC* dc, int index, POINT at, UINT style) const;
    COLORREF SetBkColor(COLORREF color) { return ImageList_SetBkColor(m_hImageList, color); }

private:
    HIMAGELIST m_hImageList = nullptr;
    bool m_owned = false;
};
