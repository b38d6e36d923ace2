/*
 * Opens, reads, writes and queries a file through one system handle, with a Win32 half and a POSIX
 * half behind the same methods. Open drops the current handle first and stores the new handle and
 * name once opening has succeeded. Reads, writes and seeks then work on that handle and turn
 * system errors into CFileException. GetStatus goes by path instead and needs no open file.
 */
#include "platform/afx/CFile.h"

#include <algorithm>
#include <cstring>

#ifndef _WIN32
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {
// Returns FALSE so that Open can report and fail in one statement. The caller passes the system
// error as an argument, which reads it before any work here could change it.
BOOL ReportOpenFailure(CFileException* pError, LONG lOsError, LPCTSTR lpszFileName)
{
    if (pError) {
        pError->m_cause = CFileException::OsErrorToException(lOsError);
        pError->m_lOsError = lOsError;
        pError->m_strFileName = lpszFileName;
    }
    return FALSE;
}

BOOL CopyFullName(LPCTSTR fullName, CFileStatus& rStatus)
{
    size_t length = std::strlen(fullName);
    // The terminator needs a place too, so the longest name that fits has MAX_PATH - 1 characters.
    // A longer one leaves rStatus untouched.
    if (length >= MAX_PATH)
        return FALSE;
    std::memcpy(rStatus.m_szFullName, fullName, length + 1);
    return TRUE;
}
}  // namespace

CFile::CFile() : m_hFile(hFileNull) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull)
{
    // Open fills this local record, and its contents are then copied into a heap exception,
    // because catchers expect a pointer they can Delete().
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    // Abort rather than Close, since an exception must not leave a destructor. A caller who needs
    // to know of a failed close has to call Close first.
    Abort();
}

CString CFile::GetFileName() const
{
    // Either separator may come last, so the larger index wins; in "dir/sub\a.txt" they are 3 and
    // 7, which gives "a.txt". With no separator both are -1 and Mid(0) returns the whole name.
    int slash = std::max(m_strFileName.ReverseFind('\\'), m_strFileName.ReverseFind('/'));
    return m_strFileName.Mid(slash + 1);
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    return !m_strFileName.IsEmpty() && GetStatus(m_strFileName, rStatus);
}

#ifdef _WIN32

