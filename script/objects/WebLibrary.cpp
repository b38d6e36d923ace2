// The script library Web. The browser exists only while the object's page
// or dialog is shown; functions that need it do nothing without it and
// leave the code at 0. Every browser call is guarded: a call the browser
// refuses, or whose result is not of the asked type, sets 1115 and the
// function's failure value, and what was done before it stays done.
#include "script/objects/WebLibrary.h"

#include "core/document/ObjectCommands.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaWebObject.h"
#include "objects/CWebBrowser2.h"
#include "platform/afxwin/AfxWin.h"
#include "objects/ControlCallGuard.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/PropertyFields.h"
#include "script/objects/PropertyGroups.h"

#include <lua.hpp>

namespace {

const ObjectLibrary kWeb = {CQuorvelaBaseObject::typeWeb, RUNTIME_CLASS(CQuorvelaWebObject), TRUE};
const int kErrorObjectDisabled = 1118;
const int kErrorBrowserNotLive = 2000;
const long kCommandPrint = 6;        // OLECMDID_PRINT
const long kPrintQuietly = 2;        // OLECMDEXECOPT_DONTPROMPTUSER
const long kPrintAsBrowserDoes = 0;  // OLECMDEXECOPT_DODEFAULT

// A browser call the finishing saw refused, for the function's code.
const UINT kMarkCallFailed = 1;

CQuorvelaWebObject* FindWeb(lua_State* L, LPCTSTR pszName)
{
    return static_cast<CQuorvelaWebObject*>(ObjectFind(L, kWeb, pszName, TRUE));
}

CWebBrowser2* Live(const CQuorvelaWebObject* pWeb)
{
    return pWeb != nullptr ? pWeb->GetLiveBrowser() : nullptr;
}

// The address the browser shows; the stored one without a live browser
// or when the browser does not say.
CString PresentAddress(const CQuorvelaWebObject& web)
{
    CWebBrowser2* pBrowser = Live(&web);
    CString strAddress;
    if (pBrowser == nullptr || GuardedControlCall([&] { strAddress = pBrowser->GetLocationURL(); }) != 0)
        return web.m_strURL;
    return strAddress;
}

// ------------------------------------------------------------ properties

CQuorvelaWebObject& Web(const PropertyTarget& target)
{
    return static_cast<CQuorvelaWebObject&>(*target.pObject);
}

void PushURL(lua_State* L, const PropertyTarget& t)
{
    CWebBrowser2* pBrowser = Live(&Web(t));
    if (pBrowser == nullptr) {
        lua_pushnil(L);  // no key while the browser is not live
        return;
    }
    CString strAddress;
    if (GuardedControlCall([&] { strAddress = pBrowser->GetLocationURL(); }) != 0)
        strAddress.Empty();
    lua_pushlstring(L, strAddress, static_cast<size_t>(strAddress.GetLength()));
}

// A flag makes a new browser, which is to show what the old one showed
// before the table was applied.
struct ReloadsTakenAddress
{
    static void Mark(PropertyApplication& app)
    {
        app.strDeferred = app.strTaken;
        app.bDeferredGiven = TRUE;
    }
};

void TakePresentAddress(PropertyApplication& app)
{
    app.strTaken = PresentAddress(Web(app.target));
}

typedef CQuorvelaWebObject W;

// The address waits for the table's end.
const PropertyKey kKeyURL = {"URL", LUA_TSTRING, PushURL, ApplyDeferred<Text>};

constexpr auto kWebKeys = JoinKeys(&kKeyURL, &kKeyWebShowBorder, &kKeyWebShowScrollbars, &kKeyObjectName, kStateKeys,
                                   kRectKeys, kAnchorKeys, &kKeyWindowHandle);

// After the walk: an enabled object keeps the address to load and its live
// browser goes there; a disabled one neither keeps nor loads it.
void FinishWeb(PropertyApplication& app)
{
    CQuorvelaWebObject& web = Web(app.target);
    if (app.bDeferredGiven && web.m_bEnabled) {
        web.m_strURL = ResolveSourcePath(app.strDeferred);
        if (CWebBrowser2* pBrowser = Live(&web)) {
            if (GuardedControlCall([&] { pBrowser->Navigate(web.m_strURL); }) != 0)
                app.nKindMarks |= kMarkCallFailed;
        }
    }
    if (app.RectChanged())
        web.SaveAnchorReference();
    if ((app.nKindMarks & kMarkCallFailed) != 0)
        app.nCode = kErrorControlCall;
}

PropertyTarget WebPropertyTarget(CQuorvelaBaseObject& object)
{
    PropertyTarget target;
    target.pObject = &object;
    return target;
}

const PropertyKind kWebKind = {WebPropertyTarget, MakePropertyKeyList(kWebKeys), FinishWeb};

// ------------------------------------------------------------- functions

// A function of one browser call and no result.
template <class Call>
int CallOnBrowser(lua_State* L, LPCTSTR name, Call call)
{
    CQuorvelaWebObject* web = FindWeb(L, name);
    if (web == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    CWebBrowser2* browser = Live(web);
    return ObjectNoResult(L, browser != nullptr ? GuardedControlCall([&] { call(*browser); }) : 0);
}

// Back and Forward only while the browser says there is history that way.
int GoThroughHistory(lua_State* L, BOOL CQuorvelaWebObject::*pbCanGo, void (CWebBrowser2::*pfnGo)())
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    CQuorvelaWebObject* web = FindWeb(L, name);
    if (web == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    CWebBrowser2* browser = Live(web);
    if (browser == nullptr || !(web->*pbCanGo))
        return ObjectNoResult(L, 0);
    return ObjectNoResult(L, GuardedControlCall([&] { (browser->*pfnGo)(); }));
}

int web_Back(lua_State* L)
{
    return GoThroughHistory(L, &CQuorvelaWebObject::m_bCanGoBack, &CWebBrowser2::GoBack);
}

int web_Forward(lua_State* L)
{
    return GoThroughHistory(L, &CQuorvelaWebObject::m_bCanGoForward, &CWebBrowser2::GoForward);
}

int web_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kWeb, kWebKind);
}

