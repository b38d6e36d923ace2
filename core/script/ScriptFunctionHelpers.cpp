// What every script function is written against.
#include "core/script/ScriptFunctionHelpers.h"

#include "core/dialog/CPageDialog.h"
#include "core/dialog/CPageDialogWndStack.h"
#include "core/document/CRuntimeDoc.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/CLUAEngine.h"
#include "platform/afxwin/CWinApp.h"

#include <lua.hpp>

#include <climits>
#include <windows.h>

namespace {

// Reads a script function's arguments off the Lua stack, passes on its result code and tells which
// event chunk called it. The checks funnel into RaiseArgumentError, which hands the message to the
// state's engine and does not come back, so code after a check can rely on the argument. Result
// codes and debug output go through functions looked up by name in the script's own globals and
// called protected, so a failure there does not end the caller. No state is kept here: what must
// last lives in the engine or in the Lua registry.
const char kArgumentsRequired[] = "%d arguments required.";
const char kArgumentType[] = "Argument %d must be of type %s.";

// Ends the running script, or the coroutine it runs, with the message on
// top of the stack behind the running location and line.
[[noreturn]] void RaiseArgumentError(lua_State* L)
{
    CLUAEngine* engine = CLUAEngine::FromState(L);
    if (engine != nullptr)
        engine->RaiseScriptError(L, lua_tostring(L, -1));
    // Without an engine there is no location to add, so the bare message on top of the stack
    // becomes the Lua error.
    lua_error(L);
    __builtin_unreachable();
}

[[noreturn]] void RaiseTypeError(lua_State* L, int position, LPCTSTR typeName)
{
    lua_pushfstring(L, kArgumentType, position, typeName);
    RaiseArgumentError(L);
}

// Passed at all, even as nil: the optional arguments that refuse a nil or
// read it as 0 count it.
bool IsArgPresent(lua_State* L, int position)
{
    return lua_gettop(L) >= position;
}

// Pushes the script-level function library.function. Looked up without
// metamethods, as the callers also run outside any protected call (the line
// hook, the engine itself); false with nothing pushed when it is no function.
bool PushLibraryFunction(lua_State* L, LPCTSTR library, LPCTSTR function)
{
    // The stack goes from the library table, to table and field, to the field alone once
    // lua_remove drops the table. Each failing path pops what is left, so false leaves the stack
    // as it was.
    lua_pushstring(L, library);
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    lua_pushstring(L, function);
    lua_rawget(L, -2);
    lua_remove(L, -2);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    return true;
}

// Calls a pushed function and its arguments in protected mode without
// results; a failure is dropped.
void CallDroppingErrors(lua_State* L, int argumentCount)
{
    // lua_pcall has already taken the function and its arguments; on failure it leaves one error
    // value, which must go to keep the stack level.
    if (lua_pcall(L, argumentCount, 0, 0) != 0)
        lua_pop(L, 1);
}

// Pushes the script-level Debug.GetTraceMode unless it is missing or the
// engine's own, whose answer is the engine's field: then only that answer.
bool PushProjectTraceMode(lua_State* L, BOOL& traceMode)
{
    traceMode = FALSE;
    if (!PushLibraryFunction(L, "Debug", "GetTraceMode"))
        return false;
    CLUAEngine* engine = CLUAEngine::FromState(L);
    // lua_tocfunction gives null for a function written in Lua, so a project's replacement stays
    // on the stack for the caller to call or pop.
    if (engine == nullptr || !engine->IsOwnTraceModeFunction(lua_tocfunction(L, -1)))
        return true;
    lua_pop(L, 1);
    traceMode = engine->GetTraceMode();
    return false;
}

bool PathExists(const CString& path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

CRuntimeDoc* RuntimeDocOf(lua_State* L)
{
    const CLUAEngine* engine = CLUAEngine::FromState(L);
    return engine != nullptr ? engine->GetDocument() : nullptr;
}

double ScriptToNumber(lua_State* L, int position)
{
    return lua_tonumber(L, position);
}

int ScriptToInt(lua_State* L, int position)
{
    double value = lua_tonumber(L, position);
    // The range is tested before the cast because converting an out-of-range double to int is
    // undefined in C++. The negated comparison catches NaN as well: -3e9 gives INT_MIN, NaN fails
    // value < 0 and gives 0, 3e9 gives INT_MAX below, and -2.9 becomes -2.
    if (!(value > INT_MIN))  // also NaN
        return value < 0 ? INT_MIN : 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(value);
}

bool ScriptIsArgGiven(lua_State* L, int position)
{
    // A missing argument has type LUA_TNONE (-1) and nil has LUA_TNIL (0), so one comparison rules
    // out both.
    return lua_type(L, position) > LUA_TNIL;
}

void ScriptCheckArgCount(lua_State* L, int count)
{
    // Counts positions, not values: a call with (nil, nil) satisfies a count of 2, and the type
    // checks then judge the nils.
    if (lua_gettop(L) >= count)
        return;
    lua_pushfstring(L, kArgumentsRequired, count);
    RaiseArgumentError(L);
}

LPCTSTR ScriptCheckString(lua_State* L, int position)
{
    // lua_isstring accepts numbers too, and lua_tostring then turns the stack slot itself into a
    // string. The returned pointer belongs to Lua, so it must not outlive that value.
    if (!lua_isstring(L, position))
        RaiseTypeError(L, position, "string");
    return lua_tostring(L, position);
}

CString ScriptCheckText(lua_State* L, int position)
{
    size_t length = 0;
    ScriptCheckString(L, position);
    // The length comes from Lua rather than from a terminator, which keeps embedded zero bytes.
    LPCTSTR text = lua_tolstring(L, position, &length);
    return CString(text, static_cast<int>(length));
}

BOOL ScriptCheckBoolean(lua_State* L, int position)
{
    // Tests the exact type, since lua_toboolean alone would read 0 or "false" as true.
    if (lua_type(L, position) != LUA_TBOOLEAN)
        RaiseTypeError(L, position, "boolean");
    return lua_toboolean(L, position);
}

void ScriptCheckTable(lua_State* L, int position)
{
    if (lua_type(L, position) != LUA_TTABLE)
        RaiseTypeError(L, position, "table");
}

double ScriptOptNumber(lua_State* L, int position, double defaultValue)
{
    return ScriptIsArgGiven(L, position) ? lua_tonumber(L, position) : defaultValue;
}

int ScriptOptInt(lua_State* L, int position, int defaultValue)
{
    return ScriptIsArgGiven(L, position) ? ScriptToInt(L, position) : defaultValue;
}

LPCTSTR ScriptOptString(lua_State* L, int position, LPCTSTR defaultValue)
{
    return ScriptIsArgGiven(L, position) ? ScriptCheckString(L, position) : defaultValue;
}

BOOL ScriptOptBoolean(lua_State* L, int position, BOOL defaultValue)
{
    return ScriptIsArgGiven(L, position) ? ScriptCheckBoolean(L, position) : defaultValue;
}

LPCTSTR ScriptOptStringNilRefused(lua_State* L, int position, LPCTSTR defaultValue)
{
    return IsArgPresent(L, position) ? ScriptCheckString(L, position) : defaultValue;
}

CString ScriptOptTextNilRefused(lua_State* L, int position)
{
    return IsArgPresent(L, position) ? ScriptCheckText(L, position) : CString();
}

BOOL ScriptOptBooleanNilRefused(lua_State* L, int position, BOOL defaultValue)
{
    return IsArgPresent(L, position) ? ScriptCheckBoolean(L, position) : defaultValue;
}

int ScriptOptIntNilIsZero(lua_State* L, int position, int defaultValue)
{
    return IsArgPresent(L, position) ? ScriptToInt(L, position) : defaultValue;
}

void ScriptPushStringTable(lua_State* L, const CStringList& items)
{
    if (items.IsEmpty()) {
        lua_pushnil(L);
        return;
    }
    lua_createtable(L, static_cast<int>(items.GetCount()), 0);
    int index = 1;
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
        const CString& item = items.GetNext(pos);
        lua_pushlstring(L, item.GetString(), item.GetLength());
        // lua_rawseti pops the text it stores, so the table is back on top for the next round and
        // for the caller.
        lua_rawseti(L, -2, index++);
    }
}

void ScriptPushText(lua_State* L, const CString& text)
{
    lua_pushlstring(L, text.GetString(), static_cast<size_t>(text.GetLength()));
}

void ScriptSetConstants(lua_State* L, const ScriptConstant* constants, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        lua_pushinteger(L, constants[i].value);
        lua_setfield(L, -2, constants[i].name);
    }
}

