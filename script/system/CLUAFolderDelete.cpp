/*
 * Reports the progress of a deletion to the script's callback, or to the status window when there
 * is no callback and the window shows. With neither, the answer is 1 and the deletion runs on
 * unreported.
 */
#include "script/system/CLUAFolderDelete.h"

#include <lua.hpp>

CLUAFolderDelete::CLUAFolderDelete(lua_State* L, int callbackArgument) : m_callback(L, callbackArgument, -1) {}

// The path comes shortened to the progress text length by the engine.
int CLUAFolderDelete::OnProgress(const CString& path, int done, int total)
{
    const CString title = CLUAProgressCallback::NotificationText(m_callback.GetState(), "MSG_DELETING", "Deleting");
    if (m_callback.HasCallback()) {
        if (!m_callback.BeginCall())
            return 0;
        lua_State* L = m_callback.GetState();
        lua_pushstring(L, path);
        lua_pushnumber(L, done);
        lua_pushnumber(L, total);
        return m_callback.FinishCall(3) ? 1 : 0;
    }
    if (!CLUAProgressCallback::IsStatusDialogShowing(m_callback.GetState()))
        return 1;
    m_callback.CallStatusFunction("SetTitle", title);
    m_callback.CallStatusFunction("SetMessage", path);
    // The counts become doubles in PercentOf, so 1 of 3 puts the meter at 33 rather than at an
    // integer quotient of 0.
    m_callback.CallStatusFunction("SetMeterPos", CLUAProgressCallback::PercentOf(done, total));
    return m_callback.GoOnUnlessStatusCancelled() ? 1 : 0;
}
