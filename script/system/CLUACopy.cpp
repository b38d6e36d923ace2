/*
 * Turns each progress report of a file copy or move into a script callback or a status window
 * update. The script's callback comes first; without one the status window is driven if it shows,
 * and otherwise the report just lets the copy go on. The answer is 1 to go on and 0 to stop, with
 * the reason kept in m_callback.
 */
#include "script/system/CLUACopy.h"

#include <lua.hpp>

CLUACopy::CLUACopy(lua_State* L, int callbackArgument, BOOL move) : m_callback(L, callbackArgument, -1)
{
    m_bMove = move;
}

int CLUACopy::OnProgress(const CString& source, const CString& destination, ULONGLONG bytesDone, ULONGLONG totalBytes,
                         ULONGLONG fileBytesDone, ULONGLONG fileSize)
{
    const CString title = CLUAProgressCallback::NotificationText(m_callback.GetState(),
                                                                 m_bMove ? "MSG_MOVING" : "MSG_COPYING", "Copying");
    if (m_callback.HasCallback()) {
        if (!m_callback.BeginCall())
            return 0;
        lua_State* L = m_callback.GetState();
        lua_pushstring(L, source);
        lua_pushstring(L, destination);
        // Byte counts go to Lua as floating-point numbers, so sizes beyond 32 bits still arrive.
        lua_pushnumber(L, static_cast<lua_Number>(bytesDone));
        lua_pushnumber(L, static_cast<lua_Number>(totalBytes));
        lua_pushnumber(L, static_cast<lua_Number>(fileBytesDone));
        lua_pushnumber(L, static_cast<lua_Number>(fileSize));
        return m_callback.FinishCall(6) ? 1 : 0;
    }
    if (!CLUAProgressCallback::IsStatusDialogShowing(m_callback.GetState()))
        return 1;
    return m_callback.ShowCopyStatus(title, source, destination, double(bytesDone), double(totalBytes)) ? 1 : 0;
}
