#include "support/plugins/LuaForwarder.h"

#include "platform/afx/Afx.h"

#include <windows.h>

void LoadLuaForwarder()
{
    // Kept for the life of the process: plug-ins call through it until the
    // last is freed.
    static const HMODULE s_hForwarder = [] {
        char szModule[MAX_PATH + 1] = {};
        ::GetModuleFileNameA(nullptr, szModule, MAX_PATH);
        CString strPath = szModule;
        strPath = strPath.Left(strPath.ReverseFind('\\') + 1) + "lua5.1.dll";
        return ::LoadLibraryA(strPath);
    }();
    (void)s_hForwarder;
}
