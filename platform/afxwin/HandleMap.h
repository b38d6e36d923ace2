// The maps from a Win32 handle to the C++ object that wraps it. A permanent
// entry belongs to an object that attached the handle itself; a temporary one
// is made by FromHandle for a handle nobody wraps and lives until the message
// loop has handled the message that made it, or until idle time
// (AfxDeleteTempMaps), so callers must not keep the pointer.
// Everything here runs on the user-interface thread.
#pragma once

#include <memory>
#include <unordered_map>

// Deletes the temporary wrappers of every handle map.
void AfxDeleteTempMaps();
// Called by a map on its first temporary entry, so that idle time reaches it.
void AfxRegisterTempMap(void (*deleteTemporaries)());

template <class T, class H>
class HandleMap
{
public:
    static T* Permanent(H handle)
    {
        auto found = Permanents().find(handle);
        return found == Permanents().end() ? nullptr : found->second;
    }

    // The permanent wrapper, else a temporary one; null for a null handle.
    static T* FromHandle(H handle)
    {
        if (handle == nullptr)
            return nullptr;
        if (T* object = Permanent(handle))
            return object;
        auto& temporaries = Temporaries();
        auto found = temporaries.find(handle);
        if (found != temporaries.end())
            return found->second.get();
        static bool registered = false;
        if (!registered)
            AfxRegisterTempMap(&DeleteTemporaries);
        registered = true;
        auto object = std::make_unique<T>();
        object->AttachTemporary(handle);
        return temporaries.emplace(handle, std::move(object)).first->second.get();
    }

    static void AddPermanent(H handle, T* object) { Permanents()[handle] = object; }
    static void RemovePermanent(H handle) { Permanents().erase(handle); }

    // Visits the permanent wrappers; the visitor returns true to stop.
    template <class Visitor>
    static T* FindPermanent(Visitor visitor)
    {
        for (auto& entry : Permanents())
            if (visitor(entry.second))
                return entry.second;
        return nullptr;
    }

    static void DeleteTemporaries()
    {
        // Move the map out first: a destructor may look handles up again.
        auto doomed = std::move(Temporaries());
        Temporaries().clear();
        for (auto& entry : doomed)
            entry.second->DetachTemporary();
    }

private:
    static std::unordered_map<H, T*>& Permanents()
    {
        static std::unordered_map<H, T*> map;
        return map;
    }
    static std::unordered_map<H, std::unique_ptr<T>>& Temporaries()
    {
        static std::unordered_map<H, std::unique_ptr<T>> map;
        return map;
    }
};
