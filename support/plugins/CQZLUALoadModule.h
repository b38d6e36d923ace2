// The action plug-ins of the run: DLLs that register script functions in the
// one Lua state. They stay loaded until the loader goes, which must be after
// the state is closed, as the state holds their functions.
#pragma once

#include "support/plugins/CQZModuleInfo.h"

#include <memory>
#include <vector>

struct lua_State;

class CQZLUALoadModule
{
public:
    enum Result {
        loaded = 0,         // registered now, or loaded from that path before
        noFile = 1,         // empty path or no such file
        notLoadable = 2,    // LoadLibrary failed
        exportMissing = 3,  // no register export, or no version export while one is required
        versionTooOld = 4   // the plug-in's SDK version is below the minimum
    };

    // A minimum version of -1 accepts a plug-in without a version export.
    CQZLUALoadModule(lua_State* L, int nMinSDKVersion) : m_pState(L), m_nMinSDKVersion(nMinSDKVersion) {}
    CQZLUALoadModule(const CQZLUALoadModule&) = delete;
    CQZLUALoadModule& operator=(const CQZLUALoadModule&) = delete;

    int LoadModule(const CString& strPath);
    size_t GetCount() const { return m_modules.size(); }
    // Frees every DLL; the state must be closed by then.
    void FreeAll() { m_modules.clear(); }

private:
    BOOL IsLoaded(const CString& strPath) const;
    int CheckExports(HMODULE hModule) const;

    lua_State* m_pState;
    int m_nMinSDKVersion;
    std::vector<std::unique_ptr<CQZModuleInfo>> m_modules;
};
