// The script library DialogEx: the project's own dialogs, opened modally
// and closed with a value, and the dialog on top of the open-dialog stack
// with its objects, through the functions the Page library has for the
// page's, with 5001 when no dialog is open.
#include "script/app/DialogExLibrary.h"

#include "core/dialog/CPageDialog.h"
#include "core/dialog/CPageDialogWnd.h"
#include "core/dialog/CPageDialogWndStack.h"
#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/records/CQuorvelaMenuDialog.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "platform/afxwin/AfxWin.h"
#include "script/app/ContainerObjectFunctions.h"
#include "script/app/ContainerObjectOperations.h"
#include "script/app/CreateObjectFromProperties.h"
#include "core/print/CQVSDialogPrint.h"

#include <lua.hpp>

#include <cstdint>

namespace {

const int kErrorNoDialog = 5001;

// The state goes unused; the parameter is there so the function fits the first slot of
// ScriptObjectContainer. dlg_CreateObject calls it directly as well.
CQuorvelaMenuPage* GetTopDefinition(lua_State*)
{
    return GetCurrentDialogDefinition();
}

// Null stands for two cases, no open dialog and one whose window handle no longer exists, so
// callers need a single test. TopClientWindow makes the same check where the CPageDialogWnd type
// itself is needed.
CWnd* GetTopClientWindow()
{
    CWnd* window = GetTopDialogWnd();
    return window != nullptr && ::IsWindow(window->GetSafeHwnd()) ? window : nullptr;
}

// Passed as a template argument in the function table below, which ties each shared container
// function to the top dialog at compile time. The last member is the code those functions get for
// a missing dialog, the same one the dlg_ functions set.
const ScriptObjectContainer kDialogContainer = {GetTopDefinition, GetTopClientWindow, kErrorNoDialog};

// Show tells a name that finds no dialog (5000) from a dialog that is already open (5004).
const int kErrorNoSuchDialog = 5000;
const int kErrorAlreadyShowing = 5004;
const int kErrorNoWindow = 5005;
// One condition with two codes: Show sets 5006 and Close sets 5007 while the status dialog is up.
const int kErrorStatusShowing = 5006;
const int kErrorStatusShowingOnClose = 5007;

// Stands in for an interval left out and also for zero or a negative one.
const int kDefaultTimerInterval = 1000;
const UINT kDefaultTimerId = 10;

// Answers false without a document, so dlg_Show then goes on to its lookup and reports 5000 there.
BOOL IsStatusDialogShowing(lua_State* L)
{
    CRuntimeDoc* doc = RuntimeDocOf(L);
    return doc != nullptr && doc->IsStatusDialogShowing();
}

// The top client window when it is a window; null otherwise.
CPageDialogWnd* TopClientWindow()
{
    CPageDialogWnd* pWnd = GetTopDialogClient();
    return pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd()) ? pWnd : nullptr;
}

// A timer id: only the low 32 bits of the number count, 0 is the default.
UINT TimerIdArgument(lua_State* L, int position)
{
    const double number = ScriptOptNumber(L, position, kDefaultTimerId);
    // The range test comes first because converting a double that does not fit int64_t is
    // undefined; NaN fails both comparisons and becomes 0 too. The second cast keeps the low 32
    // bits: 4294967297 gives 1, while 4294967296 and 0.5 give 0 and so end up as timer 10.
    const UINT nId = static_cast<UINT>(static_cast<int64_t>(number >= -9.2e18 && number <= 9.2e18 ? number : 0));
    return nId != 0 ? nId : kDefaultTimerId;
}

// Blocks in DoModal until the dialog ends and pushes its result. A refusal pushes -1 with an error
// code; a DoModal result of -1 comes with last error 0, so a script has to read the last error to
// tell them apart.
int dlg_Show(lua_State* L)
{
    ScriptResetLastError(L);
    const CString name = ScriptCheckText(L, 1);
    const BOOL bRelative = ScriptOptBoolean(L, 2, TRUE);
    // A position counts only when both coordinates are given. With just one of them the dialog
    // gets a null position, the same as with none.
    const bool bPosition = ScriptIsArgGiven(L, 3) && ScriptIsArgGiven(L, 4);
    const POINT position = {bPosition ? ScriptToInt(L, 3) : 0, bPosition ? ScriptToInt(L, 4) : 0};
    // Tested before the name is looked up, so a showing status dialog is reported even when the
    // name is wrong.
    if (IsStatusDialogShowing(L)) {
        ScriptSetLastError(L, kErrorStatusShowing);
        lua_pushinteger(L, -1);
        return 1;
    }
    CRuntimeDoc* doc = RuntimeDocOf(L);
    CQuorvelaMenuDialog* pDefinition = doc != nullptr ? doc->FindDialogByName(name) : nullptr;
    // A definition can be on screen only once, so a dialog whose script shows itself again gets
    // 5004. The null test has to stay first, as IsShowing is called on the result.
    if (pDefinition == nullptr || pDefinition->IsShowing()) {
        ScriptSetLastError(L, pDefinition == nullptr ? kErrorNoSuchDialog : kErrorAlreadyShowing);
        lua_pushinteger(L, -1);
        return 1;
    }
    // The owner is the innermost open dialog, so a dialog opened from another one stacks above it;
    // the first one belongs to the main window.
    CPageDialog* pOwner = GetTopDialogShell();
    CPageDialog dialog(doc, pDefinition, pOwner != nullptr ? static_cast<CWnd*>(pOwner) : AfxGetMainWnd(),
                       bPosition ? &position : nullptr, bRelative);
    const INT_PTR nResult = dialog.DoModal();
    // Set after the modal loop, so it replaces whatever error the scripts run during the dialog
    // left behind.
    ScriptSetLastError(L, 0);
    lua_pushinteger(L, static_cast<lua_Integer>(nResult));
    return 1;
}

