// The script library HTTP.
#include "script/system/HTTPLibrary.h"

#include "core/document/CRuntimeDoc.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/CLUAEngine.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "script/system/CLUAQZWinInetFunctionsDownload.h"
#include "script/system/CLUAQZWinInetFunctionsGetSize.h"
#include "script/system/InternetScriptArgs.h"
#include "support/internet/InternetResultCodes.h"

#include <lua.hpp>

namespace {

// Set by GetConnectionState when WININET.DLL, or the query in it, cannot be found; the script then
// gets nil.
const int kErrorNoConnectionState = 2401;
const int kDefaultTimeout = 20;
const int kPlainPort = 80;
const int kSecurePort = 443;

// The script's result: the hook's stop, else the engine's result mapped;
// the engine's error number and status are kept for GetHTTPErrorInfo.
int FinishTransfer(lua_State* L, const CQZWinInetFunctions& engine, int cancelCode, int engineResult)
{
    // Kept apart from the code, so that GetHTTPErrorInfo still has the engine's own numbers when a
    // stop takes the place of its result. A cancelCode of 0 means there was no stop.
    SetHTTPErrorInfo(L, engine.m_dwLastError, engine.m_dwHttpStatus);
    const int code = cancelCode != 0 ? cancelCode : MapHttpResultCode(engineResult);
    ScriptSetLastError(L, code);
    return code;
}

// Time-out, port and the login tables, from the time-out's position on.
struct HttpArgs
{
    int nTimeout;
    int nPort;
    InternetCredentials credentials;
    CString strProxyServer;
};

// Reads four positions in a row: from 4 on, the time-out is 4, the port 5, the login table 6 and
// the proxy table 7. A port left out becomes 443 for a secure call and 80 otherwise.
HttpArgs ReadHttpArgs(lua_State* L, int timeoutPosition, BOOL bSecure)
{
    HttpArgs args;
    args.nTimeout = ScriptOptInt(L, timeoutPosition, kDefaultTimeout);
    args.nPort = ScriptOptInt(L, timeoutPosition + 1, bSecure ? kSecurePort : kPlainPort);
    ReadInternetLogins(L, timeoutPosition + 2, timeoutPosition + 3, args.credentials, args.strProxyServer);
    return args;
}

// The calling project's _IgnoreInvalidCertificate, only when it is the
// boolean true; never without a document.
BOOL IgnoresInvalidCertificate(lua_State* L)
{
    const CRuntimeDoc* doc = RuntimeDocOf(L);
    return doc != nullptr && doc->GetScriptEngine().GetGlobalBoolean("_IgnoreInvalidCertificate");
}

// Clears both error stores before the arguments are checked, so that a refused call does not leave
// the numbers of an earlier transfer behind.
void BeginCall(lua_State* L, int argumentCount)
{
    ScriptResetLastError(L);
    ClearHTTPErrorInfo(L);
    ScriptCheckArgCount(L, argumentCount);
}

// Gives the script no value: how the transfer went is told by the last error that FinishTransfer
// sets.
int Download(lua_State* L, BOOL bSecure)
{
    BeginCall(L, 2);
    const CString url = ScriptCheckString(L, 1);
    const CString localFile = ScriptCheckString(L, 2);
    const int mode = ScriptOptInt(L, 3, 0);
    const HttpArgs args = ReadHttpArgs(L, 4, bSecure);
    // Done before the transfer, so that the folder is there when the file is written.
    CreateLocalFolder(localFile);

    CLUAQZWinInetFunctionsDownload engine(L, 8);
    engine.m_bIgnoreInvalidCertificate = IgnoresInvalidCertificate(L);
    const int result = engine.HttpDownload(url, localFile, args.credentials, args.strProxyServer, args.nPort,
                                           args.nTimeout, mode, bSecure);
    FinishTransfer(L, engine, engine.GetCancelCode(), result);
    return 0;
}

// The pairs in traversal order; keys and values are read as text on copies,
// so a numeric key does not disturb the traversal.
void CollectFormValues(lua_State* L, int position, CStringList& values)
{
    // A nil key starts the traversal; from then on lua_next takes the key on top and pushes the
    // next pair. The position must count from the bottom of the stack, as these pushes would shift
    // a negative one.
    lua_pushnil(L);
    while (lua_next(L, position) != 0) {
        // The key (-2) goes before the value (-1). Each copy is popped again, so both indexes
        // still fit in the second round. {size = 5} adds "size" and then "5".
        for (int index : {-2, -1}) {
            lua_pushvalue(L, index);
            // A value that is no text, such as true, still adds an empty string, so names and
            // values stay paired in the list. The explicit length keeps zero bytes inside a text.
            values.AddTail(lua_isstring(L, -1) ? CString(lua_tostring(L, -1), static_cast<int>(lua_strlen(L, -1)))
                                               : CString());
            lua_pop(L, 1);
        }
        // Drops the value but leaves the key, which the next lua_next needs.
        lua_pop(L, 1);
    }
}

int Submit(lua_State* L, BOOL bSecure)
{
    BeginCall(L, 2);
    const CString url = ScriptCheckString(L, 1);
    ScriptCheckTable(L, 2);
    CStringList values;
    CollectFormValues(L, 2, values);
    // 1 when left out; every number but 0 reaches HttpSubmit as true.
    const int method = ScriptOptInt(L, 3, 1);
    const HttpArgs args = ReadHttpArgs(L, 4, bSecure);

    CLUAQZWinInetFunctionsDownload engine(L, 0);
    engine.m_bIgnoreInvalidCertificate = IgnoresInvalidCertificate(L);
    const int result = engine.HttpSubmit(url, values, args.credentials, args.strProxyServer, args.nPort, args.nTimeout,
                                         method != 0, bSecure);
    const int code = FinishTransfer(L, engine, engine.GetCancelCode(), result);
    // A stopped or failed submission gives an empty text, not the part of a response that may have
    // arrived.
    ScriptPushText(L, code == 0 ? engine.m_strResponse : CString());
    return 1;
}

int GetFileSize(lua_State* L, BOOL bSecure)
{
    BeginCall(L, 1);
    const CString url = ScriptCheckString(L, 1);
    const int mode = ScriptOptInt(L, 2, 0);
    const HttpArgs args = ReadHttpArgs(L, 3, bSecure);

    CLUAQZWinInetFunctionsGetSize engine(L, 7);
    engine.m_bIgnoreInvalidCertificate = IgnoresInvalidCertificate(L);
    LONGLONG size = -1;
    const int result = engine.HttpGetFileSize(url, size, args.credentials, args.strProxyServer, args.nPort,
                                              args.nTimeout, mode, bSecure);
    const int code = FinishTransfer(L, engine, engine.GetCancelCode(), result);
    // The size counts only when the code is 0; otherwise the script gets -1, which no real size
    // can be.
    lua_pushnumber(L, code == 0 ? static_cast<lua_Number>(size) : -1);
    return 1;
}

int http_Download(lua_State* L)
{
    return Download(L, FALSE);
}

int http_Submit(lua_State* L)
{
    return Submit(L, FALSE);
}

int http_DownloadSecure(lua_State* L)
{
    return Download(L, TRUE);
}

int http_SubmitSecure(lua_State* L)
{
    return Submit(L, TRUE);
}

int http_TestConnection(lua_State* L)
{
    BeginCall(L, 1);
    const CString url = ScriptCheckPath(L, 1);
    const HttpArgs args = ReadHttpArgs(L, 2, FALSE);

    CLUAQZWinInetFunctionsDownload engine(L, 0, false);
    engine.m_bIgnoreInvalidCertificate = IgnoresInvalidCertificate(L);
    const BOOL answered =
        engine.HttpTestConnection(url, args.credentials, args.strProxyServer, args.nPort, args.nTimeout);
    // No stop and an engine result of 0 are passed in: the boolean below tells the script the
    // outcome, while the engine's error number and status are still kept.
    FinishTransfer(L, engine, 0, 0);
    lua_pushboolean(L, answered);
    return 1;
}

// Asks the DLL whether it exports the query, so that GetConnectionState can answer with a code
// where it is absent. The module is only needed for the question and is released again.
bool HasConnectedStateQuery()
{
    HMODULE wininet = ::LoadLibraryA("WININET.DLL");
    if (wininet == nullptr)
        wininet = ::LoadLibraryExA("WININET.DLL", nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (wininet == nullptr)
        return false;
    const bool present = ::GetProcAddress(wininet, "InternetGetConnectedState") != nullptr;
    ::FreeLibrary(wininet);
    return present;
}

int http_GetConnectionState(lua_State* L)
{
    ScriptResetLastError(L);
    ClearHTTPErrorInfo(L);
    if (!HasConnectedStateQuery()) {
        ScriptSetLastError(L, kErrorNoConnectionState);
        lua_pushnil(L);
        return 1;
    }
    CQZWinInetFunctions engine;
    const BOOL connected = engine.GetConnectionState();
    // Built after the query, because the list copies the engine's flags at this moment. Comparing
    // with 0 turns each flag into a plain true or false.
    const struct
    {
        const char* name;
        bool value;
    } fields[] = {
        {"Connected", connected != FALSE},
        {"Modem", engine.m_dwModem != 0},
        {"LAN", engine.m_dwLAN != 0},
        {"Proxy", engine.m_dwProxy != 0},
        {"RASInstalled", engine.m_dwRasInstalled != 0},
        {"ConnectionOffline", engine.m_dwOffline != 0},
        {"ConnectionConfigured", engine.m_dwConfigured != 0},
    };
    // Being offline is an answer and no error: Connected is false and the last error 0.
    ScriptSetLastError(L, 0);
    lua_createtable(L, 0, 7);
    for (const auto& field : fields) {
        lua_pushboolean(L, field.value);
        lua_setfield(L, -2, field.name);
    }
    return 1;
}

int http_GetHTTPErrorInfo(lua_State* L)
{
    // The stored HTTP error is not cleared here, unlike in the other functions, since it is the
    // very thing to report. The 0 set next only says that the table could be made.
    ScriptResetLastError(L);
    ScriptSetLastError(L, 0);
    PushInternetErrorInfo(L, GetHTTPErrorNumber(L), true, GetHTTPStatusCode(L));
    return 1;
}

int http_GetFileSize(lua_State* L)
{
    return GetFileSize(L, FALSE);
}

int http_GetFileSizeSecure(lua_State* L)
{
    return GetFileSize(L, TRUE);
}

const luaL_Reg kFunctions[] = {
    {"Download", http_Download},
    {"Submit", http_Submit},
    {"DownloadSecure", http_DownloadSecure},
    {"SubmitSecure", http_SubmitSecure},
    {"TestConnection", http_TestConnection},
    {"GetConnectionState", http_GetConnectionState},
    {"GetHTTPErrorInfo", http_GetHTTPErrorInfo},
    {"GetFileSize", http_GetFileSize},
    {"GetFileSizeSecure", http_GetFileSizeSecure},
    {nullptr, nullptr},
};

}  // namespace

// Called once the state exists; luaL_register fills the global table HTTP, making it if needed,
// and leaves it on the stack.
void RegisterHTTPLib(lua_State* L)
{
    luaL_register(L, "HTTP", kFunctions);
}
