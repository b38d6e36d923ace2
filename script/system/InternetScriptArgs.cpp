/*
 * Moves values between Lua tables and the internet engine's settings. Login fields are read as
 * text into the caller's variables, which keep their content when a table is not given, and an
 * error number goes back as a table with its message.
 */
#include "script/system/InternetScriptArgs.h"

#include "core/script/ScriptFunctionHelpers.h"
#include "support/files/CreateFolderPath.h"

#include <lua.hpp>

namespace {

// A number counts as text; a missing field gives an empty string. The text is copied before the
// pop, after which Lua may free it.
CString FieldText(lua_State* L, int table, LPCTSTR key)
{
    lua_getfield(L, table, key);
    const CString text =
        lua_isstring(L, -1) ? CString(lua_tostring(L, -1), static_cast<int>(lua_strlen(L, -1))) : CString();
    lua_pop(L, 1);
    return text;
}

}  // namespace

void ReadInternetLogins(lua_State* L, int authPosition, int proxyPosition, InternetCredentials& credentials,
                        CString& strProxyServer)
{
    if (ScriptIsArgGiven(L, authPosition)) {
        ScriptCheckTable(L, authPosition);
        credentials.strUserName = FieldText(L, authPosition, "UserName");
        credentials.strPassword = FieldText(L, authPosition, "Password");
    }
    if (ScriptIsArgGiven(L, proxyPosition)) {
        ScriptCheckTable(L, proxyPosition);
        credentials.strProxyUserName = FieldText(L, proxyPosition, "PUserName");
        credentials.strProxyPassword = FieldText(L, proxyPosition, "PPassword");
        strProxyServer = FieldText(L, proxyPosition, "PServerAddress");
    }
}

void CreateLocalFolder(const CString& strLocalFile)
{
    const int slash = strLocalFile.ReverseFind('\\');
    // No folder to make for "a.txt" (-1) or "\a.txt" (0); "C:\x\a.txt" gives "C:\x".
    if (slash <= 0)
        return;
    const CString folder = strLocalFile.Left(slash);
    if (::GetFileAttributesA(folder) == INVALID_FILE_ATTRIBUTES)
        CreateFolderPath(folder);
}

void PushInternetErrorInfo(lua_State* L, DWORD dwNumber, bool bWithStatus, DWORD dwStatus)
{
    lua_createtable(L, 0, 3);
    lua_pushnumber(L, dwNumber);
    lua_setfield(L, -2, "Number");
    ScriptPushText(L, GetInternetErrorText(dwNumber));
    lua_setfield(L, -2, "Message");
    if (bWithStatus) {
        lua_pushnumber(L, dwStatus);
        lua_setfield(L, -2, "Status");
    }
}
