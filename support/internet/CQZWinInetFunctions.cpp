// State, sessions, errors and the HTTP operations of the internet worker.
#include "support/internet/CQZWinInetFunctions.h"

#include "platform/afx/AfxParseURL.h"
#include "platform/afx/CHttpConnection.h"
#include "platform/afx/CHttpFile.h"
#include "platform/afx/CInternetException.h"
#include "platform/afxwin/CWinApp.h"
#include "platform/afxwin/CWnd.h"
#include "support/internet/CQZWinInetInternetSession.h"
#include "support/internet/FormData.h"
#include "support/internet/InternetResultCodes.h"
#include "support/internet/ProxyEntries.h"
#include "support/internet/TransferProgress.h"

#include <memory>

namespace {

const char kAgent[] = "Quorvela 8.0";
const char kFormHeader[] = "Content-Type: application/x-www-form-urlencoded";
// Bounds the resends, so a server that refuses the login every time cannot hold the caller in the
// loop.
const int kMaxSends = 10;
// Differs from 0 so the attempt loop can start, and lets a cancellation before any request be told
// from a finished attempt.
const int kNotTried = -1;

const DWORD kSecureFlags = 0x84C0F000;
const DWORD kPlainFlags = 0xA4400000;
// Goes into the flags a request is opened with and again into its security option.
const DWORD kIgnoreCertificateFlags = 0x180;

// The format must hold exactly one integer conversion.
CString FormatNumber(LPCTSTR format, unsigned long number)
{
    CString text;
    text.Format(format, number);
    return text;
}

}  // namespace

// What one HTTP operation asks of the attempt loop.
struct CQZWinInetFunctions::HttpOperation
{
    CString strURL;
    InternetCredentials credentials;
    // A proxy named here turns automatic detection off for the operation.
    CString strProxyServer;
    int nPort;
    // In seconds; 0 sets no timeouts.
    int nTimeout;
    // Nonzero asks for an ASCII transfer, 0 for a binary one.
    int nMode;
    BOOL bSecure;
    int nVerb;
    // TRUE sends the request as part of opening it; FALSE leaves sending to the work, as
    // HttpSubmit needs for its form body.
    BOOL bSend;
    DWORD_PTR dwSessionContext;
    CString strQuery;      // form data appended to every attempt's URL
    BOOL bConnectionTest;  // no "Initializing...", never 12017
};

CQZWinInetFunctions::CQZWinInetFunctions() = default;

CQZWinInetFunctions::~CQZWinInetFunctions() = default;

// The default lets the operation go on; an override that returns 0 at the start of an attempt
// cancels it.
int CQZWinInetFunctions::OnStatus(ULONGLONG, ULONGLONG, double, DWORD, const CString&, const CString&)
{
    return 1;
}

void CQZWinInetFunctions::ResetLastError()
{
    m_dwLastError = 0;
    // 200 also stands for "no status seen yet": FinishStatus then leaves a failure's own code
    // alone.
    m_dwHttpStatus = 200;
    m_strServerResponse.Empty();
    m_strLastError.Empty();
    m_dwServerResponseCode = 0;
}

// Takes over the exception and deletes it, so a caller must not touch the pointer afterwards and
// should build its message from m_dwLastError.
void CQZWinInetFunctions::StoreInternetException(CInternetException* pException)
{
    m_dwLastError = pException->m_dwError;
    m_strServerResponse.Empty();
    // This error means the server sent an explanation of its own, which WinINet hands out
    // separately.
    if (m_dwLastError == ERROR_INTERNET_EXTENDED_ERROR) {
        m_dwServerResponseCode = 0;
        char text[1025] = {};
        DWORD length = sizeof(text) - 1;
        if (::InternetGetLastResponseInfoA(&m_dwServerResponseCode, text, &length))
            m_strServerResponse = CString(text, static_cast<int>(length < sizeof(text) ? length : sizeof(text) - 1));
    }
    pException->Delete();
}

