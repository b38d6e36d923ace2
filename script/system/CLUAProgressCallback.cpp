// The progress protocol of the long script operations.
#include "script/system/CLUAProgressCallback.h"

#include "core/document/CRuntimeDoc.h"
#include "core/script/CLUAEngine.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "support/files/AbbreviatePath.h"

#include <lua.hpp>

#include <cmath>
#include <cstring>

// An argument that is nil or absent isn't a function and so records no callback. The position
// counts from the top, so whatever a hook pushes must be popped again before BeginCall looks for
// the function.
CLUAProgressCallback::CLUAProgressCallback(lua_State* L, int argument, int callbackPosition)
    : m_pState(L), m_bHasCallback(argument > 0 && lua_type(L, argument) == LUA_TFUNCTION),
      m_nCallbackPosition(callbackPosition)
{}

// Returns false so that a caller can record the code and stop in one statement.
bool CLUAProgressCallback::Stop(int code)
{
    m_nResultCode = code;
    return false;
}

bool CLUAProgressCallback::BeginCall()
{
    // A copy is pushed because lua_pcall removes the function it calls; the original stays in
    // place for the next report.
    lua_pushvalue(m_pState, m_nCallbackPosition);
    if (lua_isfunction(m_pState, -1))
        return true;
    lua_pop(m_pState, 1);
    return Stop(codeNotAFunction);
}

bool CLUAProgressCallback::FinishCall(int argumentCount)
{
    lua_State* L = m_pState;
    if (lua_pcall(L, argumentCount, 1, 0) != 0) {
        // The text is copied before the pop, after which Lua may free its own string.
        const CString message = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        CLUAEngine* engine = CLUAEngine::FromState(L);
        if (message != "__NOREPORT__" && engine != nullptr)
            engine->ReportError(message);
        return Stop(codeCallbackError);
    }
    // Only a real boolean false cancels. A callback without a return statement yields nil, and the
    // operation goes on.
    const bool cancelled = lua_type(L, -1) == LUA_TBOOLEAN && !lua_toboolean(L, -1);
    lua_pop(L, 1);
    return cancelled ? Stop(codeCancelled) : true;
}

bool CLUAProgressCallback::IsStatusDialogShowing(lua_State* L)
{
    CRuntimeDoc* doc = RuntimeDocOf(L);
    return doc != nullptr && doc->GetStatusWindow().GetShownFlag();
}

// Through the global table, so that a project's own replacement of a
// StatusDlg function is the one called.
bool CLUAProgressCallback::PushStatusFunction(LPCTSTR name)
{
    lua_State* L = m_pState;
    lua_getfield(L, LUA_GLOBALSINDEX, "StatusDlg");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    lua_pushstring(L, name);
    lua_gettable(L, -2);
    // Drops the table from under the value fetched, so success leaves exactly one extra entry, the
    // function, and failure leaves none.
    lua_remove(L, -2);
    if (lua_isfunction(L, -1))
        return true;
    lua_pop(L, 1);
    return false;
}

void CLUAProgressCallback::CallStatusFunction(LPCTSTR name, const CString& text)
{
    if (!PushStatusFunction(name))
        return;
    lua_pushstring(m_pState, text);
    // A failed display call loses its error message and doesn't stop the operation. No results are
    // requested, so success leaves nothing to pop.
    if (lua_pcall(m_pState, 1, 0, 0) != 0)
        lua_pop(m_pState, 1);
}

void CLUAProgressCallback::CallStatusFunction(LPCTSTR name, double number)
{
    if (!PushStatusFunction(name))
        return;
    lua_pushnumber(m_pState, number);
    if (lua_pcall(m_pState, 1, 0, 0) != 0)
        lua_pop(m_pState, 1);
}

// A missing or failing IsCancelled counts as not cancelled.
bool CLUAProgressCallback::GoOnUnlessStatusCancelled()
{
    if (!PushStatusFunction("IsCancelled"))
        return true;
    if (lua_pcall(m_pState, 0, 1, 0) != 0) {
        lua_pop(m_pState, 1);
        return true;
    }
    // The sense is the reverse of FinishCall: here a boolean true cancels.
    const bool cancelled = lua_type(m_pState, -1) == LUA_TBOOLEAN && lua_toboolean(m_pState, -1);
    lua_pop(m_pState, 1);
    return cancelled ? Stop(codeCancelled) : true;
}

bool CLUAProgressCallback::ShowCopyStatus(const CString& title, const CString& source, const CString& destination,
                                          double done, double total)
{
    const int pathLength = 45;
    const CString from = NotificationText(m_pState, "MSG_FROM_CAP", "From");
    const CString to = NotificationText(m_pState, "MSG_TO_CAP", "To");
    CallStatusFunction("SetTitle", title);
    CallStatusFunction("SetStatusText", to + ": " + AbbreviateFilePath(destination, pathLength));
    CallStatusFunction("SetMessage", from + ": " + AbbreviateFilePath(source, pathLength));
    CallStatusFunction("SetMeterPos", PercentOf(done, total));
    return GoOnUnlessStatusCancelled();
}

CString CLUAProgressCallback::NotificationText(lua_State* L, LPCTSTR key, LPCTSTR englishWord)
{
    const CRuntimeDoc* doc = RuntimeDocOf(L);
    if (doc == nullptr)
        return englishWord;
    // The table is looked up in the document's own state, which need not be the one passed in.
    // Each value pushed is popped on every path, keeping callback positions valid if the two are
    // the same.
    lua_State* state = doc->GetLuaState();
    lua_getfield(state, LUA_GLOBALSINDEX, "_tblNotificationMessages");
    bool present = false;
    if (lua_istable(state, -1)) {
        lua_getfield(state, -1, key);
        present = !lua_isnil(state, -1);
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    return present ? doc->GetNotificationMessage(key) : CString(englishWord);
}

// The test also turns away negative totals and NaN. Truncating keeps the meter from reaching 100
// early: 999 of 1000 gives 99.9 and shows 99.
double CLUAProgressCallback::PercentOf(double done, double total)
{
    if (!(total > 0))
        return 0;
    return std::trunc(done * 100 / total);
}