void ScriptSetLastError(lua_State* L, int code)
{
    if (!PushLibraryFunction(L, "Application", "SetLastError"))
        return;
    lua_pushnumber(L, code);
    CallDroppingErrors(L, 1);
}

void ScriptResetLastError(lua_State* L)
{
    if (PushLibraryFunction(L, "Application", "ResetLastError"))
        CallDroppingErrors(L, 0);
}

int ScriptReportCode(lua_State* L, int code)
{
    ScriptSetLastError(L, code);
    return 0;
}

// Expects the result of a failed call: ShellExecute reports success with values above 32, and
// those would land in the default as 9999 too. For example, 2 becomes 1000, while 0, which has no
// case, becomes 9999.
int MapShellExecuteError(INT_PTR shellExecuteResult)
{
    switch (shellExecuteResult) {
    case 2: return 1000;
    case 3: return 1002;
    case 5: return 1004;
    case 8: return 1012;
    case 11: return 1003;
    case 26: return 1014;
    case 27: return 1005;
    case 28: return 1008;
    case 29: return 1007;
    case 30: return 1006;
    case 31: return 1011;
    case 32: return 1009;
    default: return 9999;
    }
}

BOOL ScriptGetTraceMode(lua_State* L)
{
    BOOL traceMode = FALSE;
    if (!PushProjectTraceMode(L, traceMode))
        return traceMode;
    if (lua_pcall(L, 0, 1, 0) != 0) {
        lua_pop(L, 1);
        return FALSE;
    }
    traceMode = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return traceMode;
}

