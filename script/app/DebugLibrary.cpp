// The script library Debug. Unlike the other libraries its functions neither
// reset nor set the last error.
#include "script/app/DebugLibrary.h"

#include "core/document/CRuntimeDoc.h"
#include "core/frame/CMainFrame.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/CLUAEngine.h"
#include "core/script/ScriptFunctionHelpers.h"

#include <lua.hpp>

namespace {

// The start-up script and the global functions run while the frame is made
// but not yet the main window; its debug window is there already, so a log
// file they ask for opens at once, with its answer, instead of being lost.
// Print, Clear and ShowWindow keep to the main frame: they answer nothing,
// so before it they promise a script nothing, while SendToFile's 0 said
// the copying had begun.
CMainFrame* DocumentFrameOf(lua_State* L)
{
    CMainFrame* frame = GetMainFrame();
    if (frame != nullptr)
        return frame;
    const CRuntimeDoc* doc = RuntimeDocOf(L);
    if (doc == nullptr || doc->GetViewCount() == 0)
        return nullptr;
    return dynamic_cast<CMainFrame*>(doc->GetView(0)->GetParentFrame());
}

int debug_Clear(lua_State*)
{
    CMainFrame* frame = GetMainFrame();
    if (frame != nullptr)
        frame->ClearDebugWindow();
    return 0;
}

int debug_GetEventContext(lua_State* L)
{
    CLUAEngine* engine = CLUAEngine::FromState(L);
    CString location = engine != nullptr ? engine->GetRunningLocation() : CString();
    lua_pushstring(L, location.IsEmpty() ? "Unknown" : location.GetString());
    return 1;
}

int debug_GetSyntaxErrorString(lua_State* L)
{
    // Without a script the text compiled is a fixed one that never compiles.
    size_t length = 0;
    LPCTSTR text = lua_isstring(L, 1) ? lua_tolstring(L, 1, &length) : nullptr;
    CString script = text != nullptr ? CString(text, static_cast<int>(length)) : CString("Unknown error.");
    CLUAEngine* engine = CLUAEngine::FromState(L);
    ScriptPushText(L, engine != nullptr ? engine->CheckSyntax(script) : CString());
    return 1;
}

int debug_GetTraceMode(lua_State* L)
{
    CLUAEngine* engine = CLUAEngine::FromState(L);
    lua_pushboolean(L, engine != nullptr && engine->GetTraceMode());
    return 1;
}

int debug_Print(lua_State* L)
{
    CMainFrame* frame = GetMainFrame();
    if (lua_gettop(L) == 0 || frame == nullptr)
        return 0;
    frame->DebugPrint(lua_isstring(L, 1) ? lua_tostring(L, 1) : "");
    return 0;
}

int debug_SendToFile(lua_State* L)
{
    ScriptCheckArgCount(L, 1);
    LPCTSTR file = ScriptCheckString(L, 1);
    BOOL newFile = ScriptOptBoolean(L, 2, TRUE);
    CMainFrame* frame = DocumentFrameOf(L);
    lua_pushinteger(L, frame != nullptr ? frame->SetDebugLogFile(ResolveSourcePath(file), newFile != FALSE) : 0);
    return 1;
}

int debug_SetTraceMode(lua_State* L)
{
    CLUAEngine* engine = CLUAEngine::FromState(L);
    if (engine != nullptr)
        engine->SetTraceMode(lua_gettop(L) == 0 || lua_toboolean(L, 1));
    return 0;
}

int debug_ShowWindow(lua_State* L)
{
    // Anything but a boolean counts as the default, true.
    bool show = lua_type(L, 1) != LUA_TBOOLEAN || lua_toboolean(L, 1);
    CMainFrame* frame = GetMainFrame();
    if (frame != nullptr)
        frame->ShowDebugWindow(show);
    return 0;
}

const luaL_Reg kDebugFunctions[] = {{"Clear", debug_Clear},
                                    {"GetEventContext", debug_GetEventContext},
                                    {"GetSyntaxErrorString", debug_GetSyntaxErrorString},
                                    {"GetTraceMode", debug_GetTraceMode},
                                    {"Print", debug_Print},
                                    {"SendToFile", debug_SendToFile},
                                    {"SetTraceMode", debug_SetTraceMode},
                                    {"ShowWindow", debug_ShowWindow},
                                    {nullptr, nullptr}};

}  // namespace

void RegisterDebugLib(lua_State* L)
{
    luaL_register(L, "Debug", kDebugFunctions);
}
