// A binary file of the file system. Failures throw CFileException, except
// Open, which reports them through its result and optional exception record.
#pragma once

#include "platform/afx/CFileException.h"
#include "platform/afx/CFileStatus.h"
#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"

// Holds one system handle and the name it was opened under. Open and the two-argument constructor
// acquire the handle, the virtual I/O methods use it, and Close, Abort or the destructor release
// it. Close reports a failure by throwing, while Abort ignores it and so suits cleanup.
class CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)

public:
    // Access is a number in the low two bits and sharing a number in the 0x70 bits, so both must
    // be masked and compared. shareDenyRead (0x30) contains the bits of shareExclusive and
    // shareDenyWrite, and testing single bits would confuse them.
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum Attribute {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

#ifdef _WIN32
    typedef HANDLE Handle;
#else
    typedef int Handle;
#endif
    static const Handle hFileNull;

    // Construction
    CFile();
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);  // throws on failure
    ~CFile() override;

    // Attributes
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual CString GetFilePath() const
    {
        return m_strFileName;
    }
    CString GetFileName() const;
    BOOL GetStatus(CFileStatus& rStatus) const;
    static BOOL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);

    // Operations
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin()
    {
        Seek(0, begin);
    }
    ULONGLONG SeekToEnd()
    {
        // The position returned is also the file's length.
        return Seek(0, end);
    }
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual UINT Read(void* lpBuf, UINT nCount);  // fewer bytes only at the end
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual void Flush();
    virtual void Close();
    virtual void Abort();  // closes without throwing

    Handle m_hFile;

protected:
    [[noreturn]] void ThrowLastError() const;

    // Stays set after Close and Abort, so the path and status can still be asked for; a successful
    // Open replaces it.
    CString m_strFileName;
};
