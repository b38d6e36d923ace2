// The script library Application.
#include "script/app/ApplicationLibrary.h"

#include "core/app/CRuntimeApp.h"
#include "core/dialog/CPageDialog.h"
#include "core/dialog/CPageDialogWndStack.h"
#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/frame/CMainFrame.h"
#include "core/records/CQuorvelaMenuDialog.h"
#include "core/script/CLUAEngine.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "core/view/CRuntimeView.h"
#include "platform/afxwin/AfxWin.h"
#include "script/app/ApplicationDefinitionFunctions.h"
#include "script/app/ApplicationMenuFunctions.h"
#include "support/process/RunProgram.h"
#include "support/registry/CQZRegistry.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// These codes become the script's last error, and PushErrorMessage uses such a code as the key for
// its text.
const int kErrorFileNotFound = 1000;
const int kErrorNoCurrentPage = 2800;
const int kErrorValueNotRead = 2801;
const int kErrorValueNotWritten = 2802;
const int kErrorNoMainWindow = 2803;
const int kErrorIconFileMissing = 2804;
const int kErrorIconNotSet = 2805;
const int kErrorNoTrayIcon = 2806;
const UINT kBuiltInIconID = 128;
const int kErrorNoLoader = 2900;
const int kErrorScriptFailed = 2901;
const int kErrorScriptMemory = 2902;
const int kErrorNoSuchDialog = 5000;
const int kErrorNoDialogOpen = 5001;

// Every application's values live under one key of the current user.
const int kRootCurrentUser = 2;
// Ends in a backslash because the application's name is appended directly and so forms the last
// part of the key.
const char kValueStoreKey[] = "Software\\Quazelle\\ACData\\";

// The text of a code in the project's _tblErrorMessages, empty without one.
void PushErrorMessage(lua_State* L, int code)
{
    // Every path leaves exactly one value on the stack, a text or a number, which the caller must
    // pop.
    lua_getglobal(L, "_tblErrorMessages");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_pushliteral(L, "");
        return;
    }
    lua_pushinteger(L, code);
    lua_gettable(L, -2);
    // Takes the table out from under the message, so only the message remains.
    lua_remove(L, -2);
    if (!lua_isstring(L, -1)) {
        lua_pop(L, 1);
        lua_pushliteral(L, "");
    }
}

int app_Exit(lua_State* L)
{
    ScriptResetLastError(L);
    // Without a number the exit code set earlier stands. lua_isnumber also accepts a text such as
    // "3".
    if (lua_isnumber(L, 1))
        CRuntimeApp::SetExitCode(ScriptToInt(L, 1));
    // Before the frame is the main window (the start-up scripts) the code is
    // only kept for the end of the run.
    CWnd* mainWnd = AfxGetMainWnd();
    // Here the script simply carries on after the call, whereas with a live window it is ended.
    if (mainWnd == nullptr || !::IsWindow(mainWnd->GetSafeHwnd())) {
        ScriptSetLastError(L, 0);
        return 0;
    }
    // The request is marked before the close message goes out, so it is already set when the
    // window handles WM_CLOSE. The message is posted, not sent: closing does not start inside this
    // call, while the script is still on the stack.
    if (CRuntimeDoc* doc = RuntimeDocOf(L))
        doc->GetRunState().m_bExitRequested = 1;
    mainWnd->PostMessage(WM_CLOSE);
    return ScriptEndSilently(L);
}

// Leaves the last error as it was, unlike the functions that reset it on entry.
int app_ExitScript(lua_State* L)
{
    return ScriptEndSilently(L);
}

// With no dialog open the script gets an empty text, and the code says why.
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

// Null stands for a missing document as well as an unknown name, and callers report both as
// kErrorNoSuchDialog.
CQuorvelaMenuDialog* FindDialog(lua_State* L, int position)
{
    const CString name = ScriptCheckText(L, position);
    const CRuntimeDoc* doc = RuntimeDocOf(L);
    return doc != nullptr ? doc->FindDialogByName(name) : nullptr;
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
    // GetProperties has to leave its result on top of the stack, as one value is returned to the
    // script.
    dialog->GetProperties(L);
    return 1;
}