// The caller owns the session returned. A WinINet exception gives null, with bFailed set and the
// error stored.
CQZWinInetInternetSession* CQZWinInetFunctions::CreateSession(BOOL& bFailed, LPCTSTR pszAgent, DWORD_PTR dwContext,
                                                              int nTimeout, const CString& strProxy)
{
    bFailed = FALSE;
    // Held here until everything is set, so an exception from an option also frees the session.
    std::unique_ptr<CQZWinInetInternetSession> session;
    try {
        // Without a proxy of its own the session follows the system's Internet settings.
        if (strProxy.IsEmpty())
            session.reset(
                new CQZWinInetInternetSession(pszAgent, dwContext, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
        else
            session.reset(
                new CQZWinInetInternetSession(pszAgent, dwContext, INTERNET_OPEN_TYPE_PROXY, strProxy, nullptr, 0));
        // Set before the status callback is enabled, so no status call arrives while the session
        // has no owner.
        session->m_pOwner = this;
        session->EnableStatusCallback(TRUE);
        if (nTimeout != 0) {
            // WinINet counts in milliseconds: 30 seconds become 30000.
            const DWORD milliseconds = static_cast<DWORD>(nTimeout) * 1000;
            session->SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, milliseconds);
            session->SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, milliseconds);
            session->SetOption(INTERNET_OPTION_SEND_TIMEOUT, milliseconds);
        }
    } catch (CInternetException* e) {
        StoreInternetException(e);
        m_strLastError = FormatNumber("Could not create Internet session: %u", m_dwLastError);
        bFailed = TRUE;
        return nullptr;
    }
    return session.release();
}

BOOL CQZWinInetFunctions::GetConnectionState()
{
    // Cleared first, so a FALSE answer leaves nothing over from an earlier call.
    m_dwModem = m_dwLAN = m_dwProxy = m_dwRasInstalled = m_dwOffline = m_dwConfigured = 0;
    DWORD flags = 0;
    if (!::InternetGetConnectedState(&flags, 0))
        return FALSE;
    // Each member keeps the masked bit itself, so test it for nonzero and not for 1: a LAN
    // connection gives 2.
    m_dwModem = flags & INTERNET_CONNECTION_MODEM;
    m_dwLAN = flags & INTERNET_CONNECTION_LAN;
    m_dwProxy = flags & INTERNET_CONNECTION_PROXY;
    m_dwRasInstalled = flags & INTERNET_RAS_INSTALLED;
    m_dwOffline = flags & INTERNET_CONNECTION_OFFLINE;
    m_dwConfigured = flags & INTERNET_CONNECTION_CONFIGURED;
    return TRUE;
}

