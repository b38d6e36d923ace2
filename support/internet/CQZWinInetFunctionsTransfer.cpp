// The copy loops and the FTP operations of the internet worker.
#include "support/internet/CQZWinInetFunctions.h"

#include "platform/afx/CFtpConnection.h"
#include "platform/afx/CFtpFileFind.h"
#include "platform/afx/CInternetException.h"
#include "platform/afx/CInternetFile.h"
#include "support/internet/CQZWinInetInternetSession.h"
#include "support/internet/ProxyEntries.h"
#include "support/internet/TransferProgress.h"
#include "support/strings/CQZStringSearchReplace.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const char kAgent[] = "Quorvela 8.0";
// StatusText shows handle notices only under context 4 or 5, so the session and files opened with
// this value report them.
const DWORD_PTR kFtpContext = 4;
// m_bCancel is looked at between reads, so this size also bounds how much arrives before a cancel
// takes effect.
const UINT kPieceSize = 1024;

CString FormatNumber(LPCTSTR format, unsigned long number)
{
    CString text;
    text.Format(format, number);
    return text;
}

// The system's text for an error, cut at its first line end.
CString SystemErrorText(DWORD dwError)
{
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the call allocate the text itself and store its address
    // here. It must go back through LocalFree, after the CString has taken its copy.
    char* buffer = nullptr;
    const DWORD length =
        ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, dwError, LANG_USER_DEFAULT, reinterpret_cast<char*>(&buffer), 0, nullptr);
    CString text = length != 0 && buffer != nullptr ? CString(buffer, static_cast<int>(length)) : CString();
    if (buffer != nullptr)
        ::LocalFree(buffer);
    const int lineEnd = text.Find('\r');
    if (lineEnd >= 0)
        text = text.Left(lineEnd);
    return text.IsEmpty() ? CString("Unknown error.") : text;
}

// True for a folder as well, since only the presence of attributes is tested.
BOOL FileExists(const CString& path)
{
    return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

// Windows refuses to delete a read-only file, so the attributes are reset first. Failures are
// ignored.
void DeleteLocalFile(const CString& path)
{
    ::SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(path);
}

// A new empty file beside the destination, for the transfer to fill.
BOOL MakeTemporaryFile(const CString& strDestination, CString& strTemporary)
{
    // The later of the two separators counts: "C:\a/b.txt" gives 4 and the folder "C:\a/". Without
    // a separator the current folder is used.
    const int slash = strDestination.FindOneOf("\\/") < 0
                          ? -1
                          : std::max(strDestination.ReverseFind('\\'), strDestination.ReverseFind('/'));
    const CString folder = slash < 0 ? CString(".") : strDestination.Left(slash + 1);
    char name[MAX_PATH + 1] = {};
    // A unique number of 0 makes the call pick a free name and create the file at once, which
    // reserves the name. Keeping to the destination's folder lets the final move normally be a
    // plain rename.
    if (::GetTempFileNameA(folder, "qzd", 0, name) == 0)
        return FALSE;
    strTemporary = name;
    return TRUE;
}

}  // namespace

// The remote file of an FTP operation.
struct CQZWinInetFunctions::FtpTarget
{
    CString strObject;  // the whole remote path
    CString strFolder;
    CString strFileName;
};

// Hands nCode back unchanged so that a caller can store the error and return its result in one
// statement.
int CQZWinInetFunctions::StoreSystemError(DWORD dwError, int nCode)
{
    m_dwLastError = dwError;
    m_strLastError = SystemErrorText(dwError);
    return nCode;
}

