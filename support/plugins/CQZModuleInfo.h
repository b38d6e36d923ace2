// One loaded action plug-in: its path and module, freed with this object.
#pragma once

#include "platform/afx/Afx.h"

#include <windows.h>

class CQZModuleInfo
{
public:
    CQZModuleInfo(const CString& strPath, HMODULE hModule) : m_strPath(strPath), m_hModule(hModule) {}
    ~CQZModuleInfo();
    CQZModuleInfo(const CQZModuleInfo&) = delete;
    CQZModuleInfo& operator=(const CQZModuleInfo&) = delete;

    CString m_strPath;
    HMODULE m_hModule;
};
