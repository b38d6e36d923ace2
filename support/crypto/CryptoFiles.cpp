/*
 * Maps MFC file and memory exceptions to integer result codes and opens a source together with a
 * destination. A failed Open and a CFileException caught later both go through
 * MapFileExceptionError, so a given cause yields the same code either way. The two files are
 * compared only once both are open, because identity is read from the handles and not from the
 * paths.
 */
#include "support/crypto/CryptoFiles.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

// Windows normally refuses the second open already through the source's
// share mode; this covers file systems that do not keep share modes, and the
// native build.
bool IsSameFile(const CFile& first, const CFile& second)
{
#ifdef _WIN32
    BY_HANDLE_FILE_INFORMATION a, b;
    // A file whose information cannot be read counts as different, so a failed query lets the pair
    // through.
    return GetFileInformationByHandle(first.m_hFile, &a) && GetFileInformationByHandle(second.m_hFile, &b) &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
#else
    struct stat a, b;
    return fstat(first.m_hFile, &a) == 0 && fstat(second.m_hFile, &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
#endif
}

}  // namespace

int MapFileExceptionError(int cause)
{
    switch (cause) {
    case CFileException::fileNotFound: return kCryptoFileNotFound;
    case CFileException::badPath: return kCryptoBadPath;
    case CFileException::accessDenied: return kCryptoAccessDenied;
    case CFileException::sharingViolation: return kCryptoSharingViolation;
    default: return kCryptoFileError;
    }
}

int MapExceptionError(CException* e)
{
    CFileException* fileError = dynamic_cast<CFileException*>(e);
    const int result = fileError                            ? MapFileExceptionError(fileError->m_cause)
                       : dynamic_cast<CMemoryException*>(e) ? int(kCryptoOutOfMemory)
                                                            : int(kCryptoFileError);
    // The cause has to be read before this, as it is stored in the exception; the caller must not
    // touch e afterwards.
    e->Delete();
    return result;
}

int OpenFilePair(CFile& source, LPCSTR sourcePath, CFile& destination, LPCSTR destinationPath, UINT destinationAccess)
{
    CFileException error;
    if (!source.Open(sourcePath, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite, &error))
        return MapFileExceptionError(error.m_cause);
    // modeCreate alone would empty an existing file inside Open, before the identity check below
    // could refuse it.
    const UINT flags = CFile::modeCreate | CFile::modeNoTruncate | CFile::typeBinary | CFile::shareExclusive;
    if (!destination.Open(destinationPath, flags | destinationAccess, &error))
        return MapFileExceptionError(error.m_cause);
    if (IsSameFile(source, destination))
        return kCryptoSharingViolation;
    return 0;
}
