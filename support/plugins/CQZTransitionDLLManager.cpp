/*
 * Searches a folder tree for *.tns files, tests the exports of each file found and keeps the path
 * and name of those that pass. The test and the question for the name each load the DLL for
 * themselves and free it again, so an accepted file is loaded twice. Looking up a name later works
 * on the kept text and touches no DLL. A new LoadTransitionPlugins replaces the list, which ends
 * the pointers and references given out before.
 */
#include "support/plugins/CQZTransitionDLLManager.h"

#include "support/files/CFileInfoArray.h"
#include "support/plugins/PluginExport.h"
#include "support/plugins/PluginText.h"
#include "support/plugins/QZPluginApi.h"

namespace {

// The first buffer offered for a plug-in's name.
const int kNameBufferSize = 10000;

// A DLL loaded for one question and freed after it.
class CLoadedOnce
{
public:
    // A failed load leaves the handle null; Find then returns null, so callers need no test of
    // their own.
    explicit CLoadedOnce(const CString& strPath) : m_hModule(::LoadLibraryA(strPath)) {}
    ~CLoadedOnce()
    {
        if (m_hModule != nullptr)
            ::FreeLibrary(m_hModule);
    }
    CLoadedOnce(const CLoadedOnce&) = delete;
    CLoadedOnce& operator=(const CLoadedOnce&) = delete;

    // The default type serves callers that only test whether an export is there and do not call
    // it.
    template <typename Function = void (*)()>
    Function Find(LPCSTR pszName) const
    {
        return FindPluginExport<Function>(m_hModule, pszName);
    }

private:
    HMODULE m_hModule;
};

}  // namespace

void CQZTransitionDLLManager::LoadTransitionPlugins(const CString& strFolder)
{
    // Cleared before the folder is tested, so a missing folder leaves an empty list and not the
    // former one.
    m_transitions.clear();
    if (::GetFileAttributesA(strFolder) == INVALID_FILE_ATTRIBUTES)
        return;
    CString strSearched = strFolder;
    // Cuts any trailing backslashes so that exactly one is added below: "Plugins" and "Plugins\"
    // search the same folder.
    strSearched.TrimRight('\\');
    CFileInfoArray found;
    found.m_bNoMessagePumping = TRUE;
    found.SearchFolder(strSearched + "\\", "*.tns", TRUE, sortAsFound, FALSE, nullptr, nullptr);
    for (INT_PTR i = 0; i < found.GetSize(); ++i) {
        const CString& strPath = found[i].m_path;
        // A folder's name can match the pattern too, so folders are passed over before a load is
        // tried.
        if (!found[i].IsFolder() && IsTransitionPlugin(strPath))
            m_transitions.push_back(std::make_unique<CQZTransitionDLLInfo>(strPath, GetPluginName(strPath)));
    }
}

const CQZTransitionDLLInfo* CQZTransitionDLLManager::FindByName(const CString& strName) const
{
    for (const auto& pInfo : m_transitions) {
        if (pInfo->m_strName == strName)
            return pInfo.get();
    }
    return nullptr;
}

BOOL CQZTransitionDLLManager::IsTransitionPlugin(const CString& strPath)
{
    const CLoadedOnce dll(strPath);
    return dll.Find("qzPlg_Transition_DoPageTransition") != nullptr && dll.Find("qzPlg_GetPluginName") != nullptr &&
           dll.Find("qzPlg_Transition_GetSettings") != nullptr;
}

CString CQZTransitionDLLManager::GetPluginName(const CString& strPath)
{
    const CLoadedOnce dll(strPath);
    auto pfnName = dll.Find<PFN_qzPlg_GetPluginName>("qzPlg_GetPluginName");
    if (pfnName == nullptr)
        return CString();
    // The DLL is still loaded while its function runs and the text is copied; dll frees it only
    // after the result is built.
    return AskPluginText([pfnName](char* pszBuffer, int* pnSize) { return pfnName(pszBuffer, pnSize); },
                         kNameBufferSize);
}