const CFile::Handle CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {
DWORD ShareMode(UINT nOpenFlags)
{
    // The sharing mode is a number within these bits, not a set of flags. Win32 states what others
    // may do, so each deny mode becomes its opposite; shareCompat and shareExclusive grant
    // nothing.
    switch (nOpenFlags & 0x70) {
    case CFile::shareDenyWrite: return FILE_SHARE_READ;
    case CFile::shareDenyRead: return FILE_SHARE_WRITE;
    case CFile::shareDenyNone: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default: return 0;
    }
}

DWORD Access(UINT nOpenFlags)
{
    switch (nOpenFlags & 3) {
    case CFile::modeWrite: return GENERIC_WRITE;
    case CFile::modeReadWrite: return GENERIC_READ | GENERIC_WRITE;
    default: return GENERIC_READ;
    }
}

DWORD Disposition(UINT nOpenFlags)
{
    if (!(nOpenFlags & CFile::modeCreate))
        return OPEN_EXISTING;
    // modeNoTruncate matters only together with modeCreate: the pair opens an existing file with
    // its contents kept or makes a new one, while modeCreate alone empties an existing file.
    return (nOpenFlags & CFile::modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
}
}  // namespace

void CFile::ThrowLastError() const
{
    // Must run directly after the failed call, before another system call replaces the last error.
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    Abort();
    SECURITY_ATTRIBUTES security = {sizeof(security), nullptr, (nOpenFlags & modeNoInherit) ? FALSE : TRUE};
    HANDLE handle = CreateFileA(lpszFileName, Access(nOpenFlags), ShareMode(nOpenFlags), &security,
                                Disposition(nOpenFlags), FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return ReportOpenFailure(pError, static_cast<LONG>(GetLastError()), lpszFileName);
    m_hFile = handle;
    m_strFileName = lpszFileName;
    return TRUE;
}

ULONGLONG CFile::GetPosition() const
{
    // A move by zero from the current position changes nothing but reports where the pointer is.
    LARGE_INTEGER zero = {}, position = {};
    if (!SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT))
        ThrowLastError();
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(m_hFile, &size))
        ThrowLastError();
    return static_cast<ULONGLONG>(size.QuadPart);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LARGE_INTEGER offset = {}, position = {};
    offset.QuadPart = lOff;
    if (nFrom > end || !SetFilePointerEx(m_hFile, offset, &position, nFrom))
        AfxThrowFileException(CFileException::badSeek, static_cast<LONG>(GetLastError()), m_strFileName);
    return static_cast<ULONGLONG>(position.QuadPart);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // SetEndOfFile cuts or extends at the file pointer, so the pointer has to move first. It stays
    // at the new end afterwards.
    Seek(static_cast<LONGLONG>(dwNewLen), begin);
    if (!SetEndOfFile(m_hFile))
        ThrowLastError();
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    DWORD done = 0;
    if (nCount > 0 && !ReadFile(m_hFile, lpBuf, nCount, &done, nullptr))
        ThrowLastError();
    return done;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    DWORD done = 0;
    if (nCount > 0 && !WriteFile(m_hFile, lpBuf, nCount, &done, nullptr))
        ThrowLastError();
    // WriteFile can succeed with fewer bytes than asked; that is reported as a full disk, so a
    // normal return means everything was written.
    if (done != nCount)
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

void CFile::Flush()
{
    if (m_hFile != hFileNull && !FlushFileBuffers(m_hFile))
        ThrowLastError();
}

void CFile::Close()
{
    HANDLE handle = m_hFile;
    // The member is cleared before closing, so if this throws the object already counts as closed
    // and the destructor does not close the handle again.
    m_hFile = hFileNull;
    if (handle != hFileNull && !CloseHandle(handle))
        ThrowLastError();
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
        CloseHandle(m_hFile);
    m_hFile = hFileNull;
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    char fullName[MAX_PATH];
    DWORD length = GetFullPathNameA(lpszFileName, MAX_PATH, fullName, nullptr);
    // On success the length excludes the terminator; a value of MAX_PATH or more is the size that
    // would have been needed, and fullName is then not usable.
    if (length == 0 || length >= MAX_PATH || !GetFileAttributesExA(lpszFileName, GetFileExInfoStandard, &data))
        return FALSE;
    rStatus.m_ctime = CTime(data.ftCreationTime);
    rStatus.m_mtime = CTime(data.ftLastWriteTime);
    rStatus.m_atime = CTime(data.ftLastAccessTime);
    rStatus.m_size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    // The mask drops FILE_ATTRIBUTE_NORMAL (0x80), so a file without other attributes gets 0,
    // which equals normal.
    rStatus.m_attribute = static_cast<BYTE>(data.dwFileAttributes & 0x7F);
    return CopyFullName(fullName, rStatus);
}

#else

const CFile::Handle CFile::hFileNull = -1;

namespace {
int OpenMode(UINT nOpenFlags)
{
    // Descriptors are closed on exec whether or not modeNoInherit is given.
    int mode = O_CLOEXEC;
    switch (nOpenFlags & 3) {
    case CFile::modeWrite: mode |= O_WRONLY; break;
    case CFile::modeReadWrite: mode |= O_RDWR; break;
    default: mode |= O_RDONLY; break;
    }
    if (nOpenFlags & CFile::modeCreate)
        mode |= O_CREAT | ((nOpenFlags & CFile::modeNoTruncate) ? 0 : O_TRUNC);
    return mode;
}
}  // namespace

void CFile::ThrowLastError() const
{
    CFileException::ThrowOsError(errno, m_strFileName);
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    Abort();
    int fd = ::open(lpszFileName, OpenMode(nOpenFlags), 0666);
    if (fd < 0)
        return ReportOpenFailure(pError, errno, lpszFileName);
    struct stat info;
    // A directory can be opened for reading with open, so it is turned away here. The error is
    // given as EISDIR outright, since close may change errno.
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return ReportOpenFailure(pError, EISDIR, lpszFileName);
    }
    m_hFile = fd;
    m_strFileName = lpszFileName;
    return TRUE;
}

