// The script library DLL: one function that calls an exported function of
// any DLL with number and text arguments and hands back its result as text.
#include "script/system/DLLLibrary.h"

#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "support/dll/CDynamicDLLCaller.h"

#include <lua.hpp>

namespace {

const int kErrorLoad = 2400;
const int kErrorNoExport = 2401;
const int kErrorArguments = 2402;

int CodeOf(int callResult)
{
    switch (callResult) {
    case CDynamicDLLCaller::callDone: return 0;
    case CDynamicDLLCaller::callLoadFailed: return kErrorLoad;
    case CDynamicDLLCaller::callNoExport: return kErrorNoExport;
    default: return kErrorArguments;
    }
}

int dll_CallFunction(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    CDynamicDLLCaller caller;
    caller.m_strDLLPath = ScriptCheckPath(L, 1);
    caller.m_strFunctionName = ScriptCheckString(L, 2);
    caller.m_strArguments = ScriptOptStringNilRefused(L, 3, "");
    caller.m_nReturnKind = ScriptOptInt(L, 4, caller.m_nReturnKind);
    caller.m_nConvention = ScriptOptInt(L, 5, caller.m_nConvention);
    const int code = CodeOf(caller.Call());
    ScriptSetLastError(L, code);
    ScriptPushText(L, code == 0 ? caller.GetReturnText() : CString());
    return 1;
}

const luaL_Reg kDLLFunctions[] = {
    {"CallFunction", dll_CallFunction},
    {nullptr, nullptr},
};

}  // namespace

void RegisterDLLLib(lua_State* L)
{
    luaL_register(L, "DLL", kDLLFunctions);
}
