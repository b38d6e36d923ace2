// The one Lua 5.1 state of the run: standard libraries, the script libraries,
// the line hook of the trace, running script texts and reporting their errors,
// and the state of the runs: their nesting, the running event's location and
// the line being run.
#pragma once

#include "platform/afx/Afx.h"
#include "platform/afx/CStringList.h"
#include "support/plugins/CQZLUALoadModule.h"

#include <cstddef>

class CRuntimeDoc;
struct lua_State;
struct lua_Debug;
typedef int (*lua_CFunction)(lua_State* L);

// A script library as the engine registers it.
struct ScriptLibrary
{
    const char* name;
    // Creates the global table of that name with its functions; null while the
    // library has no functions yet, and the table is registered empty.
    void (*registerFunction)(lua_State* L);
};

class CLUAEngine
{
public:
    CLUAEngine();
    virtual ~CLUAEngine();

    // The script libraries every engine registers when it is built, in this
    // order, after Lua's own. The program hands its table over at start-up,
    // before the first engine; the table lives as long as the program.
    static void SetLibraries(const ScriptLibrary* libraries, size_t count);
    template <size_t N>
    static void SetLibraries(const ScriptLibrary (&libraries)[N])
    {
        SetLibraries(libraries, N);
    }

    // The Lua state could be created; without it nothing runs and the owner
    // must fail its start-up (the engine shows no message itself).
    BOOL IsValid() const { return m_pState != nullptr; }
    lua_State* GetState() const { return m_pState; }
    // The engine that owns a state (script functions receive only the state).
    static CLUAEngine* FromState(lua_State* L);
    // The document whose scripts this engine runs: it puts itself here when
    // it builds the engine and takes itself away before its parts go. Null
    // for an engine of its own (tests, a syntax check).
    CRuntimeDoc* GetDocument() const { return m_pDocument; }
    void SetDocument(CRuntimeDoc* pDocument) { m_pDocument = pDocument; }

    // Runs one chunk; 0 on success and for a silent "__NOREPORT__" end,
    // otherwise Lua's load or call status. Errors are reported before it returns.
    int RunString(const CString& text);
    // The runs of RunString under way, nested ones counted: while there are
    // any, nothing may pull the document or an object from under them.
    int GetScriptNesting() const { return m_nScriptNesting; }
    // The same over every engine of the program, for the parts that free what
    // a script may still hold from a timer, with no state at hand.
    static int GetProgramScriptNesting() { return s_nProgramScriptNesting; }

    // The location of the event script that runs (such as "Page1 -> Button1 ->
    // On Click"): empty until the first event; it stays after the run and a
    // nested run replaces it.
    const CString& GetRunningLocation() const { return m_strRunningLocation; }
    void SetRunningLocation(const CString& location) { m_strRunningLocation = location; }
    // Ends the running script with "%s, Line %d: %s" of the running location,
    // the current line and the message; the bare message while no event has
    // run. Raised on L, the state whose function fails: a coroutine of the
    // event unwinds its own stack. Does not return.
    [[noreturn]] void RaiseScriptError(lua_State* L, const CString& message);
    // "%s, Line %d: %s" of the running event's name (what follows the last
    // "> " of the location, the whole location when it has none, "Unknown"
    // when it is empty), the current line and the message; empty while no Lua
    // function runs.
    CString GetSyntaxErrorString(const CString& message);
    // Compiles a script text without running it: empty when it compiles,
    // else GetSyntaxErrorString of Lua's message.
    CString CheckSyntax(const CString& script);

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

    // Module search paths, the project's Scripts folder (inside the project
    // folder of that name) first: the environment of the process and
    // package.path.
    bool SetLuaPath(const CString& projectFolder);
    bool SetLuaCPath(const CString& projectFolder);
    void SetPackagePaths(const CString& projectFolder);

    // Splits "[chunk]:line: text"; leaves line and text alone when it cannot.
    static void ParseLuaError(const CString& message, int& line, CString& text);

    // Installed into the state; called only by Lua.
    static void LineHook(lua_State* L, lua_Debug* ar);
    static int ScriptErrorHandler(lua_State* L);

    // The line trace prints only in the engine of the run's document, whose
    // debug window shows it; other engines (of tests) run without the hook.
    void EnableLineTrace();

    // Fields the Application and Debug libraries read and write.
    BOOL GetTraceMode() const { return m_bTraceMode; }
    void SetTraceMode(BOOL traceMode);
    // The line being run, counted within the event script: that of the
    // innermost running Lua function; the last line run when none runs.
    int GetCurrentLine();
    int GetLastErrorCode() const { return m_nLastError; }
    void SetLastErrorCode(int code) { m_nLastError = code; }

    // Whether a function is the engine's own Debug.GetTraceMode, which
    // answers the trace mode field and nothing else.
    // The action plug-ins loaded into this state; their DLLs are freed only
    // after the state is closed, as it holds their functions.
    CQZLUALoadModule& GetModuleLoader() { return m_moduleLoader; }
    // Each action plug-in of the list, from that folder; one that fails
    // says so in a box and the others still load.
    void LoadActionPlugins(const CString& strFolder, const CStringList& plugins);

    bool IsOwnTraceModeFunction(lua_CFunction function) const
    {
        return function != nullptr && function == m_pfnOwnGetTraceMode;
    }

private:
    // GetCurrentLine in that state's stack: a coroutine's own line when it
    // runs Lua.
    int FindCurrentLine(lua_State* L);

    lua_State* m_pState;
    CRuntimeDoc* m_pDocument;
    BOOL m_bTraceMode;
    int m_nCurrentLine;
    int m_nLastError;
    lua_CFunction m_pfnOwnGetTraceMode;
    BOOL m_bLineTraceEnabled;
    int m_nScriptNesting;
    CString m_strRunningLocation;
    // The location the trace printed last, so it prints a header only when
    // the location changes.
    CString m_strTracedLocation;

    CQZLUALoadModule m_moduleLoader;
    static const ScriptLibrary* s_pLibraries;
    static size_t s_nLibraryCount;
    static int s_nProgramScriptNesting;

    void RegisterLibraries();
    // The line hook costs every executed line, so it is in place only while
    // a trace can be asked for.
    void UpdateLineHook();
    // The trace lines of one executed line: the location header when the
    // event changed, then the numbered line text.
    void TraceLine(lua_State* L, lua_Debug* ar, int line);
    bool SetSearchPathVariable(LPCTSTR variable, LPCTSTR developerSuffix, LPCTSTR defaultBase, LPCTSTR format,
                               const CString& projectFolder);

    CLUAEngine(const CLUAEngine&) = delete;
    CLUAEngine& operator=(const CLUAEngine&) = delete;
};

// Reads an environment variable; false (and an empty value) when it is not set.
bool GetEnvironmentString(LPCTSTR name, CString& value);
