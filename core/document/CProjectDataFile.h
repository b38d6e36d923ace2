// The streams of the project data file: entries of a zip archive encrypted
// with the project archive's password, each unzipped whole into memory.
#pragma once

#include "platform/afx/Afx.h"

#include <vector>

class CProjectDataFile
{
public:
    enum Result { ok, noDirectory, noEntry, notExtracted, wrongPassword };

    // No stream of a project comes near this; a directory claiming more is
    // damaged, and nothing is allocated for it.
    static const DWORD kMaxStreamSize = 256u * 1024 * 1024;

    // Unzips the entry (name compared without regard to case). An entry not
    // locked with the engine's password is wrongPassword: the data file was
    // made for another engine.
    static Result Extract(const CString& strPath, LPCSTR pszEntry, std::vector<BYTE>& bytes);

    // Unzips the project stream; on failure strError says what went wrong,
    // in the words start-up shows.
    static BOOL ExtractProjectStream(const CString& strPath, std::vector<BYTE>& bytes, CString& strError);
};
