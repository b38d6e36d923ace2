// The internet worker of HTTP and FTPWI downloads and submits: its progress
// goes to the script's callback or, without one, to the StatusDlg library.
// The window messages waiting are let through at every report, and a run
// whose application is closing is cancelled.
#pragma once

#include "script/system/CLUAProgressCallback.h"
#include "support/internet/CQZWinInetFunctions.h"

class CLUAQZWinInetFunctionsDownload : public CQZWinInetFunctions
{
public:
    // The callback, if any, is the function at callbackArgument (0: none),
    // the last argument. Without reporting the hook only says go on.
    CLUAQZWinInetFunctionsDownload(lua_State* L, int callbackArgument, bool bReporting = true);

    int OnStatus(ULONGLONG total, ULONGLONG done, double rate, DWORD secondsLeft, const CString& strTimeLeft,
                 const CString& strMessage) override;

    // 0, or 1027, 1028 or 1029 when the hook stopped the run.
    int GetCancelCode() const { return m_callback.GetResultCode(); }

    // Shared with the size queries' hook: lets the waiting messages through;
    // false, with the engine cancelled, when the application of the state's
    // document is closing.
    static bool PumpUnlessClosing(CQZWinInetFunctions& engine, lua_State* L);
    // The hook's answer: a stop, or a close that came meanwhile, cancels.
    static int FinishReport(CQZWinInetFunctions& engine, lua_State* L, bool bGoOn);

    CLUAProgressCallback m_callback;

private:
    bool m_bReporting;
};
