// The copy engine of the install engine: its progress goes to the owning
// installation.
#pragma once

#include "support/files/CQZLUACopyFiles.h"

class CQZInstallFile;

class CInstallFileCopy : public CQZLUACopyFiles
{
public:
    explicit CInstallFileCopy(CQZInstallFile* owner) : m_pOwner(owner) {}

    int OnProgress(const CString& source, const CString& destination, ULONGLONG bytesDone, ULONGLONG totalBytes,
                   ULONGLONG fileBytesDone, ULONGLONG fileSize) override;

    CQZInstallFile* m_pOwner;
};