ULONGLONG CFile::GetPosition() const
{
    off_t position = lseek(m_hFile, 0, SEEK_CUR);
    if (position < 0)
        ThrowLastError();
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetLength() const
{
    struct stat info;
    if (fstat(m_hFile, &info) != 0)
        ThrowLastError();
    return static_cast<ULONGLONG>(info.st_size);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    // The range check comes before the table lookup, so an unknown origin does not index past the
    // three entries.
    off_t position = nFrom <= end ? lseek(m_hFile, static_cast<off_t>(lOff), whence[nFrom]) : -1;
    if (position < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return static_cast<ULONGLONG>(position);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > static_cast<ULONGLONG>(LLONG_MAX) || ftruncate(m_hFile, static_cast<off_t>(dwNewLen)) != 0)
        ThrowLastError();
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    UINT done = 0;
    // read may deliver less than asked before the end of the file, so the loop goes on until the
    // buffer is full or read returns 0. A call interrupted by a signal is repeated.
    while (done < nCount) {
        ssize_t got = ::read(m_hFile, static_cast<char*>(lpBuf) + done, nCount - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowLastError();
        if (got == 0)
            break;
        done += static_cast<UINT>(got);
    }
    return done;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    UINT done = 0;
    // A partial write continues from the first unwritten byte: if 4096 of 10000 bytes go out, the
    // next call offers 5904.
    while (done < nCount) {
        ssize_t put = ::write(m_hFile, static_cast<const char*>(lpBuf) + done, nCount - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            ThrowLastError();
        done += static_cast<UINT>(put);
    }
}

void CFile::Flush()
{
    if (m_hFile != hFileNull && fsync(m_hFile) != 0)
        ThrowLastError();
}

void CFile::Close()
{
    int fd = m_hFile;
    // Cleared before closing, so a throw cannot lead to a second close of a descriptor number that
    // may by then belong to another file.
    m_hFile = hFileNull;
    if (fd != hFileNull && ::close(fd) != 0)
        ThrowLastError();
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
        ::close(m_hFile);
    m_hFile = hFileNull;
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus)
{
    struct stat info;
    if (!lpszFileName || stat(lpszFileName, &info) != 0)
        return FALSE;
    char* fullName = realpath(lpszFileName, nullptr);
    // Copying the name comes before any other field is set, so a failure leaves rStatus as it was.
    // realpath allocates its result, which is freed on both outcomes; free accepts null.
    BOOL copied = fullName && CopyFullName(fullName, rStatus);
    std::free(fullName);
    if (!copied)
        return FALSE;
    rStatus.m_ctime = CTime(static_cast<LONGLONG>(info.st_ctime));
    rStatus.m_mtime = CTime(static_cast<LONGLONG>(info.st_mtime));
    rStatus.m_atime = CTime(static_cast<LONGLONG>(info.st_atime));
    rStatus.m_size = static_cast<ULONGLONG>(info.st_size);
    // Read-only is judged by the owner's write bit alone, not by what this process may do. A
    // directory without that bit yields 0x10 | 0x01 = 0x11.
    rStatus.m_attribute = static_cast<BYTE>((S_ISDIR(info.st_mode) ? directory : normal) |
                                            ((info.st_mode & S_IWUSR) ? normal : readOnly));
    return TRUE;
}

#endif
