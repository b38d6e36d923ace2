// The script library FTPWI.
#include "script/system/FTPWILibrary.h"

#include "core/document/CRuntimeDoc.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "script/system/CLUAQZWinInetFunctionsDownload.h"
#include "script/system/CLUAQZWinInetFunctionsGetSize.h"
#include "script/system/InternetScriptArgs.h"
#include "support/internet/InternetResultCodes.h"

#include <lua.hpp>

namespace {

const int kDefaultTimeout = 20;
const int kDefaultPort = 21;
const char kAnonymousUser[] = "anonymous";
// The address sent for anonymous logins.
const char kAnonymousPassword[] = "zezad@";

struct FtpArgs
{
    CString strUser;
    CString strPassword;
    int nMode;
    int nTimeout;
    int nPort;
    BOOL bPassive;
};

// User, password, mode, time-out, port and passive flag from position first on.
FtpArgs ReadFtpArgs(lua_State* L, int first)
{
    FtpArgs args;
    args.strUser = ScriptOptString(L, first, kAnonymousUser);
    args.strPassword = ScriptOptString(L, first + 1, kAnonymousPassword);
    args.nMode = ScriptOptInt(L, first + 2, 0);
    args.nTimeout = ScriptOptInt(L, first + 3, kDefaultTimeout);
    args.nPort = ScriptOptInt(L, first + 4, kDefaultPort);
    args.bPassive = ScriptOptBoolean(L, first + 5, TRUE);
    return args;
}

void BeginCall(lua_State* L, int argumentCount)
{
    ScriptResetLastError(L);
    ClearFTPErrorNumber(L);
    ScriptCheckArgCount(L, argumentCount);
}

int FinishTransfer(lua_State* L, const CQZWinInetFunctions& engine, int cancelCode, int engineResult)
{
    SetFTPErrorNumber(L, engine.m_dwLastError);
    const int code = cancelCode != 0 ? cancelCode : MapFtpResultCode(engineResult);
    ScriptSetLastError(L, code);
    return code;
}

int ftpwi_Download(lua_State* L)
{
    BeginCall(L, 2);
    const CString url = ScriptCheckString(L, 1);
    const CString localFile = ScriptCheckString(L, 2);
    const FtpArgs args = ReadFtpArgs(L, 3);
    CreateLocalFolder(localFile);

    CLUAQZWinInetFunctionsDownload engine(L, 9);
    const int result = engine.FtpDownload(url, localFile, args.strUser, args.strPassword, CString(), args.nPort,
                                          args.nTimeout, args.nMode, args.bPassive);
    FinishTransfer(L, engine, engine.GetCancelCode(), result);
    return 0;
}

int ftpwi_GetFileSize(lua_State* L)
{
    BeginCall(L, 1);
    const CString url = ScriptCheckString(L, 1);
    const FtpArgs args = ReadFtpArgs(L, 2);

    CLUAQZWinInetFunctionsGetSize engine(L, 8);
    LONGLONG size = -1;
    const int result = engine.FtpGetFileSize(url, size, args.strUser, args.strPassword, CString(), args.nPort,
                                             args.nTimeout, args.bPassive);
    const int code = FinishTransfer(L, engine, engine.GetCancelCode(), result);
    lua_pushnumber(L, code == 0 ? static_cast<lua_Number>(size) : -1);
    return 1;
}

int ftpwi_GetErrorInfo(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptSetLastError(L, 0);
    PushInternetErrorInfo(L, GetFTPErrorNumber(L), false, 0);
    return 1;
}

const luaL_Reg kFunctions[] = {
    {"Download", ftpwi_Download},
    {"GetFileSize", ftpwi_GetFileSize},
    {"GetErrorInfo", ftpwi_GetErrorInfo},
    {nullptr, nullptr},
};

}  // namespace

void RegisterFTPWILib(lua_State* L)
{
    luaL_register(L, "FTPWI", kFunctions);
}