int app_SetDialogProperties(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    CQuorvelaMenuDialog* dialog = FindDialog(L, 1);
    // Checked before the dialog is tested for null, so a wrong second argument is noticed even for
    // an unknown dialog.
    ScriptCheckTable(L, 2);
    if (dialog == nullptr) {
        ScriptSetLastError(L, kErrorNoSuchDialog);
        return 0;
    }
    // A showing dialog's own shell follows, also when it is not the top one.
    CPageDialog* shell = dialog->IsShowing() ? FindDialogShellOf(dialog) : nullptr;
    // The outcome of SetProperties becomes the last error. The shell is null for a dialog that is
    // not showing.
    ScriptSetLastError(L, dialog->SetProperties(L, 2, shell));
    return 0;
}

// The main window while it is a window; null before and after.
CWnd* GetLiveMainWnd()
{
    CWnd* mainWnd = AfxGetMainWnd();
    return mainWnd != nullptr && ::IsWindow(mainWnd->GetSafeHwnd()) ? mainWnd : nullptr;
}

// A protected call's result as the script's code: run errors (which include
// a file that does not compile) and memory errors by name, others raw.
int CodeOfCall(int status)
{
    switch (status) {
    case 0: return 0;
    case LUA_ERRRUN: return kErrorScriptFailed;
    case LUA_ERRMEM: return kErrorScriptMemory;
    default: return status;
    }
}

// Calls the global function with the text in a protected call; its error
// text is left unread, so no message is ever shown.
int CallGlobalWithText(lua_State* L, const char* function, const CString& text)
{
    lua_getglobal(L, function);
    // A project may have removed or replaced the global. Testing it first gives that case its own
    // code instead of a general script failure.
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return kErrorNoLoader;
    }
    ScriptPushText(L, text);
    const int status = lua_pcall(L, 1, 0, 0);
    // A failed call leaves one error value, which is popped here; a successful one was asked for
    // no results. Either way the stack ends as it began.
    if (status != 0)
        lua_pop(L, 1);
    return CodeOfCall(status);
}

// The path without its extension: drive, folder and base name.
CString WithoutExtension(const CString& path)
{
    // A dot counts only after the last slash of either kind: in "C:\a.b\main" the dot is at 4 and
    // the slash at 6, so the path stays whole, while "C:\a\main.lua" becomes "C:\a\main". With
    // neither present both are -1 and the path is returned unchanged.
    const int dot = path.ReverseFind('.');
    const int slash = path.ReverseFind('\\') > path.ReverseFind('/') ? path.ReverseFind('\\') : path.ReverseFind('/');
    return dot > slash ? path.Left(dot) : path;
}

// Gives an empty text and kErrorNoCurrentPage both without a document and before a page is
// current.
int app_GetCurrentPage(lua_State* L)
{
    ScriptResetLastError(L);
    const CRuntimeDoc* doc = RuntimeDocOf(L);
    const CQuorvelaMenuPage* page = doc != nullptr ? doc->GetCurrentPage() : nullptr;
    ScriptSetLastError(L, page != nullptr ? 0 : kErrorNoCurrentPage);
    ScriptPushText(L, page != nullptr ? page->m_strName : CString());
    return 1;
}

int app_GetWndHandle(lua_State* L)
{
    ScriptResetLastError(L);
    const CWnd* mainWnd = GetLiveMainWnd();
    // A script can test for -1 as well as read the last error.
    if (mainWnd == nullptr) {
        ScriptSetLastError(L, kErrorNoMainWindow);
        lua_pushinteger(L, -1);
        return 1;
    }
    ScriptSetLastError(L, 0);
    // Handles are 32 bits wide in value on every Windows; scripts pass
    // them back as numbers.
    lua_pushnumber(L, static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(mainWnd->GetSafeHwnd())));
    return 1;
}

int app_LoadScript(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString path = FindScriptFile(L, ScriptCheckText(L, 1));
    if (path.IsEmpty())
        return ScriptReportCode(L, kErrorFileNotFound);
    // A module that is not found and a script that fails while running both come back as
    // kErrorScriptFailed, so either leads to the second try. The code reported is then that of the
    // second call.
    int code = CallGlobalWithText(L, "require", path);
    // require takes module names: the name without its extension is the
    // second try.
    if (code == kErrorScriptFailed)
        code = CallGlobalWithText(L, "require", WithoutExtension(path));
    return ScriptReportCode(L, code);
}

