// The one Lua 5.1 state of the run.
#include "core/script/CLUAEngine.h"

#include "core/script/ScriptFunctionHelpers.h"
#include "platform/afxwin/AfxWin.h"
#include "ui/controls/CRedrawBatch.h"

#include <lua.hpp>
// Script functions hold C++ objects across Lua errors: only Lua compiled as
// C++ (tools/deps/lua) unwinds them. A dependency build of an older recipe
// lacks this header; tools/setup.sh makes the current one.
#include <luacxx.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char kNoReport[] = "__NOREPORT__";
// The registry slot where the state finds its engine.
const char kEngineKey[] = "QZ_LUAEngine";
// Action plug-ins older than this are refused.
const int kActionPluginMinSDKVersion = 2;

// Lua's own traceback shows the first 11 and the last 10 levels of a deeper stack.
const int kFirstLevels = 12;
const int kLastLevels = 10;

// Lua stops a runaway recursion with "stack overflow" at about 16000 call
// levels; a call made there before that error has unwound turns it into
// "error in error handling". The trace calls the Debug functions only well
// below that depth; deeper lines are counted but not traced.
const int kTraceDepthLimit = 10000;

// The class library throws its exceptions as pointers: one leaving a script
// function becomes a script error with the exception's message, and is
// deleted here because nothing else will catch it. Other exceptions pass
// on to Lua's handler, which names them itself.
int DescribeClassLibraryException(char* text, size_t size)
{
    try {
        throw;
    } catch (CException* e) {
        if (!e->GetErrorMessage(text, static_cast<UINT>(size)) || text[0] == '\0')
            std::strncpy(text, "unexpected engine error", size - 1);
        e->Delete();
        return 1;
    }
}

// Counts a run of a script for as long as it lasts, so the close timer can
// wait for it; also when the run ends in an error.
class ScriptNesting
{
public:
    explicit ScriptNesting(int& nesting) : m_nesting(nesting) { ++m_nesting; }
    ~ScriptNesting() { --m_nesting; }
    ScriptNesting(const ScriptNesting&) = delete;
    ScriptNesting& operator=(const ScriptNesting&) = delete;

private:
    int& m_nesting;
};

// The length of the marker after which Lua writes a line number in a syntax
// message, at the offset: the end of the chunk's name ("\"]:") or the line of
// a block left open ("at line "); 0 where none is.
size_t LineMarkerLength(const std::string& text, size_t offset)
{
    for (const char* marker : {"\"]:", "at line "}) {
        if (text.compare(offset, std::strlen(marker), marker) == 0)
            return std::strlen(marker);
    }
    return 0;
}

size_t DigitsLength(const std::string& text, size_t offset)
{
    size_t length = 0;
    while (offset + length < text.size() && std::isdigit(static_cast<unsigned char>(text[offset + length])))
        ++length;
    return length;
}

// The script's line of the chunk's line written as the number.
std::string ScriptLine(const std::string& number)
{
    const long line = std::strtol(number.c_str(), nullptr, 10);
    return std::to_string(line > 1 ? line - 1 : line);
}

// An event chunk's first line holds the event's locals and its location;
// the script's own first line is the chunk's second. A syntax message counts
// the chunk's lines, in its position and in its "at line n": both are told
// in the script's lines, as the author counts them. The message quotes the
// token it stopped at, of any length, so it is read by hand; a run of more
// than 9 digits is no line Lua counts (a line is an int) and stays as it is.
CString CountFromScriptStart(const CString& message)
{
    const std::string text = message.GetString();
    std::string result;
    for (size_t i = 0; i < text.size();) {
        const size_t marker = LineMarkerLength(text, i);
        const size_t digits = marker > 0 ? DigitsLength(text, i + marker) : 0;
        if (digits == 0) {
            result += text[i++];
            continue;
        }
        const std::string number = text.substr(i + marker, digits);
        result.append(text, i, marker).append(digits <= 9 ? ScriptLine(number) : number);
        i += marker + digits;
    }
    return result.c_str();
}

