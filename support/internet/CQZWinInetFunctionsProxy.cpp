// Automatic proxy detection: the system's configuration script, run through
// the system's auto-proxy library, answers which proxies to try for a URL.
// Every failure leaves the URL itself as the answer (one direct attempt).
#include "support/internet/CQZWinInetFunctions.h"

#include "platform/afx/AfxParseURL.h"
#include "support/textfiles/CQZTextFile.h"

#include <urlmon.h>
#include <wininet.h>

namespace {

// Sizes the array in GetProxyForUrl and also serves as the limit for both writes in FindScriptUrl,
// which gets a bare pointer and can't measure it. The three must stay equal, or a long address
// could run past the array.
const DWORD kScriptUrlBufferSize = 10024;

// Passed by address to a function found at run time in jsproxy.dll, so the order and types of the
// fields are a binary contract that the compiler can't check.
struct ScriptBuffer
{
    DWORD dwStructSize;
    LPSTR lpszScriptBuffer;
    DWORD dwScriptBufferSize;
};

typedef BOOL(WINAPI* QueryOptionProc)(HINTERNET, DWORD, LPVOID, LPDWORD);
typedef BOOL(WINAPI* DetectAutoProxyUrlProc)(LPSTR, DWORD, DWORD);
typedef BOOL(WINAPI* InitializeAutoProxyProc)(DWORD, LPSTR, LPSTR, void*, ScriptBuffer*);
typedef BOOL(WINAPI* GetProxyInfoProc)(LPCSTR, DWORD, LPSTR, DWORD, LPSTR*, LPDWORD);
typedef BOOL(WINAPI* DeInitializeAutoProxyProc)(LPSTR, DWORD);

// Gives null when the module lacks the export, so callers test the result before calling. Nothing
// verifies that Proc matches the real function; a wrong signature or calling convention shows up
// only when the call is made.
template <typename Proc>
Proc Lookup(HMODULE module, LPCSTR name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

// A free temporary file name (the file itself is not kept).
CString TemporaryName()
{
    char folder[MAX_PATH + 1] = {};
    char name[MAX_PATH + 1] = {};
    ::GetTempPathA(MAX_PATH, folder);
    // With 0 as the number, Windows picks a unique name and creates the file to claim it, which is
    // why it is deleted below. Only the first three letters of the prefix are used, giving names
    // that begin with "QZW".
    if (::GetTempFileNameA(folder, "QZWIN", 0, name) == 0)
        return CString();
    ::SetFileAttributesA(name, FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(name);
    return name;
}

// The configuration script's address from the connection settings, or by
// asking the network (DHCP, DNS) when the settings say to detect it.
BOOL FindScriptUrl(char* buffer)
{
    HMODULE wininet = ::LoadLibraryA("wininet.dll");
    if (wininet == nullptr)
        return FALSE;
    BOOL found = FALSE;
    // Results are read back by position: 0, 3 and 4 hold strings, 1 and 2 hold numbers in the same
    // union. Reordering the entries means changing the indexes used below as well.
    INTERNET_PER_CONN_OPTIONA options[5] = {};
    options[0].dwOption = INTERNET_PER_CONN_AUTOCONFIG_URL;
    options[1].dwOption = INTERNET_PER_CONN_AUTODISCOVERY_FLAGS;
    options[2].dwOption = INTERNET_PER_CONN_FLAGS;
    options[3].dwOption = INTERNET_PER_CONN_PROXY_BYPASS;
    options[4].dwOption = INTERNET_PER_CONN_PROXY_SERVER;
    INTERNET_PER_CONN_OPTION_LISTA list = {};
    list.dwSize = sizeof(list);
    // Null asks for the default (LAN) settings rather than those of a named dial-up connection.
    list.pszConnection = nullptr;
    list.dwOptionCount = 5;
    list.pOptions = options;
    DWORD size = sizeof(list);
    const QueryOptionProc query = Lookup<QueryOptionProc>(wininet, "InternetQueryOptionA");
    if (query != nullptr && query(nullptr, INTERNET_OPTION_PER_CONNECTION_OPTION, &list, &size)) {
        const DWORD flags = options[2].Value.dwValue;
        // An explicit script address wins over detection when both flags are set, so the network
        // is not searched in that case.
        if (flags & PROXY_TYPE_AUTO_PROXY_URL) {
            if (options[0].Value.pszValue != nullptr)
                lstrcpynA(buffer, options[0].Value.pszValue, kScriptUrlBufferSize);
            found = TRUE;
        } else if (flags & PROXY_TYPE_AUTO_DETECT) {
            const DetectAutoProxyUrlProc detect = Lookup<DetectAutoProxyUrlProc>(wininet, "DetectAutoProxyUrl");
            found = detect != nullptr &&
                    detect(buffer, kScriptUrlBufferSize, PROXY_AUTO_DETECT_TYPE_DHCP | PROXY_AUTO_DETECT_TYPE_DNS_A);
        }
        // WinINet allocates the returned strings and leaves the caller to free them. Entries 1 and
        // 2 are skipped because their union holds a number, which GlobalFree would take for a
        // pointer.
        for (int text : {0, 3, 4})
            if (options[text].Value.pszValue != nullptr)
                ::GlobalFree(options[text].Value.pszValue);
    }
    ::FreeLibrary(wininet);
    return found;
}

// Runs the downloaded script for the URL; empty when it gives no answer.
CString RunProxyScript(const CString& strURL, const CString& strHost, const CString& strScriptFile)
{
    HMODULE jsproxy = ::LoadLibraryA("jsproxy.dll");
    if (jsproxy == nullptr)
        return CString();
    CString answer;
    const InitializeAutoProxyProc initialize =
        Lookup<InitializeAutoProxyProc>(jsproxy, "InternetInitializeAutoProxyDll");
    if (initialize != nullptr) {
        CQZTextFile script;
        const BOOL read = script.Load(strScriptFile) == CQZTextFile::readDone;
        CString text = read ? script.GetText() : CString();
        // The size counts the terminating null, so a script of 300 characters is passed as 301.
        // The buffer points into text, which must therefore stay alive and unchanged during the
        // call. An unreadable file gives null and 0, leaving just the file name passed beside it.
        ScriptBuffer buffer = {sizeof(ScriptBuffer), read ? text.GetBuffer() : nullptr,
                               read ? static_cast<DWORD>(text.GetLength() + 1) : 0};
        CString file = strScriptFile;
        if (initialize(0, file.GetBuffer(), nullptr, nullptr, &buffer)) {
            const GetProxyInfoProc getInfo = Lookup<GetProxyInfoProc>(jsproxy, "InternetGetProxyInfo");
            // The library takes non-const pointers, so it gets a copy of the host, as it does of
            // the file name above.
            CString host = strHost;
            LPSTR result = nullptr;
            DWORD length = 1024;
            // The result is copied into answer at once, so the text no longer depends on the
            // library when it is shut down and unloaded below.
            if (getInfo != nullptr &&
                getInfo(strURL, static_cast<DWORD>(strURL.GetLength()), host.GetBuffer(),
                        static_cast<DWORD>(strHost.GetLength()), &result, &length) &&
                result != nullptr)
                answer = result;
        }
        const DeInitializeAutoProxyProc deinitialize =
            Lookup<DeInitializeAutoProxyProc>(jsproxy, "InternetDeInitializeAutoProxyDll");
        if (deinitialize != nullptr)
            deinitialize(nullptr, 0);
    }
    ::FreeLibrary(jsproxy);
    return answer;
}

}  // namespace

CString CQZWinInetFunctions::GetProxyForUrl(const CString& strURL)
{
    DWORD service = 0;
    CString host, object;
    INTERNET_PORT port = 0;
    AfxParseURL(strURL, service, host, object, port);

    // Zero-filled so that it reads as an empty string if the settings name a script but supply no
    // address.
    char scriptUrl[kScriptUrlBufferSize] = {};
    if (!FindScriptUrl(scriptUrl))
        return strURL;
    const CString answer = EvaluateProxyScript(scriptUrl, strURL, host);
    return answer.IsEmpty() ? strURL : answer;
}

CString EvaluateProxyScript(const CString& strScriptURL, const CString& strURL, const CString& strHost)
{
    const CString scriptFile = TemporaryName();
    if (scriptFile.IsEmpty() || FAILED(::URLDownloadToFileA(nullptr, strScriptURL, scriptFile, 0, nullptr)))
        return CString();
    // The file has to exist until this returns, since the script is loaded from it and its name is
    // handed to the library. Its attributes are then reset because Windows refuses to delete a
    // read-only file.
    const CString answer = RunProxyScript(strURL, strHost, scriptFile);
    ::SetFileAttributesA(scriptFile, FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(scriptFile);
    return answer;
}
