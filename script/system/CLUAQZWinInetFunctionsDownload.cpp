/*
 * Reports a running transfer to the script and cancels it when the script or the closing
 * application asks. Each report first lets waiting messages through, then calls the callback or
 * the StatusDlg functions, and last settles the answer in FinishReport. A transfer is cancelled
 * through the engine's m_bCancel flag, while the code for the script's own stop stays in
 * m_callback.
 */
#include "script/system/CLUAQZWinInetFunctionsDownload.h"

#include "core/document/CRuntimeDoc.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "support/files/PumpWaitingMessages.h"
#include "support/internet/TransferProgress.h"

#include <lua.hpp>

namespace {

bool IsClosing(lua_State* L)
{
    CRuntimeDoc* doc = RuntimeDocOf(L);
    return doc != nullptr && doc->GetRunState().m_bExitRequested;
}

}  // namespace

CLUAQZWinInetFunctionsDownload::CLUAQZWinInetFunctionsDownload(lua_State* L, int callbackArgument, bool bReporting)
    : m_callback(L, callbackArgument, -1), m_bReporting(bReporting)
{}

bool CLUAQZWinInetFunctionsDownload::PumpUnlessClosing(CQZWinInetFunctions& engine, lua_State* L)
{
    // Pumping comes before the test because a message handled here may be the one that asks the
    // application to exit.
    PumpWaitingMessages();
    if (!IsClosing(L))
        return true;
    engine.m_bCancel = 1;
    return false;
}

int CLUAQZWinInetFunctionsDownload::FinishReport(CQZWinInetFunctions& engine, lua_State* L, bool bGoOn)
{
    // The exit flag is tested again, since it may have been set while the callback or the status
    // functions ran. In that case the engine is cancelled even though the answer is still 1.
    if (IsClosing(L) || !bGoOn)
        engine.m_bCancel = 1;
    return bGoOn ? 1 : 0;
}

int CLUAQZWinInetFunctionsDownload::OnStatus(ULONGLONG total, ULONGLONG done, double rate, DWORD secondsLeft,
                                             const CString& strTimeLeft, const CString& strMessage)
{
    if (!m_bReporting)
        return 1;
    const double percent = CLUAProgressCallback::PercentOf(static_cast<double>(done), static_cast<double>(total));
    // The 1 doesn't keep the transfer going, as m_bCancel is already set. No stop code is
    // recorded, so GetCancelCode stays 0 for a close.
    if (!PumpUnlessClosing(*this, m_callback.GetState()))
        return 1;
    const CString bytes = CLUAProgressCallback::NotificationText(m_callback.GetState(), "MSG_SIZE_BYTES", "Bytes");
    const CString megabytes = CLUAProgressCallback::NotificationText(m_callback.GetState(), "MSG_SIZE_MEGABYTES", "MB");
    const CString kilobytes = CLUAProgressCallback::NotificationText(m_callback.GetState(), "MSG_SIZE_KILOBYTES", "KB");
    const CString downloading =
        CLUAProgressCallback::NotificationText(m_callback.GetState(), "MSG_DOWNLOADING", "Downloading");
    const CString saving = CLUAProgressCallback::NotificationText(m_callback.GetState(), "MSG_SAVING", "Saving");
    const CString from = CLUAProgressCallback::NotificationText(m_callback.GetState(), "MSG_FROM", "from");
    const CString timeLeft = CLUAProgressCallback::NotificationText(m_callback.GetState(), "MSG_ESTIMATED_TIME_LEFT",
                                                                    "Estimated time left:");
    const CString perSecond = CLUAProgressCallback::NotificationText(m_callback.GetState(), "MSG_KB_PER_SEC", "KB/Sec");
    const CString size = FormatTransferSize(done, total, bytes, kilobytes, megabytes);

    bool goOn = true;
    // Unlike the file hooks, this branch doesn't ask whether the status window shows; the
    // StatusDlg functions are called regardless.
    if (!m_callback.HasCallback()) {
        CString status;
        status.Format("%s %s %s %s (%0.2f %s)", static_cast<LPCTSTR>(saving), static_cast<LPCTSTR>(m_strRemoteFileName),
                      static_cast<LPCTSTR>(from), static_cast<LPCTSTR>(m_strServer), rate,
                      static_cast<LPCTSTR>(perSecond));
        m_callback.CallStatusFunction("SetTitle", downloading);
        m_callback.CallStatusFunction("SetStatusText", status);
        // A message from the engine takes the place of the time and size line.
        m_callback.CallStatusFunction(
            "SetMessage", !strMessage.IsEmpty() ? strMessage : timeLeft + " " + strTimeLeft + " (" + size + ")");
        m_callback.CallStatusFunction("SetMeterPos", percent);
        goOn = m_callback.GoOnUnlessStatusCancelled();
    } else if (!m_callback.BeginCall()) {
        goOn = false;
    } else {
        lua_State* L = m_callback.GetState();
        lua_pushnumber(L, static_cast<lua_Number>(done));
        lua_pushnumber(L, static_cast<lua_Number>(total));
        lua_pushnumber(L, rate);
        // With no total or nothing transferred yet there is no basis for an estimate, so the
        // script gets the largest 32-bit value instead of secondsLeft.
        lua_pushnumber(L, total == 0 || done == 0 ? 4294967295.0 : static_cast<lua_Number>(secondsLeft));
        lua_pushstring(L, strTimeLeft);
        lua_pushstring(L, strMessage);
        goOn = m_callback.FinishCall(6);
    }
    return FinishReport(*this, m_callback.GetState(), goOn);
}
