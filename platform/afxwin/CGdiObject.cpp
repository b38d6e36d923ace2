/*
 * Tracks one GDI handle together with a flag telling whether the object must delete it. Attach
 * sets the flag, while Detach clears handle and flag without deleting, and the other ownership
 * changes build on these two.
 */
#include "platform/afxwin/CGdiObject.h"

#include "platform/afxwin/CBitmap.h"
#include "platform/afxwin/CBrush.h"
#include "platform/afxwin/CFont.h"
#include "platform/afxwin/CPalette.h"
#include "platform/afxwin/CPen.h"
#include "platform/afxwin/CRgn.h"
#include "platform/afxwin/HandleMap.h"

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle)
{
    return HandleMap<CGdiObject, HGDIOBJ>::FromHandle(handle);
}

template <class Derived, class Handle>
Derived* CGdiObjectOf<Derived, Handle>::FromHandle(Handle handle)
{
    return HandleMap<Derived, Handle>::FromHandle(handle);
}

// The template's FromHandle is defined only in this source, so a new typed wrapper needs its own
// line here or it fails to link.
template class CGdiObjectOf<CBitmap, HBITMAP>;
template class CGdiObjectOf<CBrush, HBRUSH>;
template class CGdiObjectOf<CFont, HFONT>;
template class CGdiObjectOf<CPalette, HPALETTE>;
template class CGdiObjectOf<CPen, HPEN>;
template class CGdiObjectOf<CRgn, HRGN>;

BOOL CGdiObject::Attach(HGDIOBJ handle)
{
    DeleteObject();
    m_hObject = handle;
    m_owned = handle != nullptr;
    return m_owned;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ handle = m_hObject;
    m_hObject = nullptr;
    m_owned = false;
    return handle;
}

BOOL CGdiObject::DeleteObject()
{
    HGDIOBJ handle = m_hObject;
    bool owned = m_owned;
    // Detach clears both members, hence the copies taken first.
    Detach();
    if (handle == nullptr || !owned)
        return FALSE;
    return ::DeleteObject(handle);
}

BOOL CGdiObject::CreateStockObject(int index)
{
    HGDIOBJ stock = ::GetStockObject(index);
    if (stock == nullptr)
        return FALSE;
    // This also leaves m_owned false, so the stock handle is never deleted.
    DeleteObject();
    m_hObject = stock;
    return TRUE;
}
