// The one Lua 5.1 state of the run: standard libraries, the script libraries,
// the line hook of the trace, running script texts and reporting their errors.
#pragma once

#include "platform/afx/Afx.h"

struct lua_State;
struct lua_Debug;
typedef int (*lua_CFunction)(lua_State* L);

class CLUAEngine
{
public:
    CLUAEngine();
    virtual ~CLUAEngine();

    // The Lua state could be created; without it nothing runs and the owner
    // must fail its start-up (the engine shows no message itself).
    BOOL IsValid() const { return m_pState != NULL; }
    lua_State* GetState() const { return m_pState; }
    // The engine that owns a state (script functions receive only the state).
    static CLUAEngine* FromState(lua_State* L);

    // Runs one chunk; 0 on success and for a silent "__NOREPORT__" end,
    // otherwise Lua's load or call status. Errors are reported before it returns.
    int RunString(const CString& text);

    // The error message box; virtual so that tests can capture the text.
    virtual void ReportError(const CString& message);

    // The text ReportError shows for a message ("Error: " and the message, or
    // only its text part for a message Lua positioned).
    static CString FormatErrorText(const CString& message);

    // Globals.
    void SetGlobalString(LPCTSTR name, LPCTSTR value);
    void SetGlobalBoolean(LPCTSTR name, BOOL value);
    void SetGlobalNil(LPCTSTR name);
    BOOL GetGlobalBoolean(LPCTSTR name);

    // Module search paths: the environment of the process and package.path.
    bool SetLuaPath();
    bool SetLuaCPath();
    void SetPackagePaths();

    // Splits "[chunk]:line: text"; leaves line and text alone when it cannot.
    static void ParseLuaError(const CString& message, int& line, CString& text);

    // Installed into the state; called only by Lua.
    static void LineHook(lua_State* L, lua_Debug* ar);
    static int ScriptErrorHandler(lua_State* L);

    // Fields the Application and Debug libraries and the document read and write.
    BOOL GetTraceMode() const { return m_bTraceMode; }
    void SetTraceMode(BOOL traceMode);
    // The line being run, counted within the event script: that of the
    // innermost running Lua function; the last line run when none runs.
    int GetCurrentLine();
    int GetLastErrorCode() const { return m_nLastError; }
    void SetLastErrorCode(int code) { m_nLastError = code; }

    // Whether a function is the engine's own Debug.GetTraceMode, which
    // answers the trace mode field and nothing else.
    bool IsOwnTraceModeFunction(lua_CFunction function) const
    {
        return function != NULL && function == m_pfnOwnGetTraceMode;
    }

private:
    lua_State* m_pState;
    BOOL m_bTraceMode;
    int m_nCurrentLine;
    int m_nLastError;
    lua_CFunction m_pfnOwnGetTraceMode;

    void RegisterLibraries();
    // The line hook costs every executed line, so it is in place only while
    // a trace can be asked for.
    void UpdateLineHook();
    bool SetSearchPathVariable(LPCTSTR variable, LPCTSTR developerSuffix,
                               LPCTSTR defaultBase, LPCTSTR format);

    CLUAEngine(const CLUAEngine&) = delete;
    CLUAEngine& operator=(const CLUAEngine&) = delete;
};

// Reads an environment variable; false (and an empty value) when it is not set.
bool GetEnvironmentString(LPCTSTR name, CString& value);
