// The internet worker of the HTTP and FTPWI size queries: only connection
// notices are reported, to the script's callback or to the StatusDlg
// library.
#pragma once

#include "script/system/CLUAProgressCallback.h"
#include "support/internet/CQZWinInetFunctions.h"

class CLUAQZWinInetFunctionsGetSize : public CQZWinInetFunctions
{
public:
    CLUAQZWinInetFunctionsGetSize(lua_State* L, int callbackArgument);

    int OnStatus(ULONGLONG total, ULONGLONG done, double rate, DWORD secondsLeft, const CString& strTimeLeft,
                 const CString& strMessage) override;

    int GetCancelCode() const { return m_callback.GetResultCode(); }

    CLUAProgressCallback m_callback;
};
