/*
 * Keeps the loaded object plug-ins in one list that is searched by path before anything is loaded,
 * and passes messages along that same list.
 */
#include "support/plugins/CQZDLLPluginManager.h"

#include "support/plugins/LuaForwarder.h"

CQZDLLPlugin* CQZDLLPluginManager::LoadPlugin(const CString& strPath)
{
    if (CQZDLLPlugin* pFound = FindPlugin(strPath))
        return pFound;
    // Must come before the plug-in's own load, since its import of lua5.1.dll binds to a module of
    // that name already in the process.
    LoadLuaForwarder();
    HMODULE hModule = ::LoadLibraryA(strPath);
    if (hModule == nullptr)
        return nullptr;
    m_plugins.push_back(std::make_unique<CQZDLLPlugin>(hModule, strPath, m_nMinSDKVersion));
    // Stays valid when the vector grows, as growth moves the unique_ptr and not the plug-in it
    // owns.
    return m_plugins.back().get();
}

CQZDLLPlugin* CQZDLLPluginManager::FindPlugin(const CString& strPath) const
{
    for (const auto& pPlugin : m_plugins) {
        if (pPlugin->GetPath().CompareNoCase(strPath) == 0)
            return pPlugin.get();
    }
    return nullptr;
}

int CQZDLLPluginManager::TranslateMessage(MSG* pMsg)
{
    // By index: a plug-in that pumps messages may have another DLL loaded
    // meanwhile.
    for (size_t i = 0; i < m_plugins.size(); ++i)
        m_plugins[i]->TranslateMessage(pMsg);
    return 0;
}
