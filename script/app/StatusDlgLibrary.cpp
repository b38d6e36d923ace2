// The script library StatusDlg. The document's status-window controller owns
// the window and makes it on demand; the file, zip and download functions drive it through this
// library by name.
#include "script/app/StatusDlgLibrary.h"

#include "core/document/CRuntimeDoc.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "ui/statusdlg/CQZLUAStatusDlg.h"

#include <lua.hpp>

#include <commctrl.h>

namespace {

const int kErrorShow = 1400;
const int kErrorHide = 1401;
const int kErrorStatusText = 1402;
const int kErrorMeterRange = 1403;
const int kErrorMeterPos = 1404;
const int kErrorMessage = 1405;
const int kErrorTitle = 1406;
const int kErrorNoWindow = 1407;

// The numbers that stand for a style; others show no icon.
int IconStyleArg(lua_State* L, int position)
{
    // A missing style and one outside the range both end as 0, so -1 or a number above
    // iconInformation raises no error.
    const int style = ScriptOptInt(L, position, 0);
    return style < 0 || style > CQZLUAStatusDlg::iconInformation ? 0 : style;
}

// Any nonzero outcome is reported as 0, the code for success; the failure code matters only when
// the outcome is 0.
int ReportResult(lua_State* L, int succeeded, int failureCode)
{
    return ScriptReportCode(L, succeeded ? 0 : failureCode);
}

// The document's controller of the window; null without a document.
CStatusWindowController* StatusWindow(lua_State* L)
{
    // The controller is part of the document, so the pointer must not be kept beyond the call.
    CRuntimeDoc* doc = RuntimeDocOf(L);
    return doc != nullptr ? &doc->GetStatusWindow() : nullptr;
}

// The window the document holds, unless it went with its owner.
CQZLUAStatusDlg* ExistingDialog(lua_State* L)
{
    // Never makes a window, unlike the controller's setters, so the queries built on it have no
    // side effect on the screen. The handle is tested as well as the pointer, because the dialog
    // object can outlive its window.
    const CStatusWindowController* window = StatusWindow(L);
    CQZLUAStatusDlg* dialog = window != nullptr ? window->GetDialog() : nullptr;
    return dialog != nullptr && ::IsWindow(dialog->GetSafeHwnd()) ? dialog : nullptr;
}

// Both arguments are optional, hence no count check: a bare call shows the window with style 0 and
// not cancelled. Without a document the result is 1400, the same as when the controller fails.
int status_Show(lua_State* L)
{
    ScriptResetLastError(L);
    const int style = IconStyleArg(L, 1);
    const BOOL cancelled = ScriptOptBoolean(L, 2, FALSE);
    CStatusWindowController* window = StatusWindow(L);
    const int shown = window != nullptr && window->Show(style, cancelled);
    return ReportResult(L, shown, kErrorShow);
}

int status_Hide(lua_State* L)
{
    ScriptResetLastError(L);
    CStatusWindowController* window = StatusWindow(L);
    // With no document there is nothing to hide, which counts as success; Show treats the same
    // case as a failure.
    const int hidden = window == nullptr || window->Hide();
    return ReportResult(L, hidden, kErrorHide);
}

int status_SetMeterRange(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    CStatusWindowController* window = StatusWindow(L);
    // The test for the controller comes first, so without a document the two numbers are not even
    // read and the script gets 1403.
    const int set = window != nullptr && window->SetMeterRange(ScriptToInt(L, 1), ScriptToInt(L, 2));
    return ReportResult(L, set, kErrorMeterRange);
}

int status_SetMeterPos(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    CStatusWindowController* window = StatusWindow(L);
    const int set = window != nullptr && window->SetMeterPos(ScriptToInt(L, 1));
    return ReportResult(L, set, kErrorMeterPos);
}

// Returns a value to the script, so it sets the last error and pushes the result itself instead of
// going through ReportResult. Without a window the script gets -1 and error 1407.
int status_GetMeterPos(lua_State* L)
{
    ScriptResetLastError(L);
    CQZLUAStatusDlg* dialog = ExistingDialog(L);
    if (dialog == nullptr) {
        ScriptSetLastError(L, kErrorNoWindow);
        lua_pushnumber(L, -1);
        return 1;
    }
    // Asks the progress bar control itself, so the answer is the position the control holds now,
    // not a stored copy.
    const LRESULT position = dialog->GetDlgItem(IDC_STATUS_METER)->SendMessage(PBM_GETPOS);
    ScriptSetLastError(L, 0);
    lua_pushnumber(L, static_cast<lua_Number>(position));
    return 1;
}

int status_IsCancelled(lua_State* L)
{
    ScriptResetLastError(L);
    CQZLUAStatusDlg* dialog = ExistingDialog(L);
    // False alone is ambiguous: it is also the answer when there is no window. Only the last
    // error, 1407 against 0, tells the two apart.
    ScriptSetLastError(L, dialog != nullptr ? 0 : kErrorNoWindow);
    lua_pushboolean(L, dialog != nullptr && dialog->m_bCancelled);
    return 1;
}

// The two flags share their checks; the setter is the controller's, which
// makes the window when there is none.
int SetFlag(lua_State* L, void (CStatusWindowController::*setter)(BOOL))
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const BOOL flag = ScriptCheckBoolean(L, 1);
    CStatusWindowController* window = StatusWindow(L);
    if (window != nullptr)
        (window->*setter)(flag);
    return ReportResult(L, TRUE, 0);
}

