// The script library Page: page changes and the page history, page timers,
// the size of the page view, the current page's objects, events of plug-in
// objects, redrawing and the tab order.
#include "script/app/PageLibrary.h"

#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/frame/CMainFrame.h"
#include "core/script/CLUAEngine.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaBaseObject.h"
#include "script/app/ContainerObjectFunctions.h"
#include "script/app/ContainerObjectOperations.h"
#include "script/app/CreateObjectFromProperties.h"
#include "core/print/CQVSPrint.h"
#include "ui/messages/EngineMessages.h"
#include "support/strings/CQZLuaLocals.h"

#include <lua.hpp>

#include <cmath>
#include <cstdint>

namespace {

const int kErrorNoPageView = 1100;
const int kErrorNoSuchPage = 1300;
const int kErrorNoPage = 1301;
const int kErrorDialogOpen = 1303;
const int kErrorNoDocument = 9999;

const UINT kDefaultTimerInterval = 1000;
const UINT kDefaultTimerId = 10;
const int kRedrawObjectMargin = 10;

// Page changes wait while a project dialog is open, as the dialog runs
// modally over the page.
bool IsDialogOpen()
{
    return GetTopDialogWnd() != nullptr;
}

// Read before the request goes out: an "On Preload" jump runs the next
// page's scripts, which may change the global, before it returns.
bool EndsScriptOnJump(lua_State* L)
{
    CLUAEngine* engine = CLUAEngine::FromState(L);
    return engine == nullptr || !engine->GetGlobalBoolean("_NoExitScriptOnPageJump");
}

// The page view's window; null once it is gone. The start-up scripts find
// it: the frame makes it before they run, and what they lack is the
// main-window pointer, set only after them.
CWnd* GetPageViewWindow()
{
    if (g_pRuntimeView == nullptr || !::IsWindow(g_pRuntimeView->GetSafeHwnd()))
        return nullptr;
    return g_pRuntimeView;
}

CQuorvelaMenuPage* GetShownPage(lua_State* L)
{
    const CRuntimeDoc* doc = RuntimeDocOf(L);
    return doc != nullptr ? doc->GetCurrentPage() : nullptr;
}

// The object functions act on the shown page and repaint in the page view.
const ScriptObjectContainer kPageContainer = {GetShownPage, GetPageViewWindow, kErrorNoPage};

// A page preview shows one page only; the script is told so and goes on.
int RefuseInPreview(lua_State* L, LPCTSTR text)
{
    CWnd* mainWnd = AfxGetMainWnd();
    ::MessageBoxA(mainWnd != nullptr ? mainWnd->GetSafeHwnd() : nullptr, text, "Notice", MB_ICONINFORMATION);
    return ScriptReportCode(L, 0);
}

// The page view performs the change. Without it the request goes nowhere,
// but the script still ends as after any page request.
void RequestPageChange(int index, bool send)
{
    CWnd* view = GetPageViewWindow();
    if (view == nullptr)
        return;
    if (send)
        view->SendMessage(WM_QZ_JUMPTOPAGE, static_cast<WPARAM>(index), 1);
    else
        view->PostMessage(WM_QZ_JUMPTOPAGE, static_cast<WPARAM>(index), 1);
}

// A page change is on its way: the rest of the script would act on a page
// that is about to go, so it is abandoned silently unless the project asks
// to keep it running.
int FinishPageRequest(lua_State* L, bool endScript)
{
    ScriptSetLastError(L, 0);
    return endScript ? ScriptEndSilently(L) : 0;
}

// The page index the move leads to; -1 when it leads to no page.
int FindMoveTarget(const CRuntimeDoc& doc, int move, const CString* targetName)
{
    // Before the first page the current index is 0, as the document starts:
    // "next" then leads to the second page.
    const int shown = doc.GetPageNavigator().GetCurrentIndex();
    int index = -1;
    switch (move) {
    case CPageNavigator::moveFirst: index = 0; break;
    case CPageNavigator::moveLast: index = doc.GetPageCount() - 1; break;
    case CPageNavigator::moveNext: index = shown + 1; break;
    case CPageNavigator::movePrevious: index = shown - 1; break;
    case CPageNavigator::moveBack:
    case CPageNavigator::moveForward:
        if (targetName != nullptr)
            index = doc.FindPageByName(*targetName);
        break;
    default: break;
    }
    return doc.GetPage(index) != nullptr ? index : -1;
}

// A timer id argument: absent, not a number or 0 all mean the default.
UINT TimerIdArg(lua_State* L, int position)
{
    const int id = ScriptToInt(L, position);
    return id == 0 ? kDefaultTimerId : static_cast<UINT>(id);
}

int page_CreateObject(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    const int type = ScriptToInt(L, 1);
    const CString name = ScriptCheckString(L, 2);
    ScriptCheckTable(L, 3);
    CQuorvelaMenuPage* page = GetShownPage(L);
    if (page == nullptr || GetPageViewWindow() == nullptr)
        return ScriptReportCode(L, kErrorNoPage);
    CreationPlace place;
    place.pContainer = page;
    place.bRedraw = RuntimeDocOf(L)->GetRunState().m_bRedraw;
    place.pToolTip = &g_pRuntimeView->GetToolTip();
    place.pToolOwner = g_pRuntimeView;
    place.pRedrawWnd = AfxGetMainWnd();
    return ScriptReportCode(L, CreateObjectFromProperties(L, place, name, type));
}

int page_GetSize(lua_State* L)
{
    ScriptResetLastError(L);
    CWnd* view = GetPageViewWindow();
    if (view == nullptr) {
        ScriptSetLastError(L, kErrorNoPageView);
        lua_pushnil(L);
        return 1;
    }
    CRect client;
    view->GetClientRect(&client);
    ScriptSetLastError(L, 0);
    lua_createtable(L, 0, 2);
    lua_pushinteger(L, client.Width());
    lua_setfield(L, -2, "Width");
    lua_pushinteger(L, client.Height());
    lua_setfield(L, -2, "Height");
    return 1;
}

int page_Jump(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString name = ScriptCheckString(L, 1);
    const bool endScript = EndsScriptOnJump(L);
    CRuntimeDoc* doc = RuntimeDocOf(L);
    if (doc != nullptr && doc->IsSinglePreview())
        return RefuseInPreview(L, "Page.Jump does not work during a Page Preview");
    if (IsDialogOpen())
        return ScriptReportCode(L, kErrorDialogOpen);
    const int index = doc != nullptr ? doc->FindPageByName(name) : -1;
    if (index < 0)
        return ScriptReportCode(L, kErrorNoSuchPage);
    doc->GetPageNavigator().RecordJump(name);
    // "On Preload" runs inside a page change: the new page must be shown
    // before that change goes on, not after it.
    RequestPageChange(index, doc->GetScriptEngine().GetRunningLocation().Find("On Preload") >= 0);
    return FinishPageRequest(L, endScript);
}

int page_Navigate(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const int move = ScriptToInt(L, 1);
    const bool endScript = EndsScriptOnJump(L);
    if (IsDialogOpen())
        return ScriptReportCode(L, kErrorDialogOpen);
    CRuntimeDoc* doc = RuntimeDocOf(L);
    if (doc == nullptr)
        return ScriptReportCode(L, 0);
    CPageNavigator& navigator = doc->GetPageNavigator();
    CString targetName;
    const bool hasTargetName = navigator.RecordMove(move, targetName) != FALSE;
    const int target = FindMoveTarget(*doc, move, hasTargetName ? &targetName : nullptr);
    // Later than Page.Jump's: an open dialog answers 1303 first. The move
    // the history took stays, harmless, as a preview refuses every change
    // that would walk it.
    if (doc->IsSinglePreview())
        return RefuseInPreview(L, "Page.Navigate does not work during a Page Preview");
    if (target < 0) {
        navigator.CancelMove(move);
        return ScriptReportCode(L, 0);
    }
    navigator.FinishMove(move, doc->GetPage(target)->m_strName);
    RequestPageChange(target, false);
    return FinishPageRequest(L, endScript);
}

int page_StartTimer(lua_State* L)
{
    ScriptResetLastError(L);
    const int interval = ScriptToInt(L, 1);
    const UINT id = TimerIdArg(L, 2);
    CMainFrame* frame = GetMainFrame();
    if (frame != nullptr)
        frame->StartPageTimer(id, interval > 0 ? static_cast<UINT>(interval) : kDefaultTimerInterval);
    return ScriptReportCode(L, 0);
}

int page_StopTimer(lua_State* L)
{
    ScriptResetLastError(L);
    const UINT id = TimerIdArg(L, 1);
    CMainFrame* frame = GetMainFrame();
    if (frame != nullptr)
        frame->StopPageTimer(id);
    return ScriptReportCode(L, 0);
}

int page_RedrawObject(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CQuorvelaBaseObject* object = FindActiveObjectByName(RuntimeDocOf(L), ScriptCheckString(L, 1));
    if (object != nullptr) {
        // Grown by the margin that covers what a kind paints around its area.
        const RECT& rect = object->m_rcRect;
        const RECT grown = {ClampCoordinate(static_cast<long long>(rect.left) - kRedrawObjectMargin),
                            ClampCoordinate(static_cast<long long>(rect.top) - kRedrawObjectMargin),
                            ClampCoordinate(static_cast<long long>(rect.right) + kRedrawObjectMargin),
                            ClampCoordinate(static_cast<long long>(rect.bottom) + kRedrawObjectMargin)};
        RedrawActiveWindow(&grown, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    return ScriptReportCode(L, 0);
}

int page_Redraw(lua_State* L)
{
    ScriptResetLastError(L);
    RedrawClientArea(AfxGetMainWnd());
    return ScriptReportCode(L, 0);
}

// A plug-in instance pointer as a script holds it: every bit of it, as
// pointers on 64-bit systems do not fit in 32; a number no pointer can be
// finds nothing.
uintptr_t PluginInstanceArg(lua_State* L, int position)
{
    const double number = ScriptToNumber(L, position);
    const double limit = 9223372036854775808.0;  // 2^63
    if (!(std::fabs(number) < limit))
        return 0;
    return static_cast<uintptr_t>(static_cast<long long>(number));
}

// The object's name as `this`, then the caller's statements setting the
// event's arguments; ended by exactly one semicolon.
CString PluginEventPrefix(const CString& objectName, const CString& arguments)
{
    CString prefix = CQZLuaLocals().AddThis(objectName).GetText() + arguments;
    prefix.TrimRight(';');
    return prefix + ";";
}

int page_FireEvent(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    const uintptr_t instance = PluginInstanceArg(L, 1);
    const CString event = ScriptCheckString(L, 2);
    const CString arguments = ScriptOptStringNilRefused(L, 3, "");
    CQuorvelaMenuPage* container = nullptr;
    const CQuorvelaBaseObject* object = FindActivePluginObjectByPtr(RuntimeDocOf(L), instance, &container);
    CRuntimeDoc* doc = RuntimeDocOf(L);
    if (object == nullptr || doc == nullptr)
        return ScriptReportCode(L, 0);
    const CString script = object->GetEventScript(event);
    const CString location = container->m_strName + " -> " + object->m_strObjectName + " -> " + event;
    doc->RunEventScript(script, location, PluginEventPrefix(object->m_strObjectName, arguments));
    return ScriptReportCode(L, 0);
}

// The whole pointer, which a number holds exactly up to 2^53: far beyond
// any address an instance can have.
int page_GetPluginObjectPtr(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString name = ScriptCheckString(L, 1);
    const CQuorvelaBaseObject* object = FindActivePluginObjectByName(RuntimeDocOf(L), name, nullptr);
    ScriptSetLastError(L, 0);
    if (object == nullptr) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushnumber(L, static_cast<lua_Number>(reinterpret_cast<uintptr_t>(object->GetPluginInstance())));
    return 1;
}

// The shown page on one sheet; what the printer or the user made of the
// job is not the script's concern.
int page_Print(lua_State* L)
{
    ScriptResetLastError(L);
    const BOOL showDialog = ScriptOptBoolean(L, 1, TRUE);
    const BOOL fitToPage = ScriptOptBoolean(L, 2, TRUE);
    if (RuntimeDocOf(L) == nullptr)
        return ScriptReportCode(L, kErrorNoDocument);
    CQVSPrint(showDialog, fitToPage).Print();
    return ScriptReportCode(L, 0);
}

int page_DoAutoTab(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const BOOL forward = ScriptCheckBoolean(L, 1);
    if (CRuntimeDoc* doc = RuntimeDocOf(L))
        doc->HandleTabKey(forward);
    return ScriptReportCode(L, 0);
}

// In the library's registration order; object creation, printing and the
// plug-in pointers join with their parts of the engine.
const luaL_Reg kPageFunctions[] = {{"ClickObject", BindContainer<ContainerClickObject, kPageContainer>},
                                   {"CreateObject", page_CreateObject},
                                   {"DeleteObject", BindContainer<ContainerDeleteObject, kPageContainer>},
                                   {"EnumerateObjects", BindContainer<ContainerEnumerateObjects, kPageContainer>},
                                   {"GetFocus", BindContainer<ContainerGetFocus, kPageContainer>},
                                   {"GetObjectType", BindContainer<ContainerGetObjectType, kPageContainer>},
                                   {"GetObjectScript", BindContainer<ContainerGetObjectScript, kPageContainer>},
                                   {"GetRadioValue", BindContainer<ContainerGetRadioValue, kPageContainer>},
                                   {"GetSize", page_GetSize},
                                   {"Jump", page_Jump},
                                   {"Navigate", page_Navigate},
                                   {"Redraw", page_Redraw},
                                   {"SetFocus", BindContainer<ContainerSetFocus, kPageContainer>},
                                   {"SetObjectScript", BindContainer<ContainerSetObjectScript, kPageContainer>},
                                   {"SetObjectZOrder", BindContainer<ContainerSetObjectZOrder, kPageContainer>},
                                   {"StartTimer", page_StartTimer},
                                   {"StopTimer", page_StopTimer},
                                   {"SetRadioValue", BindContainer<ContainerSetRadioValue, kPageContainer>},
                                   {"Print", page_Print},
                                   {"FireEvent", page_FireEvent},
                                   {"GetPluginObjectPtr", page_GetPluginObjectPtr},
                                   {"RedrawObject", page_RedrawObject},
                                   {"DoAutoTab", page_DoAutoTab},
                                   {nullptr, nullptr}};

}  // namespace

void RegisterPageLib(lua_State* L)
{
    luaL_register(L, "Page", kPageFunctions);
}