// The 0-based line of a chunk's text, lines ending in CR LF; empty past the end.
CString GetSourceLine(LPCTSTR source, int index)
{
    LPCTSTR line = source;
    for (int i = 0; i < index; ++i) {
        LPCTSTR next = strstr(line, "\r\n");
        if (next == nullptr)
            return CString();
        line = next + 2;
    }
    LPCTSTR end = strstr(line, "\r\n");
    return end == nullptr ? CString(line) : CString(line, static_cast<int>(end - line));
}

void RegisterScriptLibrary(lua_State* L, const ScriptLibrary& library)
{
    static const luaL_Reg kNoFunctions[] = {{nullptr, nullptr}};
    if (library.registerFunction != nullptr)
        library.registerFunction(L);
    else
        luaL_register(L, library.name, kNoFunctions);
}

// One frame of the traceback: "%d: [location] Line: %d in function ...".
void PushTracebackFrame(lua_State* L, const lua_Debug& ar, int frame)
{
    CString location = GetChunkLocation(ar.source);
    lua_pushliteral(L, "\n");
    lua_pushfstring(L, "%d: [%s] ", frame, location.IsEmpty() ? ar.short_src : location.GetString());
    if (ar.currentline > 0)
        lua_pushfstring(L, "Line: %d", location.IsEmpty() ? ar.currentline : ar.currentline - 1);
    if (*ar.namewhat != '\0')
        lua_pushfstring(L, " in function '%s'", ar.name);
    else if (*ar.what == 'm')
        lua_pushliteral(L, " in main chunk");
    else if (*ar.what == 'C' || *ar.what == 't')
        lua_pushliteral(L, " ?");
    else
        lua_pushfstring(L, " in function <%s:%d>", ar.short_src, ar.linedefined);
}

}  // namespace

const ScriptLibrary* CLUAEngine::s_pLibraries = nullptr;
size_t CLUAEngine::s_nLibraryCount = 0;
int CLUAEngine::s_nProgramScriptNesting = 0;

void CLUAEngine::SetLibraries(const ScriptLibrary* libraries, size_t count)
{
    s_pLibraries = libraries;
    s_nLibraryCount = count;
}

CLUAEngine::CLUAEngine()
    : m_pState(luaL_newstate()), m_pDocument(nullptr), m_bTraceMode(FALSE), m_nCurrentLine(0), m_nLastError(0),
      m_pfnOwnGetTraceMode(nullptr), m_bLineTraceEnabled(FALSE), m_nScriptNesting(0), m_strTracedLocation("Unknown"),
      m_moduleLoader(m_pState, kActionPluginMinSDKVersion)
{
    if (m_pState == nullptr)
        return;
    lua_setcxxexceptiontext(DescribeClassLibraryException);
    luaL_openlibs(m_pState);
    lua_settop(m_pState, 0);
    lua_pushlightuserdata(m_pState, this);
    lua_setfield(m_pState, LUA_REGISTRYINDEX, kEngineKey);
    RegisterLibraries();
    lua_getfield(m_pState, LUA_GLOBALSINDEX, "Debug");
    if (lua_istable(m_pState, -1)) {
        lua_getfield(m_pState, -1, "GetTraceMode");
        m_pfnOwnGetTraceMode = lua_tocfunction(m_pState, -1);
    }
    lua_settop(m_pState, 0);
    UpdateLineHook();
}

CLUAEngine::~CLUAEngine()
{
    if (m_pState != nullptr)
        lua_close(m_pState);
    m_moduleLoader.FreeAll();
}

CLUAEngine* CLUAEngine::FromState(lua_State* L)
{
    if (L == nullptr)
        return nullptr;
    lua_getfield(L, LUA_REGISTRYINDEX, kEngineKey);
    CLUAEngine* engine = static_cast<CLUAEngine*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return engine;
}

void CLUAEngine::RegisterLibraries()
{
    for (size_t i = 0; i < s_nLibraryCount; ++i) {
        RegisterScriptLibrary(m_pState, s_pLibraries[i]);
        lua_settop(m_pState, 0);
    }
}

