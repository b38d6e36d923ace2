// One loaded object plug-in DLL: it creates and deletes the instances of the
// Plugin objects that name it and is offered every message of the process.
#pragma once

#include "platform/afx/Afx.h"

#include <windows.h>

class CQZDLLPlugin
{
public:
    // Takes over the loaded module, freed with this object.
    CQZDLLPlugin(HMODULE hModule, const CString& strPath, int nMinSDKVersion);
    ~CQZDLLPlugin();
    CQZDLLPlugin(const CQZDLLPlugin&) = delete;
    CQZDLLPlugin& operator=(const CQZDLLPlugin&) = delete;

    // A new instance; null when the SDK version is too old or the DLL does
    // not create one.
    void* CreateObject() const;
    // Gives an instance back; nothing for null or without the export.
    void DeleteObject(void* pObject) const;
    // The DLL's qzPlg_GetSDKVersion; -1 without a module or the export.
    static int GetSDKVersion(HMODULE hModule);
    BOOL IsSDKVersionSupported() const;
    // Offers the message; a DLL found without the export is not asked again.
    BYTE TranslateMessage(MSG* pMsg);

    const CString& GetPath() const { return m_strPath; }
    HMODULE GetModule() const { return m_hModule; }

private:
    enum { exportUnknown = -1, exportMissing = 0, exportFound = 1 };

    HMODULE m_hModule;
    CString m_strPath;
    int m_nMessageExport = exportUnknown;
    int m_nMinSDKVersion;
};
