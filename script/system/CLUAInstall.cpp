/*
 * Links an installation to two script callbacks, one for the bytes copied and one asked before a
 * step goes ahead. Progress can fall back on the status window; the question can't, and its
 * default answer is 1.
 */
#include "script/system/CLUAInstall.h"

#include <lua.hpp>

// Positions count from the top of the stack: with seven arguments the progress callback lies at -2
// and the overwrite callback at -1. With six, progress is at -1 and argument 7 doesn't exist, so
// no overwrite callback is recorded.
CLUAInstall::CLUAInstall(lua_State* L)
    : m_progressCallback(L, 6, lua_gettop(L) >= 7 ? -2 : -1), m_overwriteCallback(L, 7, -1)
{}

int CLUAInstall::OnProgress(const CString& source, const CString& destination, ULONGLONG bytesDone,
                            ULONGLONG totalBytes)
{
    const CString title =
        CLUAProgressCallback::NotificationText(m_progressCallback.GetState(), "MSG_INSTALLING", "Installing");
    if (m_progressCallback.HasCallback()) {
        if (!m_progressCallback.BeginCall())
            return 0;
        lua_State* L = m_progressCallback.GetState();
        lua_pushstring(L, source);
        lua_pushstring(L, destination);
        lua_pushnumber(L, static_cast<lua_Number>(bytesDone));
        lua_pushnumber(L, static_cast<lua_Number>(totalBytes));
        return m_progressCallback.FinishCall(4) ? 1 : 0;
    }
    if (!CLUAProgressCallback::IsStatusDialogShowing(m_progressCallback.GetState()))
        return 1;
    return m_progressCallback.ShowCopyStatus(title, source, destination, double(bytesDone), double(totalBytes)) ? 1 : 0;
}

// Without a callback the file is replaced; the status window is not asked.
int CLUAInstall::OnInstallStep(const CString& source, const CString& destination)
{
    if (!m_overwriteCallback.HasCallback())
        return 1;
    if (!m_overwriteCallback.BeginCall())
        return 0;
    lua_State* L = m_overwriteCallback.GetState();
    lua_pushstring(L, source);
    lua_pushstring(L, destination);
    // Only a false from the script or a failed call gives 0; a callback that returns nothing
    // counts as consent.
    return m_overwriteCallback.FinishCall(2) ? 1 : 0;
}
