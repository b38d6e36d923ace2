// The hash of a map key: FNV-1a over the key's bytes (a text's characters,
// a number's value). Overload HashKey for a key type of your own.
#pragma once

#include "platform/afx/CString.h"

#include <cstring>
#include <type_traits>

inline UINT HashBytes(const void* p, size_t nLength)
{
    const BYTE* bytes = static_cast<const BYTE*>(p);
    UINT nHash = 2166136261u;
    for (size_t i = 0; i < nLength; ++i)
        nHash = (nHash ^ bytes[i]) * 16777619u;
    return nHash;
}

inline UINT HashKey(LPCTSTR key)
{
    return HashBytes(key, key ? std::strlen(key) : 0);
}

inline UINT HashKey(const CString& key)
{
    return HashBytes(key.GetString(), static_cast<size_t>(key.GetLength()));
}

template <class ARG_KEY,
          class = std::enable_if_t<std::is_arithmetic<ARG_KEY>::value || std::is_pointer<ARG_KEY>::value>>
UINT HashKey(ARG_KEY key)
{
    return HashBytes(&key, sizeof(key));
}