int CLUAEngine::RunString(const CString& text)
{
    if (m_pState == nullptr)
        return LUA_ERRMEM;
    lua_State* L = m_pState;
    ScriptNesting nesting(m_nScriptNesting);
    ScriptNesting programNesting(s_nProgramScriptNesting);
    CRedrawBatch::BeginTurn();
    UpdateLineHook();
    if (ScriptGetTraceMode(L))
        ScriptDebugPrint(L, "\r\n");
    m_strTracedLocation.Empty();

    int status = luaL_loadbuffer(L, text.GetString(), text.GetLength(), text.GetString());
    if (status != 0) {
        CString message(lua_tostring(L, -1));
        lua_pop(L, 1);
        ReportError(GetChunkLocation(text).IsEmpty() ? message : CountFromScriptStart(message));
        return status;
    }

    int chunk = lua_gettop(L);
    lua_pushcfunction(L, ScriptErrorHandler);
    lua_insert(L, chunk);
    status = lua_pcall(L, 0, 0, chunk);
    lua_remove(L, chunk);
    if (status == 0)
        return 0;

    CString message(lua_tostring(L, -1));
    lua_pop(L, 1);
    if (message.Compare(kNoReport) == 0)
        return 0;
    ReportError(message);
    return status;
}

void CLUAEngine::RaiseScriptError(lua_State* L, const CString& message)
{
    CString text = message;
    if (!m_strRunningLocation.IsEmpty())
        text.Format("%s, Line %d: %s", m_strRunningLocation.GetString(), FindCurrentLine(L), message.GetString());
    lua_pushstring(L, text);
    lua_error(L);
    __builtin_unreachable();
}

CString CLUAEngine::GetSyntaxErrorString(const CString& message)
{
    lua_Debug ar;
    if (m_pState == nullptr || lua_getstack(m_pState, 0, &ar) == 0)
        return CString();
    CString where = m_strRunningLocation;
    int arrow = where.ReverseFind('>');
    if (where.IsEmpty())
        where = "Unknown";
    else if (arrow >= 0)
        where = where.Mid(arrow + 2);
    CString text;
    text.Format("%s, Line %d: %s", where.GetString(), GetCurrentLine(), message.GetString());
    return text;
}

CString CLUAEngine::CheckSyntax(const CString& script)
{
    if (m_pState == nullptr)
        return CString();
    if (luaL_loadbuffer(m_pState, script.GetString(), script.GetLength(), script.GetString()) == 0) {
        lua_pop(m_pState, 1);  // the compiled chunk, which does not run
        return CString();
    }
    CString message(lua_tostring(m_pState, -1));
    lua_pop(m_pState, 1);
    return GetSyntaxErrorString(message);
}

CString CLUAEngine::FormatErrorText(const CString& message)
{
    CString text = message;
    if (message.GetLength() > 2 && message[0] == '[') {
        int line = 0;
        text = "Unknown error";
        ParseLuaError(message, line, text);
    }
    CString boxText;
    boxText.Format("Error: %s", text.GetString());
    return boxText;
}

void CLUAEngine::ReportError(const CString& message)
{
    CWnd* mainWnd = AfxGetMainWnd();
    ::MessageBoxA(mainWnd != nullptr ? mainWnd->GetSafeHwnd() : nullptr, FormatErrorText(message), "Error",
                  MB_ICONWARNING);
}

void CLUAEngine::ParseLuaError(const CString& message, int& line, CString& text)
{
    if (message.IsEmpty())
        return;
    int bracket = message.Find(']');
    if (bracket < 0)
        return;
    CString rest = message.Mid(bracket + 2);
    int colon = rest.Find(':');
    if (rest.IsEmpty() || colon < 0)
        return;
    line = atoi(rest.Left(colon));
    text = rest.Mid(colon);
    text.TrimLeft(": ");
}