BOOL ScriptMayTrace(lua_State* L)
{
    BOOL traceMode = FALSE;
    if (!PushProjectTraceMode(L, traceMode))
        return traceMode;
    // A project's own function is only detected, not called, so this check runs no script code.
    lua_pop(L, 1);
    return TRUE;
}

void* ScriptFindRegistryUserdata(lua_State* L, const char* key, const char* metatable)
{
    lua_getfield(L, LUA_REGISTRYINDEX, key);
    void* userdata = lua_touserdata(L, -1);
    if (userdata != nullptr && lua_getmetatable(L, -1)) {
        luaL_getmetatable(L, metatable);
        // When no metatable is registered under that name, luaL_getmetatable pushes nil, which
        // equals no table, so the answer is null. Comparing identity keeps a caller from casting
        // foreign userdata to its own type.
        if (!lua_rawequal(L, -1, -2))
            userdata = nullptr;
        lua_pop(L, 2);
    } else
        userdata = nullptr;
    lua_pop(L, 1);
    return userdata;
}

void* ScriptNewRegistryUserdata(lua_State* L, const char* key, const char* metatable, size_t size,
                                lua_CFunction collect)
{
    void* userdata = lua_newuserdata(L, size);
    // luaL_newmetatable pushes the metatable whether or not it is new, but the collector is set
    // only on its creation; a later call with another collect function keeps the first one.
    if (luaL_newmetatable(L, metatable)) {
        lua_pushcfunction(L, collect);
        lua_setfield(L, -2, "__gc");
    }
    lua_setmetatable(L, -2);
    // The key and the metatable name share the registry, so they must differ or this store would
    // overwrite the metatable. The block is still uninitialised while its __gc is already
    // attached: the caller must fill it before Lua can collect it.
    lua_setfield(L, LUA_REGISTRYINDEX, key);
    return userdata;
}

