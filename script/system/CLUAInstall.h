// The install engine of File.Install: each block copied goes to the
// script's progress callback, or to the status window while it shows; the
// overwrite question of modes 5 and 6 goes to the overwrite callback.
#pragma once

#include "script/system/CLUAProgressCallback.h"
#include "support/system/CQZInstallFile.h"

class CLUAInstall : public CQZInstallFile
{
public:
    // The progress callback is argument 6, the overwrite callback argument 7.
    explicit CLUAInstall(lua_State* L);

    int OnProgress(const CString& source, const CString& destination, ULONGLONG bytesDone,
                   ULONGLONG totalBytes) override;
    int OnInstallStep(const CString& source, const CString& destination) override;

    CLUAProgressCallback m_progressCallback;
    CLUAProgressCallback m_overwriteCallback;
};