int CLUAEngine::ScriptErrorHandler(lua_State* L)
{
    if (!lua_isstring(L, 1) || strcmp(lua_tostring(L, 1), kNoReport) == 0)
        return 1;
    lua_settop(L, 1);
    lua_pushliteral(L, "\n");
    lua_pushliteral(L, "\nStack Traceback:\n");

    lua_Debug ar;
    int level = 1;
    int frame = 1;
    bool firstPart = true;
    while (lua_getstack(L, level++, &ar)) {
        if (level > kFirstLevels && firstPart) {
            firstPart = false;
            if (!lua_getstack(L, level + kLastLevels, &ar)) {
                --level;  // few enough left to list them all
                continue;
            }
            lua_pushliteral(L, "\n\t...");
            while (lua_getstack(L, level + kLastLevels, &ar))
                ++level;
            continue;
        }
        lua_getinfo(L, "Snl", &ar);
        if (strcmp(ar.short_src, "[C]") == 0)
            continue;
        PushTracebackFrame(L, ar, frame++);
        lua_concat(L, lua_gettop(L));
    }
    lua_concat(L, lua_gettop(L));
    return 1;
}

void CLUAEngine::LineHook(lua_State* L, lua_Debug* ar)
{
    CLUAEngine* engine = FromState(L);
    if (ar->event != LUA_HOOKLINE || engine == nullptr)
        return;
    engine->m_nCurrentLine = ar->currentline - 1;
    // i_ci is the depth of the running call, which Lua fills in for hooks.
    if (ar->i_ci < kTraceDepthLimit && ScriptGetTraceMode(L))
        engine->TraceLine(L, ar, engine->m_nCurrentLine);
}

void CLUAEngine::TraceLine(lua_State* L, lua_Debug* ar, int line)
{
    lua_getinfo(L, "lnuS", ar);
    CString lineText = GetSourceLine(ar->source, line);
    CString location = GetChunkLocation(ar->source);
    if (line == 0) {
        int marker = lineText.Find("--@@");
        if (marker >= 0)
            lineText = lineText.Left(marker);
    }
    lineText.Trim();
    if (location.IsEmpty())
        location = "Unknown";

    if (location.Compare(m_strTracedLocation) != 0) {
        m_strTracedLocation = location;
        CString header;
        header.Format("*** LOCATION: %s\r\n", location.GetString());
        ScriptDebugPrint(L, header);
    }
    if (line == 0)
        return;
    CString text;
    text.Format("[%d]: %s\r\n", line, lineText.GetString());
    ScriptDebugPrint(L, text);
}

void CLUAEngine::UpdateLineHook()
{
    if (m_pState == nullptr)
        return;
    if (m_bLineTraceEnabled && ScriptMayTrace(m_pState))
        lua_sethook(m_pState, LineHook, LUA_MASKLINE, 0);
    else
        lua_sethook(m_pState, nullptr, 0, 0);
}

void CLUAEngine::EnableLineTrace()
{
    m_bLineTraceEnabled = TRUE;
    UpdateLineHook();
}

void CLUAEngine::SetTraceMode(BOOL traceMode)
{
    m_bTraceMode = traceMode;
    UpdateLineHook();
}

int CLUAEngine::GetCurrentLine()
{
    return FindCurrentLine(m_pState);
}

int CLUAEngine::FindCurrentLine(lua_State* L)
{
    lua_Debug ar;
    for (int level = 0; L != nullptr && lua_getstack(L, level, &ar); ++level) {
        lua_getinfo(L, "l", &ar);
        if (ar.currentline > 0) {
            m_nCurrentLine = ar.currentline - 1;
            return m_nCurrentLine;
        }
    }
    // A coroutine that runs no Lua function of its own: the line of the
    // event that resumed it.
    return L != m_pState ? FindCurrentLine(m_pState) : m_nCurrentLine;
}

void CLUAEngine::SetGlobalString(LPCTSTR name, LPCTSTR value)
{
    lua_pushstring(m_pState, value);
    lua_setfield(m_pState, LUA_GLOBALSINDEX, name);
}

void CLUAEngine::SetGlobalBoolean(LPCTSTR name, BOOL value)
{
    lua_pushboolean(m_pState, value);
    lua_setfield(m_pState, LUA_GLOBALSINDEX, name);
}

void CLUAEngine::SetGlobalNil(LPCTSTR name)
{
    lua_pushnil(m_pState);
    lua_setfield(m_pState, LUA_GLOBALSINDEX, name);
}