// Gives the system's text for an error code, or an empty string when none is found.
CString GetInternetErrorText(DWORD dwError)
{
    HMODULE wininet = nullptr;
    DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    // WinINet's messages are in its own library, not in the system table. Loading it as a data
    // file gives access to them without running its code; if that fails, only the system table is
    // searched.
    if (dwError >= 12000 && dwError <= 12175) {
        wininet = ::LoadLibraryExA("WinINet.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (wininet != nullptr)
            flags |= FORMAT_MESSAGE_FROM_HMODULE;
    }
    // FormatMessageA allocates the text and writes its address here, hence the cast; the buffer
    // has to go back through LocalFree.
    char* buffer = nullptr;
    const DWORD length =
        ::FormatMessageA(flags, wininet, dwError, LANG_USER_DEFAULT, reinterpret_cast<char*>(&buffer), 0, nullptr);
    CString text;
    if (length != 0 && buffer != nullptr)
        text = CString(buffer, static_cast<int>(length));
    if (buffer != nullptr)
        ::LocalFree(buffer);
    if (wininet != nullptr)
        ::FreeLibrary(wininet);
    return text;
}

// --- HTTP ------------------------------------------------------------------

int CQZWinInetFunctions::RunHttpAttempts(const HttpOperation& operation, const std::function<int(CHttpFile&)>& work)
{
    ResetLastError();
    const int scheme = operation.bSecure ? schemeHttps : schemeHttp;
    // Kept apart from the candidates, since each attempt needs the address asked for as well as
    // the proxy entry.
    const CString savedURL = CompleteUrlScheme(operation.strURL, scheme);
    CString answer = savedURL;
    if (operation.strProxyServer.IsEmpty() && m_bAutoProxyDetection)
        answer = GetProxyForUrl(savedURL);
    CStringList candidates;
    SplitProxyCandidates(answer, candidates);
    // Guarantees the loop below one candidate when the split yields nothing.
    if (candidates.IsEmpty())
        candidates.AddTail(savedURL);

    // Candidates are tried in order until one returns 0. Any other result moves on to the next, so
    // after a complete failure the code and the stored error are those of the last attempt.
    int result = kNotTried;
    POSITION pos = candidates.GetHeadPosition();
    while (pos != nullptr && result != 0 && !m_bCancel)
        result = RunHttpAttempt(operation, candidates.GetNext(pos), savedURL, work);
    // A cancellation overrides success and "not tried", but a failure that had already happened
    // keeps its own code.
    if (m_bCancel && (result == 0 || result == kNotTried))
        result = resultCancelled;
    if (result == resultCancelled && !operation.bConnectionTest)
        m_dwLastError = ERROR_INTERNET_OPERATION_CANCELLED;
    return result;
}

// Runs the whole chain for one candidate: parse, session, connection, request, work, close. It
// returns 0 on success and kNotTried when the cancellation came before a session was made.
int CQZWinInetFunctions::RunHttpAttempt(const HttpOperation& operation, const CString& strCandidate,
                                        const CString& strSavedURL, const std::function<int(CHttpFile&)>& work)
{
    // Clears what the previous candidate left, so its error cannot be taken for this one's.
    ResetLastError();
    const ProxyAttempt attempt =
        ParseProxyResult(strCandidate, strSavedURL, operation.strProxyServer, operation.nPort, operation.bSecure);
    const CString url = AppendQuery(CompleteUrlScheme(attempt.strURL, operation.bSecure ? schemeHttps : schemeHttp),
                                    operation.strQuery);
    DWORD service = 0;
    CString server, object;
    INTERNET_PORT urlPort = 0;
    const BOOL parsed = AfxParseURL(url, service, server, object, urlPort);
    // The name is what follows the last slash: "/files/a.zip" gives "a.zip", and an object without
    // a slash is kept whole.
    const int slash = object.ReverseFind('/');
    // Stored before the parse result is tested, because the error texts here and in OpenHttpFile
    // quote the remote file name.
    m_strURL = url;
    m_strServer = server;
    m_strRemoteFileName = slash < 0 ? object : object.Mid(slash + 1);
    m_nProtocol = 0;
    if (!parsed) {
        m_dwLastError = ERROR_INTERNET_INVALID_URL;
        m_strLastError = "Could not open HTTP file: " + m_strRemoteFileName;
        return resultRequest;
    }
    // The flag belongs to the worker, not to this attempt, so a 0 from OnStatus also keeps
    // RunHttpAttempts from trying further candidates.
    if (!operation.bConnectionTest && OnStatus(0, 0, 0.0, 0, CString(), "Initializing...") == 0)
        m_bCancel = 1;
    if (m_bCancel)
        return kNotTried;

    BOOL failed = FALSE;
    // Declared outside the try block, so it outlives the connection and the file made inside; both
    // are gone before the session is closed.
    std::unique_ptr<CQZWinInetInternetSession> session(
        CreateSession(failed, kAgent, operation.dwSessionContext, operation.nTimeout, attempt.strProxy));
    if (!session || failed)
        return resultNoSession;
    int result = 0;
    try {
        // The file is declared after the connection and is therefore destroyed before it.
        std::unique_ptr<CHttpConnection> connection(CreateHttpConnection(result, *session, server, attempt.nPort));
        std::unique_ptr<CHttpFile> file;
        // Each step needs the pointer and a code of 0, because the helpers can return an object
        // together with a failure code; the unique_ptr then still frees it.
        if (connection && result == 0 && !m_bCancel)
            file.reset(OpenHttpFile(result, *session, *connection, object, operation));
        if (file && result == 0 && !m_bCancel)
            result = work(*file);
    } catch (CInternetException* e) {
        // Only the connection test lets a failure out of its own work.
        StoreInternetException(e);
        m_strLastError = FormatNumber("Could not create Internet session: %u", m_dwLastError);
        result = resultNoSession;
    }
    // The session has a cancel flag of its own. When it was raised during the work, a result of 0
    // must not pass for success.
    if (result == 0 && session->m_bCancel) {
        if (!operation.bConnectionTest)
            m_dwLastError = ERROR_INTERNET_OPERATION_CANCELLED;
        result = resultCancelled;
    }
    // Switched off before closing, so the closing itself sends no status calls to the owner.
    session->EnableStatusCallback(FALSE);
    session->Close();
    return result;
}

// The caller owns the connection and must look at nCode as well: a cancelled session returns a
// usable pointer with resultCancelled.
CHttpConnection* CQZWinInetFunctions::CreateHttpConnection(int& nCode, CQZWinInetInternetSession& session,
                                                           const CString& strServer, int nPort)
{
    nCode = 0;
    CHttpConnection* connection = nullptr;
    try {
        connection = session.GetHttpConnection(strServer, static_cast<INTERNET_PORT>(nPort));
    } catch (CInternetException* e) {
        StoreInternetException(e);
        m_strLastError = FormatNumber("Could not create HTTP connection: %u", m_dwLastError);
        nCode = resultNoConnection;
    }
    // Null without an exception brings no WinINet error, so the result code is stored as the last
    // error in its place.
    if (connection == nullptr && nCode == 0) {
        m_dwLastError = resultNoConnection;
        m_strLastError = "Could not create HTTP connection";
        nCode = resultNoConnection;
    }
    if (nCode == 0 && session.m_bCancel)
        nCode = resultCancelled;
    return connection;
}

// Opens the request and, when the operation says so, sends it with login retries. The caller owns
// the file even when nCode reports a failure.
CHttpFile* CQZWinInetFunctions::OpenHttpFile(int& nCode, CQZWinInetInternetSession& session,
                                             CHttpConnection& connection, const CString& strObject,
                                             const HttpOperation& operation)
{
    // HttpSubmit relies on this: its request is still unsent when its work tests the status for
    // 200.
    m_dwHttpStatus = 200;
    nCode = 0;
    DWORD flags = operation.bSecure ? kSecureFlags : kPlainFlags;
    if (m_bIgnoreInvalidCertificate)
        flags |= kIgnoreCertificateFlags;
    flags |= operation.nMode != 0 ? INTERNET_FLAG_TRANSFER_ASCII : INTERNET_FLAG_TRANSFER_BINARY;
    // WinINet reads this list up to the null entry.
    LPCTSTR acceptTypes[] = {"*/*", nullptr};
    CHttpFile* file = nullptr;
    try {
        file = connection.OpenRequest(operation.nVerb, strObject, nullptr, 2, acceptTypes, nullptr, flags);
        // Wine's requests do not take these from their session.
        if (file != nullptr && operation.nTimeout != 0) {
            const DWORD milliseconds = static_cast<DWORD>(operation.nTimeout) * 1000;
            file->SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, milliseconds);
            file->SetOption(INTERNET_OPTION_SEND_TIMEOUT, milliseconds);
        }
        if (file != nullptr && m_bIgnoreInvalidCertificate) {
            DWORD security = 0;
            // The present flags are read first and added to, so the other security settings
            // survive.
            file->QueryOption(INTERNET_OPTION_SECURITY_FLAGS, security);
            file->SetOption(INTERNET_OPTION_SECURITY_FLAGS, security | kIgnoreCertificateFlags);
        }
    } catch (CInternetException* e) {
        StoreInternetException(e);
        m_strLastError = FormatNumber("Could not HTTP file: %u", m_dwLastError);
        nCode = resultRequest;
    }
    // Covers a null that came without an exception; after an exception nCode is already set and
    // the stored error is kept.
    if (file == nullptr && nCode == 0) {
        m_dwLastError = resultRequest;
        m_strLastError = "Could not open HTTP file: " + m_strRemoteFileName;
        nCode = resultRequest;
    }
    if (file != nullptr && nCode == 0 && operation.bSend)
        nCode = SendRequestWithRetry(*file, operation.credentials);
    // Checked last, so a cancellation only replaces success and not a failure from opening or
    // sending.
    if (nCode == 0 && session.m_bCancel)
        nCode = resultCancelled;
    return file;
}