int status_SetCancelled(lua_State* L)
{
    return SetFlag(L, &CStatusWindowController::SetCancelled);
}

int status_GetAutoSize(lua_State* L)
{
    ScriptResetLastError(L);
    CStatusWindowController* window = StatusWindow(L);
    // Without a document the answer is true, and no error is set.
    const int autoSize = window == nullptr || window->GetAutoSize();
    ScriptSetLastError(L, 0);
    lua_pushboolean(L, autoSize);
    return 1;
}

int status_SetAutoSize(lua_State* L)
{
    return SetFlag(L, &CStatusWindowController::SetAutoSize);
}

int status_ShowProgressMeter(lua_State* L)
{
    ScriptResetLastError(L);
    // Called without an argument it shows the meter; hiding it takes an explicit false.
    const BOOL show = ScriptOptBoolean(L, 1, TRUE);
    CStatusWindowController* window = StatusWindow(L);
    if (window != nullptr)
        window->ShowProgressMeter(show);
    return ReportResult(L, TRUE, 0);
}

// The three texts share their checks; the setter is the controller's.
int SetText(lua_State* L, int (CStatusWindowController::*setter)(const CString&), int failureCode)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString text = ScriptCheckString(L, 1);
    CStatusWindowController* window = StatusWindow(L);
    const int set = window != nullptr && (window->*setter)(text);
    return ReportResult(L, set, failureCode);
}

int status_SetStatusText(lua_State* L)
{
    return SetText(L, &CStatusWindowController::SetStatusText, kErrorStatusText);
}

int status_SetMessage(lua_State* L)
{
    return SetText(L, &CStatusWindowController::SetMessage, kErrorMessage);
}

int status_SetTitle(lua_State* L)
{
    return SetText(L, &CStatusWindowController::SetTitle, kErrorTitle);
}

int status_ShowCancelButton(lua_State* L)
{
    ScriptResetLastError(L);
    const BOOL show = ScriptOptBoolean(L, 1, TRUE);
    // The caption is handed over even when the button is being hidden, so a call with only false
    // passes "Cancel" along with it.
    const CString caption = ScriptOptString(L, 2, "Cancel");
    CStatusWindowController* window = StatusWindow(L);
    if (window != nullptr)
        window->ShowCancelButton(show, caption);
    return ReportResult(L, TRUE, 0);
}

// The pair of nulls at the end stops luaL_register; new entries must go before it. The names on
// the left are what scripts call, so renaming one breaks existing projects.
const luaL_Reg kStatusDlgFunctions[] = {{"GetAutoSize", status_GetAutoSize},
                                        {"GetMeterPos", status_GetMeterPos},
                                        {"Hide", status_Hide},
                                        {"IsCancelled", status_IsCancelled},
                                        {"SetAutoSize", status_SetAutoSize},
                                        {"SetCancelled", status_SetCancelled},
                                        {"SetMessage", status_SetMessage},
                                        {"SetMeterPos", status_SetMeterPos},
                                        {"SetMeterRange", status_SetMeterRange},
                                        {"SetStatusText", status_SetStatusText},
                                        {"SetTitle", status_SetTitle},
                                        {"Show", status_Show},
                                        {"ShowCancelButton", status_ShowCancelButton},
                                        {"ShowProgressMeter", status_ShowProgressMeter},
                                        {nullptr, nullptr}};

}  // namespace

void RegisterStatusDlgLib(lua_State* L)
{
    // Adds the functions to the global table StatusDlg, creating it if needed, and leaves that
    // table on the Lua stack.
    luaL_register(L, "StatusDlg", kStatusDlgFunctions);
}
