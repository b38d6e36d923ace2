/*
 * Runs a record's Serialize over an archive on a memory file, in either direction. Read works
 * directly on the caller's bytes and turns archive exceptions into a text; Write lets exceptions
 * through to its caller and returns a copy of the bytes.
 */
#include "core/records/CQZRecordStream.h"

#include "platform/afx/CArchive.h"
#include "platform/afx/CFileException.h"
#include "platform/afx/CMemFile.h"
#include "platform/afx/CMemoryException.h"
#include "support/collections/CQZOwnedObList.h"

#include <climits>
#include <cstdlib>

namespace {
LPCSTR DescribeArchiveError(int nCause)
{
    switch (nCause) {
    case CArchiveException::endOfFile: return "the data ends too early.";
    case CArchiveException::badClass: return "it holds a record of an unknown or unexpected kind.";
    case CArchiveException::badSchema: return "it holds a record of a version this program cannot read.";
    default: return "its records are damaged.";
    }
}

CString DescribeException(CException* e)
{
    if (CArchiveException* pArchive = dynamic_cast<CArchiveException*>(e))
        return DescribeArchiveError(pArchive->m_cause);
    if (dynamic_cast<CMemoryException*>(e))
        return "there is not enough memory.";
    return "its records are damaged.";
}
}  // namespace

BOOL CQZRecordStream::Read(CObject& record, LPCSTR pszStreamName, const void* pData, size_t nSize, CString& strError)
{
    strError.Empty();
    // The memory file takes its length as a UINT, so a larger size would be cut short by the cast.
    if (nSize > UINT_MAX) {
        strError.Format("Failed to read %s: it is too large.", pszStreamName);
        return FALSE;
    }
    CMemFile file(static_cast<BYTE*>(const_cast<void*>(pData)), static_cast<UINT>(nSize));
    try {
        CQZOwnedObList::CLoadScope scope;
        CArchive ar(&file, CArchive::load);
        record.Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        // The text is made before Delete, because it is read from the exception.
        strError.Format("Failed to read %s: %s", pszStreamName, static_cast<LPCSTR>(DescribeException(e)));
        e->Delete();
    }
    file.Detach();
    // The error text doubles as the result: it was emptied at the start and is filled on failure.
    return strError.IsEmpty();
}

std::vector<BYTE> CQZRecordStream::Write(CObject& record)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        record.Serialize(ar);
        // Close flushes what the archive still buffers; the length taken below would otherwise
        // fall short.
        ar.Close();
    }
    size_t nLength = static_cast<size_t>(file.GetLength());
    // Detach hands the buffer over to this function, which frees it once it is copied.
    BYTE* pBuffer = file.Detach();
    std::vector<BYTE> bytes(pBuffer, pBuffer + nLength);
    free(pBuffer);
    return bytes;
}
