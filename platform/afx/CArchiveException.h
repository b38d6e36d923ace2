// Thrown by CArchive when a stream cannot be read or written: the cause says
// why (a short stream, an unknown class, a tag outside the table ...).
#pragma once

#include "platform/afx/CException.h"
#include "platform/afx/CString.h"

class CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)

public:
    enum {
        none,
        genericException,
        readOnly,   // writing to an archive that loads
        endOfFile,  // the stream ends inside an item
        writeOnly,  // reading from an archive that stores
        badIndex,   // a tag names no entry, or an entry of the wrong kind
        badClass,   // an unknown, unserialisable or unexpected class
        badSchema,  // a stored schema the class cannot read
    };

    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr);

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);
