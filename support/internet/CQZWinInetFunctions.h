// The internet worker behind the HTTP and FTPWI libraries. A script function
// builds one on its stack (a subclass whose OnStatus reports progress),
// sets the certificate option, runs one operation, reads the error number,
// the HTTP status and, after a submit, the response text, and destroys it.
//
// Every operation makes its own WinINet session, connection and request or
// file, synchronously on the calling thread, and closes them before it
// returns. Failures come back as result codes (see Result), never as
// exceptions.
#pragma once

#include "platform/afx/Afx.h"

#include <functional>
#include <string>

class CHttpConnection;
class CHttpFile;
class CFtpConnection;
class CInternetException;
class CInternetFile;
class CQZWinInetInternetSession;

// What a request logs in with: the server's and the proxy's user name and
// password, each left out when empty.
struct InternetCredentials
{
    CString strUserName;
    CString strPassword;
    CString strProxyUserName;
    CString strProxyPassword;
};

class CQZWinInetFunctions
{
public:
    enum Result {
        resultOK = 0,
        resultNoSession = 1,
        resultNoConnection = 2,
        resultRequest = 3,
        resultSend = 4,
        resultLocalFile = 5,
        resultHttpStatus = 6,
        resultRead = 7,
        resultWrite = 8,
        resultCancelled = 9,
        resultFtpFile = 11,
        resultMemory = 12,
        resultProxyUserName = 13,
        resultProxyPassword = 14,
    };

    // The answer of a submit is collected up to this many bytes.
    static const ULONGLONG kMaxResponseBytes = 64ULL * 1024 * 1024;

    CQZWinInetFunctions();
    virtual ~CQZWinInetFunctions();
    CQZWinInetFunctions(const CQZWinInetFunctions&) = delete;
    CQZWinInetFunctions& operator=(const CQZWinInetFunctions&) = delete;

    // Progress: connection notices (zeros and a message), "Initializing..."
    // before each HTTP attempt (0 cancels it), and the byte counts of a
    // transfer (message empty). Nonzero to go on; a hook that wants a
    // transfer stopped sets m_bCancel.
    virtual int OnStatus(ULONGLONG total, ULONGLONG done, double rate, DWORD secondsLeft, const CString& strTimeLeft,
                         const CString& strMessage);

    // The size behind the URL: the Content-Length of a status-200 answer,
    // -1 when it has none. Nothing of the body is read.
    int HttpGetFileSize(const CString& strURL, LONGLONG& size, const InternetCredentials& credentials,
                        const CString& strProxyServer, int nPort, int nTimeout, int nMode, BOOL bSecure);
    // Names and values alternately, sent URL-encoded as the body of a POST
    // or as the query of a GET; the answer's body lands in m_strResponse.
    int HttpSubmit(const CString& strURL, const CStringList& values, const InternetCredentials& credentials,
                   const CString& strProxyServer, int nPort, int nTimeout, BOOL bGet, BOOL bSecure);
    // The body saved to the file. It is written under a temporary name
    // beside the destination and takes its place on success; a file that
    // stood there survives a failure, and where none stood the part
    // received is kept.
    int HttpDownload(const CString& strURL, const CString& strDestination, const InternetCredentials& credentials,
                     const CString& strProxyServer, int nPort, int nTimeout, int nMode, BOOL bSecure);
    // Whether the URL answers with status 200 (plain HTTP only).
    BOOL HttpTestConnection(const CString& strURL, const InternetCredentials& credentials,
                            const CString& strProxyServer, int nPort, int nTimeout);

    // The size of a remote file, -1 when it is not there or cannot be asked.
    int FtpGetFileSize(const CString& strURL, LONGLONG& size, const CString& strUserName, const CString& strPassword,
                       const CString& strProxyServer, int nPort, int nTimeout, BOOL bPassive);
    // The remote file saved; nothing of a failed or cancelled transfer stays,
    // and a file that stood at the destination survives it.
    int FtpDownload(const CString& strURL, const CString& strDestination, const CString& strUserName,
                    const CString& strPassword, const CString& strProxyServer, int nPort, int nTimeout, int nMode,
                    BOOL bPassive);

    // Nonzero when the system reports a connection; fills the six flags.
    BOOL GetConnectionState();

    // The system's automatic proxy answer for the URL ("PROXY h:p; DIRECT"),
    // or the URL itself when there is none. Virtual so that a test program
    // can stand in for a machine's configuration.
    virtual CString GetProxyForUrl(const CString& strURL);

    // A session for one operation; bFailed when it could not be made.
    CQZWinInetInternetSession* CreateSession(BOOL& bFailed, LPCTSTR pszAgent, DWORD_PTR dwContext, int nTimeout,
                                             const CString& strProxy);
    void StoreInternetException(CInternetException* pException);
    void ResetLastError();

