// The frame's calls of optional script functions (g_OnGetMinMaxInfo,
// g_OnUpdateMenuEnabled, g_OnSystemTrayMenu ...).
#pragma once

struct lua_State;

// Pushes the global when it is a function; FALSE (nothing pushed) else.
bool PushScriptHook(lua_State* L, const char* pszName);
// Calls the hook pushed with its arguments; an error is reported as every
// script error unless its text is "__NOREPORT__". TRUE with the results on
// the stack, FALSE with nothing.
bool CallScriptHook(lua_State* L, int nArgs, int nResults);
