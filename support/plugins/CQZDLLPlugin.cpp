/*
 * Finds an object plug-in's exports by name at the moment of each call, so no function pointer is
 * kept between calls. Creating an instance depends on the SDK version, while deleting one and
 * offering messages do not. The destructor frees the module, so instances must go back through
 * DeleteObject before this object goes.
 */
#include "support/plugins/CQZDLLPlugin.h"

#include "support/plugins/PluginExport.h"
#include "support/plugins/QZPluginApi.h"

CQZDLLPlugin::CQZDLLPlugin(HMODULE hModule, const CString& strPath, int nMinSDKVersion)
    : m_hModule(hModule), m_strPath(strPath), m_nMinSDKVersion(nMinSDKVersion)
{}

CQZDLLPlugin::~CQZDLLPlugin()
{
    if (m_hModule != nullptr)
        ::FreeLibrary(m_hModule);
}

void* CQZDLLPlugin::CreateObject() const
{
    if (m_hModule == nullptr || !IsSDKVersionSupported())
        return nullptr;
    auto pfnCreate = FindPluginExport<PFN_qzPlg_Object_CreateObject>(m_hModule, "qzPlg_Object_CreateObject");
    return pfnCreate != nullptr ? pfnCreate() : nullptr;
}

void CQZDLLPlugin::DeleteObject(void* pObject) const
{
    if (pObject == nullptr)
        return;
    auto pfnDelete = FindPluginExport<PFN_qzPlg_Object_DeleteObject>(m_hModule, "qzPlg_Object_DeleteObject");
    if (pfnDelete != nullptr)
        pfnDelete(pObject);
}

int CQZDLLPlugin::GetSDKVersion(HMODULE hModule)
{
    auto pfnVersion = FindPluginExport<PFN_qzPlg_GetSDKVersion>(hModule, "qzPlg_GetSDKVersion");
    return pfnVersion != nullptr ? pfnVersion() : -1;
}

BOOL CQZDLLPlugin::IsSDKVersionSupported() const
{
    // A DLL without the version export answers -1 and so fails a minimum of 2, as does version 1;
    // version 2 passes.
    return GetSDKVersion(m_hModule) >= m_nMinSDKVersion;
}

BYTE CQZDLLPlugin::TranslateMessage(MSG* pMsg)
{
    // Only a missing export is remembered; a found one is looked up again for each message.
    if (m_nMessageExport == exportMissing || m_hModule == nullptr)
        return 0;
    auto pfnTranslate = FindPluginExport<PFN_qzPlg_Object_TranslateMessage>(m_hModule, "qzPlg_Object_TranslateMessage");
    if (pfnTranslate == nullptr) {
        m_nMessageExport = exportMissing;
        return 0;
    }
    m_nMessageExport = exportFound;
    return pfnTranslate(pMsg);
}
