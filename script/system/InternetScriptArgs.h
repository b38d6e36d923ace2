// What the HTTP and FTPWI functions share: the login tables, the local
// file's folder and the error tables.
#pragma once

#include "support/internet/CQZWinInetFunctions.h"

struct lua_State;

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
