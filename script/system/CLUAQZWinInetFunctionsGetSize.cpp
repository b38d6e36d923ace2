/*
 * Reports the stages of a size query, which has messages but no progress to measure. The message
 * goes to the callback as its one argument, or to the StatusDlg functions when there is no
 * callback. Pumping, the closing test and the final answer are borrowed from the download hook, so
 * both cancel in the same way.
 */
#include "script/system/CLUAQZWinInetFunctionsGetSize.h"

#include "script/system/CLUAQZWinInetFunctionsDownload.h"

#include <lua.hpp>

CLUAQZWinInetFunctionsGetSize::CLUAQZWinInetFunctionsGetSize(lua_State* L, int callbackArgument)
    : m_callback(L, callbackArgument, -1)
{}

int CLUAQZWinInetFunctionsGetSize::OnStatus(ULONGLONG, ULONGLONG, double, DWORD, const CString&,
                                            const CString& strMessage)
{
    // An empty message returns before any pumping; on a close, the engine has already been marked
    // cancelled when 1 is returned.
    if (strMessage.IsEmpty() || !CLUAQZWinInetFunctionsDownload::PumpUnlessClosing(*this, m_callback.GetState()))
        return 1;
    const CString from = CLUAProgressCallback::NotificationText(m_callback.GetState(), "MSG_FROM", "from");
    const CString reading = CLUAProgressCallback::NotificationText(m_callback.GetState(), "MSG_READING", "Reading");
    const CString querying =
        CLUAProgressCallback::NotificationText(m_callback.GetState(), "MSG_QUERYING_INTERNET", "Querying Internet");

    bool goOn = true;
    if (!m_callback.HasCallback()) {
        m_callback.CallStatusFunction("SetTitle", querying);
        m_callback.CallStatusFunction("SetStatusText",
                                      reading + " " + m_strRemoteFileName + " " + from + " " + m_strServer);
        m_callback.CallStatusFunction("SetMessage", strMessage);
        // The meter is set back to 0, clearing any position left by an earlier operation.
        m_callback.CallStatusFunction("SetMeterPos", 0.0);
        goOn = m_callback.GoOnUnlessStatusCancelled();
    } else if (!m_callback.BeginCall()) {
        goOn = false;
    } else {
        lua_pushstring(m_callback.GetState(), strMessage);
        goOn = m_callback.FinishCall(1);
    }
    return CLUAQZWinInetFunctionsDownload::FinishReport(*this, m_callback.GetState(), goOn);
}