// Registers the action plug-in's functions in the one state; a DLL already
// loaded from that path is not asked again.
int app_LoadActionPlugin(lua_State* L)
{
    const int kErrorPluginNotLoaded = 1100;
    const int kErrorPluginTooOld = 1140;
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString path = FindScriptFile(L, ScriptCheckText(L, 1));
    if (path.IsEmpty())
        return ScriptReportCode(L, kErrorFileNotFound);
    CLUAEngine* engine = CLUAEngine::FromState(L);
    // A state without an engine is treated like a missing file. Of the loader's failures only the
    // version has a code of its own; the rest are reported as kErrorPluginNotLoaded.
    const int result = engine != nullptr ? engine->GetModuleLoader().LoadModule(path) : CQZLUALoadModule::noFile;
    if (result == CQZLUALoadModule::loaded)
        return ScriptReportCode(L, 0);
    return ScriptReportCode(L, result == CQZLUALoadModule::versionTooOld ? kErrorPluginTooOld : kErrorPluginNotLoaded);
}

int app_LoadValue(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    const CString application = ScriptCheckText(L, 1);
    const CString name = ScriptCheckText(L, 2);
    CQZRegistry registry;
    CString value;
    // For the application "Demo" the key is the common prefix followed by "Demo", and name selects
    // the value within it. app_SaveValue builds the key the same way, so a value is read back
    // under the names it was saved with.
    const BOOL read = registry.GetValue(kRootCurrentUser, kValueStoreKey + application, name, "", value, FALSE);
    ScriptSetLastError(L, read ? 0 : kErrorValueNotRead);
    // After a failed read an empty text is returned, whatever the registry call left in value.
    ScriptPushText(L, read ? value : CString());
    return 1;
}

// The main frame when it has a tray icon: minimising and restoring go
// through the tray.
CMainFrame* GetTrayFrame()
{
    // Null means that the callers fall back to ordinary window handling, or report that there is
    // no tray icon.
    CMainFrame* frame = GetMainFrame();
    return frame != nullptr && ::IsWindow(frame->GetSafeHwnd()) && frame->m_nTaskbarMode == 1 ? frame : nullptr;
}

// With a tray icon the frame's own Minimize does the work, otherwise the plain window command.
// Without a live window nothing happens and the code is still 0.
int app_Minimize(lua_State* L)
{
    ScriptResetLastError(L);
    if (CMainFrame* frame = GetTrayFrame())
        frame->Minimize();
    else if (CWnd* mainWnd = GetLiveMainWnd())
        mainWnd->ShowWindow(SW_MINIMIZE);
    return ScriptReportCode(L, 0);
}

// The counterpart of app_Minimize. It chooses by the same test, so a window sent to the tray is
// also brought back by the frame.
int app_Restore(lua_State* L)
{
    ScriptResetLastError(L);
    if (CMainFrame* frame = GetTrayFrame())
        frame->Restore();
    else if (CWnd* mainWnd = GetLiveMainWnd())
        mainWnd->ShowWindow(SW_RESTORE);
    return ScriptReportCode(L, 0);
}

// The standard dofile runs the file at every call, whereas require, used by app_LoadScript,
// remembers what it has loaded. The path goes in as found, with no second try.
int app_RunScriptFile(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString path = FindScriptFile(L, ScriptCheckText(L, 1));
    if (path.IsEmpty())
        return ScriptReportCode(L, kErrorFileNotFound);
    return ScriptReportCode(L, CallGlobalWithText(L, "dofile", path));
}

int app_SaveValue(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    const CString application = ScriptCheckText(L, 1);
    const CString name = ScriptCheckText(L, 2);
    const CString value = ScriptCheckText(L, 3);
    CQZRegistry registry;
    // Values are stored as text, so a number saved by a script comes back from app_LoadValue as a
    // string.
    const BOOL written = registry.SetValue(kRootCurrentUser, kValueStoreKey + application, name, value, REG_SZ);
    return ScriptReportCode(L, written ? 0 : kErrorValueNotWritten);
}