// A status other than 200 decides the code, unless a login option could
// not even be set.
int CQZWinInetFunctions::FinishStatus(int nCode)
{
    if (m_dwHttpStatus == 200 || nCode == resultSend || nCode == resultProxyUserName || nCode == resultProxyPassword)
        return nCode;
    // From here on the status wins over the code passed in, so even a code of 0 becomes whatever
    // the status maps to.
    m_strLastError = FormatNumber("Incorrect HTTP status returned by server: %d", m_dwHttpStatus);
    return MapHttpStatus(m_dwHttpStatus);
}

// Sends the request until HandleRequestStatus reports it done or kMaxSends is reached. When every
// login was refused, code is 0 but the status is still 401 or 407, and FinishStatus makes the
// final result from it.
int CQZWinInetFunctions::SendRequestWithRetry(CHttpFile& file, const InternetCredentials& credentials)
{
    int code = 0;
    BOOL done = FALSE;
    for (int send = 0; send < kMaxSends && !done; ++send) {
        done = TRUE;
        try {
            // sizeof counts the terminating zero, which must not become part of the header.
            file.SendRequest(kFormHeader, sizeof(kFormHeader) - 1);
            file.QueryInfoStatusCode(m_dwHttpStatus);
            // Statuses and WinINet errors share one switch; they cannot be confused, as statuses
            // have three digits and WinINet's errors start at 12000. The default is 0 here because
            // FinishStatus judges the status, while the exception path passes resultRequest.
            code = HandleRequestStatus(done, m_dwHttpStatus, file, credentials, 0);
        } catch (CInternetException* e) {
            StoreInternetException(e);
            m_strLastError = FormatNumber("Send request failed: %u", m_dwLastError);
            code = HandleRequestStatus(done, m_dwLastError, file, credentials, resultRequest);
        }
    }
    return FinishStatus(code);
}