// Pushes false when it refuses. Once the shell has been told to close there is no answer, because
// the calling script does not continue: statements after the call in that script do not run.
int dlg_Close(lua_State* L)
{
    ScriptResetLastError(L);
    const int nValue = ScriptOptInt(L, 1, 0);
    if (IsStatusDialogShowing(L)) {
        ScriptSetLastError(L, kErrorStatusShowingOnClose);
        lua_pushboolean(L, 0);
        return 1;
    }
    if (GetTopDialogClient() == nullptr) {
        ScriptSetLastError(L, kErrorNoDialog);
        lua_pushboolean(L, 0);
        return 1;
    }
    CPageDialog* pShell = GetTopDialogShell();
    // A client without a shell answers false with last error 0, unlike a missing client, which
    // sets 5001.
    if (pShell == nullptr) {
        ScriptSetLastError(L, 0);
        lua_pushboolean(L, 0);
        return 1;
    }
    // The calling script ends here, whether the close check allowed or not.
    pShell->CloseWithResult(nValue);
    return ScriptEndSilently(L);
}

// Takes the type code, the object's name and the property table. The table is only checked for its
// type here; it stays on the Lua stack at position 3, and CreateObjectFromProperties receives the
// state rather than the table.
int dlg_CreateObject(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    ScriptCheckNumber(L, 1);
    const int nType = ScriptToInt(L, 1);
    const CString name = ScriptCheckString(L, 2);
    ScriptCheckTable(L, 3);
    CQuorvelaMenuPage* pDefinition = GetTopDefinition(L);
    CPageDialogWnd* pClient = GetTopDialogClient();
    if (pDefinition == nullptr || pClient == nullptr)
        return ScriptReportCode(L, kErrorNoDialog);
    // The definition is the container for the new object, while the open client window supplies
    // the tooltip control and the redraw target. That is why both must exist before anything is
    // created.
    CreationPlace place;
    place.pContainer = pDefinition;
    place.bRedraw = IsRedrawEnabled(RuntimeDocOf(L));
    place.pToolTip = &pClient->GetToolTipCtrl();
    place.pToolOwner = pClient;
    place.pRedrawWnd = pClient;
    return ScriptReportCode(L, CreateObjectFromProperties(L, place, name, nType));
}

// Gives the handle of the shell, the outer window, not of the client window the size and timer
// functions work on.
int dlg_GetWndHandle(lua_State* L)
{
    ScriptResetLastError(L);
    CPageDialog* pShell = GetTopDialogShell();
    if (pShell == nullptr || !::IsWindow(pShell->GetSafeHwnd())) {
        ScriptSetLastError(L, kErrorNoWindow);
        lua_pushinteger(L, -1);
        return 1;
    }
    ScriptSetLastError(L, 0);
    // Window handles carry 32 significant bits even in a 64-bit process, so the upper half can go.
    // The signed cast may show a negative number: 0x80001234 becomes -2147478988, and sign
    // extension turns it back into the same handle.
    const auto nBits = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pShell->GetSafeHwnd()));
    lua_pushinteger(L, static_cast<int32_t>(nBits));
    return 1;
}

// Measures the client window's inner area, without title bar or frame. Without a dialog the answer
// is nil, so a script must test it before indexing Width or Height.
int dlg_GetSize(lua_State* L)
{
    ScriptResetLastError(L);
    CPageDialogWnd* pWnd = TopClientWindow();
    if (pWnd == nullptr) {
        ScriptSetLastError(L, kErrorNoDialog);
        lua_pushnil(L);
        return 1;
    }
    CRect client;
    pWnd->GetClientRect(&client);
    ScriptSetLastError(L, 0);
    lua_newtable(L);
    lua_pushinteger(L, client.Width());
    lua_setfield(L, -2, "Width");
    lua_pushinteger(L, client.Height());
    lua_setfield(L, -2, "Height");
    return 1;
}

int dlg_Redraw(lua_State* L)
{
    ScriptResetLastError(L);
    // The window may be null here; the last error becomes 0 either way.
    RedrawClientArea(GetTopClientWindow());
    ScriptSetLastError(L, 0);
    return 0;
}

