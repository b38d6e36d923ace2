// Packs the streams of a project into a data file: a zip archive whose
// entries are encrypted with the project archive's password.
#pragma once

#include "platform/afx/Afx.h"

#include <memory>
#include <utility>
#include <vector>

class CDataFilePacker
{
public:
    CDataFilePacker();
    ~CDataFilePacker();
    CDataFilePacker(const CDataFilePacker&) = delete;
    CDataFilePacker& operator=(const CDataFilePacker&) = delete;

    // Takes the lock of the data file, held until the packer goes, so that
    // a writing holds it from its start: FALSE with the reason (another
    // writer of the same data file at work among them).
    BOOL Lock(LPCSTR pszDataFile, CString& strError);
    // Adds a stream under its entry name ("_proj.dat" ...).
    void Add(LPCSTR pszEntry, std::vector<BYTE> bytes);
    // Replaces the data file with the streams added, or leaves it as it was,
    // the lock taken first where it is not held: FALSE with the reason;
    // std::bad_alloc where the zip kit runs out of memory.
    BOOL Write(LPCSTR pszDataFile, CString& strError);

private:
    class WriterFiles;

    // Writes the parts into the folder strParts and packs them into strNew.
    BOOL Pack(const CString& strParts, const CString& strNew, LPCSTR pszDataFile, CString& strError) const;
    BOOL WriteParts(const CString& strParts, CString& strItems, CString& strError) const;

    std::vector<std::pair<CString, std::vector<BYTE>>> m_streams;
    std::unique_ptr<WriterFiles> m_pFiles;
};
