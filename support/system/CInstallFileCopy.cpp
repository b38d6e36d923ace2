/*
 * Passes the copy engine's progress to the owning installation and returns its answer; without an
 * owner, 1 lets the copy continue.
 */
#include "support/system/CInstallFileCopy.h"

#include "support/system/CQZInstallFile.h"

int CInstallFileCopy::OnProgress(const CString& source, const CString& destination, ULONGLONG bytesDone,
                                 ULONGLONG totalBytes, ULONGLONG /*fileBytesDone*/, ULONGLONG /*fileSize*/)
{
    return m_pOwner != nullptr ? m_pOwner->OnProgress(source, destination, bytesDone, totalBytes) : 1;
}
