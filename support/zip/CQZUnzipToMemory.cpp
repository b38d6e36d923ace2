#include "support/zip/CQZUnzipToMemory.h"

#include <cstring>

#include "platform/zipkit/ZipKit.h"
#include "support/zip/CQZZipDir.h"

int CQZUnzipToMemory::Extract(CString archivePath, CString entryName, void* buffer, DWORD bufferSize, LPCSTR password)
{
    // The record's size field is a signed 32-bit count.
    if (bufferSize > 0x7FFFFFFFu)
        return UNZIP_ERR_SYNTAX;
    const CString spec = QuotedZipSpec(entryName);
    UNZIPCMDSTRUCT cmd;
    memset(&cmd, 0, sizeof cmd);
    cmd.structSize = sizeof cmd;
    cmd.Function = UNZIP_FILETOMEM;
    cmd.lpszZIPFile = archivePath;
    cmd.lpszFilespec = spec;
    cmd.wUnzipSubOptions = UNZIP_SUBOPT_MEMBLOCK;
    cmd.lpMemBlock = buffer;
    cmd.lMemBlockSize = static_cast<int32_t>(bufferSize);
    cmd.lStartingOffset = 0;
    cmd.quietFlag = m_bQuiet ? 1 : 0;
    cmd.decryptFlag = password ? 1 : 0;
    cmd.lpszDecryptCode = password;

    // Without a buffer the request is made three times, as the engine always
    // has; the kit refuses each one alike.
    const int attempts = buffer ? 1 : 3;
    int result = UNZIP_OK;
    for (int attempt = 0; attempt < attempts; ++attempt)
        result = UnzipExecute(&cmd);
    return result;
}