int app_SetMenuBarActive(lua_State* L)
{
    ScriptResetLastError(L);
    const BOOL active = ScriptOptBooleanNilRefused(L, 1, TRUE);
    // Only the flag in the run state changes here. The argument defaults to true, and without a
    // document the call still reports 0.
    if (CRuntimeDoc* doc = RuntimeDocOf(L))
        doc->GetRunState().m_bMenuBarActive = active ? 1 : 0;
    return ScriptReportCode(L, 0);
}

// The icon of the tray option: an empty file name gives the window's own
// icon file, or the built-in icon.
BOOL SetTrayIconFromFile(CMainFrame& frame, CQZSysTrayIcon& tray, const CString& file, UINT index)
{
    // The index applies only to a file named by the script; the window's own icon file is used
    // with index 0.
    if (!file.IsEmpty())
        return tray.SetIconFile(file, index);
    if (!frame.m_strIconFile.IsEmpty())
        return tray.SetIconFile(frame.m_strIconFile, 0);
    return tray.SetIconResource(kBuiltInIconID);
}

int app_SetSysTrayIcon(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString file = ScriptCheckTextPath(L, 1);
    // Limited to 0 while still signed: cast first, -1 would become a huge index.
    const UINT index = static_cast<UINT>(std::max(ScriptOptInt(L, 2, 0), 0));
    CMainFrame* frame = GetTrayFrame();
    // A tray icon implies a frame, so testing tray alone is enough before both are dereferenced
    // below.
    CQZSysTrayIcon* tray = frame != nullptr ? frame->GetTrayIcon() : nullptr;
    int code = 0;
    // The file is tested first, so a missing file is reported even when there is no tray icon. An
    // empty name skips the test, as it asks for the default icon.
    if (!file.IsEmpty() && ::GetFileAttributesA(file) == INVALID_FILE_ATTRIBUTES)
        code = kErrorIconFileMissing;
    else if (tray == nullptr)
        code = kErrorNoTrayIcon;
    else if (!SetTrayIconFromFile(*frame, *tray, file, index))
        code = kErrorIconNotSet;
    ScriptSetLastError(L, code);
    // The script gets true only for code 0; the last error gives the reason for a false.
    lua_pushboolean(L, code == 0);
    return 1;
}

int app_SetRedraw(lua_State* L)
{
    ScriptResetLastError(L);
    const BOOL redraw = ScriptOptBooleanNilRefused(L, 1, TRUE);
    // The flag is stored before any repainting, so paint code run by the calls below already sees
    // the new state. Switching redraw off stores the flag and paints nothing.
    if (CRuntimeDoc* doc = RuntimeDocOf(L))
        doc->GetRunState().m_bRedraw = redraw ? 1 : 0;
    // The view is painted at once, then the main window with all its children.
    if (redraw && g_pRuntimeView != nullptr && ::IsWindow(g_pRuntimeView->GetSafeHwnd()))
        g_pRuntimeView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CWnd* mainWnd = GetLiveMainWnd();
    if (redraw && mainWnd != nullptr)
        mainWnd->RedrawWindow(nullptr, nullptr,
                              RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW | RDW_UPDATENOW | RDW_ALLCHILDREN |
                                  RDW_INTERNALPAINT);
    return ScriptReportCode(L, 0);
}

// The milliseconds of a script number: fractions wait up to the next whole
// one, below 0 and NaN not at all, and no value means "for ever".
DWORD ToSleepMilliseconds(double value)
{
    // NaN needs its own test: it compares false with everything and would otherwise reach the
    // cast, where the result is undefined.
    if (std::isnan(value) || value <= 0)
        return 0;
    // INFINITE itself would wait for ever, so the longest wait is one less: 0.2 gives 1, 1.5 gives
    // 2, and 5000000000 gives 4294967294.
    const double longest = static_cast<double>(INFINITE - 1);
    return value >= longest ? INFINITE - 1 : static_cast<DWORD>(std::ceil(value));
}

