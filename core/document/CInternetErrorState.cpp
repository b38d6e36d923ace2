/*
 * Reaches the document's last HTTP and FTP error values from a Lua state. Each call looks the
 * document up again, so the values belong to the document and not to the state. Clearing is
 * setting to 0, and therefore a getter's 0 can mean cleared, never set or no document; a caller
 * cannot tell these apart.
 */
#include "core/document/CInternetErrorState.h"

#include "core/document/CRuntimeDoc.h"
#include "core/script/ScriptFunctionHelpers.h"

namespace {

// Null when the state has no document; the callers test for it.
CInternetErrorState* DocumentState(lua_State* L)
{
    CRuntimeDoc* doc = RuntimeDocOf(L);
    return doc != nullptr ? &doc->GetInternetErrorState() : nullptr;
}

}  // namespace

void ClearHTTPErrorInfo(lua_State* L)
{
    SetHTTPErrorInfo(L, 0, 0);
}

void SetHTTPErrorInfo(lua_State* L, DWORD dwNumber, DWORD dwStatus)
{
    if (CInternetErrorState* pState = DocumentState(L))
        pState->SetHTTPErrorInfo(dwNumber, dwStatus);
}

DWORD GetHTTPErrorNumber(lua_State* L)
{
    const CInternetErrorState* pState = DocumentState(L);
    return pState != nullptr ? pState->GetHTTPErrorNumber() : 0;
}

DWORD GetHTTPStatusCode(lua_State* L)
{
    const CInternetErrorState* pState = DocumentState(L);
    return pState != nullptr ? pState->GetHTTPStatusCode() : 0;
}

void ClearFTPErrorNumber(lua_State* L)
{
    SetFTPErrorNumber(L, 0);
}

void SetFTPErrorNumber(lua_State* L, DWORD dwNumber)
{
    if (CInternetErrorState* pState = DocumentState(L))
        pState->SetFTPErrorNumber(dwNumber);
}

DWORD GetFTPErrorNumber(lua_State* L)
{
    const CInternetErrorState* pState = DocumentState(L);
    return pState != nullptr ? pState->GetFTPErrorNumber() : 0;
}