int CQZWinInetFunctions::SetLoginOptions(CHttpFile& file, const InternetCredentials& credentials, BOOL bProxy)
{
    const CString& user = bProxy ? credentials.strProxyUserName : credentials.strUserName;
    const CString& password = bProxy ? credentials.strProxyPassword : credentials.strPassword;
    // The table refers to the strings in credentials without copying them. A server login reports
    // resultSend for either part, while a proxy login has a code for each.
    const struct
    {
        const CString& value;
        DWORD option;
        int failure;
    } options[] = {
        {user, bProxy ? DWORD(INTERNET_OPTION_PROXY_USERNAME) : DWORD(INTERNET_OPTION_USERNAME),
         bProxy ? resultProxyUserName : resultSend},
        {password, bProxy ? DWORD(INTERNET_OPTION_PROXY_PASSWORD) : DWORD(INTERNET_OPTION_PASSWORD),
         bProxy ? resultProxyPassword : resultSend},
    };
    for (const auto& option : options) {
        // A part left empty is not set, so a user name without a password still goes through.
        if (option.value.IsEmpty())
            continue;
        // The length passed includes the terminating zero.
        if (!file.SetOption(option.option, const_cast<LPTSTR>(option.value.GetString()),
                            static_cast<DWORD>(option.value.GetLength() + 1))) {
            // Read at once, before another call can replace it.
            m_dwLastError = ::GetLastError();
            return option.failure;
        }
    }
    return 0;
}

DWORD CQZWinInetFunctions::ShowErrorDialog(CHttpFile& file, DWORD dwError)
{
    // Answers as if the user had cancelled, which makes HandleRequestStatus stop resending.
    if (!m_bPromptsAllowed)
        return ERROR_CANCELLED;
    CWnd* mainWindow = AfxGetMainWnd();
    // Falls back to the desktop when there is no main window or its handle does not exist yet.
    const HWND parent = mainWindow != nullptr && mainWindow->GetSafeHwnd() != nullptr ? mainWindow->GetSafeHwnd()
                                                                                      : ::GetDesktopWindow();
    return file.ErrorDlg(parent, dwError,
                         FLAGS_ERROR_UI_FILTER_FOR_ERRORS | FLAGS_ERROR_UI_FLAGS_CHANGE_OPTIONS |
                             FLAGS_ERROR_UI_FLAGS_GENERATE_DATA);
}

