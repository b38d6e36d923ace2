// The object plug-in DLLs of the run: each loaded once, on the first Plugin
// object that names it, and freed with the manager.
#pragma once

#include "support/plugins/CQZDLLPlugin.h"

#include <memory>
#include <vector>

class CQZDLLPluginManager
{
public:
    explicit CQZDLLPluginManager(int nMinSDKVersion) : m_nMinSDKVersion(nMinSDKVersion) {}
    CQZDLLPluginManager(const CQZDLLPluginManager&) = delete;
    CQZDLLPluginManager& operator=(const CQZDLLPluginManager&) = delete;

    // The DLL loaded from that path (compared without regard to case), else
    // loaded now; null when it does not load. No export is tested here.
    CQZDLLPlugin* LoadPlugin(const CString& strPath);
    // The DLL already loaded from that path; null when none is.
    CQZDLLPlugin* FindPlugin(const CString& strPath) const;
    // Offers the message to every DLL in load order; their answers are
    // ignored, so no plug-in can consume a message.
    int TranslateMessage(MSG* pMsg);
    size_t GetCount() const { return m_plugins.size(); }

private:
    std::vector<std::unique_ptr<CQZDLLPlugin>> m_plugins;
    int m_nMinSDKVersion;
};