// The switch is kept in the dialog's definition. Turning it on also repaints at once, to show what
// changed while it was off; turning it off leaves the picture as it is.
int dlg_SetRedraw(lua_State* L)
{
    ScriptResetLastError(L);
    const BOOL bRedraw = ScriptOptBoolean(L, 1, TRUE);
    CPageDialogWnd* pClient = GetTopDialogClient();
    CQuorvelaMenuDialog* pDefinition = pClient != nullptr ? pClient->GetDefinition() : nullptr;
    if (pDefinition == nullptr) {
        ScriptSetLastError(L, kErrorNoDialog);
        return 0;
    }
    pDefinition->SetRedraw(bRedraw);
    if (!bRedraw) {
        ScriptSetLastError(L, 0);
        return 0;
    }
    // The client object was found above, but its window handle may be gone. In that case the new
    // switch value is already stored and 5001 is still set.
    CWnd* pWnd = GetTopClientWindow();
    RedrawClientArea(pWnd);
    ScriptSetLastError(L, pWnd != nullptr ? 0 : kErrorNoDialog);
    return 0;
}

// Both arguments are optional: StartTimer() and StartTimer(0, 0) alike run timer 10 every 1000
// milliseconds. Nothing is returned, so a missing dialog shows only in the last error.
int dlg_StartTimer(lua_State* L)
{
    ScriptResetLastError(L);
    const int nGiven = ScriptOptInt(L, 1, kDefaultTimerInterval);
    const int nInterval = nGiven > 0 ? nGiven : kDefaultTimerInterval;
    const UINT nId = TimerIdArgument(L, 2);
    CPageDialogWnd* pWnd = TopClientWindow();
    if (pWnd == nullptr) {
        ScriptSetLastError(L, kErrorNoDialog);
        return 0;
    }
    pWnd->SetDialogTimer(nInterval, nId);
    ScriptSetLastError(L, 0);
    return 0;
}

int dlg_StopTimer(lua_State* L)
{
    ScriptResetLastError(L);
    // Read with the same rules as in dlg_StartTimer, so a start and a stop that both leave the id
    // out meet at timer 10.
    const UINT nId = TimerIdArgument(L, 1);
    CPageDialogWnd* pWnd = TopClientWindow();
    if (pWnd == nullptr) {
        ScriptSetLastError(L, kErrorNoDialog);
        return 0;
    }
    pWnd->KillDialogTimer(nId);
    ScriptSetLastError(L, 0);
    return 0;
}

// The top dialog's content on one sheet, as Page.Print prints the page.
int dlg_Print(lua_State* L)
{
    ScriptResetLastError(L);
    const BOOL showDialog = ScriptOptBoolean(L, 1, TRUE);
    const BOOL fitToPage = ScriptOptBoolean(L, 2, TRUE);
    CPageDialogWnd* pWnd = TopClientWindow();
    if (pWnd == nullptr)
        return ScriptReportCode(L, kErrorNoDialog);
    // The printing object lives just for this statement. No result is taken from Print, so the
    // code reported next is 0 however it went.
    CQVSDialogPrint(pWnd, showDialog, fitToPage).Print();
    return ScriptReportCode(L, 0);
}

// In the library's registration order.
const luaL_Reg kDialogExFunctions[] = {{"ClickObject", BindContainer<ContainerClickObject, kDialogContainer>},
                                       {"CreateObject", dlg_CreateObject},
                                       {"DeleteObject", BindContainer<ContainerDeleteObject, kDialogContainer>},
                                       {"EnumerateObjects", BindContainer<ContainerEnumerateObjects, kDialogContainer>},
                                       {"GetFocus", BindContainer<ContainerGetFocus, kDialogContainer>},
                                       {"GetObjectType", BindContainer<ContainerGetObjectType, kDialogContainer>},
                                       {"GetObjectScript", BindContainer<ContainerGetObjectScript, kDialogContainer>},
                                       {"GetRadioValue", BindContainer<ContainerGetRadioValue, kDialogContainer>},
                                       {"GetSize", dlg_GetSize},
                                       {"GetWndHandle", dlg_GetWndHandle},
                                       {"Redraw", dlg_Redraw},
                                       {"SetFocus", BindContainer<ContainerSetFocus, kDialogContainer>},
                                       {"SetObjectScript", BindContainer<ContainerSetObjectScript, kDialogContainer>},
                                       {"SetObjectZOrder", BindContainer<ContainerSetObjectZOrder, kDialogContainer>},
                                       {"StartTimer", dlg_StartTimer},
                                       {"StopTimer", dlg_StopTimer},
                                       {"SetRadioValue", BindContainer<ContainerSetRadioValue, kDialogContainer>},
                                       {"Print", dlg_Print},
                                       {"Show", dlg_Show},
                                       {"Close", dlg_Close},
                                       {"SetRedraw", dlg_SetRedraw},
                                       {nullptr, nullptr}};

}  // namespace

// luaL_register puts the functions into the global table DialogEx and leaves that table on the Lua
// stack.
void RegisterDialogExLib(lua_State* L)
{
    luaL_register(L, "DialogEx", kDialogExFunctions);
}