// Decides what follows one send. bDone FALSE asks the caller's loop to send again; the return
// value counts as the code when the loop ends.
int CQZWinInetFunctions::HandleRequestStatus(BOOL& bDone, DWORD dwStatusOrError, CHttpFile& file,
                                             const InternetCredentials& credentials, int nDefaultCode)
{
    bDone = TRUE;
    switch (dwStatusOrError) {
    case HTTP_STATUS_OK:
        // Wipes the error of an earlier send that was retried, so a late success leaves none
        // behind.
        m_dwLastError = 0;
        m_dwServerResponseCode = 0;
        return 0;
    case HTTP_STATUS_DENIED:
    case HTTP_STATUS_PROXY_AUTH_REQ: {
        // 407 comes from the proxy and uses the proxy's login; 401 comes from the server and uses
        // the other pair.
        const BOOL proxy = dwStatusOrError == HTTP_STATUS_PROXY_AUTH_REQ;
        const CString& user = proxy ? credentials.strProxyUserName : credentials.strUserName;
        const CString& password = proxy ? credentials.strProxyPassword : credentials.strPassword;
        // Stored credentials go first and no dialog is shown. Only a failure to set them ends the
        // loop; otherwise the request is sent again with the login in place.
        if (!user.IsEmpty() || !password.IsEmpty()) {
            const int failure = SetLoginOptions(file, credentials, proxy);
            bDone = failure != 0;
            return failure;
        }
        const DWORD answer = ShowErrorDialog(file, proxy ? ERROR_INTERNET_INCORRECT_PASSWORD : 0);
        // Any other answer from the dialog means another send. The 0 returned is not a success,
        // since the 401 or 407 still held is mapped by FinishStatus.
        bDone = answer == 0 || answer == ERROR_CANCELLED;
        return 0;
    }
    case ERROR_INTERNET_CLIENT_AUTH_CERT_NEEDED:
    case ERROR_INTERNET_INVALID_CA: {
        // With certificates ignored, the request is given the flags again and resent without a
        // prompt; kMaxSends ends it if the error persists.
        if (dwStatusOrError == ERROR_INTERNET_INVALID_CA && m_bIgnoreInvalidCertificate) {
            DWORD security = 0;
            file.QueryOption(INTERNET_OPTION_SECURITY_FLAGS, security);
            file.SetOption(INTERNET_OPTION_SECURITY_FLAGS, security | kIgnoreCertificateFlags);
            bDone = FALSE;
            return 0;
        }
        if (ShowErrorDialog(file, dwStatusOrError) == ERROR_CANCELLED)
            return resultRequest;
        bDone = FALSE;
        return 0;
    }
    default: return nDefaultCode;
    }
}

// The 0 returned means a length only when bFound is TRUE; a missing or unreadable header also
// gives 0.
ULONGLONG CQZWinInetFunctions::GetContentLength(CHttpFile& file, BOOL& bFound)
{
    bFound = FALSE;
    CString value;
    ULONGLONG length = 0;
    if (!file.QueryInfo(HTTP_QUERY_CONTENT_LENGTH, value) || !ParseContentLength(value, length))
        return 0;
    bFound = TRUE;
    return length;
}

// Common path of size query and download. The request is sent while it is opened, so the work
// starts with the status known and the headers in.
int CQZWinInetFunctions::RunHttpGet(const CString& strURL, const InternetCredentials& credentials,
                                    const CString& strProxyServer, int nPort, int nTimeout, int nMode, BOOL bSecure,
                                    const std::function<int(CHttpFile&, ULONGLONG, BOOL)>& work)
{
    const HttpOperation operation{strURL,   credentials, strProxyServer, nPort,
                                  nTimeout, nMode,       bSecure,        CHttpConnection::HTTP_VERB_GET,
                                  TRUE,     2,           CString(),      FALSE};
    return RunHttpAttempts(operation, [&](CHttpFile& file) {
        if (m_bCancel || m_dwHttpStatus != 200)
            return 0;
        BOOL found = FALSE;
        const ULONGLONG length = GetContentLength(file, found);
        return work(file, length, found);
    });
}

int CQZWinInetFunctions::HttpGetFileSize(const CString& strURL, LONGLONG& size, const InternetCredentials& credentials,
                                         const CString& strProxyServer, int nPort, int nTimeout, int nMode,
                                         BOOL bSecure)
{
    return RunHttpGet(strURL, credentials, strProxyServer, nPort, nTimeout, nMode, bSecure,
                      [&](CHttpFile&, ULONGLONG length, BOOL bFound) {
                          // Reached only after a good answer, so on failure the caller's value
                          // stays untouched; -1 means the server named no length.
                          size = bFound ? static_cast<LONGLONG>(length) : -1;
                          return 0;
                      });
}

int CQZWinInetFunctions::HttpDownload(const CString& strURL, const CString& strDestination,
                                      const InternetCredentials& credentials, const CString& strProxyServer, int nPort,
                                      int nTimeout, int nMode, BOOL bSecure)
{
    return RunHttpGet(strURL, credentials, strProxyServer, nPort, nTimeout, nMode, bSecure,
                      [&](CHttpFile& file, ULONGLONG length, BOOL bFound) {
                          // A failed save counts as a failed attempt, so the next proxy candidate,
                          // if there is one, starts the download over.
                          return SaveToFile(file, strDestination, length, bFound, TRUE);
                      });
}

