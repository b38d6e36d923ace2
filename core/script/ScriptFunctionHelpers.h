// What every script function is written against: reading and checking its
// arguments, reporting its result code, debug output, the location of the
// running script and the project's script files (other project paths:
// core/paths/ProjectPaths.h).
//
// A script function reads: reset the last error, check the arguments in
// order, do the work, set the last error, push the results. The checks end
// the running script with "%s, Line %d: %s" and never return on failure.
//
// A script error (a failed check, ScriptEndSilently, any Lua error) leaves
// the script function as a C++ exception of Lua's, which destroys the
// function's objects on its way to the script's protected call. Nothing on
// that way may stop it: a catch (...) rethrows what it caught (the source
// check tools/lint/script-catches.py fails otherwise), and no destructor
// raises a script error.
#pragma once

#include "platform/afx/Afx.h"

class CRuntimeDoc;
class CWnd;
struct lua_State;
typedef int (*lua_CFunction)(lua_State* L);

// The document whose scripts run in the state; null when its engine runs
// without one. Without a document there are no pages, dialogs or objects:
// a function finds nothing, as in a project without that object.
CRuntimeDoc* RuntimeDocOf(lua_State* L);

// Arguments (positions are Lua stack indexes, 1 for the first argument).
// A number argument is never refused: a number or a numeric text gives its
// value, anything else (nil, a missing argument included) reads 0.
double ScriptToNumber(lua_State* L, int position);
// ScriptToNumber truncated toward zero and clamped to the int range (NaN is 0),
// so a script's number is safe to index or size with.
int ScriptToInt(lua_State* L, int position);
// Neither missing nor nil.
bool ScriptIsArgGiven(lua_State* L, int position);
void ScriptCheckArgCount(lua_State* L, int count);
LPCTSTR ScriptCheckString(lua_State* L, int position);
// The string argument with every byte of it: zero bytes do not end it.
CString ScriptCheckText(lua_State* L, int position);
BOOL ScriptCheckBoolean(lua_State* L, int position);
void ScriptCheckTable(lua_State* L, int position);

// Optional arguments, each named for what a nil passed for it means.
// ScriptOpt*: a nil is missing, so it takes the default too.
double ScriptOptNumber(lua_State* L, int position, double defaultValue);
// Any other value than a number reads 0, as with ScriptToInt.
int ScriptOptInt(lua_State* L, int position, int defaultValue);
LPCTSTR ScriptOptString(lua_State* L, int position, LPCTSTR defaultValue);
BOOL ScriptOptBoolean(lua_State* L, int position, BOOL defaultValue);
// *NilRefused: only a missing argument takes the default; a nil is checked
// like any other value, and so refused.
LPCTSTR ScriptOptStringNilRefused(lua_State* L, int position, LPCTSTR defaultValue);
// ScriptCheckText's text, empty when missing.
CString ScriptOptTextNilRefused(lua_State* L, int position);
BOOL ScriptOptBooleanNilRefused(lua_State* L, int position, BOOL defaultValue);
// Only a missing argument takes the default; a nil, like any other value
// than a number, reads 0.
int ScriptOptIntNilIsZero(lua_State* L, int position, int defaultValue);

// Results: a list as the table {1 = item, 2 = item, ...}, nil when empty.
void ScriptPushStringTable(lua_State* L, const CStringList& items);
// Results: a text with every byte of it.
void ScriptPushText(lua_State* L, const CString& text);

// A library's constants: number fields of its table (on top of the stack),
// set in the order given.
struct ScriptConstant
{
    const char* name;
    int value;
};
void ScriptSetConstants(lua_State* L, const ScriptConstant* constants, size_t count);
template <size_t N>
void ScriptSetConstants(lua_State* L, const ScriptConstant (&constants)[N])
{
    ScriptSetConstants(L, constants, N);
}

// Result codes, through the script-level Application functions so that a
// project that replaces them receives every code.
void ScriptSetLastError(lua_State* L, int code);
void ScriptResetLastError(lua_State* L);
// The end of a function without results: sets the code, returns 0.
int ScriptReportCode(lua_State* L, int code);
int MapShellExecuteError(INT_PTR shellExecuteResult);

// Ends the running script without a report: the engine swallows this error.
int ScriptEndSilently(lua_State* L);

// Debug output, through the script-level Debug functions. While
// Debug.GetTraceMode is the engine's own function, the engine's field gives
// the same answer without the call.
BOOL ScriptGetTraceMode(lua_State* L);
// Whether ScriptGetTraceMode could answer true without a change of the
// engine's field: it is on, or a project put its own Debug.GetTraceMode.
BOOL ScriptMayTrace(lua_State* L);
void ScriptDebugPrint(lua_State* L, LPCTSTR text);

// What a library keeps for the life of the state: userdata in the registry
// under the library's key, with a metatable of its own name, collected with
// the state. Finding answers null unless the key holds userdata with that
// metatable (a script with the debug library may put anything there); a new
// one replaces whatever the key held.
void* ScriptFindRegistryUserdata(lua_State* L, const char* key, const char* metatable);
void* ScriptNewRegistryUserdata(lua_State* L, const char* key, const char* metatable, size_t size,
                                lua_CFunction collect);

// Locations: the label after "--@@" on the first line of every event chunk.
CString GetChunkLocation(const CString& text);
CString ScriptGetRunningLocation(lua_State* L);
CString GetLocationContainerName(const CString& location);
CString ScriptGetRunningContainer(lua_State* L);

// Windows that script functions open their own windows over: the top
// dialog's shell (owner) and client window, else the main window (null
// before it exists).
CWnd* GetActiveOwnerWindow();
CWnd* GetActiveWindowOrFrame();
// Puts one of the engine's own windows (the status window, the timed
// message) in the middle of the main window, or of the work area while
// there is none, moved no further than it takes to keep it whole inside the
// work area: a main window at the screen's edge must not push it off.
void CentreOverMainWindow(CWnd& window);

// A path argument resolved so: ScriptCheckPath up to its first zero byte, as
// ScriptCheckString reads it; ScriptCheckTextPath with every byte, as
// ScriptCheckText reads it.
CString ScriptCheckPath(lua_State* L, int position);
CString ScriptCheckTextPath(lua_State* L, int position);
// A script file by name: the name itself, the name resolved against the
// source folder, else the Scripts folder of the state's project; empty when
// none exists.
CString FindScriptFile(lua_State* L, const CString& name);
