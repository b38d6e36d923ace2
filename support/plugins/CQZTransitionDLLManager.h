// The transition plug-ins (*.tns) of the project's Plugins folder, listed by
// name at start. None stays loaded: the view loads the chosen one for each
// page change.
#pragma once

#include "support/plugins/CQZTransitionDLLInfo.h"

#include <memory>
#include <vector>

class CQZTransitionDLLManager
{
public:
    // Lists every *.tns of the folder and its sub-folders, in search order,
    // that exports the three transition entry points; the others are passed
    // over. A folder that does not exist lists nothing.
    void LoadTransitionPlugins(const CString& strFolder);
    // The first listed plug-in of exactly that name; null when none.
    const CQZTransitionDLLInfo* FindByName(const CString& strName) const;
    static BOOL IsTransitionPlugin(const CString& strPath);
    // The name the DLL gives; empty when it does not load or has none.
    static CString GetPluginName(const CString& strPath);
    size_t GetCount() const { return m_transitions.size(); }
    const CQZTransitionDLLInfo& GetAt(size_t nIndex) const { return *m_transitions[nIndex]; }

private:
    std::vector<std::unique_ptr<CQZTransitionDLLInfo>> m_transitions;
};