// Reads the file piece by piece and gives each piece to sink, where any answer but 0 ends the copy
// and becomes the result. Writing to disk and collecting in memory differ only in their sink. A
// read or sink error takes precedence over a cancel.
int CQZWinInetFunctions::CopyInternetFile(CInternetFile& file, ULONGLONG total, BOOL bTotalKnown,
                                          const std::function<int(const char*, UINT)>& sink)
{
    if (m_bCancel)
        return resultCancelled;
    int code = 0;
    // The answer of OnStatus is not used in this function; a cancel is noticed through m_bCancel
    // alone.
    OnStatus(total, 0, 0.0, 0, "00:00", CString());
    TransferProgress progress;
    progress.total = total;
    progress.startTick = ::GetTickCount();
    char piece[kPieceSize];
    for (;;) {
        UINT read = 0;
        try {
            read = file.Read(piece, kPieceSize);
        } catch (CInternetException* e) {
            // Must come before the next line, which builds its text from m_dwLastError and
            // replaces m_strLastError.
            StoreInternetException(e);
            m_strLastError = FormatNumber("Error downloading file: %u", m_dwLastError);
            code = resultRead;
            break;
        }
        // Leaves with code still 0, which the final return turns into resultCancelled. The piece
        // just read never reaches the sink.
        if (m_bCancel)
            break;
        // A read of 0 bytes is the end of the file and is not passed on.
        if (read != 0 && (code = sink(piece, read)) != 0)
            break;
        if (m_bCancel || read == 0)
            break;
        // Must run for each accepted piece because it also adds up progress.done, although it asks
        // for a display only about once a second.
        if (FormatRemainingTime(progress, read, ::GetTickCount()))
            OnStatus(total, progress.done, progress.rate, progress.secondsLeft, progress.timeText, CString());
    }
    // A dropped connection can look like a normal end of file. With a known total of 5000 and only
    // 4096 bytes read, the copy is reported as a read error. Without a known total the end of file
    // is taken as it comes.
    if (code == 0 && !m_bCancel && bTotalKnown && progress.done < total) {
        m_dwLastError = ERROR_INTERNET_CONNECTION_ABORTED;
        m_strLastError = FormatNumber("Error downloading file: %u", m_dwLastError);
        code = resultRead;
    }
    // Shows the finished state, which the once-a-second updates may have skipped.
    if (code == 0 && !m_bCancel)
        OnStatus(total, total, progress.rate, 0, "00:00", CString());
    return code == 0 && m_bCancel ? resultCancelled : code;
}