int web_GetURL(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    CQuorvelaWebObject* web = FindWeb(L, name);
    if (web == nullptr)
        return ObjectTextResult(L, kErrorObjectNotFound, CString());
    CWebBrowser2* browser = Live(web);
    CString strAddress;
    const int nCode = browser != nullptr ? GuardedControlCall([&] { strAddress = browser->GetLocationURL(); }) : 0;
    return ObjectTextResult(L, nCode, nCode == 0 ? strAddress : CString());
}

// Asking for the document is guarded too: a refusal is 1115 and false.
int web_LoadHTML(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString html = ScriptCheckText(L, 2);
    CQuorvelaWebObject* web = FindWeb(L, name);
    if (web == nullptr)
        return ObjectBooleanResult(L, kErrorObjectNotFound, FALSE);
    if (Live(web) == nullptr)
        return ObjectBooleanResult(L, kErrorBrowserNotLive, FALSE);
    BOOL bLoaded = FALSE;
    const int nCode = GuardedControlCall([&] { bLoaded = web->LoadHTML(html); });
    return ObjectBooleanResult(L, nCode, bLoaded);
}

int web_LoadURL(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CString address = ScriptCheckText(L, 2);
    CQuorvelaWebObject* web = FindWeb(L, name);
    if (web == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    if (!web->m_bEnabled)
        return ObjectNoResult(L, kErrorObjectDisabled);
    web->m_strURL = ResolveSourcePath(address);
    return CallOnBrowser(L, name, [&](CWebBrowser2& b) { b.Navigate(web->m_strURL); });
}

int web_Print(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const BOOL bQuiet = ScriptOptBooleanNilRefused(L, 2, TRUE);
    const long nOption = bQuiet ? kPrintQuietly : kPrintAsBrowserDoes;
    return CallOnBrowser(L, name, [&](CWebBrowser2& b) { b.ExecWB(kCommandPrint, nOption); });
}

int web_Refresh(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    return CallOnBrowser(L, name, [](CWebBrowser2& b) { b.Refresh(); });
}

int web_SetProperties(lua_State* L)
{
    return ObjectSetProperties(L, kWeb, byKeyWalk, kWebKind, TakePresentAddress);
}

int web_Stop(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    return CallOnBrowser(L, name, [](CWebBrowser2& b) { b.Stop(); });
}

const luaL_Reg kWebFunctions[] = {
    {"Back", web_Back},     {"Forward", web_Forward},   {"GetProperties", web_GetProperties},
    {"GetURL", web_GetURL}, {"LoadHTML", web_LoadHTML}, {"LoadURL", web_LoadURL},
    {"Print", web_Print},   {"Refresh", web_Refresh},   {"SetProperties", web_SetProperties},
    {"Stop", web_Stop},     {nullptr, nullptr}};

}  // namespace

const PropertyKey kKeyWebShowBorder =
    AccessorKey<&W::m_bShowBorder, &W::SetShowBorder, Boolean, ReloadsTakenAddress>("ShowBorder");
const PropertyKey kKeyWebShowScrollbars =
    AccessorKey<&W::m_bShowScrollbars, &W::SetShowScrollbars, Boolean, ReloadsTakenAddress>("ShowScrollbars");

void RegisterWebLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "Web", kWebFunctions, kWeb, {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
