// The base of the GDI object wrappers. An object deletes only a handle it
// owns: one it created or was given with Attach; temporary wrappers from
// FromHandle and stock objects are never deleted.
#pragma once

#include "platform/afx/WinTypes.h"

class CGdiObject
{
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() { DeleteObject(); }

    // Attributes
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    int GetObject(int size, void* buffer) const { return ::GetObjectA(m_hObject, size, buffer); }
    UINT GetObjectType() const { return ::GetObjectType(m_hObject); }

    // Ownership
    BOOL Attach(HGDIOBJ handle);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    BOOL CreateStockObject(int index);

    static CGdiObject* FromHandle(HGDIOBJ handle);

    // Internals of the handle maps
    void AttachTemporary(HGDIOBJ handle)
    {
        m_hObject = handle;
        m_owned = false;
    }
    void DetachTemporary() { m_hObject = nullptr; }

    HGDIOBJ m_hObject = nullptr;

protected:
    BOOL AttachOwned(HGDIOBJ handle) { return handle != nullptr && Attach(handle); }

private:
    bool m_owned = false;
};

// The typed wrappers share their handle conversion and FromHandle. The
// handle maps are instantiated once, for every typed wrapper, in
// CGdiObject.cpp: inline, they cost each source that draws the compile time
// of six hash maps.
template <class Derived, class Handle>
class CGdiObjectOf : public CGdiObject
{
public:
    operator Handle() const { return static_cast<Handle>(m_hObject); }
    static Derived* FromHandle(Handle handle);
};