    // The copy loops: pieces of 1024 bytes with progress reports. A body
    // that ends before a known total is a read failure.
    int WriteInternetFileToDisk(CInternetFile& file, const CString& strDestination, ULONGLONG total, BOOL bTotalKnown);
    int ReadInternetFileToMemory(CInternetFile& file, std::string& bytes, ULONGLONG total, BOOL bTotalKnown);

    CString m_strResponse;
    int m_bAutoProxyDetection = 1;
    int m_bCancel = 0;
    CString m_strLastError;
    DWORD m_dwLastError = 0;
    DWORD m_dwHttpStatus = 200;
    CString m_strServerResponse;
    DWORD m_dwServerResponseCode = 0;
    CString m_strURL;
    CString m_strServer;
    CString m_strRemoteFileName;
    int m_nProtocol = 0;  // 0 HTTP, 1 FTP
    DWORD m_dwModem = 0, m_dwLAN = 0, m_dwProxy = 0, m_dwRasInstalled = 0, m_dwOffline = 0, m_dwConfigured = 0;
    // Whether login and certificate problems may show the system's dialogs;
    // without them a dialog counts as cancelled.
    int m_bPromptsAllowed = 1;
    int m_bIgnoreInvalidCertificate = 0;

private:
    struct HttpOperation;
    int RunHttpAttempts(const HttpOperation& operation, const std::function<int(CHttpFile&)>& work);
    // A GET with the login handling; work gets a status-200 answer with its
    // Content-Length (found or not).
    int RunHttpGet(const CString& strURL, const InternetCredentials& credentials, const CString& strProxyServer,
                   int nPort, int nTimeout, int nMode, BOOL bSecure,
                   const std::function<int(CHttpFile&, ULONGLONG, BOOL)>& work);
    int RunHttpAttempt(const HttpOperation& operation, const CString& strCandidate, const CString& strSavedURL,
                       const std::function<int(CHttpFile&)>& work);
    CHttpConnection* CreateHttpConnection(int& nCode, CQZWinInetInternetSession& session, const CString& strServer,
                                          int nPort);
    CHttpFile* OpenHttpFile(int& nCode, CQZWinInetInternetSession& session, CHttpConnection& connection,
                            const CString& strObject, const HttpOperation& operation);
    int SendRequestWithRetry(CHttpFile& file, const InternetCredentials& credentials);
    int HandleRequestStatus(BOOL& bDone, DWORD dwStatusOrError, CHttpFile& file, const InternetCredentials& credentials,
                            int nDefaultCode);
    int SetLoginOptions(CHttpFile& file, const InternetCredentials& credentials, BOOL bProxy);
    DWORD ShowErrorDialog(CHttpFile& file, DWORD dwError);
    int PostFormAndReadResponse(CHttpFile& file, const CString& strFormData, const InternetCredentials& credentials);
    int TestConnectionWork(CHttpFile& file);
    ULONGLONG GetContentLength(CHttpFile& file, BOOL& bFound);
    int FinishStatus(int nCode);

    int CopyInternetFile(CInternetFile& file, ULONGLONG total, BOOL bTotalKnown,
                         const std::function<int(const char*, UINT)>& sink);
    int SaveToFile(CInternetFile& file, const CString& strDestination, ULONGLONG total, BOOL bTotalKnown,
                   BOOL bKeepPartialWhereNoneStood);
    int StoreSystemError(DWORD dwError, int nCode);

    struct FtpTarget;
    int RunFtpOperation(const CString& strURL, const CString& strUserName, const CString& strPassword,
                        const CString& strProxyServer, int nPort, int nTimeout, BOOL bPassive,
                        const std::function<int(CFtpConnection&, const FtpTarget&)>& work);
    BOOL CrackUrl(const CString& strURL, CString& strServer, CString& strObject, DWORD dwFlags);
    CFtpConnection* CreateFtpConnection(int& nCode, CQZWinInetInternetSession& session, const CString& strServer,
                                        const CString& strUserName, const CString& strPassword, int nPort,
                                        BOOL bPassive);
    void ChangeFtpFolder(CFtpConnection& connection, const CString& strFolder, CString& strPrevious);
    ULONGLONG FindFtpFileSize(CFtpConnection& connection, const CString& strPath, BOOL& bFound);
    CInternetFile* OpenFtpFile(int& nCode, CQZWinInetInternetSession& session, CFtpConnection& connection,
                               const FtpTarget& target, int nMode);
};

// The configuration script at strScriptURL run for a URL of the host, through
// the system's auto-proxy library: its answer, empty when there is none. The
// script is fetched into a temporary file, deleted afterwards.
CString EvaluateProxyScript(const CString& strScriptURL, const CString& strURL, const CString& strHost);

// The system's message for an error number (WinINet's own table first for
// 12000 to 12175), with its line end; empty when there is none.
CString GetInternetErrorText(DWORD dwError);
