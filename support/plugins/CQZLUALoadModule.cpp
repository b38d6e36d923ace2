/*
 * Takes an action plug-in through a chain of checks (file, earlier load, loading, exports), each
 * with its own result code, and then lets it register its functions in the shared Lua state under
 * a protected call. A plug-in that passes the checks is held in m_modules, which also answers
 * later requests for its path.
 */
#include "support/plugins/CQZLUALoadModule.h"

#include "support/plugins/LuaForwarder.h"
#include "support/plugins/PluginExport.h"
#include "support/plugins/ProtectedLuaCall.h"
#include "support/plugins/QZPluginApi.h"

int CQZLUALoadModule::LoadModule(const CString& strPath)
{
    if (strPath.IsEmpty() || ::GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES)
        return noFile;
    if (IsLoaded(strPath))
        return loaded;
    LoadLuaForwarder();
    HMODULE hModule = ::LoadLibraryA(strPath);
    if (hModule == nullptr)
        return notLoadable;
    const int nCheck = CheckExports(hModule);
    // A refused DLL can be freed here because it has not yet put a function into the state.
    if (nCheck != loaded) {
        ::FreeLibrary(hModule);
        return nCheck;
    }
    // Kept before the plug-in runs: some of its functions may be in the
    // state already when its registration fails.
    m_modules.push_back(std::make_unique<CQZModuleInfo>(strPath, hModule));
    auto pfnRegister = FindPluginExport<PFN_qzPlg_Action_RegisterActions>(hModule, "qzPlg_Action_RegisterActions");
    lua_State* L = m_pState;
    // The answer is not used: a plug-in whose registration raises an error still counts as loaded,
    // and a later request for its path does not register it again.
    CallProtected(L, [pfnRegister, L] { pfnRegister(L); });
    return loaded;
}

BOOL CQZLUALoadModule::IsLoaded(const CString& strPath) const
{
    for (const auto& pModule : m_modules) {
        if (pModule->m_strPath.CompareNoCase(strPath) == 0)
            return TRUE;
    }
    return FALSE;
}

int CQZLUALoadModule::CheckExports(HMODULE hModule) const
{
    if (::GetProcAddress(hModule, "qzPlg_Action_RegisterActions") == nullptr)
        return exportMissing;
    if (m_nMinSDKVersion == -1)
        return loaded;
    auto pfnVersion = FindPluginExport<PFN_qzPlg_GetSDKVersion>(hModule, "qzPlg_GetSDKVersion");
    if (pfnVersion == nullptr)
        return exportMissing;
    // With a minimum of 2, version 1 gives versionTooOld and version 2 gives loaded.
    return pfnVersion() < m_nMinSDKVersion ? versionTooOld : loaded;
}