void ScriptDebugPrint(lua_State* L, LPCTSTR text)
{
    if (!PushLibraryFunction(L, "Debug", "Print"))
        return;
    lua_pushstring(L, text);
    CallDroppingErrors(L, 1);
}

CString GetChunkLocation(const CString& text)
{
    // The first line must end in CR LF; a text with a bare LF, or with no line end, has no
    // location. "--@@Page1 -> Button1 -> On Click" followed by CR LF gives "Page1 -> Button1 -> On
    // Click", and a bare "--@@" gives an empty text.
    int lineEnd = text.Find("\r\n");
    if (lineEnd < 0)
        return CString();
    CString line = text.Left(lineEnd);
    int marker = line.Find("--@@");
    if (line.GetLength() <= 4 || marker < 0)
        return CString();
    return line.Mid(marker + 4);
}

CString ScriptGetRunningLocation(lua_State* L)
{
    if (L == nullptr)
        return CString();
    lua_Debug ar = {};
    // Level 0 is the script function being run and level 1 its caller, whose chunk source carries
    // the label. A caller written in C has the source "=[C]", without a line end, and so gives an
    // empty location.
    if (!lua_getstack(L, 1, &ar) || !lua_getinfo(L, "nS", &ar))
        return CString();
    return GetChunkLocation(ar.source);
}

CString GetLocationContainerName(const CString& location)
{
    // The first arrow ends the container: "Page1 -> Button1 -> On Click" is cut to "Page1 ", then
    // trimmed to "Page1".
    int arrow = location.Find("->");
    if (arrow < 0)
        return CString();
    CString container = location.Left(arrow);
    container.TrimRight(' ');
    return container;
}

CString ScriptGetRunningContainer(lua_State* L)
{
    return GetLocationContainerName(ScriptGetRunningLocation(L));
}

CWnd* GetActiveOwnerWindow()
{
    CPageDialog* pShell = GetTopDialogShell();
    return pShell != nullptr ? static_cast<CWnd*>(pShell) : AfxGetMainWnd();
}

CWnd* GetActiveWindowOrFrame()
{
    CPageDialogWnd* pDialog = GetTopDialogClient();
    return pDialog != nullptr ? static_cast<CWnd*>(pDialog) : AfxGetMainWnd();
}

void CentreOverMainWindow(CWnd& window)
{
    CWnd* mainWnd = AfxGetMainWnd();
    // The main window object can exist without a live window handle, so the handle is tested
    // before it serves as the centre.
    window.CenterWindow(mainWnd != nullptr && ::IsWindow(mainWnd->GetSafeHwnd()) ? mainWnd : nullptr);
}

CString ScriptCheckPath(lua_State* L, int position)
{
    return ResolveSourcePath(ScriptCheckString(L, position));
}

CString ScriptCheckTextPath(lua_State* L, int position)
{
    return ResolveSourcePath(ScriptCheckText(L, position));
}

CString FindScriptFile(lua_State* L, const CString& name)
{
    // The bare name is tried first, so a relative one found from the process's current directory
    // wins over the project's copy. The last try for "a.lua" in project folder "Demo" is
    // Demo\Scripts\a.lua under the source folder.
    if (PathExists(name))
        return name;
    CString resolved = ResolveSourcePath(name);
    if (PathExists(resolved))
        return resolved;
    const CRuntimeDoc* doc = RuntimeDocOf(L);
    if (doc == nullptr)
        return CString();
    CString inScripts = GetSourceFolder() + "\\" + doc->GetProject().m_strProjectFolder + "\\Scripts\\" + name;
    return PathExists(inScripts) ? inScripts : CString();
}

int ScriptEndSilently(lua_State* L)
{
    lua_pushliteral(L, "__NOREPORT__");
    // lua_error does not return; the int result only lets a script function end with "return
    // ScriptEndSilently(L)".
    return lua_error(L);
}