BOOL CLUAEngine::GetGlobalBoolean(LPCTSTR name)
{
    lua_getfield(m_pState, LUA_GLOBALSINDEX, name);
    BOOL value = lua_type(m_pState, -1) == LUA_TBOOLEAN && lua_toboolean(m_pState, -1);
    lua_pop(m_pState, 1);
    return value;
}

bool CLUAEngine::SetSearchPathVariable(LPCTSTR variable, LPCTSTR developerSuffix, LPCTSTR defaultBase, LPCTSTR format,
                                       const CString& projectFolder)
{
    CString developer;
    if (GetEnvironmentString("LUA_DEV", developer))
        developer += developerSuffix;
    CString base;
    if (!GetEnvironmentString(variable, base))
        base = defaultBase;
    if (base.IsEmpty())
        return false;

    CString value;
    value.Format(format, projectFolder.GetString(), projectFolder.GetString(), base.GetString(), developer.GetString());
    CString assignment;
    assignment.Format("%s=%s", variable, value.GetString());
    return _putenv(assignment) == 0;
}

bool CLUAEngine::SetLuaPath(const CString& projectFolder)
{
    return SetSearchPathVariable("LUA_PATH", "\\lua\\?.lua;",
                                 ".\\?.lua;!\\lua\\?.lua;!\\lua\\?\\init.lua;!\\?.lua;!\\?\\init.lua",
                                 "!\\%s\\Scripts\\?;!\\%s\\Scripts\\?.lua;%s;%s!\\?.lua;!\\?;?;?.lua;", projectFolder);
}

bool CLUAEngine::SetLuaCPath(const CString& projectFolder)
{
    return SetSearchPathVariable("LUA_CPATH", "\\clibs\\?.dll;",
                                 ".\\?.dll;.\\?51.dll;!\\?.dll;!\\?51.dll;!\\clibs\\?.dll;!\\clibs\\?51.dll;!\\loadall."
                                 "dll;!\\clibs\\loadall.dll",
                                 "!\\%s\\Scripts\\?;!\\%s\\Scripts\\?.dll;%s;%s!\\?.dll;!\\?;", projectFolder);
}

void CLUAEngine::SetPackagePaths(const CString& folder)
{
    // Lua string literals, so the backslashes are doubled in the source text.
    CString bare, lua, dll;
    bare.Format("\".\\\\%s\\\\Scripts\\\\?;?;\"", folder.GetString());
    lua.Format("\".\\\\%s\\\\Scripts\\\\?.lua;?.lua;\"", folder.GetString());
    dll.Format("\".\\\\%s\\\\Scripts\\\\?.dll;?.dll;\"", folder.GetString());
    CString script;
    script.Format("package.path = %s..%s..package.path;\r\npackage.cpath = %s..%s..package.cpath;", bare.GetString(),
                  lua.GetString(), dll.GetString(), bare.GetString());
    RunString(script);
}

bool GetEnvironmentString(LPCTSTR name, CString& value)
{
    value.Empty();
    // The size query's own result differs between run-times (0 or ERANGE);
    // the size alone tells whether the variable exists.
    size_t size = 0;
    getenv_s(&size, nullptr, 0, name);
    if (size == 0)
        return false;
    CString buffer;
    LPTSTR text = buffer.GetBuffer(static_cast<int>(size));
    if (getenv_s(&size, text, size, name) != 0)
        return false;
    buffer.ReleaseBuffer();
    value = buffer;
    return true;
}

void CLUAEngine::LoadActionPlugins(const CString& strFolder, const CStringList& plugins)
{
    for (POSITION pos = plugins.GetHeadPosition(); pos != nullptr;) {
        const CString strPath = strFolder + "\\" + plugins.GetNext(pos);
        const int nResult = m_moduleLoader.LoadModule(strPath);
        if (nResult == CQZLUALoadModule::loaded)
            continue;
        CString strMessage;
        strMessage.Format("Failed to load plugin: %s (#%d)", static_cast<LPCTSTR>(strPath), nResult);
        CWnd* pMain = AfxGetMainWnd();
        ::MessageBoxA(pMain != nullptr ? pMain->GetSafeHwnd() : nullptr, strMessage, "Load Error",
                      MB_OK | MB_ICONWARNING);
    }
}
