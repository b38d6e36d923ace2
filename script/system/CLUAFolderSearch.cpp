/*
 * Reports each folder a search enters to the script's callback or, failing that, to a status
 * window that shows. The meter is left alone, since the hook gets no total to measure against.
 */
#include "script/system/CLUAFolderSearch.h"

#include <lua.hpp>

CLUAFolderSearch::CLUAFolderSearch(lua_State* L, int callbackArgument) : m_callback(L, callbackArgument, -1) {}

// The path comes shortened to 47 characters by the search.
int CLUAFolderSearch::OnSearchFolder(const CString& path)
{
    const CString title = CLUAProgressCallback::NotificationText(m_callback.GetState(), "MSG_SEARCHING", "Searching");
    if (m_callback.HasCallback()) {
        if (!m_callback.BeginCall())
            return 0;
        // The callback gets the same shortened path that the status window would show.
        lua_pushstring(m_callback.GetState(), path);
        return m_callback.FinishCall(1) ? 1 : 0;
    }
    if (!CLUAProgressCallback::IsStatusDialogShowing(m_callback.GetState()))
        return 1;
    m_callback.CallStatusFunction("SetTitle", title);
    m_callback.CallStatusFunction("SetMessage", path);
    return m_callback.GoOnUnlessStatusCancelled() ? 1 : 0;
}
