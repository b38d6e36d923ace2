/*
 * Passes the folders and files met by a search to two separate script callbacks. A folder report
 * falls back on the status window when it has no callback, while a file report without one simply
 * goes on. Each callback object keeps its own stop code, so the hook that ended the search can be
 * told from the other.
 */
#include "script/system/CLUAFileSearch.h"

#include "support/files/AbbreviatePath.h"

#include <lua.hpp>

namespace {

const int kStatusPathLength = 55;

bool CallWithPath(CLUAProgressCallback& callback, const CString& path)
{
    if (!callback.BeginCall())
        return false;
    // Pushed after BeginCall, because the function must lie below its argument on the stack.
    lua_pushstring(callback.GetState(), path);
    return callback.FinishCall(1);
}

}  // namespace

// An argument 6, even nil, stands above the folder callback.
CLUAFileSearch::CLUAFileSearch(lua_State* L)
    : m_folderCallback(L, 5, lua_gettop(L) >= 6 ? -2 : -1), m_fileCallback(L, 6, -1)
{}

int CLUAFileSearch::OnSearchFolder(const CString& path)
{
    const CString title =
        CLUAProgressCallback::NotificationText(m_folderCallback.GetState(), "MSG_SEARCHING", "Searching");
    if (m_folderCallback.HasCallback())
        return CallWithPath(m_folderCallback, path) ? 1 : 0;
    if (!CLUAProgressCallback::IsStatusDialogShowing(m_folderCallback.GetState()))
        return 1;
    m_folderCallback.CallStatusFunction("SetTitle", title);
    m_folderCallback.CallStatusFunction("SetMessage", AbbreviateFilePath(path, kStatusPathLength));
    return m_folderCallback.GoOnUnlessStatusCancelled() ? 1 : 0;
}

int CLUAFileSearch::OnFileFound(const CString& path)
{
    if (!m_fileCallback.HasCallback())
        return 1;
    return CallWithPath(m_fileCallback, path) ? 1 : 0;
}
