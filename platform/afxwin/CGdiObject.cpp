#include "platform/afxwin/CGdiObject.h"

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
    DeleteObject();
    m_hObject = stock;
    return TRUE;
}
