// The files of the cipher, coder and digest operations: one result code per
// way a file fails, and a source and destination that are never one file.
#pragma once

#include "platform/afx/Afx.h"

// Result codes of the file operations.
enum {
    kCryptoFileNotFound = 1000,
    kCryptoFileError = 1001,
    kCryptoAccessDenied = 1004,
    kCryptoOutOfMemory = 1012,
    kCryptoSharingViolation = 1014,
    kCryptoBadPath = 1019,
};

// The result code of a file-exception cause (any other cause is 1001).
int MapFileExceptionError(int cause);
// The result code of a caught exception (memory 1012), which it deletes.
int MapExceptionError(CException* e);

// Opens the source for reading, others may not write it, and the destination
// with the access given, created when absent but not emptied yet: the caller
// empties it once it is ready to write. Another spelling of the source (a
// link, a relative path, another case) is refused with 1014, so that it is
// never emptied before it is read. 0 or the result code.
int OpenFilePair(CFile& source, LPCSTR sourcePath, CFile& destination, LPCSTR destinationPath, UINT destinationAccess);