int CQZWinInetFunctions::WriteInternetFileToDisk(CInternetFile& file, const CString& strDestination, ULONGLONG total,
                                                 BOOL bTotalKnown)
{
    // CREATE_ALWAYS empties a file that is already there, such as the temporary file SaveToFile
    // passes. Other programs may read it meanwhile but not write to it.
    HANDLE out = ::CreateFileA(strDestination, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return StoreSystemError(::GetLastError(), resultLocalFile);
    const int code = CopyInternetFile(file, total, bTotalKnown, [&](const char* bytes, UINT count) {
        DWORD written = 0;
        // Writing fewer bytes than asked also counts as a failure.
        if (::WriteFile(out, bytes, count, &written, nullptr) && written == count)
            return 0;
        // Fetched at once, before the formatting below can make system calls that change it.
        const DWORD error = ::GetLastError();
        m_dwLastError = error;
        m_strLastError.Format("Error writing the destination file: %d-%u", CFileException::OsErrorToException(error),
                              static_cast<unsigned>(error));
        return static_cast<int>(resultWrite);
    });
    ::CloseHandle(out);
    return code;
}

// Appends to bytes without clearing it, so what it already holds counts towards the limit. After a
// failure the pieces accepted so far remain in it.
int CQZWinInetFunctions::ReadInternetFileToMemory(CInternetFile& file, std::string& bytes, ULONGLONG total,
                                                  BOOL bTotalKnown)
{
    return CopyInternetFile(file, total, bTotalKnown, [&](const char* piece, UINT count) {
        // Tested before appending, so bytes never grows past kMaxResponseBytes here; reaching it
        // exactly is allowed.
        if (bytes.size() + count > kMaxResponseBytes) {
            m_strLastError = "Memory error while downloading file.";
            return static_cast<int>(resultMemory);
        }
        bytes.append(piece, count);
        return 0;
    });
}

// Fills a temporary file and moves it over the destination only after the whole transfer has
// succeeded, so a failed download leaves an existing file as it was.
int CQZWinInetFunctions::SaveToFile(CInternetFile& file, const CString& strDestination, ULONGLONG total,
                                    BOOL bTotalKnown, BOOL bKeepPartialWhereNoneStood)
{
    // Noted before the transfer, because a partial file may be kept only where there was no file
    // at the start.
    const BOOL stood = FileExists(strDestination);
    CString temporary;
    if (!MakeTemporaryFile(strDestination, temporary))
        return StoreSystemError(::GetLastError(), resultLocalFile);
    int code = WriteInternetFileToDisk(file, temporary, total, bTotalKnown);
    if (code == 0) {
        // MOVEFILE_COPY_ALLOWED lets the move work as copy and delete when the two paths are on
        // different volumes.
        if (::MoveFileExA(temporary, strDestination, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
            return 0;
        code = StoreSystemError(::GetLastError(), resultLocalFile);
    } else if (bKeepPartialWhereNoneStood && !stood &&
               ::MoveFileExA(temporary, strDestination, MOVEFILE_COPY_ALLOWED)) {
        // The partial file now stands at the destination and the transfer's own error is still
        // returned. That move has no replace flag, so a file that appeared there meanwhile is kept
        // and the partial one is deleted below.
        return code;
    }
    DeleteLocalFile(temporary);
    return code;
}

// --- FTP -------------------------------------------------------------------

BOOL CQZWinInetFunctions::CrackUrl(const CString& strURL, CString& strServer, CString& strObject, DWORD dwFlags)
{
    std::vector<char> canonical(INTERNET_MAX_URL_LENGTH + 1);
    DWORD length = static_cast<DWORD>(canonical.size());
    // dwFlags serves two calls: the bits under 0x3E000000 go to this one and the top two bits to
    // InternetCrackUrlA.
    if (!::InternetCanonicalizeUrlA(strURL, canonical.data(), &length, dwFlags & 0x3E000000)) {
        // Only a short buffer is worth a second try; length then holds the size WinINet needs.
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return FALSE;
        canonical.resize(length + 1);
        length = static_cast<DWORD>(canonical.size());
        if (!::InternetCanonicalizeUrlA(strURL, canonical.data(), &length, dwFlags & 0x3E000000))
            return FALSE;
    }
    std::vector<char> host(INTERNET_MAX_URL_LENGTH + 1), path(INTERNET_MAX_URL_LENGTH + 1);
    URL_COMPONENTSA parts = {};
    parts.dwStructSize = sizeof(parts);
    parts.lpszHostName = host.data();
    // A buffer with its length asks WinINet to copy that component out. The login parts are not
    // requested, and the port it finds is not passed on, so the caller's own values apply.
    parts.dwHostNameLength = static_cast<DWORD>(host.size());
    parts.lpszUrlPath = path.data();
    parts.dwUrlPathLength = static_cast<DWORD>(path.size());
    if (!::InternetCrackUrlA(canonical.data(), 0, dwFlags & 0xC0000000, &parts))
        return FALSE;
    strServer = host.data();
    strObject = path.data();
    return TRUE;
}

// The caller owns the returned connection. After a cancel it can be non-null together with a
// non-zero nCode, so both must be checked.
CFtpConnection* CQZWinInetFunctions::CreateFtpConnection(int& nCode, CQZWinInetInternetSession& session,
                                                         const CString& strServer, const CString& strUserName,
                                                         const CString& strPassword, int nPort, BOOL bPassive)
{
    nCode = 0;
    CFtpConnection* connection = nullptr;
    try {
        connection =
            session.GetFtpConnection(strServer, strUserName, strPassword, static_cast<INTERNET_PORT>(nPort), bPassive);
    } catch (CInternetException* e) {
        StoreInternetException(e);
        m_strLastError = FormatNumber("Could not create FTP connection: %u", m_dwLastError);
        nCode = resultNoConnection;
    }
    if (connection == nullptr && nCode == 0) {
        m_dwLastError = resultNoConnection;
        m_strLastError = "Could not create FTP connection";
        nCode = resultNoConnection;
    }
    // The status callback may have set the session's flag while the connection was being made.
    if (nCode == 0 && session.m_bCancel)
        nCode = resultCancelled;
    return connection;
}

// Servers are asked with "/": "%5C" (in capitals) and "\" in the folder
// become "/". Missing folders on the way are created where the login may.
void CQZWinInetFunctions::ChangeFtpFolder(CFtpConnection& connection, const CString& strFolder, CString& strPrevious)
{
    CString current;
    connection.GetCurrentDirectory(current);
    // Kept exactly as the server wrote it, before the separators are changed, so that a caller can
    // go back to it.
    strPrevious = current;
    CString folder = strFolder;
    CQZStringSearchReplace().ReplaceInPlace(folder, "%5C", "/", TRUE);
    folder.Replace('\\', '/');
    current.Replace('\\', '/');
    if (current.IsEmpty()) {
        connection.SetCurrentDirectory("/");
        current = "/";
    } else if (folder.Left(current.GetLength()) == current) {
        // Only the part below the current folder is left: from "/pub", the path "/pub/files"
        // leaves "/files". A path that does not begin with the current folder is taken as lying
        // below it.
        folder = folder.Mid(current.GetLength());
    }
    if (folder.IsEmpty())
        return;
    // Trimming both sides avoids doubled slashes when they are joined. With "/" as the current
    // folder, current becomes empty and "pub" is joined as "/pub".
    current.TrimRight('/');
    folder.Trim('/');
    // The closing slash lets the loop find the last folder too.
    folder += "/";
    // Works from the top down because a folder needs its parent first: "a/b/" creates "a", then
    // "a/b". Results are ignored, as creating a folder that exists fails.
    for (int slash = folder.Find('/'); slash >= 0; slash = folder.Find('/', slash + 1))
        connection.CreateDirectory(current + "/" + folder.Left(slash));
    connection.SetCurrentDirectory(current + "/" + folder);
}

// Looks the file up in its folder's listing and then returns to the folder it came from. bFound
// tells an empty file from a missing one, as both give 0.
ULONGLONG CQZWinInetFunctions::FindFtpFileSize(CFtpConnection& connection, const CString& strPath, BOOL& bFound)
{
    bFound = FALSE;
    const int slash = strPath.ReverseFind('/');
    const CString folder = slash < 0 ? strPath : strPath.Left(slash);
    const CString name = slash < 0 ? strPath : strPath.Mid(slash + 1);
    CString previous;
    ChangeFtpFolder(connection, folder, previous);
    ULONGLONG size = 0;
    // Context 1 is not one of StatusText's FTP contexts, so handle notices under it show no text.
    CFtpFileFind find(&connection, 1);
    if (find.FindFile(name, INTERNET_FLAG_RELOAD)) {
        // FindFile only starts the search; MFC needs one FindNextFile before GetLength may be
        // asked.
        find.FindNextFile();
        size = find.GetLength();
        bFound = TRUE;
    }
    // Ended before the connection is used again, since WinINet allows one open search per FTP
    // session.
    find.Close();
    // OpenFtpFile works out its folder from the current one again. Starting in "/home", "/pub"
    // leads to "/home/pub"; without going back, the second change would lead to "/home/pub/pub".
    connection.SetCurrentDirectory(previous);
    return size;
}

// Opens the file by its bare name, so the connection is left in the file's folder. The caller owns
// the result, which after a cancel can be non-null with a non-zero nCode.
CInternetFile* CQZWinInetFunctions::OpenFtpFile(int& nCode, CQZWinInetInternetSession& session,
                                                CFtpConnection& connection, const FtpTarget& target, int nMode)
{
    nCode = 0;
    CString previous;
    ChangeFtpFolder(connection, target.strFolder, previous);
    // Reads from the server and keeps no copy in the cache. Mode 0 transfers the bytes unchanged;
    // any other mode is a text transfer.
    const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                        (nMode == 0 ? FTP_TRANSFER_TYPE_BINARY : FTP_TRANSFER_TYPE_ASCII);
    CInternetFile* file = nullptr;
    try {
        file = connection.OpenFile(target.strFileName, GENERIC_READ, flags, kFtpContext);
    } catch (CInternetException* e) {
        StoreInternetException(e);
        m_strLastError = FormatNumber("Could not open FTP file: %u", m_dwLastError);
        nCode = resultFtpFile;
    }
    if (file == nullptr && nCode == 0) {
        m_dwLastError = resultFtpFile;
        m_strLastError = "Could not open destination file: " + target.strFileName;
        nCode = resultFtpFile;
    }
    if (nCode == 0 && session.m_bCancel)
        nCode = resultCancelled;
    return file;
}

// The common frame of the FTP operations: it splits the URL, opens session and connection, runs
// work and closes everything in order. work runs only on a usable connection, and its result is
// returned unless it is 0 and a cancel came in.
int CQZWinInetFunctions::RunFtpOperation(const CString& strURL, const CString& strUserName, const CString& strPassword,
                                         const CString& strProxyServer, int nPort, int nTimeout, BOOL bPassive,
                                         const std::function<int(CFtpConnection&, const FtpTarget&)>& work)
{
    ResetLastError();
    const CString url = CompleteUrlScheme(strURL, schemeFtp);
    FtpTarget target;
    CString server;
    m_nProtocol = 1;
    m_strURL = url;
    // Neither flag asks for escapes to be decoded, so "%5C" reaches ChangeFtpFolder as written.
    if (!CrackUrl(url, server, target.strObject, ICU_NO_ENCODE | ICU_BROWSER_MODE)) {
        m_dwLastError = ERROR_INTERNET_INVALID_URL;
        m_strLastError = FormatNumber("Could not create FTP connection: %u", m_dwLastError);
        return resultNoConnection;
    }
    // "/pub/files/a.zip" gives the folder "/pub/files" and the name "a.zip"; "/a.zip" gives an
    // empty folder.
    const int slash = target.strObject.ReverseFind('/');
    target.strFileName = slash < 0 ? target.strObject : target.strObject.Mid(slash + 1);
    target.strFolder = slash < 0 ? target.strObject : target.strObject.Left(slash);
    m_strServer = server;
    m_strRemoteFileName = target.strFileName;
    if (m_bCancel)
        return resultCancelled;

    BOOL failed = FALSE;
    std::unique_ptr<CQZWinInetInternetSession> session(
        CreateSession(failed, kAgent, kFtpContext, nTimeout, strProxyServer));
    if (!session || failed)
        return resultNoSession;
    int code = 0;
    {
        // The inner block destroys the connection before the session it belongs to is closed.
        std::unique_ptr<CFtpConnection> connection(
            CreateFtpConnection(code, *session, server, strUserName, strPassword, nPort, bPassive));
        if (connection && code == 0)
            code = work(*connection, target);
    }
    // A cancel seen only by the session's callback leaves code at 0 and is turned into a result
    // here.
    if (code == 0 && session->m_bCancel) {
        m_dwLastError = ERROR_INTERNET_OPERATION_CANCELLED;
        code = resultCancelled;
    }
    // Switched off first so that closing the session sends no more notices to the owner.
    session->EnableStatusCallback(FALSE);
    session->Close();
    return code == 0 && m_bCancel ? resultCancelled : code;
}

// A missing file is not an error: the result is 0 and size stays -1. size is also -1 when the
// operation fails.
int CQZWinInetFunctions::FtpGetFileSize(const CString& strURL, LONGLONG& size, const CString& strUserName,
                                        const CString& strPassword, const CString& strProxyServer, int nPort,
                                        int nTimeout, BOOL bPassive)
{
    size = -1;
    return RunFtpOperation(strURL, strUserName, strPassword, strProxyServer, nPort, nTimeout, bPassive,
                           [&](CFtpConnection& connection, const FtpTarget& target) {
                               BOOL found = FALSE;
                               const ULONGLONG length = FindFtpFileSize(connection, target.strObject, found);
                               size = found ? static_cast<LONGLONG>(length) : -1;
                               return 0;
                           });
}

int CQZWinInetFunctions::FtpDownload(const CString& strURL, const CString& strDestination, const CString& strUserName,
                                     const CString& strPassword, const CString& strProxyServer, int nPort, int nTimeout,
                                     int nMode, BOOL bPassive)
{
    return RunFtpOperation(strURL, strUserName, strPassword, strProxyServer, nPort, nTimeout, bPassive,
                           [&](CFtpConnection& connection, const FtpTarget& target) {
                               BOOL found = FALSE;
                               // The size feeds the progress display and the check for a short
                               // transfer. If it is not found, the download is still tried with an
                               // unknown total.
                               const ULONGLONG size = FindFtpFileSize(connection, target.strObject, found);
                               int code = 0;
                               // The cast holds because RunFtpOperation creates each connection
                               // from a CQZWinInetInternetSession. The file is released when this
                               // function ends, before its connection.
                               std::unique_ptr<CInternetFile> file(
                                   OpenFtpFile(code, *static_cast<CQZWinInetInternetSession*>(connection.GetSession()),
                                               connection, target, nMode));
                               // A cancel may return 0 here; RunFtpOperation turns that into
                               // resultCancelled.
                               if (!file || code != 0 || m_bCancel)
                                   return code;
                               return SaveToFile(*file, strDestination, size, found, FALSE);
                           });
}