int CQZWinInetFunctions::HttpSubmit(const CString& strURL, const CStringList& values,
                                    const InternetCredentials& credentials, const CString& strProxyServer, int nPort,
                                    int nTimeout, BOOL bGet, BOOL bSecure)
{
    // The form data travels in one place only: in the URL for GET, in the request body for POST.
    const CString formData = BuildFormData(values);
    const HttpOperation operation{strURL,
                                  credentials,
                                  strProxyServer,
                                  nPort,
                                  nTimeout,
                                  0,
                                  bSecure,
                                  bGet ? CHttpConnection::HTTP_VERB_GET : CHttpConnection::HTTP_VERB_POST,
                                  FALSE,
                                  1,
                                  bGet ? formData : CString(),
                                  FALSE};
    const CString body = bGet ? CString() : formData;
    return RunHttpAttempts(operation, [&](CHttpFile& file) {
        // Nothing has been sent yet, so the 200 seen here is the value OpenHttpFile put there.
        if (m_bCancel || m_dwHttpStatus != 200)
            return 0;
        return PostFormAndReadResponse(file, body, credentials);
    });
}

// Sends the form and reads the answer within one loop, since a 401 or 407 means the same body must
// be sent again after the login is set. Unlike SendRequestWithRetry it shows no dialog.
int CQZWinInetFunctions::PostFormAndReadResponse(CHttpFile& file, const CString& strFormData,
                                                 const InternetCredentials& credentials)
{
    int code = 0;
    BOOL done = FALSE;
    for (int send = 0; send < kMaxSends && !done; ++send) {
        done = TRUE;
        try {
            file.SendRequest(kFormHeader, sizeof(kFormHeader) - 1,
                             strFormData.IsEmpty() ? nullptr : const_cast<LPTSTR>(strFormData.GetString()),
                             static_cast<DWORD>(strFormData.GetLength()));
            file.QueryInfoStatusCode(m_dwHttpStatus);
            if (m_dwHttpStatus == HTTP_STATUS_OK) {
                BOOL found = FALSE;
                const ULONGLONG total = GetContentLength(file, found);
                std::string bytes;
                code = ReadInternetFileToMemory(file, bytes, total, found);
                // Replaced only after a complete read, so a failed one leaves the earlier response
                // in place.
                if (code == 0)
                    m_strResponse = CString(bytes);
            } else if (m_dwHttpStatus == HTTP_STATUS_DENIED || m_dwHttpStatus == HTTP_STATUS_PROXY_AUTH_REQ) {
                code = SetLoginOptions(file, credentials, m_dwHttpStatus == HTTP_STATUS_PROXY_AUTH_REQ);
                done = code != 0;
            }
        } catch (CInternetException* e) {
            StoreInternetException(e);
            m_strLastError = FormatNumber("Send request failed: %u", m_dwLastError);
            // done is still TRUE at this point, so a transport error is not sent again.
            code = resultRequest;
        }
    }
    return FinishStatus(code);
}

int CQZWinInetFunctions::TestConnectionWork(CHttpFile& file)
{
    try {
        file.SendRequest();
        file.QueryInfoStatusCode(m_dwHttpStatus);
    } catch (CInternetException* e) {
        // Kept by hand instead of through StoreInternetException, so the server response fields
        // stay as they are.
        m_dwLastError = e->m_dwError;
        e->Delete();
        m_strLastError = FormatNumber("Send request failed: %u", m_dwLastError);
        return resultSend;
    }
    if (m_dwHttpStatus == HTTP_STATUS_OK)
        return 0;
    m_strLastError = FormatNumber("Incorrect HTTP status returned by server: %d", m_dwHttpStatus);
    // One code for every wrong status; the connection test does not go through MapHttpStatus here.
    return resultHttpStatus;
}

BOOL CQZWinInetFunctions::HttpTestConnection(const CString& strURL, const InternetCredentials& credentials,
                                             const CString& strProxyServer, int nPort, int nTimeout)
{
    const HttpOperation operation{strURL,   credentials, strProxyServer, nPort,
                                  nTimeout, 0,           FALSE,          CHttpConnection::HTTP_VERB_GET,
                                  TRUE,     2,           CString(),      TRUE};
    const int result = RunHttpAttempts(operation, [&](CHttpFile& file) {
        if (m_bCancel)
            return 0;
        return TestConnectionWork(file);
    });
    // The caller learns only yes or no; the cause stays in m_dwLastError and m_strLastError.
    return result == 0 && !m_bCancel;
}