int app_Sleep(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    // Waits in the system rather than polling: timers and paints still run,
    // mouse input meant for the page is dropped.
    WaitPumping(ToSleepMilliseconds(ScriptToNumber(L, 1)));
    return ScriptReportCode(L, 0);
}

// Does not reset the last error on entry as most functions here do, since that would erase the
// code being asked for.
int app_GetLastError(lua_State* L)
{
    CLUAEngine* engine = CLUAEngine::FromState(L);
    lua_pushinteger(L, engine != nullptr ? engine->GetLastErrorCode() : 0);
    return 1;
}

// Clears the code directly in the engine and returns nothing.
int app_ResetLastError(lua_State* L)
{
    CLUAEngine* engine = CLUAEngine::FromState(L);
    if (engine != nullptr)
        engine->SetLastErrorCode(0);
    return 0;
}

int app_SetLastError(lua_State* L)
{
    // The code is stored first; the message is looked up and printed only in trace mode, so an
    // error raised while printing cannot lose the code.
    int code = ScriptToInt(L, 1);
    CLUAEngine* engine = CLUAEngine::FromState(L);
    if (engine != nullptr)
        engine->SetLastErrorCode(code);
    if (!ScriptGetTraceMode(L))
        return 0;
    // Built on the Lua stack: the message and the print may raise errors.
    PushErrorMessage(L, code);
    // With code 1000 and no message table the line reads: TRACE: LastError = 1000 ("").
    // PushErrorMessage has left a text or number on top, so lua_tostring does not give null.
    lua_pushfstring(L, "TRACE: LastError = %d (\"%s\")\r\n", code, lua_tostring(L, -1));
    ScriptDebugPrint(L, lua_tostring(L, -1));
    // Removes the finished line and the message below it.
    lua_pop(L, 2);
    return 0;
}

// The names scripts use, each with its function. Entries starting with App are defined outside
// this unit, and the closing pair of nulls is where luaL_register stops, so it must stay last.
const luaL_Reg kApplicationFunctions[] = {{"Exit", app_Exit},
                                          {"ExitScript", app_ExitScript},
                                          {"GetCurrentDialog", app_GetCurrentDialog},
                                          {"GetCurrentPage", app_GetCurrentPage},
                                          {"GetDialogProperties", app_GetDialogProperties},
                                          {"GetDialogScript", AppGetDialogScript},
                                          {"GetDialogs", AppGetDialogs},
                                          {"GetLastError", app_GetLastError},
                                          {"GetMenu", AppGetMenu},
                                          {"GetPageProperties", AppGetPageProperties},
                                          {"GetPageScript", AppGetPageScript},
                                          {"GetPages", AppGetPages},
                                          {"GetWndHandle", app_GetWndHandle},
                                          {"LoadActionPlugin", app_LoadActionPlugin},
                                          {"LoadScript", app_LoadScript},
                                          {"LoadValue", app_LoadValue},
                                          {"MakeKeywordIndex", AppMakeKeywordIndex},
                                          {"Minimize", app_Minimize},
                                          {"ResetLastError", app_ResetLastError},
                                          {"Restore", app_Restore},
                                          {"RunScriptFile", app_RunScriptFile},
                                          {"SaveValue", app_SaveValue},
                                          {"SearchKeywords", AppSearchKeywords},
                                          {"SetDialogProperties", app_SetDialogProperties},
                                          {"SetDialogScript", AppSetDialogScript},
                                          {"SetLastError", app_SetLastError},
                                          {"SetMenu", AppSetMenu},
                                          {"SetMenuBarActive", app_SetMenuBarActive},
                                          {"SetPageProperties", AppSetPageProperties},
                                          {"SetPageScript", AppSetPageScript},
                                          {"SetRedraw", app_SetRedraw},
                                          {"SetSysTrayIcon", app_SetSysTrayIcon},
                                          {"ShowPopupMenu", AppShowPopupMenu},
                                          {"Sleep", app_Sleep},
                                          {nullptr, nullptr}};

}  // namespace

// Puts the functions into the global table Application, creating it if needed. luaL_register
// leaves that table on the stack, and it is not popped here.
void RegisterApplicationLib(lua_State* L)
{
    luaL_register(L, "Application", kApplicationFunctions);
}
