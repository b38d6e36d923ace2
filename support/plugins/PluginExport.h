// An export of a plug-in DLL as the function type the engine calls it by.
#pragma once

#include <windows.h>

// Null without a module or the export.
template <typename Function>
Function FindPluginExport(HMODULE hModule, LPCSTR pszName)
{
    if (hModule == nullptr)
        return nullptr;
    // Through the generic function type, which any function type may be cast from.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(hModule, pszName)));
}
