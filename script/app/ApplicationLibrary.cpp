// The script library Application.
#include "script/app/ApplicationLibrary.h"

#include "core/app/CRuntimeApp.h"
#include "core/dialog/CPageDialog.h"
#include "core/dialog/CPageDialogWndStack.h"
#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/records/CQuorvelaMenuDialog.h"
#include "core/script/CLUAEngine.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "platform/afxwin/AfxWin.h"

#include <lua.hpp>

namespace {

const int kErrorNoSuchDialog = 5000;
const int kErrorNoDialogOpen = 5001;

// The text of a code in the project's _tblErrorMessages, empty without one.
void PushErrorMessage(lua_State* L, int code)
{
    lua_getglobal(L, "_tblErrorMessages");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_pushliteral(L, "");
        return;
    }
    lua_pushinteger(L, code);
    lua_gettable(L, -2);
    lua_remove(L, -2);
    if (!lua_isstring(L, -1)) {
        lua_pop(L, 1);
        lua_pushliteral(L, "");
    }
}

int app_Exit(lua_State* L)
{
    ScriptResetLastError(L);
    if (lua_isnumber(L, 1))
        CRuntimeApp::SetExitCode(ScriptToInt(L, 1));
    // Before the frame is the main window (the start-up scripts) the code is
    // only kept for the end of the run.
    CWnd* mainWnd = AfxGetMainWnd();
    if (mainWnd == nullptr || !::IsWindow(mainWnd->GetSafeHwnd())) {
        ScriptSetLastError(L, 0);
        return 0;
    }
    if (g_pRuntimeDoc != nullptr)
        g_pRuntimeDoc->m_bExitRequested = 1;
    mainWnd->PostMessage(WM_CLOSE);
    return ScriptEndSilently(L);
}

int app_ExitScript(lua_State* L)
{
    return ScriptEndSilently(L);
}

int app_GetCurrentDialog(lua_State* L)
{
    ScriptResetLastError(L);
    const CQuorvelaMenuDialog* dialog = GetTopDialogDefinition();
    if (dialog == nullptr) {
        ScriptSetLastError(L, kErrorNoDialogOpen);
        lua_pushliteral(L, "");
        return 1;
    }
    ScriptSetLastError(L, 0);
    ScriptPushText(L, dialog->m_strName);
    return 1;
}

CQuorvelaMenuDialog* FindDialog(lua_State* L, int position)
{
    const CString name = ScriptCheckText(L, position);
    return g_pRuntimeDoc != nullptr ? g_pRuntimeDoc->FindDialogByName(name) : nullptr;
}

int app_GetDialogProperties(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CQuorvelaMenuDialog* dialog = FindDialog(L, 1);
    if (dialog == nullptr) {
        ScriptSetLastError(L, kErrorNoSuchDialog);
        lua_pushnil(L);
        return 1;
    }
    ScriptSetLastError(L, 0);
    dialog->GetProperties(L);
    return 1;
}

int app_SetDialogProperties(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    CQuorvelaMenuDialog* dialog = FindDialog(L, 1);
    ScriptCheckTable(L, 2);
    if (dialog == nullptr) {
        ScriptSetLastError(L, kErrorNoSuchDialog);
        return 0;
    }
    // A showing dialog's own shell follows, also when it is not the top one.
    CPageDialog* shell = dialog->IsShowing() ? FindDialogShellOf(dialog) : nullptr;
    ScriptSetLastError(L, dialog->SetProperties(L, 2, shell));
    return 0;
}

int app_GetLastError(lua_State* L)
{
    CLUAEngine* engine = CLUAEngine::FromState(L);
    lua_pushinteger(L, engine != nullptr ? engine->GetLastErrorCode() : 0);
    return 1;
}

int app_ResetLastError(lua_State* L)
{
    CLUAEngine* engine = CLUAEngine::FromState(L);
    if (engine != nullptr)
        engine->SetLastErrorCode(0);
    return 0;
}

int app_SetLastError(lua_State* L)
{
    int code = ScriptToInt(L, 1);
    CLUAEngine* engine = CLUAEngine::FromState(L);
    if (engine != nullptr)
        engine->SetLastErrorCode(code);
    if (!ScriptGetTraceMode(L))
        return 0;
    // Built on the Lua stack: the message and the print may raise errors.
    PushErrorMessage(L, code);
    lua_pushfstring(L, "TRACE: LastError = %d (\"%s\")\r\n", code, lua_tostring(L, -1));
    ScriptDebugPrint(L, lua_tostring(L, -1));
    lua_pop(L, 2);
    return 0;
}

const luaL_Reg kApplicationFunctions[] = {{"Exit", app_Exit},
                                          {"ExitScript", app_ExitScript},
                                          {"GetCurrentDialog", app_GetCurrentDialog},
                                          {"GetDialogProperties", app_GetDialogProperties},
                                          {"GetLastError", app_GetLastError},
                                          {"ResetLastError", app_ResetLastError},
                                          {"SetDialogProperties", app_SetDialogProperties},
                                          {"SetLastError", app_SetLastError},
                                          {nullptr, nullptr}};

}  // namespace

void RegisterApplicationLib(lua_State* L)
{
    luaL_register(L, "Application", kApplicationFunctions);
}
