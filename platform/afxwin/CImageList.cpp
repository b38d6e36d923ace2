/*
 * Wraps an image list handle with an ownership flag: Create hands its new list to Attach, which
 * first destroys an owned predecessor. Detach gives the handle up without destroying it.
 */
#include "platform/afxwin/CImageList.h"

#include "platform/afxwin/CDC.h"

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CImageList::Attach(HIMAGELIST list)
{
    DeleteImageList();
    m_hImageList = list;
    m_owned = list != nullptr;
    return m_owned;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST list = m_hImageList;
    m_hImageList = nullptr;
    m_owned = false;
    return list;
}

BOOL CImageList::DeleteImageList()
{
    // Read before Detach, which resets the flag.
    bool owned = m_owned;
    HIMAGELIST list = Detach();
    return owned && ImageList_Destroy(list);
}

CSize CImageList::GetIconSize() const
{
    int cx = 0;
    int cy = 0;
    // A failed query must not return half-filled sizes.
    if (m_hImageList == nullptr || !ImageList_GetIconSize(m_hImageList, &cx, &cy))
        return CSize();
    return CSize(cx, cy);
}

BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT style) const
{
    return ImageList_Draw(m_hImageList, index, dc->m_hDC, at.x, at.y, style);
}
