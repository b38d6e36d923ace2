// What the HTTP and FTPWI functions share: optional numbers, the login
// tables, the local file's folder and the error tables.
#pragma once

#include "support/internet/CQZWinInetFunctions.h"

struct lua_State;

// A number truncated to an int; the default when the argument is absent or nil.
int InternetOptInt(lua_State* L, int position, int defaultValue);
// A string argument that may be absent or nil.
CString InternetOptString(lua_State* L, int position, LPCTSTR defaultValue);
// {UserName, Password} at authPosition and {PUserName, PPassword,
// PServerAddress} at proxyPosition, when given; anything else than a table
// there is an argument error.
void ReadInternetLogins(lua_State* L, int authPosition, int proxyPosition, InternetCredentials& credentials,
                        CString& strProxyServer);
// The local file's folder, made with every missing parent; a failure shows
// later when the file cannot be written.
void CreateLocalFolder(const CString& strLocalFile);
// {Number, Message[, Status]} of an error number.
void PushInternetErrorInfo(lua_State* L, DWORD dwNumber, bool bWithStatus, DWORD dwStatus);
